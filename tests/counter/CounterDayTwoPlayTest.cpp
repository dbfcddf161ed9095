// A day-2 save played from the counter through the night to the next day's counter: the day ends, the night
// plays its receipt, "Okay" and "Next Day" are clicked, the news is tapped through and day 3's counter
// opens, with day 3 saved.
#include <string>

#include "core/KeyValueStorage.h"
#include "counter/CounterSceneFixture.h"
#include "engine/scene/Label.h"
#include "game/days/DayScenes.h"
#include "night/NightLayer.h"

namespace {

using counter_test::CounterSceneTest;
using counter_test::Harness;

class CounterDayTwoPlayTest : public CounterSceneTest {
protected:
    // Whether the node of that name is on screen.
    static bool showing(const std::string& name) { return shownOnScreen(Harness::findByName(name)); }

    // Steps until the node shows (at most `seconds`).
    bool waitFor(const std::string& name, float seconds) {
        for (float t = 0; t < seconds && !showing(name); t += 0.1f) step(0.1f);
        return showing(name);
    }

    // Clicks the node shown under that name.
    bool click(const std::string& name) {
        engine::Node* node = Harness::findByName(name);
        if (!node || !input().tapNode(node)) return false;
        step(0.1f);
        return true;
    }

    static std::string dayText() {
        auto* label = dynamic_cast<engine::Label*>(Harness::findByName("dayLabel"));
        return label ? label->getString() : std::string();
    }
};

TEST_F(CounterDayTwoPlayTest, FromTheCounterThroughTheNightToTheNextCounter) {
    profile->setDay(2);
    profile->setFunds(500);
    profile->save();
    DayScenes(*manager, *PlayerProfile::getInstance()).goToCounterScene(false, false);
    ASSERT_TRUE(waitFor("counter", 3.0f));
    EXPECT_EQ(dayText(), "DAY: 2");

    auto* counter = dynamic_cast<CounterLayer*>(Harness::findByName("counter"));
    ASSERT_NE(counter, nullptr);
    // The day ends before the first customer (the counter's own tests play customers and closing time).
    counter->endDay();

    ASSERT_TRUE(waitFor("night", 8.0f)) << "the night opens";
    ASSERT_TRUE(waitFor("okayButton", 10.0f)) << "the receipt plays to its end";
    ASSERT_TRUE(click("okayButton"));
    ASSERT_TRUE(waitFor("dayButton", 3.0f));
    ASSERT_TRUE(click("dayButton"));

    // The news show of day 3, tapped through to the counter.
    ASSERT_TRUE(waitFor("news", 4.0f));
    const engine::Size size = engine::Director::getInstance()->getWinSize();
    // The real show waits for taps, and its guests walk in and out whatever is tapped meanwhile.
    for (int i = 0; i < 300 && !showing("counter"); ++i) {
        input().tap(engine::Vec2(size.width / 2, size.height / 2));
        step(0.1f);
    }
    ASSERT_TRUE(waitFor("counter", 3.0f));
    EXPECT_EQ(dayText(), "DAY: 3");
    EXPECT_FALSE(showing("night"));
    velmora::KeyValueStorage saved("profile.dat");
    EXPECT_EQ(saved.getLong("day", 0), 3) << "the third day is the saved one";
}

}  // namespace
