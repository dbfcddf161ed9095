// Owning, switching, availability and unlocking of toppings, over the shipped "toppings.csv".
#include <gtest/gtest.h>

#include "core/PlayerProfile.h"
#include "game/ToppingAmountListener.h"
#include "game/ToppingStock.h"
#include "game_manager/GameManagerFixture.h"
#include "game/toppings/PlayerToppings.h"
#include "game/toppings/ToppingSkins.h"

namespace {

// The player's toppings over the test's catalogue and profile.
PlayerToppings toppings() { return PlayerToppings(*GameManager::getInstance(), *PlayerProfile::getInstance()); }

// Fixture over the shipped topping table. The tests write ownership, switches and story progress
// straight into the profile, then ask PlayerToppings, which toppings() builds anew for each call.
class ToppingRules : public GameManagerFixture {
protected:
    void SetUp() override {
        GameManagerFixture::SetUp();
        manager->loadToppings("toppings.csv");
        // Asserted because own() takes its key names from the catalogue. If the table had not been
        // read, an id would give the none record, and ownership would be written under an empty
        // key.
        ASSERT_EQ(manager->getToppingById(3).keyName, "PEPPERONI");
    }
    // Writes ownership directly and bypasses unlock(), so no last purchase is recorded and no
    // story step runs. Tests use it to set up what the player had beforehand.
    void own(int32_t id) { profile->setHasTopping(manager->getToppingById(id).keyName, true, WriteMode::Active); }
    // Reads the key that setChapter() writes, such as "chapter_2_progress"; a chapter without one
    // reads as 0.
    uint32_t chapter(int number) const {
        return static_cast<uint32_t>(profile->getLong("chapter_" + std::to_string(number) + "_progress", 0));
    }
    void setChapter(int number, uint32_t progress) {
        profile->setUInt("chapter_" + std::to_string(number) + "_progress", progress, false);
    }
};

TEST_F(ToppingRules, UnlockedMeansOwnedOrUnlockAllAndSwitchedOn) {
    struct Case {
        bool owned, switchedOn, unlockAll, unlocked;
    };
    // The expected value is (owned or unlockAll) and switchedOn. The switch beats both: owned with
    // the switch off gives false, and so does unlockAll with the switch off.
    const Case cases[] = {{false, true, false, false}, {true, true, false, true},   {true, false, false, false},
                          {false, true, true, true},   {false, false, true, false}, {true, false, true, false}};
    for (const Case& c : cases) {
        // A new profile for each row, so that ownership, the switch and "unlock_all" from the row
        // before cannot leak into this one.
        restartProfile();
        profile->setHasTopping("SAUSAGE", c.owned, WriteMode::Active);
        profile->setToppingActive("SAUSAGE", c.switchedOn);
        profile->setBool("unlock_all", c.unlockAll, false);
        SCOPED_TRACE(::testing::Message() << c.owned << c.switchedOn << c.unlockAll);
        EXPECT_EQ(toppings().isUnlocked("SAUSAGE"), c.unlocked);
        EXPECT_EQ(toppings().isUnlockedById(4), c.unlocked);
        EXPECT_EQ(toppings().isAvailable(4), c.unlocked);
        // Despite its name, isOwned() follows the switch too: a sausage the player has but
        // switched off answers false here.
        EXPECT_EQ(toppings().isOwned(4), c.unlocked);
    }
}

TEST_F(ToppingRules, NoneAndTheGenericSauceAreAlwaysThere) {
    // 30 is "none" and 38 the generic "SAUCE". The shipped table has no row for either, so the
    // answer cannot come from a catalogue record or from ownership.
    for (int32_t id : {30, 38}) {
        EXPECT_TRUE(toppings().isAvailable(id)) << id;
        EXPECT_TRUE(toppings().isOwned(id)) << id;
    }
    // 31 and 47 are gaps in the topping codes, and 99 lies above the highest one, 50.
    for (int32_t id : {31, 47, 99}) {
        EXPECT_FALSE(toppings().isAvailable(id)) << id;
        EXPECT_FALSE(toppings().isOwned(id)) << id;
        EXPECT_FALSE(toppings().hasEverHad(id)) << id;
    }
}

TEST_F(ToppingRules, GardenToppingsFollowTheirStock) {
    // Garlic is fresh garden produce: without stock it is there only once the garden tutorial is done
    // and the player has it.
    EXPECT_FALSE(toppings().isAvailable(18));
    // Stock alone is enough: the player does not own garlic at this point.
    ToppingStock::getInstance()->setAmount(*PlayerProfile::getInstance(), 18, 36);
    EXPECT_TRUE(toppings().isAvailable(18));
    ToppingStock::getInstance()->setAmount(*PlayerProfile::getInstance(), 18, 0);
    // Owning fresh produce does not make up for an empty stock while the tutorial flag is missing;
    // the flag set below completes the pair.
    own(18);
    EXPECT_FALSE(toppings().isAvailable(18));
    profile->setBool("chapter_4_garden_garlic_tutorial_done", true, false);
    EXPECT_TRUE(toppings().isAvailable(18));

    // The truffle is stock-bought but not fresh: with an empty stock ownership decides.
    EXPECT_FALSE(toppings().isAvailable(26));
    ToppingStock::getInstance()->setAmount(*PlayerProfile::getInstance(), 26, 300);
    EXPECT_TRUE(toppings().isAvailable(26));
    // Outside the summer the avocado is a stock topping like the others.
    profile->setBool("summer23_received_avocado", true, false);
    // The received flag is set, but there is neither stock nor ownership, so the flag by itself
    // does not bring the avocado.
    EXPECT_FALSE(toppings().isAvailable(25));
}

TEST_F(ToppingRules, EverHadCountsHarvestsAndTheOwnedTruffle) {
    EXPECT_FALSE(toppings().hasEverHad(19));
    // The harvest flag is history, not supply: it makes hasEverHad() true while isAvailable()
    // stays false for want of stock.
    profile->setBool("HAS_HARVESTED_SLICED_TOMATO", true, false);
    EXPECT_TRUE(toppings().hasEverHad(19));
    EXPECT_FALSE(toppings().isAvailable(19));
    EXPECT_FALSE(toppings().hasEverHad(26));
    own(26);
    // Switched off after being owned, to separate the two questions: availability respects the
    // switch, hasEverHad() does not.
    profile->setToppingActive("TRUFFLE", false);
    EXPECT_FALSE(toppings().isAvailable(26));
    EXPECT_TRUE(toppings().hasEverHad(26));  // the pass counts an owned truffle

    // Sauces, cheese and the doughs never count; pepperoni, the truffle and the tomatoes do.
    own(0);
    own(2);
    own(3);
    // The three are pepperoni (3), the truffle (26), although switched off, and the sliced tomato
    // (19), known just from its harvest flag. Tomato sauce (0) and cheese (2) are owned but left
    // out.
    EXPECT_EQ(toppings().countOwned(), 3);
}

TEST_F(ToppingRules, UnlockRecordsThePurchaseOnce) {
    // The day is set before the unlock because unlock() stores the profile's current day with the
    // purchase.
    profile->setDay(12);
    toppings().unlock(5);
    EXPECT_TRUE(profile->hasTopping("MUSHROOM"));
    EXPECT_EQ(profile->getInt("last_topping_bought", 0), 5);
    EXPECT_EQ(profile->getInt("last_topping_bought_day", 0), 12);

    // Unlocking what the player has changes nothing, not even the last purchase.
    profile->setDay(13);
    // Sausage is already owned on day 13, so a purchase recorded by mistake would show as 4 and 13
    // instead of 5 and 12.
    own(4);
    toppings().unlock(4);
    EXPECT_EQ(profile->getInt("last_topping_bought", 0), 5);
    EXPECT_EQ(profile->getInt("last_topping_bought_day", 0), 12);
    // Nor does an id the catalogue lacks.
    toppings().unlock(31);
    EXPECT_EQ(profile->getInt("last_topping_bought", 0), 5);
}

TEST_F(ToppingRules, UnlockMovesTheStoryOn) {
    struct Case {
        int32_t topping;
        std::vector<int32_t> owned;
        int chapter;
        uint32_t before, after;
    };
    // Steps can depend on a whole set: topping 4 moves chapter 2 from 3 to 4 when 3 and 5 to 8 are
    // owned, but not while 8 is missing. Likewise 9 and 12 are both needed for 13 to become 15.
    // Progress outside a step's starting values stays put, as with 5 in the fourth row. A step
    // need not raise the number: topping 16 takes chapter 3 from 17 to 14.
    const Case cases[] = {
        {8, {3, 4, 5, 6, 7}, 2, 2, 4},
        {4, {3, 5, 6, 7, 8}, 2, 3, 4},
        {4, {3, 5, 6, 7}, 2, 3, 3},
        {4, {3, 5, 6, 7, 8}, 2, 5, 5},
        {11, {}, 2, 5, 7},
        {11, {}, 2, 6, 7},
        {11, {}, 2, 7, 7},
        {13, {}, 2, 10, 11},
        {9, {12}, 2, 13, 15},
        {12, {9}, 2, 14, 15},
        {9, {}, 2, 13, 13},
        {32, {}, 2, 18, 19},
        {10, {}, 2, 21, 23},
        {10, {}, 2, 23, 23},
        {15, {}, 3, 7, 8},
        {16, {}, 3, 17, 14},
        {16, {}, 3, 13, 14},
        {16, {}, 3, 15, 15},
    };
    for (const Case& c : cases) {
        restartProfile();
        // The other toppings must be owned before unlock() runs, since the set steps look at what
        // the player has at that moment.
        for (int32_t id : c.owned) own(id);
        setChapter(c.chapter, c.before);
        toppings().unlock(c.topping);
        EXPECT_EQ(chapter(c.chapter), c.after) << "topping " << c.topping << " at " << c.before;
    }
}

TEST_F(ToppingRules, PestoTakesTheSecondSauceSlot) {
    toppings().unlock(1);
    // The slot holds the topping code "pes", not the id 1 that was passed to unlock().
    EXPECT_EQ(profile->getString("sauce_slot_2", ""), "pes");
}

TEST_F(ToppingRules, ChickenBringsTheStackedCounter) {
    // Progress 13 without the counter and 15 with it, further down, both end at 16, so the
    // chicken's step accepts more than one starting value.
    setChapter(3, 13);
    toppings().unlock(17);
    EXPECT_TRUE(profile->hasUpgrade("StackedCounter"));
    EXPECT_EQ(chapter(3), 16u);

    // With the counter already there only the story step runs.
    restartProfile();
    profile->setHasUpgrade("StackedCounter", true, WriteMode::Active);
    setChapter(3, 15);
    toppings().unlock(17);
    EXPECT_EQ(chapter(3), 16u);
}

// Keeps the ids it was told, in order, so a test can check both which topping changed and how
// often.
class CountingListener : public ToppingAmountListener {
public:
    void onToppingAmountChanged(int32_t toppingId) override { calls.push_back(toppingId); }
    std::vector<int32_t> calls;
};

TEST_F(ToppingRules, LimitedStockIsStoredAndAnnounced) {
    CountingListener listener;
    // The stock is a shared instance that outlives this test, while the listener is a local; it
    // has to be removed before the function ends.
    ToppingStock::getInstance()->addListener(&listener);
    ToppingStock::getInstance()->setAmount(*PlayerProfile::getInstance(), 19, 120);
    EXPECT_EQ(ToppingStock::amount(*PlayerProfile::getInstance(), 19), 120);
    // The amount lives in the profile under a key ending in the topping's lower-case name, which
    // is why amount() needs the profile and no stock instance.
    EXPECT_EQ(profile->getLong("ZUZUZ_TOPPING_AMOUNT_sliced_tomato", 0), 120);
    EXPECT_EQ(listener.calls, (std::vector<int32_t>{19}));

    // Pepperoni has no stock: refused, nobody told.
    ToppingStock::getInstance()->setAmount(*PlayerProfile::getInstance(), 3, 5);
    EXPECT_TRUE(logged("Useless call"));
    EXPECT_EQ(ToppingStock::amount(*PlayerProfile::getInstance(), 3), 0);
    EXPECT_EQ(listener.calls.size(), 1u);

    ToppingStock::getInstance()->removeListener(&listener);
    // A real change after the removal: the call count staying at 1 shows that the listener is no
    // longer told.
    ToppingStock::getInstance()->setAmount(*PlayerProfile::getInstance(), 19, 1);
    EXPECT_EQ(listener.calls.size(), 1u);
}

TEST_F(ToppingRules, SkinsDefaultToTheToppingCode) {
    ToppingSkins::getInstance()->load(*manager, *PlayerProfile::getInstance());
    EXPECT_EQ(ToppingSkins::getInstance()->get(5), "mu");
    EXPECT_EQ(ToppingSkins::getInstance()->get(29), "ae");
    ToppingSkins::getInstance()->set(5, "mu_gold");
    // Loading the castle skins works the entries out again, so the "mu_gold" set above does not
    // survive it.
    ToppingSkins::getInstance()->loadCastle(*manager, *PlayerProfile::getInstance());
    EXPECT_EQ(ToppingSkins::getInstance()->get(5), "mu");  // no castle skin in the catalogue: the code stays
    // An id without a skin gets an empty entry.
    EXPECT_EQ(ToppingSkins::getInstance()->get(40), "");
    // Presence in the map therefore does not mean that a topping has a skin; code walking all()
    // has to look at the text.
    EXPECT_EQ(ToppingSkins::getInstance()->all().count(40), 1u);
}

}  // namespace
