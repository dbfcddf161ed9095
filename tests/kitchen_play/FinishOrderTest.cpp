// The completion of an order, without a kitchen: what the rating reports and what it books. The pizzas handed
// over are made from code texts, as the boxing leaves them; the delegate answers as a host with nobody at the
// counter does.
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "kitchen/KitchenFinish.h"
#include "kitchen_play/WholeOrderFixture.h"
#include "game/orders/OrderSpecParser.h"
#include "support/QuietKitchenDelegate.h"
#include "ui/DropDownPopupManager.h"

namespace whole_order_test {

// Calls kitchen_finish::completeOrder directly and checks both the Completion it returns and what
// it leaves behind in the profile, the notices and the events. A round runs in a fixed order:
// order() fills the list of ordered pizzas, handOver() adds the made ones, and complete() passes
// both lists on with the shared delegate. Since order() empties both lists, it has to come before
// handOver(), and calling it again starts a fresh round against the same profile. That is how the
// tests show what counts once and what counts each time.
class FinishOrderTest : public WholeOrderTest {
protected:
    // A host with nobody at the counter: interior kind 3, customer kind 3, and the visit the test sets.
    class VisitDelegate : public test_support::QuietKitchenDelegate {
    public:
        // The visit is handed out as a copy, so a test has to set its fields before calling
        // complete().
        CustomerVisit getCurrentVisit() override { return visit; }
        CustomerVisit visit;
    };

    void SetUp() override {
        WholeOrderTest::SetUp();
        Harness::runScene(engine::Scene::create());
    }
    void order(const std::vector<std::string>& codes) {
        ordered.clear();
        made.clear();
        for (const std::string& text : codes)
            for (const ZuzuzOrder& each : parseOrderSpec(text)) ordered.push_back(each);
    }
    // The list of made pizzas holds the reference behind the returned pointer. The next order()
    // clears that list, so the pointer should not be used after it.
    Zuzuz* handOver(const std::string& codes) {
        engine::RefPtr<Zuzuz> pizza(Zuzuz::createFromCodes(true, codes, ""));
        made.push_back(pizza);
        return pizza.get();
    }
    kitchen_finish::Completion complete() {
        std::vector<Zuzuz*> pizzas;
        for (const engine::RefPtr<Zuzuz>& pizza : made) pizzas.push_back(pizza.get());
        // The last argument marks the chapter-5 shop. It is false here, and the test of the
        // recording flag makes its own call to pass true.
        return kitchen_finish::completeOrder(ordered, pizzas, true, delegate, false);
    }
    uint32_t counter(const std::string& name) const { return profile->getStoryVariable(name); }
    int countEvents(const char* name, const std::function<void()>& action) {
        int seen = 0;
        engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        // The listener writes to a local variable by reference, so it has to be removed before
        // this function returns; a later event would otherwise write to a variable that is gone.
        auto* listener = engine::EventListenerCustom::create(name, [&](engine::EventCustom*) { ++seen; });
        dispatcher->addEventListenerWithFixedPriority(listener, 1);
        action();
        dispatcher->removeEventListener(listener);
        return seen;
    }

