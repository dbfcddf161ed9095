// The night menu's garden tabs: what the seed sale's and the regular stock's rows sell (the tutorial's free
// gift, the regular rows' stock slots), the refresh price and usage line, the once-a-day restock, the rows a
// smaller stock leaves hidden, the seeds list after a midnight restock, the upgrades board that opens only at
// both goals, the garden row in its frame with the arrow at the open tab, and a garden-ready night played by mouse: Garden, Seed Sale, a purchase, two free refreshes and a
// third for a gem.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GardenReadyProfile.h"
#include "core/CSVManager.h"
#include "core/CalendarDates.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "engine/scene/Label.h"
#include "engine/services/Director.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/ScrollView.h"
#include "game/garden/GardenShop.h"
#include "night/GardenShopRules.h"
#include "night/NMVItemGarden.h"
#include "night/NightLayer.h"
#include "night_shop/NightShopFixture.h"
#include "quests/TutorialSystem.h"
#include "support/NodeBounds.h"
#include "support/TopmostHit.h"
#include "ui/AdvButton.h"

namespace {

using GardenStock = PlayerProfile::GardenStoreStock;
using GardenRules = GardenShopRules;

// The shop table's first row of a shop word and plant.
GardenStoreItem storeRow(const std::string& shop, const std::string& plant) {
    for (const GardenStoreItem& item : CSVManager::getInstance()->getGardenStoreItems())
        if (item.storeMark == shop && item.plantName == plant) return item;
    return {};
}

class GardenShopRulesTest : public night_test::NightRulesTest {};

TEST_F(GardenShopRulesTest, RowsSellTheirStockSlotsAndTheTutorialGivesItsGiftForNothing) {
    const GardenStoreItem garlic = storeRow("", "garlic"), tomato = storeRow("regular", "tomato");
    const GardenStoreItem eggplant = storeRow("regular", "eggplant"), jalapeno = storeRow("regular", "jalapeno");
    ASSERT_NE(garlic.id, 0);

    const GardenStock sale{{false, garlic.id}, {true, garlic.id}};
    std::vector<GardenRules::Row> rows = GardenRules::offerRows(sale, GardenRules::kTutorialStep);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].item.id, GardenRules::kTutorialOffer);
    EXPECT_TRUE(rows[0].price.isFree());
    EXPECT_FALSE(rows[0].watchAd);
    EXPECT_FALSE(rows[0].bought);
    EXPECT_EQ(rows[1].item.id, garlic.id) << "only the first row is the gift";
    EXPECT_TRUE(rows[1].bought);
    EXPECT_EQ(GardenRules::offerRows(sale, 0)[0].item.id, garlic.id);

    // Tomato is planted after its tutorial, jalapeno not yet: the rows keep their slots in the stock.
    profile()->setBool("chapter_4_garden_tomato_tutorial_done", true, true);
    const GardenStock regular{{false, tomato.id}, {false, jalapeno.id}, {true, tomato.id}};
    rows = GardenRules::regularRows(regular);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].tag, 0);
    EXPECT_EQ(rows[1].tag, 2);
    EXPECT_TRUE(rows[1].bought);
    EXPECT_EQ(GardenRules::regularRows({{false, eggplant.id}}).size(), 0u) << "a plant whose crop is not owned";
}

TEST_F(GardenShopRulesTest, TheRefreshPriceUsageLineAndGoals) {
    struct Case {
        int32_t left;
        bool free;
        std::string usage;
    };
    for (const Case& c : {Case{20, true, "Usage: 20/20"}, Case{19, true, "Usage: 19/20"},
                          Case{18, false, "Usage: 18/20"}, Case{1, false, "Usage: 1/20"}}) {
        const Price price = GardenRules::refreshPrice(c.left);
        EXPECT_EQ(price.isFree(), c.free) << c.left;
        if (!c.free) {
            EXPECT_EQ(price, (Price{{Price::kGems, 1}})) << c.left;
        }
        EXPECT_EQ(GardenRules::usageText(c.left), c.usage);
    }
    EXPECT_FALSE(GardenRules::canUnlockUpgrades(299, 300));
    EXPECT_FALSE(GardenRules::canUnlockUpgrades(300, 299));
    EXPECT_TRUE(GardenRules::canUnlockUpgrades(300, 300));
    EXPECT_EQ(GardenRules::goalCount(120), "120/300");
    EXPECT_EQ(GardenRules::goalCount(451), "300/300");
}

