// Money, day, kitchen equipment, upkeep, upgrades, toppings, plants and relationship keys.
#include "KeyTable.h"

using keytable::Row;
using keytable::Where;

// Checks the profile keys for money, the day count, kitchen equipment, repairs, toppings, plants
// and relationships, and then the rule for owning an upgrade. The table test hands its rows to
// checkRows, which tries each setter during a provisional day and compares the storage in use with
// the main one before and after the day is discarded. The ownership test works on one new profile
// without such a day and goes through the accessors alone, so it tests meaning where the table
// tests key text.
class MoneyKeysTest : public keytable::KeyTableTest {};

TEST_F(MoneyKeysTest, KeyTable) {
    // The default comes from the constant, so a new starting amount needs no change in the table.
    // The amount the gems row sets, 42, has to differ from it; otherwise the last check could not
    // tell a discarded write from a kept one.
    const std::string gems = std::to_string(PlayerProfile::kStartingGems);
    // A row proves something only if its setter leaves a value unlike the default.
    // ZUZUZ_TOPPING_ACTIVE_PEPPERONI therefore goes to false, as toppings start out active, and
    // current_pizzawarmer goes to 403 because a new profile already reads 402. locks_repairs is
    // raised twice to show that the count builds up from the stored value: 0, 1, 2. Relationship
    // points may go below zero, so -3 is stored and read back unchanged. Protected rows such as
    // funds still compare readable text, because getString returns "1250" even though the value is
    // held enciphered.
    checkRows({
        {"funds", KT_GET(getFunds()), KT_SET(setFunds(1250)), "0", "1250", "1250", Where::Protected},
        {"gems", KT_GET(getGems()), KT_SET(setGems(42)), gems, "42", "42", Where::Protected},
        {"day", KT_GET(getDay()), KT_SET(setDay(12)), "1", "12", "12", Where::Active},
        {"current_cutter", KT_GET(getCurrentCutter()), KT_SET(setCurrentCutter(5, mode)), "0", "5", "5", Where::Chosen},
        {"current_trashcan", nullptr, KT_SET(setCurrentTrashcan(6, mode)), "", "6", "", Where::Chosen},
        {"current_toppingbin", nullptr, KT_SET(setCurrentToppingBin(7, mode)), "", "7", "", Where::Chosen},
        {"current_doughbin", KT_GET(getCurrentDoughBin()), KT_SET(setCurrentDoughBin(8, mode)), "0", "8", "8",
         Where::Chosen},
        {"current_preptable", nullptr, KT_SET(setCurrentPrepTable(9, mode)), "", "9", "", Where::Chosen},
        {"current_pizzaboard", KT_GET(getCurrentZuzuzBoard()), KT_SET(setCurrentZuzuzBoard(10, mode)), "0", "10", "10",
         Where::Chosen},
        {"current_cuttingtable", nullptr, KT_SET(setCurrentCuttingTable(11, mode)), "", "11", "", Where::Chosen},
        {"current_boxingtable", nullptr, KT_SET(setCurrentBoxingTable(12, mode)), "", "12", "", Where::Chosen},
        {"current_pizzawarmer", KT_GET(getCurrentZuzuzWarmer()), KT_SET(setCurrentZuzuzWarmer(403, mode)), "402", "403",
         "403", Where::Chosen},
        {"last_oven_repair", KT_GET(getLastOvenRepair()), KT_SET(setLastOvenRepair(3)), "0", "3", "3", Where::Active},
        {"last_warmer_repair", KT_GET(getLastWarmerRepair()), KT_SET(setLastWarmerRepair(4)), "0", "4", "4",
         Where::Active},
        {"last_bugspray_use", KT_GET(getLastBugsprayUse()), KT_SET(setLastBugsprayUse(5)), "0", "5", "5",
         Where::Active},
        {"locks_repairs", KT_GET(getLocksRepairs()), KT_SET(incrementLocksRepairs(); p.incrementLocksRepairs()), "0",
         "2", "2", Where::Active},
        {"breakins_number", nullptr, KT_SET(incrementBreakinsNumber()), "", "1", "", Where::Active},
        {"zuzuz_warmer_used", KT_GET(isZuzuzWarmerUsed()), KT_SET(setZuzuzWarmerUsed(true)), "false", "1", "true",
         Where::Active},
        {"ZUZUZ_UPGRADE_AutoCutter", KT_GET(hasUpgrade("AutoCutter")), KT_SET(setHasUpgrade("AutoCutter", true, mode)),
         "false", "1", "true", Where::Chosen},
        {"ZUZUZ_TOPPING_PEPPERONI", KT_GET(hasTopping("PEPPERONI")), KT_SET(setHasTopping("PEPPERONI", true, mode)),
         "false", "1", "true", Where::Chosen},
        {"ZUZUZ_TOPPING_ACTIVE_PEPPERONI", KT_GET(isToppingActive("PEPPERONI")),
         KT_SET(setToppingActive("PEPPERONI", false)), "true", "0", "false", Where::Active},
        {"ZUZUZ_TOPPING_ORDER_PEPPERONI", KT_GET(getToppingOrder("PEPPERONI")), KT_SET(setToppingOrder("PEPPERONI", 3)),
         "100", "3", "3", Where::Active},
        {"ZUZUZ_TOPPING_AMOUNT_GARLIC", nullptr, KT_SET(setToppingAmount("GARLIC", 36)), "", "36", "", Where::Active},
        {"ZUZUZ_TOPPING_CAN_UNLOCK_HAM", KT_GET(canUnlockTopping("HAM")), KT_SET(setCanUnlockTopping("HAM", true)),
         "false", "1", "true", Where::Active},
        {"ZUZUZ_PLANT_HAS_RECEIVED_Basil", KT_GET(isPlantReceived("Basil")), KT_SET(setPlantReceived("Basil", true)),
         "false", "1", "true", Where::Active},
        {"ZUZUZ_PLANT_STATE_Basil", KT_GET(getPlantState("Basil")), KT_SET(setPlantState("Basil", 2)), "0", "2", "2",
         Where::Active},
        {"ZUZUZ_PLANT_WITHERED_Basil", KT_GET(isPlantWithered("Basil")), KT_SET(setPlantWithered("Basil", true)),
         "false", "1", "true", Where::Active},
        {"ZUZUZ_PLANT_LAST_WATERED_DAY_Basil", KT_GET(getPlantLastWateredDay("Basil")),
         KT_SET(setPlantLastWateredDay("Basil", 17)), "0", "17", "17", Where::Active},
        {"ZUZUZ_PLANT_HAS_SEEN_TUTORIAL_Basil", KT_GET(isPlantTutorialSeen("Basil")),
         KT_SET(setPlantTutorialSeen("Basil", true)), "false", "1", "true", Where::Active},
        {"ZUZUZ_PLANT_HARVEST_COUNT_Basil", KT_GET(getPlantHarvestCount("Basil")),
         KT_SET(setPlantHarvestCount("Basil", 4)), "0", "4", "4", Where::Active},
        {"vase_active", KT_GET(isVaseActive()), KT_SET(setVaseActive(true)), "false", "1", "true", Where::Active},
        {"FLOWER_CURRENT_TYPE", KT_GET(getFlowerCurrentType()), KT_SET(setFlowerCurrentType("MOONFLOWER")), "NONE",
         "MOONFLOWER", "MOONFLOWER", Where::Active},
        {"RELATIONSHIP_POINT_Lida", KT_GET(getRelationshipPoints("Lida")), KT_SET(setRelationshipPoints("Lida", -3)),
         "0", "-3", "-3", Where::Active},
    });
}

