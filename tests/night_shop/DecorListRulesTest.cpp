// The night shop's list rules without a scene: what a decoration needs first and that need's name, the set and
// type orders with their stable ties, when a decoration may not be switched tonight, the topping looks by
// topping, the one active emblem, the repairs due, the gadgets on sale and in effect, and the bundle table.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "game/GameManager.h"
#include "game/GardenGadgets.h"
#include "game/night/DecorListRules.h"
#include "night/NightTestSupport.h"
#include "game/upgrades/PlayerUpgrades.h"

namespace decor_list_rules_test {

using ListRules = DecorListRules;
using Need = DecorListRules::Requirement;

// Builds a decoration from just the fields the rules look at. The trailing arguments default to an
// unowned item with no slot, price or set, so a test names only what its case turns on.
DecorItemInfo listItem(int32_t id, const std::string& category, const std::string& type, const std::string& subType,
                       const std::string& slot = "", bool owned = false, int32_t funds = 0,
                       const std::string& set = "") {
    DecorItemInfo info;
    info.id = id;
    info.category = category;
    info.type = type;
    info.subType = subType;
    info.slot = slot;
    info.owned = owned;
    info.setName = set;
    // The first number of a cost is its currency: 0 for funds here, 1 for gems in the order test.
    // Zero funds leave the cost list empty, which the tests below treat as free: such an item
    // sorts cheapest and counts as owned.
    if (funds > 0) info.costs = {{0, funds}};
    return info;
}

// Reduces a sorted or grouped list to its ids in list order, so that a whole expected order can be
// compared in one line. The ids within a test's list are distinct, so twins that are otherwise
// equal can still be told apart.
std::vector<int32_t> idsOf(const std::vector<DecorItemInfo>& items) {
    std::vector<int32_t> out;
    for (const DecorItemInfo& i : items) out.push_back(i.id);
    return out;
}

// The rules that read the game, handed the test's tables, profile and configuration as the night hands them.
class DecorListRulesTest : public night_test::NightRulesTest {
protected:
    // These helpers fetch the tables, profile and configuration at each call and keep nothing, so
    // a test can change the profile between two calls and compare the answers.
    static bool requirementMet(const DecorItemInfo& item) {
        return ListRules::isRequirementMet(*CSVManager::getInstance(), *PlayerProfile::getInstance(), item);
    }
    static std::string requirementName(const DecorItemInfo& item) {
        return ListRules::requirementName(*CSVManager::getInstance(), *PlayerProfile::getInstance(), item);
    }
    static ListRules::SwitchState switchStateFor(int32_t openFlags) {
        return ListRules::switchStateFor(*RemoteConfig::getInstance(), *PlayerProfile::getInstance(), openFlags);
    }
    static ListRules::RepairOutlook outlookFor(int32_t nextDay) {
        return ListRules::outlookFor(*CSVManager::getInstance(), *PlayerProfile::getInstance(), nextDay);
    }
    static std::string bundleTitle(const ListRules::Bundle& bundle) {
        return ListRules::bundleTitle(*CSVManager::getInstance(), *PlayerProfile::getInstance(), bundle);
    }
};

// ---- prerequisites ------------------------------------------------------------------------------------------------

TEST_F(DecorListRulesTest, EachItemNeedsItsUpgradeOrPlantFirstMatchWinning) {
    // The vase and the plant pot share the slot PP and the type DECORATION, so only the subtype
    // separates their needs. A table item is also typed DECORATION and still needs the tables. The
    // mascot and the vase have a need but an empty name for it.
    const struct {
        const char* what;
        DecorItemInfo item;
        Need need;
        const char* name;  // with nothing owned
    } cases[] = {
        {"tablet case", listItem(1, "0_SHOP_ITEM", "KITCHEN", "MYPAD", "MYPAD"), Need::MyPad, "MyPad"},
        {"plant pot", listItem(2, "0_SHOP_ITEM", "DECORATION", "PLANT_POT", "PP"), Need::PlantPot, "Eggplant Pot"},
        {"table set", listItem(3, "0_SHOP_ITEM", "TABLES", "TABLES", "TABLES"), Need::Tables, "More Tables"},
        {"table item", listItem(4, "0_SHOP_ITEM", "DECORATION", "T_ITEM", "T_ITEM"), Need::Tables, "More Tables"},
        {"warmer", listItem(5, "0_SHOP_ITEM", "KITCHEN", "WARMER", "WARMER"), Need::Warmer, "Pizza Warmer"},
        {"mascot", listItem(6, "6_OTHER_MASCOT", "MASCOT", "MASCOT", "MASCOT"), Need::Mascot, ""},
        {"vase", listItem(7, "0_SHOP_ITEM", "DECORATION", "FLOWER_VASE", "PP"), Need::Vase, ""},
        {"poster", listItem(8, "0_SHOP_ITEM", "DECORATION", "DECORATION", "WII"), Need::None, ""},
        // A tablet case filed under the tables is still a tablet case.
        {"tablet on a table", listItem(9, "0_SHOP_ITEM", "TABLES", "MYPAD", "WARMER"), Need::MyPad, "MyPad"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ListRules::requirementOf(c.item), c.need);
        EXPECT_EQ(requirementName(c.item), c.name);
        // Nothing is owned yet, so a requirement can count as met only where there is none; of
        // these cases that is the poster.
        EXPECT_EQ(requirementMet(c.item), c.need == Need::None);
    }
    // Each need met by its own thing only.
    profile()->activateUpgrade(WriteMode::Active, "MyPad");
    // The three needs are met in three ways: an upgrade switched on, a plant received and an
    // upgrade bought. The plant pot depends on the eggplant alone here.
    profile()->setPlantReceived("eggplant", true);
    PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).buy(WriteMode::Active, "MoreTables");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The warmer, the mascot and the vase were given nothing and must stay unmet. The tablet
        // case filed under the tables is met through MyPad, the need that won for it above.
        const bool met =
            c.need == Need::None || c.need == Need::MyPad || c.need == Need::PlantPot || c.need == Need::Tables;
        EXPECT_EQ(requirementMet(c.item), met);
    }
}

