// The counter's visitors in waiting, without a scene (the game's rules over the shipped tables): the next visit's
// priority and when the clock starts, the timed visits spread over the day or back to back, the delivery man's
// single visits before opening and after closing, the after-hours visitors, a scripted visit put first, and the
// garden's first lesson coming alone.
#include <gmock/gmock.h>

#include <algorithm>
#include <set>

#include "core/PlayerProfile.h"
#include "core/SharedConstants.h"
#include "counter/CounterVisitQueue.h"
#include "game/DeliveryOrder.h"
#include "game/GameManager.h"
#include "game/orders/OrderSpecParser.h"
#include "game/dialogue/DialogueSystem.h"
#include "game/orders/OrderWords.h"
#include "support/FreshCounterGame.h"
#include "game/orders/RecipeCatalogue.h"

namespace {

// Runs the counter's visit queue without a scene. A test fills a CounterDayVisits by hand or
// through build, passes it to plan with the day, its length and its tags, then draws visitors with
// pickNext at chosen clock times or reads the priority and closing lists. Visits made here differ
// by id and sometimes timing, so an id tells which list a visitor came from. The queue also
// depends on the shared player profile for purchases, owned toppings and the appointment, so the
// fixture clears the purchases and fixes the random seed before each test.
VisitDefinition queuedVisit(const std::string& id, int timing = kVisitDuringDay) {
    VisitDefinition visit;
    visit.id = id;
    visit.character = "m001";
    visit.dialogue = "new_d1_1st_customer";
    visit.orders = {ZuzuzOrder({0, 2}, {}, 6, false, false, "", false, false, 0)};
    visit.number = 7;
    visit.timing = timing;
    return visit;
}

std::vector<VisitDefinition> queuedVisits(std::initializer_list<const char*> ids) {
    std::vector<VisitDefinition> list;
    for (const char* id : ids) list.push_back(queuedVisit(id));
    return list;
}

// Joins the ids with spaces, so one comparison checks both the members and their order; an empty
// list gives an empty string.
std::string idsOf(const std::vector<VisitDefinition>& list) {
    std::string joined;
    for (const VisitDefinition& visit : list) joined += (joined.empty() ? "" : " ") + visit.id;
    return joined;
}

// Counts rather than finds, so that scheduling him twice would show up as 2.
long deliveryMenIn(const std::vector<VisitDefinition>& visits) {
    return std::count_if(visits.begin(), visits.end(), [](const VisitDefinition& v) { return v.id == "Delivery Man"; });
}

class CounterVisitQueueTest : public test_support::FreshCounterRules {
protected:
    CounterVisitQueueTest() : FreshCounterRules("countervisits") {}
    void SetUp() override {
        FreshCounterRules::SetUp();
        // Nothing bought waits for the delivery man unless a test buys it.
        profile->setString(PlayerProfile::kRecentlyPurchasedKey, "", false);
        // Dialogue lines and generated customers involve random draws; a fixed seed makes each run
        // repeat them.
        setRandomSeed(7);
    }
};

TEST_F(CounterVisitQueueTest, TheNextVisitFollowsItsPriority) {
    CounterDayVisits plan;
    plan.priorityVisits = queuedVisits({"Priority"});
    plan.plainVisits = queuedVisits({"Plain"});
    plan.timedVisits = queuedVisits({"Timed"});
    plan.toppingCustomers = {5};
    // One timed visit cuts the day into two parts of 0.5 s, so the clock of 1.0 used below is
    // already past it.
    CounterVisitQueue queue;
    // A day of one second: every timed visit and topping customer is due at once.
    queue.plan(6, 1.0f, {}, plan);
    // Stored after plan has run, so the queue has to look it up when it picks. Once used it is
    // reset to "none", as checked after the loop, and so it comes a single time.
    profile->setString("ch5_character_appointment", "New D1 2nd Customer", false);

    struct Step {
        const char* what;
        std::string visitId;
        bool story;
        bool fromPriorityList;
        bool startsClock;
    };
    // The rows must stay in this order: they share one queue and one clock time, and each pick
    // uses up its visitor, leaving the next kind to come forward. The topping customer counts as a
    // story visit although it has no id, while the generated one does not.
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
        const CounterVisitQueue::Pick pick = queue.pickNext(1.0f, false);
        // auxText carries the id of the visit's definition and is empty for topping and generated
        // customers.
        EXPECT_EQ(pick.visit.auxText, step.visitId);
        EXPECT_EQ(pick.visit.isStoryVisit, step.story);
        EXPECT_EQ(pick.visit.fromStoryQueue, step.fromPriorityList);
        EXPECT_TRUE(pick.visit.recordsServedPizzas);
        EXPECT_EQ(pick.startsClock, step.startsClock);
        EXPECT_FALSE(pick.orderPrice) << "only a delivery-app order brings its price";
    }
    EXPECT_EQ(profile->getString("ch5_character_appointment", ""), "none");

