/*
 * Checks how a scroll view moves its content by jumps, timed scrolls, drags, flings and the wheel,
 * and how it treats touches on its children. The ScrollTest fixture builds one view and counts its
 * events by type. Tests move the view, let frames pass with settle() or a long enough step, and
 * compare y() with positions worked out by hand. Jumps take effect at once, while animated scrolls
 * need those frames. The last test stands apart: it draws a clipping panel through a renderer that
 * records scissor rectangles.
 */
#include <algorithm>
#include <map>

#include "WidgetTestSupport.h"
#include "engine/render/Renderer.h"
#include "engine/ui/ScrollViewBar.h"

namespace widgets_test {
namespace {

using engine::ui::ScrollView;
using EventType = ScrollView::EventType;

// A 200x300 vertical view at (100, 100) over 200x1000 of content: the container's y runs from -700 (top of
// the content in view) to 0 (bottom in view).
class ScrollTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        view_ = ScrollView::create();
        view_->setContentSize(Size(200, 300));
        view_->setPosition(Vec2(100, 100));
        view_->setInnerContainerSize(Size(200, 1000));
        view_->addEventListener([this](engine::Ref*, EventType type) { ++events_[type]; });
        scene_->addChild(view_);
    }

    float y() const { return view_->getInnerContainerPosition().y; }
    // Looks the type up with find(), since operator[] would insert an entry and cannot be used in
    // a const method. A type that never arrived counts as 0.
    int count(EventType type) const {
        auto it = events_.find(type);
        return it == events_.end() ? 0 : it->second;
    }

    // A quick upward drag of `distance` points in five frame-spaced moves, released without stopping.
    void flingUp(float distance) {
        Vec2 p(200, 150);
        input().touchDown(p);
        for (int i = 0; i < 5; ++i) {
            stepFrames(1);
            p.y += distance / 5;
            input().touchMove(p);
        }
        // The release comes one frame after the last move and a step further on, so the finger is
        // still moving when it lifts. That last step does not drag the content: flingUp(50) moves
        // the finger 60 points but the content 50.
        stepFrames(1);
        p.y += distance / 5;
        input().touchUp(p);
    }

    // Steps until the view is still; returns the smallest and largest y seen on the way.
    std::pair<float, float> settle() {
        // Both bounds start at the current y, so a position already past the end at release is
        // counted too. The 900-frame cap keeps a view that never comes to rest from hanging the
        // test.
        float low = y(), high = y();
        for (int i = 0; i < 900 && (view_->isAutoScrolling() || view_->isScrolling()); ++i) {
            stepFrames(1);
            low = std::min(low, y());
            high = std::max(high, y());
        }
        return {low, high};
    }

    ScrollView* view_ = nullptr;
    std::map<EventType, int> events_;
};

TEST_F(ScrollTest, StartsAtTheTopAndJumpsToPercentagesWithinTheContent) {
    EXPECT_FLOAT_EQ(y(), -700);
    EXPECT_FLOAT_EQ(view_->getScrolledPercentVertical(), 0);
    struct Row {
        float percent, expectedY;
    };
    // The range is 700 points, so y = -700 + 7 * percent: 50 gives -350. Values outside 0 to 100
    // clamp to the nearer end, as 150 and -20 show.
    for (Row row : {Row{50, -350}, Row{100, 0}, Row{0, -700}, Row{150, 0}, Row{-20, -700}}) {
        view_->jumpToPercentVertical(row.percent);
        EXPECT_FLOAT_EQ(y(), row.expectedY) << row.percent << "%";
    }
    view_->jumpToPercentVertical(25);
    EXPECT_FLOAT_EQ(view_->getScrolledPercentVertical(), 25);
    EXPECT_GT(count(EventType::CONTAINER_MOVED), 0);

    // Growing the content keeps its top in view.
    view_->jumpToTop();
    // The lowest y is the view's height less the content's, here 300 - 1200 = -900, and that is
    // where the top is in view.
    view_->setInnerContainerSize(Size(200, 1200));
    EXPECT_FLOAT_EQ(y(), -900);
    // Content smaller than the view is made as large as the view.
    view_->setInnerContainerSize(Size(50, 100));
    EXPECT_EQ(view_->getInnerContainerSize(), Size(200, 300));
    // Content and view are now equally tall, so there is no range to divide by; the percentage
    // must still come out as 0.
    EXPECT_FLOAT_EQ(view_->getScrolledPercentVertical(), 0);
}

