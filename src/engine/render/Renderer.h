#pragma once
// Where nodes draw. The Director hands the running scene to drawScene once a frame; backends (OpenGL, null)
// derive from this class. Nodes receive the renderer in visit/draw and submit their geometry to it as
// textured, coloured triangles whose positions are already in world space (points, origin bottom-left).
//
// Colours and textures are premultiplied by alpha. Consecutive submissions that share a texture and a blend
// function are merged into one draw call; every state command (scissor, stencil, render target, clear) flushes
// the pending batch first, so the order of drawing is always the order of submission.
//
// Global Z order: a node whose global Z order is not 0 hands its own drawing to deferDraw while the tree is
// visited. Within a frame, and within each pushed render target, those above 0 are drawn when the frame (or
// target) ends, after everything else, and those below 0 are drawn before the tree when it is visited
// through visitTree (which drawScene does); lower values first, equal values in tree order. They draw with
// the scissor and stencil in force at that moment, not those of their ancestors.
//
// The base class owns the batching, the scissor/stencil/target stacks and the counters; a backend only turns
// finished batches and state changes into API calls (the protected hooks at the bottom).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Node;
class Image;
class Texture2D;

// Blend factors (the OpenGL values, so a BlendFunc can be written the way artists know them).
namespace blend {
constexpr uint32_t ZERO = 0;
constexpr uint32_t ONE = 1;
constexpr uint32_t SRC_COLOR = 0x0300;
constexpr uint32_t ONE_MINUS_SRC_COLOR = 0x0301;
constexpr uint32_t SRC_ALPHA = 0x0302;
constexpr uint32_t ONE_MINUS_SRC_ALPHA = 0x0303;
constexpr uint32_t DST_ALPHA = 0x0304;
constexpr uint32_t ONE_MINUS_DST_ALPHA = 0x0305;
constexpr uint32_t DST_COLOR = 0x0306;
constexpr uint32_t ONE_MINUS_DST_COLOR = 0x0307;
}  // namespace blend

// How a batch is combined with what is already drawn: result = src * srcFactor + dst * dstFactor.
struct BlendFunc {
    uint32_t src = blend::ONE;
    uint32_t dst = blend::ONE_MINUS_SRC_ALPHA;

    constexpr bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    constexpr bool operator!=(const BlendFunc& o) const { return !(*this == o); }

    static const BlendFunc DISABLE;                  // ONE, ZERO: overwrite
    static const BlendFunc ALPHA_PREMULTIPLIED;      // ONE, ONE_MINUS_SRC_ALPHA: the normal mode
    static const BlendFunc ALPHA_NON_PREMULTIPLIED;  // SRC_ALPHA, ONE_MINUS_SRC_ALPHA: plain alpha
    static const BlendFunc ADDITIVE;                 // ONE, ONE on premultiplied colour: glows, sparks
};

// One corner of a triangle: world position in points, texture coordinate (0..1, v = 0 at the picture's top
// row) and premultiplied colour.
struct Vertex {
    Vec2 position;
    Vec2 texCoord;
    Color4B color;
};

// A colour for vertices: the node's displayed colour and opacity, premultiplied.
inline Color4B premultipliedColor(const Color3B& color, uint8_t opacity) {
    auto mul = [opacity](uint8_t c) { return static_cast<uint8_t>((c * opacity + 127) / 255); };
    return Color4B(mul(color.r), mul(color.g), mul(color.b), opacity);
}
inline Color4B premultipliedColor(const Color4F& color) {
    auto ch = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    float a = std::clamp(color.a, 0.0f, 1.0f);
    return Color4B(ch(color.r * a), ch(color.g * a), ch(color.b * a), ch(a));
}

// An off-screen picture that nodes can draw into (RenderTexture). Made by Renderer::createRenderTarget; its
// texture can be shown by a sprite like any other and is upright like a loaded picture (row 0 at the top,
// no flipping needed).
class RenderTarget : public Ref {
public:
    ~RenderTarget() override;
    Texture2D* getTexture() const { return texture_.get(); }
    int getPixelsWide() const { return pixelsWide_; }
    int getPixelsHigh() const { return pixelsHigh_; }
    // The size in points that the target covers when pushed without an explicit rectangle.
    const Size& getSize() const { return size_; }
    // Whether it has a depth and stencil buffer (clipping nodes clip inside it only then).
    bool hasDepthStencil() const { return depthStencil_; }