    // A defined visit keeps its pizzas under its number; the topping customer asks and orders nothing.
    CounterDayVisits plainOnly;
    // Planning again on the same queue starts it afresh, so the first pick comes from the new
    // plan.
    plainOnly.plainVisits = queuedVisits({"Plain"});
    queue.plan(6, 1.0f, {}, plainOnly);
    // The number 7 given by queuedVisit, added to 100000.
    EXPECT_EQ(queue.pickNext(1.0f, false).visit.orderId, 100007);
    CounterDayVisits toppingOnly;
    toppingOnly.toppingCustomers = {5};
    queue.plan(6, 1.0f, {}, toppingOnly);
    const CustomerVisit topping = queue.pickNext(1.0f, false).visit;
    EXPECT_TRUE(topping.orders.empty());
    EXPECT_FALSE(topping.dialogueId.empty());
}

// In the first weeks a customer now and then asks for a topping the shop does not sell yet, on the days the
// early story's topping suggestions name: a new game's story step is its day number.
TEST_F(CounterVisitQueueTest, ToppingCustomersComeOnTheDaysTheirToppingIsSuggested) {
    constexpr int kSausage = 4;
    constexpr int kMushroom = 5;
    // `customers` is the exact number expected, while `asked` lists the toppings allowed. On day
    // 10 with nothing owned, one customer comes and may ask for either topping; on day 12 two
    // come; owning a topping takes it out of the choice.
    struct Case {
        int day;
        std::vector<const char*> owned;  // besides a new game's sauce, cheese and pepperoni
        size_t customers;
        std::set<int> asked;
    };
    const Case cases[] = {
        {6, {}, 0, {}},
        {7, {}, 1, {kSausage}},
        {9, {"SAUSAGE"}, 0, {}},
        {10, {}, 1, {kSausage, kMushroom}},
        {11, {"SAUSAGE"}, 1, {kMushroom}},
        {12, {}, 2, {kSausage, kMushroom}},
        {12, {"SAUSAGE", "MUSHROOM"}, 0, {}},
        {22, {}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        profile->setDay(uint32_t(c.day));
        profile->setChapter1Progress(uint32_t(c.day));
        // The profile lives on from row to row, so both toppings are taken away before this row's
        // are given. Without that, the sausage owned in the second day-9 row's place would still
        // be owned on day 10, where it must be possible to ask for it.
        for (const char* key : {"SAUSAGE", "MUSHROOM"}) profile->setHasTopping(key, false, WriteMode::Active);
        for (const char* key : c.owned) profile->setHasTopping(key, true, WriteMode::Active);
        const CounterDayVisits plan = CounterDayVisits::build(c.day, CounterDayVisits::dayTags(false, false));
        ASSERT_EQ(plan.toppingCustomers.size(), c.customers);
        for (int topping : plan.toppingCustomers) EXPECT_TRUE(c.asked.count(topping)) << topping;

        // They come spread over the day, each asking for its topping by name and ordering nothing.
        CounterDayVisits toppingsOnly;
        // Only the topping customers are kept, so no story visit can be picked ahead of them.
        toppingsOnly.toppingCustomers = plan.toppingCustomers;
        CounterVisitQueue queue;
        // Picks are made at 300, the full length of the day, so each customer is due wherever in
        // the day it was placed. The loop expects them in the plan's order.
        queue.plan(c.day, 300.0f, {}, toppingsOnly);
        for (int topping : plan.toppingCustomers) {
            const std::string name = OrderWords::toppingName(topping, false, false, false);
            const CustomerVisit asking = queue.pickNext(300.0f, false).visit;
            EXPECT_TRUE(asking.orders.empty());
            std::string request = DialogueSystem::getInstance()->getLine(asking.dialogueId).text;
            // Only the request is put in lower case, so the match relies on toppingName giving a
            // lower-case name.
            std::transform(request.begin(), request.end(), request.begin(), ::tolower);
            EXPECT_THAT(request, ::testing::HasSubstr(name)) << topping;
        }
    }
}

// The delivery-app courier asks for the order's recipes: each title becomes its recipe's pizza.
TEST_F(CounterVisitQueueTest, TheCourierCarriesTheDeliveryOrdersPizzas) {
    const std::vector<Recipe> recipes = RecipeCatalogue::of(*GameManager::getInstance()).all();
    ASSERT_GE(recipes.size(), 2u);
    DeliveryOrder order;
    // The first title is repeated to show that the order is kept and that duplicates stay: three
    // titles must give three pizzas.
    order.pizzas = {recipes[0].title, recipes[1].title, recipes[0].title};
    order.payment = 1800;
    const CustomerVisit courier = CounterVisitQueue::deliveryAppVisit(order);
    ASSERT_EQ(courier.orders.size(), 3u);
    // The expected pizza is parsed from the recipe's own codes, so the test follows the shipped
    // table instead of fixed topping numbers.
    EXPECT_EQ(courier.orders[0].firstHalf, parseOrderSpec(recipes[0].codes).front().firstHalf);
    EXPECT_EQ(courier.orders[1].firstHalf, parseOrderSpec(recipes[1].codes).front().firstHalf);
    EXPECT_EQ(courier.orders[2].firstHalf, courier.orders[0].firstHalf);
    EXPECT_EQ(courier.priceAmount, 1800);
    EXPECT_TRUE(courier.hasTag("duvire"));
    order.pizzas = {"No Such Pizza"};
    EXPECT_TRUE(CounterVisitQueue::deliveryAppVisit(order).orders.empty()) << "a title without a recipe brings none";
}

// "A little of everything" is said only of an order of more than one recipe.
TEST_F(CounterVisitQueueTest, TheCourierSpeaksOfALittleOfEverythingOnlyForAMixedOrder) {
    const std::vector<Recipe> recipes = RecipeCatalogue::of(*GameManager::getInstance()).all();
    ASSERT_GE(recipes.size(), 2u);
    const std::string everything = "duvire_come_multiple7";
    // The courier's line is drawn at random, so 300 visits are made and their distinct lines
    // gathered. One visit could miss the line even when it is allowed; a set shows whether it
    // turned up at all.
    auto linesFor = [](const std::vector<std::string>& pizzas) {
        DeliveryOrder order;
        order.pizzas = pizzas;
        std::set<std::string> lines;
        for (int i = 0; i < 300; ++i) lines.insert(CounterVisitQueue::deliveryAppVisit(order).dialogueId);
        return lines;
    };
    // Two pizzas of one title are still a single recipe, so the number of pizzas alone must not
    // allow the line.
    EXPECT_EQ(linesFor({recipes[0].title, recipes[0].title}).count(everything), 0u) << "two cheese pizzas";
    EXPECT_EQ(linesFor({recipes[0].title, recipes[1].title}).count(everything), 1u);
}

TEST_F(CounterVisitQueueTest, TimedVisitsComeAtEvenPartsOfTheDayFromDayFive) {
    CounterDayVisits plan;
    plan.timedVisits = queuedVisits({"T1", "T2", "T3"});
    CounterVisitQueue queue;
    // Three visits cut 200 s into four parts of 50 s, so they fall due at 50, 100 and 150, and
    // none at the closing time of 200.
    queue.plan(5, 200.0f, {}, plan);
    EXPECT_FLOAT_EQ(queue.timedVisitStep(), 50.0f) << "the day cut into one part more than there are visits";
    const struct {
        float at;
        std::string comes;
    } cases[] = {{49, ""}, {51, "T1"}, {99, ""}, {101, "T2"}, {149, ""}, {151, "T3"}, {199, ""}};
    // The times probe one second either side of each due moment and must rise, since a pick uses
    // up its visit. At 99 T1 has already gone and T2 is not due until 100, so a customer without
    // an id comes instead.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at);
        EXPECT_EQ(queue.pickNext(c.at, false).visit.auxText, c.comes);
    }
}

