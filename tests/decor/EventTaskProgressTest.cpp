// Event-task progress counted per task kind for the generic, recurring and three-day events.
#include <gtest/gtest.h>

#include <string>

#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/services/Director.h"
#include "game/seasons/SeasonCalendar.h"
#include "game_orders/OrdersFixture.h"
#include "game/seasons/EventTaskTracker.h"

namespace {
// The seasonal switches as the running configuration sets them.
SeasonCalendar seasons() { return SeasonCalendar(*RemoteConfig::getInstance()); }
}  // namespace

namespace event_task_progress_test {
namespace {

// Checks that progress on a task kind reaches the counters of exactly those events that use the
// kind and are running. Each case sets the recurring switch and the age of the three-day event,
// clears the three counters, adds 4 and reads them back. A listener counts the check events sent
// along the way.
constexpr int64_t kDaySeconds = 86400;

class EventTaskProgress : public orders_test::OrdersTest {
protected:
    // The pool is drained first, so objects the test autoreleased are gone before the base class
    // takes down its own setup.
    void TearDown() override {
        engine::AutoreleasePool::current().drain();
        OrdersTest::TearDown();
    }
};

TEST_F(EventTaskProgress, TaskKindsCountForTheEventsThatUseThem) {
    struct Case {
        int kind;
        int64_t threeDayAge;  // seconds since the three-day event started
        bool recurringOn;
        int32_t generic, recurring, threeDay;
    };
    // The three-day event counts up to 3 * 86400 = 259200 seconds: an age of 259199 still gives 4,
    // 259201 gives 0. Kinds 0 and 7 feed the generic and three-day events, 3 the recurring one
    // while it is on, 12 the three-day one, 19 the generic one, and 14 none.
    const Case cases[] = {
        {7, 2 * kDaySeconds, false, 4, 0, 4},     {7, 3 * kDaySeconds + 1, false, 4, 0, 0},
        {0, 3 * kDaySeconds - 1, false, 4, 0, 4}, {3, 2 * kDaySeconds, false, 0, 0, 0},
        {3, 2 * kDaySeconds, true, 0, 4, 0},      {12, 2 * kDaySeconds, true, 0, 0, 4},
        {14, 2 * kDaySeconds, true, 0, 0, 0},     {19, 2 * kDaySeconds, true, 4, 0, 0},
    };
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    int checks = 0;
    // The lambda refers to the local counter, so the listener must not outlive this function.
    engine::EventListenerCustom* listener =
        dispatcher->addCustomEventListener("GENERIC_EVENT_CHECK", [&](engine::EventCustom*) { ++checks; });
    for (const Case& c : cases) {
        engine::ValueMap values;
        addSwitch(values, "STEAM_1_RECURRING_EVENT", c.recurringOn, "6/10", "6/20");
        setRemoteConfig(values);
        ASSERT_EQ(seasons().isRecurringEventActive(), c.recurringOn);
        profile->setThreeDayEventStartTime(uint32_t(int64_t(getServerTime()) - c.threeDayAge));
        // Kinds 7 and 3 appear twice, so a counter left over from an earlier case would spoil the
        // later one.
        profile->setGenericEventTaskProgress(c.kind, 0);
        profile->setRecurringEventTaskProgress(c.kind, 0);
        profile->setThreeDayEventTaskProgress(c.kind, 0);
        // Reset after the setters, so that only events sent by addProgress are counted.
        checks = 0;

        EventTaskTracker::getInstance()->addProgress(c.kind, 4);
        const std::string which = "kind " + std::to_string(c.kind) + " age " + std::to_string(c.threeDayAge);
        EXPECT_EQ(profile->getGenericEventTaskProgress(c.kind), c.generic) << which;
        EXPECT_EQ(profile->getRecurringEventTaskProgress(c.kind), c.recurring) << which;
        EXPECT_EQ(profile->getThreeDayEventTaskProgress(c.kind), c.threeDay) << which;
        // Adding 4 at once sends one event, not four, and none when the generic counter is
        // untouched.
        EXPECT_EQ(checks, c.generic > 0 ? 1 : 0) << which;
    }
    dispatcher->removeEventListener(listener);
}

}  // namespace
}  // namespace event_task_progress_test
