// The frame every full-screen app of the tablet stands in: it fits the window, swallows touches, closes once
// by its button or Escape (unless a tutorial step, a spinner or a hidden close button says not now), shows
// the signal it has, takes a category's badge away on its first release and tells the tablet when it goes.
#include <algorithm>
#include <string>
#include <vector>

#include "TabletAppsFixture.h"
#include "core/ScreenHelpers.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/scene/LayerColor.h"
#include "engine/testing/Harness.h"
#include "game/SheetHolds.h"
#include "ui/ActivityIndicator.h"
#include "ui/AdvButton.h"
#include "ui/CoinMeter.h"
#include "ui/MoneyMeter.h"

namespace {

using engine::testing::Harness;
using Key = engine::EventKeyboard::KeyCode;

// The smallest app: the shared sheet, its background and side bar, two category buttons (the second one
// badged) that write their name into a journal.
class JournalApp : public FullScreenAppLayer {
public:
    bool init(const std::string& clockText) override {
        if (!FullScreenAppLayer::init(clockText)) return false;
        loadAppSheet("MyPad_Apps");
        setTiledBackground("MyPad_Apps/innerbg");
        setSideBarBackground("MyPad_Apps/left_side_bar_blue");
        for (const char* name : {"first", "second"}) {
            AdvButton* button = addCategoryButton(
                "MyPad_Apps/whitepanel", "MyPad_Apps/coin_panel", [this, name] { journal.push_back(name); },
                std::string(name) == "second");
            if (!button) return false;
            button->setName(name);
            getFrameNode()->addChild(button);
        }
        layoutCategoryButtons(getFrameNode()->getContentSize().height - 3 * getMargin());
        return true;
    }
    std::vector<std::string> journal;

protected:
    JournalApp() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);
};

class AppFrameTest : public tablet_test::TabletAppTest {
protected:
    void TearDown() override {
        engine::Director::getInstance()->setWinSize(startSize_);
        TabletAppTest::TearDown();
    }
    JournalApp* openAsChild() {
        JournalApp* app = FullScreenAppLayer::createApp<JournalApp>("9:41");
        if (app) scene_->addChild(app);
        return app;
    }
    static engine::Rect screenBox(const engine::Node* node) {
        const engine::Size size = node->getContentSize();
        const engine::Vec2 low = node->convertToWorldSpace(engine::Vec2::ZERO);
        const engine::Vec2 high = node->convertToWorldSpace(engine::Vec2(size.width, size.height));
        return engine::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
    }

    engine::Size startSize_ = engine::Director::getInstance()->getWinSize();
};

// A wide window holds the frame at its own size; a narrow one shrinks the frame to fit, the meters keep the
// size the window gives them (never smaller than the bar needs), and everything stays on the bar in order.
TEST_F(AppFrameTest, TheFrameFitsTheWindowAndTheMetersSitOnTheBarAtTheirOwnSize) {
    struct Case {
        float width;
        bool shrinks;
    };
    for (const Case& c : {Case{1366, false}, Case{640, true}}) {
        SCOPED_TRACE(c.width);
        engine::Director::getInstance()->setWinSize(engine::Size(c.width, 768));
        JournalApp* app = openAsChild();
        ASSERT_NE(app, nullptr);
        const float scale = app->getFrameScale();
        if (c.shrinks) {
            EXPECT_LT(scale, 1.0f);
        } else {
            EXPECT_FLOAT_EQ(scale, 1.0f);
        }
        EXPECT_NEAR(screenBox(app->getFrameNode()).size.width, c.width, 0.5f);
        const engine::Rect bar = screenBox(app->getStatusBar());
        EXPECT_NEAR(bar.getMaxY(), 768, 0.5f);

        for (engine::Sprite* meter :
             {static_cast<engine::Sprite*>(app->getGemMeter()), static_cast<engine::Sprite*>(app->getFundsMeter())}) {
            ASSERT_NE(meter, nullptr);
            EXPECT_EQ(meter->getParent(), app) << "a meter outside the scaled frame";
            const float wanted = std::min(getAspectScale(), bar.size.height / meter->getContentSize().height);
            EXPECT_GE(meter->getScale(), 0.89f * wanted);
            const engine::Rect box = meter->getBoundingBox();
            EXPECT_GE(box.getMinY(), bar.getMinY() - 0.5f);
            EXPECT_LE(box.getMaxY(), bar.getMaxY() + 0.5f);
            EXPECT_GE(box.getMinX(), 0.0f);
        }
        // Funds, gems, wifi, battery, close from left to right, none covering the next.
        const float fundsRight = app->getFundsMeter()->getBoundingBox().getMaxX();
        const float gemsLeft = app->getGemMeter()->getBoundingBox().getMinX();
        const float gemsRight = app->getGemMeter()->getBoundingBox().getMaxX();
        const float wifiLeft = screenBox(app->getStatusBar()->getChildByName("ui/mypad_wifi_lost")).getMinX();
        const float batteryRight = screenBox(app->getStatusBar()->getChildByName("battery")).getMaxX();
        EXPECT_LE(fundsRight, gemsLeft);
        EXPECT_LE(gemsRight, wifiLeft);
        EXPECT_LE(batteryRight, screenBox(app->getCloseButton()).getMinX());
        app->removeFromParent();
    }
}

