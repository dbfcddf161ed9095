/*
 * Owns an off-screen target and a sprite over its texture. begin pushes the target onto the
 * renderer and end pops it, so what is drawn between them lands in the picture. clear and
 * readImage go through withTargetBound, which uses the open begin/end pair or pushes and pops the
 * target for that one call; newImage and saveToFile build on readImage. Without a target a blank
 * texture is shown instead, and begin, clear and copyNextFrame do nothing.
 */
#include "engine/scene/RenderTexture.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "engine/services/FileUtils.h"

namespace engine {

RenderTexture::RenderTexture() = default;

// A picture destroyed between begin and end still closes its drawing, so the renderer does not
// keep it as the current target.
RenderTexture::~RenderTexture() {
    if (drawing_) end();
}

RenderTexture* RenderTexture::create(int width, int height) {
    return create(width, height, PixelFormat::RGBA8888, DepthStencilFormat::DEPTH24_STENCIL8);
}

RenderTexture* RenderTexture::create(int width, int height, PixelFormat format) {
    return create(width, height, format, DepthStencilFormat::DEPTH24_STENCIL8);
}

RenderTexture* RenderTexture::create(int width, int height, PixelFormat format, DepthStencilFormat depthStencilFormat) {
    return createAndInit<RenderTexture>(width, height, format, depthStencilFormat);
}

// The Director's renderer comes first, then the current one. The result may be null, so callers
// check it.
Renderer* RenderTexture::currentRenderer() const {
    Renderer* renderer = Director::getInstance()->getRenderer();
    return renderer ? renderer : Renderer::getCurrent();
}

// The pixel format is not read, since RGBA8888 is the only one. A zero or negative size fails
// here, before anything is allocated.
bool RenderTexture::init(int width, int height, PixelFormat, DepthStencilFormat depthStencilFormat) {
    if (!Node::init() || width <= 0 || height <= 0) return false;
    const float scale = Director::getInstance()->getContentScaleFactor();
    sizeInPoints_ = Size(float(width), float(height));
    // Rounded to the nearest pixel and never below 1: 101 points at a scale of 0.5 give 51 pixels,
    // while 1 point at 0.25 rounds to 0 and is raised to 1.
    pixelsWide_ = std::max(1, int(std::lround(width * scale)));
    pixelsHigh_ = std::max(1, int(std::lround(height * scale)));

    Texture2D* texture = nullptr;
    if (Renderer* renderer = currentRenderer()) {
        target_ = renderer->createRenderTarget(pixelsWide_, pixelsHigh_, sizeInPoints_,
                                               depthStencilFormat != DepthStencilFormat::NONE);
        if (target_) texture = target_->getTexture();
    }
    if (!texture) {
        // No renderer able to draw off-screen: keep a blank picture so the node still shows and reads back.
        logOnce("rendertexture.notarget", "RenderTexture: no off-screen target available; the picture stays blank");
        texture = Texture2D::createWithImage(Image(pixelsWide_, pixelsHigh_));
        if (!texture) return false;
    }
    sprite_ = Sprite::createWithTexture(texture);
    return sprite_ != nullptr;
}

Texture2D* RenderTexture::getTexture() const { return sprite_ ? sprite_->getTexture() : nullptr; }

// --- drawing ---------------------------------------------------------------------------------------------

void RenderTexture::begin() {
    // A second begin is dropped, not counted, so the first end closes the drawing.
    if (drawing_) {
        logOnce("rendertexture.begin", "RenderTexture: begin() while already drawing; ignored");
        return;
    }
    Renderer* renderer = currentRenderer();
    if (!renderer || !target_) return;
    // The target is sized in pixels but its world rectangle in points, so nodes draw with their
    // usual coordinates at any content scale.
    renderer->pushRenderTarget(target_.get(), Rect(Vec2(), sizeInPoints_));
    // Kept so that end pops from the renderer that was pushed onto, even if currentRenderer would
    // give another by then.
    drawingRenderer_ = renderer;
    drawing_ = true;
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    begin();
    clear(r, g, b, a);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a, float) { beginWithClear(r, g, b, a); }

void RenderTexture::beginWithClear(float r, float g, float b, float a, float, int) { beginWithClear(r, g, b, a); }

// Harmless without an open drawing, so callers may pair it with a begin that found no renderer or
// target.
void RenderTexture::end() {
    if (!drawing_) return;
    drawing_ = false;
    // popRenderTarget flushes what was submitted, so the picture is finished here.
    if (drawingRenderer_ && drawingRenderer_->getCurrentRenderTarget() == target_.get())
        drawingRenderer_->popRenderTarget();
    else logOnce("rendertexture.end", "RenderTexture: end() found another target on top; left in place");
    drawingRenderer_ = nullptr;
}

// Returns what fn returns, or false without running it when there is no renderer or target.
// Outside begin/end the push and pop enclose just this call, so the target below is current again
// afterwards.
template <class Fn>
bool RenderTexture::withTargetBound(const Fn& fn) {
    if (drawing_ && drawingRenderer_) return fn(drawingRenderer_);
    Renderer* renderer = currentRenderer();
    if (!renderer || !target_) return false;
    renderer->pushRenderTarget(target_.get(), Rect(Vec2(), sizeInPoints_));
    bool result = fn(renderer);
    renderer->popRenderTarget();
    return result;
}

void RenderTexture::clear(float r, float g, float b, float a) {
    withTargetBound([&](Renderer* renderer) {
        renderer->clear(Color4F(r, g, b, a));
        return true;
    });
}

void RenderTexture::copyNextFrame() {
    Renderer* renderer = currentRenderer();
    if (renderer && target_) renderer->requestFrameCopy(target_->getTexture());
}

// --- the result ------------------------------------------------------------------------------------------

bool RenderTexture::readImage(Image& out) {
    // Replaced before the read, so the old contents of out are gone and its size is right even
    // when the read fails.
    out = Image(pixelsWide_, pixelsHigh_);
    return withTargetBound([&](Renderer* renderer) { return renderer->readPixels(out); });
}

std::unique_ptr<Image> RenderTexture::newImage(bool flipImage) {
    auto image = std::make_unique<Image>();
    // A failed read is no error here: readImage has already sized the image, so the caller gets a
    // blank one.
    readImage(*image);
    if (image->empty()) return nullptr;
    if (!flipImage) {
        // Bottom row first, the way a framebuffer stores it.
        const size_t rowBytes = size_t(image->getWidth()) * 4;
        uint8_t* data = image->data();
        // Swaps rows from both ends inward. With 5 rows, 0 trades with 4 and 1 with 3, and the
        // middle row stays.
        for (int top = 0, bottom = image->getHeight() - 1; top < bottom; ++top, --bottom)
            std::swap_ranges(data + top * rowBytes, data + (top + 1) * rowBytes, data + bottom * rowBytes);
    }
    return image;
}

bool RenderTexture::saveToFile(const std::string& fileName) {
    // Both kinds of slash are refused on every platform: "photo.png" passes, "a/photo.png" and
    // ".." do not.
    const bool plainName =
        !fileName.empty() && fileName != "." && fileName != ".." && fileName.find_first_of("/\\") == std::string::npos;
    if (!plainName) {
        log("RenderTexture: refusing to save to \"%s\": not a plain file name", fileName.c_str());
        return false;
    }
    Image image;
    readImage(image);
    FileUtils* files = FileUtils::getInstance();
    const std::string path = files->getWritablePath() + fileName;
    const std::string temporary = path + ".part";
    // Written beside and renamed, so an interrupted save never leaves half a picture under the real name.
    if (!image.saveToFile(temporary)) {
        // A failed write may leave a partial file behind, so it is removed.
        files->removeFile(temporary);
        return false;
    }
    if (!files->renameFile(temporary, path)) {
        files->removeFile(temporary);
        log("RenderTexture: cannot move the picture to %s", path.c_str());
        return false;
    }
    return true;
}

// --- node ------------------------------------------------------------------------------------------------

void RenderTexture::visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) {
    if (!visible_ || !renderer) return;
    // The picture cannot be drawn into itself; skip it when something visits it while it is being drawn.
    // Only the picture shows on screen; children, if any, are drawn into it by the caller.
    if (drawing_) return;
    uint32_t flags = parentFlags | FLAGS_TRANSFORM_DIRTY;
    // The sprite is not in the child list, so it is visited by hand with this node's transform
    // applied. The dirty flag is always set because nothing here tracks whether that transform
    // changed.
    if (sprite_) sprite_->visit(renderer, parentTransform.concat(getNodeToParentTransform()), flags);
}

// Being outside the child list, the sprite gets enter, exit and cleanup only by being passed them
// here and below. It enters after the node and leaves before it.
void RenderTexture::onEnter() {
    Node::onEnter();
    if (sprite_) sprite_->onEnter();
}

void RenderTexture::onExit() {
    if (sprite_) sprite_->onExit();
    Node::onExit();
}

void RenderTexture::cleanup() {
    if (sprite_) sprite_->cleanup();
    Node::cleanup();
}

}  // namespace engine
