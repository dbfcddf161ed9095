#pragma once
// One named picture inside a texture atlas: the texture, the rectangle it occupies (in points and pixels),
// and, for trimmed frames, the offset of the trimmed rectangle's centre from the untrimmed centre and the
// untrimmed (original) size. Nine-slice frames also carry cap insets. Frames are owned by the
// SpriteFrameCache and retained by the sprites that show them.
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Texture2D;

class SpriteFrame : public Ref {
public:
    // Rectangles, offsets and sizes given here are in pixels of the texture. The point getters divide by the
    // texture's scale (its width in pixels over its width in points), so a 2x texture gives half-size points.
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rectInPixels);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rectInPixels, bool rotated,
                                          const Vec2& offsetInPixels, const Size& originalSizeInPixels);
    bool initWithTexture(Texture2D* texture, const Rect& rectInPixels, bool rotated, const Vec2& offsetInPixels,
                         const Size& originalSizeInPixels);

    Texture2D* getTexture() const { return texture_.get(); }
    const Rect& getRectInPixels() const { return rectInPixels_; }
    Rect getRect() const;  // in points
    bool isRotated() const { return rotated_; }
    const Vec2& getOffsetInPixels() const { return offsetInPixels_; }
    Vec2 getOffset() const;  // in points
    const Size& getOriginalSizeInPixels() const { return originalSizeInPixels_; }
    Size getOriginalSize() const;  // in points

    // Nine-slice: the centre rectangle in points, relative to the frame (empty when the frame has none).
    const Rect& getCenterRect() const { return centerRect_; }
    void setCenterRect(const Rect& rect) { centerRect_ = rect; }
    bool hasCenterRect() const { return centerRect_.size.width > 0 && centerRect_.size.height > 0; }

    // The name it was registered under ("" for anonymous frames).
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }
    // True for the stand-in frames made for names that no sheet defines.
    bool isPlaceholder() const { return placeholder_; }
    void setPlaceholder(bool placeholder) { placeholder_ = placeholder; }

    SpriteFrame* clone() const;

private:
    RefPtr<Texture2D> texture_;
    Rect rectInPixels_;
    bool rotated_ = false;
    Vec2 offsetInPixels_;
    Size originalSizeInPixels_;
    Rect centerRect_;
    std::string name_;
    bool placeholder_ = false;
};

}  // namespace engine
