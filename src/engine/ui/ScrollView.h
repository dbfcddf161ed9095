#pragma once
// A clipped window onto a larger content area: every list, map and long text of the game. The content lives
// in the inner container (a Layout at least as large as the view); children added to the scroll view go into
// it, and removing or looking up children goes there too. The player drags the content vertically,
// horizontally or both; a quick drag keeps it moving with inertia and slowing down, and with bounce on the
// content can be pulled past its edges and springs back. The mouse wheel scrolls a view under the pointer.
// Code can jump or scroll (over a time, optionally slowing down at the end) to a percentage or an edge.
//
// Coordinates: the inner container is positioned in the view's space. Vertically, 0 % shows the top of the
// content (container y = view height - content height) and 100 % its bottom (y = 0); horizontally, 0 %
// shows the left edge (x = 0) and 100 % the right edge.
//
// Taps on buttons inside still work: the button takes the touch, and while the finger moves the view hears
// it through Widget's propagation; once the drag goes past a few points the view takes it over, cancelling
// the button's press, and scrolls.
//
// Events (addEventListener): CONTAINER_MOVED on every position change; SCROLLING for each step of motion
// (drag, inertia, automatic scroll, wheel); SCROLL_TO_TOP/BOTTOM/LEFT/RIGHT when a motion reaches that edge;
// BOUNCE_* while the content is pulled past an edge (bounce on); SCROLLING_BEGAN and SCROLLING_ENDED around
// a drag and the motion it leaves behind; AUTOSCROLL_ENDED when an automatic scroll, inertia or bounce-back
// finishes.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/ui/Layout.h"

namespace engine {
class EventListenerMouse;
class EventMouse;
}  // namespace engine

namespace engine::ui {

class ScrollViewBar;

class ScrollView : public Layout {
public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
    enum class EventType {
        SCROLL_TO_TOP,
        SCROLL_TO_BOTTOM,
        SCROLL_TO_LEFT,
        SCROLL_TO_RIGHT,
        SCROLLING,
        BOUNCE_TOP,
        BOUNCE_BOTTOM,
        BOUNCE_LEFT,
        BOUNCE_RIGHT,
        CONTAINER_MOVED,
        SCROLLING_BEGAN,
        SCROLLING_ENDED,
        AUTOSCROLL_ENDED,
    };
    using ccScrollViewCallback = std::function<void(Ref*, EventType)>;

    // How long the content takes to spring back after being pulled past an edge.
    static constexpr float BOUNCE_BACK_SECONDS = 1.0f;
    // How long one wheel notch takes to scroll.
    static constexpr float WHEEL_SCROLL_SECONDS = 0.2f;

    static ScrollView* create();
    bool init() override;
    ~ScrollView() override;

    void setDirection(Direction direction);
    Direction getDirection() const { return direction_; }

    // --- content ---------------------------------------------------------------------------------------
    Layout* getInnerContainer() const { return innerContainer_.get(); }
    // Sizes the content (never smaller than the view), keeping its top-left corner where it is in view.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    // Moves the content without animation or limits.
    void setInnerContainerPosition(const Vec2& position);
    const Vec2& getInnerContainerPosition() const;
    // The content rectangle in the view's space.
    Rect getInnerContainerRect() const;

    // --- automatic scrolling ---------------------------------------------------------------------------
    // Each moves the content over `timeInSec`; `attenuated` slows it down towards the end.
    void scrollToBottom(float timeInSec, bool attenuated);
    void scrollToTop(float timeInSec, bool attenuated);
    void scrollToLeft(float timeInSec, bool attenuated);
    void scrollToRight(float timeInSec, bool attenuated);
    void scrollToTopLeft(float timeInSec, bool attenuated);
    void scrollToTopRight(float timeInSec, bool attenuated);
    void scrollToBottomLeft(float timeInSec, bool attenuated);
    void scrollToBottomRight(float timeInSec, bool attenuated);
    void scrollToPercentVertical(float percent, float timeInSec, bool attenuated);
    void scrollToPercentHorizontal(float percent, float timeInSec, bool attenuated);
    void scrollToPercentBothDirection(const Vec2& percent, float timeInSec, bool attenuated);

