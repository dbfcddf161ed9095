// The catalogue we ship: every row of items.csv and itemCategories.csv loads, the ids the game hard-wires are
// there in their categories, every row has its night-shop icon and its interior pictures, and a new game owns
// and uses the default wall, floor, pizza box and speech bubble.
#include <gtest/gtest.h>

#include <set>

#include "decor/DecorFixture.h"
#include "engine/render/ArtLibrary.h"
#include "game/GameManager.h"
#include "core/PlayerProfile.h"
#include "game/toppings/PlayerToppings.h"
#include "game/toppings/ToppingSkins.h"
#include "game/loading/GameDataLoad.h"

namespace {

// Loads the real catalogue before each test, where the other decoration tests work with tables
// held in memory.
class ShippedCatalogue : public decor_test::DecorFixture {
protected:
    void SetUp() override {
        DecorFixture::SetUp();
        // The source has to be chosen before loadData, which reads through it.
        decor->setTableSource(nullptr);  // the data archive
        decor->loadData();
    }
};

TEST_F(ShippedCatalogue, EveryRowLoadsAndEveryCategoryHasRows) {
    // A row that cannot be loaded leaves "skipped" in the log. The check comes first because such
    // a row is absent from the items examined below and would not be noticed there.
    EXPECT_FALSE(log_.contains("skipped")) << "first line: " << (log_.lines.empty() ? "" : log_.lines.front());
    // An empty list of categories asks for the items of all of them.
    const std::vector<DecorItemInfo> all = decor->getItemsInCategories({}, true);
    EXPECT_GE(all.size(), 100u);
    std::set<std::string> tabs;
    for (const DecorCategory& category : decor->getCategories())
        for (const DecorCategory& tab : decor->getSubCategories(category)) tabs.insert(tab.name);
    for (const char* category :
         {"0_SHOP_ITEM", "1_SHOP_WALL", "2_SHOP_FLOOR", "3_KITCHEN_PIZZABOX", "4_EXTERIOR_ITEM", "5_GARDEN_ITEM",
          "6_OTHER_MASCOT", "7_OTHER_DIALOGUE_BUBBLE", "8_SHOP_TROPHY", "9_TOPPING_SKIN"})
        EXPECT_FALSE(decor->getItemsByCategory(category).empty()) << category;
    // Ids are unique within a category only: 0 is at once a wall, a floor and a pizza box. The key
    // is therefore the pair of category and id.
    std::set<std::pair<std::string, int32_t>> seen;
    for (const DecorItemInfo& item : all) {
        EXPECT_TRUE(seen.insert({item.category, item.id}).second) << "two rows " << item.category << " " << item.id;
        EXPECT_FALSE(item.label.empty()) << item.id;
        // The night shop lists a row under the tab of its type or, failing that, its sub-type.
        EXPECT_TRUE(tabs.count(item.type) || tabs.count(item.subType)) << item.category << " " << item.id;
    }
}

TEST_F(ShippedCatalogue, TheIdsTheGameNamesAreInTheirCategories) {
    std::vector<int32_t> shop = {29,  64,  100, 115, 118, 136, 148, 168, 195, 202, 203, 204, 205,
                                 225, 226, 317, 318, 443, 506, 507, 172, 174, 196, 283, 399, 400,
                                 308, 335, 336, 299, 408, 409, 417, 427, 431, 469, 478};
    // Adds 127 to 132 and 137 to 147. The gap leaves out 133 to 135, which are not required, and
    // 136, which is in the list above.
    for (int32_t id = 127; id <= 147; ++id)
        if (id <= 132 || id >= 137) shop.push_back(id);
    for (int32_t id = 285; id <= 290; ++id) shop.push_back(id);
    for (int32_t id : shop) EXPECT_EQ(decor->getShopItem(id).id, id) << "shop item " << id;
    // Walls, floors and boxes are checked by category, not by id: 0 is a real id here, and a
    // returned 0 might not tell a found row from an empty one.
    for (int32_t id : {0, 18, 19, 31}) EXPECT_EQ(decor->getWallItem(id).category, "1_SHOP_WALL") << id;
    for (int32_t id : {0, 17, 23}) EXPECT_EQ(decor->getFloorItem(id).category, "2_SHOP_FLOOR") << id;
    for (int32_t id : {0, 18, 21, 24, 25, 39})
        EXPECT_EQ(decor->getZuzuzBoxItem(id).category, "3_KITCHEN_PIZZABOX") << id;
    EXPECT_EQ(decor->getGardenItem(149).id, 149);
    EXPECT_EQ(decor->getItemOfSubtype("MASCOT", 1).setName, "DEFAULT");
    EXPECT_EQ(decor->getItemOfSubtype("DOORFRAME", 136).setName, "DEFAULT");
    // A starting and a better piece for every station of the kitchen.
    for (const char* station : {"PIZZABOARD", "PREPTABLE", "BOXINGTABLE", "CUTTINGTABLE", "CONTAINER", "DOUGHCONTAINER",
                                "CUTTER", "WARMER", "TRASHCAN", "OVEN"}) {
        // A piece of the DEFAULT set counts as starting, one of any other set as better.
        int starting = 0;
        int better = 0;
        for (const DecorItemInfo& item : decor->getItemsByCategory("0_SHOP_ITEM")) {
            if (item.slot != station) continue;
            EXPECT_TRUE(item.isKitchenEquipment());
            (item.setName == "DEFAULT" ? starting : better) += 1;
        }
        // Exactly one, so that a new game has a piece for the station and no doubt about which.
        EXPECT_EQ(starting, 1) << station;
        EXPECT_GE(better, 1) << station;
    }
    EXPECT_GE(decor->getItemsBySubtype("MYPAD").size(), 2u);
}

TEST_F(ShippedCatalogue, EveryRowHasItsIconAndItsPictures) {
    engine::ArtLibrary* art = engine::ArtLibrary::getInstance();
    for (const DecorItemInfo& item : decor->getItemsInCategories({}, true)) {
        // Adds the row's category and id to each failure message inside the loop.
        SCOPED_TRACE(item.category + " " + std::to_string(item.id));
        const engine::ArtRecipe* icon = art->findFrame("icons/" + item.spriteName);
        // The pointer is read on the next line, so a missing icon ends the test here instead of
        // crashing it.
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->sheet, "Night Sprites");
        // Walls and floors are whole pictures in files of their own; pieces from the two
        // decoration sheets are frames inside a sheet. Rows that name another sheet have just
        // their icon checked.
        if (item.category == "1_SHOP_WALL" || item.category == "2_SHOP_FLOOR") {
            EXPECT_NE(art->findPicture(item.spriteName + ".ccz"), nullptr);
        } else if (item.spriteSheets == "Decor Sprites" || item.spriteSheets == "Garden Decor Sprites") {
            const engine::ArtRecipe* frame = art->findFrame("sprites/" + item.spriteName);
            ASSERT_NE(frame, nullptr);
            EXPECT_EQ(frame->sheet, item.spriteSheets);
            // An animated item also has its numbered frames.
            for (int n = 1; item.frameCount > 1 && n <= item.frameCount; ++n) {
                // The number is padded to two digits: frame 1 of lucky_little_ensemble is
                // sprites/lucky_little_ensemble01, and a frame 12 would end in 12. Items with a
                // frame count of 1 or less skip the loop.
                char name[128];
                std::snprintf(name, sizeof name, "sprites/%s%02d", item.spriteName.c_str(), n);
                EXPECT_NE(art->findFrame(name), nullptr) << name;
            }
        }
    }
}

