/*
 * Decides what the night's decoration lists show: which items they keep and in what order, what an
 * item still requires, why it cannot be switched, and which repairs, gadgets and bundles are
 * offered. The rules take item data and already gathered facts as arguments, and nothing is
 * remembered between calls but the bundle table, which is built on first use. Some facts are
 * collected once into a small struct, SwitchState or RepairOutlook, and then judged by separate
 * functions that need neither the profile nor the tables. The two item orders share their last
 * steps, category and price, but run the category in opposite directions.
 */
#include "core/RemoteConfig.h"
#include "game/seasons/SeasonCalendar.h"
#include "game/events/SeasonStories.h"
#include "game/night/DecorListRules.h"

#include <algorithm>

#include "core/CSVManager.h"
#include "core/I18nUtils.h"
#include "core/PlayerProfile.h"
#include "game/GameManager.h"
#include "game/NamedConditions.h"
#include "game/upgrades/PlayerUpgrades.h"
#include "game/upgrades/ShopEquipment.h"

namespace decor_list_rules_detail {

// A set that is not featured tonight sorts after every featured one.
constexpr int32_t kNotFeatured = 100;
// The night flags: opened away from a day's end, and opened from the title screen.
constexpr int32_t kAwayFromDayEnd = 1;
// The flags are bits and can be combined: 9 means both away from a day's end and from the title
// screen.
constexpr int32_t kFromTitle = 8;
// The gadgets leave the shop once the fourth chapter's story has moved this far.
constexpr int32_t kGadgetsUntilProgress = 45;

bool oneOf(const std::string& value, std::initializer_list<const char*> words) {
    return std::any_of(words.begin(), words.end(), [&value](const char* word) { return value == word; });
}

std::string upgradeTitle(const CSVManager& tables, PlayerProfile& profile, const std::string& name) {
    const std::string title = PlayerUpgrades(tables, profile).byName(name).firstText;
    // An upgrade without a first text gives an empty title here instead of sending an empty key to
    // the translation.
    return title.empty() ? std::string() : I18N::translateNoComment(title);
}

// The part the two item orders share after the featured position: the category, then the price.
int compareTail(const DecorItemInfo& a, const DecorItemInfo& b, bool higherCategoryFirst) {
    // Categories are compared as text, so their leading digit decides: "1_SHOP_WALL" comes before
    // "2_SHOP_FLOOR". A prefix of 10 would sort before 2.
    if (a.category != b.category) {
        const bool aFirst = higherCategoryFirst ? a.category > b.category : a.category < b.category;
        return aFirst ? -1 : 1;
    }
    // The costs are reduced to one comparable number each and compared rather than subtracted, so
    // a large difference cannot overflow the int result.
    const int64_t pa = Price(a.costs).getSortValue(), pb = Price(b.costs).getSortValue();
    if (pa != pb) return pa < pb ? -1 : 1;
    // Zero means neither comes first; the stable sorts then leave the two in the order they
    // arrived.
    return 0;
}

}  // namespace decor_list_rules_detail

namespace dlr = decor_list_rules_detail;

// ---- prerequisites ---------------------------------------------------------------------------------------------

DecorListRules::Requirement DecorListRules::requirementOf(const DecorItemInfo& item) {
    // The first matching test wins, so the order matters for an item that fits several. An item
    // with subtype "T_ITEM" in the "WARMER" slot asks for the tables, not for the warmer.
    if (item.subType == "MYPAD") return Requirement::MyPad;
    if (item.subType == "PLANT_POT") return Requirement::PlantPot;
    if (isTableItem(item)) return Requirement::Tables;
    if (item.slot == "WARMER") return Requirement::Warmer;
    if (item.category == "6_OTHER_MASCOT") return Requirement::Mascot;
    if (item.subType == "FLOWER_VASE") return Requirement::Vase;
    return Requirement::None;
}

bool DecorListRules::isTableItem(const DecorItemInfo& item) {
    return item.type == "TABLES" || item.subType == "T_ITEM";
}

bool DecorListRules::isRequirementMet(const CSVManager& tables, PlayerProfile& profile, const DecorItemInfo& item) {
    const PlayerUpgrades upgrades(tables, profile);
    // The requirements are looked up in different places: an activated upgrade for MyPad, a
    // received plant for the pot, and owned upgrades for the rest. An item without a requirement
    // leaves the switch and counts as met.
    switch (requirementOf(item)) {
    case Requirement::MyPad: return profile.isUpgradeActivated("MyPad");
    case Requirement::PlantPot: return profile.isPlantReceived("eggplant");
    case Requirement::Tables: return upgrades.has("MoreTables");
    case Requirement::Warmer: return upgrades.has("ZuzuzWarmer");
    case Requirement::Mascot: return upgrades.has("ZuzuzMascot");
    case Requirement::Vase: return upgrades.has("Vase");
    case Requirement::None: break;
    }
    return true;
}

