/*
 * Drives a Scheduler by hand with fixed steps of 1/90 s and counts the calls its callbacks get, so
 * that expectations are exact frame numbers and no wall clock is involved. A table covers how
 * interval, repeat and delay combine; the tests after it cover replacing, pausing, changes made
 * from inside a callback, order within a frame, time scale, exceptions and queued functions. Each
 * test builds its own Scheduler, so nothing carries over between them. Targets are mostly plain
 * local ints whose addresses serve as identity; their values are not used.
 */
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/services/Scheduler.h"

namespace {

using engine::Scheduler;
// Ninety steps make one second, so seconds turn into frames by multiplying by 90: 0.5 s is 45
// frames and 0.1 s is 9.
constexpr float kFrame = 1.0f / 90.0f;

void stepFrames(Scheduler& s, int frames, float dt = kFrame) {
    for (int i = 0; i < frames; ++i) s.update(dt);
}

struct TimerCase {
    const char* name;
    float interval;
    // Counts the calls after the first one, so 2 gives three calls and 0 gives one.
    unsigned repeat;
    // Seconds before the first call. With a delay of 0 and an interval above 0, the first call
    // comes after one full interval.
    float delay;
    int frames;
    int expectedCalls;
};

class SchedulerTimerTable : public ::testing::TestWithParam<TimerCase> {};

TEST_P(SchedulerTimerTable, CallCount) {
    const TimerCase& c = GetParam();
    Scheduler s;
    int target = 0;
    int calls = 0;
    // The arguments after the interval are repeat, delay, the paused flag and the key.
    s.schedule([&](float) { ++calls; }, &target, c.interval, c.repeat, c.delay, false, "t");
    stepFrames(s, c.frames);
    EXPECT_EQ(calls, c.expectedCalls);
}

// DelayThenInterval fires at 0.5 s, 0.75 s and 1.0 s, so the third call lands on the last of its
// 90 frames. DelayThenEveryFrame starts after about 9 frames, runs on four frames in a row and
// then stays silent for the rest of its 30.
INSTANTIATE_TEST_SUITE_P(
    Semantics, SchedulerTimerTable,
    ::testing::Values(
        TimerCase{"EveryFrame", 0, engine::REPEAT_FOREVER, 0, 10, 10},
        TimerCase{"RepeatTwoMeansThreeCalls", 0, 2, 0, 10, 3}, TimerCase{"RepeatZeroIsOnce", 0, 0, 0, 10, 1},
        TimerCase{"HalfSecondNotYet", 0.5f, engine::REPEAT_FOREVER, 0, 44, 0},
        TimerCase{"HalfSecondOnFrame45", 0.5f, engine::REPEAT_FOREVER, 0, 45, 1},
        TimerCase{"HalfSecondTwicePerSecond", 0.5f, engine::REPEAT_FOREVER, 0, 90, 2},
        // 0.25 s is 22.5 frames: the leftover carries over, so a second holds four calls, not three.
        TimerCase{"QuarterSecondKeepsRemainder", 0.25f, engine::REPEAT_FOREVER, 0, 90, 4},
        TimerCase{"OnceAfterDelayNotYet", 0, 0, 1.0f, 89, 0}, TimerCase{"OnceAfterDelay", 0, 0, 1.0f, 90, 1},
        TimerCase{"OnceAfterDelayOnlyOnce", 0, 0, 1.0f, 300, 1}, TimerCase{"DelayThenInterval", 0.25f, 2, 0.5f, 90, 3},
        TimerCase{"DelayThenEveryFrame", 0, 3, 0.1f, 30, 4}),
    [](const ::testing::TestParamInfo<TimerCase>& info) { return std::string(info.param.name); });

TEST(Scheduler, CallbackReceivesTimeSinceItsPreviousCall) {
    Scheduler s;
    int target = 0;
    std::vector<float> dts;
    // The overload without repeat and delay keeps repeating: interval, paused flag, key.
    s.schedule([&](float dt) { dts.push_back(dt); }, &target, 0.5f, false, "t");
    stepFrames(s, 90);
    // An assertion rather than an expectation, because the lines below index the vector.
    ASSERT_EQ(dts.size(), 2u);
    EXPECT_NEAR(dts[0], 0.5f, 1e-4);
    EXPECT_NEAR(dts[1], 0.5f, 1e-4);
}

// A callback is identified by its key together with its target. Scheduling the same pair again
// swaps the function, so the first lambda is gone before any frame has run.
TEST(Scheduler, ReschedulingAKeyReplacesTheCallback) {
    Scheduler s;
    int target = 0, other = 0;
    int first = 0, second = 0, otherCalls = 0;
    s.schedule([&](float) { ++first; }, &target, 0, false, "key");
    s.schedule([&](float) { ++otherCalls; }, &other, 0, false, "key");  // same key, other target: independent
    s.schedule([&](float) { ++second; }, &target, 0, false, "key");
    stepFrames(s, 3);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 3);
    EXPECT_EQ(otherCalls, 3);
    s.unschedule("key", &target);
    EXPECT_FALSE(s.isScheduled("key", &target));
    EXPECT_TRUE(s.isScheduled("key", &other));
}

