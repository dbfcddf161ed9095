#pragma once
// The renderer that draws nothing: it accepts every submission and state command, batches and counts them
// exactly like the OpenGL backend, and reads back transparent pictures of the right size. Unit tests and
// headless runs without a graphics context use it.
#include "engine/render/Renderer.h"

namespace engine {

class NullRenderer : public Renderer {
public:
    NullRenderer() = default;

    // What the last batch looked like (tests check batching and blend choice with these).
    int getBatchesSubmitted() const { return batchesSubmitted_; }
    const BlendFunc& getLastBlendFunc() const { return lastBlend_; }
    Texture2D* getLastTexture() const { return lastTexture_; }
    float getLastAlphaThreshold() const { return lastAlphaThreshold_; }
    const std::vector<Vertex>& getLastVertices() const { return lastVertices_; }

protected:
    void backendDraw(const Batch& batch) override;

private:
    int batchesSubmitted_ = 0;
    BlendFunc lastBlend_;
    Texture2D* lastTexture_ = nullptr;
    float lastAlphaThreshold_ = -1;
    std::vector<Vertex> lastVertices_;
};

}  // namespace engine