std::string DecorListRules::requirementName(const CSVManager& tables, PlayerProfile& profile,
                                            const DecorItemInfo& item) {
    switch (requirementOf(item)) {
    case Requirement::MyPad: return dlr::upgradeTitle(tables, profile, "MyPad");
    case Requirement::PlantPot: return tables.getMiscLine("plant_pot_name");
    case Requirement::Tables: return dlr::upgradeTitle(tables, profile, "MoreTables");
    case Requirement::Warmer: return dlr::upgradeTitle(tables, profile, "ZuzuzWarmer");
    // The mascot and the vase have no name here, so an empty result does not prove that an item
    // has no requirement; requirementOf tells that.
    default: return "";
    }
}

// ---- orders ------------------------------------------------------------------------------------------------------

int32_t DecorListRules::featuredPosition(const DecorItemInfo& item, const std::vector<std::string>& featured) {
    // With featured sets "A" and "B", an item of set "B" gets 1 and an item of an unlisted set
    // gets 100. The list must stay at or below 100 entries, or a featured set would no longer sort
    // ahead of the unlisted ones.
    const auto found = std::find(featured.begin(), featured.end(), item.setName);
    return found == featured.end() ? dlr::kNotFeatured : int32_t(found - featured.begin());
}

bool DecorListRules::comesBeforeInSetList(const DecorItemInfo& a, const DecorItemInfo& b,
                                          const std::vector<std::string>& featured) {
    // Items still to be had come first, whatever their set, category or price. Equal items must
    // compare false both ways, as the sort requires, and each step here falls through to the next
    // on a tie.
    if (a.owned != b.owned) return !a.owned;
    const int32_t fa = featuredPosition(a, featured), fb = featuredPosition(b, featured);
    if (fa != fb) return fa < fb;
    // Lower categories come first in this order, and within a category the cheaper item.
    return dlr::compareTail(a, b, false) < 0;
}

bool DecorListRules::comesBeforeInTypeList(const DecorItemInfo& a, const DecorItemInfo& b,
                                           const std::vector<std::string>& featured) {
    if (a.owned != b.owned) return !a.owned;
    // Past the line above, both items are owned or neither is. Owned ones all get the same
    // position, so being featured does not lift them and category and price decide; in the set
    // list a featured set still leads among the owned.
    const int32_t fa = a.owned ? dlr::kNotFeatured : featuredPosition(a, featured);
    const int32_t fb = b.owned ? dlr::kNotFeatured : featuredPosition(b, featured);
    if (fa != fb) return fa < fb;
    // The category runs the other way round from the set list: "6_OTHER_MASCOT" comes before
    // "1_SHOP_WALL". The price still rises.
    return dlr::compareTail(a, b, true) < 0;
}

bool DecorListRules::comesBeforeCategory(const DecorCategory& a, bool aNew, const DecorCategory& b, bool bNew) {
    // Being new outweighs the category's own order, which decides only between two new or two old
    // ones.
    if (aNew != bNew) return aNew;
    return a.order < b.order;
}

void DecorListRules::sortForSetList(std::vector<DecorItemInfo>& items, const std::vector<std::string>& featured) {
    // The sort is stable, so items equal in ownership, featured position, category and price keep
    // their order and the list does not jump when it is sorted again.
    std::stable_sort(items.begin(), items.end(), [&featured](const DecorItemInfo& a, const DecorItemInfo& b) {
        return comesBeforeInSetList(a, b, featured);
    });
}

void DecorListRules::sortForTypeList(std::vector<DecorItemInfo>& items, const std::vector<std::string>& featured) {
    std::stable_sort(items.begin(), items.end(), [&featured](const DecorItemInfo& a, const DecorItemInfo& b) {
        return comesBeforeInTypeList(a, b, featured);
    });
}

// ---- which items a list keeps ---------------------------------------------------------------------------------

bool DecorListRules::keepInSetList(const DecorItemInfo& item, bool requirementMet, bool listTables) {
    // An owned item stays listed even if its requirement is not met. With listTables set, table
    // items are also kept before their requirement is met, while others still have to wait.
    return item.owned || requirementMet || (listTables && isTableItem(item));
}