    // Backend data: framebuffer and depth-stencil buffer names, and how the backend frees them.
    uint32_t framebuffer = 0;
    uint32_t depthStencil = 0;
    std::function<void(RenderTarget&)> releaseBackend;

private:
    friend class Renderer;
    RenderTarget() = default;
    RefPtr<Texture2D> texture_;
    int pixelsWide_ = 0, pixelsHigh_ = 0;
    Size size_;
    bool depthStencil_ = true;
};

// Per-frame counters (reset when a frame begins).
struct RenderStats {
    int drawCalls = 0;     // batches handed to the backend
    int vertices = 0;      // vertices submitted
    int triangles = 0;     // triangles submitted
    int stateChanges = 0;  // scissor, stencil, target and clear commands
};

class Renderer {
public:
    Renderer();
    virtual ~Renderer();

    // Clears the target, visits the scene, flushes the batches and presents the frame.
    virtual void drawScene(Node* scene);

    // --- the view ------------------------------------------------------------------------------------
    // The window's size in points (the projection) and in framebuffer pixels (the viewport).
    void setViewSize(const Size& points, int pixelsWide, int pixelsHigh);
    const Size& getViewSize() const { return viewSize_; }
    // Where the view's picture starts in the window's framebuffer, in pixels from the bottom-left: the bars of a
    // window of another shape than the scene's (GLView sets it at every resize; 0 when the picture fills it).
    void setViewOrigin(int x, int y) { viewOriginX_ = x, viewOriginY_ = y; }
    int getViewOriginX() const { return viewOriginX_; }
    int getViewOriginY() const { return viewOriginY_; }
    int getViewPixelsWide() const { return viewPixelsWide_; }
    int getViewPixelsHigh() const { return viewPixelsHigh_; }
    // The colour every frame starts from.
    void setClearColor(const Color4F& color) { clearColor_ = color; }
    const Color4F& getClearColor() const { return clearColor_; }
    // Called after a frame is drawn (the window swaps its buffers here).
    void setPresentCallback(std::function<void()> present) { present_ = std::move(present); }

    // --- frames (drawScene does these; tests and render textures may drive them by hand) -------------
    void beginFrame();
    // Draws the nodes above global Z 0, flushes, runs pending screenshot and frame-copy requests, presents.
    void endFrame();
    bool isInFrame() const { return inFrame_; }

    // --- global Z order ------------------------------------------------------------------------------
    // Visits `root` as a frame does: first the nodes under it with a global Z order below 0, then the tree.
    void visitTree(Node* root, const AffineTransform& parentTransform);
    // Called by Node::visit for a node with a global Z order other than 0: true when the renderer takes the
    // drawing over (it calls node->draw later), false when the node must draw now (no frame or target is
    // open, or a node below 0 that visitTree did not draw first).
    bool deferDraw(Node* node, const AffineTransform& transform, uint32_t flags);

    // --- geometry ------------------------------------------------------------------------------------
    // Submits triangles: `indices` index into `vertices` (three per triangle). A null texture draws solid
    // colour (a white texel).
    void drawTriangles(Texture2D* texture, const BlendFunc& blendFunc, const Vertex* vertices, size_t vertexCount,
                       const uint32_t* indices, size_t indexCount);
    // Submits one quad; corners in the order bottom-left, bottom-right, top-left, top-right.
    void drawQuad(Texture2D* texture, const BlendFunc& blendFunc, const Vertex quad[4]);
    // Sends the pending batch to the backend.
    void flush();

    // --- scissor -------------------------------------------------------------------------------------
    // Restricts drawing to a world-space rectangle; nested rectangles intersect.
    void pushScissor(const Rect& worldRect);
    void popScissor();
    bool isScissorEnabled() const { return !scissorStack_.empty(); }
    // The rectangle in force (only meaningful while isScissorEnabled()).
    Rect getScissorRect() const { return scissorStack_.empty() ? Rect() : scissorStack_.back(); }
    // Draws `node` (visible or not) and its children, those above global Z 0 included, clipped to nothing: the
    // driver meets their ways of drawing and their pictures, and nothing reaches the target. `parentTransform`
    // places it as its parent would.
    void drawOutOfSight(Node* node, const AffineTransform& parentTransform);
    // Draws `node` out of sight, where its parent places it, at the end of the next frame of the window whose
    // scene holds it; a frame that is skipped, or a node no longer in the scene drawn, lets it go undrawn. A
    // whole scene (the one about to come on stage) is drawn after whichever scene the frame draws.
    void rehearseInNextFrame(Node* node);

