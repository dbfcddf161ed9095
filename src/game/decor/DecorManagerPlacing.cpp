// DecorManager: placing and equipping decorations, the calm mode's set, the complete-set tests, the
// layout texts the server messages carry and a new game's default shop. Every placing and equipping write goes
// to the saved storage as well (a placed or equipped item outlives a restarted day); the default shop is written
// with the new game into the storage in use. Saving the file is the caller's business.
#include <string>

#include "core/GardenBeds.h"
#include "core/PlayerProfile.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/services/Director.h"
#include "game/SheetHolds.h"
#include "game/decor/DecorManager.h"

namespace decormanager_placing_detail {

constexpr WriteMode kWrite = WriteMode::Persistent;

// The calm mode's shop: the items it puts up, its wall, floor and box, and the slots whose items it leaves.
constexpr int32_t kZenItems[] = {285, 286, 287, 288, 289, 290};
constexpr uint32_t kZenWall = 31;
constexpr uint32_t kZenFloor = 23;
constexpr uint32_t kZenBox = 39;
// Compared with the whole slot name. An item in one of these slots stays up unless it is a table
// set or conflicts with a piece that applyZenSet places.
constexpr const char* kZenKeptSlots[] = {"OS", "WF", "CI", "GL", "CEILING_LIGHT", "PP"};

// Both ends belong to the set: ids 127 to 132 are six items.
constexpr int kCandleFirst = 127;
constexpr int kCandleLast = 132;
constexpr uint32_t kCandleWall = 18;
constexpr uint32_t kCandleFloor = 17;
// Inclusive as well: ids 137 to 147 are eleven items. This set asks for a wall but no floor.
constexpr int kFireplaceFirst = 137;
constexpr int kFireplaceLast = 147;
constexpr uint32_t kFireplaceWall = 19;

// Winter garden pieces given by the event itself, never sold, so never "missing".
constexpr int32_t kWinterGifts[] = {275, 276, 277};

void dispatch(const char* event) { engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event); }

bool keptByZenSet(const std::string& slot) {
    for (const char* kept : kZenKeptSlots)
        if (slot == kept) return true;
    return false;
}

// Makes an equipped station the kitchen's; false for an item that is no station this sets.
bool equipStation(const DecorItemInfo& item) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    const uint32_t id = static_cast<uint32_t>(item.id);
    const std::string& slot = item.slot;
    // Each slot word leads to its own current-station field in the profile. For any other slot
    // nothing is written and false comes back, so that equipItem goes on to its MYPAD test.
    if (slot == "CUTTER") profile->setCurrentCutter(id, kWrite);
    else if (slot == "TRASHCAN") profile->setCurrentTrashcan(id, kWrite);
    else if (slot == "CONTAINER") profile->setCurrentToppingBin(id, kWrite);
    else if (slot == "DOUGHCONTAINER") profile->setCurrentDoughBin(id, kWrite);
    else if (slot == "PREPTABLE") profile->setCurrentPrepTable(id, kWrite);
    else if (slot == "PIZZABOARD") profile->setCurrentZuzuzBoard(id, kWrite);
    else if (slot == "CUTTINGTABLE") profile->setCurrentCuttingTable(id, kWrite);
    else if (slot == "BOXINGTABLE") profile->setCurrentBoxingTable(id, kWrite);
    else if (slot == "WARMER") profile->setCurrentZuzuzWarmer(id, kWrite);
    else if (slot == "OVEN") profile->setCurrentOvenSkin(id);  // the kitchen draws the oven of this skin
    else return false;
    return true;
}

}  // namespace decormanager_placing_detail

namespace dp = decormanager_placing_detail;

// ---- shop and garden -----------------------------------------------------------------------------------------

void DecorManager::clearConflictingShopItems(const DecorItemInfo& item) {
    // Walks the loaded catalogue and takes down each active shop item whose slot conflicts with
    // the new one's. The new item's own row is not left out, so callers activate it after this
    // call, not before.
    PlayerProfile* profile = PlayerProfile::getInstance();
    for (const DecorItemInfo& row : items_)
        if (row.category == "0_SHOP_ITEM" && doSlotsConflict(row.slot, item.slot) && profile->isDecorActivated(row.id))
            profile->deactivateDecor(row.id, dp::kWrite);
}

// The garden's counterpart, with its own category and its own activation list in the profile; the
// shop's items are not touched.
void DecorManager::clearConflictingGardenItems(const DecorItemInfo& item) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    for (const DecorItemInfo& row : items_)
        if (row.category == "5_GARDEN_ITEM" && doSlotsConflict(row.slot, item.slot) &&
            profile->isGardenDecorActivated(row.id))
            profile->deactivateGardenDecor(row.id, dp::kWrite);
}

