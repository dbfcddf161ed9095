// The counter's day clock without a scene: frames move it only once the day has begun and the clock runs, the
// first days move it by departures instead, closing time stops it once, a worn oven sparks once; the sun's
// colour and the clock's blink over a table of remaining day parts; the walk-in chance and window.
#include <gtest/gtest.h>

#include "counter/CounterDayClock.h"

namespace {

using Blink = CounterDayClock::Blink;

TEST(CounterDayClockTest, OnTheFirstDaysOnlyDeparturesMoveTheClockAndLaterFramesDo) {
    for (int day : {2, 3, 4}) {
        SCOPED_TRACE(day);
        CounterDayClock clock(day, 100.0f, 9, -1);
        clock.begin();
        clock.start();
        clock.advance(2.0f);
        if (day <= CounterDayClock::kLastScriptedDay) {
            EXPECT_FLOAT_EQ(clock.elapsed(), 1.0f) << "frames leave the clock at its first second";
            clock.customerLeft(30.0f);
            EXPECT_FLOAT_EQ(clock.elapsed(), 31.0f) << "a departure moves it by a step";
            clock.advance(1.0f);
            EXPECT_FLOAT_EQ(clock.elapsed(), 31.0f);
            clock.customerLeft(200.0f);
            EXPECT_FLOAT_EQ(clock.elapsed(), 100.0f) << "never past closing";
        } else {
            EXPECT_FLOAT_EQ(clock.elapsed(), 2.0f) << "frames move the clock";
            clock.customerLeft(30.0f);
            EXPECT_FLOAT_EQ(clock.elapsed(), 2.0f) << "a departure does not";
        }
    }
}

TEST(CounterDayClockTest, NothingMovesBeforeTheDayBeginsAndTheClockStarts) {
    CounterDayClock clock(6, 100.0f, 9, -1);
    clock.start();
    clock.advance(5.0f);
    EXPECT_FLOAT_EQ(clock.elapsed(), 0.0f) << "the day has not begun";
    clock.begin();
    clock.stop();
    clock.advance(5.0f);
    EXPECT_FLOAT_EQ(clock.elapsed(), 0.0f) << "the clock waits for the first customer";
    EXPECT_FLOAT_EQ(clock.remaining(), 1.0f);
    clock.start();
    clock.advance(25.0f);
    EXPECT_FLOAT_EQ(clock.remaining(), 0.75f);
    EXPECT_FLOAT_EQ(clock.dayFraction(), 0.25f);
}

TEST(CounterDayClockTest, AHeldClockStaysShortOfClosingUntilLetGo) {
    CounterDayClock clock(70, 10.0f, 9, -1);
    clock.begin();
    clock.start();
    clock.holdBeforeClosing(true);
    clock.advance(9.5f);
    for (int frame = 0; frame < 100; ++frame) EXPECT_FALSE(clock.advance(0.5f).closing);
    EXPECT_TRUE(clock.isRunning());
    EXPECT_FALSE(clock.atClosing()) << "the shop is still open";
    EXPECT_GT(clock.remaining(), 0.0f);
    clock.holdBeforeClosing(false);
    EXPECT_TRUE(clock.advance(0.6f).closing) << "let go, the clock reaches closing at once";
    EXPECT_FALSE(clock.isRunning());
}

TEST(CounterDayClockTest, ClosingTimeComesOnceAndStopsTheClockAtTheDaysEnd) {
    CounterDayClock clock(6, 10.0f, 9, -1);
    clock.begin();
    clock.start();
    EXPECT_FALSE(clock.advance(10.0f).closing) << "closing comes only past the day's length";
    EXPECT_TRUE(clock.isRunning());
    const CounterDayClock::Tick last = clock.advance(0.5f);
    EXPECT_TRUE(last.closing);
    EXPECT_FALSE(clock.isRunning());
    EXPECT_FLOAT_EQ(clock.elapsed(), 10.0f);
    EXPECT_TRUE(clock.atClosing());
    EXPECT_FALSE(clock.advance(1.0f).closing) << "a stopped clock brings no second closing";

    CounterDayClock contest(6, 10.0f, 9, -1);
    contest.runToClosing();
    EXPECT_TRUE(contest.atClosing());
    EXPECT_FLOAT_EQ(contest.remaining(), 0.0f);
}

TEST(CounterDayClockTest, AWornOvenSparksOnceAfterItsSecond) {
    CounterDayClock clock(6, 100.0f, 9, 5);
    clock.begin();
    clock.start();
    EXPECT_FALSE(clock.advance(5.0f).ovenSparks) << "not yet past the fifth second";
    EXPECT_TRUE(clock.advance(0.1f).ovenSparks);
    EXPECT_FALSE(clock.advance(10.0f).ovenSparks) << "once";

    CounterDayClock sound(6, 100.0f, 9, -1);
    sound.begin();
    sound.start();
    EXPECT_FALSE(sound.advance(50.0f).ovenSparks) << "an oven in order never sparks";
}

TEST(CounterDayClockTest, TheSunAndTheBlinkOverATableOfRemainingParts) {
    const engine::Color3B day = CounterDayClock::kSunDayColor, evening = CounterDayClock::kSunEveningColor,
                          late = CounterDayClock::kSunLateColor;
    const struct {
        float remaining;
        engine::Color3B sun;
        Blink blink;
    } cases[] = {
        {1.5f, day, Blink::None},         // clamped to the whole day
        {1.0f, day, Blink::None},         // the opening
        {0.26f, day, Blink::None},        // above a quarter: the day's colour
        {0.25f, evening, Blink::None},    // a quarter is the evening already
        {0.126f, evening, Blink::None},   // above an eighth
        {0.125f, late, Blink::None},      // an eighth is late
        {0.12f, late, Blink::None},       // 9 x 0.12 = 1.08: still an hour left
        {0.1f, late, Blink::LastHour},    // 9 x 0.1 = 0.9: the last hour blinks
        {0.001f, late, Blink::LastHour},  // still the last hour
        {0.0005f, late, Blink::DayOver},  // the day is over: two quick blinks
        {0.0f, late, Blink::DayOver},     // closing time
        {-1.0f, late, Blink::DayOver},    // clamped to closing time
    };
    const CounterDayClock clock(6, 100.0f, 9, -1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.remaining);
        EXPECT_EQ(CounterDayClock::sunColor(c.remaining), c.sun);
        EXPECT_EQ(clock.blinkFor(c.remaining), c.blink);
    }
    // A longer day (the "Longer Days" upgrade closes at ten) has its last hour later in the day's part.
    const CounterDayClock longer(6, 100.0f, 10, -1);
    EXPECT_EQ(longer.blinkFor(0.1f), Blink::None);
    EXPECT_EQ(longer.blinkFor(0.09f), Blink::LastHour);
}

