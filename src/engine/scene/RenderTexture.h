#pragma once
// An off-screen picture that the game draws nodes into: the frozen screen behind a pushed popup, the baked
// pizza snapshot, the photo the player shares. Between begin() and end() everything visited draws into the
// picture instead of the window (the world rectangle (0,0)-(width,height) in points maps onto it, clipping
// nodes included: the picture has its own stencil, unless made without); the result persists until cleared or drawn over. On screen
// the render texture shows its picture through its sprite, centred on the node's origin like any sprite
// child; tint or fade the sprite to dim the backdrop. The picture can be read back into an Image or saved
// as a PNG in the writable folder.
//
// Typical capture: rt = RenderTexture::create(w, h, RGBA8888, DEPTH24_STENCIL8); rt->beginWithClear(0,0,0,0);
// node->visit(renderer, parent-to-world transform, 0); rt->end(); the picture is complete when end() returns.
#include <memory>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

class Image;
class RenderTarget;
class Sprite;
class Texture2D;

class RenderTexture : public Node {
public:
    // The colour buffer is always 8-bit RGBA.
    enum class PixelFormat { RGBA8888 };
    // A picture with a 24-bit depth and 8-bit stencil buffer has clipping nodes work inside it; one with NONE
    // is the colour alone (half the memory: for a picture nothing clipped is drawn into, such as a frame copy).
    enum class DepthStencilFormat { NONE, DEPTH24_STENCIL8 };

    // A picture of width x height points (times the content scale factor in pixels), transparent black.
    static RenderTexture* create(int width, int height);
    static RenderTexture* create(int width, int height, PixelFormat format);
    static RenderTexture* create(int width, int height, PixelFormat format, DepthStencilFormat depthStencilFormat);
    virtual bool init(int width, int height, PixelFormat format, DepthStencilFormat depthStencilFormat);
    using Node::init;

    // --- drawing into the picture -----------------------------------------------------------------------
    // Starts drawing into the picture; every begin needs its end.
    void begin();
    // begin() then clear() to the colour (straight alpha, 0..1). The depth and stencil values are accepted
    // for the familiar signature; both buffers are always reset with the colour.
    void beginWithClear(float r, float g, float b, float a);
    void beginWithClear(float r, float g, float b, float a, float depthValue);
    void beginWithClear(float r, float g, float b, float a, float depthValue, int stencilValue);
    // Finishes drawing: everything submitted since begin() is in the picture when this returns.
    void end();
    // Fills the picture with a colour (inside or outside begin/end).
    void clear(float r, float g, float b, float a);
    bool isDrawing() const { return drawing_; }
    // Makes the picture a copy of the frame being drawn (the next one when none is), taken once the frame is
    // complete: the whole view scaled to the picture, drawn by nobody a second time. A renderer that draws no
    // pixels leaves the picture as it was.
    void copyNextFrame();

    // --- the result -------------------------------------------------------------------------------------
    // The sprite that shows the picture (drawn by visit, upright).
    Sprite* getSprite() const { return sprite_.get(); }
    Texture2D* getTexture() const;
    int getPixelsWide() const { return pixelsWide_; }
    int getPixelsHigh() const { return pixelsHigh_; }
    // Reads the picture into `out` (straight alpha, row 0 at the top). False when the renderer keeps no
    // pixels (headless runs: `out` is then a transparent picture of the right size).
    bool readImage(Image& out);
    // The picture as a new Image; flipImage false gives the rows bottom-up. Null only when there is no
    // picture at all.
    std::unique_ptr<Image> newImage(bool flipImage = true);
    // Writes the picture as a PNG into the writable folder. The name must be a plain file name (no folders,
    // no ".."), so a capture can never be written outside the game's own folder.
    bool saveToFile(const std::string& fileName);

    void visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) override;
    void onEnter() override;
    void onExit() override;
    void cleanup() override;

protected:
    RenderTexture();
    ~RenderTexture() override;
    template <class T, class... Args>
    friend T* createAndInit(Args&&... args);
    Renderer* currentRenderer() const;
    // Runs `fn` with the picture bound as the drawing target (pushing it when not between begin and end).
    template <class Fn>
    bool withTargetBound(const Fn& fn);

    RefPtr<RenderTarget> target_;
    RefPtr<Sprite> sprite_;
    Renderer* drawingRenderer_ = nullptr;  // the renderer begin() pushed onto, until end()
    int pixelsWide_ = 0, pixelsHigh_ = 0;
    Size sizeInPoints_;
    bool drawing_ = false;
};

}  // namespace engine