// The second argument says whether the item's requirement is met, the third whether tables are
// listed regardless. An item stays if it is owned, if its requirement is met, or if it is a table
// and the third argument is set.
TEST_F(DecorListRulesTest, SetListsKeepOwnedUsableAndAskedForTables) {
    const DecorItemInfo table = listItem(1, "0_SHOP_ITEM", "TABLES", "T_ITEM");
    const DecorItemInfo pot = listItem(2, "0_SHOP_ITEM", "DECORATION", "PLANT_POT");
    EXPECT_FALSE(ListRules::keepInSetList(table, false, false)) << "tables not bought, not asked for";
    EXPECT_TRUE(ListRules::keepInSetList(table, false, true)) << "an event panel lists its tables anyway";
    EXPECT_FALSE(ListRules::keepInSetList(pot, false, true)) << "the flag is for tables only";
    // Ownership is enough by itself: both flags are false and the table stays.
    EXPECT_TRUE(ListRules::keepInSetList(listItem(3, "0_SHOP_ITEM", "TABLES", "T_ITEM", "", true), false, false));
    EXPECT_TRUE(ListRules::keepInSetList(pot, true, false));
}

// Items 1 and 7 differ only in their slot, WII against CI, and get opposite answers, so category,
// type and subtype together do not settle whether a row can be switched on.
TEST_F(DecorListRulesTest, WhatASetListRowSwitchesOnAndWhatOnlyOneOfItsKindCan) {
    const struct {
        DecorItemInfo item;
        bool activatable;
    } cases[] = {
        {listItem(1, "0_SHOP_ITEM", "DECORATION", "DECORATION", "WII"), true},
        {listItem(2, "0_SHOP_ITEM", "DECORATION", "TIPS_JAR", "TJ"), false},
        {listItem(3, "0_SHOP_ITEM", "DECORATION", "COUNTER", "COUNTER"), false},
        {listItem(4, "1_SHOP_WALL", "WALL", "WALL", "WALL"), false},
        {listItem(5, "3_KITCHEN_PIZZABOX", "PIZZABOX", "PIZZABOX", "PIZZABOX"), false},
        {listItem(6, "0_SHOP_ITEM", "KITCHEN", "OVEN", "OVEN"), false},
        {listItem(7, "0_SHOP_ITEM", "DECORATION", "DECORATION", "CI"), false},
    };
    for (const auto& c : cases) EXPECT_EQ(ListRules::isSetListActivatable(c.item), c.activatable) << c.item.id;
}

// ---- orders -----------------------------------------------------------------------------------------------------------