bool DecorListRules::isSetListActivatable(const DecorItemInfo& item) {
    // A single match on subtype, category, kitchen equipment or slot is enough to refuse an item;
    // what passes all these tests can be activated from the set list.
    if (dlr::oneOf(item.subType, {"TIPS_JAR", "PLANT_POT", "FLOWER_VASE", "DOORFRAME", "COUNTER"})) return false;
    if (dlr::oneOf(item.category, {"1_SHOP_WALL", "2_SHOP_FLOOR", "3_KITCHEN_PIZZABOX"})) return false;
    return !item.isKitchenEquipment() && item.slot != "CI";
}

// Ownership is tested first, so a price is worked out just for items the player does not own.
bool DecorListRules::ownedOrFree(const DecorItemInfo& item) { return item.owned || Price(item.costs).isFree(); }

// ---- switching tonight ---------------------------------------------------------------------------------------------

DecorListRules::SwitchState DecorListRules::switchStateFor(const RemoteConfig& config, PlayerProfile& profile,
                                                           int32_t openFlags) {
    SwitchState state;
    // Coming from the title screen outweighs the other flag: open flags of 1 give true, while 0, 8
    // and 9 give false.
    state.awayFromDayEnd = (openFlags & dlr::kAwayFromDayEnd) && !(openFlags & dlr::kFromTitle);
    state.vaseActive = profile.isVaseActive();
    // The stories are asked only while the calendar has the event active; outside it the vase
    // counts as not frozen.
    state.mothersDayVaseFrozen =
        SeasonCalendar(config).isMothersDay23Active() && SeasonStories(config, profile).isMothersDayVaseFrozen();
    state.gardenOpen = profile.isChapter4GardenGarlicTutorialDone();
    return state;
}

// Gives the key of the line that explains the lock, or empty text when the item can be switched.
// The frozen case has to be tested before the day check, because it holds in both situations.
std::string DecorListRules::switchLockLine(const DecorItemInfo& item, const SwitchState& state) {
    // Zariz keeps the pot while the Mother's Day vase is frozen, whenever the night was opened.
    if (item.subType == "PLANT_POT" && state.mothersDayVaseFrozen) return "night_menu_decor_zariz_keeping";
    // During a day the pot and the vase stay as the counter shows them, and the oven stays in the kitchen.
    if (!state.awayFromDayEnd) return "";
    // The pot and the vase exclude each other: an active vase locks the pot, an inactive one locks
    // the vase, so one of the two kinds is locked whenever this point is reached.
    if (item.subType == "PLANT_POT" && state.vaseActive) return "night_menu_decor_cant_switch";
    if (item.subType == "FLOWER_VASE" && !state.vaseActive) return "night_menu_decor_cant_switch";
    if (item.slot == "OVEN") return "night_menu_decor_cant_switch";
    return "";
}

bool DecorListRules::isGardenLocked(const DecorItemInfo& item, const SwitchState& state) {
    // Items of other types are never locked by the garden, whatever the state says.
    return item.type == "GARDEN" && !state.gardenOpen;
}

// ---- topping looks ------------------------------------------------------------------------------------------------

std::vector<DecorListRules::SkinGroup> DecorListRules::groupSkins(const std::vector<DecorItemInfo>& skins,
                                                                  const std::map<std::string, int32_t>& codeMap,
                                                                  std::vector<std::string>* unknownCodes) {
    // Groups appear in the order their topping is first met, and skins keep their input order
    // inside a group. If slots "a" and "c" map to topping 3 and "b" to 5, the skins a, b, c give
    // group 3 with a and c, then group 5 with b.
    std::vector<SkinGroup> groups;
    for (const DecorItemInfo& skin : skins) {
        const auto code = codeMap.find(skin.slot);
        if (code == codeMap.end()) {
            // The output list is optional. A code is reported once per skin that carries it, so it
            // can hold repeats; the skin itself joins no group.
            if (unknownCodes) unknownCodes->push_back(skin.slot);
            continue;
        }
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&code](const SkinGroup& g) { return g.toppingId == code->second; });
        if (group == groups.end()) {
            groups.push_back({code->second, {}});
            // push_back may move the groups to new storage, which makes the old iterator unusable,
            // so it is taken again and set to the group just added.
            group = groups.end() - 1;
        }
        group->skins.push_back(skin);
    }
    return groups;
}