TEST_F(GardenShopRulesTest, TheShopRestocksOncePerCalendarDate) {
    profile()->setGardenStoreRestockCount(3);
    profile()->setGardenStoreRefreshShowPopup(false);
    EXPECT_TRUE(GardenRules::restockIfNewDay());
    EXPECT_EQ(profile()->getGardenStoreRestockCount(), GardenRules::kDailyRefreshes);
    EXPECT_TRUE(profile()->getGardenStoreRefreshShowPopup());
    EXPECT_FALSE(profile()->getGardenRegularStoreInventory().empty()) << "the regular stock drawn";

    profile()->setGardenStoreRestockCount(7);
    setLocalClock([] { return night_test::kNightTestNoon + 11 * 3600; });
    EXPECT_FALSE(GardenRules::restockIfNewDay()) << "later the same day";
    EXPECT_EQ(profile()->getGardenStoreRestockCount(), 7);
    EXPECT_EQ(GardenRules::secondsToRestock(getServerTime()), 3600);

    setLocalClock([] { return night_test::kNightTestNoon + 13 * 3600; });
    EXPECT_TRUE(GardenRules::restockIfNewDay()) << "past midnight";
    EXPECT_EQ(profile()->getGardenStoreRestockCount(), GardenRules::kDailyRefreshes);
}

// A player back on the same date a year later finds the shop restocked; a mark an older save wrote today
// (month and day alone) still counts as today's restock.
TEST_F(GardenShopRulesTest, TheRestockMarkKnowsItsYear) {
    constexpr int64_t kYear = 365 * 86400;
    const struct {
        const char* what;
        std::string mark;
        bool restocks;
    } cases[] = {{"the same date a year ago", formatYearMonthDay(getServerTime() - kYear), true},
                 {"today", formatYearMonthDay(getServerTime()), false},
                 {"today, as an older save wrote it", formatMonthDay(getServerTime()), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        profile()->setGardenStoreRefreshRestockTime(c.mark);
        profile()->setGardenStoreRestockCount(3);
        EXPECT_EQ(GardenRules::restockIfNewDay(), c.restocks);
        EXPECT_EQ(profile()->getGardenStoreRestockCount(), c.restocks ? GardenRules::kDailyRefreshes : 3);
    }
}

// ---- the tabs on screen ----------------------------------------------------------------------------------------

class GardenTabs : public night_shop_test::NightShopTest {
protected:
    NightLayer* openGarden(const std::string& tab) {
        seedGardenReadyProfile();
        return openNight(DayReceipt(), NightLayer::FLAG_SHOP_ONLY | NightLayer::FLAG_FROM_CALLER | 8, tab);
    }
    // The rows a list shows, in the order they stand.
    static std::vector<NMVItemGarden*> rowsOf(const std::string& list) {
        std::vector<NMVItemGarden*> rows;
        auto* view = named<engine::ui::ScrollView>(list);
        if (!view) return rows;
        for (engine::Node* child : view->getInnerContainer()->getChildren())
            if (auto* row = dynamic_cast<NMVItemGarden*>(child); row && row->isVisible()) rows.push_back(row);
        return rows;
    }
    static bool reachable(engine::Node* node, std::string* why = nullptr) {
        const engine::Vec2 at = node->getParent()->convertToWorldSpace(node->getPosition());
        return test_support::TopmostHit::reaches(node, at, why);
    }
    // A button low in the category column: the player drags the column up until the button shows.
    bool bringIntoReach(engine::Node* button, std::string* why) {
        engine::Node* column = named("categoryColumn");
        for (int drags = 0; drags < 6 && !reachable(button); ++drags) {
            const engine::Vec2 at =
                column->getParent()->convertToWorldSpace(column->getPosition()) +
                engine::Vec2(0.5f * column->getContentSize().width, 0.3f * column->getContentSize().height);
            input().drag({at, at + engine::Vec2(0, 60), at + engine::Vec2(0, 120)});
            step(1.0f);
        }
        return reachable(button, why);
    }
    static std::string text(const std::string& name) {
        auto* label = named<engine::Label>(name);
        return label ? label->getString() : "";
    }
};

TEST_F(GardenTabs, ASmallerStockHidesTheRowsPastItsEnd) {
    NightLayer* night = openGarden("GARDEN_SEEDS");
    std::vector<NMVItemGarden*> rows = rowsOf("panel_GARDEN_SEEDS");
    ASSERT_EQ(rows.size(), 4u);
    const GardenStoreItem tomato = storeRow("", "tomato");
    night->refreshGardenSeedRows(std::vector<NightShopRow*>(rows.begin(), rows.end()),
                                 {{true, tomato.id}, {false, tomato.id}});
    EXPECT_TRUE(rows[0]->isVisible());
    EXPECT_EQ(rows[1]->getTag(), 1);
    EXPECT_EQ(rows[1]->getNameLabel()->getString(), tomato.label);
    EXPECT_TRUE(showing(rows[0]->getBuyButton())) << "a rewritten row is for sale again";
    EXPECT_FALSE(rows[2]->isVisible());
    EXPECT_FALSE(rows[3]->isVisible());
}

TEST_F(GardenTabs, AMidnightRestockKeepsTheSeedsListToPlantableSeedsInTheirSlots) {
    openGarden("GARDEN_SEEDS_REGULAR");
    // The night menu stays open past midnight: the shop restocks while the list shows.
    profile()->setGardenStoreRefreshRestockTime("01-01");
    step(1.5f);
    ASSERT_NE(profile()->getGardenStoreRefreshRestockTime(), "01-01") << "the restock ran";
    const GardenStock stock = profile()->getGardenRegularStoreInventory();
    const std::vector<GardenRules::Row> expected = GardenRules::regularRows(stock);
    ASSERT_LT(expected.size(), stock.size()) << "the profile must hold a seed it cannot plant yet";
    const std::vector<NMVItemGarden*> rows = rowsOf("panel_GARDEN_SEEDS_REGULAR");
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i]->getTag(), expected[i].tag) << i;
        EXPECT_EQ(rows[i]->getNameLabel()->getString(), expected[i].item.label) << i;
    }
}