void DecorManager::placeShopItem(int32_t id) {
    // Clearing comes first, because it could otherwise take down the item just activated. Nothing
    // is unlocked here: that is the difference from equipItem, which also gives the item to the
    // player.
    clearConflictingShopItems(getShopItem(id));
    PlayerProfile::getInstance()->activateDecor(id, dp::kWrite);
}

void DecorManager::equipItem(int32_t id) {
    const DecorItemInfo item = getShopItem(id);
    clearConflictingShopItems(item);
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->unlockDecor(id, dp::kWrite);
    profile->activateDecor(id, dp::kWrite);
    // A station is finished once equipStation has set it, and so is an ordinary decoration. Only
    // an item of subtype MYPAD goes on to the change of sprite sheets below.
    if (dp::equipStation(item) || item.subType != "MYPAD") return;
    SheetHolds* holds = SheetHolds::getInstance();
    // Read before the new case is stored; afterwards the profile would name the new sheet and the
    // old one could no longer be let go.
    const std::string previous = profile->getCurrentMyPadCase(false);
    // An empty name means that no case was set, so there is no sheet to unload.
    if (!previous.empty()) holds->unload(previous);
    profile->setCurrentMyPadCase(item.spriteSheets, dp::kWrite);
    holds->load(item.spriteSheets);
    // Sent last, so that whoever listens finds the new case in the profile and its sheet already
    // requested.
    dp::dispatch("MYPAD_SKIN_CHANGED");
}

void DecorManager::placeGardenItem(int32_t id) {
    // Like placeShopItem, this clears first and leaves ownership as it is.
    clearConflictingGardenItems(getGardenItem(id));
    PlayerProfile::getInstance()->activateGardenDecor(id, dp::kWrite);
}

void DecorManager::equipGardenItem(int32_t id) {
    // Clears the conflicting pieces, then unlocks and activates; garden items have no station or
    // sheet to switch.
    clearConflictingGardenItems(getGardenItem(id));
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->unlockGardenDecor(id, dp::kWrite);
    profile->activateGardenDecor(id, dp::kWrite);
}

// ---- the calm mode's set -------------------------------------------------------------------------------------

void DecorManager::applyZenSet() {
    PlayerProfile* profile = PlayerProfile::getInstance();
    // The first pass makes room: of the shop items in use, table sets go whatever their slot, and
    // the others go unless keptByZenSet names their slot. An item in slot "CI" that is no table
    // set stays, one in slot "OVEN" goes.
    for (const DecorItemInfo& item : getAvailableItemsInCategory("0_SHOP_ITEM")) {
        if (!item.inUse) continue;
        if (item.isTableSet() || !dp::keptByZenSet(item.slot)) profile->deactivateDecor(item.id, dp::kWrite);
    }
    // placeShopItem clears conflicts once more, now also against the items the first pass kept. It
    // does not unlock, so these pieces can be up without being owned; ownsZenSet is the separate
    // test for that.
    for (int32_t id : dp::kZenItems) placeShopItem(id);
    profile->setCurrentWall(dp::kZenWall, dp::kWrite);
    profile->setCurrentFloor(dp::kZenFloor, dp::kWrite);
    profile->setCurrentZuzuzBox(dp::kZenBox, dp::kWrite);
    // One event after all the writes, so that a reload finds the new items, wall, floor and box
    // together.
    dp::dispatch("INTERIOR_RELOAD");
}

bool DecorManager::ownsZenSet() const {
    const PlayerProfile* profile = PlayerProfile::getInstance();
    // A piece still among the recent purchases makes the answer false, even if it is unlocked
    // already. The range test uses the first and the sixth entry of kZenItems, so the ids there
    // must stay ascending and without gaps: 285 to 290.
    for (const auto& [kind, id] : profile->getRecentlyPurchasedItems())
        if (kind == "D" && id >= dp::kZenItems[0] && id <= dp::kZenItems[5]) return false;
    // After that, each of the items, the wall, the floor and the box must be unlocked; one missing
    // piece is enough for false.
    for (int32_t id : dp::kZenItems)
        if (!profile->isDecorUnlocked(id)) return false;
    return profile->isWallUnlocked(dp::kZenWall) && profile->isFloorUnlocked(dp::kZenFloor) &&
           profile->isZuzuzBoxUnlocked(dp::kZenBox);
}

// ---- complete sets -------------------------------------------------------------------------------------------

bool DecorManager::isCandleSetPlaced() const {
    const PlayerProfile* profile = PlayerProfile::getInstance();
    // One inactive id ends the test. With all six up, wall 18 and floor 17 must also be the
    // current ones; owning them is not enough.
    for (int id = dp::kCandleFirst; id <= dp::kCandleLast; ++id)
        if (!profile->isDecorActivated(id)) return false;
    return profile->getCurrentWall() == dp::kCandleWall && profile->getCurrentFloor() == dp::kCandleFloor;
}