bool DecorListRules::areSkinsFree(uint32_t offerDay, int32_t nightDay) {
    // The sign is tested before the cast: a night day of -1 would otherwise turn into 4294967295
    // and could equal an offer day. It also keeps an offer day of 0 from matching a night day of
    // 0.
    return nightDay > 0 && offerDay == static_cast<uint32_t>(nightDay);
}

// ---- emblems ---------------------------------------------------------------------------------------------------

int32_t DecorListRules::activeEmblemIndex(const std::vector<DecorItemInfo>& emblems, uint32_t activeId) {
    // Negative ids are skipped before the cast to unsigned, so an emblem with id -1 cannot match
    // an active id of 4294967295. The first match wins, and -1 means no emblem here is the active
    // one.
    for (size_t i = 0; i < emblems.size(); ++i)
        if (emblems[i].id >= 0 && static_cast<uint32_t>(emblems[i].id) == activeId) return int32_t(i);
    return -1;
}

// ---- repairs -------------------------------------------------------------------------------------------------------

DecorListRules::RepairOutlook DecorListRules::outlookFor(const CSVManager& tables, PlayerProfile& profile,
                                                         int32_t nextDay) {
    const ShopEquipment equipment(tables, profile);
    RepairOutlook outlook;
    // All four equipment values are asked for the coming day, so the outlook describes what the
    // player will wake up to, not the shop as it stands.
    outlook.ovenCondition = equipment.ovenCondition(nextDay);
    outlook.breakInChance = equipment.breakInChance(nextDay);
    outlook.infestationChance = equipment.bugLevel(nextDay);
    outlook.warmerCapacity = equipment.warmerCapacity(nextDay);
    const RepairItem wash = PlayerUpgrades(tables, profile).repairByName("WindowWash");
    // The name is compared first, so the conditions are evaluated only for a record that really is
    // the window wash.
    outlook.windowWashDue = wash.name == "WindowWash" && checkConditions(wash.conditions);
    return outlook;
}

// The checks are independent, so several repairs can be due at once, and the result lists them in
// the order of the checks. An empty list means nothing is due.
std::vector<std::string> DecorListRules::dueRepairs(const RepairOutlook& outlook) {
    std::vector<std::string> due;
    // The limit itself already counts as due, here and for the warmer below.
    if (outlook.ovenCondition <= kOvenRepairBelow) due.push_back("OvenRepair");
    // A chance of any size above zero is enough; no threshold applies to break-ins or
    // infestations.
    if (outlook.breakInChance > 0) due.push_back("LocksRepair");
    if (outlook.infestationChance > 0) due.push_back("BugSpray");
    if (outlook.warmerCapacity <= kWarmerRepairBelow) due.push_back("WarmerRepair");
    if (outlook.windowWashDue) due.push_back("WindowWash");
    return due;
}

// ---- gadgets --------------------------------------------------------------------------------------------------------

std::vector<DrPriceItem> DecorListRules::offeredGadgets(const std::vector<DrPriceItem>& gadgets, int32_t progress) {
    std::vector<DrPriceItem> offered;
    // number2 is the progress from which a gadget is offered, the value itself included: 20
    // appears at progress 20 but not at 19. The offered ones keep their order.
    for (const DrPriceItem& gadget : gadgets)
        if (gadget.number2 <= progress) offered.push_back(gadget);
    return offered;
}

bool DecorListRules::gadgetInEffect(const std::string& name, bool active, int32_t ovenCondition) {
    // The glue holds only an oven in full working order; a worn one shows it can be glued again.
    if (name == "oven_glue" && ovenCondition < 100) return false;
    // Other gadgets, and the glue on an oven at 100, go by the given state alone.
    return active;
}

bool DecorListRules::gadgetsTabShown(int32_t progress, int32_t firstGadgetProgress) {
    // The upper limit is excluded and the lower one included: with a first gadget at 20, the tab
    // shows from progress 20 to 44. A first gadget at 45 or later would never show it.
    return progress < dlr::kGadgetsUntilProgress && progress >= firstGadgetProgress;
}

// ---- bundles ---------------------------------------------------------------------------------------------------------