TEST_F(CounterVisitQueueTest, OnDayFourTimedVisitsComeBackToBack) {
    CounterDayVisits plan;
    plan.timedVisits = queuedVisits({"T1", "T2"});
    CounterVisitQueue queue;
    // Spread evenly, two visits in 300 s would wait until 100 and 200; on day 4 both must come at
    // clock 1.
    queue.plan(4, 300.0f, {}, plan);
    EXPECT_EQ(queue.pickNext(1.0f, false).visit.auxText, "T1");
    EXPECT_EQ(queue.pickNext(1.0f, false).visit.auxText, "T2");
}

TEST_F(CounterVisitQueueTest, TheDeliveryManComesOnceBeforeOpeningAndOnceAfterClosing) {
    // Goods in the profile are what bring him, so the purchase has to be made before the day is
    // planned.
    profile->addRecentlyPurchasedDecor(1);
    ASSERT_FALSE(profile->getRecentlyPurchasedItems().empty());
    CounterVisitQueue queue;
    queue.plan(4, 100.0f, {}, CounterDayVisits());
    // A call at clock 0 counts as before opening and must not add a second man to the one already
    // planned.
    queue.scheduleDeliveryMan(0.0f);
    EXPECT_EQ(deliveryMenIn(queue.priorityVisits()), 1) << "the day's plan brings him before opening, once";
    const VisitDefinition& man = queue.priorityVisits().front();
    EXPECT_EQ(man.character, "DeliveryMan");
    EXPECT_THAT(man.dialogue, ::testing::MatchesRegex("delivery_guy_come_(start|random)[12]"));

    // Once the clock has started he goes to the closing list instead. The repeated call must leave
    // one visit there and the morning's visit untouched.
    queue.scheduleDeliveryMan(10.0f);
    queue.scheduleDeliveryMan(10.0f);
    EXPECT_EQ(deliveryMenIn(queue.closingVisits()), 1);
    EXPECT_EQ(deliveryMenIn(queue.priorityVisits()), 1);
    EXPECT_THAT(queue.closingVisits().front().dialogue, ::testing::MatchesRegex("delivery_guy_come_(end|random)[12]"));

    // Nothing bought: nobody is scheduled.
    profile->setString(PlayerProfile::kRecentlyPurchasedKey, "", false);
    // A new queue is needed, because the first still holds the visits scheduled above.
    CounterVisitQueue quiet;
    quiet.plan(4, 100.0f, {}, CounterDayVisits());
    quiet.scheduleDeliveryMan(10.0f);
    EXPECT_TRUE(quiet.priorityVisits().empty());
    EXPECT_TRUE(quiet.closingVisits().empty());
}

