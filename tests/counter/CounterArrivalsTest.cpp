// Who comes to the counter and when: the next visit's priority, the clock of the first days, the timed visits
// spread over the day, the walk-in chance, the delivery man's single visits and the pause after a refusal.
#include <gmock/gmock.h>

#include "core/SharedConstants.h"
#include "counter/CounterSceneFixture.h"
#include "engine/events/EventDispatcher.h"
#include "game/visits/QuestSystem.h"

namespace counter_test {
namespace {

// The counter's visit lists and clock opened to the tests.
class ArrivalProbe : public CounterLayer {
public:
    static ArrivalProbe* create() { return engine::createAndInit<ArrivalProbe>(false, false); }
    using CounterLayer::clockRunning;
    using CounterLayer::closingVisits;
    using CounterLayer::day;
    using CounterLayer::dayLength;
    using CounterLayer::elapsed;
    using CounterLayer::nextTimedVisitAt;
    using CounterLayer::nextToppingCustomerAt;
    using CounterLayer::orderRefused;
    using CounterLayer::plainVisits;
    using CounterLayer::priorityVisits;
    using CounterLayer::scriptedProgress;
    using CounterLayer::timedVisits;
    using CounterLayer::timedVisitStep;
    using CounterLayer::toppingCustomers;
    // No customer comes by itself: the test calls the steps.
    void stopArrivals() { stopActionByTag(kArrivalActionTag); }
    void clearLists() {
        priorityVisits.clear();
        plainVisits.clear();
        timedVisits.clear();
        closingVisits.clear();
        toppingCustomers.clear();
    }
};

VisitDefinition definition(const std::string& id) {
    VisitDefinition visit;
    visit.id = id;
    visit.character = "m001";
    visit.dialogue = "new_d1_1st_customer";
    visit.orders = {ZuzuzOrder({0, 2}, {}, 6, false, false, "", false, false, 0)};
    visit.number = 7;
    return visit;
}

class CounterArrivalsTest : public CounterSceneTest {
protected:
    ArrivalProbe* openDay(int dayNumber) {
        profile->setDay(dayNumber);
        engine::Scene* scene = engine::Scene::create();
        ArrivalProbe* counter = ArrivalProbe::create();
        if (!counter) return nullptr;
        scene->addChild(counter);
        Harness::runScene(scene);
        stepFrames(1);
        counter->stopArrivals();
        setRandomSeed(7);
        return counter;
    }
    size_t queueLength(CounterLayer* counter) const { return counter->getShopInterior()->getCustomerQueue().size(); }
};

TEST_F(CounterArrivalsTest, TheNextVisitFollowsItsPriority) {
    ArrivalProbe* counter = openDay(6);
    ASSERT_NE(counter, nullptr);
    counter->clearLists();
    counter->priorityVisits = {definition("Priority")};
    profile->setString("ch5_character_appointment", "New D1 2nd Customer", false);
    counter->plainVisits = {definition("Plain")};
    counter->timedVisits = {definition("Timed")};
    counter->nextTimedVisitAt = 0;
    counter->elapsed = 1;
    counter->toppingCustomers = {5};
    counter->nextToppingCustomerAt = 0;
    counter->clockRunning = false;

    struct Step {
        const char* what;
        std::string visitId;
        bool story;
        bool fromPriorityList;
        bool clockRunsAfter;
    };
    const Step steps[] = {
        {"the priority visit", "Priority", true, true, false},
        {"the chapter-5 appointment", "New D1 2nd Customer", true, false, false},
        {"the plain visit, which starts the clock", "Plain", true, false, true},
        {"the timed visit that is due", "Timed", true, false, true},
        {"the topping customer", "", true, false, true},
        {"a generated customer", "", false, false, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const CustomerVisit visit = counter->pickNextVisit(false);
        EXPECT_EQ(visit.auxText, step.visitId);
        EXPECT_EQ(visit.isStoryVisit, step.story);
        EXPECT_EQ(visit.fromStoryQueue, step.fromPriorityList);
        EXPECT_TRUE(visit.recordsServedPizzas);
        EXPECT_EQ(counter->isClockRunning(), step.clockRunsAfter);
    }
    EXPECT_EQ(profile->getString("ch5_character_appointment", ""), "none");
    // A defined visit keeps its pizzas under its number; the topping customer asks and orders nothing.
    counter->plainVisits = {definition("Plain")};
    EXPECT_EQ(counter->pickNextVisit(false).orderId, 100007);
    counter->toppingCustomers = {5};
    counter->nextToppingCustomerAt = 0;
    const CustomerVisit topping = counter->pickNextVisit(false);
    EXPECT_TRUE(topping.orders.empty());
    EXPECT_FALSE(topping.dialogueId.empty());
}

TEST_F(CounterArrivalsTest, OnTheFirstDaysOnlyDeparturesMoveTheClockAndLaterFramesDo) {
    for (int dayNumber : {2, 4}) {
        SCOPED_TRACE(dayNumber);
        ArrivalProbe* counter = openDay(dayNumber);
        ASSERT_NE(counter, nullptr);
        counter->clockRunning = true;
        counter->scriptedProgress = 0;
        counter->elapsed = 1;
        counter->timedVisitStep = 30;
        step(2.0f);
        if (dayNumber <= 3) {
            EXPECT_FLOAT_EQ(counter->elapsed, 1.0f) << "frames leave the clock alone";
            counter->onCustomerGone(false);
            EXPECT_FLOAT_EQ(counter->elapsed, 31.0f) << "a departure moves it by a step";
            counter->stopArrivals();
            step(1.0f);
            EXPECT_FLOAT_EQ(counter->elapsed, 31.0f);
        } else {
            EXPECT_NEAR(counter->elapsed, 3.0f, 0.05f) << "frames move the clock";
            counter->onCustomerGone(false);
            EXPECT_NEAR(counter->elapsed, 3.0f, 0.05f) << "a departure does not";
        }
    }
}

TEST_F(CounterArrivalsTest, TimedVisitsComeAtEvenPartsOfTheDayFromDayFive) {
    ArrivalProbe* counter = openDay(5);
    ASSERT_NE(counter, nullptr);
    counter->clearLists();
    counter->clockRunning = true;
    counter->dayLength = 200;
    counter->timedVisits = {definition("T1"), definition("T2"), definition("T3")};
    counter->timedVisitStep = counter->nextTimedVisitAt = 200.0f / 4.0f;
    const struct {
        float at;
        std::string comes;
    } cases[] = {{49, ""}, {51, "T1"}, {99, ""}, {101, "T2"}, {149, ""}, {151, "T3"}, {199, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at);
        counter->elapsed = c.at;
        EXPECT_EQ(counter->pickNextVisit(false).auxText, c.comes);
    }
}

TEST_F(CounterArrivalsTest, OnDayFourTimedVisitsComeBackToBack) {
    ArrivalProbe* counter = openDay(4);
    ASSERT_NE(counter, nullptr);
    counter->clearLists();
    counter->timedVisits = {definition("T1"), definition("T2")};
    counter->timedVisitStep = counter->nextTimedVisitAt = 100;
    counter->elapsed = 1;
    EXPECT_EQ(counter->pickNextVisit(false).auxText, "T1");
    EXPECT_EQ(counter->pickNextVisit(false).auxText, "T2");
}

TEST(CounterWalkIns, ChanceAndWindow) {
    EXPECT_EQ(CounterLayer::walkInChance(2, 0), 50) << "ad level 2";
    EXPECT_EQ(CounterLayer::walkInChance(2, 7), 50) << "the ad wins over the story";
    EXPECT_EQ(CounterLayer::walkInChance(-1, 7), 17) << "chapter-4 progress 7";
    EXPECT_EQ(CounterLayer::walkInChance(-1, 1), 65);
    EXPECT_EQ(CounterLayer::walkInChance(-1, 0), 75);
    EXPECT_TRUE(CounterLayer::walkInWindowOpen(0.74f, 0.0f));
    EXPECT_FALSE(CounterLayer::walkInWindowOpen(0.75f, 0.0f));
    EXPECT_FALSE(CounterLayer::walkInWindowOpen(0.51f, 0.5f)) << "one roll per 1.5 % of the day";
    EXPECT_TRUE(CounterLayer::walkInWindowOpen(0.52f, 0.5f));
}

TEST_F(CounterArrivalsTest, TheDeliveryManComesOnceBeforeOpeningAndOnceAfterClosing) {
    auto deliveryMen = [](const std::vector<VisitDefinition>& visits) {
        return std::count_if(visits.begin(), visits.end(),
                             [](const VisitDefinition& v) { return v.id == "Delivery Man"; });
    };
    ArrivalProbe* counter = openDay(4);
    ASSERT_NE(counter, nullptr);
    profile->addRecentlyPurchasedDecor(1);
    ASSERT_FALSE(profile->getRecentlyPurchasedItems().empty());
    counter->elapsed = 0;
    engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
    events->dispatchCustomEvent("DELIVERY_SCHEDULED");
    events->dispatchCustomEvent("DELIVERY_SCHEDULED");
    EXPECT_EQ(deliveryMen(counter->priorityVisits), 1);
    const auto man = std::find_if(counter->priorityVisits.begin(), counter->priorityVisits.end(),
                                  [](const VisitDefinition& v) { return v.id == "Delivery Man"; });
    ASSERT_NE(man, counter->priorityVisits.end());
    EXPECT_EQ(man->character, "DeliveryMan");
    EXPECT_THAT(man->dialogue, ::testing::MatchesRegex("delivery_guy_come_(start|random)[12]"));

    counter->elapsed = 10;
    events->dispatchCustomEvent("DELIVERY_SCHEDULED");
    events->dispatchCustomEvent("DELIVERY_SCHEDULED");
    EXPECT_EQ(deliveryMen(counter->closingVisits), 1);
    EXPECT_EQ(deliveryMen(counter->priorityVisits), 1);
}

TEST_F(CounterArrivalsTest, ARefusalKeepsTheNextCustomerAwayTwoSecondsLongerOnce) {
    ArrivalProbe* counter = openDay(6);
    ASSERT_NE(counter, nullptr);
    counter->clearLists();
    const float interval = manager->getCustomerInterval(6);
    for (bool refused : {true, false}) {
        SCOPED_TRACE(refused ? "after a refusal" : "the next time");
        const size_t before = queueLength(counter);
        counter->orderRefused = refused;
        counter->onCustomerGone(false);
        const float wait = interval + (refused ? 2.0f : 0.0f);
        step(wait - 0.1f);
        EXPECT_EQ(queueLength(counter), before) << "nobody yet";
        step(0.2f);
        EXPECT_EQ(queueLength(counter), before + 1) << "the next customer walks in";
        // The one who came leaves again at once, without a departure step.
        counter->getShopInterior()->dismissFrontCustomer();
    }
}

}  // namespace
}  // namespace counter_test
