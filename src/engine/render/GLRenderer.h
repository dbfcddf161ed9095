#pragma once
// The OpenGL 3.3 core backend. Made by the GLView once its context is current, and kept for the life of the
// window: one shader program for textured, coloured, premultiplied quads (with an alpha-test uniform used
// while writing stencil masks), one dynamic vertex and index buffer, an orthographic projection from the
// world rectangle shown, and framebuffer objects (RGBA8 colour texture + depth24/stencil8) for render targets.
// It is also the TextureDevice through which textures are uploaded.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureRows.h"

namespace engine {

class GLRenderer : public Renderer, public TextureDevice, public TextureRowsDevice {
public:
    // Needs a current OpenGL 3.3 core context; isReady() tells whether the set-up worked.
    GLRenderer();
    ~GLRenderer() override;

    bool isReady() const { return ready_; }
    bool drawsPixels() const override { return ready_; }

    // TextureDevice
    uint32_t createTexture(int w, int h, const uint8_t* pixels, bool antiAlias) override;
    void setTextureFiltering(uint32_t name, bool antiAlias) override;
    void uploadTextureRows(uint32_t name, int w, int firstRow, int rows, const uint8_t* pixels) override;
    bool readyForTexture(int w, int h) override;
    void deleteTexture(uint32_t name) override;
    uint64_t generation() const override { return generation_; }

protected:
    void backendBeginFrame() override;
    void backendDraw(const Batch& batch) override;
    void backendSetScissor(bool enabled, const Rect& worldRect) override;
    void backendSetStencil(const std::vector<StencilLevel>& levels) override;
    void backendClearStencilLevel(const std::vector<StencilLevel>& levels, const Rect& worldRect) override;
    void backendBindTarget(RenderTarget* target, const Rect& worldRect) override;
    void backendClear(const Color4F& color) override;
    bool backendCreateTarget(RenderTarget& target) override;
    bool backendReadPixels(Image& out) override;
    void backendCopyFrame(Texture2D* texture) override;

private:
    bool buildProgram();
    void useCommonState();
    // The current target's size in pixels and whether its rows run top-down (render targets).
    int targetPixelsWide() const;
    // Where the bound target's picture starts in its framebuffer (the window's bars; 0 for a render target).
    int targetOriginX() const;
    int targetOriginY() const;
    int targetPixelsHigh() const;
    bool targetIsFlipped() const { return boundTarget_ != nullptr; }
    void worldToPixels(const Rect& world, int& x, int& y, int& w, int& h) const;

    bool ready_ = false;
    uint64_t generation_ = 0;
    std::shared_ptr<bool> alive_;  // render targets check it before freeing their buffers
    uint32_t program_ = 0, vao_ = 0, vbo_ = 0, ibo_ = 0, whiteTexture_ = 0;
    uint32_t copyFramebuffer_ = 0;  // made at the first scaled frame copy: the texture it lands in is attached
    int uTransform_ = -1, uTexture_ = -1, uAlphaThreshold_ = -1;
    size_t vboCapacity_ = 0, iboCapacity_ = 0;
    size_t vboUsed_ = 0, iboUsed_ = 0;
    // The bytes of each texture made here: what its deletion gives back to the heap.
    std::unordered_map<uint32_t, size_t> textureBytes_;

    // What is bound, so repeated batches skip redundant calls (reset by forgetCachedState).
    void forgetCachedState();
    bool stateReady_ = false;
    uint32_t boundTexture_ = 0;
    bool blendKnown_ = false;
    BlendFunc lastBlend_;
    float lastAlphaThreshold_ = -2;
    float lastTransform_[4] = {};

    RenderTarget* boundTarget_ = nullptr;
    Rect boundWorldRect_;
    bool scissorEnabled_ = false;
    Rect scissorWorld_;
    bool colorMaskOff_ = false;
};

}  // namespace engine
