#pragma once
// The shop's books: the one writer of the player's funds and of the running day's receipt. A ledger is a light
// object over the profile whose funds it moves, the topping catalogue its prices come from, the price factor and
// the receipt it books onto. The running day's books are DayLedger::getInstance(), over the game's own services
// and the run's receipt (RunningDayReceipt); the counter empties that receipt when a day starts and books every
// order, tip, refund, supply and gift into it while the day runs; at the day's end the night takes a copy of the
// receipt and books the rent on that copy. Each posting moves the funds and its receipt line together, so
// the night's receipt always adds up to what the money meter showed. Money that no receipt line shows (the
// kitchen's oven booster, the night's shop, rewards) also goes through here, so nothing else writes the funds.
// Money given to the player is scaled by the game's price factor (PriceFactor) and truncated;
// money the player pays is not. The day's costs (supplies, refunds, a payment given back, the bug spray's fine,
// the rent) are booked in full even when they overdraw the till: the night reads funds below zero as a
// bankruptcy and offers the day again. What the player chooses to pay (an investment; the wallet's purchases) is
// refused when the till cannot cover it, and a break-in takes nothing from a till already below ten. Tests make
// their own over a profile and a catalogue in memory and read their receipt back.
#include <cstdint>
#include <functional>

#include "core/DayReceipt.h"

struct CustomerVisit;
class GameManager;
class PlayerProfile;

class DayLedger {
public:
    // The running day's books: the game's profile, catalogue and price factor, and the run's receipt.
    static DayLedger getInstance();
    // Books onto `receipt`, moving `profile`'s funds; prices from `catalogue`, scaled by `priceFactor`. All of
    // them outlive the ledger.
    DayLedger(PlayerProfile& profile, const GameManager& catalogue, float priceFactor, DayReceipt& receipt)
        : profile_(profile), catalogue_(catalogue), priceFactor_(priceFactor), receipt_(receipt) {}

    // A bug spray's fine, and what the night's infestation books at the day's start.
    static constexpr int32_t kInfestationFine = 3000;
    // A pizza marked as the house special sells at 1.2 times its price.
    static constexpr float kHouseSpecialFactor = 1.2f;

    // The running day's receipt, for reading.
    const DayReceipt& receipt() const { return receipt_; }

    // ---- the day's start ----
    // An empty receipt for a new counter day.
    void startDay();
    // What the night before brought: a break-in takes its loss from the funds shown and books it; an
    // infestation books its fine without taking any money yet (the bug spray does). Both flags are kept for a
    // replayed day.
    void bookNightIncidents(bool robbed, bool infested);
    // What a break-in takes from these funds: a tenth, truncated, and nothing from funds below ten.
    static int32_t robberyLoss(int32_t funds);

    // ---- orders ----
    // The price an order is rung up at before the price factor: the visit's fixed price when it has one (0 or
    // more), else nothing for a free order, else the sum of its pizzas with a house special at 1.2 times.
    int32_t basePriceOf(const CustomerVisit& visit, bool freeOrder) const;
    // The customer pays the order up front: the base price times the price factor, truncated, into the funds
    // and the revenue. Returns what was paid. A delivery-app courier pays this way too, once, at the price the
    // tablet offered (the visit's fixed price); at the hand-over only its tip is booked (takeTip), as every
    // customer's is, or the payment given back when every pizza is bad.
    int32_t takeOrderPayment(int32_t basePrice);
    // A customer who paid up front leaves unserved: the payment comes off the funds as a refund.
    void giveBackOrderPayment(int32_t paid);
    // Money paid back to a customer for a poor pizza, or the fine for a delivery with nothing made.
    void payRefund(int32_t refund);
    void countServedCustomer();
    // A tip times the price factor, truncated, into the funds and the tips. Returns the tip booked.
    int32_t takeTip(int32_t amount);

    // ---- supplies ----
    // A topping used in the kitchen: `cost` (before any factor) times the price factor times the topping's own
    // factor, truncated, comes off the funds and onto the topping's supply line (the dough's is id 30). A charge
    // of 0 leaves the line alone. Returns the charge.
    int32_t chargeSupplies(int32_t toppingId, int32_t cost);
    // A charge the kitchen handed back (dough lifted off its spot; the money goes back through the kitchen's
    // delegate): the supply line drops by it, but only when the line holds that much, so a line never goes
    // below nothing.
    void takeBackSupplies(int32_t toppingId, int32_t charge);

    // ---- characters and quests ----
    // A character's money gift times the price factor, truncated, into the funds and the other income.
    // Returns the money booked.
    int32_t takeGift(int32_t amount);
    // Other income taken as it is: the contest prize, the winter candies' exchange, a claimed quest's money.
    void takeOtherIncome(int32_t amount);
    // The player pays into a character's offer; refused (false, nothing booked) when the funds fall short.
    bool payInvestment(int32_t amount);
    // The bug spray's fine: 3000 off the funds; the receipt's fine is set to 3000, not added to.
    void payInfestationFine();

    // ---- money no receipt line shows ----
    // Adds to the funds (negative takes away), saturating: the kitchen's purchases through its delegate, the
    // night's shop, chapter 5's stock bought back, rewards.
    void adjustFunds(int32_t amount);
    // The funds become exactly this.
    void replaceFunds(int32_t funds);

    // ---- the night ----
    // The night books the rent on its copy of the day's receipt and takes it from the funds.
    void payRent(DayReceipt& nightReceipt, int32_t rent);

    // What every posting reports: its name ("price", "tip", "refund", "rent" ...) and the signed change of the
    // funds. The kitchen's supply charges are left out (one per topping piece; their receipt lines hold the
    // sums). Tests and the golden week listen; empty by default.
    using Recorder = std::function<void(const char* posting, int32_t fundsChange)>;
    static void setRecorder(Recorder recorder);

private:
    // An income line grows with the funds (a negative amount takes back from both); returns the amount.
    int32_t credit(int32_t& incomeLine, int32_t amount);
    // An expense line grows as the funds fall by the amount.
    void debit(int32_t& expenseLine, int32_t amount);
    // An amount given to the player, times the price factor, truncated toward zero.
    int32_t scaled(int32_t amount) const;
    // Moves the funds without telling the recorder; every posting goes through here.
    void move(int32_t amount);
    static void report(const char* posting, int32_t fundsChange);

    PlayerProfile& profile_;
    const GameManager& catalogue_;
    float priceFactor_;
    DayReceipt& receipt_;
};
