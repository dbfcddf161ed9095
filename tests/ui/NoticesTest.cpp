// The toast and the queue of drop-down notices: notices show in turn, wait while paused, keep going when the
// scene is replaced, follow a pushed scene, and an achievement notice opens the achievements once per tap.
#include <algorithm>
#include <cmath>

#include "UiTestSupport.h"
#include "core/CursorFreeDrawing.h"
#include "engine/scene/Scene.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/services/Director.h"
#include "support/NodeBounds.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/DropDownPopupManager.h"
#include "ui/FloatingTextLayer.h"
#include "ui/NotificationPopup.h"

namespace {

// Tests queue named notices, step the time and read the names back from whichever scene is
// running. The queue is a single shared object that outlives scenes, so the scene can be replaced
// or covered while notices are waiting.
class NoticesTest : public ui_test::UiTest {
protected:
    static DropDownPopupManager* queue() { return DropDownPopupManager::getInstance(); }
    static NotificationPopup* notice(const std::string& name, const std::string& title = "Hello") {
        NotificationPopup* popup = NotificationPopup::create(title, "Some news", nullptr);
        popup->setName(name);
        return popup;
    }
    // The names of the notices in the running scene now, in order.
    static std::string noticesOnScreen() {
        std::string names;
        // Asks the director for the running scene instead of using the fixture's scene_, so the
        // answer stays right after a replace or a push.
        for (engine::Node* child : engine::Director::getInstance()->getRunningScene()->getChildren())
            if (dynamic_cast<NotificationPopup*>(child)) names += (names.empty() ? "" : " ") + child->getName();
        return names;
    }
};

TEST_F(NoticesTest, ThreeQueuedNoticesShowInTurnTwoAndAHalfSecondsEach) {
    for (const char* name : {"a", "b", "c"}) queue()->enqueue(notice(name));
    struct Moment {
        float at;  // seconds since the notices were queued
        const char* shown;
    };
    // Notices change at 2.5, 5.0 and 7.5 s; the moments lie 0.1 s to either side of a change,
    // which leaves room for the length of a frame.
    const Moment moments[] = {{0.1f, "a"}, {2.4f, "a"}, {2.6f, "b"}, {4.9f, "b"}, {5.1f, "c"}, {7.6f, ""}};
    float now = 0;
    for (const Moment& m : moments) {
        // The table holds times since the start, so only the difference is stepped: from 2.4 to
        // 2.6 is 0.2 s.
        step(m.at - now);
        now = m.at;
        EXPECT_EQ(noticesOnScreen(), m.shown) << "at " << m.at << " s";
    }
    EXPECT_FALSE(queue()->isShowing());
}

TEST_F(NoticesTest, ANoticeKeepsToTheMiddleOfTheTopEdgeOnWideAndSquareScreens) {
    engine::Director* director = engine::Director::getInstance();
    // The window size belongs to the shared director, so it is kept here and put back at the end
    // for the tests that follow.
    const engine::Size before = director->getWinSize();
    for (const engine::Size& screen : {engine::Size(1366, 768), engine::Size(1024, 768)}) {
        SCOPED_TRACE(screen.width);
        director->setWinSize(screen);
        // The running scene was made for the old window size, so its own size is changed along
        // with it.
        engine::Director::getInstance()->getRunningScene()->setContentSize(screen);
        NotificationPopup* shown = notice("wide", "Achievement Unlocked");
        queue()->enqueue(shown);
        step(1.0f);
        const engine::Rect box = test_support::worldBox(shown);
        // The corners hold the day panel on the left and the meters and the menu on the right.
        EXPECT_GE(box.getMinX(), 0.27f * screen.width);
        EXPECT_LE(box.getMaxX(), 0.73f * screen.width);
        EXPECT_NEAR(box.getMaxY(), (1 - DropDownPopupManager::TOP_GAP_SHARE) * screen.height, 1.0f)
            << "a little under the top edge";
        // With the second before it this makes 3 s, more than a notice lasts, so the screen is
        // free before the next size is tried.
        step(2.0f);
    }
    director->setWinSize(before);
}

TEST_F(NoticesTest, APausedQueueWaitsAndUnpausingShowsOneNoticeAtATime) {
    queue()->enqueue(notice("a"));
    step(0.5f);
    queue()->setPaused(true);
    queue()->enqueue(notice("b"));
    queue()->enqueue(notice("c"));
    EXPECT_EQ(noticesOnScreen(), "a") << "pausing never interrupts the notice on screen";
    // Notice a has had 3.0 s by now and is gone, but b and c must stay in the queue while it is
    // paused.
    step(2.5f);
    EXPECT_EQ(noticesOnScreen(), "");
    queue()->setPaused(false);
    EXPECT_EQ(noticesOnScreen(), "b") << "un-pausing shows the next at once";
    step(1.0f);
    queue()->setPaused(true);
    // Un-pausing shows the next notice at once only when none is up; b has had just 1.0 s and must
    // not be joined by c.
    queue()->setPaused(false);
    EXPECT_EQ(noticesOnScreen(), "b") << "never two notices on screen";
    // Brings b to 2.6 s, just past its end, so c follows in the normal way.
    step(1.6f);
    EXPECT_EQ(noticesOnScreen(), "c");
}

TEST_F(NoticesTest, AReplacedSceneDoesNotStallTheQueue) {
    queue()->enqueue(notice("a"));
    queue()->enqueue(notice("b"));
    step(1.0f);
    engine::Scene* next = engine::Scene::create();
    // Notice a still had 1.5 s to go. It leaves with the old scene, and the queue must move on to
    // b instead of waiting for an end that cannot come.
    engine::Director::getInstance()->replaceScene(next);
    step(0.1f);
    ASSERT_EQ(engine::Director::getInstance()->getRunningScene(), next);
    EXPECT_EQ(noticesOnScreen(), "b");
    step(2.6f);
    EXPECT_EQ(noticesOnScreen(), "");
    queue()->enqueue(notice("c"));
    // Read without a step in between: an idle queue shows a new notice at once.
    EXPECT_EQ(noticesOnScreen(), "c");
}

TEST_F(NoticesTest, APushedSceneTakesTheNoticeOverItsDimAndPicturesOfTheScreenLeaveItOut) {
    NotificationPopup* shown = notice("a");
    queue()->enqueue(shown);
    step(0.5f);
    // Starts as true, so the test also fails if the function passed below is not run at all.
    bool drawnInPicture = true;
    withCursorHidden(engine::Director::getInstance()->getRunningScene(), [&] { drawnInPicture = shown->isVisible(); });
    EXPECT_FALSE(drawnInPicture) << "a frozen picture of the scene would keep it under the pushed scene's dim";
    EXPECT_TRUE(shown->isVisible());
    engine::Scene* pushed = engine::Scene::create();
    // Unlike a replaced scene, a pushed one takes over the very notice that is showing, so the
    // same object is checked afterwards.
    engine::Director::getInstance()->pushScene(pushed);
    step(0.1f);
    ASSERT_EQ(engine::Director::getInstance()->getRunningScene(), pushed);
    EXPECT_EQ(noticesOnScreen(), "a");
    EXPECT_EQ(shown->getLocalZOrder(), DropDownPopupManager::Z_ORDER);
    // 0.5 + 0.1 + 2.2 = 2.8 s in all, enough for the notice just if its time carries on across the
    // push and does not start again.
    step(2.2f);
    EXPECT_EQ(noticesOnScreen(), "") << "it finishes its slide over the pushed scene";
    EXPECT_FALSE(queue()->isShowing());
    engine::Director::getInstance()->popScene();
    step(0.1f);
}

TEST_F(NoticesTest, AnAchievementNoticeOpensTheAchievementsOncePerTap) {
    int opened = 0;
    // The listener is registered by priority and not tied to a node, so no scene removes it. It
    // refers to the local counter and therefore has to be taken off before the test ends.
    auto* listener = engine::EventListenerCustom::create(NotificationPopup::OPEN_ACHIEVEMENTS_EVENT,
                                                         [&opened](engine::EventCustom*) { ++opened; });
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    for (bool achievement : {false, true}) {
        SCOPED_TRACE(achievement ? "achievement" : "other");
        opened = 0;
        queue()->enqueue(notice("n", achievement ? "Achievement Unlocked" : "Server message"));
        step(0.5f);
        auto* shown = static_cast<NotificationPopup*>(scene_->getChildByName("n"));
        ASSERT_NE(shown, nullptr);
        // Two taps on one notice must send two events, so the notice stays open to taps after the
        // first. The notice with the other title must send none.
        input().tapNode(shown->getPanel());
        input().tapNode(shown->getPanel());
        EXPECT_EQ(opened, achievement ? 2 : 0);
        step(2.5f);
    }
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
}

TEST_F(NoticesTest, AToastShownAgainRestartsWithTheNewText) {
    FloatingTextLayer::show("First");
    step(1.0f);
    // The first toast is still up after one second, so this call has to deal with an existing
    // toast; the count below shows that a second one is not added beside it.
    FloatingTextLayer::show("Second");
    int toasts = 0;
    for (engine::Node* child : scene_->getChildren()) toasts += dynamic_cast<FloatingTextLayer*>(child) ? 1 : 0;
    EXPECT_EQ(toasts, 1);
    AdvLabel* label = FloatingTextLayer::getShared()->getLabel();
    EXPECT_EQ(label->getString(), "Second");
    EXPECT_EQ(label->getOpacity(), 0) << "it starts again from the fade-in";
    // By 0.55 s the fade-in is complete, and 2.1 s later, at 2.65 s, the toast has faded out
    // again.
    step(0.55f);
    EXPECT_EQ(label->getOpacity(), 255);
    step(2.1f);
    EXPECT_EQ(label->getOpacity(), 0);
}

TEST_F(NoticesTest, AToastsWhiteLettersKeepADarkEdgeThatReadsOnALightPage) {
    // The social hub's page is beige: white letters with only a thin shadow vanish on it.
    auto luminance = [](const engine::Color4B& c) {
        auto channel = [](uint8_t v) {
            const double s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
    };
    // The lighter colour goes on top, so the order of the arguments does not matter. The result
    // runs from 1 for equal colours to 1.05 / 0.05 = 21 for black and white.
    auto contrast = [&](const engine::Color4B& a, const engine::Color4B& b) {
        const double la = luminance(a), lb = luminance(b);
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    };
    FloatingTextLayer::show("Friend request accepted!");
    step(1.0f);
    AdvLabel* label = FloatingTextLayer::getShared()->getLabel();
    const engine::Color4B beige(248, 228, 208, 255);
    EXPECT_GE(label->getOutlineSize(), 2) << "the letters carry an edge all round";
    // The beige has a luminance of about 0.80, so a ratio of 7 needs an edge of at most 0.85 / 7 -
    // 0.05, about 0.07. White letters alone would allow up to 0.10, so the page sets the stricter
    // limit.
    EXPECT_GE(contrast(label->getOutlineColor(), beige), 7.0) << "the edge stands out from a light page";
    EXPECT_GE(contrast(label->getOutlineColor(), label->getTextColor()), 7.0) << "and from the white letters";
}

}  // namespace
