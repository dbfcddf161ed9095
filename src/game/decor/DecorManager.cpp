// DecorManager: queries, ownership, availability and slot conflicts.
#include "game/decor/DecorManager.h"

#include <utility>

#include "core/PlayerProfile.h"
#include "game/GameManager.h"
#include "game/NamedConditions.h"
#include "core/RemoteConfig.h"
#include "game/decor/DecorThemes.h"

namespace decormanager_detail {

// refreshOwnership compares these keys with a row's category to choose which part of the profile
// answers for it. The match is exact, and a row whose category has no branch there is read as
// plain decor; kShop is one such key, so shop decorations take the last branch.
constexpr const char* kShop = "0_SHOP_ITEM";
constexpr const char* kWall = "1_SHOP_WALL";
constexpr const char* kFloor = "2_SHOP_FLOOR";
constexpr const char* kBox = "3_KITCHEN_PIZZABOX";
constexpr const char* kExterior = "4_EXTERIOR_ITEM";
constexpr const char* kGarden = "5_GARDEN_ITEM";
constexpr const char* kMascot = "6_OTHER_MASCOT";
constexpr const char* kBubble = "7_OTHER_DIALOGUE_BUBBLE";
constexpr const char* kTrophy = "8_SHOP_TROPHY";
constexpr const char* kToppingSkin = "9_TOPPING_SKIN";

// Slots that cannot be filled together. Conflict is not transitive ("WI" and "WII" share the shop with each
// other, yet both give way to "WIII").
constexpr const char* kConflictingSlots[][2] = {
    {"CEILING", "CEILING_DECOR"},
    {"CEILING", "CEILING_LIGHT"},
    {"CEILING", "CEILING_FRONT"},
    {"WIII", "WI"},
    {"WIII", "WII"},
    {"DOOR_FRAME_SIDE", "LC"},
    {"DOOR_FRAME_SIDE", "GB"},
    {"DOOR_FRAME_SIDE", "DOOR_FRAME_SIDE_TOP"},
    {"WINDOW_CURTAIN", "GB"},
    {"WINDOW_CURTAIN", "DOOR_FRAME_SIDE"},
    {"WINDOW_CURTAIN", "DOOR_FRAME_SIDE_TOP"},
    {"FLOOR_SURROUNDING", "RS"},
    {"FLOOR_SURROUNDING", "LS"},
    {"FLOOR_SURROUNDING", "LC"},
    {"FLOOR_SURROUNDING", "GB"},
    {"FLOOR_SURROUNDING", "WIII"},
    {"FLOOR_SURROUNDING", "FR"},
    {"G_BRICK_DECOR", "G_BRICK_DECOR_SINGLE"},
    {"G_TREE", "G_TREE_SINGLE"},
    {"AR", "FR"},
    {"AR", "WI"},
    {"AR", "WII"},
    {"AR", "WIII"},
};

bool setHolds(const std::set<std::string>& sets, const std::string& name) { return sets.count(name) != 0; }

}  // namespace decormanager_detail

namespace d = decormanager_detail;

DecorManager::DecorManager() = default;
DecorManager::~DecorManager() = default;

// ---- plain queries -------------------------------------------------------------------------------------------

template <class Match>
std::vector<DecorItemInfo> DecorManager::collect(Match&& match) {
    // The rows handed back are copies, so changing one touches neither the catalogue nor the
    // profile. They are a snapshot: after something is bought or placed, query again.
    std::vector<DecorItemInfo> rows;
    for (DecorItemInfo& item : items_) {
        // The match runs before the refresh, so it must test catalogue fields only; `owned` and
        // `inUse` may still hold what an earlier query left there.
        if (!match(item)) continue;
        // The flags are rewritten in the catalogue row itself and then copied out, which is why
        // the queries are not const.
        refreshOwnership(item);
        rows.push_back(item);
    }
    return rows;
}

std::vector<DecorItemInfo> DecorManager::getItemsByCategory(const std::string& category) {
    return collect([&](const DecorItemInfo& item) { return item.category == category; });
}

std::vector<DecorItemInfo> DecorManager::getItemsByType(const std::string& type) {
    return collect([&](const DecorItemInfo& item) { return item.type == type; });
}