// Escape is the app's alone; it closes only when nothing else holds the screen.
TEST_F(AppFrameTest, EscapeClosesOnlyWhenNothingHoldsTheScreenAndIsNeverPassedOn) {
    int heardBelow = 0;
    auto* below = engine::EventListenerKeyboard::create();
    below->onKeyPressed = [&](Key, engine::Event*) { ++heardBelow; };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(below, 1);

    struct Case {
        const char* name;
        int tutorialStep;
        bool spinner;
        bool closeHidden;
        bool closes;
    };
    const Case cases[] = {
        {"tutorial step", 88, false, false, false},
        {"spinner", 0, true, false, false},
        {"close hidden", 0, false, true, false},
        {"nothing", 0, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::RefPtr<JournalApp> app(openAsChild());
        ASSERT_TRUE(app);
        TutorialSystem::getInstance()->step = c.tutorialStep;
        engine::RefPtr<ActivityIndicator> spinner(ActivityIndicator::create());
        if (c.spinner) spinner->show("");
        app->getCloseButton()->setVisible(!c.closeHidden);
        takeSounds();

        Harness::input().pressKey(Key::KEY_ESCAPE);
        Harness::step(0.1f);
        EXPECT_EQ(app->getParent() == nullptr, c.closes);
        EXPECT_EQ(takeSounds(), c.closes ? "Audio/Button Forward.mp3 75" : "");
        if (c.spinner) ActivityIndicator::hide();
        TutorialSystem::getInstance()->step = 0;
        if (app->getParent()) app->removeFromParent();
    }
    EXPECT_EQ(heardBelow, 0);
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(below);
}

// An app pushed as a scene pops back to the scene under it, once however often the player asks; an app laid
// over a scene takes only itself away. Either way the tablet hears once that it may open apps again, and the
// app's sheet goes with it.
TEST_F(AppFrameTest, ClosingPopsOrRemovesOnceAndTheTabletHearsOnceWhenTheAppGoes) {
    engine::Scene* pushed = FullScreenAppLayer::createAppScene<JournalApp>("9:41");
    ASSERT_NE(pushed, nullptr);
    engine::Director::getInstance()->pushScene(pushed);
    Harness::step(0.1f);
    ASSERT_EQ(Harness::runningScene(), pushed);
    EXPECT_TRUE(SheetHolds::getInstance()->isLoaded("MyPad_Apps"));
    auto* app = dynamic_cast<FullScreenAppLayer*>(pushed->getChildren().front());
    ASSERT_NE(app, nullptr);
    EXPECT_TRUE(app->isOpenedAsScene());
    app->getCloseButton()->performClick();
    app->getCloseButton()->performClick();
    Harness::input().pressKey(Key::KEY_ESCAPE);
    Harness::advance(0.5f);
    EXPECT_EQ(Harness::runningScene(), scene_) << "the scene under the app is still there";
    EXPECT_EQ(enabledNotices_, 1);
    EXPECT_FALSE(SheetHolds::getInstance()->isLoaded("MyPad_Apps"));

    JournalApp* child = openAsChild();
    ASSERT_NE(child, nullptr);
    EXPECT_FALSE(child->isOpenedAsScene());
    child->closeApp();
    Harness::advance(0.5f);
    // The closed app is gone (freed, which is when the tablet hears): the scene holds no app any more.
    const std::vector<engine::Node*>& left = scene_->getChildren();
    EXPECT_TRUE(std::none_of(left.begin(), left.end(), [](engine::Node* n) { return dynamic_cast<JournalApp*>(n); }));
    EXPECT_EQ(Harness::runningScene(), scene_);
    EXPECT_EQ(enabledNotices_, 2);
}

// No tap reaches the scene beneath, wherever it lands on the app.
TEST_F(AppFrameTest, TouchesNeverReachTheSceneBelow) {
    int clicks = 0;
    AdvButton* below = AdvButton::create("ui/greenbutton_normal", "ui/greenbutton_pressed", "ui/greenbutton_normal");
    ASSERT_NE(below, nullptr);
    below->setPosition(engine::Vec2(683, 300));
    below->setClickCallback([&](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED) ++clicks;
    });
    scene_->addChild(below);
    Harness::input().tapNode(below);
    ASSERT_EQ(clicks, 1);
    ASSERT_NE(openAsChild(), nullptr);
    Harness::input().tapNode(below);
    Harness::input().tap(engine::Vec2(20, 20));
    EXPECT_EQ(clicks, 1);
}