TEST_F(DecorListRulesTest, BothOrdersPutWhatIsNotOwnedFirstAndKeepTiesInCatalogueOrder) {
    // The position in this list is the rank of a set: items of WINTER_22 go ahead of items of
    // GOLDEN_SET, and items of no listed set follow both.
    const std::vector<std::string> featured = {"WINTER_22", "GOLDEN_SET"};
    const std::vector<DecorItemInfo> catalogue = {
        listItem(1, "0_SHOP_ITEM", "DECORATION", "DECORATION", "", true, 500),                 // owned, plain
        listItem(2, "1_SHOP_WALL", "WALL", "WALL", "", false, 900),                            // a wall
        listItem(3, "0_SHOP_ITEM", "DECORATION", "DECORATION", "", false, 900),                // a shop item
        listItem(4, "0_SHOP_ITEM", "DECORATION", "DECORATION", "", false, 900),                // its twin: a tie
        listItem(5, "0_SHOP_ITEM", "DECORATION", "DECORATION", "", false, 900, "GOLDEN_SET"),  // featured second
        listItem(6, "0_SHOP_ITEM", "DECORATION", "DECORATION", "", true, 100, "WINTER_22"),    // owned, featured
        listItem(7, "0_SHOP_ITEM", "DECORATION", "DECORATION", "", false, 300, "WINTER_22"),   // featured first
        listItem(8, "0_SHOP_ITEM", "DECORATION", "DECORATION", "", false, 0),                  // free: cheapest
    };
    // A gem counts as 500 funds: one gem sorts after 400 funds, before 600.
    DecorItemInfo gem = listItem(9, "0_SHOP_ITEM", "DECORATION", "DECORATION");
    // Currency 1, amount 1: a single gem, replacing the empty cost list that would have made the
    // item free.
    gem.costs = {{1, 1}};
    // Each order sorts its own copy, so both start from catalogue order and the tie between 3 and
    // 4 is not already settled by the other sort.
    std::vector<DecorItemInfo> set = catalogue, type = catalogue;
    // Ownership is decided first, then the featured rank, then the category, then the price. In
    // the set list 8 (free) leads 3 and 4 (900 each), and the wall 2 follows although it costs the
    // same 900. In the type list the wall comes before even the free item 8, so category outranks
    // price.
    ListRules::sortForSetList(set, featured);
    ListRules::sortForTypeList(type, featured);
    // Set list: featured first among the unowned; shop items before walls; owned items by their featured place.
    EXPECT_EQ(idsOf(set), (std::vector<int32_t>{7, 5, 8, 3, 4, 2, 6, 1}));
    // Type list: the same, but walls before shop items, and owned items ignore the featured sets (price decides).
    EXPECT_EQ(idsOf(type), (std::vector<int32_t>{7, 5, 2, 8, 3, 4, 6, 1}));
    // With no featured sets the price decides: the gem's 500 is below 600, so it comes first, but
    // above 400, so it does not.
    EXPECT_TRUE(ListRules::comesBeforeInSetList(gem, listItem(10, "0_SHOP_ITEM", "", "", "", false, 600), {}));
    EXPECT_FALSE(ListRules::comesBeforeInSetList(gem, listItem(11, "0_SHOP_ITEM", "", "", "", false, 400), {}));
    // Equal items must compare false both ways round. Standard sorting needs a strict order, and a
    // stable sort can keep catalogue order only if neither twin claims to come first.
    EXPECT_FALSE(ListRules::comesBeforeInSetList(catalogue[2], catalogue[3], featured)) << "a tie is no order";
    EXPECT_FALSE(ListRules::comesBeforeInSetList(catalogue[3], catalogue[2], featured));
}

// The flag after each category says whether it has news. By order alone b (0) precedes a (1); news
// on a reverses that, and the last check asks the same question from the other side so the two
// answers cannot contradict each other.
TEST_F(DecorListRulesTest, TabsWithNewsComeFirstThenByTheirOrder) {
    DecorCategory a("A", "", ""), b("B", "", "");
    a.order = 1;
    b.order = 0;
    EXPECT_TRUE(ListRules::comesBeforeCategory(b, false, a, false));
    EXPECT_FALSE(ListRules::comesBeforeCategory(a, false, b, false));
    EXPECT_TRUE(ListRules::comesBeforeCategory(a, true, b, false));
    EXPECT_FALSE(ListRules::comesBeforeCategory(b, false, a, true));
}

// ---- switching tonight --------------------------------------------------------------------------------------------

