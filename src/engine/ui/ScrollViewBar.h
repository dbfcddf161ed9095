#pragma once
// The thin rounded bar along the right edge (vertical) or bottom edge (horizontal) of a scroll view that
// shows which part of the content is in view. Its length is the visible share of the content and shrinks
// while the content is pulled past an edge. With auto-hide on it shows whenever the view scrolls or is
// touched and fades out over the auto-hide time once things are still; with it off it always shows.
//
// Owned and driven by its ScrollView (a protected child above the content): the view calls onScrolled,
// onTouchBegan/onTouchEnded and step(dt); the bar reads the view's sizes when it draws.
#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace engine::ui {

class ScrollView;

class ScrollViewBar : public Node {
public:
    enum class Orientation { VERTICAL, HORIZONTAL };

    static ScrollViewBar* create(ScrollView* parent, Orientation orientation);
    bool init(ScrollView* parent, Orientation orientation);
    using Node::init;

    // Distance of the bar from the view's corner: x from the side edge, y from the ends of the track.
    void setPositionFromCorner(const Vec2& position) { positionFromCorner_ = position; }
    const Vec2& getPositionFromCorner() const { return positionFromCorner_; }
    // Thickness in points.
    void setWidth(float width) { width_ = width; }
    float getWidth() const { return width_; }
    void setAutoHideEnabled(bool enabled);
    bool isAutoHideEnabled() const { return autoHideEnabled_; }
    // Seconds the bar takes to fade out once the view is still.
    void setAutoHideTime(float seconds) { autoHideTime_ = seconds; }
    float getAutoHideTime() const { return autoHideTime_; }
    // Opacity when fully shown (the auto-hide fade works below it).
    void setBarOpacity(uint8_t opacity);
    uint8_t getBarOpacity() const { return barOpacity_; }

    void onScrolled(const Vec2& outOfBoundary);
    void onTouchBegan();
    void onTouchEnded();
    // Advances the auto-hide fade.
    void step(float dt);

    // The bar's rectangle in the view's space (zero size when there is nothing to scroll).
    Rect computeBarRect() const;

    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

protected:
    ScrollViewBar() = default;
    template <class T, class... Args>
    friend T* ::engine::createAndInit(Args&&... args);

    void show();
    void applyOpacity();

    ScrollView* view_ = nullptr;  // the parent, which owns this bar
    Orientation orientation_ = Orientation::VERTICAL;
    Vec2 positionFromCorner_{20, 20};
    float width_ = 7;
    bool autoHideEnabled_ = true;
    float autoHideTime_ = 0.2f;
    float autoHideRemaining_ = 0;
    bool touching_ = false;
    uint8_t barOpacity_ = 102;
    Vec2 outOfBoundary_;
};

}  // namespace engine::ui
