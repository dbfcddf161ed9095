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

    // How high on screen the line lies `share` of the way up the customer's figure, from its feet.
    static float figureLineOnScreen(Character* customer, float share) {
        const engine::Size size = customer->body->getContentSize();
        return customer->body->convertToWorldSpace(engine::Vec2(size.width / 2, share * size.height)).y;
    }
    // The top of the counter's worktop on screen: the figures stand behind it.
    static float counterTopOnScreen(CounterLayer* counter) {
        engine::Sprite* top = counter->getShopInterior()->getCounter();
        const engine::Rect box = top->getBoundingBox();
        return top->getParent()->convertToWorldSpace(engine::Vec2(box.getMidX(), box.getMaxY())).y;
    }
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

// A customer walks in by rising from behind the counter: out of sight at first, then up in the first half of the
// walk, and from the walk's end on the figure shows its chest over the worktop, as it does while ordering (the
// line at 40 % of the figure from its feet lies under the shoulders of every figure).
TEST_F(CounterArrivalsTest, AWalkingInCustomerRisesUntilItsUpperBodyShowsOverTheCounter) {
    constexpr float kChest = 0.4f;
    constexpr float kWalkSeconds = 0.75f;
    constexpr float kFrame = engine::testing::Harness::FRAME_SECONDS;
    CounterLayer* counter = openCounter(6);
    ASSERT_NE(counter, nullptr);
    holdArrivals(counter);
    ASSERT_NE(placeCustomer(counter, {"Hello."}), nullptr);
    ASSERT_TRUE(counter->dismissCharacter(false));
    ASSERT_TRUE(stepUntil([&] { return queueLength(counter) == 0; }, 3.0f, kFrame));
    // The day's next customer, brought by the counter's own arrival.
    ASSERT_TRUE(stepUntil([&] { return queueLength(counter) == 1; }, 30.0f, kFrame));
    Character* customer = counter->getShopInterior()->getCustomerQueue().front();
    const float counterTop = counterTopOnScreen(counter);
    SCOPED_TRACE(customer->getVisit().appearance);
    ASSERT_TRUE(customer->entering);
    EXPECT_LE(figureLineOnScreen(customer, 1.0f), counterTop) << "the figure starts out of sight behind the counter";

    float walked = 0;
    for (; walked < kWalkSeconds - kFrame / 2; walked += kFrame) stepFrames(1);
    for (; customer->entering && walked < 3.0f; walked += kFrame) {
        EXPECT_GT(figureLineOnScreen(customer, kChest), counterTop) << walked << " s into the walk";
        stepFrames(1);
    }
    EXPECT_FALSE(customer->entering) << "the walk-in ends";
    // Standing at the counter, breathing.
    step(1.0f);
    EXPECT_GT(figureLineOnScreen(customer, kChest), counterTop);
    EXPECT_LT(figureLineOnScreen(customer, 0.0f), counterTop) << "its feet stay behind the counter";
}

}  // namespace
}  // namespace counter_test