TEST(Scheduler, PausedTargetNeitherRunsNorAccumulatesTime) {
    Scheduler s;
    int target = 0;
    int timerCalls = 0, updateCalls = 0;
    // scheduleUpdate takes an object with an update(float) method; the counter sits outside it,
    // behind a pointer.
    struct Updater {
        int* calls;
        void update(float) { ++*calls; }
    } updater{&updateCalls};
    s.schedule([&](float) { ++timerCalls; }, &target, 0.5f, false, "t");
    s.scheduleUpdate(&updater, 0, false);
    stepFrames(s, 30);
    s.pauseTarget(&target);
    s.pauseTarget(&updater);
    EXPECT_TRUE(s.isTargetPaused(&target));
    // 200 frames are about 2.2 s, enough for four calls of the 0.5 s timer if paused time counted.
    // Only the 30 frames before the pause may be kept.
    stepFrames(s, 200);
    EXPECT_EQ(timerCalls, 0);
    EXPECT_EQ(updateCalls, 30);
    s.resumeTarget(&target);
    s.resumeTarget(&updater);
    stepFrames(s, 14);
    EXPECT_EQ(timerCalls, 0);  // 44 frames of running time so far
    stepFrames(s, 1);
    EXPECT_EQ(timerCalls, 1);
    EXPECT_EQ(updateCalls, 45);
}

TEST(Scheduler, ScheduledWhilePausedStartsPausedButJoinsAPausedTarget) {
    Scheduler s;
    int target = 0;
    int a = 0, b = 0;
    // Nothing is scheduled for the target yet, so here the flag does decide that it starts paused.
    s.schedule([&](float) { ++a; }, &target, 0, true, "a");
    // The target's state wins over the flag of a later schedule.
    s.schedule([&](float) { ++b; }, &target, 0, false, "b");
    stepFrames(s, 3);
    EXPECT_EQ(a + b, 0);
    s.resumeTarget(&target);
    stepFrames(s, 3);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 3);
}

// The callback removes itself, removes another target and adds a third while the scheduler is
// walking its entries. "self" is scheduled before "victim" and so runs first in each frame, which
// is why the victim misses the third one.
TEST(Scheduler, CallbacksMayUnscheduleAndScheduleDuringTheFrame) {
    Scheduler s;
    int self = 0, victim = 0, late = 0;
    int selfCalls = 0, victimCalls = 0, lateCalls = 0;
    s.schedule(
        [&](float) {
            if (++selfCalls == 3) {
                s.unschedule("self", &self);
                s.unscheduleAllForTarget(&victim);
                s.schedule([&](float) { ++lateCalls; }, &late, 0, false, "late");
            }
        },
        &self, 0, false, "self");
    s.schedule([&](float) { ++victimCalls; }, &victim, 0, false, "victim");
    stepFrames(s, 3);
    EXPECT_EQ(selfCalls, 3);
    EXPECT_EQ(victimCalls, 2);  // removed before its turn in the third frame
    EXPECT_EQ(lateCalls, 0);    // scheduled during a frame: first runs on the next one
    stepFrames(s, 5);
    EXPECT_EQ(selfCalls, 3);
    EXPECT_EQ(victimCalls, 2);
    EXPECT_EQ(lateCalls, 5);
}