TEST_F(ShippedCatalogue, ANewGameOwnsAndUsesTheDefaultShop) {
    profile->resetProgress(true);
    EXPECT_FALSE(profile->isWallUnlocked(0)) << "the profile alone starts with no shop";
    // Resetting the profile does not hand out the default shop, so this second step has to follow
    // it in a new game.
    decor->resetShopSkinsToDefault();
    EXPECT_TRUE(profile->isWallUnlocked(0));
    EXPECT_TRUE(profile->isFloorUnlocked(0));
    EXPECT_TRUE(profile->isZuzuzBoxUnlocked(0));
    // Read after the reset, because the items are copies and carry the owned and inUse flags of
    // the moment they were fetched.
    const std::vector<DecorItemInfo> bubbles = decor->getItemsBySet("DEFAULT");
    int defaultBubbles = 0;
    for (const DecorItemInfo& item : bubbles) {
        if (item.category != "7_OTHER_DIALOGUE_BUBBLE") continue;
        ++defaultBubbles;
        EXPECT_TRUE(item.owned);
        EXPECT_TRUE(item.inUse);
    }
    // Without this count the loop would pass just as well if the DEFAULT set had no bubble at all.
    EXPECT_EQ(defaultBubbles, 1);
    for (const char* category : {"1_SHOP_WALL", "2_SHOP_FLOOR", "3_KITCHEN_PIZZABOX"}) {
        const DecorItemInfo item = decor->getItemInCategory(category, 0);
        EXPECT_EQ(item.setName, "DEFAULT") << category;
        EXPECT_TRUE(item.owned) << category;
        EXPECT_TRUE(item.inUse) << category;
    }
    const std::string layout = decor->getShopLayoutString();
    // The layout must begin with these three parts, whereas the door frame, item 136, may stand
    // anywhere in the string.
    EXPECT_EQ(layout.rfind("f0;w0;b0;", 0), 0u) << layout;
    EXPECT_NE(layout.find("d136;"), std::string::npos) << "the door frame is up";
    // Ties the order of the rows to the new game: the first CUTTER row in the catalogue has to be
    // the one in use.
    EXPECT_EQ(profile->getCurrentCutter(), static_cast<uint32_t>(decor->getItemsBySubtype("CUTTER").front().id));
}

}  // namespace

