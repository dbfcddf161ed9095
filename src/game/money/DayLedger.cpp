/*
 * Turns money events into changes of the profile's funds, booked on a receipt and reported to one
 * recorder that all ledgers share. Order payments, tips and gifts are scaled and then credited,
 * while refunds and investments are debited unscaled; both paths end in move(), whereas
 * replaceFunds() sets the balance outright. Bookings go to the receipt the ledger was built over,
 * except the rent, which goes to the one passed in. startDay() must come before
 * bookNightIncidents(), because it wipes what that call writes.
 */
#include "game/money/DayLedger.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "core/PlayerProfile.h"
#include "game/CustomerVisit.h"
#include "game/GameManager.h"
#include "game/PriceFactor.h"
#include "game/money/RunningDayReceipt.h"
#include "game/orders/OrderPrices.h"

namespace day_ledger_detail {

// Built on first use, so setRecorder() works however early it is called, and the recorder outlives
// the short-lived ledgers.
DayLedger::Recorder& recorder() {
    static DayLedger::Recorder instance;
    return instance;
}

}  // namespace day_ledger_detail

// The one place the books are put together from the game's services.
DayLedger DayLedger::getInstance() {
    // The factor is copied as a number, so a ledger kept while the factor changes goes on with the
    // old one.
    return DayLedger(*PlayerProfile::getInstance(), *GameManager::getInstance(), PriceFactor::getInstance()->value(),
                     RunningDayReceipt::getInstance().receipt);
}

void DayLedger::startDay() { receipt_ = DayReceipt(); }

void DayLedger::bookNightIncidents(bool robbed, bool infested) {
    if (robbed) {
        // Worked out before the money moves: funds of 1234 lose 123.
        const int32_t loss = robberyLoss(profile_.getFunds());
        move(-loss);
        receipt_.theftLoss = loss;
        report("break-in", -loss);
    }
    if (infested) receipt_.infestationFine = kInfestationFine;
    receipt_.breakinDay = robbed;
    receipt_.infestationDay = infested;
}

int32_t DayLedger::robberyLoss(int32_t funds) {
    // Truncated toward zero like every amount; funds below zero lose nothing rather than gain.
    const int32_t loss = static_cast<int32_t>(static_cast<float>(funds) * 0.1f);
    return loss > 0 ? loss : 0;
}

// ---- orders ----------------------------------------------------------------------------------------------------

int32_t DayLedger::basePriceOf(const CustomerVisit& visit, bool freeOrder) const {
    // A fixed price wins even over a free order, so this test has to come first.
    if (visit.priceAmount >= 0) return visit.priceAmount;
    if (freeOrder) return 0;
    const OrderPrices prices(catalogue_, profile_, priceFactor_);
    int32_t price = 0;
    for (const ZuzuzOrder& order : visit.orders) {
        const int32_t one = prices.orderPrice(order);
        // Each house special is truncated before it is added: two at 999 give 1198 each, 2396
        // together, not the 2397 of a single truncation at the end.
        price += order.houseSpecial ? static_cast<int32_t>(static_cast<float>(one) * kHouseSpecialFactor) : one;
    }
    return price;
}

int32_t DayLedger::takeOrderPayment(int32_t basePrice) {
    // The scaled amount is what giveBackOrderPayment() needs later, since that does no scaling of
    // its own.
    const int32_t paid = credit(receipt_.revenue, scaled(basePrice));
    report("price", paid);
    return paid;
}

// The sale stands on the Revenue line and the money given back shows on the Refunds line, so the receipt says
// what happened at the counter.
void DayLedger::giveBackOrderPayment(int32_t paid) {
    debit(receipt_.refunds, paid);
    report("payment given back", -paid);
}

void DayLedger::payRefund(int32_t refund) {
    debit(receipt_.refunds, refund);
    report("refund", -refund);
}

void DayLedger::countServedCustomer() { receipt_.customersServed += 1; }

