// Owned, switched-on and current shop items.
#include "KeyTable.h"

using keytable::Row;
using keytable::Where;

// Checks the keys that record which shop items are unlocked, switched on or currently chosen, and
// what happens when they are taken back. The table test sends each setter through checkRows,
// mostly with the write mode left to the runner. The second test sets items up before a
// provisional day, takes them back during it in different write modes, and discards the day to see
// which changes reached the saved profile.
class ShopKeysTest : public keytable::KeyTableTest {};

TEST_F(ShopKeysTest, KeyTable) {
    // Unlocking and activating use separate keys, so each has its own row, and the item's id ends
    // the key. ZUZUZ_UNLOCKED_MASCOT2 has no underscore before the id, unlike the other unlock
    // keys; adding one would lose mascots already unlocked in saved profiles. Setters without a
    // `mode` argument, such as unlockExterior, must leave the main storage untouched during a day.
    // current_dialogue_box starts at 1, not 0.
    checkRows({
        {"ZUZUZ_UNLOCKED_FLOOR_3", KT_GET(isFloorUnlocked(3)), KT_SET(unlockFloor(3, mode)), "false", "1", "true",
         Where::Chosen},
        {"ZUZUZ_UNLOCKED_WALL_4", KT_GET(isWallUnlocked(4)), KT_SET(unlockWall(4, mode)), "false", "1", "true",
         Where::Chosen},
        {"ZUZUZ_UNLOCKED_BOX_5", KT_GET(isZuzuzBoxUnlocked(5)), KT_SET(unlockZuzuzBox(5, mode)), "false", "1", "true",
         Where::Chosen},
        {"ZUZUZ_UNLOCKED_DECOR_6", KT_GET(isDecorUnlocked(6)), KT_SET(unlockDecor(6, mode)), "false", "1", "true",
         Where::Chosen},
        {"ZUZUZ_UNLOCKED_EXTERIOR_6012", KT_GET(isExteriorUnlocked(6012)), KT_SET(unlockExterior(6012)), "false", "1",
         "true", Where::Active},
        {"ZUZUZ_UNLOCKED_GARDEN_DECOR_8", KT_GET(isGardenDecorUnlocked(8)), KT_SET(unlockGardenDecor(8, mode)), "false",
         "1", "true", Where::Chosen},
        {"ZUZUZ_UNLOCKED_EMBLEM_DECOR_9", KT_GET(isEmblemUnlocked(9)), KT_SET(unlockEmblem(9)), "false", "1", "true",
         Where::Active},
        {"ZUZUZ_UNLOCKED_TOPPING_SKIN_10", KT_GET(isToppingSkinUnlocked(10)), KT_SET(unlockToppingSkin(10, mode)),
         "false", "1", "true", Where::Chosen},
        {"ZUZUZ_UNLOCKED_MASCOT2", KT_GET(isMascotUnlocked(2)), KT_SET(unlockMascot(2, mode)), "false", "1", "true",
         Where::Chosen},
        {"ZUZUZ_UNLOCKED_DIALOGUE_BUBBLE_11", KT_GET(isDialogueBubbleUnlocked(11)),
         KT_SET(unlockDialogueBubble(11, mode)), "false", "1", "true", Where::Chosen},
        {"ZUZUZ_ACTIVATED_UPGRADE_LongerDays", KT_GET(isUpgradeActivated("LongerDays")),
         KT_SET(activateUpgrade(mode, "LongerDays")), "false", "1", "true", Where::Chosen},
        {"ZUZUZ_ACTIVATED_DECOR_12", KT_GET(isDecorActivated(12)), KT_SET(activateDecor(12, mode)), "false", "1",
         "true", Where::Chosen},
        {"ZUZUZ_ACTIVATED_EXTERIOR_13", KT_GET(isExteriorActivated(13)), KT_SET(activateExterior(13)), "false", "1",
         "true", Where::Active},
        {"ZUZUZ_ACTIVATED_GARDEN_DECOR_14", KT_GET(isGardenDecorActivated(14)), KT_SET(activateGardenDecor(14, mode)),
         "false", "1", "true", Where::Chosen},
        {"current_floor", KT_GET(getCurrentFloor()), KT_SET(setCurrentFloor(15, mode)), "0", "15", "15", Where::Chosen},
        {"current_wall", KT_GET(getCurrentWall()), KT_SET(setCurrentWall(16, mode)), "0", "16", "16", Where::Chosen},
        {"current_pizzabox", KT_GET(getCurrentZuzuzBox()), KT_SET(setCurrentZuzuzBox(17, mode)), "0", "17", "17",
         Where::Chosen},
        {"current_mascot", KT_GET(getCurrentMascot()), KT_SET(setCurrentMascot(18, mode)), "0", "18", "18",
         Where::Chosen},
        {"current_dialogue_box", KT_GET(getCurrentDialogueBox()), KT_SET(setCurrentDialogueBox(19, mode)), "1", "19",
         "19", Where::Chosen},
        {"active_trophy_emblem", KT_GET(getActiveTrophyEmblem()), KT_SET(setActiveTrophyEmblem(20)), "0", "20", "20",
         Where::Active},
        {"current_oven_skin", nullptr, KT_SET(setCurrentOvenSkin(21)), "", "21", "", Where::Active},
    });
}