    // --- jumps (at once, kept inside the content) -------------------------------------------------------
    void jumpToBottom();
    void jumpToTop();
    void jumpToLeft();
    void jumpToRight();
    void jumpToTopLeft();
    void jumpToTopRight();
    void jumpToBottomLeft();
    void jumpToBottomRight();
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    void jumpToPercentBothDirection(const Vec2& percent);

    // 0 at the top .. 100 at the bottom (0 when the content fits the view).
    float getScrolledPercentVertical() const;
    // 0 at the left .. 100 at the right (0 when the content fits the view).
    float getScrolledPercentHorizontal() const;
    Vec2 getScrolledPercentBothDirection() const;

    // Ends a drag in progress as if the finger had lifted (the content springs back when pulled past an edge).
    void stopScroll();
    // Stops an automatic scroll, inertia or bounce-back where it is.
    void stopAutoScroll();
    void stopOverallScroll();
    // True from the first move of a drag until the content comes to rest after it.
    bool isScrolling() const { return scrolling_; }
    // True while an automatic scroll, inertia or bounce-back runs.
    bool isAutoScrolling() const { return autoScrolling_; }

    // --- behaviour -------------------------------------------------------------------------------------
    void setInertiaScrollEnabled(bool enabled) { inertiaScrollEnabled_ = enabled; }
    bool isInertiaScrollEnabled() const { return inertiaScrollEnabled_; }
    void setBounceEnabled(bool enabled) { bounceEnabled_ = enabled; }
    bool isBounceEnabled() const { return bounceEnabled_; }
    // Whether the mouse wheel scrolls this view while the pointer is over it (on by default).
    void setWheelScrollEnabled(bool enabled) { wheelScrollEnabled_ = enabled; }
    bool isWheelScrollEnabled() const { return wheelScrollEnabled_; }

    // --- scroll bars -----------------------------------------------------------------------------------
    void setScrollBarEnabled(bool enabled);
    bool isScrollBarEnabled() const { return scrollBarEnabled_; }
    void setScrollBarPositionFromCorner(const Vec2& position);
    void setScrollBarPositionFromCornerForVertical(const Vec2& position);
    void setScrollBarPositionFromCornerForHorizontal(const Vec2& position);
    Vec2 getScrollBarPositionFromCornerForVertical() const { return barCornerVertical_; }
    Vec2 getScrollBarPositionFromCornerForHorizontal() const { return barCornerHorizontal_; }
    void setScrollBarWidth(float width);
    float getScrollBarWidth() const { return barWidth_; }
    void setScrollBarColor(const Color3B& color);
    const Color3B& getScrollBarColor() const { return barColor_; }
    void setScrollBarOpacity(uint8_t opacity);
    uint8_t getScrollBarOpacity() const { return barOpacity_; }
    void setScrollBarAutoHideEnabled(bool enabled);
    bool isScrollBarAutoHideEnabled() const { return barAutoHide_; }
    void setScrollBarAutoHideTime(float seconds);
    float getScrollBarAutoHideTime() const { return barAutoHideTime_; }
    ScrollViewBar* getVerticalScrollBar() const { return verticalBar_.get(); }
    ScrollViewBar* getHorizontalScrollBar() const { return horizontalBar_.get(); }

    void addEventListener(const ccScrollViewCallback& callback) { eventCallback_ = callback; }

    // --- children go to the inner container ------------------------------------------------------------
    using Layout::addChild;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeChildByTag(int tag, bool cleanup = true) override;
    void removeChildByName(const std::string& name, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void reorderChild(Node* child, int localZOrder) override;
    // The inner container's children (through a ScrollView pointer).
    const std::vector<Node*>& getChildren() const;
    size_t getChildrenCount() const;
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    template <class T>
    T getChildByName(const std::string& name) const {
        return dynamic_cast<T>(getChildByName(name));
    }
    template <class T>
    T getChildByTag(int tag) const {
        return dynamic_cast<T>(getChildByTag(tag));
    }

    // --- touches ---------------------------------------------------------------------------------------
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) override;

