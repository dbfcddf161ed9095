// The night shop's lists as the player sees them: the repairs due (and the paper when none is), a decoration tab
// with its requirement line, one active emblem, the topping looks and their chooser, the gadgets, the flowers,
// the locks of a night opened during a day, and the Repairs and a decoration tab tried with the mouse.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/ShopDecorProfile.h"
#include "core/CSVManager.h"
#include "core/NumberFormat.h"
#include "engine/render/ArtLibrary.h"
#include "night/SkinsMenuPopup.h"
#include "engine/scene/Label.h"
#include "engine/ui/ScrollView.h"
#include "night/NMVItemDecorations.h"
#include "night/NightMenuRules.h"
#include "night/NMVItemRepairs.h"
#include "night/NMVItemToppings.h"
#include "night_shop/NightShopFixture.h"
#include "core/PlayerProfile.h"
#include "game/toppings/PlayerToppings.h"
#include "game/toppings/ToppingSkins.h"
#include "game/upgrades/PlayerUpgrades.h"

namespace night_lists_test {

using night_shop_test::NightShopTest;

// The rows of a panel's list, in list order.
template <class Row>
std::vector<Row*> rowsOf(engine::Node* panel) {
    // A missing panel, or one that is no scroll view, gives an empty list just as an empty tab
    // does. A test that must tell them apart has to look for the panel itself.
    std::vector<Row*> rows;
    auto* list = dynamic_cast<engine::ui::ScrollView*>(panel);
    if (!list) return rows;
    // The rows hang on the scroll view's inner container, not on the view. Children of another
    // type, such as a message label, are passed over by the cast.
    for (engine::Node* child : list->getInnerContainer()->getChildren())
        if (auto* row = dynamic_cast<Row*>(child)) rows.push_back(row);
    return rows;
}

// Tests the node's own visible flag and that it is attached to a parent; a hidden ancestor is not
// noticed. A null node counts as not shown, so optional buttons can be passed straight in.
bool shows(engine::Node* node) { return node && node->isVisible() && node->getParent(); }

// Fixture that reads the lists out of the night kept in night_. A test must store each night it
// opens there before asking for rows, because the panels are searched for below that node.
class NightLists : public NightShopTest {
protected:
    // The key is the tab's name without its prefix, so "TABLES" finds "panel_TABLES". The row type
    // must match the tab: repairs and toppings have their own, and the default would find none of
    // them.
    template <class Row = NMVItemDecorations>
    std::vector<Row*> panelRows(const std::string& key) {
        return rowsOf<Row>(named(night_, "panel_" + key));
    }
    template <class Row = NMVItemDecorations>
    Row* rowTagged(const std::string& key, int32_t tag) {
        // Gives the first row with the tag, or null when the tab does not list it. For decorations
        // the tag is the decoration's id.
        for (Row* row : panelRows<Row>(key))
            if (row->getTag() == tag) return row;
        return nullptr;
    }
    // Points to the night opened last. After another opening, rows must be fetched again instead
    // of being kept from the earlier night.
    NightLayer* night_ = nullptr;
};

// Every upgrade the night menu can list shows its own icon ("icons/" + picture): a row without one is a blank disc.
TEST_F(NightLists, EveryUpgradePictureHasAnIcon) {
    for (const UpgradeInfo& upgrade : CSVManager::getInstance()->getUpgrades()) {
        // Searching backwards from position 0 can only match at the very start, so this keeps the
        // pictures beginning with "upgrade_" and skips the others.
        if (upgrade.picture.rfind("upgrade_", 0) != 0) continue;
        EXPECT_NE(engine::ArtLibrary::getInstance()->findFrame("icons/" + upgrade.picture), nullptr) << upgrade.picture;
    }
}

// ---- repairs --------------------------------------------------------------------------------------------------------

TEST_F(NightLists, NothingDueShowsThePaperAndAWornOvenItsRepairAtThePriceItCosts) {
    // Repaired on day 5 and visited on day 5, the oven has no wear, so the repairs list must be
    // empty.
    profile()->setLastOvenRepair(5);
    night_ = openShop(5, 1000000);
    EXPECT_TRUE(panelRows<NMVItemRepairs>("REPAIRS").empty());
    auto* line = named<engine::Label>(night_, "noRepairsLabel");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->getString(), "No repairs needed.");