// The profile owns an upgrade through its own key only, whether it is sold or not (what the decoration shop
// brings along is the rules' count: tests/decor, MascotsAndTablesBringTheirUpgradesWhileSold).
TEST_F(MoneyKeysTest, UpgradeOwnershipIsTheUpgradesOwnKey) {
    // The table covers hasUpgrade with one name, AutoCutter, and a write of true. This test adds
    // names that were never written, a name that is not for sale, and the way back to false.
    PlayerProfile* profile = freshProfile();
    EXPECT_FALSE(profile->hasUpgrade("ZuzuzMascot"));
    EXPECT_FALSE(profile->hasUpgrade("MoreTables"));
    // Being activated is a separate flag from being owned, with its own key prefix,
    // ZUZUZ_ACTIVATED_UPGRADE_, and a new profile has neither set.
    EXPECT_FALSE(profile->isUpgradeActivated("ZuzuzMascot"));
    // An upgrade that is not sold still counts once its own key says so.
    profile->setHasUpgrade("Unlisted", true, WriteMode::Active);
    // hasUpgrade must not look the name up in a list of upgrades on sale. If it did, a profile
    // would lose an upgrade as soon as that upgrade was no longer sold.
    EXPECT_TRUE(profile->hasUpgrade("Unlisted"));
    profile->setHasUpgrade("Unlisted", false, WriteMode::Active);
    // Ownership follows the value last written, so a name that was once owned must read as not
    // owned after false is set.
    EXPECT_FALSE(profile->hasUpgrade("Unlisted"));
}
