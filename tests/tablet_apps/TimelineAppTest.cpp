// The story timeline as the player meets it: the tab it opens on, the chapter cards, the pages that say there
// is no connection or no story, the running story's markers and steps, and the Shop step that leaves for the
// night shop, closing the tablet and moving the Valentine tutorial on.
#include <algorithm>
#include <string>
#include <vector>

#include "TabletAppsFixture.h"
#include "core/CalendarDates.h"
#include "core/PlayerProfile.h"
#include "core/ProfileWriteMode.h"
#include "events/EventInfoLayer.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/Harness.h"
#include "game/events/EventSystem.h"
#include "quests/tablet/TimelineLayer.h"
#include "support/NodeBounds.h"
#include "support/WiredLayers.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"

namespace {

using engine::testing::Harness;
constexpr const char* kValentine = "VALENTINES_23_PROPOSAL";
constexpr const char* kMothersDay = "MOTHERS_DAY_23_EVENT";
constexpr const char* kSummer = "SUMMER_21_EVENT";

class TimelineAppTest : public tablet_test::TabletAppTest {
protected:
    void TearDown() override {
        if (closing_) engine::Director::getInstance()->getEventDispatcher()->removeEventListener(closing_);
        RemoteConfig::destroyInstance();
        TabletAppTest::TearDown();
    }
    // The night shop's slot answers with a scene of its own and writes down the tab asked for; the tablet's
    // close notices are counted.
    void watchShopExits() {
        links_.slots.nightShopScene = [this](int, const std::string& tab) {
            opened_.push_back(tab);
            shop_ = engine::Scene::create();
            return shop_;
        };
        links_.apply();
        closing_ = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            TimelineLayer::CLOSE_TABLET_EVENT, [this](engine::EventCustom*) { ++tabletClosed_; });
    }
    // The app in a scene of its own pushed over the running one, as the tablet and the counter open it.
    static TimelineLayer* pushApp() {
        engine::Scene* pushed = TimelineLayer::createScene("10:30");
        if (!pushed) return nullptr;
        engine::Director::getInstance()->pushScene(pushed);
        Harness::step(0.1f);
        return dynamic_cast<TimelineLayer*>(pushed->getChildren().front());
    }
    // The event of the switches `prefix` on from `daysIn` days ago to ten days ahead, its story `storyId`
    // started at `step`.
    static void runEvent(const std::string& prefix, const std::string& storyId, int step, int daysIn = 3) {
        RemoteConfig::destroyInstance();
        const int64_t now = getServerTime();
        engine::ValueMap values;
        values[prefix + "_ENABLED"] = engine::Value(true);
        values[prefix + "_START_DATE"] = engine::Value(formatMonthDay(now - int64_t(daysIn) * 86400));
        values[prefix + "_END_DATE"] = engine::Value(formatMonthDay(now + 10 * 86400));
        RemoteConfig* config = RemoteConfig::getInstance();
        config->setTransport(std::make_unique<FakeConfigServer>(values));
        config->request([](bool) {});
        PlayerProfile::getInstance()->setEventStarted(storyId, true);
        PlayerProfile::getInstance()->setEventProgress(storyId, step);
        EventSystem::getInstance()->loadStories();
    }
    static void runValentine(int step, int daysIn = 3) { runEvent("VALENTINES_23", kValentine, step, daysIn); }
    TimelineLayer* open(int day) {
        PlayerProfile::getInstance()->setDay(uint32_t(day));
        TimelineLayer* app = TimelineLayer::create("10:30");
        if (app) scene_->addChild(app);
        return app;
    }
    static bool shown(engine::Node* root, const std::string& name) {
        engine::Node* node = Harness::findByName(root, name);
        return node && node->isVisible();
    }

    std::vector<std::string> opened_;
    engine::Scene* shop_ = nullptr;
    int tabletClosed_ = 0;

private:
    test_support::ScopedScreenLinks links_;
    engine::EventListenerCustom* closing_ = nullptr;
};

// Offline, the story and event tabs say so; day 2 always opens on the chapters, day 3 on a running story.
TEST_F(TimelineAppTest, OpensOnTheChaptersUnlessAStoryRunsFromDayThree) {
    EventSystem::getInstance()->loadStories();
    TimelineLayer* offline = open(6);
    ASSERT_NE(offline, nullptr);
    EXPECT_EQ(offline->getCurrentCategory(), TimelineLayer::kChaptersTab);
    const std::string noInternet = CSVManager::getInstance()->getMiscLine("no_internet_connection");
    for (const char* page : {"page_story", "page_events"}) {
        auto* text = dynamic_cast<AdvLabel*>(Harness::findByName(Harness::findByName(offline, page), "empty_text"));
        ASSERT_NE(text, nullptr) << page;
        EXPECT_EQ(text->getString(), noInternet) << page;
    }
    offline->removeFromParent();

    runValentine(2);
    struct Case {
        int day, tab;
    };
    for (const Case& c : {Case{2, TimelineLayer::kChaptersTab}, Case{3, TimelineLayer::kStoryTab}}) {
        TimelineLayer* app = open(c.day);
        ASSERT_NE(app, nullptr);
        EXPECT_EQ(app->getCurrentCategory(), c.tab) << "day " << c.day;
        EXPECT_TRUE(shown(app, c.tab == 0 ? "page_chapters" : "page_story"));
        app->removeFromParent();
    }
}