std::vector<DecorItemInfo> DecorManager::getItemsBySubtype(const std::string& subType) {
    return collect([&](const DecorItemInfo& item) { return item.subType == subType; });
}

std::vector<DecorItemInfo> DecorManager::getItemsBySet(const std::string& setName) {
    return collect([&](const DecorItemInfo& item) { return item.setName == setName; });
}

std::vector<DecorItemInfo> DecorManager::getItemsInCategories(const std::set<std::string>& categories, bool exclude) {
    // The comparison flips the test when `exclude` is set. With categories {garden} and `exclude`
    // true, a garden row gives true != true and is dropped, while a wall row gives false != true
    // and is kept.
    return collect([&](const DecorItemInfo& item) { return d::setHolds(categories, item.category) != exclude; });
}

DecorItemInfo DecorManager::firstWithId(const std::vector<DecorItemInfo>& rows, int32_t id) {
    // When rows share an id, the first in catalogue order wins.
    for (const DecorItemInfo& item : rows)
        if (item.id == id) return item;
    return DecorItemInfo();
}

DecorItemInfo DecorManager::getItemInCategory(const std::string& category, int32_t id) {
    // The id is searched only after the category filter, so another category may use the same
    // number. The whole category is collected and refreshed for one row; callers needing many rows
    // do better to fetch the list once.
    return firstWithId(getItemsByCategory(category), id);
}

DecorItemInfo DecorManager::getItemOfType(const std::string& type, int32_t id) {
    return firstWithId(getItemsByType(type), id);
}

DecorItemInfo DecorManager::getItemOfSubtype(const std::string& subType, int32_t id) {
    return firstWithId(getItemsBySubtype(subType), id);
}

DecorItemInfo DecorManager::getShopItem(int32_t id) { return getItemInCategory(d::kShop, id); }
DecorItemInfo DecorManager::getWallItem(int32_t id) { return getItemInCategory(d::kWall, id); }
DecorItemInfo DecorManager::getFloorItem(int32_t id) { return getItemInCategory(d::kFloor, id); }
DecorItemInfo DecorManager::getZuzuzBoxItem(int32_t id) { return getItemInCategory(d::kBox, id); }
DecorItemInfo DecorManager::getGardenItem(int32_t id) { return getItemInCategory(d::kGarden, id); }
DecorItemInfo DecorManager::getDialogueBubbleItem(int32_t id) { return getItemOfSubtype("DIALOGUE_BUBBLE", id); }

// ---- ownership -----------------------------------------------------------------------------------------------

void DecorManager::refreshOwnership(DecorItemInfo& item) const {
    const PlayerProfile* profile = PlayerProfile::getInstance();
    const std::string& category = item.category;
    const int id = item.id;
    // The single-choice values in the profile are compared unsigned. A negative id wraps, -1 to
    // 4294967295, instead of matching a small number.
    const uint32_t number = static_cast<uint32_t>(id);
    // Use comes in two forms. Box, floor, wall, bubble, trophy and mascot compare the id with one
    // current value, so choosing another puts the former out of use; exterior, garden and plain
    // decor ask for a flag per id, so several can be in use together. Topping skins have one
    // choice per topping.
    if (category == d::kBox) {
        item.owned = profile->isZuzuzBoxUnlocked(id);
        item.inUse = profile->getCurrentZuzuzBox() == number;
    } else if (category == d::kFloor) {
        item.owned = profile->isFloorUnlocked(id);
        item.inUse = profile->getCurrentFloor() == number;
    } else if (category == d::kWall) {
        item.owned = profile->isWallUnlocked(id);
        item.inUse = profile->getCurrentWall() == number;
    } else if (category == d::kExterior) {
        item.owned = profile->isExteriorUnlocked(id);
        item.inUse = profile->isExteriorActivated(id);
    } else if (category == d::kGarden) {
        item.owned = profile->isGardenDecorUnlocked(id);
        item.inUse = profile->isGardenDecorActivated(id);
    } else if (category == d::kBubble) {
        item.owned = profile->isDialogueBubbleUnlocked(id);
        item.inUse = profile->getCurrentDialogueBox() == number;
    } else if (category == d::kTrophy) {
        item.owned = profile->isEmblemUnlocked(id);
        item.inUse = profile->getActiveTrophyEmblem() == number;
    } else if (category == d::kToppingSkin) {
        item.owned = profile->isToppingSkinUnlocked(id);
        // The code table is fixed, so one copy serves every call.
        static const std::map<std::string, int32_t> codes = GameManager::getToppingCodeMap();
        // A skin row's `slot` names its topping: the name leads to a topping id, that to the
        // topping's code, and the code to the chosen skin. A slot missing from the table is never
        // in use, though the row can still be owned; the end test must stay first, as it guards
        // the dereference.
        const auto topping = codes.find(item.slot);
        // The profile keeps the chosen skin by the topping's catalogue code (as PlayerToppings::itemSkinId reads it).
        item.inUse = topping != codes.end() &&
                     profile->getToppingSkinId(GameManager::getInstance()->getToppingById(topping->second).code) == id;
    } else if (category == d::kMascot) {
        item.owned = isMascotOwned(id);
        item.inUse = profile->getCurrentMascot() == number;
    } else {
        item.owned = profile->isDecorUnlocked(id);
        item.inUse = profile->isDecorActivated(id);
    }
}

