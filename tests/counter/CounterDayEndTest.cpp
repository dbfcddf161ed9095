// The counter's day end on a short day-6 shop that pays rent, reached as the game reaches it: the clock runs
// out, the customer who has not ordered goes home, the closing visits come (the delivery man only with goods),
// the day's achievements are booked, the shop dims and the night opens with the day's receipt; the session is
// committed from funds equal to the rent and stays open below it, where the low-money visitor comes; the first
// day brings the tablet's delivery man; a customer who ordered stays past closing.
#include <map>
#include <string>
#include <vector>

#include "counter/CounterSceneFixture.h"
#include "engine/scene/Label.h"
#include "game/days/DayRules.h"
#include "game/money/DayLedger.h"
#include "night/NightLayer.h"
#include "support/JudgedZuzuz.h"
#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "game/PriceFactor.h"
#include "game/upgrades/PlayerUpgrades.h"

namespace {

using counter_test::CounterSceneTest;
using counter_test::Harness;
using counter_test::visitRow;

// The day's counter with the closing visitors written down; with `walkIn` a visitor comes to the counter as any
// customer, else it is taken to have left at once.
class DayEndHost : public CounterLayer {
public:
    void bringClosingVisitor(const VisitDefinition& visit) override {
        visitors.push_back(visit);
        if (walkIn) CounterLayer::bringClosingVisitor(visit);
        else scheduleOnce([this](float) { onClosingTime(); }, 0.0f, "visitor-gone");
    }
    std::vector<VisitDefinition> visitors;
    bool walkIn = false;
};

std::string visitorIds(const DayEndHost* counter) {
    std::string ids;
    for (const VisitDefinition& visit : counter->visitors) ids += (ids.empty() ? "" : " ") + visit.id;
    return ids;
}

class CounterDayEndTest : public CounterSceneTest {
protected:
    void SetUp() override {
        CounterSceneTest::SetUp();
        // Day 1 lasts a second and day 6 three: the first departure of day 1 ends it, day 6 runs out by itself.
        useDayLengths({1, 160, 170, 180, 190, 3});
        // After closing on day 6: the delivery man (with goods only), a guest, and the visitor who helps a shop
        // short of its rent.
        useVisitTable(visitRow("Delivery Man", "6", "post", "", "DeliveryMan") + visitRow("Night Guest", "6", "post") +
                      visitRow("Wealthy Man", "6", "post", "too_low_money"));
    }

    // A day-6 shop past chapter 2's start, so its rent is charged, with these funds.
    void prepareDay6(int32_t fundsAboveRent) {
        profile->setDay(6);
        ownTheTablet();
        profile->setChapter2Progress(2);
        profile->setOverallRating(3);
        rent = DayRules(*manager, *PlayerProfile::getInstance()).getRatingFundsThreshold();
        ASSERT_GT(rent, 0);
        profile->setFunds(rent + fundsAboveRent);
    }

    // Runs the day until its clock has stopped at closing time.
    bool runToClosing(CounterLayer* counter) {
        return stepUntilTheClockRuns(counter) && stepUntil([&] { return !counter->isClockRunning(); }, 10.0f);
    }

    // Steps until the night shows (at most ten seconds).
    NightLayer* waitForNight() {
        NightLayer* night = nullptr;
        stepUntil([&] { return (night = dynamic_cast<NightLayer*>(Harness::findByName("night"))) != nullptr; }, 10.0f);
        return night;
    }

