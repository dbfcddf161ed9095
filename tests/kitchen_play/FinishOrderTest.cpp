// The kitchen's completion of an order: what it reports to the scene and what it books. The pizzas handed over
// are made from code texts and put in the boxed list, as the boxing leaves them; the order comes from the host.
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "kitchen/KitchenFinish.h"
#include "kitchen_play/WholeOrderFixture.h"
#include "game/orders/OrderSpecParser.h"
#include "ui/DropDownPopupManager.h"

namespace whole_order_test {

class FinishOrderTest : public WholeOrderTest {
protected:
    void SetUp() override {
        WholeOrderTest::SetUp();
        openKitchen();
        host->finished.clear();
    }
    void order(const std::vector<std::string>& codes) {
        std::vector<ZuzuzOrder> ordered;
        for (const std::string& text : codes)
            for (const ZuzuzOrder& each : parseOrderSpec(text)) ordered.push_back(each);
        kitchen->setCurrentOrder(ordered, false, true, true);
    }
    Zuzuz* handOver(const std::string& codes) {
        Zuzuz* pizza = Zuzuz::createFromCodes(true, codes, "");
        kitchen->boxedPizzaHolds.emplace_back(pizza);
        kitchen->boxedPizzas.push_back(pizza);
        return pizza;
    }
    uint32_t counter(const std::string& name) const { return profile->getStoryVariable(name); }
    int countEvents(const char* name, const std::function<void()>& action) {
        int seen = 0;
        auto* listener = engine::EventListenerCustom::create(name, [&](engine::EventCustom*) { ++seen; });
        kitchen->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
        action();
        kitchen->getEventDispatcher()->removeEventListener(listener);
        return seen;
    }
};

TEST_F(FinishOrderTest, NothingMadeReportsOneEmptyEntryAndBooksNothing) {
    order({"[sa, ch]", "[sa, ch, pe]"});
    host->visit.recordsServedPizzas = true;
    kitchen->finishZuzuz(true);
    ASSERT_EQ(host->finished.size(), 1u);
    ASSERT_EQ(host->finished[0].size(), 1u);
    const RatingEntry& entry = host->finished[0][0];
    EXPECT_FLOAT_EQ(entry.penalty, 100.0f);
    EXPECT_EQ(entry.missing, 2);
    EXPECT_EQ(entry.orderCount, 2);
    EXPECT_EQ(entry.orderCodes, "[]");
    EXPECT_EQ(counter("total_\xd1\x81heese_pizzas"), 0u);
    EXPECT_TRUE(kitchen->servedPizzas.empty());
}

TEST_F(FinishOrderTest, EveryHandedOverPizzaCountsButOnlyTheOrderedOnesAreRated) {
    order({"[sa, ch]"});
    handOver("[tms, ch]");
    handOver("[tms, ch, wt]");
    kitchen->finishZuzuz(true);
    ASSERT_EQ(host->finished.size(), 1u);
    EXPECT_EQ(host->finished[0].size(), 1u);
    EXPECT_EQ(counter("total_\xd1\x81heese_pizzas"), 2u) << "the Cyrillic key, once per pizza";
    EXPECT_EQ(counter("total_wheat_pizzas"), 1u);
    EXPECT_EQ(counter("total_cheese_pizzas"), 0u) << "never the Latin spelling";
}

TEST_F(FinishOrderTest, PizzasMatchTheBestOrderingAndRecordsCarryTheirStars) {
    order({"[sa, ch, pe]", "[sa, ch]"});
    host->visit.recordsServedPizzas = true;
    Zuzuz* cheese = handOver("[tms, ch]");
    Zuzuz* pepperoni = handOver("[tms, ch, pe]");
    kitchen->finishZuzuz(true);
    ASSERT_EQ(host->finished.size(), 1u);
    const std::vector<RatingEntry>& entries = host->finished[0];
    ASSERT_EQ(entries.size(), 2u);
    // Entries in hand-over order, each against the order it fits.
    EXPECT_EQ(entries[0].zuzuzCodes, cheese->toCodeString());
    const ZuzuzOrder::ToppingCodeOf codeOf = GameManager::getInstance()->toppingCodeOf();
    EXPECT_EQ(entries[0].orderCodes, parseOrderSpec("[sa, ch]").at(0).toCodeString(codeOf));
    EXPECT_EQ(entries[1].orderCodes, parseOrderSpec("[sa, ch, pe]").at(0).toCodeString(codeOf));
    EXPECT_EQ(entries[1].zuzuzCodes, pepperoni->toCodeString());
    ASSERT_EQ(kitchen->servedPizzas.size(), 2u);
    for (size_t i = 0; i < 2; ++i)
        EXPECT_EQ(kitchen->servedPizzas[i].stars, kitchen_finish::starGrade(kitchen_finish::scoreOf(entries[i])));
    EXPECT_EQ(kitchen->servedPizzas[0].voiceClass, 3) << "no customer: kind 3";
}

TEST_F(FinishOrderTest, WithoutTheVisitsRecordingFlagNoRecordIsKept) {
    order({"[sa, ch]"});
    handOver("[tms, ch]");
    kitchen->finishZuzuz(true);
    EXPECT_TRUE(kitchen->servedPizzas.empty());
}

TEST_F(FinishOrderTest, ARecipeIsDiscoveredOnce) {
    DropDownPopupManager* notices = DropDownPopupManager::getInstance();
    const auto queued = [&] { return notices->getQueueSize() + (notices->isShowing() ? 1 : 0); };
    const size_t before = queued();
    order({"[sa, ch]"});
    handOver("[tms, ch]");
    EXPECT_EQ(countEvents("NEW_RECIPE_FOUND", [&] { kitchen->finishZuzuz(true); }), 1);
    EXPECT_TRUE(profile->getRecipeOpened("cheese"));
    EXPECT_EQ(queued(), before + 1);

    order({"[sa, ch]"});
    handOver("[tms, ch]");
    EXPECT_EQ(countEvents("NEW_RECIPE_FOUND", [&] { kitchen->finishZuzuz(true); }), 0);
    EXPECT_EQ(queued(), before + 1);
}

TEST_F(FinishOrderTest, AnOrganicPizzaSurvivesADayThatIsPlayedAgain) {
    profile->beginProvisionalSession();
    order({"[sa, ch]"});
    handOver("[tms, ch]")->organic = true;
    kitchen->finishZuzuz(true);
    EXPECT_EQ(profile->getOrganicPizzasMade(), 1);
    profile->endProvisionalSession(false);
    EXPECT_EQ(profile->getOrganicPizzasMade(), 1);
}

TEST_F(FinishOrderTest, TheFifthGoodShrimpPizzaLiftsTheChapter3RankingOnce) {
    profile->setInt("chapter_3_good_shrimp_pizzas", 4, false);
    profile->setChapter3Ranking(25);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        order({"[sa, ch, sh]"});
        Zuzuz* shrimp = handOver("[tms, ch, sh]");
        ASSERT_GE(shrimp->pieceCount(15), 9);
        kitchen->finishZuzuz(true);
        EXPECT_EQ(profile->getInt("chapter_3_good_shrimp_pizzas", 0), 5);
        EXPECT_EQ(profile->getChapter3Ranking(), 19u) << "ten places up, but never above 19";
    }
}

TEST_F(FinishOrderTest, AFigPizzaTheCustomerPaysForCountsForChapter5) {
    order({"[sa, ch, fg]"});
    handOver("[tms, ch, fg]");
    const int checks = countEvents("CH5_FIG_CHECK", [&] { kitchen->finishZuzuz(true); });
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(profile->getChapter5FigPizzasMade(), 1);

    // A plain dough for a fig order is not paid for: nothing counts.
    order({"[sa, ch, fg]"});
    handOver("[none]");
    EXPECT_EQ(countEvents("CH5_FIG_CHECK", [&] { kitchen->finishZuzuz(true); }), 0);
    EXPECT_EQ(profile->getChapter5FigPizzasMade(), 1);
}

}  // namespace whole_order_test
