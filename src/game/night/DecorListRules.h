#pragma once
// The night shop's list rules that need no scene: which decorations a list shows and in which order, what a
// decoration needs before it can be used (the upgrade or plant it asks for, and that prerequisite's name),
// when a decoration may not be switched tonight, which topping looks go with which topping, which repairs the
// next day needs, which gadgets are on sale and in effect, and the bundle table. The night scene's list
// builders ask these and draw the rows; the tests check them as tables. The rules that read the game are handed
// the tables (the upgrades and the lines), the profile and the remote configuration by their caller.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/DecorCategory.h"
#include "core/DecorItemInfo.h"
#include "core/DrPriceItem.h"

class CSVManager;
class PlayerProfile;
class RemoteConfig;

class DecorListRules {
public:
    // ---- prerequisites ---------------------------------------------------------------------------------------
    // What an item needs first, the first match of: a tablet case, a plant pot, a table item, a warmer, a
    // mascot, a flower vase; anything else needs nothing.
    enum class Requirement { None, MyPad, PlantPot, Tables, Warmer, Mascot, Vase };
    static Requirement requirementOf(const DecorItemInfo& item);
    // A table set or a single table item.
    static bool isTableItem(const DecorItemInfo& item);
    // Whether the player has what the item needs (the profile and its upgrades).
    static bool isRequirementMet(const CSVManager& tables, PlayerProfile& profile, const DecorItemInfo& item);
    // The prerequisite's display name: the upgrade's title, or the plant pot's line; empty for the mascot,
    // the vase and items that need nothing.
    static std::string requirementName(const CSVManager& tables, PlayerProfile& profile, const DecorItemInfo& item);

    // ---- orders ------------------------------------------------------------------------------------------------
    // An item's place in the sets featured tonight; 100 when its set is not among them.
    static int32_t featuredPosition(const DecorItemInfo& item, const std::vector<std::string>& featured);
    // Set lists: not owned first, then featured position, then category (lower name first), then price.
    static bool comesBeforeInSetList(const DecorItemInfo& a, const DecorItemInfo& b,
                                     const std::vector<std::string>& featured);
    // Type lists: the same, but owned items ignore the featured sets and the higher category name comes first.
    static bool comesBeforeInTypeList(const DecorItemInfo& a, const DecorItemInfo& b,
                                      const std::vector<std::string>& featured);
    // Sub-category buttons: those with a new mark first, then by their order number.
    static bool comesBeforeCategory(const DecorCategory& a, bool aNew, const DecorCategory& b, bool bNew);
    // Stable sorts with the two item orders (equal items keep their catalogue order).
    static void sortForSetList(std::vector<DecorItemInfo>& items, const std::vector<std::string>& featured);
    static void sortForTypeList(std::vector<DecorItemInfo>& items, const std::vector<std::string>& featured);

    // ---- which items a list keeps -----------------------------------------------------------------------------
    // Set lists keep what is owned, what the player could use, and table items when the panel lists them anyway.
    static bool keepInSetList(const DecorItemInfo& item, bool requirementMet, bool listTables);
    // Whether a set list's row offers "Activate" (switched items) rather than "Select" (one of a kind).
    static bool isSetListActivatable(const DecorItemInfo& item);
    // Free items count as owned in the type list and the emblem list.
    static bool ownedOrFree(const DecorItemInfo& item);

    // ---- switching tonight --------------------------------------------------------------------------------------
    struct SwitchState {
        bool awayFromDayEnd = false;  // opened during a day (not at its end, not from the title)
        bool vaseActive = false;
        bool mothersDayVaseFrozen = false;  // the Mother's Day event runs and keeps the vase as it is
        bool gardenOpen = false;            // the chapter-4 garlic tutorial is done
    };
    // The state of the game for a night opened with these entry flags.
    static SwitchState switchStateFor(const RemoteConfig& config, PlayerProfile& profile, int32_t openFlags);
    // The misc line that explains why the item cannot be switched tonight; empty when it can.
    static std::string switchLockLine(const DecorItemInfo& item, const SwitchState& state);
    // A garden decoration before the garden is open (it shows the chapter lock instead).
    static bool isGardenLocked(const DecorItemInfo& item, const SwitchState& state);

    // ---- topping looks ------------------------------------------------------------------------------------------
    struct SkinGroup {
        int32_t toppingId = 0;
        std::vector<DecorItemInfo> skins;  // in catalogue order
    };
    // The skins grouped by topping, the toppings in the order of their first skin. A skin whose topping code
    // the code map does not know is left out and its code put in `unknownCodes`.
    static std::vector<SkinGroup> groupSkins(const std::vector<DecorItemInfo>& skins,
                                             const std::map<std::string, int32_t>& codeMap,
                                             std::vector<std::string>* unknownCodes);
    // The skins are free on the Revovure offer night (a day number above 0 equal to the offer day).
    static bool areSkinsFree(uint32_t offerDay, int32_t nightDay);

    // ---- emblems -----------------------------------------------------------------------------------------------
    // The index of the emblem shown active: the one whose id is the stored one; -1 when none matches.
    static int32_t activeEmblemIndex(const std::vector<DecorItemInfo>& emblems, uint32_t activeId);

    // ---- repairs ----------------------------------------------------------------------------------------------
    // What the next day brings for each thing that wears.
    struct RepairOutlook {
        int32_t ovenCondition = 100;
        float breakInChance = 0;
        float infestationChance = 0;
        int32_t warmerCapacity = 4;
        bool windowWashDue = false;
    };
    static constexpr int32_t kOvenRepairBelow = 50;   // at or below this the oven needs a repair
    static constexpr int32_t kWarmerRepairBelow = 1;  // at or below this the warmer needs one
    // The outlook for day `nextDay` from the shop's equipment and upgrades.
    static RepairOutlook outlookFor(const CSVManager& tables, PlayerProfile& profile, int32_t nextDay);
    // The names of the repairs due, in the list's order ("OvenRepair", "LocksRepair", "BugSpray",
    // "WarmerRepair", "WindowWash").
    static std::vector<std::string> dueRepairs(const RepairOutlook& outlook);

    // ---- gadgets and flowers ---------------------------------------------------------------------------------
    // The gadgets offered at this chapter-4 progress, in table order.
    static std::vector<DrPriceItem> offeredGadgets(const std::vector<DrPriceItem>& gadgets, int32_t progress);
    // A bought gadget in effect; the oven glue not while the oven is below full condition.
    static bool gadgetInEffect(const std::string& name, bool active, int32_t ovenCondition);
    // Whether the gadgets tab shows at this chapter-4 progress (below 45, from the first gadget's progress).
    static bool gadgetsTabShown(int32_t progress, int32_t firstGadgetProgress);

    // ---- bundles --------------------------------------------------------------------------------------------
    struct Bundle {
        int32_t icon = 0;      // names the icon frame "dlc_<icon>"
        std::string titleKey;  // a popup line, a misc line ("dlc_" keys) or the mascot upgrade's name
        bool garden = false;   // listed only once the garden is open
    };
    static const std::vector<Bundle>& bundles();
    // The bundles listed: every one once the garden is open, else those that are not the garden's.
    static std::vector<Bundle> listedBundles(bool gardenOpen);
    // The bundle's title from the line tables (or the upgrade's title); empty for a key no table has.
    static std::string bundleTitle(const CSVManager& tables, PlayerProfile& profile, const Bundle& bundle);
};