bool DecorManager::areConditionsMet(const std::vector<ConditionTerm>& terms) const {
    if (terms.empty()) return true;
    return checkConditions(terms);
}

bool DecorManager::doSlotsConflict(const std::string& slotA, const std::string& slotB) {
    // Two empty slot names are equal as well, so they count as a conflict.
    if (slotA == slotB) return true;
    // Each pair is listed once and tried both ways round, so the order of the arguments does not
    // matter: ("LC", "DOOR_FRAME_SIDE") matches the entry written the other way.
    for (const auto& pair : d::kConflictingSlots)
        if ((slotA == pair[0] && slotB == pair[1]) || (slotA == pair[1] && slotB == pair[0])) return true;
    return false;
}

bool DecorManager::ownsAnyMascot() const {
    const PlayerProfile* profile = PlayerProfile::getInstance();
    // This asks the profile and not `item.owned`, because it can run from refreshOwnership in the
    // middle of collect's walk, when later rows are not refreshed yet. For the same reason it must
    // not add or remove rows.
    for (const DecorItemInfo& item : items_)
        if (item.category == d::kMascot && item.id != 1 && profile->isMascotUnlocked(item.id)) return true;
    return false;
}

bool DecorManager::isMascotOwned(int32_t id) const {
    return (id == 1 && ownsAnyMascot()) || PlayerProfile::getInstance()->isMascotUnlocked(id);
}

bool DecorManager::ownsAnyTableSet() const {
    const PlayerProfile* profile = PlayerProfile::getInstance();
    for (const DecorItemInfo& item : items_)
        if ((item.isTableSet() || item.subType == "T_ITEM") && profile->isDecorUnlocked(item.id)) return true;
    return false;
}

std::string DecorManager::getCurrentMascotName() {
    const uint32_t current = PlayerProfile::getInstance()->getCurrentMascot();
    // Read as signed, 0 and anything above 2147483647 mean no mascot; a stored 4294967295 becomes
    // -1 and gives the empty name.
    if (static_cast<int32_t>(current) < 1) return std::string();
    return getItemOfSubtype("MASCOT", static_cast<int32_t>(current)).extraSheet;
}

// A current mascot whose row has an empty `extraSheet` counts as none too.
bool DecorManager::hasMascot() { return !getCurrentMascotName().empty(); }

// ---- availability --------------------------------------------------------------------------------------------