TEST_F(DecorListRulesTest, WhatMayNotBeSwitchedTonight) {
    // The pot and the vase share one slot, so what may be done with one depends on the state of
    // the other. The oven and the poster stand outside that pair.
    const DecorItemInfo pot = listItem(1, "0_SHOP_ITEM", "DECORATION", "PLANT_POT", "PP");
    const DecorItemInfo vase = listItem(2, "0_SHOP_ITEM", "DECORATION", "FLOWER_VASE", "PP");
    const DecorItemInfo oven = listItem(3, "0_SHOP_ITEM", "KITCHEN", "OVEN", "OVEN");
    const DecorItemInfo poster = listItem(4, "0_SHOP_ITEM", "DECORATION", "DECORATION", "WII");
    const std::string cant = "night_menu_decor_cant_switch", keeping = "night_menu_decor_zariz_keeping";
    // In each state the first flag means the night was opened away from a day's end, the second
    // that the vase is out and the third that the vase is frozen. The expected strings are text
    // keys; an empty one means nothing prevents the switch.
    const struct {
        const char* when;
        ListRules::SwitchState state;
        std::string pot, vase, oven;
    } cases[] = {
        {"day's end", {false, true, false, true}, "", "", ""},
        {"during a day, vase out", {true, true, false, true}, cant, "", cant},
        {"during a day, vase away", {true, false, false, true}, "", cant, cant},
        {"vase frozen at a day's end", {false, false, true, true}, keeping, "", ""},
        {"vase frozen during a day", {true, true, true, true}, keeping, "", cant},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        // During a day the pot is refused while the vase is out, and the vase while it is away. A
        // frozen vase outranks this: the pot then gets the keeping line even during a day, and the
        // vase itself gets no line.
        EXPECT_EQ(ListRules::switchLockLine(pot, c.state), c.pot);
        EXPECT_EQ(ListRules::switchLockLine(vase, c.state), c.vase);
        EXPECT_EQ(ListRules::switchLockLine(oven, c.state), c.oven);
        // An ordinary decoration may be switched in all five states.
        EXPECT_EQ(ListRules::switchLockLine(poster, c.state), "");
    }
    // The night's entry flags: only a night opened during a day (not from the title) counts as away.
    EXPECT_FALSE(switchStateFor(2).awayFromDayEnd) << "a day's end";
    // As sums of bits, 3 is 1+2, 11 is 1+2+8 and 19 is 1+2+16. The results fit the 1 bit meaning
    // away from a day's end unless the 8 bit is set too, while 16 changes nothing.
    EXPECT_TRUE(switchStateFor(3).awayFromDayEnd) << "the pause menu";
    EXPECT_FALSE(switchStateFor(11).awayFromDayEnd) << "the title";
    EXPECT_TRUE(switchStateFor(19).awayFromDayEnd) << "an event popup";
}

TEST_F(DecorListRulesTest, GardenDecorationsWaitForTheGarden) {
    const DecorItemInfo arch = listItem(1, "5_GARDEN_ITEM", "GARDEN", "GARDEN", "G_ARCH");
    // A state left at its defaults counts the garden as not yet open. It locks garden items only,
    // as the shop item below shows.
    ListRules::SwitchState state;
    EXPECT_TRUE(ListRules::isGardenLocked(arch, state));
    EXPECT_FALSE(ListRules::isGardenLocked(listItem(2, "0_SHOP_ITEM", "DECORATION", "DECORATION"), state));
    // The state is a snapshot, so after the profile changes it has to be built again through
    // switchStateFor; the one above would still say locked.
    profile()->setChapter4GardenGarlicTutorialDone(true);
    EXPECT_FALSE(ListRules::isGardenLocked(arch, switchStateFor(2)));
}

// ---- topping looks and emblems --------------------------------------------------------------------------------------

