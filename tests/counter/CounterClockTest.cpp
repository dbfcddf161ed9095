// The day clock's displays over a table of remaining day parts: the clock text, the sun meter's colour and the
// last-hour blink, in a 12-hour and a 24-hour language; the blink starts and stops with the hour left.
#include "counter/CounterSceneFixture.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"

namespace {

using counter_test::CounterProbe;
using counter_test::CounterSceneTest;
using counter_test::Harness;

engine::Label* counterLabel(const std::string& name) { return dynamic_cast<engine::Label*>(Harness::findByName(name)); }

class CounterClockTest : public CounterSceneTest {};

TEST_F(CounterClockTest, TimeOfDayOverATableOfRemainingParts) {
    const engine::Color3B day = CounterLayer::kSunDayColor, evening = CounterLayer::kSunEveningColor,
                          late = CounterLayer::kSunLateColor;
    const struct {
        float remaining;
        const char* clock12;
        const char* clock24;
        engine::Color3B sun;
        bool blinking;
    } cases[] = {
        {1.0f, "12:00", "12:00", day, false},     {0.26f, "6:30", "18:30", day, false},
        {0.25f, "6:45", "18:45", evening, false},  // r above a quarter is needed for the day's colour
        {0.12f, "7:45", "19:45", late, false},     // 9 x 0.12 = 1.08: still an hour left
        {0.1f, "8:00", "20:00", late, true},       // 9 x 0.1 = 0.9: the last hour blinks
        {0.0005f, "8:45", "20:45", late, true},    // the day is over: two quick blinks
    };
    for (const char* language : {"en", "de"}) {
        profile->setCurrentLanguage(language);
        CounterProbe* counter = openCounter();
        ASSERT_NE(counter, nullptr);
        counter->setClosingHour(9);
        engine::Label* clock = counterLabel("clockLabel");
        engine::Label* meridiem = counterLabel("meridiemLabel");
        auto* sun = dynamic_cast<engine::ProgressTimer*>(Harness::findByName("sunMeter"));
        ASSERT_TRUE(clock && meridiem && sun);
        const bool twelveHours = std::string(language) == "en";
        EXPECT_EQ(meridiem->getString(), twelveHours ? "PM" : "") << language << ": the day has begun";
        for (const auto& c : cases) {
            counter->showTimeOfDay(1.0f);
            step(0.3f);
            counter->showTimeOfDay(c.remaining);
            step(0.25f);  // the sun's tint runs 0.2 s
            const std::string where = std::string(language) + " r=" + std::to_string(c.remaining);
            EXPECT_EQ(clock->getString(), twelveHours ? c.clock12 : c.clock24) << where;
            EXPECT_EQ(sun->getColor(), c.sun) << where;
            EXPECT_FLOAT_EQ(sun->getPercentage(), c.remaining * 100.0f) << where;
            EXPECT_EQ(clock->getNumberOfRunningActions() > 0, c.blinking) << where;
        }
    }
}

TEST_F(CounterClockTest, TheLastHourBlinksUntilTheClockIsSetBack) {
    CounterProbe* counter = openCounter();
    ASSERT_NE(counter, nullptr);
    counter->setClosingHour(9);
    engine::Label* clock = counterLabel("clockLabel");
    ASSERT_NE(clock, nullptr);

    counter->showTimeOfDay(0.1f);
    stepFrames(1);
    EXPECT_EQ(clock->getColor(), CounterLayer::kClockWarningColor) << "the blink starts red";
    step(1.05f);
    EXPECT_EQ(clock->getColor(), CounterLayer::kClockColor);
    counter->showTimeOfDay(0.09f);  // a blink already running goes on undisturbed
    step(1.0f);
    EXPECT_EQ(clock->getColor(), CounterLayer::kClockWarningColor);
    step(10.0f);
    EXPECT_GT(clock->getNumberOfRunningActions(), 0u) << "it blinks for as long as the hour lasts";

    counter->showTimeOfDay(0.5f);
    EXPECT_EQ(clock->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(clock->getColor(), CounterLayer::kClockColor);

    // At the very end it blinks twice and stays red.
    counter->showTimeOfDay(0.0f);
    EXPECT_EQ(clock->getColor(), CounterLayer::kClockWarningColor);
    step(0.05f);
    EXPECT_EQ(clock->getColor(), CounterLayer::kClockColor);
    step(0.15f);
    EXPECT_EQ(clock->getColor(), CounterLayer::kClockWarningColor);
    step(1.0f);
    EXPECT_EQ(clock->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(clock->getColor(), CounterLayer::kClockWarningColor);
}

}  // namespace
