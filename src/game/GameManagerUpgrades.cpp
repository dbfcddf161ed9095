// Upgrades and equipment: owning, switching on and buying upgrades, looking rows up in the shop tables, what the
// night shop lists, the helpers' fixed price and table, how the oven, the warmer, the locks and the bug defences
// wear with the days, the decoration themes on offer, the colour codes and the weak-graphics test.
#include <algorithm>
#include <iterator>

#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "engine/render/Renderer.h"
#include "game/AchievementSystem.h"
#include "game/GameManager.h"
#include "game/decor/DecorManager.h"
#include "game/visits/QuestSystem.h"
#include "game/garden/GardenGadgets.h"
#include "game/events/SeasonCalendar.h"

namespace gamemanager_upgrades_detail {

// Helpers cost the same whatever the table says; the avocado helper is the one helper that keeps its price.
constexpr int32_t kHelperPrice = 50000;
// Names must match the shop table exactly. AutoCutter is priced here but has no entry in
// getHelperUpgrades; AvocadoBuddy is the reverse case.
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

constexpr float kPatience = 120.0f;
constexpr float kHappyFolksPatience = 138.0f;
constexpr int32_t kWarmerCapacity = 4;
constexpr int32_t kWarmerWearDays = 8;
constexpr int32_t kBugWaveDays = 14;
constexpr int32_t kBugWaveLength = 7;
constexpr int32_t kSprayDays = 6;
// Indexed by the day of the wave, 0 to 5; getBugLevel clamps to these six entries, so a change of
// length needs a change there.
constexpr float kBugLevels[] = {0.1f, 0.25f, 0.35f, 0.45f, 0.65f, 0.75f};
constexpr float kBreakInChances[] = {0.1f, 0.25f, 0.5f, 0.75f, 1.0f};

// Graphics chips by vendor on which the scenes build plain nodes instead of clipping nodes.
struct LowEndGpu {
    const char* vendor;
    const char* renderer;
};
constexpr LowEndGpu kLowEndGpus[] = {{"Qualcomm", "Adreno (TM) 308"}};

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

bool isSold(const std::string& name) {
    const std::vector<UpgradeInfo> upgrades = CSVManager::getInstance()->getUpgrades();
    return std::any_of(upgrades.begin(), upgrades.end(),
                       [&](const UpgradeInfo& upgrade) { return upgrade.name == name; });
}

}  // namespace gamemanager_upgrades_detail

// ---- owning and buying -------------------------------------------------------------------------------------

bool GameManager::ownsUpgrade(const std::string& name) const {
    namespace d = gamemanager_upgrades_detail;
    // A bought upgrade counts even if it has left the shop table; the sold test below applies to
    // the decoration route only.
    if (PlayerProfile::getInstance()->hasUpgrade(name)) return true;
    // The decoration shop's two upgrades count only while the upgrade is still sold.
    if (name != d::kMascotUpgrade && name != d::kTablesUpgrade) return false;
    return d::isSold(name) && d::broughtByDecorations(name);
}

bool GameManager::hasUpgrade(const std::string& name) const {
    // Unlock-all counts as having everything here, whereas ownsUpgrade ignores it.
    // getUpgradesOfCategory asks ownsUpgrade, so unlock-all does not by itself put rows on the
    // shop list.
    return ownsUpgrade(name) || PlayerProfile::getInstance()->isUnlockAll();
}

bool GameManager::isUpgradeActive(const std::string& name) const {
    // Being active is separate from being owned: neither ownership nor unlock-all is checked here,
    // and an upgrade brought by decorations is active without being switched on or still sold.
    return gamemanager_upgrades_detail::broughtByDecorations(name) ||
           PlayerProfile::getInstance()->isUpgradeActivated(name);
}

void GameManager::buyUpgrade(WriteMode writeMode, const std::string& name) {
    // No price is charged here, so paying is up to the caller. Ownership must be set before the
    // count below, or the achievement statistic would miss the new upgrade.
    PlayerProfile::getInstance()->setHasUpgrade(name, true, writeMode);
    AchievementSystem::getInstance()->setStat(countOwnedUpgrades(), writeMode == WriteMode::Persistent,
                                              "total_upgrades_unlocked");
}

// ---- the shop tables ---------------------------------------------------------------------------------------

void applyHelperPrice(UpgradeInfo& row) {
    // The whole price list is replaced, so a table price in another currency is dropped too. A row
    // whose name is not listed keeps its own price.
    if (gamemanager_upgrades_detail::isOneOf(row.name, gamemanager_upgrades_detail::kFixedPriceNames))
        row.price = PriceList{{Price::kFunds, gamemanager_upgrades_detail::kHelperPrice}};
}