// The shop's rule over rows already refreshed: a row waits for its first day (when the day test applies and
// the game has begun counting days); a row of a set that is not on now is kept only for its owner; a hidden
// row, or one whose conditions do not hold, likewise.
std::vector<DecorItemInfo> DecorManager::available(std::vector<DecorItemInfo> rows, bool dayTest) {
    const GameManager* manager = GameManager::getInstance();
    // Day 0 switches the first-day test off for the whole call.
    const int32_t day = dayTest ? manager->getDay() : 0;
    const std::set<std::string> sets =
        DecorThemes(*PlayerProfile::getInstance(), *RemoteConfig::getInstance()).available();
    std::vector<DecorItemInfo> kept;
    kept.reserve(rows.size());
    for (DecorItemInfo& item : rows) {
        // The choice reads `owned` as it came in, so the rows must come from a query that has
        // refreshed them.
        bool keep;
        // The order of the cases decides. The first day comes before ownership: on day 5 a row
        // with minDay 10 is dropped even for its owner. A row of an inactive set is then settled
        // by ownership alone, without looking at its conditions.
        if (day > 0 && item.minDay > day) keep = false;
        else if (!item.setName.empty() && !d::setHolds(sets, item.setName)) keep = item.owned;
        else if (!item.hiddenUnlessOwned && areConditionsMet(item.conditions)) keep = true;
        else keep = item.owned;
        if (!keep) continue;
        refreshOwnership(item);
        // The row is moved from here, so nothing may read it afterwards; the refresh has to come
        // first.
        kept.push_back(std::move(item));
    }
    return kept;
}

std::vector<DecorItemInfo> DecorManager::getAvailableItemsInCategory(const std::string& category) {
    return available(getItemsByCategory(category), true);
}

std::vector<DecorItemInfo> DecorManager::getAvailableItemsOfType(const std::string& type) {
    return available(getItemsByType(type), true);
}

std::vector<DecorItemInfo> DecorManager::getAvailableItemsOfSubtype(const std::string& subType) {
    return available(getItemsBySubtype(subType), true);
}

// Boxes have no first day; ownership is the box's own unlock, which is what refreshing gives `owned`.
std::vector<DecorItemInfo> DecorManager::getAvailableZuzuzBoxes() {
    return available(getItemsByCategory(d::kBox), false);
}

std::vector<DecorItemInfo> DecorManager::getAvailableExteriorItems() {
    const std::set<std::string> sets =
        DecorThemes(*PlayerProfile::getInstance(), *RemoteConfig::getInstance()).available();
    std::vector<DecorItemInfo> kept;
    for (DecorItemInfo& item : getItemsByCategory(d::kExterior)) {
        // Only the set can hold back an exterior row: first day, hidden flag and conditions are
        // not looked at here.
        if (!item.setName.empty() && !d::setHolds(sets, item.setName) && !item.owned) continue;
        refreshOwnership(item);
        kept.push_back(std::move(item));
    }
    return kept;
}

// Only the named sets count, owned or not; an empty set name only when "" is among them.
std::vector<DecorItemInfo> DecorManager::availableForSets(std::vector<DecorItemInfo> rows,
                                                          const std::set<std::string>& sets, int32_t day) {
    std::vector<DecorItemInfo> kept;
    for (DecorItemInfo& item : rows) {
        // The caller supplies the day; 0 or less skips this test.
        if (day > 0 && item.minDay > day) continue;
        if (!d::setHolds(sets, item.setName)) continue;
        // Ownership excuses only a hidden row or unmet conditions. It does not help against the
        // two tests above, so an owned row of a set not asked for stays out, unlike in
        // available().
        if (item.hiddenUnlessOwned || !areConditionsMet(item.conditions))
            if (!item.owned) continue;
        refreshOwnership(item);
        kept.push_back(std::move(item));
    }
    return kept;
}

std::vector<DecorItemInfo> DecorManager::getAvailableItemsForSets(const std::set<std::string>& sets, int32_t day) {
    return availableForSets(getItemsInCategories({d::kExterior, d::kGarden, d::kToppingSkin}, true), sets, day);
}

std::vector<DecorItemInfo> DecorManager::getAvailableGardenItemsForSets(const std::set<std::string>& sets,
                                                                        int32_t day) {
    return availableForSets(getItemsByCategory(d::kGarden), sets, day);
}

std::vector<DecorItemInfo> DecorManager::getAvailableTrophies() {
    std::vector<DecorItemInfo> kept;
    for (DecorItemInfo& item : getItemsBySubtype("TROPHY")) {
        // Trophies have no day or set test. The rows are picked by sub-type, but their `owned`
        // flag follows the category, so a trophy row filed under another category is judged by
        // that category's unlock.
        if ((item.hiddenUnlessOwned || !areConditionsMet(item.conditions)) && !item.owned) continue;
        refreshOwnership(item);
        kept.push_back(std::move(item));
    }
    return kept;
}
