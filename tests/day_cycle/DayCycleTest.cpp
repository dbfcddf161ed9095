// The day cycle played in the running engine: the day's opening fades into the news, taps go through the
// news show's items to the counter, the day's end stores the next day and opens the night; on day 1 the counter
// opens at once.
#include <gtest/gtest.h>

#include <string>

#include "core/CSVManager.h"
#include "core/KeyValueStorage.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "counter/CounterLayer.h"
#include "decor/ShopInteriorController.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/services/Director.h"
#include "game/GameManager.h"
#include "game/days/DayScenes.h"
#include "game/loading/GameDataLoad.h"
#include "support/RunningSceneTest.h"
#include "support/TempWritableFolder.h"
#include "support/WiredLayers.h"

namespace {

using engine::testing::Harness;

class DayCycle : public test_support::RunningSceneTest {
protected:
    void SetUp() override {
        RunningSceneTest::SetUp();
        ASSERT_TRUE(folder_.create("daycycle"));
        engine::resetLogOnce();
        // Noon on 15 June 2023 (UTC, as the tests run).
        setLocalClock([] { return int64_t(1686830400); });
        setServerClockOffset(0);
        RemoteConfig::destroyInstance();
        PlayerProfile::destroyInstance();
        GameManager::destroyInstance();
        CSVManager::destroyInstance();
        PlayerProfile::getInstance()->load();
        GameDataLoad::getInstance()->load();
        profile = PlayerProfile::getInstance();
    }
    void TearDown() override {
        Harness::reset();
        GameManager::destroyInstance();
        CSVManager::destroyInstance();
        PlayerProfile::destroyInstance();
        RemoteConfig::destroyInstance();
        setLocalClock(nullptr);
        RunningSceneTest::TearDown();
    }

    static bool showing(const std::string& name) { return Harness::findByName(name) != nullptr; }

    // Taps the middle of the screen until the counter shows (at most `taps` times).
    void tapThroughTheNews(int taps) {
        const engine::Size size = engine::Director::getInstance()->getWinSize();
        for (int i = 0; i < taps && !showing("counter"); ++i) {
            input().tap(engine::Vec2(size.width / 2, size.height / 2));
            step(0.05f);
        }
        step(1.2f);
    }

    static std::string newsText() {
        auto* label = dynamic_cast<engine::Label*>(Harness::findByName("newsText"));
        return label ? label->getString() : std::string();
    }

    PlayerProfile* profile = nullptr;
    test_support::TempWritableFolder folder_;
};

TEST_F(DayCycle, NewsThenCounterThenTheNextDay) {
    profile->setDay(2);
    DayScenes(*GameManager::getInstance(), *PlayerProfile::getInstance()).goToNewsScene();
    step(0.2f);
    // The day's opening (which counts the login) is made only once the screen is black.
    EXPECT_FALSE(showing("news"));
    EXPECT_EQ(profile->getCurrentLoginStreak(), 0u);
    step(1.0f);
    ASSERT_TRUE(showing("news"));
    EXPECT_FALSE(showing("counter"));
    EXPECT_EQ(profile->getCurrentLoginStreak(), 1u);
    // After the channel's emblem has spun in, the first greeting opens a first day's news, and the show marks
    // it seen.
    step(2.5f);
    EXPECT_TRUE(profile->getBool("HAS_SEEN_LOG_IN_FIRST", false));
    EXPECT_TRUE(profile->getBool("HAS_SEEN_LOG_IN_TODAY", false));
    EXPECT_FALSE(newsText().empty());

    // An item stays until tapped: the first tap completes its typing, the next goes on.
    const std::string first = newsText();
    step(6.0f);
    EXPECT_EQ(newsText(), first);
    const engine::Size size = engine::Director::getInstance()->getWinSize();
    input().tap(engine::Vec2(size.width / 2, size.height / 2));
    step(0.05f);
    input().tap(engine::Vec2(size.width / 2, size.height / 2));
    step(0.05f);
    EXPECT_NE(newsText(), first);
    EXPECT_TRUE(showing("news"));

    tapThroughTheNews(160);
    ASSERT_TRUE(showing("counter"));
    EXPECT_FALSE(showing("news"));

    auto* counter = dynamic_cast<CounterLayer*>(Harness::findByName("counter"));
    ASSERT_NE(counter, nullptr);
    counter->endDay();
    counter->endDay();
    step(0.1f);
    EXPECT_EQ(profile->getDay(), 3u) << "one day ends, however often its end is asked for";
    velmora::KeyValueStorage saved("profile.dat");
    EXPECT_EQ(saved.getLong("day", 0), 3) << "the new day is on disk";
    step(1.2f);
    EXPECT_TRUE(showing("night")) << "the day's end opens the night";
    EXPECT_FALSE(showing("counter"));
}

TEST_F(DayCycle, Day1OpensTheCounter) {
    profile->setDay(1);
    // A story day of rain: with no weather stored yet, the profile asks the day rules.
    profile->setChapter1Progress(6);
    DayScenes(*GameManager::getInstance(), *PlayerProfile::getInstance()).goToNewsScene();
    step(1.2f);
    EXPECT_TRUE(showing("counter"));
    EXPECT_FALSE(showing("news"));
    auto* dayLabel = dynamic_cast<engine::Label*>(Harness::findByName("dayLabel"));
    ASSERT_NE(dayLabel, nullptr);
    EXPECT_EQ(dayLabel->getString(), "DAY: 1");
    auto* counter = dynamic_cast<CounterLayer*>(Harness::findByName("counter"));
    ASSERT_NE(counter, nullptr);
    ASSERT_NE(counter->getShopInterior(), nullptr);
    EXPECT_NE(counter->getShopInterior()->getRainNode(), nullptr) << "the shop shows the rain";
}

TEST_F(DayCycle, TheTitleAndTheCalmCounterAreReachedThroughTheFade) {
    DayScenes::goToZenCounterScene();
    step(1.2f);
    EXPECT_TRUE(showing("zenCounter"));
    DayScenes::goToTitleScene();
    step(1.2f);
    EXPECT_TRUE(showing("intro"));
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackSize(), 1u);
}

}  // namespace
