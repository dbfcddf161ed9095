// The night menu's category column and its lists: Upgrades locked on night 1 and Repairs on nights 2 and 3
// (a lock on the button, a press that only tells the nights left), the toppings button's badge on the
// Revovure offer night, a short list exactly as wide as its panel, the upgrades in their three groups, the
// add-ons tab's empty list and a category added later.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/StorePlatform.h"
#include "engine/scene/Label.h"
#include "engine/services/Director.h"
#include "engine/testing/InputSimulator.h"
#include "engine/ui/ScrollView.h"
#include "night/ItemListView.h"
#include "night/NMVItemUpgrades.h"
#include "night/NightMenuCategoryButtons.h"
#include "night/NightMenuRules.h"
#include "night_shop/NightShopFixture.h"
#include "support/ArtPixels.h"
#include "support/NodeBounds.h"
#include "ui/AdvLabel.h"
#include "ui/CaptionContrast.h"
#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "game/toppings/PlayerToppings.h"
#include "game/upgrades/PlayerUpgrades.h"

namespace {

using night_test::Harness;
using test_support::holds;
using test_support::overlaps;
using test_support::worldBox;

class ColumnTest : public night_shop_test::NightShopTest {
protected:
    // The menu of night `night` at the end of a played day, the receipt closed.
    NightLayer* nightMenu(int32_t night) {
        endDayOn(static_cast<uint32_t>(night + 1), 100000);
        NightLayer* layer = openNight(DayReceipt(), 2);
        EXPECT_NE(layer, nullptr);
        if (!layer) return nullptr;
        EXPECT_EQ(layer->getNightDay(), night);
        playReceipt();
        EXPECT_TRUE(click("okayButton"));
        step(0.5f);
        return layer;
    }
    static AdvButton* button(NightLayer* night, const std::string& key) {
        return named<AdvButton>(named(night, "categoryColumn"), key);
    }
    // The rows of the list called `name`, left to right.
    template <class Row>
    static std::vector<Row*> rowsOf(const std::string& name) {
        std::vector<Row*> rows;
        auto* list = named<engine::ui::ScrollView>(name);
        if (!list) return rows;
        for (engine::Node* child : list->getInnerContainer()->getChildren())
            if (auto* row = dynamic_cast<Row*>(child)) rows.push_back(row);
        std::stable_sort(rows.begin(), rows.end(),
                         [](const Row* a, const Row* b) { return a->getPositionX() < b->getPositionX(); });
        return rows;
    }
    static bool hasLock(AdvButton* button) { return button && button->getChildByName("lock") != nullptr; }
    void press(AdvButton* button) {
        ASSERT_NE(button, nullptr);
        input().tapNode(button);
        stepFrames(2);
    }
};

// ---- locks by night -------------------------------------------------------------------------------------------

struct LockCase {
    int32_t night;
    const char* locked;  // "" for none
    const char* notice;
};

class ColumnLocks : public ColumnTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(ColumnLocks, TheLockedCategoryTellsTheNightsLeftAndTheOthersOpen) {
    const LockCase c = GetParam();
    NightLayer* night = nightMenu(c.night);
    ASSERT_NE(night, nullptr);
    const std::string locked = c.locked;
    EXPECT_EQ(NightMenuRules::lockedCategoryOn(c.night), locked);
    for (const char* key : {"TOPPINGS", "UPGRADES", "REPAIRS", "DECORATIONS"}) {
        SCOPED_TRACE(key);
        AdvButton* category = button(night, key);
        if (std::string(key) == "REPAIRS" && c.night < 2) {
            EXPECT_EQ(category, nullptr) << "no repairs before night 2";
            continue;
        }
        ASSERT_NE(category, nullptr);
        EXPECT_EQ(hasLock(category), key == locked);
    }
    if (!locked.empty()) {
        AdvButton* lockedButton = button(night, locked);
        engine::Node* lock = lockedButton->getChildByName("lock");
        EXPECT_FLOAT_EQ(lock->getScale(), 0.6f);
        EXPECT_FALSE(overlaps(worldBox(lock), worldBox(lockedButton->getCaption()))) << "the caption reads whole";
        EXPECT_TRUE(holds(worldBox(lockedButton), worldBox(lock)));
        press(lockedButton);
        EXPECT_EQ(toast(), c.notice);
        EXPECT_EQ(night->getCurrentPanelKey(), "TOPPINGS") << "a locked press switches nothing";
    }
    // Upgrades open from night 2 on.
    if (locked != "UPGRADES") {
        press(button(night, "UPGRADES"));
        EXPECT_EQ(night->getCurrentPanelKey(), "UPGRADES");
    }
}

INSTANTIATE_TEST_SUITE_P(NightsOneToFour, ColumnLocks,
                         ::testing::Values(LockCase{1, "UPGRADES", "Play 1 more night to unlock this!"},
                                           LockCase{2, "REPAIRS", "Play 2 more nights to unlock this!"},
                                           LockCase{3, "REPAIRS", "Play 1 more night to unlock this!"},
                                           LockCase{4, "", ""}));

class MenuRules : public night_test::NightRulesTest {};

TEST_F(MenuRules, TheNoticesCountTheNightsLeft) {
    EXPECT_EQ(NightMenuRules::lockedNightsLeft("UPGRADES", 1), 1);
    EXPECT_EQ(NightMenuRules::lockedNightsLeft("REPAIRS", 2), 2);
    EXPECT_EQ(NightMenuRules::lockedNightsLeft("REPAIRS", 3), 1);
    EXPECT_EQ(NightMenuRules::playMoreToUnlockText(2), "Play 2 more nights to unlock this!");
    for (const int32_t n : {0, 5, 30}) EXPECT_EQ(NightMenuRules::lockedCategoryOn(n), "") << n;
}

// The column on a wide and a square screen: every category inside the side bar, one under the other with a
// gap that reads, a short column in the bar's middle, and buttons no wider than the bar.
TEST_F(MenuRules, EveryCategoryFitsTheSideBarOnWideAndSquareScreens) {
    struct Screen {
        const char* name;
        float width, height;
    };
    constexpr float kFrameHeight = 60.0f;  // the purple category button's frame
    for (const Screen& screen : {Screen{"1366x768", 1366, 768}, Screen{"1024x768", 1024, 768},
                                 Screen{"1280x1024", 1280, 1024}, Screen{"1920x1080", 1920, 1080}}) {
        const float panel = NightMenuRules::menuPanelHeight(screen.width, screen.height);
        const float h = kFrameHeight * NightMenuRules::categoryButtonScale(panel, kFrameHeight);
        EXPECT_LE(2.62f * h, NightMenuRules::sideBarWidth(panel)) << screen.name;
        for (const int32_t n : {3, 4, 5, 6}) {
            SCOPED_TRACE(std::string(screen.name) + ", " + std::to_string(n) + " categories");
            const NightMenuRules::ColumnLayout layout = NightMenuRules::categoryColumnLayout(panel, h, n);
            // The first button's top and the last one's bottom, from the bar's bottom.
            const float top = panel - layout.topMargin - layout.spacing;
            const float bottom = top - float(n) * h - float(n - 1) * layout.spacing;
            EXPECT_LE(top, panel);
            EXPECT_GE(bottom, layout.spacing - 0.01f) << "the last button stays above the bar's end";
            EXPECT_NEAR(panel - top, bottom, 0.01f) << "as much room above as below";
            EXPECT_GE(layout.spacing, h / 15) << "the buttons stand apart";
            EXPECT_LE(layout.spacing, h / 2) << "and together";
        }
    }
    // A bar too short for its buttons keeps the least gap, no room above, and scrolls.
    const NightMenuRules::ColumnLayout tight = NightMenuRules::categoryColumnLayout(300, 60, 6);
    EXPECT_FLOAT_EQ(tight.spacing, 4.0f);
    EXPECT_FLOAT_EQ(tight.topMargin, 0.0f);
}

TEST_F(MenuRules, TheToppingsBadgeIsOnTheOfferNightWhileABasicToppingIsLocked) {
    GameManager* manager = GameManager::getInstance();
    profile()->setRevovureOffer(6);
    EXPECT_TRUE(NightMenuRules::hasToppingsNotification(6)) << "all six still locked";
    for (int32_t id = 3; id <= 8; ++id)
        PlayerToppings(*manager, *PlayerProfile::getInstance()).unlock(id);  // pepperoni to peppers
    EXPECT_FALSE(NightMenuRules::hasToppingsNotification(6)) << "all six unlocked";
    profile()->setHasTopping("PEPPER", false, WriteMode::Active);
    EXPECT_TRUE(NightMenuRules::hasToppingsNotification(6)) << "one still locked";
    EXPECT_FALSE(NightMenuRules::hasToppingsNotification(5)) << "not on another night";
}

TEST_F(MenuRules, TheMenuOpensWithTheFirstNightsHoldAndItsBadges) {
    const int32_t pepperoni = 2500;
    const struct {
        const char* name;
        int32_t night;
        bool shopOnly;
        int32_t funds;
        uint32_t chapter2;
        bool required, toppings, repairs, decorations;
    } cases[] = {
        {"night 1 with the funds for pepperoni", 1, false, pepperoni, 0, true, true, false, false},
        {"night 1 short of them", 1, false, pepperoni - 1, 0, false, false, false, false},
        {"the title's shop on day 1", 1, true, pepperoni, 0, false, false, false, false},
        {"night 2", 2, false, pepperoni, 0, false, false, false, false},
        {"the story's toppings on offer", 2, false, 0, 5, false, true, false, false},
        {"night 3", 3, false, 0, 0, false, false, false, true},
        {"night 4", 4, false, 0, 0, false, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        profile()->setFunds(c.funds);
        profile()->setChapter2Progress(c.chapter2);
        const NightMenuRules::Flags flags = NightMenuRules::flagsFor(c.night, c.shopOnly);
        EXPECT_EQ(flags.toppingPurchaseRequired, c.required);
        EXPECT_EQ(flags.toppingsBadge, c.toppings);
        EXPECT_EQ(flags.repairsBadge, c.repairs);
        EXPECT_EQ(flags.decorationsBadge, c.decorations);
    }
}

// ---- the toppings badge ---------------------------------------------------------------------------------------

TEST_F(ColumnTest, TheToppingsButtonAsksForItsBadgeEachTimeItIsLetGo) {
    NightLayer* night = nightMenu(6);
    ASSERT_NE(night, nullptr);
    // The badge's rule is NightMenuRules::hasToppingsNotification; here, when the button asks it.
    profile()->setRevovureOffer(6);
    AdvButton* toppings = button(night, "TOPPINGS");
    ASSERT_NE(toppings, nullptr);
    EXPECT_EQ(toppings->getNotifyBadge(), nullptr) << "selected";
    AdvButton* decorations = button(night, "DECORATIONS");
    ASSERT_NE(decorations, nullptr);
    decorations->performClick();
    EXPECT_EQ(night->getCurrentPanelKey(), "DECORATIONS");
    EXPECT_NE(toppings->getNotifyBadge(), nullptr);
    toppings->performClick();
    EXPECT_EQ(toppings->getNotifyBadge(), nullptr);
    profile()->setRevovureOffer(0);
    decorations->performClick();
    EXPECT_EQ(toppings->getNotifyBadge(), nullptr);
}

// ---- lists ------------------------------------------------------------------------------------------------------

TEST_F(ColumnTest, AShortListIsAsWideAsItsPanelAndALongOneScrolls) {
    const engine::Size row = ItemListView::rowFrameSize();
    ASSERT_GT(row.width, 0.0f);
    const engine::Size panel(8 * row.width, row.height / 0.9f);
    for (const size_t n : {size_t(0), size_t(1), size_t(3)}) {
        SCOPED_TRACE(n);
        EXPECT_FLOAT_EQ(ItemListView::layoutFor(row, panel, n).innerWidth, panel.width);
    }
    // A long list comes to rest on whole rows: here the rows shrink a little so that eight fit the panel whole,
    // and the rest scroll in.
    const engine::Size low(panel.width, row.height);
    const ItemListView::Layout tall = ItemListView::layoutFor(row, low, 12);
    EXPECT_LT(tall.rowScale, 0.95f);
    EXPECT_GT(tall.rowScale, 0.95f * (1 - ItemListView::kMostRestShrink));
    EXPECT_FLOAT_EQ(tall.gap, 0.075f * tall.rowSize.width);
    EXPECT_NEAR(tall.rowX[7] + tall.rowSize.width + tall.gap, low.width, 0.01f) << "the eighth row ends the view";
    EXPECT_FLOAT_EQ(tall.innerWidth, 15 * tall.gap + 12 * tall.rowSize.width);
    // When one more row would take too much shrinking, the rows keep their size and the gaps widen so the panel
    // ends between two rows.
    const engine::Size roomy(3.6f * row.width, row.height / 0.9f);
    const ItemListView::Layout spread = ItemListView::layoutFor(row, roomy, 6);
    EXPECT_FLOAT_EQ(spread.rowScale, 1.0f);
    EXPECT_GT(spread.gap, 0.075f * row.width);
    EXPECT_NEAR(spread.rowX[3], roomy.width, 0.01f) << "the fourth row starts where the view ends";
    // Four rows a little too wide for their panel: shrunk to fit, a gap on either side, nothing to scroll; the
    // same when asked to fit whatever it takes.
    const engine::Size narrow(4.2f * row.width, row.height / 0.9f);
    for (const bool asked : {false, true}) {
        SCOPED_TRACE(asked);
        const ItemListView::Layout fitted = ItemListView::layoutFor(row, narrow, 4, asked);
        EXPECT_FLOAT_EQ(fitted.innerWidth, narrow.width);
        ASSERT_EQ(fitted.rowX.size(), 4u);
        EXPECT_NEAR(narrow.width - (fitted.rowX.back() + fitted.rowSize.width), fitted.rowX.front(), 0.01f);
    }
    EXPECT_LT(ItemListView::layoutFor(row, narrow, 8, true).rowScale, 1 - ItemListView::kMostRestShrink)
        << "asked to fit, rows shrink as far as it takes";
    EXPECT_FLOAT_EQ(ItemListView::layoutFor(row, panel, 3, true).rowScale, 1.0f) << "rows that fit keep their size";

    // The upgrades panel of night 2 holds a few rows: exactly panel-wide, on the lilac background.
    nightMenu(2);
    auto* list = named<engine::ui::ScrollView>("panel_UPGRADES");
    ASSERT_NE(list, nullptr);
    const std::vector<NMVItemUpgrades*> rows = rowsOf<NMVItemUpgrades>("panel_UPGRADES");
    ASSERT_FALSE(rows.empty());
    ASSERT_LT(rows.size(), 4u);
    EXPECT_FLOAT_EQ(list->getInnerContainerSize().width, list->getContentSize().width);
    engine::Node* back = list->getInnerContainer()->getChildByName("listBackground");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getContentSize().width, list->getContentSize().width);
    EXPECT_EQ(back->getDisplayedColor(), engine::Color3B(160, 127, 177));
}

TEST_F(ColumnTest, UpgradesListBadgedRowsThenNotOwnedThenOwnedEachInTableOrder) {
    // The advertisement slot handed over but not switched on keeps its badge; the warmer is bought (on).
    profile()->setHasUpgrade("PNN_MotherDay", true, WriteMode::Active);
    profile()->setHasUpgrade("ZuzuzWarmer", true, WriteMode::Active);
    profile()->activateUpgrade(WriteMode::Active, "ZuzuzWarmer");
    ASSERT_NE(nightMenu(2), nullptr);
    const std::vector<NMVItemUpgrades*> rows = rowsOf<NMVItemUpgrades>("panel_UPGRADES");
    std::vector<std::string> shown;
    for (NMVItemUpgrades* row : rows) shown.push_back(row->getName());
    // Night 2 is day 3: warmer (owned), longer days and the topping guide (not owned), the advertisement slot.
    const std::vector<std::string> expected = {"PNN_MotherDay", "LongerDays", "ToppingGuide", "ZuzuzWarmer"};
    EXPECT_EQ(shown, expected);
    ASSERT_EQ(rows.size(), expected.size());
    EXPECT_TRUE(rows[0]->hasNewMark());
    EXPECT_TRUE(rows[0]->owned);
    EXPECT_FALSE(rows[1]->owned);
    EXPECT_TRUE(rows[3]->owned);
    EXPECT_TRUE(rows[3]->getCheckmark()->isVisible());
    EXPECT_FALSE(rows[3]->getBuyButton()->isVisible());
    // A switchable upgrade's row carries tag 1.
    EXPECT_EQ(rows[1]->getTag(), 1) << "longer days can be switched off";
    EXPECT_TRUE(PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).has("ZuzuzWarmer"));
}

