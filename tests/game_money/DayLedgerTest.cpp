// The day's books: every kind of posting moves the funds and its receipt line together (a receipt line alone only
// where the money moves elsewhere), the price factor on what the player is given and not on what it pays, a supply
// line that never goes below nothing, the night's rent on its own copy, and the price an order is rung up at.
// The books are kept over a profile and a catalogue in memory; the game's shared ones are never made.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "core/PlayerProfile.h"
#include "game/CustomerVisit.h"
#include "game/GameManager.h"
#include "game/money/DayLedger.h"
#include "game/orders/OrderPrices.h"
#include "game_money/MemoryShop.h"
#include "support/FreshSingletons.h"

namespace money_test {
namespace {

// The receipt's lines that hold something, in a fixed order: "revenue 1501; supply 30: 80; break-in day".
std::string linesOf(const DayReceipt& receipt) {
    // Amounts are separated by "; " only once something has been written: tellp() is not above 0
    // on an empty stream, so the first entry gets no separator. The result can then be compared
    // whole, and an extra line booked by mistake fails a case just as a missing one does.
    std::ostringstream out;
    // A zero amount is left out, so a receipt with nothing booked prints as an empty string, which
    // the tests use to say that no line was touched.
    const auto line = [&out](const char* name, int32_t value) {
        if (value != 0) out << (out.tellp() > 0 ? "; " : "") << name << ' ' << value;
    };
    line("revenue", receipt.revenue);
    line("other", receipt.otherIncome);
    line("tips", receipt.tips);
    line("theft", receipt.theftLoss);
    line("infestation", receipt.infestationFine);
    line("investments", receipt.investments);
    line("salaries", receipt.salaries);
    line("refunds", receipt.refunds);
    line("served", receipt.customersServed);
    for (const auto& [id, cost] : receipt.supplyCosts)
        if (cost != 0) out << (out.tellp() > 0 ? "; " : "") << "supply " << id << ": " << cost;
    line("rent", receipt.rent);
    if (receipt.breakinDay) out << (out.tellp() > 0 ? "; " : "") << "break-in day";
    if (receipt.infestationDay) out << (out.tellp() > 0 ? "; " : "") << "infestation day";
    return out.str();
}

class DayLedgerTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no posting is tried without the
    // fresh singletons in place.
    void SetUp() override { ASSERT_TRUE(fresh_.begin("ledger")); }
    void TearDown() override {
        // Checked before fresh_.end(), so both lines see the state the test body left behind.
        EXPECT_EQ(PlayerProfile::getExistingInstance(), nullptr) << "the game's own profile is left alone";
        EXPECT_EQ(GameManager::getExistingInstance(), nullptr);
        fresh_.end();
    }

    // Books onto `receipt` over the test's shop, with prices times `priceFactor`.
    DayLedger ledgerOn(DayReceipt& receipt, float priceFactor = 1.0f) {
        // Each call makes a new ledger, so a case picks its own price factor while the funds stay
        // in the one profile of the shop.
        return DayLedger(*shop.profile, *shop.catalogue, priceFactor, receipt);
    }

