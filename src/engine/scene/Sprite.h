#pragma once
// A picture on screen: a rectangle of a texture, usually a named frame of a sprite sheet. Its content size is
// the frame's untrimmed size; a trimmed frame's quad sits at the frame's offset inside it, so sprites keep
// their layout whether or not the sheet trimmed transparent borders. The sprite's displayed colour and opacity
// tint the picture (premultiplied). Sprites are made by the create functions and owned by their parent; they
// retain the texture and frame they show.
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

class SpriteFrame;
class Texture2D;

class Sprite : public Node {
public:
    // An empty sprite (no texture, zero size): a container or a frame set later.
    static Sprite* create();
    // A picture file through the texture cache; a missing picture shows the art placeholder.
    static Sprite* create(const std::string& fileName);
    // A rectangle (points) of a picture file.
    static Sprite* create(const std::string& fileName, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    // A rectangle of `texture` in points; `rotated` for a rectangle stored turned in an atlas.
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // The named frame from the sprite-frame cache, or what the cache shows for a missing one; never null.
    static Sprite* createWithSpriteFrameName(const std::string& frameName);

    bool init() override;
    virtual bool initWithTexture(Texture2D* texture);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithFile(const std::string& fileName);
    virtual bool initWithFile(const std::string& fileName, const Rect& rect);

    // --- what is shown ----------------------------------------------------------------------------
    // Changes the texture; a sprite with no rectangle yet shows the whole texture.
    virtual void setTexture(Texture2D* texture);
    void setTexture(const std::string& fileName);
    Texture2D* getTexture() const { return texture_.get(); }
    // The texture rectangle in points; the content size becomes its size.
    virtual void setTextureRect(const Rect& rect);
    virtual void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    // The shown rectangle in points.
    const Rect& getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rectRotated_; }

    virtual void setSpriteFrame(SpriteFrame* frame);
    // A frame by name from the cache (a missing one shows the placeholder).
    void setSpriteFrame(const std::string& frameName);
    // The frame shown (one is made from the texture and rectangle when the sprite was not given a frame).
    SpriteFrame* getSpriteFrame() const;
    bool isFrameDisplayed(SpriteFrame* frame) const;

    // Bottom-left of the quad inside the content rectangle (non-zero for trimmed frames), in points.
    const Vec2& getOffsetPosition() const { return offsetPosition_; }

    // --- appearance -------------------------------------------------------------------------------
    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }
    void setBlendFunc(const BlendFunc& blendFunc) { blendFunc_ = blendFunc; }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }

    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

    // The four corners (bottom-left, bottom-right, top-left, top-right) as they would be drawn with
    // `transform`: world positions, texture coordinates and premultiplied colour.
    void buildQuad(const AffineTransform& transform, Vertex quad[4]) const;

protected:
    Sprite() = default;
    void updateQuadLayout();
    float textureScale() const;

    RefPtr<Texture2D> texture_;
    mutable RefPtr<SpriteFrame> spriteFrame_;
    Rect rect_;          // in points
    Rect rectInPixels_;  // in the texture's pixels
    bool rectRotated_ = false;
    Vec2 unflippedOffsetInPixels_;  // trimmed frames: centre offset from the untrimmed centre
    Size untrimmedSize_;            // in points
    Vec2 offsetPosition_;           // bottom-left of the quad inside the content rectangle
    bool flippedX_ = false, flippedY_ = false;
    BlendFunc blendFunc_ = BlendFunc::ALPHA_PREMULTIPLIED;
};

}  // namespace engine
