// The garden shop's refresh allowance (free, for a gem, out of refreshes; the count each gem popup captured)
// and the seasonal tabs: on only while their event runs and from day 3, badges cleared by showing the panel,
// the end of a set's offer, the "New!" marks and the ceiling's Eid lanterns.
#include "core/CalendarDates.h"
#include "engine/events/EventDispatcher.h"
#include "night/NightMenuCategoryButtons.h"
#include "night/SeasonalTabRules.h"
#include "night_shop/NightShopFixture.h"

namespace {

using night_shop_test::turnOn;
using night_test::Harness;
using Touch = engine::ui::Widget::TouchEventType;

// The stored restock count is the number of refreshes left and runs downwards. Each test sets it
// to the stage it needs, 20 for the free ones, 12 for the gem popup, 1 for the last, then presses
// refresh and reads back count, gems and popups.
class GardenRefresh : public night_shop_test::NightShopTest {
protected:
    void press(NightLayer* night) { night->onGardenShopRefreshTouched(nullptr, Touch::ENDED); }
    // The popup asking for a gem, and its green button (which pays the gem).
    static engine::Node* gemPopup() { return Harness::findByName("refreshForGemPopup"); }
    // Looks the button up by its picture, as it is not found by name. A null popup gives a null
    // button, so the tests assert the result before clicking.
    static AdvButton* payButton(engine::Node* popup) { return buttonOfFrame(popup, "ui/greenbutton_normal"); }
};

TEST_F(GardenRefresh, TheFirstTwoAreFreeThenAGemEach) {
    NightLayer* night = openShop(20, 0, 10);
    // From 20 the two free presses lead to 19 and 18; at 18 a press only opens the popup, and the
    // count stays until the gem is paid.
    profile()->setGardenStoreRestockCount(20);
    press(night);
    EXPECT_EQ(profile()->getGardenStoreRestockCount(), 19);
    press(night);
    EXPECT_EQ(profile()->getGardenStoreRestockCount(), 18);
    EXPECT_EQ(profile()->getGems(), 10) << "both free";
    EXPECT_EQ(Harness::findByName("refreshForGemPopup"), nullptr);
    press(night);
    EXPECT_NE(Harness::findByName("refreshForGemPopup"), nullptr) << "18: asks for a gem";
    EXPECT_EQ(profile()->getGardenStoreRestockCount(), 18);
}

TEST_F(GardenRefresh, CountOneWithThePopupOffTakesAGemAtOnceThenRunsOut) {
    NightLayer* night = openShop(20, 0, 10);
    profile()->setGardenStoreRestockCount(1);
    // With the popup switched off, the press itself pays: gems go from 10 to 9 and the count from
    // 1 to 0.
    profile()->setGardenStoreRefreshShowPopup(false);
    press(night);
    EXPECT_EQ(profile()->getGems(), 9);
    EXPECT_EQ(profile()->getGardenStoreRestockCount(), 0);
    EXPECT_TRUE(night->madePurchase());
    EXPECT_EQ(Harness::findByName("refreshForGemPopup"), nullptr);
    // At 0 the refreshes are used up whatever the player holds: nine gems are left and none is
    // taken.
    press(night);
    EXPECT_NE(Harness::findByName("outOfRefreshesPopup"), nullptr);
    EXPECT_EQ(profile()->getGems(), 9);
}

TEST_F(GardenRefresh, EachGemPopupStoresItsCapturedCountLessOne) {
    NightLayer* night = openShop(20, 0, 10);
    profile()->setGardenStoreRestockCount(12);
    press(night);
    engine::Node* first = gemPopup();
    ASSERT_NE(first, nullptr);
    // Both popups are created with the same name, so the first is renamed; otherwise the lookup
    // for the second could return the first again.
    first->setName("firstPopup");
    press(night);  // a second popup, opened at the same count
    engine::Node* second = gemPopup();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(payButton(first), nullptr);
    payButton(first)->performClick();
    // Checked after the first payment: paying in one popup must leave the other open and able to
    // pay.
    ASSERT_NE(payButton(second), nullptr);
    payButton(second)->performClick();
    // Both popups captured 12, so each stores 12 - 1 = 11. Reading the count again at the second
    // payment would have given 10. Both did take their gem, hence 10 - 2 = 8 gems.
    EXPECT_EQ(profile()->getGardenStoreRestockCount(), 11) << "not a count read again";
    EXPECT_EQ(profile()->getGems(), 8);

    profile()->setGems(0);
    profile()->setGardenStoreRestockCount(5);
    press(night);
    // Makes the stored count differ from the captured one. A payment going through would store 5 -
    // 1 = 4, so finding 11 shows that nothing was written.
    profile()->setGardenStoreRestockCount(11);  // what the popup captured is 5
    ASSERT_NE(payButton(gemPopup()), nullptr);
    payButton(gemPopup())->performClick();
    EXPECT_EQ(profile()->getGardenStoreRestockCount(), 11) << "without a gem nothing is counted";
    EXPECT_EQ(toast(), "Not enough Zuzuz Gems.");
}

TEST_F(GardenRefresh, TheCheckBoxSwitchesThePopupOffAndOn) {
    NightLayer* night = openShop(20, 0, 10);
    profile()->setGardenStoreRestockCount(12);
    press(night);
    auto* box = named<AdvButton>(gemPopup(), "refreshPopupCheckBox");
    ASSERT_NE(box, nullptr);
    box->performClick();
    EXPECT_FALSE(profile()->getGardenStoreRefreshShowPopup());
    // The mark means the opposite of the setting: it is present while the popup is switched off
    // and removed when the popup is on again.
    EXPECT_NE(box->getChildByName("checkMark"), nullptr);
    box->performClick();
    EXPECT_TRUE(profile()->getGardenStoreRefreshShowPopup());
    EXPECT_EQ(box->getChildByName("checkMark"), nullptr);
}

// ---- the seasonal tabs ----------------------------------------------------------------------------------------

class SeasonalRules : public night_test::NightRulesTest {
protected:
    // The remote configuration is a singleton, so it is destroyed here before the base class
    // cleans up; seasons switched on by one test must not be running in the next.
    void TearDown() override {
        RemoteConfig::destroyInstance();
        NightRulesTest::TearDown();
    }
};

TEST_F(SeasonalRules, ATabShowsOnlyWhileItsEventRunsAndFromDayThree) {
    const struct {
        bool eventOn;
        uint32_t day;
        bool shown;
    } cases[] = {{true, 3, true}, {true, 2, false}, {false, 5, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.eventOn) + " day " + std::to_string(c.day));
        if (c.eventOn) turnOn({"WINTER_22"});
        else turnOn({});
        profile()->setDay(c.day);
        EXPECT_EQ(SeasonalTabRules::isTabOn("WINTER"), c.shown);
        // One event set drives two tabs, the decorations one and the garden one, so both must
        // agree in every case.
        EXPECT_EQ(SeasonalTabRules::isTabOn("WINTER_GARDEN"), c.shown);
        EXPECT_FALSE(SeasonalTabRules::isTabOn("HALLOWEEN"));
        const std::vector<std::string> sets = SeasonalTabRules::activeEventSets();
        // The set must be listed exactly once while the event runs, also on day 2 when its tabs
        // are still hidden.
        EXPECT_EQ(std::count(sets.begin(), sets.end(), "WINTER_22") == 1, c.eventOn) << "sets need no day";
    }
}