TEST_F(GardenTabs, TheUpgradesOpenOnlyAtBothGoals) {
    NightLayer* night = openGarden("GARDEN_UPGRADES");
    profile()->setInt("counter_garden_harvests", 299, true);
    profile()->setInt("organic_pizzas_made", 300, true);
    ASSERT_TRUE(showing("gardenUpgradesBoard"));
    EXPECT_EQ(text("boardCount1"), "120/300") << "the counts as the board was made";
    EXPECT_FALSE(showing("GreenThumb"));
    ASSERT_TRUE(click("unlockGardenUpgrades"));
    EXPECT_EQ(toast(), CSVManager::getInstance()->getMiscLine("garden_upgrade_locked_message"));
    EXPECT_TRUE(showing("gardenUpgradesBoard"));

    profile()->setInt("counter_garden_harvests", 300, true);
    night->unlockGardenUpgrades();
    EXPECT_FALSE(showing("gardenUpgradesBoard"));
    EXPECT_TRUE(showing("GreenThumb"));
    EXPECT_TRUE(profile()->getBool("counter_garden_upgrades_unlocked", false));
    auto* extraBed = named<NMVItem>("ExtraBed");
    ASSERT_NE(extraBed, nullptr);
    EXPECT_TRUE(extraBed->locked) << "chapter-4 progress 30 is short of 49";
}

// On a wide and a square screen: the garden's sub-buttons hold their icons, the four offers show whole with a
// margin to the frame as on their left, a button scrolled part-way out of the column passes under the frame's
// border rather than over it (the border draws after the column), and the column stands so that the Garden
// button shows whole under the frame's top border, the Seed Sale tab above its bottom border.
TEST_F(GardenTabs, TheGardenRowFitsItsFrameOnWideAndSquareScreens) {
    using test_support::holds;
    using test_support::worldBox;
    engine::Director* director = engine::Director::getInstance();
    const engine::Size before = director->getWinSize();
    for (const engine::Size& screen : {engine::Size(1366, 768), engine::Size(1024, 768)}) {
        SCOPED_TRACE(std::to_string(int(screen.width)) + "x" + std::to_string(int(screen.height)));
        director->setWinSize(screen);
        openGarden("GARDEN_SEEDS");
        engine::Node* column = named("categoryColumn");
        ASSERT_NE(column, nullptr);
        for (const char* key : {"GARDEN_SEEDS_REGULAR", "GARDEN_SEEDS", "GARDEN_UPGRADES", "GARDEN_DECOR"}) {
            auto* button = dynamic_cast<AdvButton*>(named(column, key));
            ASSERT_NE(button, nullptr) << key;
            for (engine::Node* icon :
                 {static_cast<engine::Node*>(button->getIcon()), static_cast<engine::Node*>(button->getSelectedIcon())})
                if (icon) {
                    EXPECT_TRUE(holds(worldBox(button), worldBox(icon))) << key;
                }
        }
        const std::vector<NMVItemGarden*> rows = rowsOf("panel_GARDEN_SEEDS");
        ASSERT_EQ(rows.size(), 4u);
        const engine::Rect panel = worldBox(named("panelArea"));
        const float leftMargin = worldBox(rows.front()).getMinX() - panel.getMinX();
        EXPECT_GT(leftMargin, 1.0f);
        EXPECT_GE(panel.getMaxX() - worldBox(rows.back()).getMaxX(), leftMargin - 0.5f);
        // The frame's border is drawn after the column (both in the menu frame), so it covers what scrolls out.
        engine::Node* frame = named("sideFrame");
        ASSERT_EQ(frame->getParent(), column->getParent());
        EXPECT_TRUE(column->getLocalZOrder() < frame->getLocalZOrder() ||
                    (column->getLocalZOrder() == frame->getLocalZOrder() &&
                     column->getOrderOfArrival() < frame->getOrderOfArrival()));
        stepFrames(2);
        auto* border = dynamic_cast<engine::ui::Scale9Sprite*>(frame);
        ASSERT_NE(border, nullptr);
        const float top =
            border->convertToWorldSpace(engine::Vec2(0, border->getContentSize().height - border->getInsetTop())).y;
        const float bottom = border->convertToWorldSpace(engine::Vec2(0, border->getInsetBottom())).y;
        EXPECT_LE(worldBox(named(column, "GARDEN")).getMaxY(), top + 0.5f);
        EXPECT_GE(worldBox(named(column, "GARDEN_SEEDS")).getMinY(), bottom - 0.5f);
        // The side bar's arrow points at the open tab, where the column stands once the garden row shows.
        engine::Node* arrow = named("arrow");
        ASSERT_NE(arrow, nullptr);
        const engine::Rect open = worldBox(named(column, "GARDEN_SEEDS"));
        EXPECT_NEAR(arrow->getParent()->convertToWorldSpace(arrow->getPosition()).y, open.getMidY(), 1.0f);
    }
    director->setWinSize(before);
}

