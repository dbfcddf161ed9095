// Reading items.csv and itemCategories.csv into catalogue rows.
#include <gtest/gtest.h>

#include "decor/DecorFixture.h"

namespace {

using decor_test::itemRow;

// Checks how '#'-separated table text becomes the items and categories that the catalogue's
// getters return: field parsing, fixed overrides, skipped rows, a language filter and tables that
// cannot be read. A test puts rows into the in-memory tables, loads them, then compares the
// getters' answers with expected values. The fixture's loadItems helper replaces items.csv and
// calls decor->loadData(), which reads both tables, whereas decor->loadItems() reads the items
// alone. SetUp has already supplied a single category row, so item tests need to write only item
// rows.
class CatalogueTables : public decor_test::DecorFixture {};

TEST_F(CatalogueTables, RowsReadTheirFieldsAsTheTableSays) {
    // The keys are zero-based columns: 7 animation, 8 z_order, 9 first_day, 10 hidden, 12 funds,
    // 13 gems, 19 size, 21 number, 22 conditions. Row 2's "6:0.25:1.5:3.9:BB" gives 6 frames,
    // delay 0.25, A 1.5, B 3 (the fraction is cut off) and placement 5. Row 3 stops after two
    // parts, so the remaining ones stay 0.
    loadItems(itemRow(1, "0_SHOP_ITEM", {{7, ""}, {10, ""}, {19, "NONE"}}) +
              itemRow(2, "0_SHOP_ITEM", {{7, "6:0.25:1.5:3.9:BB"}, {10, "0"}, {19, "BIG"}}) +
              itemRow(3, "0_SHOP_ITEM", {{7, "4:0.1"}, {10, "1"}, {19, "SMALL"}}) +
              itemRow(4, "0_SHOP_ITEM", {{7, "2:0.5:0:0:FR"}, {10, "yes"}, {19, "HUGE"}, {12, "2500"}, {13, "7"}}) +
              itemRow(5, "0_SHOP_ITEM", {{8, "3"}, {9, "12"}, {13, "40"}, {21, ""}, {22, "a>2&&!b"}}));
    struct Case {
        int id;
        int frameCount;
        float frameDelay;
        float animValueA;
        int animValueB;
        int placement;
        bool hidden;
        int size;
        // Pairs of currency and amount: currency 0 comes from the funds column and 1 from the gems
        // column, in that order. An empty price adds no pair, so row 5 has gems only.
        std::vector<std::pair<int32_t, int32_t>> costs;
    };
    // Sizes are NONE 0, SMALL 1 and BIG 2; the unknown "HUGE" in row 4 and the empty cell in row 5
    // both read as 1. For the hidden column, "" and "0" mean false, while "1" and "yes" mean true.
    const Case cases[] = {
        {1, 1, 0.0f, 0.0f, 0, 0, false, 0, {}},        {2, 6, 0.25f, 1.5f, 3, 5, false, 2, {}},
        {3, 4, 0.1f, 0.0f, 0, 0, true, 1, {}},         {4, 2, 0.5f, 0.0f, 0, 1, true, 1, {{0, 2500}, {1, 7}}},
        {5, 1, 0.0f, 0.0f, 0, 0, false, 1, {{1, 40}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const DecorItemInfo item = decor->getShopItem(c.id);
        // A lookup that finds nothing returns an item with id 0, so this stops the test before
        // default values are compared with the case.
        ASSERT_EQ(item.id, c.id);
        EXPECT_EQ(item.frameCount, c.frameCount);
        EXPECT_FLOAT_EQ(item.frameDelay, c.frameDelay);
        EXPECT_FLOAT_EQ(item.animValueA, c.animValueA);
        EXPECT_EQ(item.animValueB, c.animValueB);
        EXPECT_EQ(item.placement, c.placement);
        EXPECT_EQ(item.hiddenUnlessOwned, c.hidden);
        EXPECT_EQ(item.size, c.size);
        EXPECT_EQ(item.costs, c.costs);
    }
    const DecorItemInfo five = decor->getShopItem(5);
    EXPECT_EQ(five.zOrder, 3);
    EXPECT_EQ(five.minDay, 12);
    EXPECT_EQ(five.extraNumber, 0);
    // The text "a>2&&!b" is split at "&&". The size is asserted first because the next line
    // indexes the second condition, whose name keeps its "!".
    ASSERT_EQ(five.conditions.size(), 2u);
    EXPECT_EQ(five.conditions[1].name, "!b");
}

TEST_F(CatalogueTables, Item118OfTheShopAlwaysCosts30GemsAndIsShown) {
    // All four rows are marked hidden and carry table prices, so any difference in the results
    // comes from an override tied to id and category.
    loadItems(itemRow(118, "0_SHOP_ITEM", {{10, "1"}, {12, "99900"}, {13, "500"}}) +
              itemRow(118, "2_SHOP_FLOOR", {{10, "1"}, {12, "99900"}}) +
              itemRow(100, "0_SHOP_ITEM", {{10, "1"}, {13, "5"}}) +
              itemRow(299, "0_SHOP_ITEM", {{10, "1"}, {13, "5"}}));
    const DecorItemInfo shop = decor->getShopItem(118);
    EXPECT_EQ(shop.costs, (std::vector<std::pair<int32_t, int32_t>>{{1, 30}}));
    EXPECT_FALSE(shop.hiddenUnlessOwned);
    // The same id in the floor category keeps its 99900 funds and its hidden flag: the override
    // needs the shop category as well as the number.
    const DecorItemInfo floor = decor->getFloorItem(118);
    EXPECT_EQ(floor.costs, (std::vector<std::pair<int32_t, int32_t>>{{0, 99900}}));
    EXPECT_TRUE(floor.hiddenUnlessOwned);
    // Shop item 100 has its price replaced too: 5 gems in the table become 88800 funds.
    EXPECT_EQ(decor->getShopItem(100).costs, (std::vector<std::pair<int32_t, int32_t>>{{0, 88800}}));
    // Item 299 loses only the hidden flag; its 5 gems still come from the table.
    const DecorItemInfo shownOnly = decor->getShopItem(299);
    EXPECT_EQ(shownOnly.costs, (std::vector<std::pair<int32_t, int32_t>>{{1, 5}}));
    EXPECT_FALSE(shownOnly.hiddenUnlessOwned);
}

TEST_F(CatalogueTables, AShortRowIsSkippedWithOneLogLine) {
    // The middle line has 4 cells instead of 24. Good rows on both sides show that loading goes on
    // after a bad one.
    tables_.members["items.csv"] = std::string(decor_test::kItemsHeader) + itemRow(1, "0_SHOP_ITEM", {}) +
                                   "2#0_SHOP_ITEM#Short#row\n" + itemRow(3, "0_SHOP_ITEM", {});
    decor->loadItems();
    const std::vector<DecorItemInfo> items = decor->getItemsByCategory("0_SHOP_ITEM");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].id, 1);
    EXPECT_EQ(items[1].id, 3);
    // Row numbers in the log leave out the header, so the second data line is row 2. The count of
    // one also catches a message that is repeated.
    EXPECT_EQ(log_.count("items.csv: row 2 has 4 fields where 24 are needed; skipped"), 1u);
}

TEST_F(CatalogueTables, ArabicPlayersSeeOnlyTheHalloweenItemsTheyOwn) {
    // Rows 7 and 8 share the Halloween set and only 8 gets unlocked; 9 belongs to another set.
    // Item 226 has an empty set cell, so a filter on the set alone would not remove it.
    const std::string rows = itemRow(7, "2_SHOP_FLOOR", {{5, "HALLOWEEN_22"}}) +
                             itemRow(8, "2_SHOP_FLOOR", {{5, "HALLOWEEN_22"}}) +
                             itemRow(9, "2_SHOP_FLOOR", {{5, "WINTER_22"}}) + itemRow(226, "0_SHOP_ITEM", {});
    profile->unlockFloor(8, WriteMode::Active);
    loadItems(rows);
    EXPECT_EQ(decor->getItemsByCategory("2_SHOP_FLOOR").size(), 3u) << "other languages see every row";

    profile->setCurrentLanguage("ar");
    // The same rows are loaded again after the language change, so the test holds whether the
    // filter works at loading or at lookup.
    loadItems(rows);
    std::vector<int32_t> floors;
    for (const DecorItemInfo& item : decor->getItemsByCategory("2_SHOP_FLOOR")) floors.push_back(item.id);
    EXPECT_EQ(floors, (std::vector<int32_t>{8, 9}));
    EXPECT_EQ(decor->getFloorItem(7).id, 0);
    // The lookup by set must agree with the one by category: of the two Halloween floors only the
    // owned 8 is left.
    EXPECT_EQ(decor->getItemsBySet("HALLOWEEN_22").size(), 1u);
    EXPECT_EQ(decor->getShopItem(226).id, 0);
}

TEST_F(CatalogueTables, CategoriesGroupTheirTabsAndTellWhichAreEnabled) {
    // The first five cells describe the category and the last five its tab. Row 2 repeats the
    // category with another icon and enabled 0, yet the checks below still find "icon_shop" and
    // true, so the first row of a category decides its own fields.
    tables_.members["itemCategories.csv"] = std::string(decor_test::kCategoriesHeader) +
                                            "0_SHOP_ITEM#icon_shop#Shop#day>2#1#DECORATION#t1#Decor##1\n"
                                            "0_SHOP_ITEM#x#x##0#TABLES#t2#Tables#a&&b#0\n"
                                            "1_SHOP_WALL#icon_wall#Walls##0#WALL#t3#Walls##1\n"
                                            "0_SHOP_ITEM#y#y##1#MYPAD#t4#Cases##1\n"
                                            "short#row\n";
    // loadData also reads items.csv and a missing table throws, so a table with only its header
    // stands in for "no items".
    tables_.members["items.csv"] = decor_test::kItemsHeader;
    decor->loadData();
    const std::vector<DecorCategory> categories = decor->getCategories();
    ASSERT_EQ(categories.size(), 2u);
    EXPECT_EQ(categories[0].name, "0_SHOP_ITEM");
    EXPECT_EQ(categories[0].textA, "icon_shop");
    EXPECT_EQ(categories[0].conditions.size(), 1u);
    EXPECT_TRUE(categories[0].enabled);
    EXPECT_EQ(categories[1].order, 1);
    EXPECT_FALSE(categories[1].enabled);
    // A repeated, non-adjacent category name files its tab under the latest category.
    const std::vector<DecorCategory> walls = decor->getSubCategories(categories[1]);
    ASSERT_EQ(walls.size(), 2u);
    EXPECT_EQ(walls[1].name, "MYPAD");
    EXPECT_EQ(walls[1].parentName, "1_SHOP_WALL");
    const std::vector<DecorCategory> shop = decor->getSubCategories(categories[0]);
    ASSERT_EQ(shop.size(), 2u);
    // The tab keeps conditions of its own: "a&&b" in row 2 gives two, apart from the category's
    // single "day>2".
    EXPECT_EQ(shop[1].conditions.size(), 2u);
    EXPECT_TRUE(decor->getSubCategories(DecorCategory("NOWHERE", "", "")).empty());

    // The question is asked by tab name here. A name that no row mentions counts as enabled, so
    // callers cannot use this to test whether a tab exists.
    EXPECT_TRUE(decor->isCategoryEnabled("DECORATION"));
    EXPECT_FALSE(decor->isCategoryEnabled("TABLES"));
    EXPECT_TRUE(decor->isCategoryEnabled("NO_SUCH_TAB"));
    EXPECT_TRUE(log_.contains("itemCategories.csv: row 5 has 2 fields where 10 are needed; skipped"));
}

TEST_F(CatalogueTables, AnUnreadableTableThrowsAndEmptiesOnlyTheItems) {
    loadItems(itemRow(1, "0_SHOP_ITEM", {}));
    ASSERT_EQ(decor->getCategories().size(), 1u);
    // Erasing the member makes the table unreadable. The old items must be gone after the throw,
    // so a caller that catches it is left with an empty catalogue, not a stale one.
    tables_.members.erase("items.csv");
    EXPECT_THROW(decor->loadItems(), std::runtime_error);
    EXPECT_TRUE(decor->getItemsByCategory("0_SHOP_ITEM").empty());
    tables_.members.erase("itemCategories.csv");
    EXPECT_THROW(decor->loadCategories(), std::runtime_error);
    // The failed category load, in contrast, keeps the fixture's one category from before.
    EXPECT_EQ(decor->getCategories().size(), 1u);
}

TEST_F(CatalogueTables, TheEventCakeShowsItsCardOnceTheStoryIsOver) {
    loadItems(itemRow(290, "0_SHOP_ITEM", {{15, "cake"}}));
    // The "cake" in the sprite column is not used for id 290; the name is chosen from the story
    // flag.
    EXPECT_EQ(decor->getShopItem(290).spriteName, "special_event_cake");
    profile->setBool("vday22_story_finished", true, false);
    // This call renames the sprite of the item already loaded, so no table is read again when the
    // story ends.
    decor->updateEventCakeSprite();
    EXPECT_EQ(decor->getShopItem(290).spriteName, "special_event_cake_with_card");
}

}  // namespace
