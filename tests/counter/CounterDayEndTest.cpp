// The counter's day end on a day-6 shop that pays rent: closing with nobody at the counter plays the closing
// visits, books the day's achievements, dims the shop and opens the night with the day's receipt; the session
// is committed from funds equal to the rent and stays open below it, where the low-money visitor's tag is asked
// for; the first day brings the tablet's delivery man; a customer who ordered stays past closing.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "counter/CounterSceneFixture.h"
#include "engine/scene/Label.h"
#include "night/NightLayer.h"

namespace {

using counter_test::CounterSceneTest;
using counter_test::Harness;

// The day's counter with its closing state reachable, and the closing visitors written down instead of walking in.
class DayEndProbe : public CounterLayer {
public:
    static DayEndProbe* create() { return engine::createAndInit<DayEndProbe>(false, false); }

    // With `walkIn` the visitor comes to the counter as any customer; else it is taken to have left at once.
    void bringClosingVisitor(const VisitDefinition& visit) override {
        visitors.push_back(visit);
        if (walkIn) CounterLayer::bringClosingVisitor(visit);
        else scheduleOnce([this](float) { onClosingTime(); }, 0.0f, "visitor-gone");
    }
    // The clock a moment before closing.
    void runClockToClosing() {
        clockRunning = true;
        dayLength = 10.0f;
        elapsed = 9.99f;
    }

    std::vector<VisitDefinition> visitors;
    bool walkIn = false;
    std::vector<VisitDefinition>& closingList() { return closingVisits; }
    std::vector<float>& ratings() { return todaysRatings; }
    const std::vector<std::string>& tags() const { return dayTags; }
    bool closingStarted() const { return closingPrepared; }
};

VisitDefinition closingVisit(const std::string& id) {
    VisitDefinition visit;
    visit.id = id;
    visit.character = "m001";
    visit.timing = kVisitAfterClosing;
    return visit;
}

class CounterDayEndTest : public CounterSceneTest {
protected:
    // A day-6 shop past chapter 2's start, so its rent is charged, with these funds.
    void prepareDay6(int32_t fundsAboveRent) {
        profile->setDay(6);
        profile->setChapter2Progress(2);
        profile->setOverallRating(3);
        rent = manager->getRatingFundsThreshold();
        ASSERT_GT(rent, 0);
        profile->setFunds(rent + fundsAboveRent);
    }

    DayEndProbe* openProbe() {
        engine::Scene* scene = engine::Scene::create();
        DayEndProbe* counter = DayEndProbe::create();
        if (!counter) return nullptr;
        scene->addChild(counter);
        Harness::runScene(scene);
        stepFrames(1);
        return counter;
    }

    // Steps until the night shows (at most ten seconds).
    NightLayer* waitForNight() {
        for (int i = 0; i < 100; ++i) {
            if (auto* night = dynamic_cast<NightLayer*>(Harness::findByName("night"))) return night;
            step(0.1f);
        }
        return nullptr;
    }