const std::vector<DecorListRules::Bundle>& DecorListRules::bundles() {
    // The table is built on the first call and then shared, so the returned reference stays valid
    // for the rest of the program.
    static const std::vector<Bundle> kBundles = [] {
        // Each row pairs a title key with whether the bundle belongs to the garden. The row order
        // carries meaning, because the icon numbers below follow from it: a row put in the middle
        // shifts the icons of all rows after it.
        const std::pair<const char*, bool> rows[] = {{"halloween23_premium_bundle_title", true},
                                                     {"halloween22_decor_bundle_title", false},
                                                     {"halloween22_garden_bundle_title", true},
                                                     {"dlc_halloween_topping_skin", false},
                                                     {"dlc_halloween_2022", true},
                                                     {"dlc_halloween_garden_2021", true},
                                                     {"dlc_halloween_2021", false},
                                                     {"dlc_halloween_2020", false},
                                                     {"dlc_halloween_2019", false},
                                                     {"roman_decor_bundle_title", false},
                                                     {"roman_garden_bundle_title", true},
                                                     {"summer23_premium_bundle_title", true},
                                                     {"children23_premium_bundle_title", false},
                                                     {"mother20_decor_bundle_title", false},
                                                     {"mother21_decor_bundle_title", false},
                                                     {"mother22_decor_bundle_title", false},
                                                     {"mother22_garden_bundle_title", true},
                                                     {"mother23_premium_bundle_title", true},
                                                     {"earth2021_decor_bundle_title", false},
                                                     {"earth2022_decor_bundle_title", false},
                                                     {"earth2022_garden_bundle_title", true},
                                                     {"earth2023_premium_bundle_title", true},
                                                     {"stpatrick2021_decor_bundle_title", false},
                                                     {"stpatrick2022_decor_bundle_title", false},
                                                     {"stpatrick2023_topping_bundle_title", false},
                                                     {"stpatrick2023_premium_bundle_title", true},
                                                     {"valentine2019_decor_bundle_title", false},
                                                     {"valentine2020_decor_bundle_title", false},
                                                     {"valentine2021_decor_bundle_title", false},
                                                     {"valentine2023_topping_bundle_title", false},
                                                     {"BloomingMascot", false},
                                                     {"dlc_cheerful_set", true},
                                                     {"dlc_duzader_toppings_set", false},
                                                     {"dlc_reindeer_set", false},
                                                     {"dlc_golden_snow_set", false},
                                                     {"dlc_merry_makers_set", false},
                                                     {"dlc_north_pole_set", true},
                                                     {"dlc_cozy_cabin_set", false},
                                                     {"dlc_autumn22_special", false},
                                                     {"dlc_autumn22", true},
                                                     {"dlc_autumn21_garden", true},
                                                     {"dlc_autumn21", false},
                                                     {"dlc_halloween_early_access", false},
                                                     {"dlc_summer_2022", true},
                                                     {"dlc_winter_2021", false},
                                                     {"dlc_winter_2020", false},
                                                     {"pizzapass_chef_pass", false},
                                                     {"pizzapass_upgrade_pass", false}};
        std::vector<Bundle> list;
        // Icons count from 1, so "roman_decor_bundle_title", the tenth row, gets icon 10.
        int32_t icon = 1;
        for (const auto& [key, garden] : rows) list.push_back({icon++, key, garden});
        return list;
    }();
    return kBundles;
}

std::vector<DecorListRules::Bundle> DecorListRules::listedBundles(bool gardenOpen) {
    std::vector<Bundle> listed;
    // Filtering happens after numbering, so a bundle keeps its icon when others are left out: with
    // the garden closed the first listed bundle has icon 2.
    for (const Bundle& bundle : bundles())
        if (gardenOpen || !bundle.garden) listed.push_back(bundle);
    return listed;
}

std::string DecorListRules::bundleTitle(const CSVManager& tables, PlayerProfile& profile, const Bundle& bundle) {
    const std::string& key = bundle.titleKey;
    // The key's shape tells which source holds its title. rfind with position 0 looks just at the
    // start, so this matches keys that begin with "dlc_" and not those that contain it later.
    if (key.rfind("dlc_", 0) == 0) return tables.getMiscLine(key);
    const std::string suffix = "_bundle_title";
    // A popup line is known by its start or its end: "pizzapass_chef_pass" matches the first test,
    // "roman_decor_bundle_title" the second. The size is compared first because the subtraction
    // would wrap for a key shorter than the suffix.
    const bool popupLine =
        key.rfind("pizzapass_", 0) == 0 ||
        (key.size() > suffix.size() && key.compare(key.size() - suffix.size(), suffix.size(), suffix) == 0);
    if (popupLine) return tables.getPopupLine(key);
    // Of the rows in the table, "BloomingMascot" is the one that gets this far; its key is the
    // name of an upgrade and takes that upgrade's title.
    return dlr::upgradeTitle(tables, profile, key);
}
