// Today's festival and poster, the rent, the pause between customers, the closing hour and the extra tip.
#include "game/days/DayRules.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "game/GameManager.h"
#include "game/upgrades/PlayerUpgrades.h"
#include "game/toppings/PlayerToppings.h"
#include "game/PriceFactor.h"
#include "core/CSVManager.h"
#include "game/decor/DecorManager.h"

namespace dayrules_detail {

// Rent by overall rating 1 to 5.
constexpr std::array<int32_t, 5> kRentByRating = {1500, 1250, 1000, 750, 500};

}  // namespace dayrules_detail

// Festival 0 is a real one, which is why "none" needs a number of its own. Chapter 1 holds
// festivals on single steps, chapter 2 over ranges of steps.
int32_t DayRules::getTodaysFestival() const {
    const int chapter = profile_.getCurrentChapter();
    if (chapter == 1) {
        switch (profile_.getChapter1Progress()) {
        case 4: return 0;
        case 9: return 1;
        case 14: return 2;
        case 19: return 3;
        default: return kNoFestival;
        }
    }
    if (chapter != 2) return kNoFestival;
    // Chapter 2 runs a festival for three steps in every four or so, each with its own toppings.
    struct Run {
        uint32_t first;
        uint32_t last;
        int32_t festival;
    };
    // Both ends count: progress 9 still gives festival 6, 10 falls in a gap and gives none, and 11
    // starts festival 5.
    static constexpr Run kRuns[] = {{7, 9, 6}, {11, 13, 5}, {15, 17, 7}, {19, 21, 8}, {23, 25, 9}, {26, 28, 10}};
    const uint32_t progress = profile_.getChapter2Progress();
    for (const Run& run : kRuns)
        if (progress >= run.first && progress <= run.last) return run.festival;
    return kNoFestival;
}

std::vector<int32_t> DayRules::getFestivalToppings(int32_t festival) {
    switch (festival) {
    case 1: return {4};
    case 2: return {5};
    case 3: return {6, 7};
    case 4: return {3, 4, 5, 6, 7, 8};
    case 5: return {13};
    case 6: return {11};
    case 7: return {9, 12};
    case 8: return {32};
    case 9: return {10};
    case 10: return {12, 9, 10};
    default: return {};
    }
}

int32_t DayRules::getToppingPosterIndex() const {
    // The first step of each of chapter 2's festival runs, with the topping it features.
    static constexpr struct {
        uint32_t from;
        int32_t poster;
    } kFeatured[] = {{26, 10}, {23, 9}, {19, 8}, {15, 7}, {11, 5}, {7, 6}};
    const uint32_t progress = profile_.getChapter2Progress();
    // The first match wins, so the table must run from the latest step back: progress 24 passes 26
    // and stops at 23, giving 9. In ascending order the 7 would catch every later step.
    for (const auto& step : kFeatured)
        if (progress >= step.from) return step.poster;
    return kNoFestival;
}

int32_t DayRules::getRatingFundsThreshold() const {
    if (profile_.getChapter2Progress() <= 1) return 0;
    // The clamp keeps the index inside the table, so a rating below 1 pays as 1. A rating of 3.7
    // counts as 3 and costs 1000 before the price factor.
    const int rating = std::clamp(static_cast<int>(profile_.getOverallRating()), 1, 5);
    return static_cast<int32_t>(static_cast<float>(dayrules_detail::kRentByRating[static_cast<size_t>(rating - 1)]) *
                                PriceFactor::getInstance()->value());
}

float DayRules::getCustomerInterval(int32_t day) const {
    // Negative: the critic was due that day but did not come.
    const int32_t criticDay = profile_.getInt("last_critic_day", 0);
    float interval = 2.0f;
    // A stored 5 gives 1 second on days 5 and 6, and -5 gives 3 seconds on those days; the default
    // of 0 falls through to the festival rules.
    if (criticDay >= 1 && day - criticDay <= 1) {
        interval = 1.0f;
    } else if (criticDay < 0 && day + criticDay <= 1) {
        interval = 3.0f;
    } else {
        // A day without a festival keeps the 2 seconds set above.
        const int32_t festival = getTodaysFestival();
        if (festival == 0) {
            interval = 1.0f;
        } else if (const std::vector<int32_t> toppings = getFestivalToppings(festival); !toppings.empty()) {
            const bool allAvailable = std::all_of(toppings.begin(), toppings.end(), [this](int32_t id) {
                return PlayerToppings(game_, profile_).isAvailable(id);
            });
            // One missing topping is enough to slow the whole festival down.
            interval = allAvailable ? 1.0f : 4.0f;
        } else if (!PlayerUpgrades(*CSVManager::getInstance(), profile_).has("MoreTables") &&
                   !profile_.getBool("is_raining_today", false) && festival != kNoFestival) {
            interval = 4.0f;
        }
    }
    // The cast drops the fraction, so a mascot turns 4 into 3, 3 into 2, 2 into 1 and 1 into 0.
    if (DecorManager::getInstance()->hasMascot()) interval = static_cast<float>(static_cast<int>(interval * 0.8f));
    // Comes last so that the first day gets its 1 second whatever the rules above gave, mascot
    // included.
    if (day == 1) interval = 1.0f;
    return interval;
}

int32_t DayRules::getClosingHour() const {
    return PlayerUpgrades(*CSVManager::getInstance(), profile_).isActive("LongerDays") ? 10 : 9;
}

// The comparison is strict, so the booster is over once server time reaches the stored end.
bool DayRules::isExtraTipRunning() const { return getServerTime() < profile_.getExtraTipEndedTime(); }
