/*
 * Turns a sprite frame into textured triangles that fill the node's content size, cut into a 3x3
 * grid or stretched as one piece. The factories resolve a file or frame name to a SpriteFrame and
 * pass it to initWithSpriteFrame, which stores the frame before it derives the size and the insets
 * from it. The insets are kept as one rectangle already clamped to the frame, and the inset
 * getters, getOpenCentre and buildGeometry all read that rectangle. Geometry is not kept valid
 * between draws: draw rebuilds it, so the setters need no dirty mark.
 */
#include "engine/ui/Scale9Sprite.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "engine/base/Log.h"
#include "engine/render/QuadGeometry.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine::ui {

namespace scale9_detail {
SpriteFrame* frameForName(const std::string& name) {
    return SpriteFrameCache::getInstance()->getSpriteFrameForSprite(name);
}

// When no texture comes back, the same string is tried as a frame name, so a caller may pass
// either kind of name.
SpriteFrame* frameForFile(const std::string& fileName) {
    Texture2D* texture = TextureCache::getInstance()->addImage(fileName);
    if (!texture) return frameForName(fileName);
    return SpriteFrame::createWithTexture(texture, Rect(Vec2(), texture->getContentSizeInPixels()));
}

// No insets given: an empty rectangle. A centre of zero height (or width) is a real choice: that side keeps
// its size while the other stretches.
bool insetsGiven(const Rect& r) {
    // A rectangle with a position but no extent, such as Rect(5, 5, 0, 0), counts as not given,
    // and so does one with a negative width or height.
    return r.size.width >= 0 && r.size.height >= 0 && (r.size.width > 0 || r.size.height > 0);
}
}  // namespace scale9_detail

Scale9Sprite* Scale9Sprite::create() {
    return autoreleaseIfInit(new Scale9Sprite(), [](Scale9Sprite* s) { return s->init(); });
}

Scale9Sprite* Scale9Sprite::create(const std::string& fileName) { return create(fileName, Rect()); }

Scale9Sprite* Scale9Sprite::create(const std::string& fileName, const Rect& capInsets) {
    SpriteFrame* frame = scale9_detail::frameForFile(fileName);
    return createWithSpriteFrame(frame, capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame) { return createWithSpriteFrame(frame, Rect()); }

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    return autoreleaseIfInit(new Scale9Sprite(),
                             [&](Scale9Sprite* s) { return s->initWithSpriteFrame(frame, capInsets); });
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& frameName) {
    return createWithSpriteFrameName(frameName, Rect());
}

// A null frame gives an empty sprite instead of a failed init. It draws nothing until
// setSpriteFrame supplies a picture, and that call then treats it as fresh and takes the frame's
// size.
Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& frameName, const Rect& capInsets) {
    SpriteFrame* frame = scale9_detail::frameForName(frameName);
    if (!frame) {
        logOnce("scale9.frame." + frameName, "Scale9Sprite: no frame \"%s\"", frameName.c_str());
        return create();
    }
    return createWithSpriteFrame(frame, capInsets);
}

bool Scale9Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    // The null test comes first, so a missing frame fails before any node state is set up.
    if (!frame || !init()) return false;
    // The frame has to be stored first: getOriginalSize and setCapInsets both read it, and without
    // it the size and the insets would come out as zero.
    frame_ = frame;
    setContentSize(getOriginalSize());
    setCapInsets(capInsets);
    return true;
}

// Null leaves the old picture in place. The insets are replaced on each successful call, so those
// of the previous frame do not carry over, and an empty rectangle selects the new frame's
// defaults.
void Scale9Sprite::setSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (!frame) return;
    bool fresh = !frame_;
    frame_ = frame;
    // The size is taken over only when both sides are unset; a node with one positive side keeps
    // its size.
    if (fresh || (contentSize_.width <= 0 && contentSize_.height <= 0)) setContentSize(getOriginalSize());
    setCapInsets(capInsets);
}

void Scale9Sprite::setSpriteFrame(const std::string& frameName, const Rect& capInsets) {
    if (SpriteFrame* frame = scale9_detail::frameForName(frameName)) setSpriteFrame(frame, capInsets);
}

Size Scale9Sprite::getOriginalSize() const {
    if (!frame_) return Size();
    Size original = frame_->getOriginalSize();
    // If either side of the untrimmed size is missing, the whole size comes from the trimmed
    // rectangle, so width and height are not mixed from two sources.
    if (original.width <= 0 || original.height <= 0) original = frame_->getRect().size;
    return original;
}