UpgradeInfo GameManager::getUpgradeByName(const std::string& name) const {
    // Rows are copied because applyHelperPrice edits them. The first row of that name wins; an
    // unknown name yields a default UpgradeInfo.
    for (UpgradeInfo row : CSVManager::getInstance()->getUpgrades()) {
        if (row.name != name) continue;
        applyHelperPrice(row);
        return row;
    }
    return UpgradeInfo();
}

UpgradeInfo GameManager::getUpgradeById(int32_t id) const {
    for (const UpgradeInfo& row : CSVManager::getInstance()->getUpgrades())
        if (row.id == id) return row;
    return UpgradeInfo();
}

std::vector<UpgradeInfo> GameManager::getUpgradesOfCategory(const std::string& category) const {
    namespace d = gamemanager_upgrades_detail;
    const int32_t day = getDay();
    std::vector<UpgradeInfo> listed;
    for (UpgradeInfo row : CSVManager::getInstance()->getUpgrades()) {
        applyHelperPrice(row);
        // Dropped before ownership is looked at, so these mascots stay off the list even when
        // owned.
        if (d::isOneOf(row.name, d::kUnlistedMascots)) continue;
        const bool conditionsHold = QuestSystem::getInstance()->checkConditions(row.conditions);
        // The truffle helper needs both ownership and its conditions, while other rows need just
        // one of ownership or being on offer.
        if (row.name == d::kTruffleHelper && !(ownsUpgrade(row.name) && conditionsHold)) continue;
        // firstDay is inclusive: a row with firstDay 5 is on offer from day 5. An owned row stays
        // listed even when hidden, too early or, the truffle helper aside, with failed conditions.
        const bool offered = conditionsHold && day >= row.firstDay && !row.hidden;
        if (!offered && !ownsUpgrade(row.name)) continue;
        if (row.category == category) listed.push_back(std::move(row));
    }
    return listed;
}

RepairItem GameManager::getRepairByName(const std::string& name) const {
    for (const RepairItem& row : CSVManager::getInstance()->getRepairs())
        if (row.name == name) return row;
    return RepairItem();
}

// ---- helpers -----------------------------------------------------------------------------------------------

std::map<int32_t, std::string> GameManager::getHelperUpgrades() const {
    // Keys are ids from the topping code table, so 2 is cheese and 38 the sauce. Ids without a
    // helper, such as 21, have no entry.
    return {{2, "AutoCheeser"},     {3, "PepeponiBuddy"},      {4, "SausageBuddy"},   {5, "MushroomBuddy"},
            {6, "OliveBuddy"},      {7, "OnionBuddy"},         {8, "PepperBuddy"},    {9, "BaconBuddy"},
            {10, "PineappleBuddy"}, {11, "AnchovyBuddy"},      {12, "HamBuddy"},      {13, "BasilBuddy"},
            {14, "EggplantBuddy"},  {15, "ShrimpBuddy"},       {16, "CornBuddy"},     {17, "ChickenBuddy"},
            {18, "GarlicBuddy"},    {19, "SlicedTomatoBuddy"}, {20, "JalapenoBuddy"}, {25, "AvocadoBuddy"},
            {26, "TruffleBuddy"},   {27, "FigsBuddy"},         {28, "ZucchiniBuddy"}, {29, "ArtichokeBuddy"},
            {38, "AutoSaucer"}};
}

std::map<int32_t, std::string> GameManager::getOwnedHelperUpgrades() const {
    std::map<int32_t, std::string> owned;
    for (const auto& [topping, helper] : getHelperUpgrades())
        if (hasUpgrade(helper)) owned[topping] = helper;
    return owned;
}

// Based on isUpgradeActive alone, so a helper that is switched on appears here whether or not it
// is in getOwnedHelperUpgrades.
std::map<int32_t, std::string> GameManager::getActiveHelperUpgrades() const {
    std::map<int32_t, std::string> active;
    for (const auto& [topping, helper] : getHelperUpgrades())
        if (isUpgradeActive(helper)) active[topping] = helper;
    return active;
}

// ---- equipment as the days pass ----------------------------------------------------------------------------

float GameManager::getCustomerPatience() const {
    namespace d = gamemanager_upgrades_detail;
    return hasUpgrade("HappyFolks") ? d::kHappyFolksPatience : d::kPatience;
}