// ---- the column on the screen ------------------------------------------------------------------------------

// On a wide and a square screen, with the add-ons tab making five categories on night 4: every category lies
// in the side bar and off the Results button, the lock off its caption; the decorations' group opens inside the
// bar with every caption whole.
TEST_F(ColumnTest, TheColumnStaysInItsBarWithWholeCaptionsOnWideAndSquareScreens) {
    engine::Director* director = engine::Director::getInstance();
    // The store and the screen's size come back as they were however the test ends, so a failed step here
    // never leaves the next tests on a square screen.
    struct Restore {
        engine::Size size;
        ~Restore() {
            shutdownSteam();
            engine::Director::getInstance()->setWinSize(size);
        }
    } restore{director->getWinSize()};
    initSteam();
    for (const engine::Size& screen : {engine::Size(1366, 768), engine::Size(1024, 768)}) {
        director->setWinSize(screen);
        for (const int32_t nightDay : {1, 4}) {
            SCOPED_TRACE(std::to_string(int(screen.width)) + "x" + std::to_string(int(screen.height)) + ", night " +
                         std::to_string(nightDay));
            NightLayer* night = nightMenu(nightDay);
            ASSERT_NE(night, nullptr);
            auto* column = named<NightMenuCategoryButtons>(night, "categoryColumn");
            ASSERT_NE(column, nullptr);
            const engine::Rect screenInside(4, 0, screen.width - 8, screen.height);
            EXPECT_TRUE(holds(screenInside, worldBox(named(night, "sideFrame")))) << "the frame's border shows whole";
            const engine::Rect view = worldBox(column->getScrollView());
            EXPECT_TRUE(holds(worldBox(named(night, "sideBar")), view));
            const engine::Rect results = worldBox(named(night, "RESULTS"));
            EXPECT_FALSE(overlaps(view, results));
            for (AdvButton* category : column->getCategoryButtons()) {
                SCOPED_TRACE(category->getName());
                EXPECT_TRUE(holds(view, worldBox(category)));
                EXPECT_GE(category->getCaption()->getShrinkScale(), 0.8f);
                if (engine::Node* lock = category->getChildByName("lock")) {
                    EXPECT_FALSE(overlaps(worldBox(lock), worldBox(category->getCaption())));
                }
            }
            press(button(night, "DECORATIONS"));
            size_t groupShown = 0;
            for (engine::Node* child : column->getScrollView()->getInnerContainer()->getChildren()) {
                auto* sub = dynamic_cast<AdvButton*>(child);
                const auto& categories = column->getCategoryButtons();
                if (!sub || !sub->isVisible() || std::count(categories.begin(), categories.end(), sub)) continue;
                SCOPED_TRACE(sub->getName());
                ++groupShown;
                AdvLabel* caption = sub->getCaption();
                ASSERT_NE(caption, nullptr);
                EXPECT_GE(caption->getShrinkScale(), 0.8f) << caption->getString() << " reads whole";
                EXPECT_TRUE(holds(worldBox(sub), worldBox(caption)));
                // An unpressed tab's caption reads at 4.5:1 from the pale top of its button to the darker foot.
                if (!sub->isHoldingPressed()) {
                    const engine::Color3B text =
                        caption->isSystemFontLabel()
                            ? caption->getColor()
                            : engine::Color3B(caption->getTextColor().r, caption->getTextColor().g,
                                              caption->getTextColor().b);
                    for (const float bandBottom : {0.2f, 0.45f, 0.7f}) {
                        engine::Color4B face;
                        ASSERT_TRUE(test_support::frameColourIn("ui/nightmenu_bluebutton_normal",
                                                                engine::Rect(0.25f, bandBottom, 0.5f, 0.1f), face));
                        EXPECT_GE(CaptionContrast::ratio(text, engine::Color3B(face.r, face.g, face.b)),
                                  CaptionContrast::kLeastRatio)
                            << "band from " << bandBottom;
                    }
                }
            }
            EXPECT_GT(groupShown, 3u);
            // The night's name reads whole on its banner, clear of the banner's top edge.
            auto* nightLabel = named<engine::Label>(night, "nightLabel");
            ASSERT_NE(nightLabel, nullptr);
            const engine::Rect banner = worldBox(named(night, "night_full"));
            for (const int i : {0, nightLabel->getStringLength() - 1}) {
                const engine::Rect letter = worldBox(nightLabel->getLetter(i));
                EXPECT_TRUE(holds(banner, letter)) << "letter " << i;
                EXPECT_LT(letter.getMaxY(), banner.getMaxY() - 0.04f * banner.size.height) << "letter " << i;
            }
            EXPECT_FALSE(overlaps(worldBox(column->getScrollView()), results));
        }
    }
}