// On the first morning the delivery man always opens with his first-parcel line, whatever the draw.
TEST_F(CounterVisitQueueTest, OnDayOneTheMorningDeliveryManSaysHisFirstParcelLine) {
    profile->addRecentlyPurchasedDecor(1);
    // Eight seeds are tried because one random draw could give the right line by luck. The single
    // purchase above serves each round, so planning must not use it up.
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        setRandomSeed(seed);
        CounterVisitQueue queue;
        queue.plan(1, 100.0f, {}, CounterDayVisits());
        queue.scheduleDeliveryMan(0.0f);
        ASSERT_EQ(deliveryMenIn(queue.priorityVisits()), 1);
        EXPECT_EQ(queue.priorityVisits().front().dialogue, "delivery_guy_come_start0") << seed;
    }
}

TEST_F(CounterVisitQueueTest, AfterClosingTheDeliveryManComesOnTheFirstDayOrWithGoods) {
    struct Case {
        const char* what;
        int day;
        bool bought;
        bool comes;
    };
    const Case cases[] = {
        {"the first day's tablet", 1, false, true},
        {"later, with goods", 5, true, true},
        {"later, with nothing bought", 5, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Purchases stay in the profile between rows, so each row starts from none.
        profile->setString(PlayerProfile::kRecentlyPurchasedKey, "", false);
        if (c.bought) profile->addRecentlyPurchasedDecor(1);
        CounterVisitQueue queue;
        queue.plan(c.day, 100.0f, {}, CounterDayVisits());
        // He is added whether or not there is a reason to come; the choice is made when visits are
        // taken. On day 5 with nothing bought the list therefore holds one visit, yet taking from
        // it yields nobody.
        queue.addClosingDeliveryMan();
        ASSERT_EQ(queue.closingVisits().size(), 1u);
        EXPECT_EQ(queue.closingVisits().front().timing, kVisitAfterClosing);
        EXPECT_THAT(queue.closingVisits().front().dialogue,
                    ::testing::MatchesRegex("delivery_guy_come_(end|random)[12]"));
        queue.addScheduledClosingVisits();  // the shipped table has no after-hours visits on these days
        std::string came;
        while (const std::optional<VisitDefinition> visit = queue.takeClosingVisit()) came += visit->id;
        EXPECT_EQ(came, c.comes ? "Delivery Man" : "");
        // An emptied queue must go on answering with no visit when asked again.
        EXPECT_FALSE(queue.takeClosingVisit());
    }
}

TEST_F(CounterVisitQueueTest, AScriptedVisitGoesFirstAndATagHoldsForTheAfterHours) {
    CounterDayVisits plan;
    plan.priorityVisits = queuedVisits({"Opening"});
    CounterVisitQueue queue;
    queue.plan(6, 100.0f, {"rainy_day"}, plan);
    // Called after plan, so it has to go ahead of a priority visit that is already waiting.
    queue.putFirst(queuedVisit("Scripted"));
    EXPECT_EQ(idsOf(queue.priorityVisits()), "Scripted Opening");
    EXPECT_EQ(queue.pickNext(0.0f, false).visit.auxText, "Scripted");
    // Joins the tags given to plan, at the end; ElementsAre checks the order as well as the
    // contents.
    queue.addDayTag("too_low_money");
    EXPECT_THAT(queue.dayTags(), ::testing::ElementsAre("rainy_day", "too_low_money"));
}

TEST_F(CounterVisitQueueTest, TheGardensFirstLessonComesAlone) {
    // When the lesson stands behind other visits, the list shrinks to the lesson alone. When it is
    // already first, the visits after it stay, as they do in a list without a lesson.
    const struct {
        std::vector<VisitDefinition> before;
        const char* after;
    } cases[] = {
        {queuedVisits({"A", "Garden_Tutorial1", "B"}), "Garden_Tutorial1"},
        {queuedVisits({"Delivery Man", "Garden_Tutorial1"}), "Garden_Tutorial1"},
        {queuedVisits({"Garden_Tutorial1", "A", "B"}), "Garden_Tutorial1 A B"},
        {queuedVisits({"A", "B"}), "A B"},
        {queuedVisits({}), ""},
    };
    for (const auto& c : cases) {
        // The rule changes the list in place, so it works on a copy of the constant row.
        std::vector<VisitDefinition> list = c.before;
        CounterDayVisits::keepOnlyGardenTutorial(list);
        EXPECT_EQ(idsOf(list), c.after) << idsOf(c.before);
    }
    // The day's plan keeps it alone even when the night's purchases bring the delivery man.
    profile->addRecentlyPurchasedDecor(1);
    // The purchase would add the delivery man to the priority list, so the rule has to hold for
    // the list with him in it, not just for the visits given here.
    CounterDayVisits plan;
    plan.priorityVisits = queuedVisits({"A", "Garden_Tutorial1"});
    CounterVisitQueue queue;
    queue.plan(6, 100.0f, {}, plan);
    EXPECT_EQ(idsOf(queue.priorityVisits()), "Garden_Tutorial1");
}

}  // namespace