    // Declared before `profile`, whose initializer reads it: members are initialized in the order
    // they are declared.
    MemoryShop shop;
    PlayerProfile* const profile = shop.profile.get();

private:
    test_support::FreshSingletons fresh_;
};

// Every case starts from 10000 in the till and an empty receipt, then checks three things: how far
// the funds moved, which lines were booked, and, where `together` is set, that the receipt's total
// equals the move.
TEST_F(DayLedgerTest, EveryPostingMovesTheFundsAndItsReceiptLine) {
    constexpr int kDough = 30;
    struct Case {
        const char* what;
        float multiplier;
        // Runs one or more postings on the case's own ledger; fundsChange is the sum of them all.
        std::function<void(DayLedger&)> post;
        int32_t fundsChange;
        std::string lines;
        // The funds moved exactly as the day's profit did.
        bool together;
    };
    // The amounts are chosen to leave a half after the factor, so rounding would show: 1001 * 1.5
    // = 1501.5 gives 1501, 333 * 1.5 = 499.5 gives 499, -333 gives -499 and not -500, and 41 * 1.5
    // = 61.5 gives 61. Postings that must ignore the factor run at 3.0, where multiplying could
    // not go unnoticed.
    const std::vector<Case> cases = {
        {"an order paid up front, times the price factor", 1.5f, [](DayLedger& l) { l.takeOrderPayment(1001); }, 1501,
         "revenue 1501", true},
        {"an unserved customer's payment given back as a refund", 1.5f,
         [](DayLedger& l) { l.giveBackOrderPayment(700); }, -700, "refunds 700", true},
        {"a delivery-app order rung up at the price the tablet offered", 1.0f,
         [](DayLedger& l) {
             // The courier's visit carries a fixed price, so basePriceOf hands back 1234 without
             // any orders in the visit.
             CustomerVisit courier;
             courier.priceAmount = 1234;
             l.takeOrderPayment(l.basePriceOf(courier, false));
         },
         1234, "revenue 1234", true},
        {"a refund, not multiplied", 3.0f, [](DayLedger& l) { l.payRefund(250); }, -250, "refunds 250", true},
        {"a served customer is counted, not paid", 1.0f, [](DayLedger& l) { l.countServedCustomer(); }, 0, "served 1",
         true},
        {"a tip times the price factor, truncated", 1.5f, [](DayLedger& l) { l.takeTip(333); }, 499, "tips 499", true},
        {"a gift times the price factor, truncated toward zero", 1.5f, [](DayLedger& l) { l.takeGift(-333); }, -499,
         "other -499", true},
        {"other income as it is", 3.0f, [](DayLedger& l) { l.takeOtherIncome(20000); }, 20000, "other 20000", true},
        {"an investment, not multiplied", 3.0f, [](DayLedger& l) { l.payInvestment(10000); }, -10000,
         "investments 10000", true},
        {"the bug spray's fine is set, not added", 3.0f,
         [](DayLedger& l) {
             // Each call takes 3000 from the funds, 6000 in all, while the line still reads 3000.
             // The total therefore differs from the move, and `together` is false.
             l.payInfestationFine();
             l.payInfestationFine();
         },
         -6000, "infestation 3000", false},
        {"a topping's supplies times the price factor", 1.5f, [](DayLedger& l) { l.chargeSupplies(0, 41); }, -61,
         "supply 0: 61", true},
        {"a charge of nothing books no line", 1.0f, [](DayLedger& l) { l.chargeSupplies(5, 0); }, 0, "", true},
        {"the dough handed back comes off its line", 1.0f,
         [](DayLedger& l) {
             // Two charges bring the line to 160 and the hand-back lowers it to 80, but the funds
             // stay 160 down: taking supplies back returns no money.
             l.chargeSupplies(kDough, 80);
             l.chargeSupplies(kDough, 80);
             l.takeBackSupplies(kDough, 80);
         },
         -160, "supply 30: 80", false},
        {"a hand-back larger than the line leaves it", 1.0f,
         [](DayLedger& l) {
             // 81 is one more than the 80 on the line, so the whole hand-back is ignored rather
             // than cut down to fit.
             l.chargeSupplies(kDough, 80);
             l.takeBackSupplies(kDough, 81);
         },
         -80, "supply 30: 80", true},
        {"a hand-back with nothing charged books nothing", 1.0f, [](DayLedger& l) { l.takeBackSupplies(kDough, 80); },
         0, "", true},
        {"a break-in takes a tenth of the funds", 3.0f, [](DayLedger& l) { l.bookNightIncidents(true, false); }, -1000,
         "theft 1000; break-in day", true},
        {"an infestation books its fine before any money goes", 1.0f,
         [](DayLedger& l) { l.bookNightIncidents(false, true); }, 0, "infestation 3000; infestation day", false},
        {"money no line shows", 3.0f,
         [](DayLedger& l) {
             // The two moves add up to -380 in the funds, and neither leaves a trace on the
             // receipt.
             l.adjustFunds(-500);
             l.adjustFunds(120);
         },
         -380, "", false},
        {"the funds replaced", 1.0f, [](DayLedger& l) { l.replaceFunds(42); }, 42 - 10000, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one profile, so the funds are put back before each; the receipt and the
        // ledger are made anew.
        profile->setFunds(10000);
        DayReceipt receipt;
        DayLedger ledger = ledgerOn(receipt, c.multiplier);
        c.post(ledger);
        EXPECT_EQ(profile->getFunds() - 10000, c.fundsChange);
        EXPECT_EQ(linesOf(ledger.receipt()), c.lines);
        // Skipped where the line and the money part on purpose, such as a night's infestation,
        // which books 3000 while the funds stay put.
        if (c.together) {
            EXPECT_EQ(ledger.receipt().getTotal(), c.fundsChange);
        }
    }
}

// The recorder hears the change after the price factor, with its sign: 900 at 1.5 is heard as 1350
// and a refund of 250 as -250.
TEST_F(DayLedgerTest, EachPostingTellsTheRecorderItsNameAndChangeButTheSuppliesDoNot) {
    std::string heard;
    // The recorder belongs to the class and not to one ledger, and it holds `heard` by reference.
    // It has to be taken off again before this test's locals go away, or a later posting would
    // write to a dead string.
    DayLedger::setRecorder([&heard](const char* posting, int32_t change) {
        heard += std::string(heard.empty() ? "" : "; ") + posting + " " + std::to_string(change);
    });
    profile->setFunds(10000);
    DayReceipt receipt;
    DayLedger ledger = ledgerOn(receipt, 1.5f);
    ledger.takeOrderPayment(900);
    ledger.takeTip(100);
    // Moves the funds by 40 * 1.5 = 60 without a word to the recorder, so the 60 appears in the
    // funds checked at the end but not in `heard`.
    ledger.chargeSupplies(0, 40);
    ledger.payRefund(250);
    // Takes the amount as it was paid, 900 * 1.5 = 1350; it is not multiplied a second time.
    ledger.giveBackOrderPayment(1350);
    DayReceipt night = ledger.receipt();
    ledger.payRent(night, 500);
    ledger.adjustFunds(-700);
    DayLedger::setRecorder(nullptr);
    EXPECT_EQ(heard, "price 1350; tip 150; refund -250; payment given back -1350; rent -500; off the receipt -700");
    EXPECT_EQ(profile->getFunds(), 10000 + 1350 + 150 - 60 - 250 - 1350 - 500 - 700);
}

// The loss is a tenth, truncated: 1234 gives 123 and 9 gives 0. For -500 a plain tenth would be
// -50, and taking that away would add money, so the loss stops at 0.
TEST_F(DayLedgerTest, ABreakInNeverGivesMoney) {
    const struct {
        int32_t funds;
        int32_t loss;
    } cases[] = {{1234, 123}, {9, 0}, {0, 0}, {-500, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.funds);
        EXPECT_EQ(DayLedger::robberyLoss(c.funds), c.loss);
    }
}

// The day's costs may leave the till overdrawn: the night reads funds below zero as a bankruptcy and offers the
// day again, so supplies, refunds, a payment given back, the bug spray's fine and the rent are booked in full.
// What the player chooses to pay is refused when the till cannot cover it, and a break-in takes nothing from a
// till that is already empty.
TEST_F(DayLedgerTest, WhatMayOverdrawTheTillAndWhatIsRefused) {
    struct Case {
        const char* what;
        int32_t before;
        std::function<bool(DayLedger&)> post;  // false when the posting was refused
        int32_t after;
        bool booked;
    };
    // Postings that cannot be refused end in ", true" to fit the signature. The two investments
    // mark the boundary: 1000 is refused with 999 in the till and accepted with exactly 1000,
    // which leaves 0.
    const std::vector<Case> cases = {
        {"supplies used with an empty till", 0, [](DayLedger& l) { return l.chargeSupplies(0, 41) == 41; }, -41, true},
        {"a refund larger than the till", 100, [](DayLedger& l) { return l.payRefund(250), true; }, -150, true},
        {"a paid order given back", 100, [](DayLedger& l) { return l.giveBackOrderPayment(700), true; }, -600, true},
        {"the bug spray's fine", 1000, [](DayLedger& l) { return l.payInfestationFine(), true; }, -2000, true},
        {"the night's rent", 500,
         [](DayLedger& l) {
             // The rent goes on a receipt made here, so the case reads the line from `night`,
             // while the funds go from 500 to -250.
             DayReceipt night;
             l.payRent(night, 750);
             return night.rent == 750;
         },
         -250, true},
        {"a break-in finds an overdrawn till", -500,
         [](DayLedger& l) { return l.bookNightIncidents(true, false), true; }, -500, true},
        {"an investment the till cannot cover", 999, [](DayLedger& l) { return l.payInvestment(1000); }, 999, false},
        {"an investment of the whole till", 1000, [](DayLedger& l) { return l.payInvestment(1000); }, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        profile->setFunds(c.before);
        DayReceipt receipt;
        DayLedger ledger = ledgerOn(receipt);
        EXPECT_EQ(c.post(ledger), c.booked);
        EXPECT_EQ(profile->getFunds(), c.after);
        if (!c.booked) {
            EXPECT_EQ(linesOf(ledger.receipt()), "") << "a refused posting books no line";
        }
    }
}

// Both ends are pushed past the range of int32_t by 95. Signed overflow is undefined in C++, so
// the sum has to be limited before it is stored.
TEST_F(DayLedgerTest, TheFundsSaturateInsteadOfWrappingRound) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    DayReceipt receipt;
    DayLedger ledger = ledgerOn(receipt);
    profile->setFunds(kMax - 5);
    ledger.takeOrderPayment(100);
    EXPECT_EQ(profile->getFunds(), kMax);
    profile->setFunds(std::numeric_limits<int32_t>::min() + 5);
    ledger.payRefund(100);
    EXPECT_EQ(profile->getFunds(), std::numeric_limits<int32_t>::min());
}

TEST_F(DayLedgerTest, ANewDayStartsAnEmptyReceiptAndTheNightBooksTheRentOnItsCopy) {
    profile->setFunds(10000);
    DayReceipt receipt;
    DayLedger ledger = ledgerOn(receipt);
    // The theft is a tenth of the 10000 in the till at this moment, which is why it is booked
    // before the order is paid. The fine gets its line but takes no money, so it is missing from
    // the sum checked below.
    ledger.bookNightIncidents(true, true);
    ledger.takeOrderPayment(1000);
    // A copy by value: the rent booked on it must not show on the ledger's own receipt.
    DayReceipt night = ledger.receipt();
    ledger.payRent(night, 750);
    EXPECT_EQ(night.rent, 750);
    EXPECT_EQ(linesOf(night), "revenue 1000; theft 1000; infestation 3000; rent 750; break-in day; infestation day");
    EXPECT_EQ(ledger.receipt().rent, 0) << "the running day's receipt books no rent";
    EXPECT_EQ(profile->getFunds(), 10000 - 1000 + 1000 - 750);

    // Empties the receipt of the same ledger, including the break-in and infestation marks.
    ledger.startDay();
    EXPECT_EQ(linesOf(ledger.receipt()), "");
    EXPECT_EQ(profile->getFunds(), 9250) << "a new day keeps the money";
}

TEST_F(DayLedgerTest, TheOrdersPrice) {
    // A cheese pizza is 1050 (dough 800, sauce 100, cheese 150) and a pepperoni pizza 1250.
    const ZuzuzOrder cheese({0, 2}, {}, 6, false, false, "", false, false, 0);
    const ZuzuzOrder pepperoni({0, 2, 3}, {}, 6, false, false, "", false, false, 0);
    ZuzuzOrder special = cheese;
    special.houseSpecial = true;
    const OrderPrices prices(*shop.catalogue, *profile, 1.0f);
    // These prices are the base of the expected sums below, so the test stops here if the
    // catalogue gives others.
    ASSERT_EQ(prices.orderPrice(cheese), 1050);
    ASSERT_EQ(prices.orderPrice(pepperoni), 1250);
    struct Case {
        const char* what;
        std::vector<ZuzuzOrder> orders;
        // -1 means no fixed price; 0 is a real one and makes the visit cost nothing.
        int fixedPrice;
        bool freeOrder;
        int price;
    };
    // The fixed price is looked at first, then the free order, then the sum. The special's 1.2
    // applies to that pizza alone: 1050 * 1.2 = 1260, plus 1250 for the pepperoni, is 2510.
    const Case cases[] = {
        {"house special at 1.2 times, plus the other", {special, pepperoni}, -1, false, 1260 + 1250},
        {"a free order pays nothing", {special, pepperoni}, -1, true, 0},
        {"a fixed price wins", {special, pepperoni}, 350, false, 350},
        {"a fixed price wins over free", {cheese}, 350, true, 350},
        {"a fixed price of 0", {cheese}, 0, false, 0},
    };
    DayReceipt receipt;
    const DayLedger ledger = ledgerOn(receipt);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CustomerVisit visit;
        visit.orders = c.orders;
        visit.priceAmount = c.fixedPrice;
        EXPECT_EQ(ledger.basePriceOf(visit, c.freeOrder), c.price);
    }
}

}  // namespace
}  // namespace money_test
