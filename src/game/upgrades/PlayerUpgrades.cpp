/*
 * Answers which upgrades the player has, which are switched on and what the shop lists, by joining
 * the upgrade table with the profile's flags and the decorations owned. Ownership has two levels:
 * a strict one, which the shop listing uses, and a wider one that also honours unlock-all, which
 * the counts and the helper list use. Being active is a separate question that checks neither.
 * Nothing is cached here, so each call reads the table and the profile afresh.
 */
#include "game/upgrades/PlayerUpgrades.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "core/Price.h"
#include "game/achievements/AchievementSystem.h"
#include "game/decor/DecorManager.h"
#include "game/NamedConditions.h"

namespace player_upgrades_detail {

// Helpers cost the same whatever the table says; the avocado helper is the one helper that keeps its price.
constexpr int32_t kHelperPrice = 50000;
constexpr const char* kFixedPriceNames[] = {
    "AutoSaucer",    "AutoCheeser",  "PepeponiBuddy", "SausageBuddy",  "MushroomBuddy",
    "OliveBuddy",    "OnionBuddy",   "PepperBuddy",   "BaconBuddy",    "PineappleBuddy",
    "AnchovyBuddy",  "HamBuddy",     "BasilBuddy",    "EggplantBuddy", "AutoCutter",
    "ShrimpBuddy",   "CornBuddy",    "ChickenBuddy",  "GarlicBuddy",   "SlicedTomatoBuddy",
    "JalapenoBuddy", "TruffleBuddy", "FigsBuddy",     "ZucchiniBuddy", "ArtichokeBuddy"};
// Mascots the night shop never lists.
constexpr const char* kUnlistedMascots[] = {"SharkMascot", "DrinkMascot", "MilkshakeMascot", "BloomingMascot"};
constexpr const char* kTruffleHelper = "TruffleBuddy";
// The two upgrades the decoration shop brings along: a mascot other than the first, and any table.
constexpr const char* kMascotUpgrade = "ZuzuzMascot";
constexpr const char* kTablesUpgrade = "MoreTables";

// N is deduced from the array, so a name can be added to a list without keeping a count. The
// comparison is by text, because `name` is a std::string.
template <size_t N>
bool isOneOf(const std::string& name, const char* const (&names)[N]) {
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

// Whether the decoration shop has brought the upgrade: a mascot other than the first brings the mascot
// upgrade, any table the more-tables upgrade.
bool broughtByDecorations(const std::string& name) {
    if (name == kMascotUpgrade) return DecorManager::getInstance()->ownsAnyMascot();
    if (name == kTablesUpgrade) return DecorManager::getInstance()->ownsAnyTableSet();
    return false;
}

}  // namespace player_upgrades_detail

// ---- owning and buying -------------------------------------------------------------------------------------

bool PlayerUpgrades::isSold(const std::string& name) const {
    const std::vector<UpgradeInfo> upgrades = tables_.getUpgrades();
    return std::any_of(upgrades.begin(), upgrades.end(),
                       [&](const UpgradeInfo& upgrade) { return upgrade.name == name; });
}

// A purchase flag in the profile is enough by itself, even for an upgrade the table no longer
// lists. Unlock-all is left out on purpose of has(), so the shop can tell real ownership from it.
bool PlayerUpgrades::owns(const std::string& name) const {
    namespace d = player_upgrades_detail;
    if (profile_.hasUpgrade(name)) return true;
    // The decoration shop's two upgrades count only while the upgrade is still sold.
    if (name != d::kMascotUpgrade && name != d::kTablesUpgrade) return false;
    return isSold(name) && d::broughtByDecorations(name);
}

bool PlayerUpgrades::has(const std::string& name) const { return owns(name) || profile_.isUnlockAll(); }

bool PlayerUpgrades::isActive(const std::string& name) const {
    // An upgrade brought by decorations is active without an activation flag. For the others only
    // that flag decides; ownership and unlock-all are not looked at.
    return player_upgrades_detail::broughtByDecorations(name) || profile_.isUpgradeActivated(name);
}

void PlayerUpgrades::buy(WriteMode writeMode, const std::string& name) const {
    // The flag is stored before the achievement is updated, because countOwned() reads the profile
    // again and has to include this upgrade.
    profile_.setHasUpgrade(name, true, writeMode);
    AchievementSystem::getInstance()->setStat(countOwned(), writeMode == WriteMode::Persistent,
                                              "total_upgrades_unlocked");
}

int32_t PlayerUpgrades::countOwned() const {
    const std::vector<UpgradeInfo> upgrades = tables_.getUpgrades();
    // With unlock-all, has() is true for each row, so the table's size gives the same count
    // without checking them one by one.
    if (profile_.isUnlockAll()) return static_cast<int32_t>(upgrades.size());
    auto owned = [this](const UpgradeInfo& upgrade) { return has(upgrade.name); };
    return static_cast<int32_t>(std::count_if(upgrades.begin(), upgrades.end(), owned));
}

// ---- the shop tables ---------------------------------------------------------------------------------------

void applyHelperPrice(UpgradeInfo& row) {
    // The whole price list is replaced, so whatever the table asks for these names, in any
    // currency, gives way to the single price of 50000 funds.
    if (player_upgrades_detail::isOneOf(row.name, player_upgrades_detail::kFixedPriceNames))
        row.price = PriceList{{Price::kFunds, player_upgrades_detail::kHelperPrice}};
}

UpgradeInfo PlayerUpgrades::byName(const std::string& name) const {
    // `row` is a copy, so the fixed price changes only the returned record and not the table.
    for (UpgradeInfo row : tables_.getUpgrades()) {
        if (row.name != name) continue;
        applyHelperPrice(row);
        return row;
    }
    // An unknown name gives a default-constructed record, so callers must check what they got
    // before using it.
    return UpgradeInfo();
}

UpgradeInfo PlayerUpgrades::byId(int32_t id) const {
    // The row keeps the table's own price here; the fixed helper price is put in by byName() and
    // ofCategory().
    for (const UpgradeInfo& row : tables_.getUpgrades())
        if (row.id == id) return row;
    return UpgradeInfo();
}

std::vector<UpgradeInfo> PlayerUpgrades::ofCategory(const std::string& category) const {
    namespace d = player_upgrades_detail;
    const int32_t day = static_cast<int32_t>(profile_.getDay());
    std::vector<UpgradeInfo> listed;
    for (UpgradeInfo row : tables_.getUpgrades()) {
        applyHelperPrice(row);
        // This comes before the ownership test, so these mascots stay out of the list even when
        // owned.
        if (d::isOneOf(row.name, d::kUnlistedMascots)) continue;
        const bool conditionsHold = checkConditions(row.conditions);
        // The truffle helper is listed only once owned and while its conditions hold. It then
        // passes the next test through ownership, whatever its first day or hidden flag.
        if (row.name == d::kTruffleHelper && !(owns(row.name) && conditionsHold)) continue;
        const bool offered = conditionsHold && day >= row.firstDay && !row.hidden;
        // With a first day of 10, a visible row whose conditions hold appears from day 10 on; on
        // day 9 it appears only if already owned. owns() is used, not has(), so unlock-all does
        // not bring out hidden or early rows.
        if (!offered && !owns(row.name)) continue;
        if (row.category == category) listed.push_back(std::move(row));
    }
    return listed;
}

RepairItem PlayerUpgrades::repairByName(const std::string& name) const {
    for (const RepairItem& row : tables_.getRepairs())
        if (row.name == name) return row;
    return RepairItem();
}

// ---- helpers -----------------------------------------------------------------------------------------------

std::map<int32_t, std::string> PlayerUpgrades::helpers() {
    // The keys are topping ids and have gaps, so look a helper up by key and never by position.
    // AutoCutter has a fixed price but no topping, hence no entry.
    return {{2, "AutoCheeser"},     {3, "PepeponiBuddy"},      {4, "SausageBuddy"},   {5, "MushroomBuddy"},
            {6, "OliveBuddy"},      {7, "OnionBuddy"},         {8, "PepperBuddy"},    {9, "BaconBuddy"},
            {10, "PineappleBuddy"}, {11, "AnchovyBuddy"},      {12, "HamBuddy"},      {13, "BasilBuddy"},
            {14, "EggplantBuddy"},  {15, "ShrimpBuddy"},       {16, "CornBuddy"},     {17, "ChickenBuddy"},
            {18, "GarlicBuddy"},    {19, "SlicedTomatoBuddy"}, {20, "JalapenoBuddy"}, {25, "AvocadoBuddy"},
            {26, "TruffleBuddy"},   {27, "FigsBuddy"},         {28, "ZucchiniBuddy"}, {29, "ArtichokeBuddy"},
            {38, "AutoSaucer"}};
}

std::map<int32_t, std::string> PlayerUpgrades::ownedHelpers() const {
    std::map<int32_t, std::string> owned;
    for (const auto& [topping, helper] : helpers())
        if (has(helper)) owned[topping] = helper;
    return owned;
}

std::map<int32_t, std::string> PlayerUpgrades::activeHelpers() const {
    std::map<int32_t, std::string> active;
    for (const auto& [topping, helper] : helpers())
        if (isActive(helper)) active[topping] = helper;
    return active;
}
