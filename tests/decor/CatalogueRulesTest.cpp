// What the catalogue answers and writes: ownership, what the shop offers today, slot conflicts, placing and
// equipping, and the layout texts.
#include <gtest/gtest.h>

#include "core/CSVManager.h"
#include "core/GardenBeds.h"
#include "decor/DecorFixture.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/services/Director.h"
#include "game/GameManager.h"
#include "core/PlayerProfile.h"
#include "game/SheetHolds.h"
#include "game/toppings/PlayerToppings.h"
#include "game/upgrades/PlayerUpgrades.h"

namespace {

// The player's upgrades over the test's tables and profile.
PlayerUpgrades upgrades() { return PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()); }

using decor_test::itemRow;
using Ids = std::vector<int32_t>;

// Keeps the order of the items, so comparing the result with a list checks the order as well as
// the members.
Ids idsOf(const std::vector<DecorItemInfo>& items) {
    Ids ids;
    for (const DecorItemInfo& item : items) ids.push_back(item.id);
    return ids;
}

// Each test loads its own small table. A row is an id, a category and pairs of column number and
// text; in these tests column 5 holds the set, 6 the slot, 9 the first day, 10 the hidden flag and
// 22 the conditions.
class CatalogueRules : public decor_test::DecorFixture {};

TEST_F(CatalogueRules, SlotsConflictInListedPairsBothWaysAndWithThemselves) {
    const char* const pairs[][2] = {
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
    // Each of the 23 pairs is asked in both orders. A rule that held one way only would let two
    // clashing items stand together, depending on which was placed first.
    for (const auto& pair : pairs) {
        EXPECT_TRUE(DecorManager::doSlotsConflict(pair[0], pair[1])) << pair[0] << " " << pair[1];
        EXPECT_TRUE(DecorManager::doSlotsConflict(pair[1], pair[0])) << pair[1] << " " << pair[0];
    }
    EXPECT_TRUE(DecorManager::doSlotsConflict("G_TREE", "G_TREE"));
    // The empty slot behaves like a named one here: it conflicts with itself, though not with
    // CEILING, as the last check shows.
    EXPECT_TRUE(DecorManager::doSlotsConflict("", ""));
    // Not transitive, and a neighbour of a neighbour is no conflict.
    EXPECT_FALSE(DecorManager::doSlotsConflict("WI", "WII"));
    // Both of these conflict with CEILING, and FR and WI below both conflict with AR. Sharing such
    // a neighbour must not make them conflict with each other.
    EXPECT_FALSE(DecorManager::doSlotsConflict("CEILING_LIGHT", "CEILING_DECOR"));
    EXPECT_FALSE(DecorManager::doSlotsConflict("FR", "WI"));
    EXPECT_FALSE(DecorManager::doSlotsConflict("CEILING", ""));
}

TEST_F(CatalogueRules, PlacingTakesDownWhatConflictsAndLeavesTheRest) {
    loadItems(itemRow(1, "0_SHOP_ITEM", {{6, "CEILING"}}) + itemRow(2, "0_SHOP_ITEM", {{6, "CEILING_LIGHT"}}) +
              itemRow(3, "0_SHOP_ITEM", {{6, "WI"}}) + itemRow(4, "5_GARDEN_ITEM", {{6, "CEILING_LIGHT"}}));
    // The garden item carries the same slot text as shop item 2, so it would go down with it if
    // placing did not keep to the shop's rows.
    profile->activateGardenDecor(4, WriteMode::Active);
    decor->placeShopItem(2);
    decor->placeShopItem(3);
    // CEILING meets one conflicting slot (item 2, CEILING_LIGHT) and one free of conflict (item 3,
    // WI), so a single call shows both outcomes.
    decor->placeShopItem(1);
    EXPECT_TRUE(profile->isDecorActivated(1));
    EXPECT_FALSE(profile->isDecorActivated(2));
    EXPECT_TRUE(profile->isDecorActivated(3));
    EXPECT_TRUE(profile->isGardenDecorActivated(4)) << "the shop's slots say nothing about the garden";
    // The same conflict from the other side: now the light takes down the ceiling.
    decor->placeShopItem(2);
    EXPECT_FALSE(profile->isDecorActivated(1));
    EXPECT_TRUE(profile->isDecorActivated(2));
    EXPECT_TRUE(profile->isDecorActivated(3));
    // An item's slot conflicts with itself, so clearing the conflicts must not leave the item
    // itself switched off.
    decor->placeShopItem(2);
    EXPECT_TRUE(profile->isDecorActivated(2)) << "placed again over itself";
    // An id no row carries still writes its own key and clears only rows of the empty slot.
    decor->placeShopItem(77);
    // Item 77 counts as having the slot "", which does not conflict with CEILING_LIGHT, so item 2
    // stays up.
    EXPECT_TRUE(profile->isDecorActivated(77));
    EXPECT_TRUE(profile->isDecorActivated(2));
}

TEST_F(CatalogueRules, OwnershipAndUseComeFromTheProfileByCategory) {
    loadItems(itemRow(3, "3_KITCHEN_PIZZABOX", {}) + itemRow(3, "2_SHOP_FLOOR", {}) + itemRow(3, "1_SHOP_WALL", {}) +
              itemRow(3, "4_EXTERIOR_ITEM", {}) + itemRow(3, "5_GARDEN_ITEM", {}) +
              itemRow(3, "7_OTHER_DIALOGUE_BUBBLE", {}) + itemRow(3, "8_SHOP_TROPHY", {}) +
              itemRow(3, "9_TOPPING_SKIN", {{6, "pe"}}) + itemRow(3, "6_OTHER_MASCOT", {}) +
              itemRow(3, "0_SHOP_ITEM", {}));
    // Writes two marks per item, owned and in use, in the order the items come back. The empty
    // category list picks every category.
    const auto flags = [&] {
        std::string text;
        for (const DecorItemInfo& item : decor->getItemsInCategories({}, true))
            text += std::string(item.owned ? "o" : "-") + (item.inUse ? "u" : "-") + " ";
        return text;
    };
    // All ten rows share id 3, so a key written for one category that leaked into another would
    // show in this text.
    EXPECT_EQ(flags(), "-- -- -- -- -- -- -- -- -- -- ");
    // Some categories are only unlocked and others only put to use, which shows that the two marks
    // are read separately and neither implies the other.
    profile->unlockZuzuzBox(3, WriteMode::Active);
    profile->unlockFloor(3, WriteMode::Active);
    profile->setCurrentWall(3, WriteMode::Active);
    profile->unlockExterior(3);
    profile->activateExterior(3);
    profile->activateGardenDecor(3, WriteMode::Active);
    profile->unlockDialogueBubble(3, WriteMode::Active);
    profile->setCurrentDialogueBox(3, WriteMode::Active);
    profile->setActiveTrophyEmblem(3);
    profile->unlockToppingSkin(3, WriteMode::Active);
    GameManager::getInstance()->loadToppings("toppings.csv");  // the skin keys go by topping code
    PlayerToppings(*GameManager::getInstance(), *PlayerProfile::getInstance())
        .setItemSkinId(3, 3, WriteMode::Active);  // pepperoni ("pe") wears skin 3
    profile->setCurrentMascot(3, WriteMode::Active);
    profile->unlockDecor(3, WriteMode::Active);
    // In the order of the loaded rows: box and floor are only unlocked, wall only current,
    // exterior both, garden item only active, bubble both, trophy only active, skin both, mascot
    // only current, and the shop item only unlocked.
    EXPECT_EQ(flags(), "o- o- -u ou -u ou -u ou -u o- ");
}

class AvailabilityCase : public decor_test::DecorFixture {};

TEST_F(AvailabilityCase, TheShopOffersByDaySetHiddenFlagAndConditions) {
    // 1 waits for day 12; 2 and 3 belong to a set that is not on (3 owned); 4 and 5 are hidden though their
    // conditions hold (5 owned); 6 and 7 have conditions that fail (7 owned); 8 is plain; 9 is of an active set.
    loadItems(itemRow(1, "0_SHOP_ITEM", {{9, "12"}}) + itemRow(2, "0_SHOP_ITEM", {{5, "WINTER_22"}}) +
              itemRow(3, "0_SHOP_ITEM", {{5, "WINTER_22"}}) + itemRow(4, "0_SHOP_ITEM", {{10, "1"}, {22, kHolds}}) +
              itemRow(5, "0_SHOP_ITEM", {{10, "1"}, {22, kHolds}}) + itemRow(6, "0_SHOP_ITEM", {{22, kFails}}) +
              itemRow(7, "0_SHOP_ITEM", {{22, kFails}}) + itemRow(8, "0_SHOP_ITEM", {{22, kHolds}}) +
              itemRow(9, "0_SHOP_ITEM", {{5, "DEFAULT"}}));
    // The owned ids are one of each pair: 3 against 2 for the set, 5 against 4 for the hidden
    // flag, 7 against 6 for the conditions. Item 1 is owned but has a first day.
    for (int id : {1, 3, 5, 7}) profile->unlockDecor(id, WriteMode::Active);
    struct Case {
        uint32_t day;
        Ids offered;
    };
    // Owning an item lifts the set, hidden and condition filters, so 3, 5 and 7 are in every list
    // while 2, 4 and 6 are in none. The first day still holds: item 1 is missing on day 10 and
    // back on day 12. Day 0 does not filter by day at all.
    const Case cases[] = {
        {0, {1, 3, 5, 7, 8, 9}},
        {10, {3, 5, 7, 8, 9}},  // an owned row still waits for its day
        {12, {1, 3, 5, 7, 8, 9}},
    };
    for (const Case& c : cases) {
        profile->setDay(c.day);
        EXPECT_EQ(idsOf(decor->getAvailableItemsInCategory("0_SHOP_ITEM")), c.offered) << "day " << c.day;
    }
    // The type and sub-type forms filter the same way; boxes and trophies know no first day.
    profile->setDay(10);
    // The rows name no type, so the empty text matches them, and the result equals the list for
    // day 10.
    EXPECT_EQ(idsOf(decor->getAvailableItemsOfType("")), (Ids{3, 5, 7, 8, 9}));
    EXPECT_EQ(idsOf(decor->getAvailableItemsOfSubtype("")), (Ids{3, 5, 7, 8, 9}));
}

TEST_F(AvailabilityCase, SetListsKeepOnlyTheirSetsOwnedOrNot) {
    loadItems(itemRow(1, "0_SHOP_ITEM", {{5, "DEFAULT"}}) + itemRow(2, "0_SHOP_ITEM", {{5, "WINTER_22"}}) +
              itemRow(3, "1_SHOP_WALL", {{5, "DEFAULT"}, {9, "5"}}) + itemRow(4, "5_GARDEN_ITEM", {{5, "DEFAULT"}}) +
              itemRow(5, "4_EXTERIOR_ITEM", {{5, "DEFAULT"}}) + itemRow(6, "9_TOPPING_SKIN", {{5, "DEFAULT"}}) +
              itemRow(7, "0_SHOP_ITEM", {}) + itemRow(8, "4_EXTERIOR_ITEM", {{5, "WINTER_22"}}) +
              itemRow(9, "4_EXTERIOR_ITEM", {{5, "WINTER_22"}}));
    profile->unlockDecor(2, WriteMode::Active);
    profile->unlockExterior(9);
    // Rows 4, 5 and 6 carry the set too, but garden items, exteriors and topping skins are left
    // out of this list. Day 0 again means no filter by day, so row 3 is in.
    EXPECT_EQ(idsOf(decor->getAvailableItemsForSets({"DEFAULT"}, 0)), (Ids{1, 3}));
    // Row 3 starts on day 5 and drops out on day 4.
    EXPECT_EQ(idsOf(decor->getAvailableItemsForSets({"DEFAULT"}, 4)), (Ids{1}));
    // An empty name in the list asks for rows without a set, which adds row 7.
    EXPECT_EQ(idsOf(decor->getAvailableItemsForSets({"DEFAULT", ""}, 0)), (Ids{1, 3, 7}));
    EXPECT_EQ(idsOf(decor->getAvailableItemsForSets({"WINTER_22"}, 0)), (Ids{2}));
    EXPECT_EQ(idsOf(decor->getAvailableGardenItemsForSets({"DEFAULT"}, 0)), (Ids{4}));
    // Row 5 is in an active set and row 9 is owned although its set is not on. Row 8 has neither
    // and is left out.
    EXPECT_EQ(idsOf(decor->getAvailableExteriorItems()), (Ids{5, 9}));
    // The count is 1 although decor 2 and exterior 9 are both unlocked and both carry this set.
    EXPECT_EQ(decor->countOwnedItemsInSet("WINTER_22"), 1);
}

TEST_F(CatalogueRules, LayoutTextsSpellFloorWallBoxAndPlacedItems) {
    loadItems(itemRow(12, "0_SHOP_ITEM", {{6, "A"}}) + itemRow(40, "0_SHOP_ITEM", {{6, "B"}}) +
              itemRow(41, "0_SHOP_ITEM", {{6, "C"}}) + itemRow(6, "5_GARDEN_ITEM", {{6, "G"}}));
    profile->setCurrentFloor(3, WriteMode::Active);
    profile->setCurrentWall(5, WriteMode::Active);
    profile->setCurrentZuzuzBox(2, WriteMode::Active);
    // One letter and id each for floor, wall and box, every part closed by a semicolon. With
    // nothing placed, no item parts follow.
    EXPECT_EQ(decor->getShopLayoutString(), "f3;w5;b2;");
    decor->placeShopItem(40);
    decor->placeShopItem(12);
    // Item 40 was placed first, yet 12 is written first: the text does not follow the order of
    // placing. Item 41 is in the table but not placed, so it does not appear.
    EXPECT_EQ(decor->getShopLayoutString(), "f3;w5;b2;d12;d40;");

    const GardenBeds beds = profile->loadCounterGarden();
    ASSERT_EQ(beds.slots.size(), 24u);
    // A bed is written as its two indices, then its seed type, plant state and growth stage. The
    // expected text is built from the loaded beds, so it holds whatever the profile starts with.
    const std::string firstBed = "bed:0:0:" + std::to_string(beds.slots[0].seedType) + ":" +
                                 std::to_string(beds.slots[0].plantState) + ":" +
                                 std::to_string(beds.slots[0].growthStage) + ";";
    std::string garden = decor->getGardenLayoutString();
    // rfind with position 0 can match only at the start, so this checks that the text begins with
    // the first bed.
    EXPECT_EQ(garden.rfind(firstBed, 0), 0u) << garden;
    size_t beds_written = 0;
    for (size_t at = garden.find("bed:"); at != std::string::npos; at = garden.find("bed:", at + 1)) ++beds_written;
    EXPECT_EQ(beds_written, 24u);
    // The first index runs to 3 and the second to 5: 4 times 6 gives the 24 beds, and this is the
    // last of them.
    EXPECT_NE(garden.find("bed:3:5:"), std::string::npos);
    decor->placeGardenItem(6);
    // Placed garden items are written before the beds.
    EXPECT_EQ(decor->getGardenLayoutString().rfind("g6;bed:0:0:", 0), 0u);
}

TEST_F(CatalogueRules, EquippingSetsTheKitchenStationAndTheTabletCase) {
    loadItems(itemRow(11, "0_SHOP_ITEM", {{4, "CUTTER"}, {6, "CUTTER"}}) +
              itemRow(12, "0_SHOP_ITEM", {{4, "CUTTER"}, {6, "CUTTER"}}) +
              itemRow(21, "0_SHOP_ITEM", {{4, "MYPAD"}, {6, "MYPAD"}, {18, "Golden Pad"}}) +
              itemRow(22, "0_SHOP_ITEM", {{4, "MYPAD"}, {6, "MYPAD"}, {18, "Bat Case"}}) +
              itemRow(31, "0_SHOP_ITEM", {{4, "OVEN"}, {6, "OVEN"}}));
    int skinChanges = 0;
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // The listener counts into a local variable by reference, so it has to be removed before the
    // test returns.
    engine::EventListenerCustom* listener =
        dispatcher->addCustomEventListener("MYPAD_SKIN_CHANGED", [&](engine::EventCustom*) { ++skinChanges; });

    decor->equipItem(11);
    decor->equipItem(12);
    // Neither cutter was unlocked beforehand: equipping alone makes it current, unlocks it and
    // places it.
    EXPECT_EQ(profile->getCurrentCutter(), 12u);
    EXPECT_TRUE(profile->isDecorUnlocked(12));
    EXPECT_TRUE(profile->isDecorActivated(12));
    EXPECT_FALSE(profile->isDecorActivated(11)) << "the old cutter shares the slot";
    EXPECT_EQ(skinChanges, 0);
    decor->equipItem(31);
    EXPECT_EQ(profile->getInt("current_oven_skin", 0), 31) << "a bought oven is the one the kitchen draws";
    // Each station keeps its own current item, so equipping an oven must leave the cutter alone.
    EXPECT_EQ(profile->getCurrentCutter(), 12u);

    SheetHolds* holds = SheetHolds::getInstance();
    decor->equipItem(21);
    decor->equipItem(22);
    EXPECT_EQ(profile->getCurrentMyPadCase(false), "Bat Case");
    // One event for each case equipped. The cutters before raised none.
    EXPECT_EQ(skinChanges, 2);
    // Item 21 takes a hold on "Golden Pad", and equipping 22 must give it back as it takes one on
    // "Bat Case". A missed release would leave the count at 1.
    EXPECT_EQ(holds->users("Golden Pad"), 0) << "the old case's sheet is let go";
    EXPECT_EQ(holds->users("Bat Case"), 1);
    EXPECT_EQ(profile->getCurrentCutter(), 12u);
    dispatcher->removeEventListener(listener);
}

TEST_F(CatalogueRules, CompleteSetsAndTheCalmModeSet) {
    std::string rows;
    // Every item gets a slot of its own (S127, S128 and so on), so placing one never takes another
    // down and the whole set can stand at once.
    for (int id = 127; id <= 132; ++id) rows += itemRow(id, "0_SHOP_ITEM", {{6, "S" + std::to_string(id)}});
    for (int id = 285; id <= 290; ++id) rows += itemRow(id, "0_SHOP_ITEM", {{6, "Z" + std::to_string(id)}});
    rows += itemRow(5, "0_SHOP_ITEM", {{6, "PP"}}) + itemRow(6, "0_SHOP_ITEM", {{6, "WI"}}) +
            itemRow(7, "0_SHOP_ITEM", {{3, "TABLES"}, {6, "CI"}});
    loadItems(rows);
    for (int id = 127; id <= 132; ++id) decor->placeShopItem(id);
    profile->setCurrentWall(18, WriteMode::Active);
    // Six items and wall 18 are in place, and only floor 17 is missing: a set with one part short
    // does not count.
    EXPECT_FALSE(decor->isCandleSetPlaced());
    profile->setCurrentFloor(17, WriteMode::Active);
    EXPECT_TRUE(decor->isCandleSetPlaced());

    // Three items outside the set, to see what it clears away: 5 stays for its slot PP, 6 goes,
    // and 7 goes because column 3 says TABLES.
    for (int id : {5, 6, 7}) {
        profile->unlockDecor(id, WriteMode::Active);
        decor->placeShopItem(id);
    }
    decor->applyZenSet();
    EXPECT_TRUE(profile->isDecorActivated(5)) << "the plant pot stays";
    EXPECT_FALSE(profile->isDecorActivated(6));
    EXPECT_FALSE(profile->isDecorActivated(7)) << "a table set goes, whatever its slot";
    for (int id = 285; id <= 290; ++id) EXPECT_TRUE(profile->isDecorActivated(id)) << id;
    EXPECT_EQ(profile->getCurrentWall(), 31u);
    EXPECT_EQ(profile->getCurrentFloor(), 23u);
    EXPECT_EQ(profile->getCurrentZuzuzBox(), 39u);
    // The calm set brought its own wall and floor, and the candle set needs 18 and 17.
    EXPECT_FALSE(decor->isCandleSetPlaced());

    // Everything of the set is in place, but nothing was unlocked: placing is not owning.
    EXPECT_FALSE(decor->ownsZenSet());
    // Ownership needs all of it: six items, wall 31, floor 23 and box 39.
    for (int id = 285; id <= 290; ++id) profile->unlockDecor(id, WriteMode::Active);
    profile->unlockWall(31, WriteMode::Active);
    profile->unlockFloor(23, WriteMode::Active);
    profile->unlockZuzuzBox(39, WriteMode::Active);
    EXPECT_TRUE(decor->ownsZenSet());
    // Item 288 keeps its unlock key, yet being on the list of recent purchases is enough to make
    // the set incomplete.
    profile->addRecentlyPurchasedDecor(288);
    EXPECT_FALSE(decor->ownsZenSet()) << "a piece still on its way";
}

TEST_F(CatalogueRules, MascotsAndTableSetsOwned) {
    loadItems(itemRow(1, "6_OTHER_MASCOT", {{4, "MASCOT"}, {16, "Mascot Dog"}}) +
              itemRow(2, "6_OTHER_MASCOT", {{4, "MASCOT"}, {16, "Mascot Cat"}}) +
              itemRow(9, "0_SHOP_ITEM", {{3, "TABLES"}, {4, "T_ITEM"}}));
    // With no mascot chosen the name is empty, not a placeholder.
    EXPECT_EQ(decor->getCurrentMascotName(), "");
    EXPECT_FALSE(decor->hasMascot());
    EXPECT_FALSE(decor->ownsAnyMascot());
    profile->unlockMascot(1, WriteMode::Active);
    EXPECT_FALSE(decor->ownsAnyMascot()) << "mascot 1 does not count";
    profile->unlockMascot(2, WriteMode::Active);
    EXPECT_TRUE(decor->ownsAnyMascot());
    profile->setCurrentMascot(2, WriteMode::Active);
    EXPECT_EQ(decor->getCurrentMascotName(), "Mascot Cat");
    EXPECT_TRUE(decor->hasMascot());

    EXPECT_FALSE(decor->ownsAnyTableSet());
    profile->unlockDecor(9, WriteMode::Active);
    EXPECT_TRUE(decor->ownsAnyTableSet());
}

// The shop's second mascot brings the mascot upgrade and the first mascot with it; any table brings more
// tables. The profile keeps only each one's own key; the rules count what the shop brings, while it is sold.
TEST_F(CatalogueRules, MascotsAndTablesBringTheirUpgradesWhileSold) {
    // Replaces the upgrade table with rows for the given names and loads it again. The names are
    // captured by value because the source stays installed after this call has returned.
    const auto sell = [](std::vector<std::string> names) {
        CSVManager::getInstance()->setTableSource([names](const std::string& member, bool) {
            CsvRows rows;
            // Any other table asked of this source comes back empty.
            if (member != "upgrades.csv") return rows;
            for (const std::string& name : names)
                rows.push_back({"7", name, "", "1", "0", "UPGRADES", "5000", "", "picture", "0", "", "", ""});
            return rows;
        });
        // Changing the source alone does not touch the rows already loaded; this reload makes the
        // new list count.
        CSVManager::getInstance()->loadUpgrades();
    };
    sell({"ZuzuzMascot", "MoreTables"});
    loadItems(itemRow(1, "6_OTHER_MASCOT", {{4, "MASCOT"}}) + itemRow(2, "6_OTHER_MASCOT", {{4, "MASCOT"}}) +
              itemRow(9, "0_SHOP_ITEM", {{3, "TABLES"}, {4, "T_ITEM"}}));
    EXPECT_FALSE(decor->isMascotOwned(1));
    // upgrades() builds a new object for each question, so every answer reflects the profile and
    // the tables as they are at that moment.
    EXPECT_FALSE(upgrades().owns("ZuzuzMascot"));
    EXPECT_FALSE(upgrades().isActive("ZuzuzMascot"));

    profile->unlockMascot(2, WriteMode::Active);
    EXPECT_TRUE(decor->isMascotOwned(1)) << "the first mascot comes free with any other";
    EXPECT_FALSE(profile->isMascotUnlocked(1)) << "without a key of its own";
    EXPECT_TRUE(upgrades().owns("ZuzuzMascot"));
    EXPECT_TRUE(upgrades().has("ZuzuzMascot"));
    EXPECT_TRUE(upgrades().isActive("ZuzuzMascot"));
    EXPECT_FALSE(upgrades().owns("MoreTables"));

    // Unlocking is enough: the table is never placed, and the upgrade still counts as owned and
    // active.
    profile->unlockDecor(9, WriteMode::Active);
    EXPECT_TRUE(upgrades().owns("MoreTables"));
    EXPECT_TRUE(upgrades().isActive("MoreTables"));
    EXPECT_FALSE(profile->hasUpgrade("MoreTables")) << "the profile keeps only the upgrade's own key";
    EXPECT_FALSE(profile->isUpgradeActivated("MoreTables"));

    // No longer sold: the table no longer brings the upgrade, though it still switches it on.
    sell({"ZuzuzMascot"});
    // The profile has not changed since the last checks; only the upgrade table is shorter. Owning
    // therefore depends on the upgrade being sold, while being active depends on the table alone.
    EXPECT_FALSE(upgrades().owns("MoreTables"));
    EXPECT_TRUE(upgrades().isActive("MoreTables"));
    // ZuzuzMascot is still in the list, so the mascot goes on bringing it.
    EXPECT_TRUE(upgrades().owns("ZuzuzMascot"));
}

}  // namespace
