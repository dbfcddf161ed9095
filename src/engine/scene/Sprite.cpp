/*
 * Draws one rectangle of a texture as a quad that may be trimmed, rotated in its sheet, mirrored
 * and tinted. The init functions lead to setTextureRect or setSpriteFrame, which store the
 * rectangle in points and pixels, set the content size and have updateQuadLayout place the trimmed
 * picture inside it. draw turns that layout into four vertices through buildQuad. The sprite frame
 * mirrors these values: a changed texture or rectangle drops it, and getSpriteFrame rebuilds it on
 * request.
 */
#include "engine/scene/Sprite.h"

#include "engine/base/Log.h"
#include "engine/render/QuadGeometry.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/services/Director.h"

namespace engine {

namespace sprite_detail {
// What the frame cache shows for a name: the loaded frame, its recipe, or a placeholder.
SpriteFrame* frameForName(const std::string& name) {
    return SpriteFrameCache::getInstance()->getSpriteFrameForSprite(name);
}
}  // namespace sprite_detail

Sprite* Sprite::create() {
    return autoreleaseIfInit(new Sprite(), [](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(const std::string& fileName) {
    return autoreleaseIfInit(new Sprite(), [&](Sprite* s) { return s->initWithFile(fileName); });
}

Sprite* Sprite::create(const std::string& fileName, const Rect& rect) {
    return autoreleaseIfInit(new Sprite(), [&](Sprite* s) { return s->initWithFile(fileName, rect); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return autoreleaseIfInit(new Sprite(), [&](Sprite* s) { return s->initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    return autoreleaseIfInit(new Sprite(), [&](Sprite* s) { return s->initWithTexture(texture, rect, rotated); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return autoreleaseIfInit(new Sprite(), [&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

// An unknown name gives an empty sprite rather than null, so the caller can still add it to the
// tree.
Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    SpriteFrame* frame = sprite_detail::frameForName(frameName);
    if (!frame) {
        logOnce("sprite.frame." + frameName, "Sprite: no frame \"%s\"", frameName.c_str());
        return create();
    }
    return createWithSpriteFrame(frame);
}

// Calls the three-argument form because the one-argument form refuses a null texture. The empty
// rectangle makes draw return early until a picture is set.
bool Sprite::init() { return initWithTexture(nullptr, Rect(), false); }

bool Sprite::initWithTexture(Texture2D* texture) {
    if (!texture) return false;
    return initWithTexture(texture, Rect(Vec2(), texture->getContentSize()), false);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    texture_ = texture;
    spriteFrame_ = nullptr;
    flippedX_ = flippedY_ = false;
    blendFunc_ = BlendFunc::ALPHA_PREMULTIPLIED;
    // Flips and offset are reset before setTextureRect, because the updateQuadLayout it calls
    // reads them.
    unflippedOffsetInPixels_ = Vec2();
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return false;
    if (!initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated())) return false;
    // Must come second: initWithTexture sets up the node but clears the frame and its trim offset,
    // and knows only the trimmed size. This call puts the offset, the original size and the frame
    // itself in place.
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithFile(const std::string& fileName) {
    if (Texture2D* texture = TextureCache::getInstance()->addImage(fileName)) return initWithTexture(texture);
    // No file and no recipe: show the stand-in so the missing picture is visible, not a hole.
    if (SpriteFrame* frame = sprite_detail::frameForName(fileName)) return initWithSpriteFrame(frame);
    return false;
}

bool Sprite::initWithFile(const std::string& fileName, const Rect& rect) {
    if (Texture2D* texture = TextureCache::getInstance()->addImage(fileName))
        return initWithTexture(texture, rect, false);
    // The given rectangle applies only to a loaded file; a frame found by name brings its own.
    if (SpriteFrame* frame = sprite_detail::frameForName(fileName)) return initWithSpriteFrame(frame);
    return false;
}

// Pixels per point. A scale of zero or less counts as 1, since sizes and offsets are divided by
// the result.
float Sprite::textureScale() const {
    float scale = Director::getInstance()->getContentScaleFactor();
    return scale > 0 ? scale : 1.0f;
}

void Sprite::setTexture(Texture2D* texture) {
    if (texture_.get() == texture) return;
    texture_ = texture;
    spriteFrame_ = nullptr;
    // An existing rectangle is kept, so a texture with the same layout can be swapped in. Only an
    // empty one grows to the whole texture.
    if (texture && rect_.size.width <= 0 && rect_.size.height <= 0)
        setTextureRect(Rect(Vec2(), texture->getContentSize()));
}

void Sprite::setTexture(const std::string& fileName) {
    Texture2D* texture = TextureCache::getInstance()->addImage(fileName);
    if (texture) setTexture(texture);
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    float scale = textureScale();
    rect_ = rect;
    // The rectangle comes in points: at a scale of 2, a 10 by 20 one at (5, 5) is stored as 20 by
    // 40 pixels at (10, 10).
    rectInPixels_ = Rect(rect.origin * scale, rect.size * scale);
    rectRotated_ = rotated;
    untrimmedSize_ = untrimmedSize;
    spriteFrame_ = nullptr;
    setContentSize(untrimmedSize);
    updateQuadLayout();
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    // Holds the frame until the call returns, whoever else lets go of it meanwhile.
    RefPtr<SpriteFrame> keep(frame);
    texture_ = frame->getTexture();
    float scale = textureScale();
    rect_ = frame->getRect();
    rectInPixels_ = frame->getRectInPixels();
    rectRotated_ = frame->isRotated();
    unflippedOffsetInPixels_ = frame->getOffsetInPixels();
    Size original = frame->getOriginalSizeInPixels();
    // Without an original size the frame counts as untrimmed. Otherwise pixels become points: 100
    // by 80 at a scale of 2 gives 50 by 40.
    untrimmedSize_ = (original.width > 0 && original.height > 0) ? original / scale : rect_.size;
    setContentSize(untrimmedSize_);
    updateQuadLayout();
    // Stored last, once the fields match it, so getSpriteFrame hands back this very frame. Going
    // through setTextureRect instead would have dropped it.
    spriteFrame_ = frame;
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    if (SpriteFrame* frame = sprite_detail::frameForName(frameName)) setSpriteFrame(frame);
    else logOnce("sprite.frame." + frameName, "Sprite: no frame \"%s\"", frameName.c_str());
}

SpriteFrame* Sprite::getSpriteFrame() const {
    if (!spriteFrame_) {
        // Built from the current fields, with the size turned back into pixels, and kept, so later
        // calls return the same object until the texture or rectangle changes.
        spriteFrame_ = SpriteFrame::createWithTexture(texture_.get(), rectInPixels_, rectRotated_,
                                                      unflippedOffsetInPixels_, untrimmedSize_ * textureScale());
    }
    return spriteFrame_.get();
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    if (!frame) return false;
    if (spriteFrame_.get() == frame) return true;
    // Another frame object over the same texture and pixel rectangle counts as displayed too;
    // rotation and trim offset are not compared.
    return frame->getTexture() == texture_.get() && frame->getRectInPixels().equals(rectInPixels_);
}

void Sprite::setFlippedX(bool flipped) {
    if (flippedX_ == flipped) return;
    flippedX_ = flipped;
    updateQuadLayout();
}

void Sprite::setFlippedY(bool flipped) {
    if (flippedY_ == flipped) return;
    flippedY_ = flipped;
    updateQuadLayout();
}

// Finds the lower-left corner of the trimmed picture inside the untrimmed size. With an untrimmed
// width of 100, a picture 60 wide and an offset of 10, x is 20 + 10 = 30; flipped it is 100 - 30 -
// 60 = 10, so the margins trade sides. It starts from the unflipped offset each time, so flipping
// twice restores the first layout.
void Sprite::updateQuadLayout() {
    Vec2 offset = unflippedOffsetInPixels_ / textureScale();
    float x = (untrimmedSize_.width - rect_.size.width) / 2 + offset.x;
    float y = (untrimmedSize_.height - rect_.size.height) / 2 + offset.y;
    // Mirroring keeps the picture inside the same content rectangle.
    if (flippedX_) x = untrimmedSize_.width - x - rect_.size.width;
    if (flippedY_) y = untrimmedSize_.height - y - rect_.size.height;
    offsetPosition_ = Vec2(x, y);
}

// The corners go bottom-left, bottom-right, top-left, top-right. The rectangle's width and height
// are used unswapped even for a rotated frame, as the turn is left to frameTexCoord.
void Sprite::buildQuad(const AffineTransform& t, Vertex quad[4]) const {
    float x0 = offsetPosition_.x, y0 = offsetPosition_.y;
    float x1 = x0 + rect_.size.width, y1 = y0 + rect_.size.height;
    // Premultiplied to suit the blend function that initWithTexture sets.
    Color4B color = premultipliedColor(displayedColor_, displayedOpacity_);
    // fx/fy of the frame at the left/right and bottom/top edges of the quad.
    float left = flippedX_ ? 1.0f : 0.0f, right = 1.0f - left;
    // fy runs down the frame while y runs up on screen, so an unflipped bottom edge takes 1 and a
    // flipped one 0.
    float bottom = flippedY_ ? 0.0f : 1.0f, top = 1.0f - bottom;
    Texture2D* tex = texture_.get();
    quad[0] = {t.apply(Vec2(x0, y0)), frameTexCoord(tex, rectInPixels_, rectRotated_, left, bottom), color};
    quad[1] = {t.apply(Vec2(x1, y0)), frameTexCoord(tex, rectInPixels_, rectRotated_, right, bottom), color};
    quad[2] = {t.apply(Vec2(x0, y1)), frameTexCoord(tex, rectInPixels_, rectRotated_, left, top), color};
    quad[3] = {t.apply(Vec2(x1, y1)), frameTexCoord(tex, rectInPixels_, rectRotated_, right, top), color};
}

void Sprite::draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) {
    // A fully transparent sprite is skipped, except for a renderer that collects textures, which
    // still has to be given this one. An empty rectangle is skipped for both.
    if ((displayedOpacity_ == 0 && !renderer->collectsTextures()) || rect_.size.width <= 0 || rect_.size.height <= 0)
        return;
    Vertex quad[4];
    buildQuad(transform, quad);
    renderer->drawQuad(texture_.get(), blendFunc_, quad);
}

}  // namespace engine