    // --- stencil clipping ----------------------------------------------------------------------------
    // Geometry submitted after beginStencilMask writes the stencil of a new clipping level instead of
    // colour; fragments whose alpha is not above alphaThreshold are left out (a negative threshold keeps
    // every fragment: the quads' whole area). endStencilMask switches to
    // drawing clipped to the mask (or outside it when inverted) and inside every enclosing level;
    // popStencil leaves the level. Up to 8 nested levels; deeper levels draw unclipped and log once.
    void beginStencilMask(float alphaThreshold);
    void endStencilMask(bool inverted);
    void popStencil();
    int getStencilDepth() const { return static_cast<int>(stencilStack_.size()); }

    // --- render targets ------------------------------------------------------------------------------
    // A new off-screen target of the given size in pixels, covering `size` points (nullptr when the
    // backend cannot make one); without `depthStencil`, a colour picture alone (nothing clips inside it).
    RenderTarget* createRenderTarget(int pixelsWide, int pixelsHigh, const Size& size, bool depthStencil = true);
    // Draws into `target` until popRenderTarget; the target shows the world rectangle (0,0)-(size), or
    // `worldRect` when given. Scissor and stencil levels in force outside are suspended while a target
    // is pushed.
    void pushRenderTarget(RenderTarget* target);
    void pushRenderTarget(RenderTarget* target, const Rect& worldRect);
    void popRenderTarget();
    RenderTarget* getCurrentRenderTarget() const {
        return targetStack_.empty() ? nullptr : targetStack_.back().target.get();
    }
    // Clears the current target (colour and stencil) to `color` (straight alpha).
    void clear(const Color4F& color);

    // --- read-back -----------------------------------------------------------------------------------
    // Reads the current target (the window when none is pushed) into `out`: RGBA8, straight alpha, row 0
    // at the top. Flushes first. False when the backend has no pixels (null backend: a transparent image
    // of the right size is still produced).
    bool readPixels(Image& out);
    // Runs `done` with the next frame's picture, taken after drawing and before presenting.
    void requestScreenshot(std::function<void(const Image&)> done);
    // Copies the frame being drawn (the next one when none is) into `texture` once the frame is complete, before
    // it is presented: the whole view, scaled to the texture's size and upright like a loaded picture (row 0 at
    // the top). The copy stays on the graphics card; the texture is held until it is made. A renderer that
    // draws no pixels leaves the texture as it was.
    void requestFrameCopy(Texture2D* texture);

    // --- counters ------------------------------------------------------------------------------------
    const RenderStats& getStats() const { return stats_; }                    // this frame so far
    const RenderStats& getLastFrameStats() const { return lastFrameStats_; }  // the last finished frame
    // True for a backend that draws pixels (the OpenGL one).
    virtual bool drawsPixels() const { return false; }
    // The graphics driver's vendor and renderer names as the driver reports them ("" for the null backend, or
    // when the driver gives none). Scenes use them to spare weak graphics chips the costlier effects.
    const std::string& getGpuVendor() const { return gpuVendor_; }
    const std::string& getGpuRenderer() const { return gpuRenderer_; }

    // The renderer the Director draws with (set when a renderer is constructed; the last one wins).
    static Renderer* getCurrent();

