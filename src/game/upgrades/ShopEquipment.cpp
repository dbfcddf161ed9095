/*
 * Turns day numbers into wear and danger: the distance between the day passed in and a repair,
 * spray or chapter day kept in the profile becomes a percentage, a capacity or a chance. Nothing
 * is cached here, so a newly stored repair day counts from the next call. The oven's speed builds
 * on its condition, while upgrades and gadgets are asked through short-lived objects over the same
 * tables and profile.
 */
#include "game/upgrades/ShopEquipment.h"

#include <algorithm>

#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "game/GardenGadgets.h"
#include "game/upgrades/PlayerUpgrades.h"

namespace shop_equipment_detail {

constexpr float kPatience = 120.0f;
constexpr float kHappyFolksPatience = 138.0f;
constexpr int32_t kWarmerCapacity = 4;
constexpr int32_t kWarmerWearDays = 8;
constexpr int32_t kBugWaveDays = 14;
constexpr int32_t kBugWaveLength = 7;
constexpr int32_t kSprayDays = 6;
constexpr float kBugLevels[] = {0.1f, 0.25f, 0.35f, 0.45f, 0.65f, 0.75f};
constexpr float kBreakInChances[] = {0.1f, 0.25f, 0.5f, 0.75f, 1.0f};

}  // namespace shop_equipment_detail

float ShopEquipment::customerPatience() const {
    namespace d = shop_equipment_detail;
    return PlayerUpgrades(tables_, profile_).has("HappyFolks") ? d::kHappyFolksPatience : d::kPatience;
}

int32_t ShopEquipment::ovenCondition(int32_t day) const {
    // The clamp bounds both ends: a repair made today counts as one day old, and from the eleventh
    // day the condition stays at 10. Seven days give (12 - 7) * 10 = 50, which slows baking to
    // 0.84.
    const int32_t sinceRepair = std::clamp(day - static_cast<int32_t>(profile_.getLastOvenRepair()), 1, 11);
    if (sinceRepair - 2 < 1) return 100;
    return (12 - sinceRepair) * 10;
}

float ShopEquipment::ovenSpeedFactor(int32_t day, bool boosted, bool ignoreWear) const {
    if (boosted) return 2.0f;
    if (ignoreWear) return 1.0f;
    const int32_t condition = ovenCondition(day);
    if (condition >= 60) return 1.0f;
    if (condition >= 50) return 0.84f;
    if (condition >= 40) return 0.77f;
    if (condition >= 30) return 0.71f;
    if (condition >= 20) return 0.63f;
    if (condition >= 10) return 0.55f;
    return 0.45f;
}

int32_t ShopEquipment::warmerCapacity(int32_t day) const {
    namespace d = shop_equipment_detail;
    if (!PlayerUpgrades(tables_, profile_).has("ZuzuzWarmer")) return d::kWarmerCapacity;
    const int32_t since = day - static_cast<int32_t>(profile_.getLastWarmerRepair());
    // Whole division drops the odd day: after 5 days 5 / 2 = 2 places are gone and 2 remain; from
    // day 8 on none is left.
    return d::kWarmerCapacity - std::min(std::max(since, 0), d::kWarmerWearDays) / 2;
}

float ShopEquipment::bugLevel(int32_t day) const {
    namespace d = shop_equipment_detail;
    const int32_t chapter2Start = static_cast<int32_t>(profile_.getChapter2StartedDay());
    if (chapter2Start == 0) return 0.0f;
    // The remainder keeps the sign of the day count, so the days before a wave count as its first day.
    const int32_t waveDay = (day - chapter2Start - 2) % d::kBugWaveDays;
    // With chapter 2 begun on day 20, day 22 gives 0 and day 28 gives 6, both within the wave; day
    // 29 gives 7, and bugs stay away until day 36.
    if (waveDay >= d::kBugWaveLength) return 0.0f;
    if (day - static_cast<int32_t>(profile_.getLastBugsprayUse()) <= d::kSprayDays) return 0.0f;
    if (GardenGadgets(tables_, profile_).isActive("bugs_spray")) return 0.0f;
    return d::kBugLevels[std::min(std::max(waveDay, 0), 5)];
}

float ShopEquipment::breakInChance(int32_t day) const {
    namespace d = shop_equipment_detail;
    const uint32_t repairs = profile_.getLocksRepairs();
    if (repairs > 1) return 0.0f;
    // Unrepaired locks give 0.1 on day 11 and 1.0 from day 15; one repair moves the same climb six
    // days later.
    const int32_t nights = repairs == 0 ? day - 10 : day - 16;
    if (nights <= 0) return 0.0f;
    return d::kBreakInChances[std::min(nights, 5) - 1];
}

void ShopEquipment::expireGadget(const std::string& name) const { GardenGadgets(tables_, profile_).expire(name); }