    // Now 19 days lie between the repair and the visit, which makes the oven due. It must be the
    // first row, and the line saying that nothing is needed must be gone.
    profile()->setLastOvenRepair(1);
    night_ = openShop(20, 1000000);
    const std::vector<NMVItemRepairs*> rows = panelRows<NMVItemRepairs>("REPAIRS");
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front()->getName(), "OvenRepair");
    EXPECT_EQ(named(night_, "noRepairsLabel"), nullptr);
    // What the row asks is what the purchase takes.
    AdvButton* buy = rows.front()->getBuyButton();
    ASSERT_TRUE(buy && buy->getCaption());
    EXPECT_EQ(buy->getCaption()->getString(), formatPrice(PriceEntries{{Price::kFunds, 2000}}));
    // The purchase goes through the row's own button, so the caption, the amount taken and the
    // recorded day are checked on one and the same row.
    buy->performClick();
    EXPECT_EQ(profile()->getFunds(), 1000000 - 2000);
    EXPECT_EQ(profile()->getLastOvenRepair(), 20u);
}

// ---- a decoration tab ------------------------------------------------------------------------------------------------

TEST_F(NightLists, TablesWaitForTheirUpgradeAndAnOwnedPotSaysWhatItNeeds) {
    constexpr int32_t kCactus = 64, kBistro = 56, kCandles = 59;
    // The cactus is owned while the eggplant has not come yet. Owning the piece is not enough to
    // use it, and this is the state that brings up the requirement line.
    profile()->unlockDecor(kCactus, WriteMode::Active);
    night_ = openShop(20, 1000000);
    EXPECT_TRUE(panelRows("TABLES").empty()) << "no table is listed before the tables upgrade";
    NMVItemDecorations* cactus = rowTagged("DECORATION", kCactus);
    ASSERT_NE(cactus, nullptr);
    ASSERT_NE(cactus->getDescriptionLabel(), nullptr);
    EXPECT_EQ(cactus->getDescriptionLabel()->getString(), "Requires Eggplant Pot");
    // None of the four buttons may show on a waiting pot: it is already owned, so it cannot be
    // bought, and it cannot be switched on yet either.
    for (AdvButton* button : {cactus->getBuyButton(), cactus->getActivateButton(), cactus->getActivatedButton(),
                              cactus->getPreviewButton()})
        EXPECT_FALSE(shows(button));
    const std::vector<NMVItemDecorations*> rows = panelRows("DECORATION");
    // With a single row the front and the back would be the same piece, and the two ownership
    // checks could not both hold.
    ASSERT_GT(rows.size(), 1u);
    EXPECT_FALSE(rows.front()->getItem().owned) << "what is not owned comes first";
    EXPECT_TRUE(rows.back()->getItem().owned);

    // The upgrade is bought on the profile and not in the shop. The night is then opened anew, and
    // the lists are read from that one.
    PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).buy(WriteMode::Active, "MoreTables");
    profile()->setPlantReceived("eggplant", true);
    night_ = openShop(20, 1000000);
    EXPECT_NE(rowTagged("TABLES", kBistro), nullptr);
    EXPECT_NE(rowTagged("TABLES", kCandles), nullptr);
    cactus = rowTagged("DECORATION", kCactus);
    ASSERT_NE(cactus, nullptr);
    // Both a missing label and an empty one count as no requirement.
    EXPECT_TRUE(cactus->getDescriptionLabel() == nullptr || cactus->getDescriptionLabel()->getString().empty());
    EXPECT_TRUE(shows(cactus->getActivateButton())) << "a pot is switched once the eggplant came";
}

// The title's popups and the pause menu ask for tabs by what they sell: "COUNTERS" opens the shop's dressing
// with its counters, "SKINS_DIALOGUE" the speech bubbles, from the title (11) and mid-day as a single panel (19).
TEST_F(NightLists, ATabAskedForByWhatItSellsOpensTheGroupThatHoldsIt) {
    const struct {
        int32_t flags;
        const char* asked;
        const char* shown;
        const char* subType;
    } cases[] = {{11, "COUNTERS", "DECORATION", "COUNTER"},
                 {19, "COUNTERS", "DECORATION", "COUNTER"},
                 {11, "SKINS_DIALOGUE", "DIALOGUE_BUBBLE", "DIALOGUE_BUBBLE"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.flags) + " " + c.asked);
        profile()->setDay(20);
        night_ = openNight(DayReceipt(), c.flags, c.asked);
        ASSERT_NE(night_, nullptr);
        engine::Node* panel = named(night_, std::string("panel_") + c.shown);
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(shows(panel));
        const std::vector<NMVItemDecorations*> rows = panelRows(c.shown);
        // The dressing mixes several kinds of pieces, so one row of the wanted kind is enough;
        // asking it of the whole list would fail on the other groups.
        EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](NMVItemDecorations* row) {
            return row->getItem().subType == c.subType;
        })) << "the group lists what was asked for";
    }
}

