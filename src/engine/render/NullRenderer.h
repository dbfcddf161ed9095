#pragma once
// The renderer that draws nothing: it accepts every submission and state command, batches and counts them
// exactly like the OpenGL backend, and reads back transparent pictures of the right size. Unit tests and
// headless runs without a graphics context use it.
//
// Building a frame's geometry only to throw it away is most of the time a headless run spends, so its owner can
// let it skip the frames nobody reads (setSkipsUnreadFrames): drawScene then only puts every visible node's
// children in drawing order, as a visit would, and builds no geometry. A frame whose picture is asked for
// (requestScreenshot) is always drawn in full. The test harness and the window without a graphics context skip;
// a test that reads the last batch of the Director's frames switches skipping off again.
#include "engine/render/Renderer.h"

namespace engine {

class NullRenderer : public Renderer {
public:
    NullRenderer() = default;

    void drawScene(Node* scene) override;
    void setSkipsUnreadFrames(bool skip) { skipsUnreadFrames_ = skip; }
    bool skipsUnreadFrames() const { return skipsUnreadFrames_; }

    // What the last batch looked like (tests check batching and blend choice with these).
    int getBatchesSubmitted() const { return batchesSubmitted_; }
    const BlendFunc& getLastBlendFunc() const { return lastBlend_; }
    Texture2D* getLastTexture() const { return lastTexture_; }
    float getLastAlphaThreshold() const { return lastAlphaThreshold_; }
    const std::vector<Vertex>& getLastVertices() const { return lastVertices_; }

protected:
    void backendDraw(const Batch& batch) override;

private:
    bool skipsUnreadFrames_ = false;
    int batchesSubmitted_ = 0;
    BlendFunc lastBlend_;
    Texture2D* lastTexture_ = nullptr;
    float lastAlphaThreshold_ = -1;
    std::vector<Vertex> lastVertices_;
};

}  // namespace engine