TEST_F(GardenTabs, AGardenReadyNightByMouse) {
    NightLayer* night = openGarden("TOPPINGS");
    engine::Node* garden = named(named("categoryColumn"), "GARDEN");
    ASSERT_NE(garden, nullptr);
    std::string why;
    ASSERT_TRUE(bringIntoReach(garden, &why)) << why;
    input().tapNode(garden);
    stepFrames(1);
    EXPECT_EQ(night->getCurrentPanelKey(), "GARDEN_SEEDS") << "the garden opens on its seed sale";
    for (const char* tab : {"GARDEN_SEEDS_REGULAR", "GARDEN_SEEDS"}) {
        engine::Node* button = named(named("categoryColumn"), tab);
        ASSERT_NE(button, nullptr) << tab;
        ASSERT_TRUE(bringIntoReach(button, &why)) << why;
        input().tapNode(button);
        stepFrames(1);
        EXPECT_EQ(night->getCurrentPanelKey(), tab);
    }
    EXPECT_EQ(text("gardenRefreshUsage"), "Usage: 12/20");

    // Buy the first offer paid in funds.
    const GardenStock sale = profile()->getGardenStoreInventory();
    std::vector<NMVItemGarden*> rows = rowsOf("panel_GARDEN_SEEDS");
    ASSERT_EQ(rows.size(), sale.size());
    size_t slot = 0;
    while (slot < rows.size() &&
           (rows[slot]->isWatchAd() || GardenShop(*CSVManager::getInstance(), *GameManager::getInstance(),
                                                  *RemoteConfig::getInstance(), *PlayerProfile::getInstance())
                                               .item(sale[slot].second)
                                               .adMark == "gem"))
        ++slot;
    ASSERT_LT(slot, rows.size());
    const GardenStoreItem offer = GardenShop(*CSVManager::getInstance(), *GameManager::getInstance(),
                                             *RemoteConfig::getInstance(), *PlayerProfile::getInstance())
                                      .item(sale[slot].second);
    const int32_t seed = CSVManager::getInstance()->getPlantIdByName(offer.plantName);
    const int32_t seedsBefore = seed >= 0 ? profile()->getCounterGardenSeed(seed) : 0;
    input().tapNode(rows[slot]->getBuyButton());
    stepFrames(1);
    ASSERT_TRUE(confirmCard());
    stepFrames(1);
    EXPECT_EQ(profile()->getFunds(), 2500000 - offer.number5);
    if (seed >= 0) {
        EXPECT_EQ(profile()->getCounterGardenSeed(seed), seedsBefore + offer.amount);
    }
    EXPECT_TRUE(profile()->getGardenStoreInventory()[slot].first);

    // Twelve refreshes left: each costs a gem. With twenty, two are free and the third asks.
    profile()->setGardenStoreRestockCount(20);
    for (int free = 0; free < 2; ++free) {
        ASSERT_TRUE(click("gardenRefreshButton"));
        EXPECT_EQ(popupsNamed("refreshForGemPopup"), 0);
    }
    EXPECT_EQ(text("gardenRefreshUsage"), "Usage: 18/20");
    EXPECT_EQ(profile()->getGems(), 40);
    ASSERT_TRUE(click("gardenRefreshButton"));
    EXPECT_EQ(popupsNamed("refreshForGemPopup"), 1);
}

}  // namespace