TEST(CounterDayClockTest, WalkInChanceAndWindow) {
    EXPECT_EQ(CounterDayClock::walkInChance(2, 0), 50) << "ad level 2";
    EXPECT_EQ(CounterDayClock::walkInChance(2, 7), 50) << "the ad wins over the story";
    EXPECT_EQ(CounterDayClock::walkInChance(-1, 7), 17) << "chapter-4 progress 7";
    EXPECT_EQ(CounterDayClock::walkInChance(-1, 1), 65);
    EXPECT_EQ(CounterDayClock::walkInChance(-1, 0), 75);
    EXPECT_TRUE(CounterDayClock::walkInWindowOpen(0.74f, 0.0f));
    EXPECT_FALSE(CounterDayClock::walkInWindowOpen(0.75f, 0.0f));
    EXPECT_FALSE(CounterDayClock::walkInWindowOpen(0.51f, 0.5f)) << "one roll per 1.5 % of the day";
    EXPECT_TRUE(CounterDayClock::walkInWindowOpen(0.52f, 0.5f));

    // The clock remembers the roll it made: the next one waits for the next 1.5 % of the day.
    CounterDayClock clock(6, 100.0f, 9, -1);
    clock.begin();
    clock.start();
    EXPECT_FALSE(clock.walkInWindowOpen()) << "not at the opening";
    clock.advance(10.0f);
    ASSERT_TRUE(clock.walkInWindowOpen());
    clock.markWalkInRoll();
    clock.advance(1.0f);
    EXPECT_FALSE(clock.walkInWindowOpen());
    clock.advance(1.0f);
    EXPECT_TRUE(clock.walkInWindowOpen());
}

}  // namespace