TEST_F(SeasonalRules, TheTabTableListsTheDecorationsRowThenTheGardenRow) {
    const std::vector<SeasonalTabRules::Tab>& tabs = SeasonalTabRules::tabs();
    ASSERT_EQ(tabs.size(), 23u);
    EXPECT_EQ(tabs.front().key, "AUTUMN");
    EXPECT_EQ(tabs.back().key, "SUMMER_GARDEN");
    bool gardenRow = false;
    for (const SeasonalTabRules::Tab& tab : tabs) {
        SCOPED_TRACE(tab.key);
        // Once a garden tab has been met, gardenRow is true and a later decorations tab fails
        // here; this keeps the table in two unbroken runs.
        EXPECT_TRUE(tab.garden || !gardenRow) << "no decorations tab after the garden row";
        gardenRow = tab.garden;
        // "_GARDEN" has seven characters. The length test comes first because a shorter key would
        // make the subtraction wrap round and substr throw; WINTER_GARDEN, with 13, is cut at 6.
        EXPECT_EQ(tab.garden, tab.key.size() > 7 && tab.key.substr(tab.key.size() - 7) == "_GARDEN");
    }
    const SeasonalTabRules::Tab& winter = tabs[1];
    EXPECT_EQ(winter.key, "WINTER");
    // Comparing vectors also fixes the order of the sets, not just which ones belong to the tab.
    EXPECT_EQ(winter.sets, (std::vector<std::string>{"CHRISTMAS", "CHRISTMAS_20", "WINTER_21", "WINTER_22"}));
    EXPECT_EQ(winter.seenKey, "HAS_SEEN_WINTER_2022_TAB");
    EXPECT_TRUE(winter.translated);
}