bool DecorManager::isFireplaceSetPlaced() const {
    const PlayerProfile* profile = PlayerProfile::getInstance();
    // The same test over ids 137 to 147, followed by wall 19; the current floor plays no part.
    for (int id = dp::kFireplaceFirst; id <= dp::kFireplaceLast; ++id)
        if (!profile->isDecorActivated(id)) return false;
    return profile->getCurrentWall() == dp::kFireplaceWall;
}

std::vector<DecorItemInfo> DecorManager::getUnownedWinterGardenItems() {
    std::vector<DecorItemInfo> missing;
    for (DecorItemInfo& item : getItemsBySet("WINTER_22")) {
        // The set also has pieces outside the garden to be passed over here, along with those
        // already owned.
        if (item.category != "5_GARDEN_ITEM" || item.owned) continue;
        bool gift = false;
        // Ids 275 to 277 are left out even when not owned, so an empty result means that no piece
        // is left to buy, not that the player has every one.
        for (int32_t id : dp::kWinterGifts) gift = gift || item.id == id;
        if (!gift) missing.push_back(std::move(item));
    }
    return missing;
}

bool DecorManager::isWinterGardenSetPlaced() {
    const std::vector<DecorItemInfo> set = getItemsBySet("WINTER_22");
    // Without this an empty set would run through the loop untouched and count as placed.
    if (set.empty()) return false;
    // Only garden pieces are looked at, and the gifts count here: unlike in
    // getUnownedWinterGardenItems, a gift that is not in use makes the answer false.
    for (const DecorItemInfo& item : set)
        if (item.category == "5_GARDEN_ITEM" && !item.inUse) return false;
    return true;
}

int32_t DecorManager::countOwnedItemsInSet(const std::string& setName) {
    const PlayerProfile* profile = PlayerProfile::getInstance();
    int32_t count = 0;
    for (const DecorItemInfo& item : getAvailableItemsForSets({setName}, 0)) {
        bool unlocked;
        // Walls, floors and boxes have unlock lists of their own, so asking the decor list for
        // their ids would answer for a different item.
        if (item.category == "1_SHOP_WALL") unlocked = profile->isWallUnlocked(item.id);
        else if (item.category == "2_SHOP_FLOOR") unlocked = profile->isFloorUnlocked(item.id);
        else if (item.category == "3_KITCHEN_PIZZABOX") unlocked = profile->isZuzuzBoxUnlocked(item.id);
        else unlocked = profile->isDecorUnlocked(item.id);
        if (unlocked) ++count;
    }
    return count;
}

// ---- layout texts --------------------------------------------------------------------------------------------

std::string DecorManager::getShopLayoutString() {
    const PlayerProfile* profile = PlayerProfile::getInstance();
    // Floor, wall and box come first, then one entry for each shop item in use, each closed by a
    // semicolon. Floor 23, wall 31, box 39 and items 285 and 286 give "f23;w31;b39;d285;d286;".
    std::string text = "f" + std::to_string(profile->getCurrentFloor()) + ";w" +
                       std::to_string(profile->getCurrentWall()) + ";b" +
                       std::to_string(profile->getCurrentZuzuzBox()) + ";";
    for (const DecorItemInfo& item : getAvailableItemsInCategory("0_SHOP_ITEM"))
        if (item.inUse) text += "d" + std::to_string(static_cast<uint32_t>(item.id)) + ";";
    return text;
}

std::string DecorManager::getGardenLayoutString() {
    // Decorations in use come first, as "g149;", then the beds. With no decoration in use the text
    // starts at the beds.
    std::string text;
    for (const DecorItemInfo& item : getAvailableItemsInCategory("5_GARDEN_ITEM"))
        if (item.inUse) text += "g" + std::to_string(static_cast<uint32_t>(item.id)) + ";";
    const GardenBeds beds = PlayerProfile::getInstance()->loadCounterGarden();
    for (int row = 0; row < GardenBeds::kBeds; ++row) {
        for (int column = 0; column < GardenBeds::kSlotsPerBed; ++column) {
            // The slots lie bed after bed in one list. If a bed had 3 slots, bed 1, column 2 would
            // be slot 1 * 3 + 2 = 5.
            const size_t slot = static_cast<size_t>(row * GardenBeds::kSlotsPerBed + column);
            // The saved list may be shorter than the full grid; places beyond its end are left out
            // of the text.
            if (slot >= beds.slots.size()) continue;
            const GardenPlant& plant = beds.slots[slot];
            // Bed and column, both counted from 0, then seed type, state and growth stage:
            // "bed:1:2:7:0:3;" is seed type 7 in state 0 at stage 3. A slot is written whatever
            // its plant holds.
            text += "bed:" + std::to_string(row) + ":" + std::to_string(column) + ":" + std::to_string(plant.seedType) +
                    ":" + std::to_string(plant.plantState) + ":" + std::to_string(plant.growthStage) + ";";
        }
    }
    return text;
}

