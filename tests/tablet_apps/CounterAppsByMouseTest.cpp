// The tablet's apps as a player meets them at the counter, by taps and keys: an achievement's notice drops down
// and a tap on it opens the achievements with the counter's time; a row is claimed, then the rest, and Escape
// returns to the counter. An event's start line opens the story timeline, whose tabs answer taps, and Escape
// returns to the counter again.
#include <gtest/gtest.h>

#include <string>

#include "core/CalendarDates.h"
#include "core/ProfileWriteMode.h"
#include "counter/CounterSceneFixture.h"
#include "engine/events/EventKeyboard.h"
#include "game/achievements/AchievementSystem.h"
#include "game/events/EventSystem.h"
#include "quests/MypadLayer.h"
#include "quests/tablet/AchievementLayer.h"
#include "quests/tablet/AchievementViewItem.h"
#include "quests/tablet/TimelineLayer.h"
#include "support/FakeConfigServer.h"
#include "ui/NotificationPopup.h"

namespace counter_apps_test {
namespace {

using engine::testing::Harness;

class CounterAppsByMouse : public counter_test::CounterSceneTest {
protected:
    template <class T>
    static T* frontLayer() {
        engine::Scene* scene = Harness::runningScene();
        if (!scene) return nullptr;
        for (engine::Node* child : scene->getChildren())
            if (auto* layer = dynamic_cast<T*>(child)) return layer;
        return nullptr;
    }
    static NotificationPopup* noticeUnder(engine::Node* root) {
        if (auto* notice = dynamic_cast<NotificationPopup*>(root)) return notice;
        for (engine::Node* child : root->getChildren())
            if (NotificationPopup* notice = noticeUnder(child)) return notice;
        return nullptr;
    }
    static NotificationPopup* shownNotice() {
        engine::Scene* scene = Harness::runningScene();
        return scene ? noticeUnder(scene) : nullptr;
    }
    // The Valentine event running since three days, its story at its second step.
    static void runValentineStory() {
        RemoteConfig::destroyInstance();
        const int64_t now = getServerTime();
        engine::ValueMap values;
        values["VALENTINES_23_ENABLED"] = engine::Value(true);
        values["VALENTINES_23_START_DATE"] = engine::Value(formatMonthDay(now - 3 * 86400));
        values["VALENTINES_23_END_DATE"] = engine::Value(formatMonthDay(now + 10 * 86400));
        RemoteConfig* config = RemoteConfig::getInstance();
        config->setTransport(std::make_unique<FakeConfigServer>(values));
        config->request([](bool) {});
        PlayerProfile::getInstance()->setEventStarted("VALENTINES_23_PROPOSAL", true);
        PlayerProfile::getInstance()->setEventProgress("VALENTINES_23_PROPOSAL", 2);
        EventSystem::getInstance()->loadStories();
    }
};

TEST_F(CounterAppsByMouse, TheNoticeOpensTheAchievementsAndTheEventLineTheTimeline) {
    ownTheTablet();
    profile->activateUpgrade(WriteMode::Active, "MyPad");  // the tablet is switched on
    CounterLayer* counter = openCounter(6);
    ASSERT_NE(counter, nullptr);
    holdArrivals(counter);
    engine::Scene* counterScene = Harness::runningScene();
    step(1.0f);

    AchievementSystem* achievements = AchievementSystem::getInstance();
    const std::vector<AchievementInfo> listed = achievements->getVisibleAchievements();
    ASSERT_FALSE(listed.empty());
    const AchievementInfo done = listed.front();
    int tab = 0;
    for (int i = 1; i < AchievementLayer::kCategories; ++i)
        if (done.category == AchievementLayer::CATEGORY_NAMES[size_t(i)]) tab = i;
    ASSERT_NE(tab, 0) << done.category;
    achievements->completeAchievement(done.id);
    NotificationPopup* notice = nullptr;
    ASSERT_TRUE(stepUntil([&] { return (notice = shownNotice()) != nullptr; }, 2.0f, 0.05f)) << "the notice drops";
    step(0.3f);  // down in full
    ASSERT_TRUE(input().tapNode(notice->getPanel()));
    step(0.5f);
    auto* app = frontLayer<AchievementLayer>();
    ASSERT_NE(app, nullptr) << "the tap opens the achievements";

    const int gemsBefore = profile->getGems();
    ASSERT_TRUE(input().tapNode(app->getCategoryButton(tab)));
    const auto& rows = app->getRowViews(tab);
    ASSERT_FALSE(rows.empty());
    ASSERT_NE(rows.front()->getClaimButton(), nullptr);
    ASSERT_TRUE(input().tapNode(rows.front()->getClaimButton())) << "the finished one is on top";
    step(0.5f);
    EXPECT_GT(profile->getGems(), gemsBefore);
    EXPECT_TRUE(profile->isAchievementReported(done.id));
    input().tapNode(app->getClaimAllButton(tab));
    step(0.5f);
    input().pressKey(engine::EventKeyboard::KeyCode::KEY_ESCAPE);
    step(0.5f);
    EXPECT_EQ(Harness::runningScene(), counterScene) << "Escape returns to the counter";

    // An event's start line takes the player to its story.
    runValentineStory();
    counter->openEventTimeline();
    step(0.5f);
    auto* timeline = frontLayer<TimelineLayer>();
    ASSERT_NE(timeline, nullptr);
    EXPECT_EQ(timeline->getCurrentCategory(), TimelineLayer::kStoryTab);
    ASSERT_TRUE(input().tapNode(Harness::findByName(timeline, "tab_chapter")));
    EXPECT_EQ(timeline->getCurrentCategory(), TimelineLayer::kChaptersTab);
    EXPECT_TRUE(Harness::findByName(timeline, "page_chapters")->isVisible());
    ASSERT_TRUE(input().tapNode(Harness::findByName(timeline, "tab_story")));
    EXPECT_TRUE(Harness::findByName(timeline, "page_story")->isVisible());
    // The timeline lies over the tablet: Escape leaves the timeline for the tablet, a second closes the tablet.
    input().pressKey(engine::EventKeyboard::KeyCode::KEY_ESCAPE);
    step(0.5f);
    EXPECT_NE(frontLayer<MypadLayer>(), nullptr) << "the tablet the timeline was opened over";
    input().pressKey(engine::EventKeyboard::KeyCode::KEY_ESCAPE);
    step(0.5f);
    EXPECT_EQ(Harness::runningScene(), counterScene);
}

}  // namespace
}  // namespace counter_apps_test