TEST(Scheduler, LastCallOfAOnceTimerMayScheduleTheSameKeyAgain) {
    Scheduler s;
    int target = 0;
    int calls = 0;
    // The function has to be a named variable captured by reference, since it passes itself to
    // schedule.
    std::function<void(float)> again = [&](float) {
        // With repeat 0 this call is also the timer's last, so tidying up the finished timer must
        // not take the new one with the same key; the count would then stop at 1. Calls one and
        // two add a link, the third adds none, and the three delays of about 9 frames fit well
        // inside 90.
        if (++calls < 3) s.schedule(again, &target, 0, 0, 0.1f, false, "chain");
    };
    s.schedule(again, &target, 0, 0, 0.1f, false, "chain");
    stepFrames(s, 90);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(s.isScheduled("chain", &target));
}

TEST(Scheduler, UpdatesRunByPriorityBeforeTimers) {
    Scheduler s;
    std::vector<std::string> order;
    struct Recorder {
        std::vector<std::string>* order;
        std::string name;
        void update(float) { order->push_back(name); }
    };
    Recorder late{&order, "p5"}, zeroA{&order, "p0a"}, zeroB{&order, "p0b"}, early{&order, "p-1"},
        system{&order, "system"};
    int timerTarget = 0;
    // Scheduled first on purpose: timers still come after all the updates. Among updates the lower
    // priority runs first, and equal ones keep the order in which they were scheduled.
    s.schedule([&](float) { order.push_back("timer"); }, &timerTarget, 0, false, "t");
    s.scheduleUpdate(&late, 5, false);
    s.scheduleUpdate(&zeroA, 0, false);
    s.scheduleUpdate(&zeroB, 0, false);
    s.scheduleUpdate(&early, -1, false);
    s.scheduleUpdate(&system, Scheduler::PRIORITY_SYSTEM, false);
    s.update(kFrame);
    EXPECT_EQ(order, (std::vector<std::string>{"system", "p-1", "p0a", "p0b", "p5", "timer"}));

    // Moving to another priority reorders; unscheduleAll keeps the system update.
    order.clear();
    s.scheduleUpdate(&zeroA, 10, false);
    s.unscheduleUpdate(&late);
    s.update(kFrame);
    EXPECT_EQ(order, (std::vector<std::string>{"system", "p-1", "p0b", "p0a", "timer"}));
    order.clear();
    s.unscheduleAll();
    s.update(kFrame);
    EXPECT_EQ(order, (std::vector<std::string>{"system"}));
}

TEST(Scheduler, UpdateRemovingItselfAndAddingAnotherDuringTheFrame) {
    Scheduler s;
    int aCalls = 0, bCalls = 0;
    int a = 0, b = 0;
    s.scheduleUpdateFunction(
        [&](float) {
            ++aCalls;
            s.unscheduleUpdate(&a);
            // Priority -5 sorts before the running update, yet the new one waits for the next
            // frame. Of three frames, the first belongs to a and the other two to b.
            s.scheduleUpdateFunction([&](float) { ++bCalls; }, &b, -5, false);
        },
        &a, 0, false);
    s.update(kFrame);
    s.update(kFrame);
    s.update(kFrame);
    EXPECT_EQ(aCalls, 1);
    EXPECT_EQ(bCalls, 2);
    EXPECT_FALSE(s.isUpdateScheduled(&a));
}

