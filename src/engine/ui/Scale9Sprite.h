#pragma once
// A nine-slice picture: panels, buttons and frames that stretch to any size while their corners keep their
// drawn size. The frame is cut by its cap insets into a 3x3 grid; corners are drawn unscaled, edges stretch
// along their length and the centre both ways. When the asked size is smaller than the two corners together,
// the corners shrink evenly to fit. The cap insets are a rectangle in points of the untrimmed frame, measured
// from its top-left corner (x = left inset, y = top inset, width and height = the stretching centre); an empty
// rectangle means the frame's own centre rectangle when its sheet defines one, else the middle third.
// With nine-slicing off the frame is simply stretched to the content size.
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace engine {
class Texture2D;
}  // namespace engine

namespace engine::ui {

class Scale9Sprite : public Node {
public:
    static Scale9Sprite* create();
    // A picture file through the texture cache (whole picture), with optional insets.
    static Scale9Sprite* create(const std::string& fileName);
    static Scale9Sprite* create(const std::string& fileName, const Rect& capInsets);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);
    // The named frame (or what the frame cache shows for a missing name); never null.
    static Scale9Sprite* createWithSpriteFrameName(const std::string& frameName);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& frameName, const Rect& capInsets);

    bool init() override;
    virtual bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);

    // --- picture ----------------------------------------------------------------------------------
    // Shows another frame; the content size stays (a fresh sprite takes the frame's size).
    void setSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect());
    void setSpriteFrame(const std::string& frameName, const Rect& capInsets = Rect());
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    // The untrimmed size of the frame in points.
    Size getOriginalSize() const;

    // --- slicing ----------------------------------------------------------------------------------
    void setCapInsets(const Rect& capInsets);
    // The insets in force (after the defaults were applied).
    const Rect& getCapInsets() const { return capInsets_; }
    void setInsetLeft(float inset);
    void setInsetTop(float inset);
    void setInsetRight(float inset);
    void setInsetBottom(float inset);
    float getInsetLeft() const;
    float getInsetTop() const;
    float getInsetRight() const;
    float getInsetBottom() const;
    // Where a hollow frame shows what lies beneath: the part of the node (its own space) that the centre piece
    // covers when that piece paints nothing at all (every pixel of it transparent). Empty when the centre paints,
    // when nine-slicing is off, or when the frame's pixels cannot be read (no copy of them kept on the CPU).
    Rect getOpenCentre() const;
    // Whether the centre piece is drawn. A frame that is only a border, its middle clear, need not cover the
    // middle with transparent pixels (a software graphics driver pays for each of them): its user leaves it out.
    void setCentreDrawn(bool drawn) { centreDrawn_ = drawn; }
    bool isCentreDrawn() const { return centreDrawn_; }
    void setScale9Enabled(bool enabled) { scale9Enabled_ = enabled; }
    bool isScale9Enabled() const { return scale9Enabled_; }

    // --- size -------------------------------------------------------------------------------------
    // The size to stretch to (the same as setContentSize).
    void setPreferredSize(const Size& size) { setContentSize(size); }
    Size getPreferredSize() const { return contentSize_; }

    // --- appearance -------------------------------------------------------------------------------
    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }
    void setBlendFunc(const BlendFunc& blendFunc) { blendFunc_ = blendFunc; }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }

    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

    // The triangles that draw() would submit for `transform` (tests and the benchmark look at them).
    void buildGeometry(const AffineTransform& transform, std::vector<Vertex>& vertices,
                       std::vector<uint32_t>& indices) const;

protected:
    Scale9Sprite() = default;
    Rect defaultCapInsets() const;
    // Whether any pixel of the frame's own rectangle [x0, x1) x [y0, y1) (points, bottom-left origin of the
    // untrimmed frame) is drawn; `readable` false when the pixels are not kept.
    bool framePaints(float x0, float x1, float y0, float y1, bool& readable) const;

    RefPtr<SpriteFrame> frame_;
    Rect capInsets_;
    bool scale9Enabled_ = true;
    bool centreDrawn_ = true;
    bool flippedX_ = false, flippedY_ = false;
    BlendFunc blendFunc_ = BlendFunc::ALPHA_PREMULTIPLIED;
    mutable std::vector<Vertex> vertexScratch_;
    mutable std::vector<uint32_t> indexScratch_;
};

}  // namespace engine::ui

namespace engine {
using ui::Scale9Sprite;
}  // namespace engine