TEST_F(ScrollTest, HorizontalPercentagesRunFromTheLeftEdge) {
    view_->setDirection(ScrollView::Direction::HORIZONTAL);
    view_->setInnerContainerSize(Size(1000, 300));
    view_->jumpToPercentHorizontal(100);
    // Horizontally the start is x = 0 and the end 200 - 1000 = -800, so x falls as the percentage
    // grows, while y rises.
    EXPECT_FLOAT_EQ(view_->getInnerContainerPosition().x, -800);
    EXPECT_FLOAT_EQ(view_->getScrolledPercentHorizontal(), 100);
    view_->jumpToPercentHorizontal(25);
    EXPECT_FLOAT_EQ(view_->getInnerContainerPosition().x, -200);
}

TEST_F(ScrollTest, FlingKeepsMovingWithInertiaAndStopsInsideTheContent) {
    flingUp(50);
    const float released = y();
    EXPECT_FLOAT_EQ(released, -700 + 50);
    EXPECT_TRUE(view_->isScrolling());
    stepFrames(5);
    EXPECT_GT(y(), released) << "inertia carries the content on";
    auto [low, high] = settle();
    EXPECT_FALSE(view_->isScrolling());
    // The content must not slip back below the point where the finger let go.
    EXPECT_GE(low, released);
    EXPECT_LT(high, 0) << "this fling runs out before the bottom";
    EXPECT_EQ(count(EventType::SCROLLING_BEGAN), 1);
    EXPECT_EQ(count(EventType::SCROLLING_ENDED), 1);
    EXPECT_EQ(count(EventType::AUTOSCROLL_ENDED), 1);
}

TEST_F(ScrollTest, SlowDragLeavesNoInertia) {
    input().touchDown({200, 150});
    stepFrames(1);
    input().touchMove({200, 250});
    // A second without movement uses up the drag's speed. Without this pause the release would
    // count as a fling, as in flingUp().
    step(1.0f);  // the finger rests before lifting
    input().touchUp({200, 250});
    EXPECT_FALSE(view_->isAutoScrolling());
    EXPECT_FALSE(view_->isScrolling());
    EXPECT_FLOAT_EQ(y(), -600);
}

TEST_F(ScrollTest, FlingPastTheEndStopsThereOrBouncesBack) {
    struct Row {
        bool bounce;
        float startPercent, fling;  // dragged past the end, or carried past it by inertia
    };
    // From 90% the content is 70 points short of the bottom, so the 200-point drag itself passes
    // the end. From 50% it is 350 short and the drag covers 100, leaving the rest to inertia.
    for (Row row : {Row{false, 90, 200}, Row{true, 90, 200}, Row{false, 50, 100}, Row{true, 50, 100}}) {
        SCOPED_TRACE(::testing::Message() << "bounce " << row.bounce << " from " << row.startPercent << "%");
        // The rows share one view, so the counts start afresh or an earlier row's bounce would
        // show up in this one.
        events_.clear();
        view_->setBounceEnabled(row.bounce);
        view_->jumpToPercentVertical(row.startPercent);
        flingUp(row.fling);
        auto [low, high] = settle();
        EXPECT_FLOAT_EQ(y(), 0);
        EXPECT_GE(count(EventType::SCROLL_TO_BOTTOM), 1);
        if (row.bounce) {
            EXPECT_GT(high, 0) << "pulled past the bottom";
            EXPECT_LT(high, 150) << "and braked there";
            EXPECT_GE(count(EventType::BOUNCE_BOTTOM), 1);
        } else {
            EXPECT_LE(high, 0);
            EXPECT_EQ(count(EventType::BOUNCE_BOTTOM), 0);
        }
        EXPECT_EQ(count(EventType::BOUNCE_TOP), 0);
    }
}