int32_t DayLedger::takeTip(int32_t amount) {
    const int32_t tip = credit(receipt_.tips, scaled(amount));
    report("tip", tip);
    return tip;
}

// ---- supplies --------------------------------------------------------------------------------------------------

int32_t DayLedger::chargeSupplies(int32_t toppingId, int32_t cost) {
    // In this order, in single precision: the cost, the price factor, the topping's factor.
    const float amount = static_cast<float>(cost) * priceFactor_;
    // Truncated only once: cost 5 with both factors at 1.5 gives 11.25, so 11; truncating after
    // the first factor would give 10.
    const int32_t charge =
        static_cast<int32_t>(amount * OrderPrices(catalogue_, profile_, priceFactor_).campaignMultiplier(toppingId));
    move(-charge);
    if (charge != 0) receipt_.supplyCosts[toppingId] += charge;
    return charge;
}

void DayLedger::takeBackSupplies(int32_t toppingId, int32_t charge) {
    int32_t& line = receipt_.supplyCosts[toppingId];
    // A charge larger than the line leaves it whole: 40 stays 40 against a charge of 50.
    if (line >= charge) line -= charge;
}

// ---- characters and quests -------------------------------------------------------------------------------------

int32_t DayLedger::takeGift(int32_t amount) {
    const int32_t gift = credit(receipt_.otherIncome, scaled(amount));
    report("gift", gift);
    return gift;
}

void DayLedger::takeOtherIncome(int32_t amount) {
    credit(receipt_.otherIncome, amount);
    report("other income", amount);
}

bool DayLedger::payInvestment(int32_t amount) {
    // Exactly enough is accepted, and an amount of zero passes even when the funds are below zero.
    if (amount > 0 && profile_.getFunds() < amount) return false;
    debit(receipt_.investments, amount);
    report("investment", -amount);
    return true;
}

void DayLedger::payInfestationFine() {
    move(-kInfestationFine);
    // bookNightIncidents() may already have put the fine here, so adding would show it twice.
    receipt_.infestationFine = kInfestationFine;
    report("infestation fine", -kInfestationFine);
}

// ---- money no receipt line shows -------------------------------------------------------------------------------

void DayLedger::adjustFunds(int32_t amount) {
    move(amount);
    report("off the receipt", amount);
}

void DayLedger::replaceFunds(int32_t funds) {
    // Taken before the funds are overwritten, and in 64 bits because the difference can leave the
    // 32-bit range: from -2000000000 to 2000000000 is 4000000000, reported as INT32_MAX.
    const int64_t change = int64_t(funds) - profile_.getFunds();
    profile_.setFunds(funds);
    report("funds replaced", static_cast<int32_t>(std::clamp<int64_t>(change, INT32_MIN, INT32_MAX)));
}

// ---- the night -------------------------------------------------------------------------------------------------

void DayLedger::payRent(DayReceipt& nightReceipt, int32_t rent) {
    nightReceipt.rent = rent;
    move(-rent);
    report("rent", -rent);
}

// Replaces the previous recorder; an empty one turns reporting off.
void DayLedger::setRecorder(Recorder recorder) { day_ledger_detail::recorder() = std::move(recorder); }

void DayLedger::move(int32_t amount) { profile_.addFunds(amount); }

void DayLedger::report(const char* posting, int32_t fundsChange) {
    // Calling an empty std::function throws, hence the test.
    if (day_ledger_detail::recorder()) day_ledger_detail::recorder()(posting, fundsChange);
}

int32_t DayLedger::credit(int32_t& incomeLine, int32_t amount) {
    move(amount);
    incomeLine += amount;
    return amount;
}

void DayLedger::debit(int32_t& expenseLine, int32_t amount) {
    move(-amount);
    expenseLine += amount;
}

int32_t DayLedger::scaled(int32_t amount) const {
    // A float holds whole numbers exactly only up to 16777216, so larger amounts may shift
    // slightly even at a factor of 1.
    return static_cast<int32_t>(static_cast<float>(amount) * priceFactor_);
}