    int32_t rent = 0;
};

TEST_F(CounterDayEndTest, ClosingTimeSendsTheWaitingHomePlaysTheVisitsDimsAndOpensTheNight) {
    prepareDay6(0);
    DayEndHost* counter = openCounter<DayEndHost>();
    ASSERT_NE(counter, nullptr);
    counter->walkIn = true;
    // The kitchen judged three pizzas today, none of them served.
    counter->onZuzuzFinished({test_support::madeZuzuz(0), test_support::madeZuzuz(0), test_support::madeZuzuz(5)});
    // A delivery paid 321 today; the funds stay at the rent.
    PriceFactor::getInstance()->set(1.0f);
    const int32_t paid = DayLedger::getInstance().takeOrderPayment(321);
    DayLedger::getInstance().adjustFunds(-paid);
    engine::Node* dayLabel = Harness::findByName("dayLabel");
    ASSERT_NE(dayLabel, nullptr);
    std::map<engine::Node*, engine::Color3B> before;
    for (engine::Node* child : counter->getShopInterior()->getChildren()) before[child] = child->getColor();

    // Closing time: the customer who has not ordered goes home, then the guest comes (the delivery man brings
    // nothing after the first day when nothing was bought: he is passed over), and the day's books wait for the
    // guest to leave.
    ASSERT_TRUE(runToClosing(counter));
    ASSERT_TRUE(stepUntil([&] { return !counter->visitors.empty(); }, 3.0f));
    EXPECT_EQ(visitorIds(counter), "Night Guest");
    advance(2.0f);
    EXPECT_EQ(counter->getShopInterior()->getCustomerQueue().size(), 1u) << "the guest walks in";
    EXPECT_EQ(profile->getStoryVariable("lazy_day"), 0u) << "booked only when the last closing visit is over";
    // The guest has nothing to say; it is sent home.
    ASSERT_TRUE(counter->dismissCharacter(false));
    ASSERT_TRUE(stepUntil([&] { return profile->getStoryVariable("lazy_day") != 0; }, 10.0f, 0.05f));
    EXPECT_EQ(visitorIds(counter), "Night Guest");
    EXPECT_EQ(profile->getStoryVariable("lazy_day"), 1u) << "a day without a served order";
    EXPECT_EQ(profile->getStoryVariable("all_customers_happy"), 1u);

    // The lights go down: the HUD hides and the shop's pieces darken.
    step(0.3f);
    EXPECT_FALSE(shownOnScreen(dayLabel)) << "the HUD hides";
    size_t darker = 0;
    for (engine::Node* child : counter->getShopInterior()->getChildren()) {
        const auto was = before.find(child);
        if (was != before.end() && child->getColor().r < was->second.r) ++darker;
    }
    EXPECT_GT(darker, 0u);

    NightLayer* night = waitForNight();
    ASSERT_NE(night, nullptr);
    EXPECT_EQ(night->getReceipt().revenue, 321) << "the night works on the day's receipt";
    EXPECT_EQ(profile->getDay(), 7u);
    EXPECT_FALSE(profile->isInProvisionalSession()) << "funds equal to the rent commit the day";
    EXPECT_EQ(profile->getLong("average_score_count", 0), 3) << "the day's ratings join the average";
    EXPECT_EQ(Harness::findByName("counter"), nullptr);
}

TEST_F(CounterDayEndTest, BelowTheRentTheLowMoneyVisitorComesAndTheSessionStaysOpen) {
    const struct {
        int32_t aboveRent;
        uint32_t wealthyManVisits;
        bool lowMoneyVisitor;
        bool committed;
    } cases[] = {
        {0, 0, false, true}, {-1, 0, true, false}, {-1, 1, false, false},  // the one who helps comes once
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "funds " << c.aboveRent << " against the rent, " << c.wealthyManVisits
                                        << " earlier visits");
        // The case before left its day's session open or committed; each case starts from a saved day 6.
        if (profile->isInProvisionalSession()) profile->endProvisionalSession(false);
        profile->setStoryVariable(0, true, "lazy_day");
        prepareDay6(c.aboveRent);
        profile->setCharacterCounter("Wealthy Man", c.wealthyManVisits);
        DayEndHost* counter = openCounter<DayEndHost>();
        ASSERT_NE(counter, nullptr);
        ASSERT_TRUE(runToClosing(counter));
        // The last closing visit over, the day's books close.
        ASSERT_TRUE(stepUntil([&] { return profile->getStoryVariable("lazy_day") != 0; }, 5.0f, 0.05f));
        EXPECT_EQ(visitorIds(counter), c.lowMoneyVisitor ? "Night Guest Wealthy Man" : "Night Guest");
        ASSERT_NE(waitForNight(), nullptr);
        EXPECT_EQ(profile->getDay(), 7u);
        EXPECT_EQ(!profile->isInProvisionalSession(), c.committed);
    }
}