TEST_F(SeasonalRules, SetOfferEndsNewMarksAndTheCeilingsMark) {
    turnOn({"HALLOWEEN_22", "SUMMER_23"});  // both end on 20 June
    const int64_t end = getNextOccurrenceTime("6/20");
    // Zero is the answer for a set without a countdown, so a real end time has to be above it for
    // the comparisons below to tell the two apart.
    ASSERT_GT(end, 0);
    // The set asked about is not the one switched on: HALLOWEEN_21 takes its end from the running
    // HALLOWEEN_22 season, and SUMMER_SET likewise from SUMMER_23.
    EXPECT_EQ(SeasonalTabRules::setOfferEndTime("HALLOWEEN_21"), end);
    EXPECT_EQ(SeasonalTabRules::setOfferEndTime("SUMMER_SET"), end);
    EXPECT_EQ(SeasonalTabRules::setOfferEndTime("POSTER_SET"), 0) << "not a seasonal set: no countdown";
    EXPECT_EQ(SeasonalTabRules::setOfferEndTime(""), 0);

    const std::vector<std::string> featured = {"HALLOWEEN"};
    DecorItemInfo item;
    item.setName = "HALLOWEEN";
    EXPECT_EQ(SeasonalTabRules::newMarkText(item, featured), "New!");
    item.owned = true;
    EXPECT_EQ(SeasonalTabRules::newMarkText(item, featured), "") << "owned";
    // Ownership is taken back so that the changed set name is the only reason left for the missing
    // mark.
    item.owned = false;
    item.setName = "WINTER_22";
    EXPECT_EQ(SeasonalTabRules::newMarkText(item, featured), "") << "not featured tonight";

    EXPECT_FALSE(SeasonalTabRules::isEidLanternsNew("CEILING")) << "no Eid event";
    turnOn({"ARABIC_EVENT"});
    EXPECT_TRUE(SeasonalTabRules::isEidLanternsNew("CEILING"));
    EXPECT_FALSE(SeasonalTabRules::isEidLanternsNew("WALL_ITEMS"));
    profile()->setBool("HAS_SEEN_EID_LANTERNS", true, true);
    EXPECT_FALSE(SeasonalTabRules::isEidLanternsNew("CEILING")) << "seen";
}

class SeasonalTabs : public night_shop_test::NightShopTest {};

TEST_F(SeasonalTabs, ShowingWinterClearsBothWinterBadges) {
    // The season is on before the shop opens, and day 6 is past the day from which tabs show, so
    // the badges and the button are there to be checked.
    turnOn({"WINTER_22"});
    NightLayer* night = openShop(6, 0);
    ASSERT_TRUE(SeasonalTabRules::hasBadge("WINTER"));
    ASSERT_TRUE(SeasonalTabRules::hasBadge("WINTER_GARDEN"));
    auto* winter = named<AdvButton>(night, "WINTER");
    ASSERT_NE(winter, nullptr) << "the tab's button is in the column";
    auto* decorations = named<AdvButton>(night, "DECORATIONS");
    ASSERT_NE(decorations, nullptr);
    decorations->performClick();  // opens the group with the tab
    // The tab's button exists before its group is opened, but must show before it is pressed.
    ASSERT_TRUE(showing(winter));
    winter->performClick();
    EXPECT_FALSE(SeasonalTabRules::hasBadge("WINTER"));
    // Only the decorations tab was pressed; the garden tab's badge goes with it.
    EXPECT_FALSE(SeasonalTabRules::hasBadge("WINTER_GARDEN"));
    EXPECT_EQ(night->getCurrentPanelKey(), "WINTER");
    EXPECT_TRUE(showing("panel_WINTER"));

    // A key without panel or seen key hides every panel and marks nothing.
    static char noSuchTab[] = "NO_SUCH_TAB";
    // The event carries the key as its data, so a panel can be asked for without pressing a
    // button, even one that has no tab.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        NightMenuCategoryButtons::SHOW_PANEL_EVENT, noSuchTab);
    EXPECT_EQ(night->getCurrentPanelKey(), "NO_SUCH_TAB");
    auto* area = named(night, "panelArea");
    ASSERT_NE(area, nullptr);
    // Goes through every child of the panel area, so it also covers the winter panel that was
    // showing a moment ago.
    for (engine::Node* panel : area->getChildren()) EXPECT_FALSE(panel->isVisible()) << panel->getName();
}

}  // namespace
