#include "game/story/CounterEvening.h"

#include <cstdint>

#include "core/PlayerProfile.h"
#include "game/days/DayRules.h"
#include "game/story/DayAdvance.h"
#include "game/upgrades/PlayerUpgrades.h"

namespace counter_evening_detail {
constexpr const char* kTablet = "MyPad";
// A shop short of its rent on these days may get a visitor who offers help, unless he has come before.
constexpr const char* kWealthyMan = "Wealthy Man";
constexpr int kFirstLowMoneyDay = 5;
constexpr int kLastLowMoneyDay = 9;
}  // namespace counter_evening_detail

namespace ce = counter_evening_detail;

CounterEvening::ClosingGuest CounterEvening::closingGuest(int day) {
    PlayerUpgrades upgrades(tables_, profile_);
    if (day == 1 && !upgrades.has(ce::kTablet)) {
        // The tablet comes with the delivery man at the end of the first day.
        profile_.addRecentlyPurchasedUpgrade(upgrades.byName(ce::kTablet).id);
        upgrades.buy(WriteMode::Active, ce::kTablet);
        return ClosingGuest::TabletDeliveryMan;
    }
    if (day >= ce::kFirstLowMoneyDay && day <= ce::kLastLowMoneyDay &&
        profile_.getFunds() < DayRules(catalogue_, profile_).getRatingFundsThreshold() &&
        profile_.getCharacterCounter(ce::kWealthyMan) == 0)
        return ClosingGuest::LowMoneyHelper;
    return ClosingGuest::None;
}

void CounterEvening::closeBooks(const std::vector<float>& ratings, const std::vector<MadePizzaEntry>& madePizzas) {
    // An unused warmer does not wear: its last repair moves on with the day.
    if (!(PlayerUpgrades(tables_, profile_).isActive("ZuzuzWarmer") && profile_.isZuzuzWarmerUsed())) {
        const uint32_t lastRepair = profile_.getLastWarmerRepair();
        if (lastRepair != 0) profile_.setLastWarmerRepair(lastRepair + 1);
    }
    profile_.addTodayScores(ratings);
    DayAdvance(catalogue_, profile_).advance();
    profile_.addAverageScores(ratings);
    profile_.saveMadePizzas(madePizzas);
}

bool CounterEvening::commitIfRentPaid() {
    // Below the rent the day's session stays open: the night settles it with its bankruptcy or restart.
    if (profile_.getFunds() < DayRules(catalogue_, profile_).getRatingFundsThreshold()) return false;
    profile_.endProvisionalSession(true);
    return true;
}