// A badge is news: the first release of its button takes it away for as long as the app is open; the
// button still does its work every time.
TEST_F(AppFrameTest, ABadgeGoesOnItsButtonsFirstReleaseAndStaysGone) {
    JournalApp* app = openAsChild();
    ASSERT_NE(app, nullptr);
    engine::Node* first = app->getFrameNode()->getChildByName("first");
    engine::Node* second = app->getFrameNode()->getChildByName("second");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->getChildByName(FullScreenAppLayer::BADGE_NAME), nullptr);
    engine::Node* badge = second->getChildByName(FullScreenAppLayer::BADGE_NAME);
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->isVisible());
    // The column: same x, the second a margin below the first.
    EXPECT_FLOAT_EQ(first->getPositionX(), second->getPositionX());
    EXPECT_FLOAT_EQ(first->getPositionY() - second->getPositionY(), first->getContentSize().height + app->getMargin());

    Harness::input().tapNode(second);
    EXPECT_FALSE(badge->isVisible());
    Harness::input().tapNode(first);
    Harness::input().tapNode(second);
    EXPECT_FALSE(badge->isVisible());
    EXPECT_EQ(app->journal, (std::vector<std::string>{"second", "first", "second"}));
}

// With no remote configuration the signal is always lost; with one it is full or, now and then, half.
TEST_F(AppFrameTest, TheWifiIconShowsWhetherTheGameIsOnline) {
    for (bool online : {false, true}) {
        SCOPED_TRACE(online);
        if (online) goOnline();
        ASSERT_EQ(RemoteConfig::getInstance()->isEmpty(), !online);
        for (int opening = 0; opening < 20; ++opening) {
            JournalApp* app = openAsChild();
            ASSERT_NE(app, nullptr);
            EXPECT_EQ(app->isOnline(), online);
            engine::Node* bar = app->getStatusBar();
            const bool lost = bar->getChildByName("ui/mypad_wifi_lost") != nullptr;
            const bool signal = bar->getChildByName("ui/mypad_wifi_full") || bar->getChildByName("ui/mypad_wifi_half");
            EXPECT_EQ(lost, !online);
            EXPECT_EQ(signal, online);
            app->removeFromParent();
        }
    }
}

}  // namespace