Rect Scale9Sprite::defaultCapInsets() const {
    if (frame_ && frame_->hasCenterRect()) return frame_->getCenterRect();
    Size size = getOriginalSize();
    // A 30x60 frame gives Rect(10, 20, 10, 20): insets of 10 left and right, 20 top and bottom.
    return Rect(size.width / 3, size.height / 3, size.width / 3, size.height / 3);
}

// Stores the insets that the rest of the class relies on. In a 30-point-wide frame, x = 10 with
// width 40 is cut to width 20, which leaves a right inset of 0. Without a frame the size is zero,
// so all four values become 0.
void Scale9Sprite::setCapInsets(const Rect& capInsets) {
    Rect insets = scale9_detail::insetsGiven(capInsets) ? capInsets : defaultCapInsets();
    // Keep the centre inside the frame so the four edges never overlap.
    Size size = getOriginalSize();
    insets.origin.x = std::clamp(insets.origin.x, 0.0f, size.width);
    insets.origin.y = std::clamp(insets.origin.y, 0.0f, size.height);
    // The origin is clamped before this point, so the upper limit here cannot fall below 0, which
    // std::clamp requires.
    insets.size.width = std::clamp(insets.size.width, 0.0f, size.width - insets.origin.x);
    insets.size.height = std::clamp(insets.size.height, 0.0f, size.height - insets.origin.y);
    capInsets_ = insets;
}

float Scale9Sprite::getInsetLeft() const { return capInsets_.origin.x; }
float Scale9Sprite::getInsetTop() const { return capInsets_.origin.y; }
// Right and bottom are derived, not stored: in a 30-point frame with x = 10 and width 12, the
// right inset is 30 - 22 = 8.
float Scale9Sprite::getInsetRight() const { return getOriginalSize().width - capInsets_.getMaxX(); }
float Scale9Sprite::getInsetBottom() const { return getOriginalSize().height - capInsets_.getMaxY(); }

// Moves the left grid line and lets the centre absorb the change. With width 30 and insets 10 and
// 10, a new left of 5 gives a centre of 30 - 5 - 10 = 15, and the right inset stays 10.
void Scale9Sprite::setInsetLeft(float inset) {
    float right = getInsetRight();
    Size size = getOriginalSize();
    setCapInsets(Rect(inset, capInsets_.origin.y, size.width - inset - right, capInsets_.size.height));
}

// The left inset is stored directly as the origin, so only the width changes: 30 - 10 - 4 = 16 for
// a new right inset of 4.
void Scale9Sprite::setInsetRight(float inset) {
    Size size = getOriginalSize();
    setCapInsets(Rect(capInsets_.origin.x, capInsets_.origin.y, size.width - capInsets_.origin.x - inset,
                      capInsets_.size.height));
}

void Scale9Sprite::setInsetTop(float inset) {
    // Read before the origin changes, because the bottom inset is computed from the current origin
    // and height.
    float bottom = getInsetBottom();
    Size size = getOriginalSize();
    setCapInsets(Rect(capInsets_.origin.x, inset, capInsets_.size.width, size.height - inset - bottom));
}

void Scale9Sprite::setInsetBottom(float inset) {
    Size size = getOriginalSize();
    setCapInsets(Rect(capInsets_.origin.x, capInsets_.origin.y, capInsets_.size.width,
                      size.height - capInsets_.origin.y - inset));
}