// A group of the shop's dressing asked for by its key opens the dressing with the group's first piece in view,
// wherever the list puts it; a key the list does not hold leaves the list at its start.
TEST_F(NightLists, ADecorationGroupKeyOpensOnThatGroup) {
    profile()->setPlantReceived("eggplant", true);   // the pots are listed once the eggplant came
    profile()->unlockDecor(317, WriteMode::Active);  // the vase is listed to its owner only
    // Gathers over all groups whether the list ever moved. Without it the checks in the loop would
    // also pass for a list so short that it never needs to scroll.
    bool scrolled = false;
    for (const char* group : {"COUNTERS", "COUNTER_ITEMS", "OPENSIGNS", "PLANT_POTS", "VASES", "WINDOWS", "ITEMS"}) {
        SCOPED_TRACE(group);
        profile()->setDay(20);
        night_ = openNight(DayReceipt(), 11, group);
        ASSERT_NE(night_, nullptr);
        auto* list = dynamic_cast<engine::ui::ScrollView*>(named(night_, "panel_DECORATION"));
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(shows(list));
        // Finds the group's leftmost row by its position, because the order of the children need
        // not be the order on screen.
        NMVItemDecorations* first = nullptr;
        for (NMVItemDecorations* row : panelRows("DECORATION"))
            if (NightMenuRules::isInDecorationGroup(group, row->getItem()) &&
                (!first || row->getPositionX() < first->getPositionX()))
                first = row;
        ASSERT_NE(first, nullptr) << "the dressing lists the group";
        // The container's position is zero at the start and negative once scrolled. A row at 900
        // in a list shifted by -850 therefore stands at 50 in the view.
        const float shift = list->getInnerContainer()->getPositionX();
        const float left = first->getPositionX() + shift;
        EXPECT_GE(left, 0.0f);
        // The right edge is allowed one unit over the view's width, so that rounding in the layout
        // does not fail the test.
        EXPECT_LT(left + first->getBoundingBox().size.width, list->getContentSize().width + 1.0f)
            << "the group's first piece shows whole";
        scrolled = scrolled || shift < 0;
    }
    EXPECT_TRUE(scrolled) << "some group lies beyond the list's first view";

    night_ = openNight(DayReceipt(), 11, "SKINS_DIALOGUE");
    auto* bubbles = dynamic_cast<engine::ui::ScrollView*>(named(night_, "panel_DIALOGUE_BUBBLE"));
    ASSERT_NE(bubbles, nullptr);
    // The bubbles stay unshifted: the key picks their tab, but no decoration group inside it.
    EXPECT_EQ(bubbles->getInnerContainer()->getPositionX(), 0.0f);
}

// A decoration tab with nothing to list (the tables before their upgrade) says so instead of showing a blank
// board; a tab with pieces shows no such line.
TEST_F(NightLists, AnEmptyDecorationTabSaysThereIsNothingHereYet) {
    night_ = openShop(20, 1000000);
    ASSERT_TRUE(panelRows("TABLES").empty());
    // The message is searched for inside the tables' panel, so one belonging to another tab cannot
    // be taken for it.
    auto* message = dynamic_cast<engine::Label*>(named(named(night_, "panel_TABLES"), "emptyTabMessage"));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->getString(), CSVManager::getInstance()->getMiscLine("night_menu_empty_tab"));
    // Two empty strings would compare equal in the line above, so the text must also have
    // something in it.
    EXPECT_FALSE(message->getString().empty());
    EXPECT_EQ(named(named(night_, "panel_DECORATION"), "emptyTabMessage"), nullptr);
}

// ---- emblems ----------------------------------------------------------------------------------------------------------