    VisitDelegate delegate;
    std::vector<ZuzuzOrder> ordered;
    std::vector<engine::RefPtr<Zuzuz>> made;
};

TEST_F(FinishOrderTest, NothingMadeReportsOneEmptyEntryAndBooksNothing) {
    order({"[sa, ch]", "[sa, ch, pe]"});
    delegate.visit.recordsServedPizzas = true;
    const kitchen_finish::Completion done = complete();
    EXPECT_TRUE(done.nothingMade);
    ASSERT_EQ(done.entries.size(), 1u);
    const RatingEntry& entry = done.entries[0];
    // The single entry stands for the whole order: the full penalty of 100, and both ordered
    // pizzas counted as not made.
    EXPECT_FLOAT_EQ(entry.penalty, 100.0f);
    EXPECT_EQ(entry.missing, 2);
    EXPECT_EQ(entry.orderCount, 2);
    EXPECT_EQ(entry.orderCodes, "[]");
    // The two escaped bytes are the UTF-8 form of the Cyrillic letter that looks like a Latin c.
    // The h after them is no hex digit, so the escape ends where it should.
    EXPECT_EQ(counter("total_\xd1\x81heese_pizzas"), 0u);
    EXPECT_TRUE(done.records.empty());
}

TEST_F(FinishOrderTest, EveryHandedOverPizzaCountsButOnlyTheOrderedOnesAreRated) {
    order({"[sa, ch]"});
    handOver("[tms, ch]");
    handOver("[tms, ch, wt]");
    const kitchen_finish::Completion done = complete();
    EXPECT_FALSE(done.nothingMade);
    // Two pizzas were handed over for one ordered, and the entries stop at the number ordered. The
    // counters below still include both.
    EXPECT_EQ(done.entries.size(), 1u);
    EXPECT_EQ(counter("total_\xd1\x81heese_pizzas"), 2u) << "the Cyrillic key, once per pizza";
    EXPECT_EQ(counter("total_wheat_pizzas"), 1u);
    EXPECT_EQ(counter("total_cheese_pizzas"), 0u) << "never the Latin spelling";
}

TEST_F(FinishOrderTest, PizzasMatchTheBestOrderingAndRecordsCarryTheirStars) {
    order({"[sa, ch, pe]", "[sa, ch]"});
    delegate.visit.recordsServedPizzas = true;
    Zuzuz* cheese = handOver("[tms, ch]");
    Zuzuz* pepperoni = handOver("[tms, ch, pe]");
    const kitchen_finish::Completion done = complete();
    const std::vector<RatingEntry>& entries = done.entries;
    ASSERT_EQ(entries.size(), 2u);
    // Entries in hand-over order, each against the order it fits.
    EXPECT_EQ(entries[0].zuzuzCodes, cheese->toCodeString());
    const ZuzuzOrder::ToppingCodeOf codeOf = GameManager::getInstance()->toppingCodeOf();
    // The pizzas were handed over in the opposite order to the ordered ones, so entry 0 must carry
    // the second ordered pizza; pairing by position would fail here. The expected text is parsed
    // and written out again so that both sides have the same spelling.
    EXPECT_EQ(entries[0].orderCodes, parseOrderSpec("[sa, ch]").at(0).toCodeString(codeOf));
    EXPECT_EQ(entries[1].orderCodes, parseOrderSpec("[sa, ch, pe]").at(0).toCodeString(codeOf));
    EXPECT_EQ(entries[1].zuzuzCodes, pepperoni->toCodeString());
    ASSERT_EQ(done.records.size(), 2u);
    for (size_t i = 0; i < 2; ++i) EXPECT_EQ(done.records[i].stars, order_assignment::starGrade(entries[i].score()));
    EXPECT_EQ(done.records[0].voiceClass, 3) << "no customer: kind 3";
}

TEST_F(FinishOrderTest, WithoutTheVisitsRecordingFlagNoRecordIsKept) {
    order({"[sa, ch]"});
    handOver("[tms, ch]");
    EXPECT_TRUE(complete().records.empty());
    // The chapter-5 shop keeps its records whatever the visit says.
    order({"[sa, ch]"});
    handOver("[tms, ch]");
    std::vector<Zuzuz*> pizzas = {made[0].get()};
    EXPECT_EQ(kitchen_finish::completeOrder(ordered, pizzas, true, delegate, true).records.size(), 1u);
}

TEST_F(FinishOrderTest, ARecipeIsDiscoveredOnce) {
    DropDownPopupManager* notices = DropDownPopupManager::getInstance();
    // A notice may be waiting or already on screen, so both are counted. The count is compared
    // with the one taken before, because the manager is shared and may already hold notices.
    const auto queued = [&] { return notices->getQueueSize() + (notices->isShowing() ? 1 : 0); };
    const size_t before = queued();
    order({"[sa, ch]"});
    handOver("[tms, ch]");
    EXPECT_EQ(countEvents("NEW_RECIPE_FOUND", [&] { complete(); }), 1);
    EXPECT_TRUE(profile->getRecipeOpened("cheese"));
    EXPECT_EQ(queued(), before + 1);

    order({"[sa, ch]"});
    handOver("[tms, ch]");
    EXPECT_EQ(countEvents("NEW_RECIPE_FOUND", [&] { complete(); }), 0);
    EXPECT_EQ(queued(), before + 1);
}

TEST_F(FinishOrderTest, AnOrganicPizzaSurvivesADayThatIsPlayedAgain) {
    profile->beginProvisionalSession();
    order({"[sa, ch]"});
    handOver("[tms, ch]")->organic = true;
    complete();
    // The count is 1 both before and after the session is ended with false, so it does not depend
    // on that session being kept.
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
        // Checked up front, so that a pizza with too few pieces stops the test here and does not
        // show up later as a puzzling count.
        ASSERT_GE(shrimp->pieceCount(15), 9);
        complete();
        EXPECT_EQ(profile->getInt("chapter_3_good_shrimp_pizzas", 0), 5);
        // From 25, ten places up would be 15, which is held at 19. The second round finds the
        // count already at 5 and leaves both numbers alone.
        EXPECT_EQ(profile->getChapter3Ranking(), 19u) << "ten places up, but never above 19";
    }
}

TEST_F(FinishOrderTest, TheShrimpLiftLeavesABetterRankingAlone) {
    profile->setInt("chapter_3_good_shrimp_pizzas", 4, false);
    profile->setChapter3Ranking(12);
    order({"[sa, ch, sh]"});
    handOver("[tms, ch, sh]");
    complete();
    // The count still goes from 4 to 5. Only the ranking is left alone, since a smaller number is
    // the better place and moving to 19 would be a loss.
    EXPECT_EQ(profile->getInt("chapter_3_good_shrimp_pizzas", 0), 5);
    EXPECT_EQ(profile->getChapter3Ranking(), 12u) << "place 12 is better than the lift's best, 19";
}

TEST_F(FinishOrderTest, AFigPizzaTheCustomerPaysForCountsForChapter5) {
    order({"[sa, ch, fg]"});
    handOver("[tms, ch, fg]");
    const int checks = countEvents("CH5_FIG_CHECK", [&] { complete(); });
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(profile->getChapter5FigPizzasMade(), 1);

    // A plain dough for a fig order is not paid for: nothing counts.
    order({"[sa, ch, fg]"});
    // Something is handed over, so this is not the case of nothing made; the pizza is simply too
    // poor to be paid for.
    handOver("[none]");
    EXPECT_EQ(countEvents("CH5_FIG_CHECK", [&] { complete(); }), 0);
    EXPECT_EQ(profile->getChapter5FigPizzasMade(), 1);
}

}  // namespace whole_order_test