TEST_F(ScrollTest, ScrollToPercentArrivesAfterItsTime) {
    view_->scrollToPercentVertical(50, 1.0f, false);
    step(0.5f);
    EXPECT_NEAR(y(), -525, 5) << "half way through a linear scroll";
    EXPECT_TRUE(view_->isAutoScrolling());
    // Together with the first step this makes 1.02 s, a little more than the scroll's 1 s, so
    // frame rounding cannot leave it unfinished.
    step(0.52f);
    EXPECT_FLOAT_EQ(y(), -350);
    EXPECT_FALSE(view_->isAutoScrolling());
    EXPECT_EQ(count(EventType::AUTOSCROLL_ENDED), 1);
    EXPECT_EQ(count(EventType::SCROLLING_BEGAN), 0) << "not a drag";

    view_->scrollToBottom(0.5f, true);
    step(0.6f);
    EXPECT_FLOAT_EQ(y(), 0);
    EXPECT_GE(count(EventType::SCROLL_TO_BOTTOM), 1);
}

TEST_F(ScrollTest, WheelScrollsTheViewUnderThePointer) {
    input().mouseMove({200, 250});
    input().wheel(1);  // towards the player: later rows
    step(0.3f);
    // One notch moves 300 / 5 = 60 points, reached through a short animation, hence the step
    // before the check.
    EXPECT_FLOAT_EQ(y(), -700 + 60) << "a fifth of the view per notch";
    input().wheel(-1);
    step(0.3f);
    EXPECT_FLOAT_EQ(y(), -700);
    input().wheel(-1);  // already at the top
    EXPECT_FALSE(view_->isAutoScrolling());

    // The view spans x 100 to 300. The wheel acts at the last pointer position, so the mouse has
    // to be moved before the notch.
    input().mouseMove({500, 250});
    input().wheel(1);
    step(0.3f);
    EXPECT_FLOAT_EQ(y(), -700) << "pointer outside the view";

    view_->setWheelScrollEnabled(false);
    input().mouseMove({200, 250});
    input().wheel(1);
    step(0.3f);
    EXPECT_FLOAT_EQ(y(), -700);
}

// A button in the content at (100, 900) of the container: on screen at (200, 300) while the top is in view.
TEST_F(ScrollTest, ButtonsInsideTapButDragsScrollTheView) {
    engine::ui::Button* button = addButton({100, 900}, false, view_);
    ASSERT_EQ(button->getParent(), view_->getInnerContainer());
    logTouches(button);

    input().drag({{200, 300}, {202, 301}, {201, 300}});  // a little wobble is still a tap
    EXPECT_EQ(takeLog(), "B M M E click");
    EXPECT_FLOAT_EQ(y(), -700);

    input().drag({{200, 300}, {200, 310}, {200, 360}});
    EXPECT_EQ(takeLog(), "B M M C") << "the drag took the press over";
    // The content follows the finger's whole way from 300 to 360, including the part before the
    // button lost the touch.
    EXPECT_FLOAT_EQ(y(), -700 + 60);
    // Lets any movement left from the drag end, so it cannot shift the content after the jump
    // below.
    settle();

    // With propagation off the button keeps the touch to itself.
    view_->jumpToTop();
    button->setPropagateTouchEvents(false);
    input().drag({{200, 300}, {200, 310}, {201, 300}});
    EXPECT_EQ(takeLog(), "B M M E click");
    EXPECT_FLOAT_EQ(y(), -700);
}

TEST_F(ScrollTest, ContentOutsideTheViewCannotBePressed) {
    // At (200, 50) on screen: below the view, which starts at y = 100.
    engine::ui::Button* button = addButton({100, 650}, false, view_);
    logTouches(button);
    // The button's centre is at 100 - 700 + 650 = 50 on screen. It is 40 tall, so all of it lies
    // below the view's lower edge at 100.
    input().tap({200, 50});
    EXPECT_EQ(takeLog(), "");
    view_->jumpToPercentVertical(30);  // brings it to y = 260, inside the view
    input().tap(engine::InputSimulator::nodeCentre(button));
    EXPECT_EQ(takeLog(), "B E click");
}