    // The textures a frame of `scene` would draw from, each once, with nothing drawn: the visit a frame makes,
    // every call to the graphics card left out. Pictures faded out to nothing count (they are there to fade in);
    // hidden nodes do not. A scene change asks it before the new scene shows, to take in only what it shows.
    static std::vector<Texture2D*> texturesDrawnBy(Node* scene);
    // True for the renderer texturesDrawnBy visits with: nodes submit the pictures they would skip as wholly
    // transparent.
    bool collectsTextures() const { return collectsTextures_; }

protected:
    // Forgets what was to be drawn out of sight in the next frame (a backend that skips the frame).
    void dropRehearsals();
    // Set by the renderer texturesDrawnBy visits with.
    bool collectsTextures_ = false;
    // One finished batch.
    struct Batch {
        Texture2D* texture = nullptr;
        BlendFunc blendFunc;
        float alphaThreshold = -1;  // >= 0 only while writing a stencil mask
        const Vertex* vertices = nullptr;
        size_t vertexCount = 0;
        const uint32_t* indices = nullptr;
        size_t indexCount = 0;
    };
    struct StencilLevel {
        float alphaThreshold = 0;
        bool inverted = false;
        bool writing = true;
        bool active = true;  // false past the 8th level
        bool wrote = false;  // the mask drew something
        Rect written;        // the world rectangle around what the mask drew
    };
    // A node's drawing moved by its global Z order.
    struct DeferredDraw {
        float z = 0;
        Node* node = nullptr;
        RefPtr<Ref> keepAlive;  // the node, held until it has drawn
        AffineTransform transform;
        uint32_t flags = 0;
    };
    // The deferred drawing of the frame or of one pushed target.
    struct GlobalZLevel {
        std::vector<DeferredDraw> afterTree;
        std::vector<const Node*> drawnBeforeTree;
    };
    struct TargetEntry {
        RefPtr<RenderTarget> target;
        Rect worldRect;
        std::vector<Rect> savedScissor;
        std::vector<StencilLevel> savedStencil;
    };

    // Backend hooks. `projection` maps world points to the current target: the world rectangle shown.
    virtual void backendBeginFrame() {}
    virtual void backendDraw(const Batch& batch) {}
    virtual void backendSetScissor(bool enabled, const Rect& worldRect) {}
    // Sets the stencil state for the stack as it now stands (writing the top level when it is writing).
    virtual void backendSetStencil(const std::vector<StencilLevel>& levels) {}
    // Clears the top level's bit inside `worldRect` (around what its mask drew) as the level is left. Every bit is
    // clear when a target is cleared or made, so each level starts on clear bits without a clear of the whole
    // target, which a software driver pays for with every pixel of the target, for every clipped pizza layer.
    virtual void backendClearStencilLevel(const std::vector<StencilLevel>& levels, const Rect& worldRect) {}
    virtual void backendBindTarget(RenderTarget* target, const Rect& worldRect) {}
    virtual void backendClear(const Color4F& color) {}
    virtual bool backendCreateTarget(RenderTarget& target) { return true; }
    virtual bool backendReadPixels(Image& out) { return false; }
    // Copies the window's view, as drawn so far, into `texture` (see requestFrameCopy).
    virtual void backendCopyFrame(Texture2D* texture) {}
    virtual void backendEndFrame() {}

    // The world rectangle the current target shows.
    Rect currentWorldRect() const;
    // True while a screenshot waits for the next frame.
    bool hasScreenshotRequests() const { return !screenshotRequests_.empty(); }
    // A backend records what its driver calls itself.
    void setGpuNames(std::string vendor, std::string renderer) {
        gpuVendor_ = std::move(vendor);
        gpuRenderer_ = std::move(renderer);
    }

    RenderStats stats_, lastFrameStats_;

private:
    void countStateChange() { ++stats_.stateChanges; }
    void applyScissor();
    void applyStencil();
    // Draws the top level's nodes above 0 and closes it.
    void closeGlobalZLevel();
    static void drawDeferred(Renderer* renderer, std::vector<DeferredDraw>& draws);

    Size viewSize_{1366, 768};
    int viewPixelsWide_ = 1366, viewPixelsHigh_ = 768;
    int viewOriginX_ = 0, viewOriginY_ = 0;
    Color4F clearColor_{0, 0, 0, 1};
    std::string gpuVendor_;
    std::string gpuRenderer_;
    std::function<void()> present_;
    bool inFrame_ = false;

    // The pending batch.
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    RefPtr<Texture2D> batchTexture_;
    BlendFunc batchBlend_;

    std::vector<Rect> scissorStack_;
    std::vector<StencilLevel> stencilStack_;
    std::vector<TargetEntry> targetStack_;
    std::vector<GlobalZLevel> globalZLevels_;
    std::vector<std::function<void(const Image&)>> screenshotRequests_;
    std::vector<RefPtr<Texture2D>> frameCopyRequests_;
    std::vector<RefPtr<Node>> rehearsals_;
};

}  // namespace engine
