// The sauce slots and the topping skins as the rules see them: the profile keeps topping codes, the rules
// speak topping ids, over a small catalogue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_manager/GameManagerFixture.h"
#include "core/PlayerProfile.h"
#include "game/toppings/PlayerToppings.h"

namespace {

// The player's toppings over the test's catalogue and profile.
PlayerToppings slotToppings() { return PlayerToppings(*GameManager::getInstance(), *PlayerProfile::getInstance()); }

// One line of "toppings.csv" with the key, code and group columns filled.
std::string toppingRow(const char* key, const char* code, const char* groups) {
    std::vector<std::string> cells(21);
    cells[0] = key;
    cells[1] = code;
    cells[19] = groups;
    std::string line;
    for (size_t i = 0; i < cells.size(); ++i) line += (i ? "#" : "") + cells[i];
    return line + "\n";
}

class ToppingSlots : public GameManagerFixture {
protected:
    // The two sauces, two toppings and no "none" row.
    void SetUp() override {
        GameManagerFixture::SetUp();
        useToppingsTable("header\n" + toppingRow("TOMATO_SAUCE", "tms", "sa") + toppingRow("PESTO_SAUCE", "pes", "sa") +
                         toppingRow("PEPPERONI", "pe", "meats") + toppingRow("SAUSAGE", "sg", "meats"));
        manager->loadToppings("toppings.csv");
        ASSERT_EQ(manager->getToppingByCode("pes").id, ToppingInfo::kPestoSauce);
    }
};

// A slot read converts what older versions stored and keeps a code from then on.
TEST_F(ToppingSlots, SauceSlotsReadCodesAndConvertOldIds) {
    const struct {
        int32_t slot;
        const char* stored;  // nullptr: the key is missing
        int32_t sauce;
        const char* storedAfter;
    } cases[] = {
        {1, nullptr, 0, nullptr},                        // a new profile: tomato sauce in slot 1
        {2, nullptr, 30, nullptr},                       // and nothing in slot 2 (no code for "none" in this catalogue)
        {1, "pes", 1, "pes"},      {1, "1", 1, "pes"},   // an old id of a sauce
        {1, "3", 1, "pes"},                              // an old id of a topping that is not a sauce
        {2, "30", 30, "30"},                             // the old "none" id, which has no code here
        {2, "", 30, ""},                                 // damaged texts mean no sauce
        {2, "pe#x", 30, "pe#x"},   {1, "99", 1, "pes"},  // an id the catalogue does not know
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("slot ") + std::to_string(c.slot) + " holding " + (c.stored ? c.stored : "nothing"));
        restartProfile();
        const std::string key = "sauce_slot_" + std::to_string(c.slot);
        if (c.stored) profile->setString(key, c.stored, false);
        EXPECT_EQ(slotToppings().sauceSlot(c.slot), c.sauce);
        EXPECT_EQ(profile->getString(key, "<missing>"), c.storedAfter ? c.storedAfter : "<missing>");
        EXPECT_EQ(slotToppings().sauceSlot(c.slot), c.sauce) << "a second read agrees";
    }
}

// A topping the catalogue does not know is never stored, and has no skin of its own; a known one's skin goes
// under its code.
TEST_F(ToppingSlots, UnknownToppingsStoreNothing) {
    slotToppings().setSauceSlot(1, 12);
    EXPECT_EQ(slotToppings().sauceSlot(1), 0);
    slotToppings().setItemSkinId(12, 4, WriteMode::Active);
    EXPECT_FALSE(profile->getActiveStorage()->hasKey("_skin_id"));
    EXPECT_EQ(slotToppings().itemSkinId(12), 0);
    slotToppings().setItemSkinId(3, 4, WriteMode::Active);
    EXPECT_EQ(profile->getToppingSkinId("pe"), 4);
    EXPECT_EQ(slotToppings().itemSkinId(3), 4);
}

}  // namespace
