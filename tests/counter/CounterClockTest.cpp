// The day clock's displays at the counter over a day of 18 seconds (two seconds an in-game hour): the clock
// text in a 12-hour and a 24-hour language, the sun meter's part and colour, the red blink of the last hour
// and the two quick blinks at closing. The clock's rules themselves are tested without a scene
// (CounterDayClockTest).
#include "counter/CounterSceneFixture.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"

namespace {

using counter_test::CounterSceneTest;
using counter_test::Harness;

engine::Label* clockLabelNamed(const std::string& name) {
    return dynamic_cast<engine::Label*>(Harness::findByName(name));
}

class CounterClockTest : public CounterSceneTest {
protected:
    static constexpr int kDay = 6;
    static constexpr float kDayLength = 18.0f;
    void SetUp() override {
        CounterSceneTest::SetUp();
        useDayLengths({150, 160, 170, 180, 190, static_cast<int>(kDayLength)});
        useVisitTable("");  // ordinary customers only
        ownTheTablet();
    }
};

TEST_F(CounterClockTest, TheMeridiemShowsOnlyWithATwelveHourClock) {
    for (const char* language : {"en", "de"}) {
        SCOPED_TRACE(language);
        profile->setCurrentLanguage(language);
        ASSERT_NE(openCounter(kDay), nullptr);
        engine::Label* clock = clockLabelNamed("clockLabel");
        engine::Label* meridiem = clockLabelNamed("meridiemLabel");
        ASSERT_TRUE(clock && meridiem);
        EXPECT_EQ(clock->getString(), "12:00");
        EXPECT_EQ(meridiem->getString(), std::string(language) == "en" ? "PM" : "") << "the day has begun";
    }
}

TEST_F(CounterClockTest, TheDisplaysFollowTheRunningDayAndTheLastHourBlinks) {
    CounterLayer* counter = openCounter(kDay);
    ASSERT_NE(counter, nullptr);
    engine::Label* clock = clockLabelNamed("clockLabel");
    auto* sun = dynamic_cast<engine::ProgressTimer*>(Harness::findByName("sunMeter"));
    ASSERT_TRUE(clock && sun);
    ASSERT_TRUE(stepUntilTheClockRuns(counter)) << "the first customer starts the clock";
    const double started = Harness::elapsedSeconds();
    auto runTo = [&](float second) { step(second - static_cast<float>(Harness::elapsedSeconds() - started)); };

    const engine::Color3B day = CounterDayClock::kSunDayColor, evening = CounterDayClock::kSunEveningColor,
                          late = CounterDayClock::kSunLateColor;
    // Each row halfway through a quarter hour; the sun's colour once its 0.2 s tint has run.
    const struct {
        float second;
        const char* clock12;
        const char* clock24;
        const engine::Color3B* sun;
        bool blinking;
    } cases[] = {
        {9.25f, "4:30", "16:30", &day, false},
        {14.25f, "7:00", "19:00", &evening, false},
        {15.875f, "7:45", "19:45", nullptr, false},  // still an hour left
        {16.75f, "8:15", "20:15", &late, true},      // the last hour blinks
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.second);
        runTo(c.second);
        EXPECT_EQ(clock->getString(), c.clock12);
        if (c.sun) {
            EXPECT_EQ(sun->getColor(), *c.sun);
        }
        EXPECT_NEAR(sun->getPercentage(), (1.0f - c.second / kDayLength) * 100.0f, 0.2f);
        EXPECT_EQ(clock->getNumberOfRunningActions() > 0, c.blinking);
        profile->setCurrentLanguage("de");
        stepFrames(1);
        EXPECT_EQ(clock->getString(), c.clock24) << "a language of 24 hours";
        profile->setCurrentLanguage("en");
        stepFrames(1);
    }

    // The last hour: red for a second, then the clock's own colour for a second, for as long as the hour lasts.
    runTo(16.9f);
    EXPECT_EQ(clock->getColor(), CounterDayClock::kClockWarningColor) << "the blink starts red, for a second";
    runTo(17.1f);
    EXPECT_EQ(clock->getColor(), CounterDayClock::kClockColor);
    runTo(17.9f);
    EXPECT_GT(clock->getNumberOfRunningActions(), 0u);

    // Closing time: two quick blinks, and the clock stays red.
    ASSERT_TRUE(stepUntil([&] { return !counter->isClockRunning(); }, 1.0f, 1.0f / 90.0f));
    EXPECT_EQ(clock->getString(), "9:00");
    step(0.05f);
    EXPECT_EQ(clock->getColor(), CounterDayClock::kClockColor);
    step(1.5f);
    EXPECT_EQ(clock->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(clock->getColor(), CounterDayClock::kClockWarningColor);
}

}  // namespace