int32_t GameManager::getOvenCondition(int32_t day) const {
    // The days since the repair are held between 1 and 11: a repair day later than the day asked
    // about counts as 1, and from the eleventh day on the wear stops growing.
    const int32_t sinceRepair =
        std::clamp(day - static_cast<int32_t>(PlayerProfile::getInstance()->getLastOvenRepair()), 1, 11);
    // Days 1 and 2 give 100, then 10 is lost per day: day 3 gives 90, day 6 gives 60 and day 11
    // the lowest value, 10.
    if (sinceRepair - 2 < 1) return 100;
    return (12 - sinceRepair) * 10;
}

float GameManager::getOvenSpeedFactor(int32_t day, bool boosted, bool ignoreWear) const {
    // boosted is tested first, so it doubles the speed even for a worn oven, and wins when
    // ignoreWear is set too.
    if (boosted) return 2.0f;
    if (ignoreWear) return 1.0f;
    const int32_t condition = getOvenCondition(day);
    // Full speed lasts through day 6 after a repair, where the condition is 60. For a repair on
    // day 20, day 26 still gives 1.0, day 27 gives 0.84 and day 31 onward 0.55.
    if (condition >= 60) return 1.0f;
    if (condition >= 50) return 0.84f;
    if (condition >= 40) return 0.77f;
    if (condition >= 30) return 0.71f;
    if (condition >= 20) return 0.63f;
    if (condition >= 10) return 0.55f;
    return 0.45f;
}

int32_t GameManager::getWarmerCapacity(int32_t day) const {
    namespace d = gamemanager_upgrades_detail;
    if (!hasUpgrade("ZuzuzWarmer")) return d::kWarmerCapacity;
    const int32_t since = day - static_cast<int32_t>(PlayerProfile::getInstance()->getLastWarmerRepair());
    // Integer division takes one place every second day: 1 day after a repair still gives 4, 3
    // days give 3, and from 8 days on the capacity is 0. The max keeps a repair day in the future
    // from adding places.
    return d::kWarmerCapacity - std::min(std::max(since, 0), d::kWarmerWearDays) / 2;
}

float GameManager::getBugLevel(int32_t day) {
    namespace d = gamemanager_upgrades_detail;
    const PlayerProfile* profile = PlayerProfile::getInstance();
    const int32_t chapter2Start = static_cast<int32_t>(profile->getChapter2StartedDay());
    if (chapter2Start == 0) return 0.0f;
    // The remainder keeps the sign of the day count, so the days before a wave count as its first day.
    const int32_t waveDay = (day - chapter2Start - 2) % d::kBugWaveDays;
    // Waves repeat every 14 days with bugs on the first 7. With chapter 2 started on day 30, day
    // 32 is wave day 0, level 0.1; day 37 is 5, level 0.75; day 39 is 7, no bugs; day 46 starts
    // the next wave.
    if (waveDay >= d::kBugWaveLength) return 0.0f;
    // Spray covers its own day and the six after it: used on day 32, it works through day 38.
    if (day - static_cast<int32_t>(profile->getLastBugsprayUse()) <= d::kSprayDays) return 0.0f;
    if (GardenGadgets(*CSVManager::getInstance(), *PlayerProfile::getInstance()).isActive("bugs_spray")) return 0.0f;
    // Wave day 6 has no level of its own and takes the last one, 0.75; the days before the first
    // wave are negative and take 0.1.
    return d::kBugLevels[std::min(std::max(waveDay, 0), 5)];
}

float GameManager::getBreakInChance(int32_t day) const {
    namespace d = gamemanager_upgrades_detail;
    const uint32_t repairs = PlayerProfile::getInstance()->getLocksRepairs();
    if (repairs > 1) return 0.0f;
    // Without a repair the risk starts on day 11, after one repair on day 17; two or more repairs
    // have already ended it above.
    const int32_t nights = repairs == 0 ? day - 10 : day - 16;
    if (nights <= 0) return 0.0f;
    // Night 1 reads entry 0, a chance of 0.1, and from night 5 on the chance is 1.0. Without
    // repairs, day 13 is night 3 and gives 0.5.
    return d::kBreakInChances[std::min(nights, 5) - 1];
}

int32_t GameManager::countOwnedUpgrades() const {
    const std::vector<UpgradeInfo> upgrades = CSVManager::getInstance()->getUpgrades();
    if (PlayerProfile::getInstance()->isUnlockAll()) return static_cast<int32_t>(upgrades.size());
    auto owned = [this](const UpgradeInfo& upgrade) { return hasUpgrade(upgrade.name); };
    return static_cast<int32_t>(std::count_if(upgrades.begin(), upgrades.end(), owned));
}

void GameManager::expireDrPriceItem(const std::string& name) {
    GardenGadgets(*CSVManager::getInstance(), *PlayerProfile::getInstance()).expire(name);
}