TEST_F(DecorListRulesTest, LooksGoWithTheirToppingAndAnUnknownCodeIsLeftOut) {
    // A look carries its topping's code in the slot field, and this map turns the code into the
    // topping's id.
    const std::map<std::string, int32_t> codes = {{"pe", 3}, {"mu", 5}};
    const std::vector<DecorItemInfo> skins = {listItem(1, "9_TOPPING_SKIN", "", "TOPPING_SKIN", "mu"),
                                              listItem(2, "9_TOPPING_SKIN", "", "TOPPING_SKIN", "pe"),
                                              listItem(3, "9_TOPPING_SKIN", "", "TOPPING_SKIN", "zz"),
                                              listItem(4, "9_TOPPING_SKIN", "", "TOPPING_SKIN", "mu"),
                                              listItem(5, "9_TOPPING_SKIN", "", "TOPPING_SKIN", "mu")};
    std::vector<std::string> unknown;
    // Look 1 (mu) opens the group of topping 5 and look 2 (pe) the group of topping 3. Look 3 (zz)
    // has no id and goes to the unknown list, then looks 4 and 5 join the first group. Topping 5
    // therefore precedes 3 despite its higher id.
    const std::vector<ListRules::SkinGroup> groups = ListRules::groupSkins(skins, codes, &unknown);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].toppingId, 5) << "in the order of each topping's first look";
    EXPECT_EQ(idsOf(groups[0].skins), (std::vector<int32_t>{1, 4, 5}));
    EXPECT_EQ(groups[1].toppingId, 3);
    EXPECT_EQ(unknown, std::vector<std::string>{"zz"});
    EXPECT_TRUE(ListRules::groupSkins({}, codes, nullptr).empty());

    // Looks are free only on the offer's own night. An offer of 0 means there is none, so 0 on
    // night 0 is not free even though the numbers match.
    const struct {
        uint32_t offer;
        int32_t night;
        bool free;
    } nights[] = {{7, 7, true}, {7, 6, false}, {0, 0, false}, {0, 5, false}};
    for (const auto& n : nights)
        EXPECT_EQ(ListRules::areSkinsFree(n.offer, n.night), n.free) << n.offer << "/" << n.night;
}

TEST_F(DecorListRulesTest, OneEmblemIsActiveOrNone) {
    const std::vector<DecorItemInfo> emblems = {listItem(1, "8_SHOP_TROPHY", "TROPHY", "TROPHY"),
                                                listItem(4, "8_SHOP_TROPHY", "TROPHY", "TROPHY")};
    // The answer is a place in the list, not an id: emblem 4 stands second, so its index is 1. An
    // id found nowhere gives -1.
    EXPECT_EQ(ListRules::activeEmblemIndex(emblems, 4), 1);
    EXPECT_EQ(ListRules::activeEmblemIndex(emblems, 0), -1) << "the stored default matches nothing";
    EXPECT_EQ(ListRules::activeEmblemIndex(emblems, 9), -1);
    // This emblem is not marked owned; having no cost is what makes it count.
    EXPECT_TRUE(ListRules::ownedOrFree(listItem(1, "8_SHOP_TROPHY", "TROPHY", "TROPHY"))) << "a free emblem is owned";
    EXPECT_FALSE(ListRules::ownedOrFree(listItem(4, "8_SHOP_TROPHY", "TROPHY", "TROPHY", "", false, 15000)));
}

// ---- repairs ----------------------------------------------------------------------------------------------------------

TEST_F(DecorListRulesTest, TheRepairsTheNextDayNeeds) {
    using Outlook = ListRules::RepairOutlook;
    // The numbers are the oven's condition, the thieves' and the bugs' chances and the warmer's
    // level, then whether the window wash is due. Each case moves away from a shop that needs
    // nothing, {100, 0, 0, 4, false}. The edges are exact: the oven is due at 50 but not at 51,
    // the warmer at 1 but not at 2.
    const struct {
        const char* what;
        Outlook outlook;
        std::vector<std::string> due;
    } cases[] = {
        {"nothing worn", {100, 0, 0, 4, false}, {}},
        {"oven at 51", {51, 0, 0, 4, false}, {}},
        {"oven at 50", {50, 0, 0, 4, false}, {"OvenRepair"}},
        {"warmer with 2", {100, 0, 0, 2, false}, {}},
        {"warmer with 1", {100, 0, 0, 1, false}, {"WarmerRepair"}},
        {"thieves and bugs", {100, 0.1f, 0.2f, 4, false}, {"LocksRepair", "BugSpray"}},
        {"the window alone", {100, 0, 0, 4, true}, {"WindowWash"}},
        {"everything, in list order",
         {10, 0.5f, 0.5f, 0, true},
         {"OvenRepair", "LocksRepair", "BugSpray", "WarmerRepair", "WindowWash"}},
    };
    // The whole list is compared, so a repair too many fails as surely as a missing one, and the
    // order counts.
    for (const auto& c : cases) EXPECT_EQ(ListRules::dueRepairs(c.outlook), c.due) << c.what;
}