// Clips the region to the trimmed picture, maps it to sheet pixels and stops at the first one with
// a non-zero alpha byte. The caller must have checked that frame_ is set.
bool Scale9Sprite::framePaints(float x0, float x1, float y0, float y1, bool& readable) const {
    readable = true;
    const Size orig = getOriginalSize();
    const Rect shown = frame_->getRect();
    const Vec2 offset = frame_->getOffset();
    if (shown.size.width <= 0 || shown.size.height <= 0) return false;
    // Only the trimmed picture holds pixels; the rest of the frame is empty.
    const float tx0 = (orig.width - shown.size.width) / 2 + offset.x, tx1 = tx0 + shown.size.width;
    const float ty0 = (orig.height - shown.size.height) / 2 + offset.y, ty1 = ty0 + shown.size.height;
    const float cx0 = std::max(x0, tx0), cx1 = std::min(x1, tx1);
    const float cy0 = std::max(y0, ty0), cy1 = std::min(y1, ty1);
    // The region lies wholly in the trimmed margin, which is known to be empty without reading
    // pixels.
    if (cx1 <= cx0 || cy1 <= cy0) return false;
    const Texture2D* texture = frame_->getTexture();
    if (!texture || texture->getPixelData().empty()) {
        // Unreadable pixels are reported as painting, so a caller that ignores `readable` still
        // does not take the centre for open.
        readable = false;
        return true;
    }
    // The region in the sheet's pixels (a turned frame stays a rectangle there).
    const Rect& inPixels = frame_->getRectInPixels();
    const bool rotated = frame_->isRotated();
    // Vertical fractions run from the top of the picture down, hence ty1 - y, while the region
    // itself is measured from the bottom.
    const Vec2 a =
        frameTexCoord(texture, inPixels, rotated, (cx0 - tx0) / shown.size.width, (ty1 - cy0) / shown.size.height);
    const Vec2 b =
        frameTexCoord(texture, inPixels, rotated, (cx1 - tx0) / shown.size.width, (ty1 - cy1) / shown.size.height);
    const float tw = float(texture->getPixelsWide()), th = float(texture->getPixelsHigh());
    // Which of the two corners has the smaller coordinate depends on the frame's turn and the
    // direction of y, so they are sorted here. A start of 2.6 makes the loop begin at pixel 3,
    // because the middle of pixel 2 is at 2.5.
    const float px0 = std::min(a.x, b.x) * tw, px1 = std::max(a.x, b.x) * tw;
    const float py0 = std::min(a.y, b.y) * th, py1 = std::max(a.y, b.y) * th;
    // Every pixel whose middle lies inside the region.
    for (int y = int(std::ceil(py0 - 0.5f)); float(y) + 0.5f < py1; ++y)
        for (int x = int(std::ceil(px0 - 0.5f)); float(x) + 0.5f < px1; ++x)
            if ((texture->getPixelRGBA(x, y) & 0xFFu) != 0) return true;
    return false;
}

