// The pacing of customers at the counter: after a customer has walked out the next one comes a customer
// interval later, two seconds later still after a refused order, once. Who comes and when the clock moves are
// the rules of the day's queue and clock, tested without a scene (CounterVisitQueueTest, CounterDayClockTest).
#include "counter/CounterSceneFixture.h"
#include "game/days/DayRules.h"

namespace counter_test {
namespace {

class CounterArrivalsTest : public CounterSceneTest {
protected:
    size_t queueLength(CounterLayer* counter) const { return counter->getShopInterior()->getCustomerQueue().size(); }
};

TEST_F(CounterArrivalsTest, ARefusalKeepsTheNextCustomerAwayTwoSecondsLongerOnce) {
    CounterLayer* counter = openCounter(6);
    ASSERT_NE(counter, nullptr);
    holdArrivals(counter);
    const float interval = DayRules(*manager, *PlayerProfile::getInstance()).getCustomerInterval(6);
    for (bool refused : {true, false}) {
        SCOPED_TRACE(refused ? "after a refusal" : "the next time");
        ASSERT_NE(placeCustomer(counter, {"Hello."}), nullptr);
        if (refused) {
            ASSERT_TRUE(counter->canRefuseOrder());
            counter->onOrderRefused(false);
            EXPECT_FALSE(counter->canRefuseOrder()) << "one refusal a day";
        } else {
            ASSERT_TRUE(counter->dismissCharacter(false));
        }
        ASSERT_TRUE(stepUntil([&] { return queueLength(counter) == 0; }, 3.0f, 1.0f / 90.0f))
            << "the customer walks out";
        const float wait = interval + (refused ? 2.0f : 0.0f);
        step(wait - 0.1f);
        EXPECT_EQ(queueLength(counter), 0u) << "nobody yet";
        step(0.2f);
        EXPECT_EQ(queueLength(counter), 1u) << "the next customer walks in";
        // The one who came leaves again at once, without a departure step.
        counter->getShopInterior()->dismissFrontCustomer();
    }
}

}  // namespace
}  // namespace counter_test