    int32_t rent = 0;
};

TEST_F(CounterDayEndTest, ClosingWithNobodyAtTheCounterPlaysTheVisitsDimsAndOpensTheNight) {
    prepareDay6(0);
    DayEndProbe* counter = openProbe();
    ASSERT_NE(counter, nullptr);
    // The delivery man brings nothing after the first day when nothing was bought: he is passed over.
    profile->setString(PlayerProfile::kRecentlyPurchasedKey, "", false);
    counter->closingList() = {closingVisit("Delivery Man"), closingVisit("Night Guest")};
    counter->walkIn = true;
    counter->ratings() = {95.0f, 90.0f, 89.9f};
    // A delivery paid 321 today; the funds stay at the rent.
    manager->getDayLedger().takeDeliveryPayment(321);
    manager->getDayLedger().adjustFunds(-321);
    engine::Node* dayLabel = Harness::findByName("dayLabel");
    ASSERT_NE(dayLabel, nullptr);
    std::map<engine::Node*, engine::Color3B> before;
    for (engine::Node* child : counter->getShopInterior()->getChildren()) before[child] = child->getColor();

    // Closing time with nobody at the counter: the guest comes, and the day's books wait for the guest to leave.
    counter->runClockToClosing();
    step(0.1f);
    EXPECT_FALSE(counter->isClockRunning());
    ASSERT_EQ(counter->visitors.size(), 1u);
    EXPECT_EQ(counter->visitors[0].id, "Night Guest");
    step(2.0f);
    EXPECT_EQ(counter->getShopInterior()->getCustomerQueue().size(), 1u) << "the guest walks in";
    EXPECT_EQ(profile->getStoryVariable("lazy_day"), 0u) << "booked only when the last closing visit is over";
    // The guest has nothing to say and leaves on its own; one still standing is sent home.
    if (counter->getShopInterior()->getCurrentCustomer()) counter->sendCustomerAway();
    for (int i = 0; i < 200 && profile->getStoryVariable("lazy_day") == 0; ++i) step(0.05f);
    EXPECT_EQ(counter->visitors.size(), 1u);
    EXPECT_EQ(profile->getStoryVariable("lazy_day"), 1u) << "a day without a served order";
    EXPECT_EQ(profile->getStoryVariable("all_customers_happy"), 1u);

    // The lights go down: the HUD hides and the shop's pieces darken.
    step(0.3f);
    bool dayShown = true;
    for (engine::Node* at = dayLabel; at; at = at->getParent()) dayShown = dayShown && at->isVisible();
    EXPECT_FALSE(dayShown) << "the HUD hides";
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

TEST_F(CounterDayEndTest, BelowTheRentTheLowMoneyVisitorIsAskedForAndTheSessionStaysOpen) {
    const struct {
        int32_t aboveRent;
        uint32_t wealthyManVisits;
        bool lowMoneyTag;
        bool committed;
    } cases[] = {
        {0, 0, false, true}, {-1, 0, true, false}, {-1, 1, false, false},  // the one who helps comes once
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "funds " << c.aboveRent << " against the rent, " << c.wealthyManVisits
                                        << " earlier visits");
        // The case before left its day's session open or committed; each case starts from a saved day 6.
        if (profile->isInProvisionalSession()) profile->endProvisionalSession(false);
        prepareDay6(c.aboveRent);
        profile->setCharacterCounter("Wealthy Man", c.wealthyManVisits);
        DayEndProbe* counter = openProbe();
        ASSERT_NE(counter, nullptr);
        counter->onClosingTime();
        const std::vector<std::string>& tags = counter->tags();
        EXPECT_EQ(std::find(tags.begin(), tags.end(), "too_low_money") != tags.end(), c.lowMoneyTag);
        ASSERT_NE(waitForNight(), nullptr);
        EXPECT_EQ(profile->getDay(), 7u);
        EXPECT_EQ(!profile->isInProvisionalSession(), c.committed);
    }
}

TEST_F(CounterDayEndTest, TheFirstDayBringsTheTabletsDeliveryManAndNoHappyDay) {
    profile->setDay(1);
    DayEndProbe* counter = openProbe();
    ASSERT_NE(counter, nullptr);
    ASSERT_FALSE(manager->hasUpgrade("MyPad"));
    counter->onClosingTime();
    ASSERT_EQ(counter->visitors.size(), 1u);
    EXPECT_EQ(counter->visitors[0].id, "Delivery Man");
    const std::string& line = counter->visitors[0].dialogue;
    EXPECT_TRUE(line == "delivery_guy_come_end1" || line == "delivery_guy_come_end2" ||
                line == "delivery_guy_come_random1" || line == "delivery_guy_come_random2")
        << line;
    EXPECT_TRUE(manager->hasUpgrade("MyPad"));
    EXPECT_FALSE(profile->getRecentlyPurchasedItems().empty());
    ASSERT_NE(waitForNight(), nullptr);
    EXPECT_EQ(profile->getStoryVariable("all_customers_happy"), 0u) << "day 1 never counts as a happy day";
    EXPECT_EQ(profile->getDay(), 2u);
}

TEST_F(CounterDayEndTest, ACustomerWhoOrderedStaysPastClosing) {
    prepareDay6(100);
    DayEndProbe* counter = openProbe();
    ASSERT_NE(counter, nullptr);
    Character* ordered = counter_test::CounterSceneTest::placeCustomer(counter, {"One pepperoni, please."});
    Character* waiting = counter_test::CounterSceneTest::placeCustomer(counter, {"Hello."});
    ASSERT_NE(ordered, nullptr);
    ASSERT_NE(waiting, nullptr);
    ordered->orderTaken = true;
    EXPECT_FALSE(CounterLayer::leavesAtClosing(ordered));
    EXPECT_TRUE(CounterLayer::leavesAtClosing(waiting));

    counter->runClockToClosing();
    step(0.5f);
    EXPECT_FALSE(counter->isClockRunning());
    EXPECT_EQ(counter->getShopInterior()->getCustomerQueue().size(), 1u) << "the waiting customer goes home";
    EXPECT_EQ(counter->getShopInterior()->getCurrentCustomer(), ordered);
    step(3.0f);
    EXPECT_FALSE(counter->closingStarted()) << "the day ends only once that customer has left";
    EXPECT_EQ(Harness::findByName("night"), nullptr);
    EXPECT_EQ(profile->getDay(), 6u);
}

TEST(CounterDayEndScores, BestDayPizzasCountsRatingsOf90OrMore) {
    EXPECT_EQ(CounterLayer::countBestDayPizzas({95.0f, 90.0f, 89.9f}), 2);
    EXPECT_EQ(CounterLayer::countBestDayPizzas({}), 0);
}

}  // namespace