// The chapter the player is in shows in progress, those before it completed, later ones locked.
TEST_F(TimelineAppTest, ChapterCardsShowWhereThePlayerIs) {
    TimelineLayer* app = open(1);
    ASSERT_NE(app, nullptr);
    const int current = PlayerProfile::getInstance()->getCurrentChapter();
    for (int t = 1; t <= TimelineLayer::kChapters; ++t) {
        const char* status = t < current ? "banner_completed" : t == current ? "banner_in_progress" : "banner_locked";
        engine::Node* card = Harness::findByName(app, "chapter_" + std::to_string(t));
        ASSERT_NE(card, nullptr) << t;
        EXPECT_NE(card->getChildByName(status), nullptr) << t << " in chapter " << current;
    }
}

// A card's title and description read at 4.5:1 on the art beneath them: dark on the open cards, light over
// the cover of the locked ones and drawn above it.
TEST_F(TimelineAppTest, ChapterCardsWriteReadablyOnTheirArt) {
    TimelineLayer* app = open(1);
    ASSERT_NE(app, nullptr);
    bool sawLocked = false, sawOpen = false;
    for (int t = 1; t <= TimelineLayer::kChapters; ++t) {
        SCOPED_TRACE(t);
        engine::Node* card = Harness::findByName(app, "chapter_" + std::to_string(t));
        ASSERT_NE(card, nullptr);
        // The art and, on a locked card, the cover laid over it: the card's unnamed pictures in their order.
        std::vector<engine::Sprite*> pictures;
        for (engine::Node* child : card->getChildren())
            if (auto* picture = dynamic_cast<engine::Sprite*>(child); picture && picture->getName().empty())
                pictures.push_back(picture);
        ASSERT_FALSE(pictures.empty());
        engine::Sprite* cover = pictures.size() > 1 ? pictures.back() : nullptr;
        (cover ? sawLocked : sawOpen) = true;
        for (const char* name : {"title", "description"}) {
            auto* label = dynamic_cast<AdvLabel*>(card->getChildByName(name));
            ASSERT_NE(label, nullptr) << name;
            const engine::Color3B under = tablet_test::colourUnder(pictures.front(), label->getBoundingBox(), cover);
            EXPECT_GE(tablet_test::contrastOf(label->getColor(), under), 4.5f) << name << " " << label->getString();
            if (cover) {
                EXPECT_GT(label->getLocalZOrder(), cover->getLocalZOrder()) << name << " over the cover";
            }
        }
    }
    EXPECT_TRUE(sawLocked && sawOpen) << "a new player sees both kinds of card";
    app->removeFromParent();
}

// The markers up to the step reached are coloured, later ones grey and locked until their day; the reached
// steps have cards, the next one a question mark.
TEST_F(TimelineAppTest, TheStoryShowsItsReachedStepsAndLocksTheLaterOnes) {
    runValentine(2);
    TimelineLayer* app = open(6);
    ASSERT_NE(app, nullptr);
    ASSERT_EQ(app->getCurrentCategory(), TimelineLayer::kStoryTab);
    engine::Node* page = Harness::findByName(app, "page_story");
    for (int i = 0; i < 8; ++i) {
        engine::Node* marker = Harness::findByName(page, "marker_" + std::to_string(i));
        ASSERT_NE(marker, nullptr) << i;
        EXPECT_EQ(marker->getColor() == engine::Color3B(216, 113, 103), i <= 2) << i;
    }
    // Parts 5 to 7 open on day 2 of the event; three days in, nothing is locked.
    EXPECT_EQ(Harness::findByName(page, "lock"), nullptr);
    for (int step = 0; step <= 3; ++step)
        EXPECT_NE(Harness::findByName(page, "step_" + std::to_string(step)), nullptr) << step;
    EXPECT_EQ(Harness::findByName(page, "step_4"), nullptr);
    EXPECT_EQ(app->getShopButton(), nullptr);
    // The info button beside the story's title explains how a story event goes.
    auto* info = dynamic_cast<AdvButton*>(Harness::findByName(app, "info"));
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(input().tapNode(info));
    Harness::step(0.5f);
    EXPECT_TRUE(std::any_of(app->getChildren().begin(), app->getChildren().end(), [](engine::Node* child) {
        return dynamic_cast<EventInfoLayer*>(child) != nullptr;
    })) << "the story event's explanation opens over the app";
    app->removeFromParent();

    // On the event's first day only the first part is open: every later marker carries a lock.
    runValentine(0, 0);
    app = open(6);
    ASSERT_NE(app, nullptr);
    page = Harness::findByName(app, "page_story");
    for (int i = 0; i < 8; ++i) {
        engine::Node* marker = Harness::findByName(page, "marker_" + std::to_string(i));
        ASSERT_NE(marker, nullptr) << i;
        EXPECT_EQ(marker->getChildByName("lock") != nullptr, i > 0) << i;
    }
}

