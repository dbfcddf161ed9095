/*
 * Describes a picture as a rectangle within a texture, kept in texture pixels and converted to
 * points each time a getter is called. Both factories end in initWithTexture, and the getters
 * share one scale taken from the texture at that moment, so no size in points is stored that could
 * go stale.
 */
#include "engine/render/SpriteFrame.h"

#include "engine/render/Texture2D.h"

namespace engine {

namespace sprite_frame_detail {

// Pixels per point of a texture: its pixel width over its width in points (1 without a texture).
float textureScale(const Texture2D* texture) {
    if (!texture) return 1.0f;
    float points = texture->getContentSize().width;
    // A texture 2048 pixels wide and 1024 points wide gives 2, so a 100-pixel side reads as 50
    // points. The width's scale serves for heights too. A width of zero yields 1, which keeps the
    // getters from dividing by zero.
    return points > 0 ? texture->getPixelsWide() / points : 1.0f;
}

}  // namespace sprite_frame_detail

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rectInPixels) {
    return createWithTexture(texture, rectInPixels, false, Vec2(), rectInPixels.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rectInPixels, bool rotated,
                                            const Vec2& offsetInPixels, const Size& originalSizeInPixels) {
    return autoreleaseIfInit(new SpriteFrame(), [&](SpriteFrame* frame) {
        return frame->initWithTexture(texture, rectInPixels, rotated, offsetInPixels, originalSizeInPixels);
    });
}

// If either original side is zero or negative, both come from the rectangle: 0x40 with a 30x20
// rectangle stores 30x20.
bool SpriteFrame::initWithTexture(Texture2D* texture, const Rect& rectInPixels, bool rotated,
                                  const Vec2& offsetInPixels, const Size& originalSizeInPixels) {
    texture_ = texture;
    rectInPixels_ = rectInPixels;
    rotated_ = rotated;
    offsetInPixels_ = offsetInPixels;
    // An untrimmed frame is as big as its rectangle.
    originalSizeInPixels_ =
        (originalSizeInPixels.width > 0 && originalSizeInPixels.height > 0) ? originalSizeInPixels : rectInPixels.size;
    return true;
}

Rect SpriteFrame::getRect() const {
    float scale = sprite_frame_detail::textureScale(texture_.get());
    return Rect(rectInPixels_.origin / scale, rectInPixels_.size / scale);
}

Vec2 SpriteFrame::getOffset() const { return offsetInPixels_ / sprite_frame_detail::textureScale(texture_.get()); }

Size SpriteFrame::getOriginalSize() const {
    return originalSizeInPixels_ / sprite_frame_detail::textureScale(texture_.get());
}

SpriteFrame* SpriteFrame::clone() const {
    SpriteFrame* copy =
        createWithTexture(texture_.get(), rectInPixels_, rotated_, offsetInPixels_, originalSizeInPixels_);
    // The factory doesn't take these fields, so they are copied by hand; the texture itself is
    // shared, not duplicated.
    copy->centerRect_ = centerRect_;
    copy->name_ = name_;
    copy->placeholder_ = placeholder_;
    return copy;
}

}  // namespace engine