TEST_F(ScrollTest, ChildrenLiveInTheInnerContainer) {
    expectNoLeaks();
    engine::Node* row = engine::Node::create();
    view_->addChild(row, 0, 11);
    // Children added to the view are handed to its inner container, and lookup, counting and
    // removal by way of the view act on that container's children.
    EXPECT_EQ(row->getParent(), view_->getInnerContainer());
    EXPECT_EQ(view_->getChildByTag(11), row);
    EXPECT_EQ(view_->getChildrenCount(), 1u);
    view_->removeAllChildren();
    EXPECT_EQ(view_->getChildrenCount(), 0u);
    EXPECT_EQ(view_->getInnerContainer()->getParent(), view_) << "the container itself stays";
    view_->addChild(engine::Node::create());
    view_->jumpToBottom();
    EXPECT_FLOAT_EQ(y(), 0) << "still scrolls";
}

TEST_F(ScrollTest, ScrollBarShowsTheVisibleShareAndHides) {
    engine::ui::ScrollViewBar* bar = view_->getVerticalScrollBar();
    ASSERT_NE(bar, nullptr);
    const engine::Rect top = bar->computeBarRect();
    // The bar's track is the view's 300 less 20 at both ends, 260 in all. The view shows 300 of
    // 1000, so the bar is 0.3 * 260 = 78 long: from 202 to 280 at the top, from 20 to 98 at the
    // bottom.
    EXPECT_NEAR(top.size.height, (300 - 40) * 0.3f, 0.01f);
    EXPECT_NEAR(top.getMaxY(), 280, 0.01f);
    view_->jumpToBottom();
    EXPECT_NEAR(bar->computeBarRect().getMinY(), 20, 0.01f);
    EXPECT_GT(bar->getOpacity(), 0) << "shown after a move";
    step(0.5f);
    EXPECT_EQ(bar->getOpacity(), 0) << "faded once still";

    view_->setScrollBarEnabled(false);
    EXPECT_EQ(view_->getVerticalScrollBar(), nullptr);
}

// Records the scissor rectangles the renderer is asked for.
class ScissorProbe : public engine::Renderer {
public:
    // Gathers over all frames drawn with the probe and is never cleared, so the first, unclipped
    // frame must leave it empty for the later count of 1 to hold.
    std::vector<engine::Rect> rects;

protected:
    void backendSetScissor(bool enabled, const engine::Rect& worldRect) override {
        if (enabled) rects.push_back(worldRect);
    }
};

TEST_F(WidgetTest, ClippingLayoutCutsDrawingToItsRectangle) {
    auto* panel = engine::ui::Layout::create();
    panel->setContentSize(Size(120, 80));
    panel->setPosition(Vec2(10, 20));
    panel->setBackGroundColorType(engine::ui::Layout::BackGroundColorType::SOLID);
    panel->setBackGroundColor(engine::Color3B(160, 127, 177));
    panel->addChild(engine::Node::create());
    scene_->addChild(panel);

    ScissorProbe probe;
    probe.drawScene(scene_);
    EXPECT_TRUE(probe.rects.empty());
    panel->setClippingEnabled(true);
    probe.drawScene(scene_);
    ASSERT_EQ(probe.rects.size(), 1u);
    EXPECT_EQ(probe.rects[0], engine::Rect(10, 20, 120, 80));
    // A plain rectangle takes two triangles; the empty child node adds none.
    EXPECT_EQ(probe.getLastFrameStats().triangles, 2) << "the background fill";
    // The background is itself counted as a child, so one remains after the removal.
    panel->removeAllChildren();
    EXPECT_EQ(panel->getChildrenCount(), 1u) << "the background stays";
}

}  // namespace
}  // namespace widgets_test