TEST_F(DecorListRulesTest, TheWindowWashIsDueWhileThePosterOfferRuns) {
    profile()->setDay(20);
    EXPECT_FALSE(outlookFor(21).windowWashDue) << "no offer";
    // An offer from day 18 still runs on day 21, whereas one set for day 25 has not begun.
    profile()->setRevovureOffer(18);
    EXPECT_TRUE(outlookFor(21).windowWashDue);
    profile()->setRevovureOffer(25);
    EXPECT_FALSE(outlookFor(21).windowWashDue) << "the offer comes later";
    // The cast wraps to 4294967295, the largest unsigned value, which marks a poster that is gone.
    // Read as a signed number it would be -1 and lie before day 21, so it must not be taken for an
    // offer already running.
    profile()->setRevovureOffer(static_cast<uint32_t>(-1));
    EXPECT_FALSE(outlookFor(21).windowWashDue) << "the poster is gone";
}

// ---- gadgets -----------------------------------------------------------------------------------------------------------

TEST_F(DecorListRulesTest, GadgetsFromTheirProgressAndTheGlueOnlyOnAWholeOven) {
    const std::vector<DrPriceItem> table = CSVManager::getInstance()->getDrPriceItems();
    ASSERT_FALSE(table.empty());
    // The first progress comes from the game's own table, so the checks around it hold if the
    // table's numbers change.
    const int32_t first = GardenGadgets(*CSVManager::getInstance(), *PlayerProfile::getInstance()).firstProgress();
    EXPECT_TRUE(ListRules::offeredGadgets(table, first - 1).empty());
    const std::vector<DrPriceItem> atFirst = ListRules::offeredGadgets(table, first);
    ASSERT_FALSE(atFirst.empty());
    // Nothing was on sale one step earlier, so whatever is offered now must start at exactly this
    // progress, which the table keeps in number2.
    for (const DrPriceItem& gadget : atFirst) EXPECT_EQ(gadget.number2, first);
    // By 1000 every gadget in the table is on sale; offeredGadgets has no upper end.
    EXPECT_EQ(ListRules::offeredGadgets(table, 1000).size(), table.size());

    EXPECT_FALSE(ListRules::gadgetsTabShown(first - 1, first));
    EXPECT_TRUE(ListRules::gadgetsTabShown(first, first));
    // The tab does have an upper end: 44 is the last progress that shows it and 45 hides it,
    // whatever offeredGadgets would still list.
    EXPECT_TRUE(ListRules::gadgetsTabShown(44, first));
    EXPECT_FALSE(ListRules::gadgetsTabShown(45, first));

    EXPECT_TRUE(ListRules::gadgetInEffect("oven_glue", true, 100));
    EXPECT_FALSE(ListRules::gadgetInEffect("oven_glue", true, 99)) << "bought, but the oven wore down again";
    // Only the glue looks at the oven. Another gadget works with the oven at 10 once bought, and
    // an unbought one does nothing even at 100.
    EXPECT_TRUE(ListRules::gadgetInEffect("mountain_rain", true, 10));
    EXPECT_FALSE(ListRules::gadgetInEffect("mountain_rain", false, 100));
}

// ---- bundles ----------------------------------------------------------------------------------------------------------

TEST_F(DecorListRulesTest, ThirtyTwoBundlesBeforeTheGardenAndFortyEightAfterEachWithATitle) {
    // The garden adds 16 bundles to these 32. The add-ons tab's test counts the same 32 rows plus
    // a background, so a changed table has to be matched in both places.
    EXPECT_EQ(ListRules::listedBundles(false).size(), 32u);
    const std::vector<ListRules::Bundle> all = ListRules::listedBundles(true);
    ASSERT_EQ(all.size(), 48u);
    for (size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(all[i].titleKey);
        // Icons are numbered from 1 in list order, so the first bundle has icon 1 and the last 48.
        // A bundle inserted midway shifts the number expected of all that follow.
        EXPECT_EQ(all[i].icon, int32_t(i + 1));
        EXPECT_FALSE(bundleTitle(all[i]).empty()) << "every title is in its table";
    }
    // A key found in no table gives an empty title, with the dlc_ prefix or without it. That is
    // what lets the loop above notice a missing title.
    EXPECT_EQ(bundleTitle({0, "dlc_no_such_bundle", false}), "");
    EXPECT_EQ(bundleTitle({0, "no_such_bundle_title", false}), "");
}

}  // namespace decor_list_rules_test
