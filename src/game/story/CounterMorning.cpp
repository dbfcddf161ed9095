#include "game/story/CounterMorning.h"

#include <utility>

#include "core/GeneralUtils.h"
#include "core/PlayerProfile.h"
#include "game/ToppingStock.h"
#include "game/story/StoryProgress.h"
#include "game/toppings/PlayerToppings.h"
#include "game/upgrades/PlayerUpgrades.h"
#include "game/upgrades/ShopEquipment.h"

namespace {
constexpr int32_t kSecondDayTopping = 3;
constexpr const char* kTablet = "MyPad";
constexpr const char* kStackedCounter = "StackedCounter";
constexpr int32_t kChicken = 17;
// The oven is worn enough to spark when its condition for the day is below this percentage.
constexpr int kSparkingOvenCondition = 21;
constexpr int kSparkSecond = 5;
// The summer event's topping: a stock of it from the event unlocks it.
constexpr int32_t kEventTopping = 14;
// The funnel point each of the first mornings marks: day, point.
constexpr std::pair<int, int> kMorningFunnelPoints[] = {{2, 28}, {3, 51}, {4, 56}, {5, 60}, {6, 62}, {7, 64}, {8, 68}};
constexpr const char* kChapter3PrevProgressKey = "chapter_3_prev_progress";
// The failed challenges of the previous attempt, checked in this order; only the first that holds counts.
constexpr const char* kFailedChallenges[] = {"stewards_failed", "peppertiti_failed", "autumn_quest_failed",
                                             "vday22_quest_failed"};
// The story stages on which a crowd waits in the street.
constexpr int kCrowdStages[] = {4, 8};
// Winter mornings that snow, out of ten.
constexpr int kSnowDaysInTen = 3;
}  // namespace

void CounterMorning::settleUpgrades(int day) {
    if (day >= 2) PlayerToppings(catalogue_, profile_).unlock(kSecondDayTopping);
    StoryProgress(profile_).grantBasicToppings(catalogue_);
    PlayerUpgrades upgrades(tables_, profile_);
    // Chicken brings the stacked counter along; a save that bought it before that lacks the counter.
    if (!upgrades.has(kStackedCounter) && PlayerToppings(catalogue_, profile_).isUnlockedById(kChicken))
        upgrades.buy(WriteMode::Active, kStackedCounter);
    // The tablet comes with the second day: the delivery man brings it as a purchase.
    if (day >= 2 && !upgrades.has(kTablet)) {
        profile_.addRecentlyPurchasedUpgrade(upgrades.byName(kTablet).id);
        upgrades.buy(WriteMode::Active, kTablet);
    }
}

void CounterMorning::unlockEventTopping() {
    PlayerToppings toppings(catalogue_, profile_);
    if (!toppings.isUnlockedById(kEventTopping) && ToppingStock::amount(profile_, kEventTopping) >= 1)
        toppings.unlock(kEventTopping);
}

int CounterMorning::ovenSparkSecond(int day) const {
    return ShopEquipment(tables_, profile_).ovenCondition(day) < kSparkingOvenCondition ? kSparkSecond : -1;
}

int CounterMorning::firstWeekFunnelPoint(int day) {
    for (const auto& [morning, point] : kMorningFunnelPoints)
        if (morning == day) return point;
    return -1;
}

std::optional<int32_t> CounterMorning::chapter3FunnelPoint() const {
    const int32_t progress = static_cast<int32_t>(profile_.getChapter3Progress());
    if (profile_.getInt(kChapter3PrevProgressKey, 0) == progress) return std::nullopt;
    return progress;
}

std::string CounterMorning::takeFailedChallenge() {
    for (const char* key : kFailedChallenges) {
        if (!profile_.getBool(key, false)) continue;
        // Cleared in the saved profile too: the mark was written outside any day, and a replayed day that is
        // dropped again must not bring it back.
        profile_.setBool(key, false, true);
        return key;
    }
    return "";
}

bool CounterMorning::crowdWaits(int stage) { return stage == kCrowdStages[0] || stage == kCrowdStages[1]; }

bool CounterMorning::snowsThisMorning() { return randomInt(10) < kSnowDaysInTen; }