// Taking an item back writes false in the storage in use only: a running day's copy loses it, the saved
// profile keeps it.
TEST_F(ShopKeysTest, LockingAndSwitchingOffOnlyTouchTheirOwnStorage) {
    PlayerProfile* profile = freshProfile();
    profile->unlockDecor(6, WriteMode::Persistent);
    profile->activateDecor(6, WriteMode::Persistent);
    profile->activateGardenDecor(7, WriteMode::Persistent);
    profile->activateUpgrade(WriteMode::Persistent, "LongerDays");
    // unlockExterior takes no write mode and writes to the storage in use. No day is running yet,
    // so this unlock has to outlive the day discarded below, whereas the same call during the day
    // would be lost with it.
    profile->unlockExterior(6012);

    profile->beginProvisionalSession();
    profile->lockDecor(6);
    profile->lockExterior(6012);
    profile->deactivateDecor(6, WriteMode::Active);
    // This is the one call during the day that writes with WriteMode::Persistent. It has to reach
    // both storages: the running day must see the item switched off at once, and the saved profile
    // must still have it off afterwards.
    profile->deactivateGardenDecor(7, WriteMode::Persistent);
    profile->deactivateUpgrade("LongerDays", WriteMode::Active);
    EXPECT_FALSE(profile->isDecorUnlocked(6));
    EXPECT_FALSE(profile->isExteriorUnlocked(6012));
    EXPECT_FALSE(profile->isDecorActivated(6));
    EXPECT_FALSE(profile->isGardenDecorActivated(7));
    EXPECT_FALSE(profile->isUpgradeActivated("LongerDays"));
    // The main storage is read directly because the profile's getters answer from the day's
    // storage here. It must still hold "1" while isDecorUnlocked(6) already returns false.
    EXPECT_EQ(profile->getMainStorage()->getString("ZUZUZ_UNLOCKED_DECOR_6", ""), "1");
    // Passing false discards the day, so from here on the getters show the saved profile again.
    // Decor 6, exterior 6012 and LongerDays come back, and garden decor 7 alone stays off.
    profile->endProvisionalSession(false);

    EXPECT_TRUE(profile->isDecorUnlocked(6));
    EXPECT_TRUE(profile->isExteriorUnlocked(6012));
    EXPECT_TRUE(profile->isDecorActivated(6));
    EXPECT_FALSE(profile->isGardenDecorActivated(7)) << "switched off with write mode 1";
    EXPECT_TRUE(profile->isUpgradeActivated("LongerDays"));
}