TEST_F(CounterDayEndTest, TheFirstDayBringsTheTabletsDeliveryManAndNoHappyDay) {
    profile->setDay(1);
    DayEndHost* counter = openCounter<DayEndHost>();
    ASSERT_NE(counter, nullptr);
    ASSERT_FALSE(PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).has("MyPad"));
    // The first days' clock moves with the customers: the first one to leave ends this one-second day.
    ASSERT_TRUE(stepUntil([&] { return counter->getShopInterior()->getCurrentCustomer() != nullptr; }, 10.0f));
    ASSERT_TRUE(counter->dismissCharacter(false));
    ASSERT_TRUE(stepUntil([&] { return !counter->visitors.empty(); }, 5.0f, 0.05f));
    ASSERT_EQ(counter->visitors.size(), 1u);
    EXPECT_EQ(counter->visitors[0].id, "Delivery Man");
    const std::string& line = counter->visitors[0].dialogue;
    EXPECT_TRUE(line == "delivery_guy_come_end1" || line == "delivery_guy_come_end2" ||
                line == "delivery_guy_come_random1" || line == "delivery_guy_come_random2")
        << line;
    EXPECT_TRUE(PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).has("MyPad"));
    EXPECT_FALSE(profile->getRecentlyPurchasedItems().empty());
    ASSERT_NE(waitForNight(), nullptr);
    EXPECT_EQ(profile->getStoryVariable("all_customers_happy"), 0u) << "day 1 never counts as a happy day";
    EXPECT_EQ(profile->getDay(), 2u);
}

TEST_F(CounterDayEndTest, ACustomerWhoOrderedStaysPastClosing) {
    prepareDay6(100);
    DayEndHost* counter = openCounter<DayEndHost>();
    ASSERT_NE(counter, nullptr);
    Character* ordered = placeCustomer(counter, {"One pepperoni, please."});
    Character* waiting = placeCustomer(counter, {"Hello."});
    ASSERT_NE(ordered, nullptr);
    ASSERT_NE(waiting, nullptr);
    ordered->orderTaken = true;
    EXPECT_FALSE(CounterLayer::leavesAtClosing(ordered));
    EXPECT_TRUE(CounterLayer::leavesAtClosing(waiting));

    ASSERT_TRUE(runToClosing(counter));
    step(0.5f);
    EXPECT_EQ(counter->getShopInterior()->getCustomerQueue().size(), 1u) << "the waiting customers go home";
    EXPECT_EQ(counter->getShopInterior()->getCurrentCustomer(), ordered);
    advance(3.0f);
    EXPECT_TRUE(counter->visitors.empty()) << "the closing visits wait until that customer has left";
    EXPECT_EQ(profile->getStoryVariable("lazy_day"), 0u);
    EXPECT_EQ(Harness::findByName("night"), nullptr);
    EXPECT_EQ(profile->getDay(), 6u);
}

TEST_F(CounterDayEndTest, ClosingTimeWhileTheNextCustomerStepsUpStillEndsTheDay) {
    // The day's first customer walks in and a second waits behind; the first leaves just before closing, so the
    // clock runs out while the second is stepping up to the counter. The shop sends that one home with the
    // waiting ones, and with nobody left at the counter the day closes.
    prepareDay6(100);
    useDayLengths({1, 160, 170, 180, 190, 4});
    DayEndHost* counter = openCounter<DayEndHost>();
    ASSERT_NE(counter, nullptr);
    ShopInteriorController* shop = counter->getShopInterior();
    ASSERT_TRUE(stepUntilTheClockRuns(counter));
    ASSERT_TRUE(
        stepUntil([&] { return shop->getCurrentCustomer() && !shop->getCurrentCustomer()->entering; }, 3.0f, 0.05f));
    holdArrivals(counter);
    const CustomerVisit first = counter->getOrder().visit;
    ASSERT_NE(placeCustomer(counter, {"Hello."}), nullptr);
    counter->setPendingVisit(first);
    // Closing comes 4 s after the clock started; the leaving takes 0.75 s and the stepping up about 1.6 s more.
    step(1.2f);
    ASSERT_TRUE(counter->dismissCharacter(false));
    bool steppingUpAtClosing = false;
    ASSERT_TRUE(stepUntil(
        [&] {
            steppingUpAtClosing = shop->isQueueShuffling();
            return !counter->isClockRunning();
        },
        5.0f, 1.0f / 60.0f));
    ASSERT_TRUE(steppingUpAtClosing) << "the clock ran out while the next customer stepped up";
    ASSERT_NE(waitForNight(), nullptr) << "the day reaches its night";
    EXPECT_EQ(profile->getDay(), 7u);
}

}  // namespace