// ---- the add-ons tab and a category added later ------------------------------------------------------------

TEST_F(ColumnTest, WhileTheStoreClientRunsTheAddOnsTabOpensOnTheBundlesList) {
    NightLayer* night = nightMenu(5);
    EXPECT_EQ(button(night, "DLCS"), nullptr) << "no store client, no add-ons";
    initSteam();
    ASSERT_TRUE(isSteamUp());
    night = nightMenu(6);
    shutdownSteam();
    AdvButton* dlcs = button(night, "DLCS");
    ASSERT_NE(dlcs, nullptr);
    EXPECT_EQ(named<NightMenuCategoryButtons>("categoryColumn")->getCategoryButtons().front(), dlcs)
        << "first in the column";
    dlcs->performClick();
    EXPECT_EQ(night->getCurrentPanelKey(), "DLCS");
    auto* list = named<engine::ui::ScrollView>("panel_DLCS");
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_GT(list->getInnerContainerSize().width, list->getContentSize().width) << "it scrolls";
    EXPECT_EQ(list->getInnerContainer()->getChildrenCount(), 33u) << "the background and the 32 bundles";
}

TEST_F(ColumnTest, ACategoryAddedLaterEndsTheColumnWithItsBadgeAndNoLock) {
    NightLayer* night = nightMenu(1);
    ASSERT_NE(night, nullptr);
    auto* column = named<NightMenuCategoryButtons>("categoryColumn");
    ASSERT_NE(column, nullptr);
    const size_t before = column->getCategoryButtons().size();
    const float heightBefore = column->getContentHeight();
    AdvButton* added = night->addCategoryButton(column->getScrollView(), "TOPPING_SKINS_TAB",
                                                "nightbuttonicon_toppings", "nightbuttonicon_toppings_pressed", "Skins",
                                                "ui/nightmenu_purplebutton_normal", "ui/nightmenu_purplebutton_pressed",
                                                engine::Color3B(113, 70, 124), engine::Color3B(37, 17, 75));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(button(night, "TOPPING_SKINS_TAB"), added);
    ASSERT_EQ(column->getCategoryButtons().size(), before + 1);
    EXPECT_EQ(column->getCategoryButtons().back(), added);
    EXPECT_FALSE(hasLock(added));
    EXPECT_NE(added->getNotifyBadge(), nullptr) << "badged on any night but the second";
    const float buttonScale = column->getCategoryButtons().front()->getScale();
    EXPECT_GT(column->getContentHeight(), heightBefore + added->getContentSize().height * buttonScale / 2);
    // Laid out again from the top: the buttons stand one under the other, the new one lowest.
    const auto& buttons = column->getCategoryButtons();
    for (size_t i = 1; i < buttons.size(); ++i) EXPECT_LT(buttons[i]->getPositionY(), buttons[i - 1]->getPositionY());
    EXPECT_FLOAT_EQ(added->getPositionX(), buttons.front()->getPositionX());
    EXPECT_EQ(night->addCategoryButton(column->getScrollView(), "TOPPING_SKINS_TAB", "", "", "", "", "", {}, {}),
              nullptr)
        << "once only";
}

}  // namespace