// ---- a new game --------------------------------------------------------------------------------------------

void DecorManager::resetShopSkinsToDefault() {
    PlayerProfile* profile = PlayerProfile::getInstance();
    // The branches act only on items not yet unlocked, so a second run leaves owned items and the
    // player's choices alone. The order matters: the branch for kitchen equipment has to come
    // before the last one, which would activate a station without making it the kitchen's.
    for (const DecorItemInfo& item : getItemsBySet("DEFAULT")) {
        const int id = item.id;
        const std::string& category = item.category;
        if (category == "1_SHOP_WALL") {
            if (!profile->isWallUnlocked(id)) {
                profile->unlockWall(id, WriteMode::Active);
                // Zero stands for no wall chosen yet. The first default wall becomes the current
                // one; a second would only be unlocked. Floor and box follow the same rule.
                if (profile->getCurrentWall() == 0) profile->setCurrentWall(uint32_t(id), WriteMode::Active);
            }
        } else if (category == "2_SHOP_FLOOR") {
            if (!profile->isFloorUnlocked(id)) {
                profile->unlockFloor(id, WriteMode::Active);
                if (profile->getCurrentFloor() == 0) profile->setCurrentFloor(uint32_t(id), WriteMode::Active);
            }
        } else if (category == "3_KITCHEN_PIZZABOX") {
            if (!profile->isZuzuzBoxUnlocked(id)) {
                profile->unlockZuzuzBox(id, WriteMode::Active);
                if (profile->getCurrentZuzuzBox() == 0) profile->setCurrentZuzuzBox(uint32_t(id), WriteMode::Active);
            }
        } else if (category == "7_OTHER_DIALOGUE_BUBBLE") {
            if (!profile->isDialogueBubbleUnlocked(id)) {
                profile->unlockDialogueBubble(id, WriteMode::Active);
                // No test for zero here: each newly unlocked bubble becomes the current one, so
                // with several in the set the last would stay.
                profile->setCurrentDialogueBox(uint32_t(id), WriteMode::Active);
            }
        } else if (item.isKitchenEquipment()) {
            if (profile->isDecorUnlocked(id)) continue;
            profile->unlockDecor(id, WriteMode::Active);
            profile->activateDecor(id, WriteMode::Active);
            const std::string& kind = item.slot;
            const uint32_t uid = uint32_t(id);
            // Chosen by slot word as in equipStation, but written with WriteMode::Active;
            // equipStation writes with kWrite, so it cannot stand in for this chain.
            if (kind == "CUTTER") profile->setCurrentCutter(uid, WriteMode::Active);
            else if (kind == "TRASHCAN") profile->setCurrentTrashcan(uid, WriteMode::Active);
            else if (kind == "CONTAINER") profile->setCurrentToppingBin(uid, WriteMode::Active);
            else if (kind == "DOUGHCONTAINER") profile->setCurrentDoughBin(uid, WriteMode::Active);
            else if (kind == "PREPTABLE") profile->setCurrentPrepTable(uid, WriteMode::Active);
            else if (kind == "PIZZABOARD") profile->setCurrentZuzuzBoard(uid, WriteMode::Active);
            else if (kind == "CUTTINGTABLE") profile->setCurrentCuttingTable(uid, WriteMode::Active);
            else if (kind == "BOXINGTABLE") profile->setCurrentBoxingTable(uid, WriteMode::Active);
            else if (kind == "OVEN") profile->setCurrentOvenSkin(uid);
            engine::log("Default decor activated: %s", item.label.c_str());
        } else if (category == "5_GARDEN_ITEM") {
            if (profile->isGardenDecorUnlocked(id)) continue;
            profile->unlockGardenDecor(id, WriteMode::Active);
            profile->activateGardenDecor(id, WriteMode::Active);
            engine::log("Default decor activated: %s", item.label.c_str());
        } else if (category == "4_EXTERIOR_ITEM") {
            if (profile->isExteriorUnlocked(id)) continue;
            // The exterior calls take no write mode, unlike the other unlocks here.
            profile->unlockExterior(id);
            profile->activateExterior(id);
            engine::log("Default decor activated: %s", item.label.c_str());
        } else {
            // Table sets and mascots in the default set are neither unlocked nor activated for a
            // new game.
            if (item.isTableSet() || category == "6_OTHER_MASCOT") continue;
            if (profile->isDecorUnlocked(id)) continue;
            profile->unlockDecor(id, WriteMode::Active);
            profile->activateDecor(id, WriteMode::Active);
            engine::log("Default decor activated: %s", item.label.c_str());
        }
    }
}