TEST_F(NightLists, OneEmblemIsActiveAndPressingAnotherMovesIt) {
    // The stands are given, never sold: only those the player has are listed.
    for (int id : {1, 2, 3}) profile()->unlockEmblem(id);
    profile()->setActiveTrophyEmblem(2);
    night_ = openShop(20, 1000000);
    // Collects the tags of the rows marked as active. The rows are fetched on every call, so the
    // same helper serves after a click and after the shop has been opened again.
    const auto active = [this] {
        std::vector<int32_t> tags;
        for (NMVItemDecorations* row : panelRows("TROPHY"))
            if (shows(row->getActivatedButton())) tags.push_back(row->getTag());
        return tags;
    };
    ASSERT_GE(panelRows("TROPHY").size(), 3u);
    EXPECT_EQ(active(), std::vector<int32_t>{2});
    NMVItemDecorations* gold = rowTagged("TROPHY", 1);
    ASSERT_TRUE(gold && shows(gold->getActivateButton())) << "a free emblem is the player's";
    // The mark must move at once in the open shop: the list is read again without a new opening,
    // and it must hold emblem 1 alone, without the old 2.
    gold->getActivateButton()->performClick();
    EXPECT_EQ(active(), std::vector<int32_t>{1});
    EXPECT_EQ(profile()->getActiveTrophyEmblem(), 1u);

    // Zero is no emblem's id, so no row may be marked, although the three unlocked emblems are
    // still listed.
    profile()->setActiveTrophyEmblem(0);
    night_ = openShop(20, 1000000);
    EXPECT_TRUE(active().empty()) << "the stored default matches no emblem";
}

// ---- topping looks ---------------------------------------------------------------------------------------------------

TEST_F(NightLists, OneRowPerToppingAndItsChooserKeepsTheLookSelected) {
    // These are numbers of two kinds: 3 is the topping's id, 2 the id of the look chosen for it.
    constexpr int32_t kPepperoni = 3, kStarPepperoni = 2;
    night_ = openShop(20, 1000000);
    const std::vector<NMVItemToppings*> rows = panelRows<NMVItemToppings>("TOPPING_SKIN");
    ASSERT_FALSE(rows.empty());
    NMVItemToppings* pepperoni = nullptr;
    for (NMVItemToppings* row : rows) {
        // Tag and topping id must agree on every row, since a row can then be found by either.
        EXPECT_EQ(row->getTag(), row->getToppingId());
        if (row->getToppingId() == kPepperoni) pepperoni = row;
    }
    ASSERT_NE(pepperoni, nullptr);
    AdvButton* select = pepperoni->getBuyButton();
    ASSERT_TRUE(select && select->getCaption());
    EXPECT_EQ(select->getCaption()->getString(), "Select");
    // The button that buys on other rows is captioned "Select" here, and pressing it opens the
    // chooser instead of charging anything.
    select->performClick();
    auto* chooser = named<SkinsMenuPopup>("skinsMenu");
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->getPageCount(), 2) << "the topping's own look and the star";
    EXPECT_EQ(chooser->getPage(), 0);
    EXPECT_NE(chooser->getPreviewZuzuz(), nullptr) << "a baked sample on the card";
    auto* right = named<AdvButton>(chooser, "right");
    ASSERT_NE(right, nullptr);
    // With two pages the right arrow goes from 0 to 1 and back to 0, and the left arrow goes from
    // 0 to 1. Both directions wrap, so neither arrow runs into an end.
    right->performClick();
    EXPECT_EQ(chooser->getPage(), 1);
    right->performClick();
    EXPECT_EQ(chooser->getPage(), 0) << "wraps round";
    named<AdvButton>(chooser, "left")->performClick();
    EXPECT_EQ(chooser->getPage(), 1) << "and back";
    // The page and the stored look are different numbers: page 1 is selected, but id 2 is saved.
    // The look must also be known by its name, which is read from a separate object.
    chooser->getSelectButton()->performClick();
    EXPECT_EQ(PlayerToppings(*GameManager::getInstance(), *PlayerProfile::getInstance()).itemSkinId(kPepperoni),
              kStarPepperoni);
    EXPECT_EQ(ToppingSkins::getInstance()->get(kPepperoni), "pe_star");
}

