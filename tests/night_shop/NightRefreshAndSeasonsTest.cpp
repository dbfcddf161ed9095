// The garden shop's refresh allowance (free, for a gem, out of refreshes; the count each gem popup captured)
// and the seasonal tabs: on only while their event runs and from day 3, badges cleared by showing the panel.
#include "night_shop/NightShopFixture.h"

namespace {

using night_test::Harness;
using Touch = engine::ui::Widget::TouchEventType;

class GardenRefresh : public night_shop_test::NightShopTest {
protected:
    void press(NightLayer* night) { night->onGardenShopRefreshTouched(nullptr, Touch::ENDED); }
};

TEST_F(GardenRefresh, TheFirstTwoAreFreeThenAGemEach) {
    NightLayer* night = openShop(20, 0, 10);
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
    profile()->setGardenStoreRefreshShowPopup(false);
    press(night);
    EXPECT_EQ(profile()->getGems(), 9);
    EXPECT_EQ(profile()->getGardenStoreRestockCount(), 0);
    EXPECT_TRUE(night->purchaseMade);
    EXPECT_EQ(Harness::findByName("refreshForGemPopup"), nullptr);
    press(night);
    EXPECT_NE(Harness::findByName("outOfRefreshesPopup"), nullptr);
    EXPECT_EQ(profile()->getGems(), 9);
}

TEST_F(GardenRefresh, EachGemPopupStoresItsCapturedCountLessOne) {
    NightLayer* night = openShop(20, 0, 10);
    night->refreshGardenShopForGem(12, Price{{Price::kGems, 1}});
    night->refreshGardenShopForGem(12, Price{{Price::kGems, 1}});
    EXPECT_EQ(profile()->getGardenStoreRestockCount(), 11) << "not a count read again";
    EXPECT_EQ(profile()->getGems(), 8);
    profile()->setGems(0);
    night->refreshGardenShopForGem(5, Price{{Price::kGems, 1}});
    EXPECT_EQ(profile()->getGardenStoreRestockCount(), 11) << "without a gem nothing is counted";
}

TEST_F(GardenRefresh, TheCheckBoxSwitchesThePopupOffAndOn) {
    NightLayer* night = openShop(20, 0, 10);
    engine::Node* box = engine::Node::create();
    night->addChild(box);
    night->onRefreshPopupCheckBoxTouched(box, Touch::ENDED);
    EXPECT_FALSE(profile()->getGardenStoreRefreshShowPopup());
    EXPECT_NE(box->getChildByName("checkMark"), nullptr);
    night->onRefreshPopupCheckBoxTouched(box, Touch::ENDED);
    EXPECT_TRUE(profile()->getGardenStoreRefreshShowPopup());
    EXPECT_EQ(box->getChildByName("checkMark"), nullptr);
}

class SeasonalTabs : public night_shop_test::NightShopTest {};

TEST_F(SeasonalTabs, ATabShowsOnlyWhileItsEventRunsAndFromDayThree) {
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
        EXPECT_EQ(NightLayer::isSeasonalTabOn("WINTER"), c.shown);
        EXPECT_EQ(NightLayer::isSeasonalTabOn("WINTER_GARDEN"), c.shown);
        EXPECT_FALSE(NightLayer::isSeasonalTabOn("HALLOWEEN"));
        const std::vector<std::string> sets = NightLayer::collectActiveEventSets();
        EXPECT_EQ(std::count(sets.begin(), sets.end(), "WINTER_22") == 1, c.eventOn) << "sets need no day";
    }
}

TEST_F(SeasonalTabs, ShowingWinterClearsBothWinterBadges) {
    turnOn({"WINTER_22"});
    NightLayer* night = openShop(6, 0);
    ASSERT_TRUE(NightLayer::hasSeasonalBadge("WINTER"));
    ASSERT_TRUE(NightLayer::hasSeasonalBadge("WINTER_GARDEN"));
    EXPECT_NE(Harness::findByName(night, "WINTER"), nullptr) << "the tab's button is in the column";
    night->showPanel("WINTER");
    EXPECT_FALSE(NightLayer::hasSeasonalBadge("WINTER"));
    EXPECT_FALSE(NightLayer::hasSeasonalBadge("WINTER_GARDEN"));
    EXPECT_EQ(night->getCurrentPanelKey(), "WINTER");

    // A key without panel or seen key hides every panel and marks nothing.
    night->showPanel("NO_SUCH_TAB");
    for (const auto& [key, panel] : night->panels)
        if (panel) {
            EXPECT_FALSE(panel->isVisible()) << key;
        }
}

}  // namespace