namespace {

// The game rules' start-up and reload fill the catalogue, and read topping looks and bubble sheets from it.
class CatalogueAtStartUp : public decor_test::DecorFixture {};

TEST_F(CatalogueAtStartUp, StartUpAndReloadFillTheCatalogue) {
    // Just the source is set here and loadData is not called, so whatever the catalogue holds
    // later was put there by GameDataLoad.
    decor->setTableSource(nullptr);
    profile->setCurrentLanguage("en");
    EXPECT_TRUE(decor->getItemsBySubtype("TOPPING_SKIN").empty()) << "nothing is read before the start-up";
    GameManager* manager = GameManager::getInstance();
    ASSERT_NO_THROW(GameDataLoad::getInstance()->load());
    const std::vector<DecorItemInfo> skins = decor->getItemsBySubtype("TOPPING_SKIN");
    // Must hold before front is called on the next line.
    ASSERT_FALSE(skins.empty());
    const DecorItemInfo& skin = skins.front();
    // A skin's slot holds the code of the topping it dresses, and the map turns that code into the
    // id. An unknown code makes at() throw and fails the test.
    const int32_t toppingId = GameManager::getToppingCodeMap().at(skin.slot);
    PlayerToppings(*manager, *PlayerProfile::getInstance()).setItemSkinId(toppingId, skin.id, WriteMode::Active);

    // With the manager destroyed the first catalogue is gone, so the items found below can come
    // from the reload alone. The fixture's pointer is renewed at once because the old one no
    // longer points to a live object.
    DecorManager::destroyInstance();
    decor = DecorManager::getInstance();
    ASSERT_NO_THROW(GameDataLoad::getInstance()->reload());
    EXPECT_FALSE(decor->getItemsByCategory("1_SHOP_WALL").empty());
    // The skin chosen before the reload has to be found again through the new catalogue. The
    // comparison can still use skin because it refers to the test's own list, not to the destroyed
    // manager.
    EXPECT_EQ(ToppingSkins::getInstance()->get(toppingId), skin.spriteName);
    EXPECT_FALSE(log_.contains("skipped"));
}

}  // namespace