// Tests the centre in the frame's coordinates, then returns its place in the node's. The answer
// rests on the pixels and not on centreDrawn_. The pixels are scanned again on each call that gets
// that far, so a caller that needs it often should keep the result.
Rect Scale9Sprite::getOpenCentre() const {
    if (!frame_ || !scale9Enabled_) return Rect();
    const Size orig = getOriginalSize();
    const float W = contentSize_.width, H = contentSize_.height;
    if (orig.width <= 0 || orig.height <= 0 || W <= 0 || H <= 0) return Rect();
    const float left = getInsetLeft(), right = getInsetRight();
    const float bottom = getInsetBottom(), top = getInsetTop();
    if (capInsets_.size.width <= 0 || capInsets_.size.height <= 0) return Rect();
    bool readable = true;
    if (framePaints(left, orig.width - right, bottom, orig.height - top, readable) || !readable) return Rect();
    // Where the centre lands on the node, as drawn (corners shrunk to fit, flips applied).
    const float kx = left + right > W ? W / (left + right) : 1.0f;
    const float ky = bottom + top > H ? H / (bottom + top) : 1.0f;
    // This must match the grid lines in buildGeometry, or the opening would not line up with the
    // drawn border.
    float x0 = left * kx, x1 = W - right * kx, y0 = bottom * ky, y1 = H - top * ky;
    // make_pair copies both results before tie assigns them, so the old x0 is still used for the
    // new x1. With W = 100, a span of 10 to 70 becomes 30 to 90.
    if (flippedX_) std::tie(x0, x1) = std::make_pair(W - x1, W - x0);
    if (flippedY_) std::tie(y0, y1) = std::make_pair(H - y1, H - y0);
    if (x1 <= x0 || y1 <= y0) return Rect();
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

// Emits up to nine quads, one per visible cell. The vectors are cleared first, so an early return
// leaves them empty, which draw takes as nothing to submit.
void Scale9Sprite::buildGeometry(const AffineTransform& t, std::vector<Vertex>& vertices,
                                 std::vector<uint32_t>& indices) const {
    vertices.clear();
    indices.clear();
    if (!frame_) return;
    const Size orig = getOriginalSize();
    const float W = contentSize_.width, H = contentSize_.height;
    if (orig.width <= 0 || orig.height <= 0 || W <= 0 || H <= 0) return;

    // Where the trimmed picture lies inside the untrimmed frame (points, bottom-left origin).
    const Rect shown = frame_->getRect();
    const Vec2 offset = frame_->getOffset();
    // The offset shifts the picture from the centre of the frame: with 100 untrimmed, 60 shown and
    // an offset of 5, it spans 25 to 85.
    const float tx0 = (orig.width - shown.size.width) / 2 + offset.x, tx1 = tx0 + shown.size.width;
    const float ty0 = (orig.height - shown.size.height) / 2 + offset.y, ty1 = ty0 + shown.size.height;
    if (shown.size.width <= 0 || shown.size.height <= 0) return;

    // Grid lines of the frame (source) and of the node (destination).
    float sx[4], sy[4], dx[4], dy[4];
    int cells = 3;
    if (scale9Enabled_) {
        const float left = getInsetLeft(), right = getInsetRight();
        const float bottom = getInsetBottom(), top = getInsetTop();
        sx[0] = 0, sx[1] = left, sx[2] = orig.width - right, sx[3] = orig.width;
        sy[0] = 0, sy[1] = bottom, sy[2] = orig.height - top, sy[3] = orig.height;
        // Corners shrink evenly when the node is smaller than the two of them together.
        float kx = left + right > W ? W / (left + right) : 1.0f;
        float ky = bottom + top > H ? H / (bottom + top) : 1.0f;
        dx[0] = 0, dx[1] = left * kx, dx[2] = W - right * kx, dx[3] = W;
        dy[0] = 0, dy[1] = bottom * ky, dy[2] = H - top * ky, dy[3] = H;
    } else {
        // A single cell spans the whole frame, and centreDrawn_ has no effect here because its
        // test asks for three cells.
        cells = 1;
        sx[0] = 0, sx[1] = orig.width, dx[0] = 0, dx[1] = W;
        sy[0] = 0, sy[1] = orig.height, dy[0] = 0, dy[1] = H;
    }

    const Color4B color = premultipliedColor(displayedColor_, displayedOpacity_);
    Texture2D* texture = frame_->getTexture();
    const Rect& rectInPixels = frame_->getRectInPixels();
    const bool rotated = frame_->isRotated();
    // Flips move the positions only. Texture coordinates stay with their corners, so the picture
    // is mirrored and a left inset ends up on the right.
    auto place = [&](float x, float y) {
        if (flippedX_) x = W - x;
        if (flippedY_) y = H - y;
        return t.apply(Vec2(x, y));
    };

    for (int row = 0; row < cells; ++row) {
        for (int col = 0; col < cells; ++col) {
            float sw = sx[col + 1] - sx[col], sh = sy[row + 1] - sy[row];
            float dw = dx[col + 1] - dx[col], dh = dy[row + 1] - dy[row];
            // Besides skipping empty cells, this keeps mapX and mapY from dividing by zero.
            if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) continue;
            if (cells == 3 && row == 1 && col == 1 && !centreDrawn_) continue;
            // The part of this cell the trimmed picture covers.
            float cx0 = std::max(sx[col], tx0), cx1 = std::min(sx[col + 1], tx1);
            float cy0 = std::max(sy[row], ty0), cy1 = std::min(sy[row + 1], ty1);
            if (cx1 <= cx0 || cy1 <= cy0) continue;
            // Trimming can cut a cell short, so its ends are mapped by proportion: with source 10
            // to 20 and destination 10 to 90, x = 12 lands at 10 + 0.2 * 80 = 26.
            auto mapX = [&](float x) { return dx[col] + (x - sx[col]) / sw * dw; };
            auto mapY = [&](float y) { return dy[row] + (y - sy[row]) / sh * dh; };
            float fx0 = (cx0 - tx0) / shown.size.width, fx1 = (cx1 - tx0) / shown.size.width;
            float fyBottom = (ty1 - cy0) / shown.size.height, fyTop = (ty1 - cy1) / shown.size.height;
            // Taken before the four pushes, so the indices below refer to this cell's corners:
            // bottom left, bottom right, top left, top right.
            auto base = static_cast<uint32_t>(vertices.size());
            vertices.push_back(
                {place(mapX(cx0), mapY(cy0)), frameTexCoord(texture, rectInPixels, rotated, fx0, fyBottom), color});
            vertices.push_back(
                {place(mapX(cx1), mapY(cy0)), frameTexCoord(texture, rectInPixels, rotated, fx1, fyBottom), color});
            vertices.push_back(
                {place(mapX(cx0), mapY(cy1)), frameTexCoord(texture, rectInPixels, rotated, fx0, fyTop), color});
            vertices.push_back(
                {place(mapX(cx1), mapY(cy1)), frameTexCoord(texture, rectInPixels, rotated, fx1, fyTop), color});
            for (uint32_t i : {0u, 1u, 2u, 2u, 1u, 3u}) indices.push_back(base + i);
        }
    }
}

void Scale9Sprite::draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) {
    // A fully transparent sprite is still submitted while the renderer collects textures, so that
    // its texture is seen.
    if ((displayedOpacity_ == 0 && !renderer->collectsTextures()) || !frame_) return;
    buildGeometry(transform, vertexScratch_, indexScratch_);
    if (vertexScratch_.empty()) return;
    renderer->drawTriangles(frame_->getTexture(), blendFunc_, vertexScratch_.data(), vertexScratch_.size(),
                            indexScratch_.data(), indexScratch_.size());
}

}  // namespace engine::ui
