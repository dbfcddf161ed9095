// The story timeline as the player meets it: the tab it opens on, the chapter cards, the pages that say there
// is no connection or no story, the running story's markers and steps, and the Shop step that leaves for the
// night shop, closing the tablet and moving the Valentine tutorial on.
#include <string>
#include <vector>

#include "TabletAppsFixture.h"
#include "core/CalendarDates.h"
#include "engine/testing/Harness.h"
#include "game/EventSystem.h"
#include "quests/tablet/TimelineLayer.h"
#include "support/NodeBounds.h"
#include "support/WiredLayers.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"

namespace {

using engine::testing::Harness;
constexpr const char* kValentine = "VALENTINES_23_PROPOSAL";

class TimelineAppTest : public tablet_test::TabletAppTest {
protected:
    void TearDown() override {
        RemoteConfig::destroyInstance();
        TabletAppTest::TearDown();
    }
    // The Valentine event switched on from `daysIn` days ago to ten days ahead, its story started at `step`.
    static void runValentine(int step, int daysIn = 3) {
        RemoteConfig::destroyInstance();
        const int64_t now = getServerTime();
        engine::ValueMap values;
        values["VALENTINES_23_ENABLED"] = engine::Value(true);
        values["VALENTINES_23_START_DATE"] = engine::Value(formatMonthDay(now - int64_t(daysIn) * 86400));
        values["VALENTINES_23_END_DATE"] = engine::Value(formatMonthDay(now + 10 * 86400));
        RemoteConfig* config = RemoteConfig::getInstance();
        config->setTransport(std::make_unique<FakeConfigServer>(values));
        config->request([](bool) {});
        PlayerProfile::getInstance()->setEventStarted(kValentine, true);
        PlayerProfile::getInstance()->setEventProgress(kValentine, step);
        EventSystem::getInstance()->loadStories();
    }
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
    const int current = GameManager::getInstance()->getCurrentChapter();
    for (int t = 1; t <= TimelineLayer::kChapters; ++t) {
        const char* status = t < current ? "banner_completed" : t == current ? "banner_in_progress" : "banner_locked";
        engine::Node* card = Harness::findByName(app, "chapter_" + std::to_string(t));
        ASSERT_NE(card, nullptr) << t;
        EXPECT_NE(card->getChildByName(status), nullptr) << t << " in chapter " << current;
    }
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
    std::vector<std::string> opened;
    test_support::ScopedScreenLinks links;
    engine::Scene* shop = nullptr;
    links.slots.nightShopScene = [&](int, const std::string& tab) {
        opened.push_back(tab);
        shop = engine::Scene::create();
        return shop;
    };
    links.apply();
    int tabletClosed = 0;
    auto* closing = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        TimelineLayer::CLOSE_TABLET_EVENT, [&](engine::EventCustom*) { ++tabletClosed; });

    PlayerProfile::getInstance()->setDay(6);
    engine::Scene* pushed = TimelineLayer::createScene("10:30");
    ASSERT_NE(pushed, nullptr);
    engine::Director::getInstance()->pushScene(pushed);
    Harness::step(0.1f);
    auto* app = dynamic_cast<TimelineLayer*>(pushed->getChildren().front());
    ASSERT_NE(app, nullptr);
    ASSERT_NE(app->getShopButton(), nullptr);
    TutorialSystem::getInstance()->step = TimelineLayer::kShopTutorialStep;
    TutorialSystem::getInstance()->active = true;

    app->getShopButton()->performClick();
    Harness::step(0.1f);
    EXPECT_EQ(opened, std::vector<std::string>{"VALENTINES_PROPOSAL"});
    EXPECT_EQ(Harness::runningScene(), shop);
    EXPECT_EQ(tabletClosed, 1);
    EXPECT_NE(TutorialSystem::getInstance()->step, TimelineLayer::kShopTutorialStep);
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(closing);
}

}  // namespace
