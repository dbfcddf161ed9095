// Money and gems that characters hand over or take at the counter, one table: what reaches the funds and the gems,
// what the day's accounts book and under which heading, what floats over the tip jar, and that gems never go below
// nothing (a player short of gems pays none and is told so).
#include <functional>

#include "counter_story/GiftsCounterFixture.h"
#include "engine/testing/Harness.h"
#include "game/money/DayLedger.h"
#include "ui/AdvButton.h"
#include "ui/FloatingTextLayer.h"
#include "game/PriceFactor.h"

namespace gifts_test {
namespace {

// The contest's win popup has come up over the counter: its Okay turns to the reward page, whose Claim pays.
void claimContestPrize() {
    // A frame runs first so that the popup just asked for is in the scene before it is searched by
    // name.
    engine::testing::Harness::stepFrames(1);
    // Order matters: Claim is looked up straight after Okay's click, with no frame between, so the
    // page has to turn within the click itself. A button that is not found is skipped silently,
    // and the failure then shows in the caller's checks on funds or decorations.
    for (const char* button : {"okay", "claim"})
        if (auto* press = dynamic_cast<AdvButton*>(engine::testing::Harness::findByName(button))) press->performClick();
}

class GiftsMoneyTest : public GiftsCounterTest {};

// One row holds the state to start from, the call to make and the results to expect. Funds are
// expected as a change, gems as the final count.
struct MoneyCase {
    const char* name;
    // Set on PriceFactor before the act. Rows named "not multiplied" use 3 so that a factor
    // applied by mistake would show in the sums.
    float multiplier;
    int32_t gems;     // the player's gems before
    int32_t candies;  // winter candies before
    std::function<void(CounterLayer*)> act;
    // Counted in hundredths of what the floating text shows: a change of 3000 floats as 30.00.
    int32_t fundsChange;
    int32_t gemsAfter;
    // Other income, investments and tips are compared as growth since the row began, the fine as
    // the receipt's plain value. Money paid out is booked as a positive sum: an investment of
    // 10000 lowers the funds by 10000 and raises investments by 10000.
    int32_t otherIncome, investments, infestationFine, tips;
    // The number of entries must match too, so an empty list means that nothing may float.
    std::vector<std::string> floating;  // each floating amount starts with this
    bool toldNotEnoughGems;
};

TEST_F(GiftsMoneyTest, EachHandOverBooksItsMoneyAndGems) {
    // The truncation row works on -333 times 1.5, which is -499.5: cut toward zero it gives -499,
    // while rounding down would give -500. The negative gem gift asks for 5 from a player who has
    // 4, so the count stays at 4 and the notice appears.
    const std::vector<MoneyCase> cases = {
        {"gift times the price factor",
         3.0f,
         0,
         0,
         [](CounterLayer* c) { c->giveFunds(1000); },
         3000,
         0,
         3000,
         0,
         0,
         0,
         {"30.00"},
         false},
        {"gift truncated toward zero",
         1.5f,
         0,
         0,
         [](CounterLayer* c) { c->giveFunds(-333); },
         -499,
         0,
         -499,
         0,
         0,
         0,
         {"-4.99"},
         false},
        {"tip as an order's tip",
         1.0f,
         0,
         0,
         [](CounterLayer* c) { c->giveTips(1000); },
         1000,
         0,
         0,
         0,
         0,
         1000,
         {"10.00"},
         false},
        {"gems given", 3.0f, 4, 0, [](CounterLayer* c) { c->giveGems(5); }, 0, 9, 0, 0, 0, 0, {}, false},
        {"a negative gem gift is paid like gems",
         1.0f,
         4,
         0,
         [](CounterLayer* c) { c->giveGems(-5); },
         0,
         4,
         0,
         0,
         0,
         0,
         {},
         true},
        {"investment paid, not multiplied",
         3.0f,
         0,
         0,
         [](CounterLayer* c) { c->takeFunds(10000); },
         -10000,
         0,
         0,
         10000,
         0,
         0,
         {"-100.00"},
         false},
        {"gems paid", 1.0f, 10, 0, [](CounterLayer* c) { c->takeGems(3); }, 0, 7, 0, 0, 0, 0, {"-3"}, false},
        {"every gem paid", 1.0f, 10, 0, [](CounterLayer* c) { c->takeGems(10); }, 0, 0, 0, 0, 0, 0, {"-10"}, false},
        {"short of gems pays none", 1.0f, 10, 0, [](CounterLayer* c) { c->takeGems(11); }, 0, 10, 0, 0, 0, 0, {}, true},
        {"no gems at all", 1.0f, 0, 0, [](CounterLayer* c) { c->takeGems(1); }, 0, 0, 0, 0, 0, 0, {}, true},
        {"bug spray fine set, not added",
         3.0f,
         0,
         0,
         [](CounterLayer* c) {
             // Charged twice on purpose: each charge takes 3000 from the funds and floats its own
             // amount, so the funds fall by 6000, while the receipt's fine still reads 3000.
             c->chargeBugSpray();
             c->chargeBugSpray();
         },
         -6000,
         0,
         0,
         0,
         3000,
         0,
         {"-30.00", "-30.00"},
         false},
        {"candies exchanged, not multiplied",
         3.0f,
         0,
         7,
         [](CounterLayer* c) { c->exchangeWintermints(); },
         700,
         0,
         700,
         0,
         0,
         0,
         {"7.00"},
         false},
        {"no candies books nothing",
         3.0f,
         0,
         0,
         [](CounterLayer* c) { c->exchangeWintermints(); },
         0,
         0,
         0,
         0,
         0,
         0,
         {},
         false},
        {"contest prize, not multiplied",
         3.0f,
         0,
         0,
         [](CounterLayer* c) {
             c->showPaloozaReward();
             // The prize is paid by the Claim button, so the act has to press through both pages
             // before the funds are read.
             claimContestPrize();
         },
         20000,
         0,
         20000,
         0,
         0,
         0,
         {"200.00"},
         false},
    };
    // The rows share one test body and one profile, so what a row depends on is set again on each
    // pass and the running totals are measured as differences.
    for (const MoneyCase& row : cases) {
        SCOPED_TRACE(row.name);
        CounterLayer* counter = openCounter();
        ASSERT_NE(counter, nullptr);
        // The row's values are written after the counter has opened, so nothing done while opening
        // can alter them, and the funds and receipt are noted last, just before the act.
        PriceFactor::getInstance()->set(row.multiplier);
        profile->setGems(row.gems);
        profile->setWinter2022Candies(row.candies);
        // An exchange leaves this flag set, so it is cleared to keep one row's exchange from
        // affecting the next.
        profile->setDuzaderExchangedWintermints(false);
        const int32_t funds = profile->getFunds();
        // Held by value, so it keeps the receipt as it stood before the act and the differences
        // below mean something.
        const DayReceipt before = DayLedger::getInstance().receipt();

        row.act(counter);
        stepFrames(1);

        EXPECT_EQ(profile->getFunds() - funds, row.fundsChange);
        EXPECT_EQ(profile->getGems(), row.gemsAfter);
        // Holds for each row whatever its expected count says, so a new row that wrongly expects
        // negative gems still fails.
        EXPECT_GE(profile->getGems(), 0);
        const DayReceipt& receipt = DayLedger::getInstance().receipt();
        EXPECT_EQ(receipt.otherIncome - before.otherIncome, row.otherIncome);
        EXPECT_EQ(receipt.investments - before.investments, row.investments);
        // Not a difference: the row after the bug spray one expects 0 again, so this also relies
        // on the newly opened counter starting without a fine.
        EXPECT_EQ(receipt.infestationFine, row.infestationFine);
        EXPECT_EQ(receipt.tips - before.tips, row.tips);
        const std::vector<std::string> floating = floatingAmounts(counter);
        // Must stop the test on a mismatch, because the loop below indexes both lists by the same
        // position.
        ASSERT_EQ(floating.size(), row.floating.size());
        // Searching backwards from position 0 can only match at the very start, which makes this a
        // prefix test; whatever follows the amount is ignored.
        for (size_t i = 0; i < floating.size(); ++i)
            EXPECT_EQ(floating[i].rfind(row.floating[i], 0), 0u) << floating[i];
        FloatingTextLayer* toast = FloatingTextLayer::getShared();
        // No toast, a hidden one or one with another text all count as not told. A notice still
        // visible from the previous row would make a row that expects none fail.
        const bool told = toast && toast->isVisible() && toast->getLabel() &&
                          toast->getLabel()->getString() == "Not enough Zuzuz Gems.";
        EXPECT_EQ(told, row.toldNotEnoughGems);
    }
}

TEST_F(GiftsMoneyTest, CandyExchangeEmptiesTheJarAndMarksTheWintermintsExchanged) {
    // An empty jar is tried as well: it pays nothing, yet the exchange must still be marked as
    // done.
    for (int32_t candies : {0, 12}) {
        SCOPED_TRACE(candies);
        CounterLayer* counter = openCounter();
        ASSERT_NE(counter, nullptr);
        profile->setWinter2022Candies(candies);
        // Cleared on each pass, otherwise the flag left by the first pass would satisfy the check
        // in the second.
        profile->setDuzaderExchangedWintermints(false);
        counter->exchangeWintermints();
        EXPECT_EQ(profile->getWinter2022Candies(), 0);
        EXPECT_TRUE(profile->hasDuzaderExchangedWintermints());
    }
}

TEST_F(GiftsMoneyTest, TheContestPrizeUnlocksItsTwoDecorations) {
    CounterLayer* counter = openCounter();
    ASSERT_NE(counter, nullptr);
    // Checked beforehand, since a decoration that was already unlocked would prove nothing about
    // the prize.
    ASSERT_FALSE(profile->isDecorUnlocked(116));
    counter->showPaloozaReward();
    EXPECT_FALSE(profile->isDecorUnlocked(116)) << "granted on the win popup's Claim";
    claimContestPrize();
    EXPECT_TRUE(profile->isDecorUnlocked(116));
    EXPECT_TRUE(profile->isDecorUnlocked(117));
}

}  // namespace
}  // namespace gifts_test