TEST(SkinsMenuPages, WrapBothWays) {
    const struct {
        // The wrap below zero is the case to watch: page 0 with step -1 of 3 must give 2, while a
        // plain remainder gives -1 in C++. A single page stays at 0 in both directions, and a step
        // of 0 changes nothing.
        int32_t page, step, count, after;
    } cases[] = {{0, 1, 3, 1}, {2, 1, 3, 0}, {0, -1, 3, 2}, {0, -1, 1, 0}, {0, 1, 1, 0}, {1, 0, 3, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(SkinsMenuPopup::pageAfter(c.page, c.step, c.count), c.after) << c.page << " " << c.step;
}

// ---- gadgets and flowers -------------------------------------------------------------------------------------------

TEST_F(NightLists, GadgetsFromTheirProgressAndTheGlueShowsAgainOnAWornOven) {
    // Progress 32 lies in the part of the story that offers gadgets; 45, used further down, lies
    // beyond it.
    profile()->setChapter4Progress(32);
    profile()->setLastOvenRepair(1);
    // The entry records the day of purchase, so the glue counts as bought on day 20. The oven's
    // last repair on day 1 is what still makes it wanted.
    profile()->setDrPrice("oven_glue", 20);
    night_ = openShop(20, 1000000);
    std::vector<std::string> names;
    for (NMVItemRepairs* row : panelRows<NMVItemRepairs>("PRICE_ITEMS")) names.push_back(row->getName());
    // The comparison covers the order as well as the names, so a gadget added at this progress or
    // moved in the list changes the result.
    EXPECT_EQ(names, (std::vector<std::string>{"mountain_rain", "oven_glue"}));
    auto* glue = dynamic_cast<NMVItemRepairs*>(named(named(night_, "panel_PRICE_ITEMS"), "oven_glue"));
    ASSERT_NE(glue, nullptr);
    EXPECT_TRUE(shows(glue->getBuyButton())) << "bought, but the oven is worn again";
    EXPECT_FALSE(shows(glue->getCheckmark()));

    profile()->setChapter4Progress(45);
    night_ = openShop(20, 1000000);
    // The panel itself must be gone, not merely empty.
    EXPECT_EQ(named(night_, "panel_PRICE_ITEMS"), nullptr) << "past the gadgets' part of the story";
}

TEST_F(NightLists, TheFlowersTabMarksTheNextFlowerOnly) {
    night_shop_test::turnOn({"MOTHERS_DAY_23"});
    // The event's progress, the failed flower and the plant's state are all set before the shop
    // opens, because they decide what the tab lists.
    profile()->setEventProgress("MOTHERS_DAY_23_EVENT", 4);
    profile()->setBool("MOTHERS_DAY_23_EVENT_FAILED_FLOWER", true, true);
    profile()->setPlantState("flower", 3);
    night_ = openShop(20, 1000000);
    // Returns the names of the rows with a checkmark and, on each call, also checks that no row
    // offers a purchase.
    const auto chosen = [this] {
        std::vector<std::string> names;
        for (NMVItemDecorations* row : panelRows("MOTHERS_DAY_22_FLOWERS")) {
            EXPECT_FALSE(shows(row->getBuyButton())) << "nothing is paid for a flower";
            if (shows(row->getCheckmark())) names.push_back(row->getName());
        }
        return names;
    };
    // The count comes first: without it, a missing tab would pass for one with nothing chosen. The
    // tab's key says 22 although the event's entries say 23, so neither can be derived from the
    // other.
    ASSERT_EQ(panelRows("MOTHERS_DAY_22_FLOWERS").size(), 3u);
    EXPECT_TRUE(chosen().empty()) << "none chosen yet";
    // The choice is stored by the flower's name, which is also the name of its row. The shop is
    // opened again before the mark is looked for.
    profile()->setString("MOTHERS_DAY_23_EVENT_NEXT_FLOWER", "MOONFLOWER", false);
    night_ = openShop(20, 1000000);
    EXPECT_EQ(chosen(), std::vector<std::string>{"MOONFLOWER"});
}

// ---- a night opened during a day ------------------------------------------------------------------------------------

TEST_F(NightLists, DuringADayTheOvenStaysAndAtADaysEndItMayBeSwitched) {
    constexpr int32_t kBrickOven = 465;
    profile()->setDay(20);
    // The night asked for the toppings, yet the kitchen's rows can be read as well, so the lock is
    // checked without switching tabs.
    night_ = openNight(DayReceipt(), NightLayer::FLAG_SHOP_ONLY | NightLayer::FLAG_FROM_CALLER, "TOPPINGS");
    NMVItemDecorations* oven = rowTagged("KITCHEN", kBrickOven);
    ASSERT_NE(oven, nullptr);
    EXPECT_TRUE(oven->locked);
    // The only difference from the first opening is the added previous-day flag, so that flag
    // alone must release the oven.
    night_ = openNight(DayReceipt(),
                       NightLayer::FLAG_SHOP_ONLY | NightLayer::FLAG_FROM_CALLER | NightLayer::FLAG_PREVIOUS_DAY,
                       "TOPPINGS");
    oven = rowTagged("KITCHEN", kBrickOven);
    ASSERT_NE(oven, nullptr);
    EXPECT_FALSE(oven->locked) << "opened from the title";
}

// ---- by mouse ---------------------------------------------------------------------------------------------------------

TEST_F(NightLists, RepairsAndTheTablesTabByMouse) {
    // The scene is run directly and night_ stays null here. Rows are therefore taken from panels
    // found in the running scene, not through the fixture's panelRows.
    Harness::runScene(createShopDecorScene());
    stepFrames(2);
    EXPECT_TRUE(showing("panel_DECORATION")) << "it opens on the decorations";
    ASSERT_TRUE(click("REPAIRS"));
    ASSERT_TRUE(showing("panel_REPAIRS"));
    // The row is looked up inside the repairs panel, so a node of the same name elsewhere does not
    // count.
    EXPECT_TRUE(showing(named(named("panel_REPAIRS"), "OvenRepair"))) << "the oven is due";
    // Two clicks are needed to come back from the repairs: first the group, then the tab within
    // it.
    ASSERT_TRUE(click("DECORATIONS"));
    ASSERT_TRUE(click("DECORATION"));
    ASSERT_TRUE(showing("panel_DECORATION"));
    // One row with the requirement line is enough; its place in the list does not matter here.
    bool requirementShown = false;
    for (NMVItemDecorations* row : rowsOf<NMVItemDecorations>(named("panel_DECORATION")))
        if (row->getDescriptionLabel() && row->getDescriptionLabel()->getString() == "Requires Eggplant Pot")
            requirementShown = true;
    EXPECT_TRUE(requirementShown) << "the cactus waits for the eggplant";
    ASSERT_TRUE(click("TABLES"));
    ASSERT_TRUE(showing("panel_TABLES"));
    EXPECT_TRUE(rowsOf<NMVItemDecorations>(named("panel_TABLES")).empty()) << "the tables wait for their upgrade";
}

// The decorations start scene opens its list where the bought rows begin: one row still for sale, whole at the
// list's margin, and the bought rows after it.
TEST_F(NightLists, TheDecorationsSceneOpensWhereTheBoughtRowsBegin) {
    Harness::runScene(createShopDecorScene());
    stepFrames(30);
    auto* list = dynamic_cast<engine::ui::ScrollView*>(named("panel_DECORATION"));
    ASSERT_NE(list, nullptr) << "the list is built within half a second";
    const std::vector<NMVItemDecorations*> rows = rowsOf<NMVItemDecorations>(list);
    ASSERT_GE(rows.size(), 5u);
    const float shift = list->getInnerContainer()->getPositionX();
    EXPECT_LT(shift, 0.0f) << "the list has moved from its start";
    // The row count stands for "none found yet", as no index can reach it.
    size_t first = rows.size();
    for (size_t i = 0; i < rows.size(); ++i) {
        const float left = rows[i]->getPositionX() + shift;
        const float right = left + rows[i]->getBoundingBox().size.width;
        // A row is cut when it begins left of the edge and ends right of it. One 200 wide at 300
        // in a list shifted by -400 spans -100 to 100 and fails. Half a unit is allowed for
        // rounding.
        EXPECT_FALSE(left < -0.5f && right > 0.5f) << "row " << i << " is cut by the list's left edge";
        if (first == rows.size() && left >= -0.5f) first = i;
    }
    // Guards both lookups below. It also fails when no row was found, since first then equals the
    // row count.
    ASSERT_LT(first + 1, rows.size());
    // The first row's unshifted position is the margin. With a margin of 20 and the chosen row at
    // 820, the shift must be -800.
    EXPECT_NEAR(rows[first]->getPositionX() + shift, rows[0]->getPositionX(), 0.5f)
        << "the first row in view stands at the list's margin";
    EXPECT_FALSE(rows[first]->getItem().owned) << "a row for sale comes first";
    EXPECT_TRUE(rows[first + 1]->getItem().owned) << "then the bought rows";
}

}  // namespace night_lists_test