    void onEnter() override;
    void update(float dt) override;

protected:
    ScrollView();
    template <class T, class... Args>
    friend T* ::engine::createAndInit(Args&&... args);

    void onSizeChanged() override;

    // Motion.
    Vec2 flattenVectorByDirection(const Vec2& v) const;
    // How far the content would be past its edges after moving by `addition` (the move that brings it back).
    Vec2 getHowMuchOutOfBoundary(const Vec2& addition = Vec2::ZERO) const;
    bool isOutOfBoundary() const { return getHowMuchOutOfBoundary() != Vec2::ZERO; }
    // Moves the content by a step of motion and reports it (SCROLLING, edge events, bars).
    void moveInnerContainer(const Vec2& deltaMove);
    void jumpToDestination(const Vec2& destination);
    void startAutoScroll(const Vec2& deltaMove, float timeInSec, bool attenuated);
    void startAutoScrollToDestination(const Vec2& destination, float timeInSec, bool attenuated);
    void processAutoScrolling(float dt);
    bool isNecessaryAutoScrollBrake();
    bool startBounceBackIfNeeded();
    void startInertiaScroll(const Vec2& touchMoveVelocity);
    // Ends the scrolling session once nothing moves any more.
    void finishScrollingIfIdle();

    // Drags.
    void handlePressLogic(Touch* touch);
    void handleMoveLogic(Touch* touch);
    void handleReleaseLogic(Touch* touch);
    void scrollChildren(const Vec2& deltaMove);
    void gatherTouchMove(const Vec2& delta);
    Vec2 calculateTouchMoveVelocity() const;

    void onMouseScroll(EventMouse* event);
    void dispatchEvent(EventType type);
    void updateScrollBars();
    void refreshScrollBars(const Vec2& outOfBoundary);

    RefPtr<Layout> innerContainer_;
    Direction direction_ = Direction::VERTICAL;
    ccScrollViewCallback eventCallback_;

    bool inertiaScrollEnabled_ = true;
    bool bounceEnabled_ = false;
    bool wheelScrollEnabled_ = true;

    // Drag state.
    bool bePressed_ = false;
    bool scrolling_ = false;
    RefPtr<Touch> interceptedTouch_;  // the touch a child is handing over, while it lasts
    bool childDragStarted_ = false;   // the handed-over touch became a drag (the child's press is cancelled)
    std::deque<Vec2> touchMoveDisplacements_;
    std::deque<float> touchMoveTimeDeltas_;
    double touchMovePreviousTime_ = 0;
    double clock_ = 0;  // frame time seen by this view

    // Automatic scroll state.
    bool autoScrolling_ = false;
    bool autoScrollAttenuate_ = true;
    Vec2 autoScrollStartPosition_;
    Vec2 autoScrollTargetDelta_;
    float autoScrollTotalTime_ = 0;
    float autoScrollAccumulatedTime_ = 0;
    bool autoScrollCurrentlyOutOfBoundary_ = false;
    bool autoScrollBraking_ = false;
    Vec2 autoScrollBrakingStartPosition_;

    // Scroll bars.
    bool scrollBarEnabled_ = true;
    RefPtr<ScrollViewBar> verticalBar_, horizontalBar_;
    Vec2 barCornerVertical_{20, 20}, barCornerHorizontal_{20, 20};
    float barWidth_ = 7;
    Color3B barColor_{52, 65, 87};
    uint8_t barOpacity_ = 102;
    bool barAutoHide_ = true;
    float barAutoHideTime_ = 0.2f;

    RefPtr<EventListenerMouse> mouseListener_;
};

}  // namespace engine::ui