// The progress panel holds its picture, its lines and its markers, whatever the cover's shape.
TEST_F(TimelineAppTest, TheProgressPanelHoldsItsLines) {
    runValentine(2, 0);
    TimelineLayer* app = open(6);
    ASSERT_NE(app, nullptr);
    engine::Node* panel = Harness::findByName(app, "progress_panel");
    ASSERT_NE(panel, nullptr);
    const engine::Rect box = test_support::worldBox(panel);
    for (const char* name : {"progress_title", "marker_0", "marker_7", "next_step", "days_left"}) {
        engine::Node* line = Harness::findByName(panel, name);
        ASSERT_NE(line, nullptr) << name;
        EXPECT_TRUE(test_support::holds(box, test_support::worldBox(line))) << name;
    }
}

// A saved step far past the story's end (a damaged or tampered save) shows the finished story's steps, not a
// card for every number up to it.
TEST_F(TimelineAppTest, AStepPastTheStorysEndShowsOnlyItsSteps) {
    runValentine(5000);
    TimelineLayer* app = open(6);
    ASSERT_NE(app, nullptr);
    engine::Node* page = Harness::findByName(app, "page_story");
    ASSERT_NE(page, nullptr);
    EXPECT_NE(Harness::findByName(page, "step_0"), nullptr);
    EXPECT_NE(Harness::findByName(page, "step_7"), nullptr);
    EXPECT_EQ(Harness::findByName(page, "step_9"), nullptr);
}

// At the proposal step the card sends the player to the Valentine shop: the night shop replaces the app's
// scene, the tablet is told to close and the tutorial waiting for it moves on.
TEST_F(TimelineAppTest, TheProposalStepsShopLeavesForTheNightShop) {
    runValentine(5);
    watchShopExits();

    PlayerProfile::getInstance()->setDay(6);
    TimelineLayer* app = pushApp();
    ASSERT_NE(app, nullptr);
    ASSERT_NE(app->getShopButton(), nullptr);
    TutorialSystem::getInstance()->step = TimelineLayer::kShopTutorialStep;
    TutorialSystem::getInstance()->active = true;

    app->getShopButton()->performClick();
    Harness::step(0.1f);
    EXPECT_EQ(opened_, std::vector<std::string>{"VALENTINES_PROPOSAL"});
    EXPECT_EQ(Harness::runningScene(), shop_);
    EXPECT_EQ(tabletClosed_, 1);
    EXPECT_NE(TutorialSystem::getInstance()->step, TimelineLayer::kShopTutorialStep);
}

// The left panel of the story page keeps the cover, the progress title, the markers, the next part's date and
// the days left inside itself, at a size a player reads, in a wide and a narrow window, for a story whose next
// part waits for its day and for one with a picture of the tablet's sheet as its cover.
TEST_F(TimelineAppTest, TheStoryPanelHoldsItsLinesAtAReadableSize) {
    // The smallest text height on screen, in points, that still reads at arm's length.
    constexpr float kReadable = 12.0f;
    struct Case {
        const char* prefix;
        const char* story;
        int step;
        int daysIn;
        bool nextLine;
    };
    const Case cases[] = {
        {"VALENTINES_23", kValentine, 2, 0, true},  // part 3 opens tomorrow
        {"MOTHERS_DAY_23", kMothersDay, 1, 3, false},
    };
    CSVManager::getInstance()->loadAll(1);  // the lines' texts
    const engine::Size startSize = engine::Director::getInstance()->getWinSize();
    for (const Case& c : cases) {
        for (float width : {1366.0f, 1024.0f}) {
            SCOPED_TRACE(std::string(c.story) + " at " + std::to_string(int(width)));
            engine::Director::getInstance()->setWinSize(engine::Size(width, 768));
            runEvent(c.prefix, c.story, c.step, c.daysIn);
            TimelineLayer* app = open(6);
            ASSERT_NE(app, nullptr);
            engine::Node* panel = Harness::findByName(app, "progress_panel");
            ASSERT_NE(panel, nullptr);
            const engine::Rect box = test_support::worldBox(panel);
            ASSERT_NE(panel->getChildByName("cover"), nullptr);
            EXPECT_EQ(panel->getChildByName("next_step") != nullptr, c.nextLine);
            for (engine::Node* child : panel->getChildren())
                EXPECT_TRUE(test_support::holds(box, test_support::worldBox(child))) << child->getName();
            for (const char* name : {"progress_title", "next_step", "days_left"}) {
                auto* line = dynamic_cast<AdvLabel*>(panel->getChildByName(name));
                if (!line) continue;
                ASSERT_FALSE(line->getString().empty()) << name;
                const float onScreen =
                    line->getFontSize() * test_support::worldBox(line).size.height / line->getContentSize().height;
                EXPECT_GE(onScreen, kReadable) << name;
            }
            app->removeFromParent();
        }
    }
    engine::Director::getInstance()->setWinSize(startSize);
}