// ---- decoration themes, colours, graphics ------------------------------------------------------------------

std::set<std::string> GameManager::getAvailableDecorThemes() const {
    const PlayerProfile* profile = PlayerProfile::getInstance();
    const int32_t day = getDay();
    const SeasonCalendar seasons(*RemoteConfig::getInstance());
    // A set, so a theme added by two events, as WOODEN_SET can be, is still offered once.
    std::set<std::string> themes = {"DEFAULT"};
    const auto add = [&themes](std::initializer_list<const char*> names) { themes.insert(names.begin(), names.end()); };
    if (seasons.isRecurringEventActive()) add({"WOODEN_SET"});
    if (seasons.isValentines23Active()) {
        add({"VALENTINE", "VALENTINE_20", "VALENTINE_21"});
        // Beyond the season itself, this older set asks for day 3 or later and an event progress
        // above 5.
        if (day > 2 &&
            QuestSystem::getInstance()->checkConditions({parseConditionTerm("valentine22_event_progress>5")}))
            add({"VALENTINES_22"});
        add({"VALENTINES_23"});
    }
    if (seasons.isHalloween23Active())
        add({"HALLOWEEN_OLD", "HALLOWEEN", "HALLOWEEN_20", "HALLOWEEN_21", "HALLOWEEN_22", "HALLOWEEN_23"});
    if (seasons.isLunar23Active()) add({"GOLDEN_ANIMAL"});
    if (seasons.isAutumn22Active()) add({"AUTUMN_21", "AUTUMN_22"});
    if (seasons.isWinter22Active()) add({"CHRISTMAS", "CHRISTMAS_20", "WINTER_21", "WINTER_22"});
    if (seasons.isGoldenSetActive()) add({"GOLDEN_SET"});
    if (seasons.isWoodenSetActive()) add({"WOODEN_SET"});
    if (seasons.isCarnival23Active()) add({"CARNIVAL_23"});
    if (seasons.isStPatricks23Active()) add({"STPATRICKS_21", "STPATRICKS_22", "STPATRICKS_23"});
    if (seasons.isEaster23Active()) add({"EASTER_23"});
    if (seasons.isEarth23Active()) add({"EARTH_21", "EARTH_22", "EARTH_23"});
    if (seasons.isMothersDay23Active()) add({"MOTHER_DAY", "MOTHERS_DAY_21", "MOTHERS_DAY_22", "MOTHERS_DAY_23"});
    if (seasons.isChildrensDay23Active()) add({"CHILDRENS_DAY_23"});
    if (seasons.isSummer23Active()) add({"SUMMER_SET", "SUMMER_21", "SUMMER_22", "SUMMER_23"});
    if (seasons.isArabicEventActive()) add({"ARABIC_SET"});
    add({"CATS", "BOX_SET", "CACTI", "MISC_SET1", "POSTER_SET"});
    if (profile->getChapter4Progress() > 0) add({"CHAPTER_4"});
    if (day > 2) add({"ROMAN_SET"});
    if (profile->getStoryProgress("Ch5") == "completed") add({"DETECTIVE_SET"});
    return themes;
}

int32_t GameManager::getColorCode(const std::string& word) {
    static const std::map<std::string, int32_t> codes = {{"WHITE", 1}, {"BLACK", 2},   {"BROWN", 3},  {"GOLD", 4},
                                                         {"RED", 5},   {"ORANGE", 6},  {"YELLOW", 7}, {"GREEN", 8},
                                                         {"BLUE", 9},  {"PURPLE", 10}, {"PINK", 11}};
    const auto found = codes.find(word);
    // 0 means no such colour, so it must stay unused as a code. Words are matched in capitals:
    // "red" gives 0.
    return found == codes.end() ? 0 : found->second;
}

bool GameManager::isLowEndGpu() const {
    const engine::Renderer* renderer = engine::Renderer::getCurrent();
    // Without a current renderer the chip is unknown and the answer is false, so the question is
    // worth asking only once a renderer exists.
    if (!renderer) return false;
    return isLowEndGpuNamed(renderer->getGpuVendor(), renderer->getGpuRenderer());
}

bool GameManager::isLowEndGpuNamed(const std::string& vendor, const std::string& renderer) {
    // Both strings must match exactly: vendor "Qualcomm" with renderer "Adreno (TM) 306" gives
    // false.
    for (const auto& gpu : gamemanager_upgrades_detail::kLowEndGpus)
        if (vendor == gpu.vendor && renderer == gpu.renderer) return true;
    return false;
}
