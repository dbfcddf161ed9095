// The day's order queue: which dialogs may come up on which day, how bought toppings, late chapters, the house
// special, festivals and ads weigh them, and that every dialog is queued at most once.
#include <algorithm>
#include <map>
#include <set>

#include "CustomersFixture.h"
#include "core/PromoAdInfo.h"
#include "game/ToppingStock.h"

namespace {

using customers_test::dialogRow;

class DialogQueue : public customers_test::CustomersTest {
protected:
    // A tip ad of the Green tier: the queue is drawn by weight, not by the plain arrangement.
    static OrderQueue::DayContext tipAdRunning() {
        OrderQueue::DayContext context;
        context.ad.key = "tip";
        context.ad.effect = "tip";
        context.ad.index = 0;
        context.ad.tier = 0;
        return context;
    }

    std::map<int32_t, int32_t> queuedWeights() const {
        std::map<int32_t, int32_t> weights;
        for (const OrderDialog& dialog : queue().dayQueue()) weights[dialog.dialogId] = dialog.weight;
        return weights;
    }
};

void expectEachOnce(const std::vector<int32_t>& ids) {
    const std::set<int32_t> unique(ids.begin(), ids.end());
    EXPECT_EQ(unique.size(), ids.size()) << "a dialog was queued twice";
}

TEST_F(DialogQueue, WhichDialogsComeUpOnWhichDay) {
    unlockBasics();
    useDialogs(dialogRow(1, "[tms, ch, pe]") + dialogRow(2, "[tms, pe]") + dialogRow(3, "[sa, ch, pe|sa, ch, mu]") +
               dialogRow(4, "[tms, ch, pe][tms, ch]") + dialogRow(5, "[tms, ch][sa, ch, mu][tms, ch, on]") +
               dialogRow(6, "[tms, ch]", 0) + dialogRow(7, "[tms, ch, bn]") + dialogRow(8, "[tms, ch, sg]", 10, 2));
    EXPECT_EQ(queue().dialogs().size(), 7u) << "the weight-0 row is not even loaded";
    struct Case {
        int32_t day;
        std::set<int32_t> queued;
    };
    // 1 whole with sauce and cheese; 2 lacks cheese; 3 halves; 4 two pizzas; 5 three; 7 bacon is not owned;
    // 8 needs chapter 2.
    const Case cases[] = {{1, {1}},       {2, {1, 2}},       {3, {1, 2, 3}},
                          {4, {1, 2, 3}}, {5, {1, 2, 3, 4}}, {10, {1, 2, 3, 4, 5}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        profile->setDay(static_cast<uint32_t>(c.day));
        queue().generate(*manager, *profile, c.day);
        const std::vector<int32_t> ids = queueIds();
        EXPECT_EQ(std::set<int32_t>(ids.begin(), ids.end()), c.queued);
        expectEachOnce(ids);
        EXPECT_EQ(queue().cursor(), 0);
    }
    profile->setChapter2StartedDay(3);
    queue().generate(*manager, *profile, 10);
    const std::vector<int32_t> withChapter2 = queueIds();
    EXPECT_EQ(std::count(withChapter2.begin(), withChapter2.end(), 8), 1);
}

TEST_F(DialogQueue, AToppingBoughtInTheLastThreeDaysLeadsTheQueue) {
    unlockBasics();
    useDialogs(dialogRow(1, "[tms, ch, pe]") + dialogRow(2, "[tms, ch, sg]") + dialogRow(3, "[tms, ch, mu]") +
               dialogRow(4, "[tms, ch, ol]") + dialogRow(5, "[tms, ch, on]") + dialogRow(6, "[tms, ch, bp]"));
    profile->setDay(8);
    profile->setLastToppingBought(5);  // mushrooms, dialog 3
    const auto firstIsMushrooms = [&](int32_t boughtOn) {
        profile->setLastToppingBoughtDay(boughtOn);
        int count = 0;
        for (int run = 0; run < 300; ++run) {
            queue().generate(*manager, *profile, 8);
            if (!queue().dayQueue().empty() && queue().dayQueue().front().dialogId == 3) ++count;
        }
        return count;
    };
    // Weight 30 against five toppings of weight 1: about 86 in 100 runs start with mushrooms; without the boost
    // (bought four days ago) one in six.
    EXPECT_GT(firstIsMushrooms(8), 220);
    EXPECT_LT(firstIsMushrooms(4), 90);
}

// A day's customers each say a line of their own while the queue has lines left: every dialog the day allows is
// queued once, also when the last topping the shop got (here the truffle the title hands out) is one that no
// order of the day features.
TEST_F(DialogQueue, FiveCustomersInARowSayFiveDifferentLines) {
    unlockBasics();
    unlock({"tr"});
    useDialogs(dialogRow(1, "[tms, ch]") + dialogRow(2, "[sa, ch]") + dialogRow(3, "[tms, ch, pe]") +
               dialogRow(4, "[tms, ch, pe|tms, ch]") + dialogRow(5, "[tms, ch, mu]") + dialogRow(6, "[tms, ch, on]") +
               dialogRow(7, "[sa, ch, tr]", 10, 4));  // truffles wait for chapter 4
    const int32_t truffle = manager->getToppingByCode("tr").id;
    struct Case {
        const char* what;
        int32_t lastBought;
        int32_t boughtOn;
    };
    const Case cases[] = {{"nothing bought", 0, 0},
                          {"truffle handed out today", truffle, 6},
                          {"truffle handed out three days ago", truffle, 3},
                          {"truffle handed out a week ago", truffle, 1},
                          {"mushrooms bought today", manager->getToppingByCode("mu").id, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        profile->setDay(6);
        profile->setLastToppingBought(c.lastBought);
        profile->setLastToppingBoughtDay(c.boughtOn);
        for (int run = 0; run < 20; ++run) {
            queue().generate(*manager, *profile, 6);
            const std::vector<int32_t> ids = queueIds();
            EXPECT_EQ(std::set<int32_t>(ids.begin(), ids.end()), (std::set<int32_t>{1, 2, 3, 4, 5, 6}));
            expectEachOnce(ids);
            std::set<int32_t> said;
            for (int customer = 0; customer < 5; ++customer)
                said.insert(visits().nextDialogFor(CustomerTraits(), 6).dialogId);
            EXPECT_EQ(said.size(), 5u) << "a customer repeated an earlier customer's line";
        }
    }
}

TEST_F(DialogQueue, LateChapterFourGivesEachKindItsOwnWeight) {
    unlockBasics();
    useDialogs(dialogRow(1, "[tms, ch, pe]", 7, 1) + dialogRow(3, "[tms, ch, mu]", 7, 3) +
               dialogRow(4, "[tms, ch, sg]", 7, 4) + dialogRow(9, "[tms, ch, on]", 7, 9));
    profile->setChapter4Progress(49);
    queue().generateFor(*manager, *profile, 6, tipAdRunning());
    EXPECT_EQ(queuedWeights(), (std::map<int32_t, int32_t>{{1, 233496}, {3, 918756}, {4, 899208}, {9, 7}}));
}

TEST_F(DialogQueue, TheFirstHouseSpecialOfTheDayComesUpFarMoreThanLaterOnes) {
    unlockBasics();
    profile->setHouseSpecialOrder("[tms, ch, pe, mu]");
    useDialogs(dialogRow(1, "[house_special]", 20) + dialogRow(2, "[house_special]", 20) +
               dialogRow(3, "[tms, ch, pe]", 20));
    const int32_t day = 9;
    profile->setInt("house_special_order_last_appeared_day", day - 3, false);
    profile->setHouseSpecialLastChangedDay(day - 1);

    // Until the player has seen the house special's tutorial, it is never ordered.
    queue().generateFor(*manager, *profile, day, tipAdRunning());
    EXPECT_EQ(queueIds(), std::vector<int32_t>{3});

    profile->setBool("HAS_SEEN_HOUSE_SPECIAL_TUTORIAL", true, false);
    queue().generateFor(*manager, *profile, day, tipAdRunning());
    std::vector<int32_t> specials;
    for (const OrderDialog& dialog : queue().dayQueue())
        if (dialog.dialogId != 3) specials.push_back(dialog.weight);
    std::sort(specials.begin(), specials.end());
    // Three days unseen: x27; changed yesterday: x5. The second special of the day: x0.05, truncated.
    EXPECT_EQ(specials, (std::vector<int32_t>{1, 20 * 27 * 5}));
    EXPECT_EQ(queuedWeights().at(3), 20);
    for (const OrderDialog& dialog : queue().dayQueue()) {
        if (dialog.dialogId == 3) continue;
        EXPECT_EQ(dialog.orders.at(0).firstHalf, (std::vector<int32_t>{0, 2, 3, 5}));
    }
}

TEST_F(DialogQueue, AFestivalFocusesTheQueueUnlessItsToppingIsMissing) {
    unlockBasics();
    useDialogs(dialogRow(1, "[tms, ch, pe]") + dialogRow(2, "[tms, ch, mu]") + dialogRow(3, "[tms, ch, pe, on]") +
               dialogRow(4, "[tms, ch, on]"));
    OrderQueue::DayContext festival;
    festival.festival = 3;
    festival.festivalToppings = {3};  // pepperoni, which the player has
    queue().generateFor(*manager, *profile, 6, festival);
    std::vector<int32_t> ids = queueIds();
    EXPECT_EQ(std::set<int32_t>(ids.begin(), ids.end()), (std::set<int32_t>{1, 3}));

    festival.festivalToppings = {3, 9};  // bacon is not owned: the festival gives up its focus
    queue().generateFor(*manager, *profile, 6, festival);
    ids = queueIds();
    EXPECT_EQ(std::set<int32_t>(ids.begin(), ids.end()), (std::set<int32_t>{1, 2, 3, 4}));
    expectEachOnce(ids);
}

TEST_F(DialogQueue, ATopicCampaignKeepsOrdersToItsToppings) {
    unlockBasics();
    useDialogs(dialogRow(1, "[sa, ch, pe]") + dialogRow(2, "[sa, ch, mu]") + dialogRow(3, "[sa, ch]") +
               dialogRow(4, "[sa, ch, pe, sg]") + dialogRow(5, "[tms, ch, pe]"));
    OrderQueue::DayContext meat;
    meat.ad.key = "meat_lover";
    meat.ad.effect = "[sa, ch, any_meat]";
    meat.ad.index = 6;
    meat.ad.tier = 1;
    queue().generateFor(*manager, *profile, 6, meat);
    // Plain cheese has no real topping, mushrooms are no meat, tomato sauce is not the campaign's sauce.
    std::vector<int32_t> ids = queueIds();
    EXPECT_EQ(std::set<int32_t>(ids.begin(), ids.end()), (std::set<int32_t>{1, 4}));

    OrderQueue::DayContext onlyHere;
    onlyHere.ad.key = "here_only";
    onlyHere.ad.index = 4;
    onlyHere.ad.tier = 0;
    queue().generateFor(*manager, *profile, 6, onlyHere);
    ids = queueIds();
    EXPECT_EQ(std::set<int32_t>(ids.begin(), ids.end()), (std::set<int32_t>{1, 2, 3, 4, 5}))
        << "with no house special on the list the day's usual orders come";
}

// The fresh-produce advert brings orders for the garden's toppings the shop has in its bins, not for ones
// it has never grown.
TEST_F(DialogQueue, TheFreshProduceAdvertOrdersOnlyTheFreshToppingsOnHand) {
    unlockBasics();
    unlock({"sa"});
    const int32_t tomato = manager->getToppingByCode("st").id;
    ToppingStock::getInstance()->setAmount(*profile, tomato, 20);
    useDialogs(dialogRow(1, "[sa, ch, ga]") + dialogRow(2, "[sa, ch, st]") + dialogRow(3, "[sa, ch, ja]"));
    OrderQueue::DayContext fresh;
    fresh.ad.key = "fresh_produce";
    fresh.ad.effect = "[sa, ch, ga, st, ja]";
    fresh.ad.index = 12;
    fresh.ad.tier = 1;
    for (int run = 0; run < 6; ++run) {
        queue().generateFor(*manager, *profile, 6, fresh);
        const std::vector<int32_t> ids = queueIds();
        EXPECT_EQ(std::set<int32_t>(ids.begin(), ids.end()), (std::set<int32_t>{2}))
            << "no garlic nor jalapeno grown: only the tomato order comes";
    }
}

TEST_F(DialogQueue, AFocusThatLeavesNothingMakeableFallsBackToWhatThePlayerCanMake) {
    unlock({"tms", "ch", "pe"});
    const std::string wholes =
        dialogRow(1, "[tms, ch]") + dialogRow(2, "[tms, ch, pe]") + dialogRow(3, "[tms, ch, bn]");
    OrderQueue::DayContext halves;
    halves.festival = 0;
    OrderQueue::DayContext campaign;
    campaign.ad.key = "meat_lover";
    campaign.ad.effect = "[sa, ch, any_meat]";
    campaign.ad.index = 6;
    campaign.ad.tier = 1;
    OrderQueue::DayContext sausageDay;
    sausageDay.festival = 1;
    sausageDay.festivalToppings = {4};  // sausage, which the player lacks: the focus is given up
    struct Case {
        const char* what;
        std::string rows;
        OrderQueue::DayContext context;
        std::set<int32_t> possible;  // every id the queue may hold
        std::set<int32_t> always;    // ids every queue holds
    };
    const Case cases[] = {
        {"half-and-half day, no makeable halves",
         wholes + dialogRow(4, "[tms, ch, mu|tms, ch, on]"),
         halves,
         {1, 2},
         {1, 2}},
        {"half-and-half day with a makeable half",
         wholes + dialogRow(5, "[tms, ch, pe|tms, ch]"),
         halves,
         {1, 2, 5},
         {5}},
        {"a campaign with no makeable meat order",
         dialogRow(1, "[tms, ch]") + dialogRow(6, "[sa, ch, bn]"),
         campaign,
         {1},
         {1}},
        {"a festival topping nobody owns", wholes, sausageDay, {1, 2}, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        useDialogs(c.rows);
        for (int run = 0; run < 12; ++run) {
            queue().generateFor(*manager, *profile, 4, c.context);
            const std::vector<int32_t> ids = queueIds();
            const std::set<int32_t> queued(ids.begin(), ids.end());
            ASSERT_FALSE(queued.empty()) << "a customer would come without an order";
            for (int32_t id : queued) EXPECT_EQ(c.possible.count(id), 1u) << "dialog " << id;
            for (int32_t id : c.always) EXPECT_EQ(queued.count(id), 1u) << "dialog " << id;
            expectEachOnce(ids);
        }
    }
}

TEST_F(DialogQueue, ATooShortRowIsSkippedAndMissingColumnsReadEmpty) {
    unlockBasics();
    setTable("dialog.csv", std::string(customers_test::kDialogHeader) +
                               "short#row#0#[tms, ch]#\n"        // no weight, kind or id column
                               "hi#there#0#[tms, ch]##5#1#41\n"  // ends at the id column
                               + dialogRow(42, "[tms, ch, pe]"));
    queue().loadDialogs(manager->tableReader());
    ASSERT_EQ(queue().dialogs().size(), 2u);
    EXPECT_EQ(logCount("dialog.csv: row 1 has "), 1u);
    EXPECT_EQ(logCount("where 8 are needed; skipped"), 1u);
    const auto shortRow = std::find_if(queue().dialogs().begin(), queue().dialogs().end(),
                                       [](const OrderDialog& dialog) { return dialog.dialogId == 41; });
    ASSERT_NE(shortRow, queue().dialogs().end());
    EXPECT_TRUE(shortRow->storyLock.empty());
    EXPECT_TRUE(shortRow->conditionTerms.empty());
    EXPECT_EQ(queue().getDialogToppings(41), std::vector<int32_t>{30});
    EXPECT_EQ(queue().getDialogToppings(42), std::vector<int32_t>{3});
    EXPECT_TRUE(queue().getDialogToppings(99).empty());
}

TEST_F(DialogQueue, AutomaticOrdersReadTheirOwnColumns) {
    setTable("autoOrder.csv", "h\nfirst#second#4#2#[tms, ch][tms, ch, pe]#not_child&&no_pesto#30#2#17###\n");
    queue().loadAutoOrders(manager->tableReader());
    ASSERT_EQ(queue().autoOrders().size(), 1u);
    const OrderDialog& order = queue().autoOrders().front();
    EXPECT_EQ(order.text1, "second");
    EXPECT_EQ(order.number2, 4);
    EXPECT_EQ(order.extraNumber, 2);
    EXPECT_EQ(order.orderText, "[tms, ch][tms, ch, pe]");
    EXPECT_TRUE(order.orders.empty()) << "carried as text";
    EXPECT_EQ(order.conditions, (std::vector<std::string>{"not_child", "no_pesto"}));
    EXPECT_EQ(order.weight, 30);
    EXPECT_EQ(order.kind, 2);
    EXPECT_EQ(order.dialogNumber, 17);
}

}  // namespace