// The Mother's Day step counts the set's pieces the player owns; its Shop button closes the app and the
// tablet, opens the Mother's Day shop over the scene the app was opened from, and moves the tutorial waiting
// for it on. With the whole set owned the step is completed and has no Shop button.
TEST_F(TimelineAppTest, TheMothersDayStepCountsTheSetAndItsShopOpensOverTheCounter) {
    watchShopExits();
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setDay(6);
    runEvent("MOTHERS_DAY_23", kMothersDay, 5);
    for (int decor : {440, 445, 441}) profile->unlockDecor(decor, WriteMode::Active);
    profile->unlockWall(42, WriteMode::Active);

    engine::Scene* counter = Harness::runningScene();
    TimelineLayer* app = pushApp();
    ASSERT_NE(app, nullptr);
    ASSERT_NE(app->getShopButton(), nullptr);
    auto* count = dynamic_cast<AdvLabel*>(Harness::findByName(app, "shop_progress"));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->getString(), "4/8");
    TutorialSystem::getInstance()->step = TimelineLayer::kShopTutorialStep;
    TutorialSystem::getInstance()->active = true;

    input().tapNode(app->getShopButton());
    Harness::step(0.5f);
    EXPECT_EQ(opened_, std::vector<std::string>{"MOTHERS_DAY_REVOVURE"});
    EXPECT_EQ(Harness::runningScene(), shop_);
    EXPECT_EQ(tabletClosed_, 1);
    EXPECT_NE(TutorialSystem::getInstance()->step, TimelineLayer::kShopTutorialStep);
    engine::Director::getInstance()->popScene();
    Harness::step(0.1f);
    EXPECT_EQ(Harness::runningScene(), counter) << "leaving the shop returns to where the app was opened";

    // The whole set: the step is done.
    for (int decor : {444, 313, 310}) profile->unlockDecor(decor, WriteMode::Active);
    profile->unlockFloor(33, WriteMode::Active);
    TimelineLayer* done = open(6);
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->getShopButton(), nullptr);
    EXPECT_EQ(Harness::findByName(done, "shop_progress"), nullptr);
}

// The summer step shows the revenue earned towards its goal in whole hundreds; the revenue is earned at the
// counter, so the card offers no Shop button, and a reached goal shows the step completed.
TEST_F(TimelineAppTest, TheSummerRevenueStepCountsInHundredsWithoutAShopButton) {
    struct Case {
        int revenue;
        const char* shown;  // nullptr: completed, no bar
    };
    for (const Case& c : {Case{5678, "5600/10000"}, Case{99, "0/10000"}, Case{10050, nullptr}}) {
        SCOPED_TRACE(c.revenue);
        PlayerProfile::getInstance()->setInt("bodii_100_revenue_current_amount", c.revenue, false);
        runEvent("SUMMER_21", kSummer, 4);
        TimelineLayer* app = open(6);
        ASSERT_NE(app, nullptr);
        ASSERT_EQ(app->getCurrentCategory(), TimelineLayer::kStoryTab);
        EXPECT_EQ(app->getShopButton(), nullptr);
        engine::Node* step = Harness::findByName(app, "step_4");
        ASSERT_NE(step, nullptr);
        auto* count = dynamic_cast<AdvLabel*>(Harness::findByName(step, "shop_progress"));
        if (c.shown) {
            ASSERT_NE(count, nullptr);
            EXPECT_EQ(count->getString(), c.shown);
            EXPECT_TRUE(test_support::holds(test_support::worldBox(step), test_support::worldBox(count->getParent())))
                << "the bar spans the card inside its edges";
        } else {
            EXPECT_EQ(count, nullptr);
        }
        app->removeFromParent();
    }
}

}  // namespace