TEST(Scheduler, TimeScaleStretchesEveryDt) {
    Scheduler s;
    int target = 0;
    int calls = 0;
    float lastDt = 0;
    // At scale 2 the 90 frames hold 2 s of scaled time, which is four intervals of 0.5 s.
    s.setTimeScale(2.0f);
    s.schedule(
        [&](float dt) {
            ++calls;
            lastDt = dt;
        },
        &target, 0.5f, false, "t");
    stepFrames(s, 90);
    EXPECT_EQ(calls, 4);
    s.setTimeScale(0.0f);
    // A scale of 0 still runs per-frame callbacks, with a dt of 0, while the 0.5 s timer gets no
    // nearer to its next call. lastDt held about 0.5 before, so reading 0 proves that this
    // callback ran.
    s.schedule([&](float dt) { lastDt = dt; }, &target, 0, false, "frame");
    stepFrames(s, 2);
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(lastDt, 0.0f);
}

TEST(Scheduler, ThrowingCallbackDoesNotStopTheFrameButIsKeptAsTheFailure) {
    Scheduler s;
    int a = 0, b = 0;
    int bCalls = 0;
    s.schedule([&](float) { ++bCalls; }, &b, 0, false, "good");
    stepFrames(s, 1);
    EXPECT_FALSE(s.hasFailed());
    s.schedule([](float) { throw std::bad_alloc(); }, &a, 0, false, "bad");
    // An int is not a std::exception, so this covers the path for thrown values that have no
    // what().
    s.performFunctionInCocosThread([] { throw 7; });
    stepFrames(s, 2);
    EXPECT_EQ(bCalls, 3);
    // The first failure is the one kept: the loop ends the run on it.
    EXPECT_EQ(s.getFailure(), "callback 'bad' threw: std::bad_alloc");
    // The scheduler is not left mid-frame: new work still joins.
    int c = 0, cCalls = 0;
    s.schedule([&](float) { ++cCalls; }, &c, 0, false, "c");
    stepFrames(s, 1);
    EXPECT_EQ(cCalls, 1);
}

TEST(Scheduler, RecycledTargetAddressStartsFresh) {
    // A node freed while paused and a new one at the same address must not inherit the pause.
    Scheduler s;
    int target = 0;
    int calls = 0;
    s.schedule([&](float) {}, &target, 0, true, "old");
    // Removing the last callback must drop the pause too. If it stayed, "new" would join a paused
    // target and never be called.
    s.unscheduleAllForTarget(&target);
    s.schedule([&](float) { ++calls; }, &target, 0, false, "new");
    stepFrames(s, 2);
    EXPECT_EQ(calls, 2);
}

}  // namespace

namespace {

// Queued functions run after the frame's timers, in the order they were queued. One that throws is
// dropped without holding up those behind it, so the count ends at zero.
TEST(Scheduler, QueuedFunctionsRunOnTheNextFrameInOrder) {
    Scheduler s;
    std::vector<std::string> heard;
    int target = 0;
    s.schedule([&](float) { heard.push_back("timer"); }, &target, 0, false, "t");
    s.performFunctionInCocosThread([&] {
        heard.push_back("first");
        // Queued while the queue runs: waits for the frame after.
        s.performFunctionInCocosThread([&] { heard.push_back("later"); });
    });
    s.performFunctionInCocosThread([] { throw std::runtime_error("boom"); });
    s.performFunctionInCocosThread([&] { heard.push_back("second"); });
    EXPECT_TRUE(heard.empty()) << "nothing runs inside the call that queued it";
    stepFrames(s, 1);
    EXPECT_EQ(heard, (std::vector<std::string>{"timer", "first", "second"}));
    stepFrames(s, 1);
    EXPECT_EQ(heard, (std::vector<std::string>{"timer", "first", "second", "timer", "later"}));
    EXPECT_EQ(s.getQueuedFunctionCount(), 0u);
}

}  // namespace
