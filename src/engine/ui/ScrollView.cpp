/*
 * Moves a larger inner container under a clipped view by drags, mouse wheel, jumps and timed
 * scrolls. Children go into the container, while the container and the bars are protected children
 * of the view. Touches reach the press, move and release handlers either from the view's own
 * listener or through a child widget, and interceptedTouch_ keeps one touch from being handled
 * twice. Drags and timed scrolls end in moveInnerContainer; jumps and resizes set the position
 * directly. bePressed_, autoScrolling_ and scrolling_ together decide when a scroll has ended, and
 * update must keep running to advance the clock and the timed scroll.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerMouse.h"
#include "engine/events/EventMouse.h"
#include "engine/events/Touch.h"
#include "engine/ui/ScrollViewBar.h"

namespace engine::ui {

namespace scroll_view_detail {
// The container lies below the bars, so the content does not cover them.
constexpr int INNER_CONTAINER_Z = 1;
constexpr int SCROLL_BAR_Z = 2;
// Touch moves kept for the release speed, and the longest span they may cover to count as a fling.
constexpr size_t GATHERED_TOUCH_MOVES = 5;
constexpr float FLING_TIME_LIMIT = 0.5f;
// Share of the release speed (points per second) that the inertia travels.
constexpr float INERTIA_MOVEMENT_FACTOR = 0.7f;
// Past an edge an automatic scroll runs this much shorter, so it stops soon and springs back.
constexpr float OUT_OF_BOUNDARY_BRAKING_FACTOR = 0.05f;
// With easing, the remaining share is (1 - t)^5, which falls to this value at about 84% of the
// scroll's time, so an eased scroll ends a little early.
constexpr float AUTO_SCROLL_STOP_EPSILON = 0.0001f;
// How far a press on a child may wander before the view takes it over as a drag: a twentieth of an inch
// on a 96-dpi screen.
constexpr float CHILD_FOCUS_CANCEL_DISTANCE = 0.05f * 96.0f;
// One wheel notch moves a fifth of the view.
constexpr float WHEEL_STEP_SHARE = 0.2f;
// Allows for rounding when the content is compared with an edge, and is the shortest wheel move
// worth starting.
constexpr float EDGE_EPSILON = 0.001f;

// A fourth root keeps fast flings from lasting long: a speed of 80 gives 2 seconds, and 1280,
// sixteen times as fast, gives 4.
float inertiaSeconds(float initialSpeed) { return std::sqrt(std::sqrt(initialSpeed / 5)); }
}  // namespace scroll_view_detail

ScrollView::ScrollView() = default;

// The wheel callback holds a plain `this`, so the listener must not outlive the view.
ScrollView::~ScrollView() {
    if (mouseListener_ && mouseListener_->isRegistered()) {
        if (EventDispatcher* dispatcher = getEventDispatcher()) dispatcher->removeEventListener(mouseListener_);
    }
}

ScrollView* ScrollView::create() { return createAndInit<ScrollView>(); }

bool ScrollView::init() {
    // Overrides such as getChildren use the container without a null check, so it is made before
    // Layout::init runs.
    innerContainer_ = Layout::create();
    if (!innerContainer_ || !Layout::init()) return false;
    innerContainer_->setName("innerContainer");
    // The view's own addChild forwards to the container, so the container itself has to be
    // attached as a protected child.
    addProtectedChild(innerContainer_, scroll_view_detail::INNER_CONTAINER_Z);
    setDirection(Direction::VERTICAL);
    setTouchEnabled(true);
    setClippingEnabled(true);

    mouseListener_ = EventListenerMouse::create();
    mouseListener_->onMouseScroll = [this](EventMouse* event) { onMouseScroll(event); };
    if (EventDispatcher* dispatcher = getEventDispatcher())
        dispatcher->addEventListenerWithSceneGraphPriority(mouseListener_, this);
    return true;
}

void ScrollView::onEnter() {
    // The wheel listener goes away with a cleanup like the touch one; coming back on stage restores it.
    if (mouseListener_ && !mouseListener_->isRegistered()) {
        if (EventDispatcher* dispatcher = getEventDispatcher())
            dispatcher->addEventListenerWithSceneGraphPriority(mouseListener_, this);
    }
    Layout::onEnter();
    // The update drives clock_, the automatic scrolls and the bars; without it, a timed scroll
    // would not move and drags would measure no time.
    scheduleUpdate();
}

// Creates or removes bars to suit the new direction; the content stays where it is.
void ScrollView::setDirection(Direction direction) {
    direction_ = direction;
    updateScrollBars();
}

// --- content ---------------------------------------------------------------------------------------------

void ScrollView::onSizeChanged() {
    Layout::onSizeChanged();
    // The container is null until init has created it, and a size change before that has nothing
    // to lay out.
    if (!innerContainer_) return;
    const Size inner = innerContainer_->getContentSize();
    // The content is kept at least as large as the view on both axes; the edge tests rely on this.
    innerContainer_->setContentSize(
        Size(std::max(inner.width, contentSize_.width), std::max(inner.height, contentSize_.height)));
    const Size& now = innerContainer_->getContentSize();
    const Vec2& anchor = innerContainer_->getAnchorPoint();
    // Puts the content's top-left corner at the view's, so a resize drops the scroll offset. With
    // a view 100 high, content 300 high and an anchor of 0, y becomes -200.
    setInnerContainerPosition(Vec2(anchor.x * now.width, contentSize_.height - now.height + anchor.y * now.height));
    refreshScrollBars(getHowMuchOutOfBoundary());
}

// Resizes the content, never below the view's size, and returns it to the top left.
void ScrollView::setInnerContainerSize(const Size& size) {
    const Size newSize(std::max(size.width, contentSize_.width), std::max(size.height, contentSize_.height));
    innerContainer_->setContentSize(newSize);
    // Keep the content's left edge at the view's left and its top at the view's top.
    Vec2 position = innerContainer_->getPosition();
    // Read after the resize, since the new size moves the edges around the anchor. Growing from
    // 200 to 300 at y = -100 in a view 100 high puts the top at 200, so y is corrected by -100.
    const Rect rect = getInnerContainerRect();
    if (rect.getMinX() != 0) position.x += -rect.getMinX();
    if (rect.getMaxY() != contentSize_.height) position.y += contentSize_.height - rect.getMaxY();
    setInnerContainerPosition(position);
    refreshScrollBars(Vec2::ZERO);
}

const Size& ScrollView::getInnerContainerSize() const { return innerContainer_->getContentSize(); }

const Vec2& ScrollView::getInnerContainerPosition() const { return innerContainer_->getPosition(); }

// Gives the content's rectangle in the view's space with the anchor taken out. When the content is
// taller than the view, a bottom edge at 0 means scrolled to the end, and a top edge at the view's
// height means scrolled to the start.
Rect ScrollView::getInnerContainerRect() const {
    const Size& size = innerContainer_->getContentSize();
    const Vec2& anchor = innerContainer_->getAnchorPoint();
    const Vec2& position = innerContainer_->getPosition();
    return Rect(position.x - anchor.x * size.width, position.y - anchor.y * size.height, size.width, size.height);
}

// The common setter for position changes. An unchanged position sends no events; otherwise the
// bounce events come first and CONTAINER_MOVED last.
void ScrollView::setInnerContainerPosition(const Vec2& position) {
    if (position == innerContainer_->getPosition()) return;
    // A callback may drop the last outside reference to the view, and members are still used after
    // the first event.
    RefPtr<ScrollView> keepAlive(this);
    innerContainer_->setPosition(position);
    if (bounceEnabled_) {
        // Measured once before the events go out, so a callback that moves the content does not
        // change which of them are sent. A diagonal overshoot can send two.
        const Vec2 out = getHowMuchOutOfBoundary();
        // `out` is the move that would bring the content back: down when it was pulled up past its bottom.
        if (out.y > 0) dispatchEvent(EventType::BOUNCE_TOP);
        if (out.y < 0) dispatchEvent(EventType::BOUNCE_BOTTOM);
        if (out.x < 0) dispatchEvent(EventType::BOUNCE_LEFT);
        if (out.x > 0) dispatchEvent(EventType::BOUNCE_RIGHT);
    }
    dispatchEvent(EventType::CONTAINER_MOVED);
}

// --- children --------------------------------------------------------------------------------------------

void ScrollView::addChild(Node* child, int localZOrder, int tag) { innerContainer_->addChild(child, localZOrder, tag); }

void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    innerContainer_->addChild(child, localZOrder, name);
}

// Content is removed from the container and other children, such as the bars, through Layout. A
// request to remove the container itself is ignored, because the view cannot work without it.
void ScrollView::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    if (child->getParent() == innerContainer_.get()) {
        innerContainer_->removeChild(child, cleanup);
    } else if (child != innerContainer_.get()) {
        Layout::removeChild(child, cleanup);
    }
}

void ScrollView::removeChildByTag(int tag, bool cleanup) { innerContainer_->removeChildByTag(tag, cleanup); }

void ScrollView::removeChildByName(const std::string& name, bool cleanup) {
    innerContainer_->removeChildByName(name, cleanup);
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup) { innerContainer_->removeAllChildrenWithCleanup(cleanup); }

void ScrollView::reorderChild(Node* child, int localZOrder) {
    if (child && child->getParent() == innerContainer_.get()) {
        innerContainer_->reorderChild(child, localZOrder);
    } else {
        Layout::reorderChild(child, localZOrder);
    }
}

// Lists the content only; the container and the bars do not appear, which keeps the view's inner
// structure hidden from callers.
const std::vector<Node*>& ScrollView::getChildren() const { return innerContainer_->getChildren(); }

size_t ScrollView::getChildrenCount() const { return innerContainer_->getChildrenCount(); }

Node* ScrollView::getChildByTag(int tag) const { return innerContainer_->getChildByTag(tag); }

Node* ScrollView::getChildByName(const std::string& name) const { return innerContainer_->getChildByName(name); }

// --- percentages and jumps -------------------------------------------------------------------------------

float ScrollView::getScrolledPercentVertical() const {
    const float minY = contentSize_.height - getInnerContainerSize().height;
    // Nothing to scroll: this also avoids a division by zero when the content is exactly as high
    // as the view.
    if (minY >= 0) return 0;
    // With a view of 100 and content of 300, minY is -200. A bottom edge at -200 gives 0, one at
    // -50 gives 75, and a bounce to +10 gives 105.
    return (1.0f - getInnerContainerRect().getMinY() / minY) * 100.0f;
}

float ScrollView::getScrolledPercentHorizontal() const {
    const float minX = contentSize_.width - getInnerContainerSize().width;
    if (minX >= 0) return 0;
    // No inversion here: the content's left edge goes from 0 at the start to minX at the end, so
    // the ratio already grows as the view moves right.
    return getInnerContainerRect().getMinX() / minX * 100.0f;
}

Vec2 ScrollView::getScrolledPercentBothDirection() const {
    return Vec2(getScrolledPercentHorizontal(), getScrolledPercentVertical());
}

namespace scroll_view_detail {
// Where the content's bottom-left corner goes for the given percentages (see the class comment).
Vec2 cornerForPercent(const Size& view, const Size& inner, float percentX, float percentY) {
    const float minY = view.height - inner.height;
    const float minX = view.width - inner.width;
    // With a view of 100 and content of 300, 25 percent down gives -200 + 50 = -150. Percentages
    // outside 0 to 100 are not cut here; jumps clamp the result later, timed scrolls do not.
    return Vec2(minX * percentX / 100.0f, minY - minY * percentY / 100.0f);
}
}  // namespace scroll_view_detail

void ScrollView::jumpToDestination(const Vec2& destination) {
    // Stopped first, or the next update would compute a position from the old scroll and undo the
    // jump.
    stopAutoScroll();
    // `destination` is the content's bottom-left corner; keep the whole view covered.
    const Size& inner = getInnerContainerSize();
    Vec2 corner = destination;
    // The min keeps the lower limit at or below 0, as std::clamp needs; content no wider than the
    // view gets 0.
    corner.x = std::clamp(corner.x, std::min(0.0f, contentSize_.width - inner.width), 0.0f);
    corner.y = std::clamp(corner.y, std::min(0.0f, contentSize_.height - inner.height), 0.0f);
    const Rect rect = getInnerContainerRect();
    const Vec2 delta = flattenVectorByDirection(corner - rect.origin);
    // The anchor's distance from the corner is the same before and after, so a move of the corner
    // can be added to the position as it is.
    setInnerContainerPosition(getInnerContainerPosition() + delta);
    refreshScrollBars(getHowMuchOutOfBoundary());
}

void ScrollView::jumpToPercentVertical(float percent) {
    const Rect rect = getInnerContainerRect();
    const Vec2 corner = scroll_view_detail::cornerForPercent(contentSize_, rect.size, 0, percent);
    // Passing the present left edge asks for no sideways move.
    jumpToDestination(Vec2(rect.getMinX(), corner.y));
}

void ScrollView::jumpToPercentHorizontal(float percent) {
    const Rect rect = getInnerContainerRect();
    const Vec2 corner = scroll_view_detail::cornerForPercent(contentSize_, rect.size, percent, 0);
    jumpToDestination(Vec2(corner.x, rect.getMinY()));
}

void ScrollView::jumpToPercentBothDirection(const Vec2& percent) {
    jumpToDestination(
        scroll_view_detail::cornerForPercent(contentSize_, getInnerContainerSize(), percent.x, percent.y));
}

// Percentages count from the top and from the left, so the bottom and the right are 100.
void ScrollView::jumpToBottom() { jumpToPercentVertical(100); }
void ScrollView::jumpToTop() { jumpToPercentVertical(0); }
void ScrollView::jumpToLeft() { jumpToPercentHorizontal(0); }
void ScrollView::jumpToRight() { jumpToPercentHorizontal(100); }
void ScrollView::jumpToTopLeft() { jumpToPercentBothDirection(Vec2(0, 0)); }
void ScrollView::jumpToTopRight() { jumpToPercentBothDirection(Vec2(100, 0)); }
void ScrollView::jumpToBottomLeft() { jumpToPercentBothDirection(Vec2(0, 100)); }
void ScrollView::jumpToBottomRight() { jumpToPercentBothDirection(Vec2(100, 100)); }

// --- automatic scrolls -----------------------------------------------------------------------------------

void ScrollView::scrollToPercentVertical(float percent, float timeInSec, bool attenuated) {
    const Rect rect = getInnerContainerRect();
    const Vec2 corner = scroll_view_detail::cornerForPercent(contentSize_, rect.size, 0, percent);
    // The scroll is given as a distance from the present corner. A percentage of 120 aims past the
    // edge, and processAutoScrolling then brakes or stops it there.
    startAutoScroll(Vec2(0, corner.y - rect.getMinY()), timeInSec, attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float timeInSec, bool attenuated) {
    const Rect rect = getInnerContainerRect();
    const Vec2 corner = scroll_view_detail::cornerForPercent(contentSize_, rect.size, percent, 0);
    startAutoScroll(Vec2(corner.x - rect.getMinX(), 0), timeInSec, attenuated);
}

void ScrollView::scrollToPercentBothDirection(const Vec2& percent, float timeInSec, bool attenuated) {
    const Rect rect = getInnerContainerRect();
    const Vec2 corner = scroll_view_detail::cornerForPercent(contentSize_, rect.size, percent.x, percent.y);
    startAutoScroll(corner - rect.origin, timeInSec, attenuated);
}

void ScrollView::scrollToBottom(float t, bool attenuated) { scrollToPercentVertical(100, t, attenuated); }
void ScrollView::scrollToTop(float t, bool attenuated) { scrollToPercentVertical(0, t, attenuated); }
void ScrollView::scrollToLeft(float t, bool attenuated) { scrollToPercentHorizontal(0, t, attenuated); }
void ScrollView::scrollToRight(float t, bool attenuated) { scrollToPercentHorizontal(100, t, attenuated); }
void ScrollView::scrollToTopLeft(float t, bool a) { scrollToPercentBothDirection(Vec2(0, 0), t, a); }
void ScrollView::scrollToTopRight(float t, bool a) { scrollToPercentBothDirection(Vec2(100, 0), t, a); }
void ScrollView::scrollToBottomLeft(float t, bool a) { scrollToPercentBothDirection(Vec2(0, 100), t, a); }
void ScrollView::scrollToBottomRight(float t, bool a) { scrollToPercentBothDirection(Vec2(100, 100), t, a); }

// Drops the axis the view does not scroll along. With Direction::NONE the result is zero, which
// stops drags and timed scrolls alike.
Vec2 ScrollView::flattenVectorByDirection(const Vec2& v) const {
    switch (direction_) {
    case Direction::VERTICAL: return Vec2(0, v.y);
    case Direction::HORIZONTAL: return Vec2(v.x, 0);
    case Direction::BOTH: return v;
    case Direction::NONE: break;
    }
    return Vec2::ZERO;
}

// Returns the move that would bring the content back inside, not the overshoot itself; `addition`
// tests a move before it is made. With a view of 100, a bottom edge at 30 gives y = -30, and a top
// edge at 80 gives +20. The content is at least as large as the view, so one axis cannot be past
// both edges at once.
Vec2 ScrollView::getHowMuchOutOfBoundary(const Vec2& addition) const {
    const Rect rect = getInnerContainerRect();
    Vec2 out;
    if (rect.getMinX() + addition.x > 0) {
        out.x = -(rect.getMinX() + addition.x);
    } else if (rect.getMaxX() + addition.x < contentSize_.width) {
        out.x = contentSize_.width - (rect.getMaxX() + addition.x);
    }
    if (rect.getMaxY() + addition.y < contentSize_.height) {
        out.y = contentSize_.height - (rect.getMaxY() + addition.y);
    } else if (rect.getMinY() + addition.y > 0) {
        out.y = -(rect.getMinY() + addition.y);
    }
    return flattenVectorByDirection(out);
}

// The destination is a container position, with the anchor included, unlike the corner that
// jumpToDestination takes.
void ScrollView::startAutoScrollToDestination(const Vec2& destination, float timeInSec, bool attenuated) {
    startAutoScroll(destination - getInnerContainerPosition(), timeInSec, attenuated);
}

// Replaces a running scroll and clears its braking state. No movement happens here; the next
// update makes the first step, and a time of zero or less completes the scroll in that step.
void ScrollView::startAutoScroll(const Vec2& deltaMove, float timeInSec, bool attenuated) {
    const Vec2 adjusted = flattenVectorByDirection(deltaMove);
    autoScrolling_ = true;
    autoScrollTargetDelta_ = adjusted;
    autoScrollAttenuate_ = attenuated;
    autoScrollStartPosition_ = getInnerContainerPosition();
    autoScrollTotalTime_ = std::max(0.0f, timeInSec);
    autoScrollAccumulatedTime_ = 0;
    autoScrollBraking_ = false;
    autoScrollBrakingStartPosition_ = Vec2::ZERO;
    autoScrollCurrentlyOutOfBoundary_ = false;
    // Already past an edge and heading further out: brake from the start.
    const Vec2 current = getHowMuchOutOfBoundary();
    if (current != Vec2::ZERO) {
        // Marks the overshoot as known, so isNecessaryAutoScrollBrake does not take it for a fresh
        // crossing and slow down a bounce back.
        autoScrollCurrentlyOutOfBoundary_ = true;
        const Vec2 after = getHowMuchOutOfBoundary(adjusted);
        // Equal signs mean still past the same edge after the move. From -30, a further +20 gives
        // -50 and brakes; a bounce of -30 gives 0 and runs freely.
        if (current.x * after.x > 0 || current.y * after.y > 0) {
            autoScrollBraking_ = true;
            autoScrollBrakingStartPosition_ = getInnerContainerPosition();
        }
    }
}

// Sends no events, so a caller that ends the whole scroll has to follow with
// finishScrollingIfIdle.
void ScrollView::stopAutoScroll() {
    autoScrolling_ = false;
    autoScrollAttenuate_ = true;
    autoScrollTotalTime_ = 0;
    autoScrollAccumulatedTime_ = 0;
}

// Ends a press without inertia. A bounce back may start here, in which case SCROLLING_ENDED waits
// until that has run out.
void ScrollView::stopScroll() {
    if (!scrolling_ && !bePressed_) return;
    bePressed_ = false;
    if (verticalBar_) verticalBar_->onTouchEnded();
    if (horizontalBar_) horizontalBar_->onTouchEnded();
    startBounceBackIfNeeded();
    finishScrollingIfIdle();
}

void ScrollView::stopOverallScroll() {
    stopScroll();
    // Runs after stopScroll because that may have just started a bounce. The second
    // finishScrollingIfIdle then sends the ending the bounce had held back, and the content stays
    // where it was.
    stopAutoScroll();
    finishScrollingIfIdle();
}

bool ScrollView::isNecessaryAutoScrollBrake() {
    // Once begun, braking lasts until another automatic scroll starts.
    if (autoScrollBraking_) return true;
    if (isOutOfBoundary()) {
        if (!autoScrollCurrentlyOutOfBoundary_) {
            // It has just gone past an edge.
            autoScrollCurrentlyOutOfBoundary_ = true;
            autoScrollBraking_ = true;
            autoScrollBrakingStartPosition_ = getInnerContainerPosition();
            return true;
        }
    } else {
        // Back inside: the next crossing counts as new and will brake.
        autoScrollCurrentlyOutOfBoundary_ = false;
    }
    return false;
}

void ScrollView::processAutoScrolling(float dt) {
    RefPtr<ScrollView> keepAlive(this);
    const float brakingFactor =
        isNecessaryAutoScrollBrake() ? scroll_view_detail::OUT_OF_BOUNDARY_BRAKING_FACTOR : 1.0f;
    // While braking, time counts twentyfold: a frame of 0.016 s adds 0.32 s, so the scroll soon
    // runs out.
    autoScrollAccumulatedTime_ += dt / brakingFactor;
    float percentage =
        autoScrollTotalTime_ > 0 ? std::min(1.0f, autoScrollAccumulatedTime_ / autoScrollTotalTime_) : 1.0f;
    if (autoScrollAttenuate_) {
        // Quintic ease-out: fast at first, gliding to a stop.
        percentage -= 1;
        // At half the time this gives (-0.5)^5 + 1 = 0.96875, so nearly the whole distance is
        // already covered.
        percentage = percentage * percentage * percentage * percentage * percentage + 1;
    }
    // Computed from the start position and not added up step by step, so rounding and uneven
    // frames do not build up an error.
    Vec2 newPosition = autoScrollStartPosition_ + autoScrollTargetDelta_ * percentage;
    bool reachedEnd = std::fabs(percentage - 1) <= scroll_view_detail::AUTO_SCROLL_STOP_EPSILON;
    // The eased curve gets this close before its time is up; finish exactly on the destination.
    if (reachedEnd && !autoScrollBraking_) newPosition = autoScrollStartPosition_ + autoScrollTargetDelta_;

    if (bounceEnabled_) {
        // Distance beyond the braking point counts at a twentieth: braking from 10 with 110 asked
        // for gives 10 + 100 * 0.05 = 15.
        if (autoScrollBraking_)
            newPosition =
                autoScrollBrakingStartPosition_ + (newPosition - autoScrollBrakingStartPosition_) * brakingFactor;
    } else {
        // Never past an edge: stop there.
        const Vec2 out = getHowMuchOutOfBoundary(newPosition - getInnerContainerPosition());
        if (out != Vec2::ZERO) {
            // Adding the correction lands the content exactly on the edge. In a view that scrolls
            // both ways, one axis reaching its edge ends the scroll for both.
            newPosition += out;
            reachedEnd = true;
        }
    }
    moveInnerContainer(newPosition - getInnerContainerPosition());
    // The callbacks run by moveInnerContainer may have stopped the scroll; then no end is
    // announced for it.
    if (!reachedEnd || !autoScrolling_) return;
    autoScrolling_ = false;
    dispatchEvent(EventType::AUTOSCROLL_ENDED);
    // The callback may have started a scroll of its own, which a bounce must not replace.
    if (!autoScrolling_) startBounceBackIfNeeded();
    finishScrollingIfIdle();
}

// Returns whether a bounce was started, so that a release can choose between bounce and inertia.
// It needs the finger's move to be applied already, since it measures the present position.
bool ScrollView::startBounceBackIfNeeded() {
    if (!bounceEnabled_) return false;
    const Vec2 back = getHowMuchOutOfBoundary();
    if (back == Vec2::ZERO) return false;
    startAutoScroll(back, BOUNCE_BACK_SECONDS, true);
    return true;
}

// A release at 1000 points per second asks for 700 points over about 3.8 seconds, eased out.
void ScrollView::startInertiaScroll(const Vec2& touchMoveVelocity) {
    const Vec2 movement = touchMoveVelocity * scroll_view_detail::INERTIA_MOVEMENT_FACTOR;
    startAutoScroll(movement, scroll_view_detail::inertiaSeconds(touchMoveVelocity.length()), true);
}

void ScrollView::finishScrollingIfIdle() {
    // A finger still down or a scroll still running puts the ending off; the release or the end of
    // that scroll calls here again. Automatic scrolls do not set scrolling_ themselves, so one
    // started on an idle view sends no SCROLLING_ENDED.
    if (!scrolling_ || bePressed_ || autoScrolling_) return;
    // Cleared before the event, so a callback sees an idle view and a nested call does not send
    // the event twice.
    scrolling_ = false;
    dispatchEvent(EventType::SCROLLING_ENDED);
}

// The shared step of drags and automatic scrolls. It reports the move first, then the edges
// reached, and finally updates the bars.
void ScrollView::moveInnerContainer(const Vec2& deltaMove) {
    const Vec2 move = flattenVectorByDirection(deltaMove);
    if (move == Vec2::ZERO) return;
    RefPtr<ScrollView> keepAlive(this);
    setInnerContainerPosition(getInnerContainerPosition() + move);
    dispatchEvent(EventType::SCROLLING);
    // Read after the callbacks, which may have moved the content themselves.
    const Rect rect = getInnerContainerRect();
    const float eps = scroll_view_detail::EDGE_EPSILON;
    // Moving the content up brings later rows into view, so a positive y leads to the bottom. An
    // edge is reported for movement towards it, and again for each further move past it.
    if (move.y > 0 && rect.getMinY() >= -eps) dispatchEvent(EventType::SCROLL_TO_BOTTOM);
    if (move.y < 0 && rect.getMaxY() <= contentSize_.height + eps) dispatchEvent(EventType::SCROLL_TO_TOP);
    if (move.x < 0 && rect.getMaxX() <= contentSize_.width + eps) dispatchEvent(EventType::SCROLL_TO_RIGHT);
    if (move.x > 0 && rect.getMinX() >= -eps) dispatchEvent(EventType::SCROLL_TO_LEFT);
    refreshScrollBars(getHowMuchOutOfBoundary());
}

void ScrollView::update(float dt) {
    // Advanced before the scroll and the bars. The clock changes once per update, so touch moves
    // between two updates share the same time.
    clock_ += dt;
    if (autoScrolling_) processAutoScrolling(dt);
    if (verticalBar_) verticalBar_->step(dt);
    if (horizontalBar_) horizontalBar_->step(dt);
}

// --- drags -----------------------------------------------------------------------------------------------

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
    const bool pass = Layout::onTouchBegan(touch, event);
    // A child that does not swallow hands the same touch over first; it is handled there.
    if (hitted_ && interceptedTouch_.get() != touch) {
        // Forgets a touch left over from an earlier child press before the view starts handling
        // this one itself.
        interceptedTouch_ = nullptr;
        handlePressLogic(touch);
    }
    return pass;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
    Layout::onTouchMoved(touch, event);
    // A touch taken over from a child has already been handled in interceptTouchEvent; handling it
    // here too would move the content twice.
    if (interceptedTouch_.get() != touch) handleMoveLogic(touch);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
    Layout::onTouchEnded(touch, event);
    if (interceptedTouch_.get() != touch) handleReleaseLogic(touch);
    // Cleared after the test above, which still needs it to recognise the child's touch.
    interceptedTouch_ = nullptr;
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    Layout::onTouchCancelled(touch, event);
    if (interceptedTouch_.get() != touch) handleReleaseLogic(touch);
    interceptedTouch_ = nullptr;
}

// Receives the touches of child widgets, so a drag that starts on a button can still scroll the
// view. When the view cannot scroll by touch, the event is left to Layout.
void ScrollView::interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) {
    if (!touchEnabled_ || direction_ == Direction::NONE || !isEnabled()) {
        Layout::interceptTouchEvent(event, sender, touch);
        return;
    }
    const Vec2 point = touch->getLocation();
    switch (event) {
    case TouchEventType::BEGAN:
        // Later events are matched against this touch, and a second finger on another child takes
        // its place.
        interceptedTouch_ = touch;
        childDragStarted_ = false;
        touchBeganPosition_ = point;
        handlePressLogic(touch);
        break;
    case TouchEventType::MOVED: {
        if (interceptedTouch_.get() != touch) break;
        touchMovePosition_ = point;
        // Only movement along the scroll direction counts, so a sideways slip on a button in a
        // vertical list does not take its press away.
        const Vec2 offset = flattenVectorByDirection(point - sender->getTouchBeganPosition());
        if (childDragStarted_ || offset.length() > scroll_view_detail::CHILD_FOCUS_CANCEL_DISTANCE) {
            // From here on the touch is a drag of the view, not a press of the child.
            childDragStarted_ = true;
            sender->setHighlighted(false);
            // Moves by the latest step only, not by the distance covered so far, so the content
            // does not jump when the drag takes over.
            handleMoveLogic(touch);
        }
        break;
    }
    case TouchEventType::ENDED:
    case TouchEventType::CANCELED:
        if (interceptedTouch_.get() != touch) break;
        touchEndPosition_ = point;
        handleReleaseLogic(touch);
        // A swallowing child kept the touch from the view's own listener, which would clear this.
        if (sender->isSwallowTouches()) interceptedTouch_ = nullptr;
        break;
    }
}

void ScrollView::handlePressLogic(Touch*) {
    // A finger put down catches moving content at once.
    stopAutoScroll();
    bePressed_ = true;
    // Steps from an earlier drag must not count towards this one's release speed.
    touchMoveDisplacements_.clear();
    touchMoveTimeDeltas_.clear();
    touchMovePreviousTime_ = clock_;
    if (verticalBar_) verticalBar_->onTouchBegan();
    if (horizontalBar_) horizontalBar_->onTouchBegan();
}

void ScrollView::handleMoveLogic(Touch* touch) {
    if (!bePressed_) return;
    // Both points are converted, so the content keeps up with the finger when the view itself is
    // scaled or turned.
    const Vec2 delta = convertToNodeSpace(touch->getLocation()) - convertToNodeSpace(touch->getPreviousLocation());
    scrollChildren(delta);
    // The finger's full step is recorded, even where scrollChildren halves or cuts it, so the
    // release speed follows the finger.
    gatherTouchMove(delta);
}

void ScrollView::handleReleaseLogic(Touch* touch) {
    if (!bePressed_) return;
    RefPtr<ScrollView> keepAlive(this);
    // The last stretch counts too: a finger that stopped before lifting gives no fling.
    gatherTouchMove(convertToNodeSpace(touch->getLocation()) - convertToNodeSpace(touch->getPreviousLocation()));
    // Must be cleared before finishScrollingIfIdle, which does nothing while a press is on.
    bePressed_ = false;
    const bool bouncing = startBounceBackIfNeeded();
    // Content past an edge goes back instead of flying on, and a tap that moved nothing has
    // scrolling_ false and so gets no inertia.
    if (!bouncing && inertiaScrollEnabled_ && scrolling_) {
        const Vec2 velocity = calculateTouchMoveVelocity();
        if (velocity != Vec2::ZERO) startInertiaScroll(velocity);
    }
    if (verticalBar_) verticalBar_->onTouchEnded();
    if (horizontalBar_) horizontalBar_->onTouchEnded();
    // Ends the scroll now only if neither a bounce nor inertia has begun; otherwise
    // processAutoScrolling ends it later.
    finishScrollingIfIdle();
}

void ScrollView::scrollChildren(const Vec2& deltaMove) {
    Vec2 realMove = flattenVectorByDirection(deltaMove);
    if (realMove == Vec2::ZERO) return;
    if (bounceEnabled_) {
        // Past an edge the content follows the finger at half speed.
        const Vec2 out = getHowMuchOutOfBoundary();
        // Each axis is judged by itself, so an overshoot at the top does not slow a sideways drag.
        realMove.x *= out.x == 0 ? 1.0f : 0.5f;
        realMove.y *= out.y == 0 ? 1.0f : 0.5f;
    } else {
        // Without bounce the step is cut at the edge: with the bottom edge at -5, a drag of 20 is
        // corrected by -15 and moves 5.
        realMove += getHowMuchOutOfBoundary(realMove);
    }
    if (!scrolling_) {
        // Set before the event, so SCROLLING_BEGAN goes out once and not for each step of the
        // drag.
        scrolling_ = true;
        dispatchEvent(EventType::SCROLLING_BEGAN);
    }
    moveInnerContainer(realMove);
}

void ScrollView::gatherTouchMove(const Vec2& delta) {
    // Both queues are trimmed and filled together, so a distance and its time share the same
    // place.
    while (touchMoveDisplacements_.size() >= scroll_view_detail::GATHERED_TOUCH_MOVES) {
        touchMoveDisplacements_.pop_front();
        touchMoveTimeDeltas_.pop_front();
    }
    touchMoveDisplacements_.push_back(delta);
    touchMoveTimeDeltas_.push_back(static_cast<float>(clock_ - touchMovePreviousTime_));
    touchMovePreviousTime_ = clock_;
}

Vec2 ScrollView::calculateTouchMoveVelocity() const {
    float totalTime = 0;
    for (float t : touchMoveTimeDeltas_) totalTime += t;
    // No elapsed time would mean dividing by zero, and half a second or more over the kept moves
    // is too slow for a fling.
    if (totalTime <= 0 || totalTime >= scroll_view_detail::FLING_TIME_LIMIT) return Vec2::ZERO;
    Vec2 totalMovement;
    for (const Vec2& d : touchMoveDisplacements_) totalMovement += d;
    // Five moves of 10 points at 0.016 s each give 50 / 0.08 = 625 points per second.
    return flattenVectorByDirection(totalMovement / totalTime);
}

// --- wheel -----------------------------------------------------------------------------------------------

void ScrollView::onMouseScroll(EventMouse* event) {
    if (!wheelScrollEnabled_ || direction_ == Direction::NONE || !isEnabled() || !isAncestorsEnabled()) return;
    // The wheel is ignored during a press, since a timed scroll would pull the content away from
    // the finger.
    if (!isVisible() || !isAncestorsVisible() || bePressed_) return;
    const Vec2 point = event->getLocation();
    // The point must also lie inside the clipping parents, so a part of the view that is cut off
    // on screen does not react.
    if (!hitTest(point) || !isClippingParentContainsPoint(point)) return;
    float amount = event->getScrollY();
    // A wheel that reports only sideways movement still scrolls the view.
    if (amount == 0) amount = event->getScrollX();
    if (amount == 0) return;

    // Rolling towards the player moves on to later rows: down a vertical list, right along a horizontal one.
    Vec2 move;
    if (direction_ == Direction::HORIZONTAL) {
        move.x = -amount * contentSize_.width * scroll_view_detail::WHEEL_STEP_SHARE;
    } else {
        // One notch in a view 200 high moves the content 40 points. Views that scroll both ways
        // use this vertical branch as well.
        move.y = amount * contentSize_.height * scroll_view_detail::WHEEL_STEP_SHARE;
    }
    // Shortened to end at the edge, so the wheel causes no bounce: with the bottom edge at -10, a
    // step of 20 becomes 10.
    move += getHowMuchOutOfBoundary(move);
    move = flattenVectorByDirection(move);
    // Already at the edge: starting a scroll here would run without moving anything and still
    // report its end.
    if (move.length() < scroll_view_detail::EDGE_EPSILON) return;
    // Starts from the present position, so a new notch drops whatever was left of the previous
    // one.
    startAutoScroll(move, WHEEL_SCROLL_SECONDS, true);
}

// --- events and bars -------------------------------------------------------------------------------------

void ScrollView::dispatchEvent(EventType type) {
    if (eventCallback_) eventCallback_(this, type);
}

void ScrollView::setScrollBarEnabled(bool enabled) {
    scrollBarEnabled_ = enabled;
    updateScrollBars();
}

// Brings both bars into line with the direction and the stored settings. The bar setters store
// their value and call this, so they also work while no bar exists.
void ScrollView::updateScrollBars() {
    const bool wantVertical = scrollBarEnabled_ && (direction_ == Direction::VERTICAL || direction_ == Direction::BOTH);
    const bool wantHorizontal =
        scrollBarEnabled_ && (direction_ == Direction::HORIZONTAL || direction_ == Direction::BOTH);
    auto sync = [this](RefPtr<ScrollViewBar>& bar, bool wanted, ScrollViewBar::Orientation orientation,
                       const Vec2& corner) {
        if (!wanted) {
            // The bar has to leave the view's protected children as well; clearing the reference
            // alone would not detach it.
            if (bar) removeProtectedChild(bar);
            bar = nullptr;
            return;
        }
        if (!bar) {
            bar = ScrollViewBar::create(this, orientation);
            addProtectedChild(bar, scroll_view_detail::SCROLL_BAR_Z);
        }
        // The settings are applied to new and existing bars alike, so a bar made after a change of
        // direction looks like the one before it.
        bar->setPositionFromCorner(corner);
        bar->setWidth(barWidth_);
        bar->setColor(barColor_);
        bar->setBarOpacity(barOpacity_);
        bar->setAutoHideTime(barAutoHideTime_);
        bar->setAutoHideEnabled(barAutoHide_);
    };
    sync(verticalBar_, wantVertical, ScrollViewBar::Orientation::VERTICAL, barCornerVertical_);
    sync(horizontalBar_, wantHorizontal, ScrollViewBar::Orientation::HORIZONTAL, barCornerHorizontal_);
}

// Passes on how far the content is past an edge, so the bars can follow an overshoot as well as a
// normal scroll.
void ScrollView::refreshScrollBars(const Vec2& outOfBoundary) {
    if (verticalBar_) verticalBar_->onScrolled(outOfBoundary);
    if (horizontalBar_) horizontalBar_->onScrolled(outOfBoundary);
}

// Gives both bars the same corner distance and replaces values set for one of them alone; the two
// setters below change a single bar.
void ScrollView::setScrollBarPositionFromCorner(const Vec2& position) {
    barCornerVertical_ = position;
    barCornerHorizontal_ = position;
    updateScrollBars();
}

void ScrollView::setScrollBarPositionFromCornerForVertical(const Vec2& position) {
    barCornerVertical_ = position;
    updateScrollBars();
}

void ScrollView::setScrollBarPositionFromCornerForHorizontal(const Vec2& position) {
    barCornerHorizontal_ = position;
    updateScrollBars();
}

void ScrollView::setScrollBarWidth(float width) {
    barWidth_ = width;
    updateScrollBars();
}

void ScrollView::setScrollBarColor(const Color3B& color) {
    barColor_ = color;
    updateScrollBars();
}

void ScrollView::setScrollBarOpacity(uint8_t opacity) {
    barOpacity_ = opacity;
    updateScrollBars();
}

void ScrollView::setScrollBarAutoHideEnabled(bool enabled) {
    barAutoHide_ = enabled;
    updateScrollBars();
}

void ScrollView::setScrollBarAutoHideTime(float seconds) {
    barAutoHideTime_ = seconds;
    updateScrollBars();
}

}  // namespace engine::ui
