// The toppings tab's rows: the stock gauge's lit segments, the bulk purchase on the buy button ("+300",
// "+100", "max"), the amount's warning colour, the closed bulk purchase with its lock and days, the wheat
// dough's pieces and the new-item mark.
#include <gtest/gtest.h>

#include <string>

#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "night/NMVItemToppings.h"
#include "night/NightTestSupport.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "game/ToppingStock.h"
#include "game/toppings/PlayerToppings.h"

namespace {

constexpr int32_t kGarlic = ToppingInfo::kGarlic;  // kept in a counted stock
constexpr int32_t kPepperoni = 3;

// The gauge keeps its segments and lights them by visibility, so the lit ones are counted by that
// flag and not by the size of the list.
int32_t litOnGauge(const NMVItemToppings* row) {
    int32_t lit = 0;
    for (const auto& segment : row->getSegments()) lit += segment->isVisible() ? 1 : 0;
    return lit;
}

class ToppingRows : public night_test::NightTest {
protected:
    // The stock is stored before the row is created, because the row takes its gauge, amount and
    // buy button from it. Rows from earlier calls stay in the running scene until the test ends. A
    // null row is reported with EXPECT, as ASSERT cannot be used in a function that returns a
    // value.
    NMVItemToppings* stockRow(int32_t id, int32_t stock) {
        ToppingStock::getInstance()->setAmount(*PlayerProfile::getInstance(), id, stock);
        NMVItemToppings* row = NMVItemToppings::create("", "Garlic", "", Price{{Price::kFunds, 3000}}, false, id, true);
        EXPECT_NE(row, nullptr);
        if (row) Harness::runningScene()->addChild(row);
        return row;
    }
    // Despite the setter's name, true opens the bulk purchase and false closes it. The key ends in
    // the topping's code, so each topping has a flag of its own.
    static void openBulk(int32_t id, bool open) {
        const ToppingInfo topping = GameManager::getInstance()->getToppingById(id);
        profile()->setStoryContentLocked("can_bulk_purchase_topping_" + topping.code, open);
    }
    using Harness = night_test::Harness;
};

TEST_F(ToppingRows, TheGaugeLightsATenthOfItsCapacityPerSegmentAndNeverMoreThanTen) {
    struct Case {
        int32_t id;
        int32_t stock;
        int32_t lit;
    };
    // A started segment counts as lit. Garlic steps every 96 pieces: 96 lights one, 97 already
    // two, 960 all ten, and 961 would be an eleventh but is held at ten. Tomato sauce steps at 600
    // instead, so the step depends on the topping.
    const Case cases[] = {
        {kGarlic, 0, 0},
        {kGarlic, 1, 1},
        {kGarlic, 96, 1},
        {kGarlic, 97, 2},
        {kGarlic, 960, 10},
        {kGarlic, 961, 10},
        {kGarlic, 1000, 10},
        {ToppingInfo::kTomatoSauce, 600, 1},
        {ToppingInfo::kTomatoSauce, 601, 2},
        {ToppingInfo::kPestoSauce, 6000, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("topping " + std::to_string(c.id) + " stock " + std::to_string(c.stock));
        EXPECT_EQ(NMVItemToppings::litSegments(c.id, c.stock), c.lit);
    }
    // The same through a row's gauge, with the colour of its fill.
    openBulk(kGarlic, true);
    struct Shown {
        int32_t stock;
        int32_t lit;
        engine::Color3B color;
    };
    // 300 pieces are 3.125 segments of 96, rounded up to 4, and take the half colour. The colour
    // follows the fill as a whole, so looking at the first segment is enough.
    for (const Shown& s : {Shown{0, 0, NMVItemToppings::kGaugeLow}, Shown{96, 1, NMVItemToppings::kGaugeLow},
                           Shown{300, 4, NMVItemToppings::kGaugeHalf}, Shown{960, 10, NMVItemToppings::kGaugeFull},
                           Shown{1000, 10, NMVItemToppings::kGaugeFull}}) {
        SCOPED_TRACE(s.stock);
        NMVItemToppings* row = stockRow(kGarlic, s.stock);
        // The count is settled first, since front() on an empty list is undefined.
        ASSERT_EQ(row->getSegments().size(), 10u);
        EXPECT_EQ(litOnGauge(row), s.lit);
        // At stock 0 no segment is visible, so there is no fill colour to check.
        if (s.lit > 0) {
            EXPECT_EQ(row->getSegments().front()->getColor(), s.color);
        }
        // The label counts against 1000, while the tenth segment is already lit at 960.
        EXPECT_EQ(row->getAmountLabel()->getString(), std::to_string(s.stock) + "/1000");
    }
}

TEST_F(ToppingRows, TheBulkPurchaseOffersUpTo300AndMaxFromAFullStock) {
    openBulk(kGarlic, true);
    // The caption is read from the text table, so rewording it does not break the test. An empty
    // text is refused, as it would match a button without any wording.
    const std::string max = CSVManager::getInstance()->getMiscLine("max");
    ASSERT_FALSE(max.empty());
    struct Case {
        int32_t stock;
        std::string bulk;  // empty: hidden
        bool enabled;
    };
    // The offer is the room left up to 1000, at most 300: stock 600 has room for 400 and offers
    // 300, 900 offers 100, 999 offers 1. At 1200 the room would be -200, and the offer is 0, not
    // negative.
    for (const Case& c : {Case{600, "+300", true}, Case{900, "+100", true}, Case{999, "+1", true},
                          Case{1000, "", false}, Case{1200, "", false}}) {
        SCOPED_TRACE(c.stock);
        NMVItemToppings* row = stockRow(kGarlic, c.stock);
        EXPECT_EQ(row->getBulkLabel()->isVisible(), !c.bulk.empty());
        if (!c.bulk.empty()) {
            EXPECT_EQ(row->getBulkLabel()->getString(), c.bulk);
        }
        EXPECT_TRUE(row->getBuyButton()->isVisible());
        EXPECT_EQ(row->getBuyButton()->isEnabled(), c.enabled);
        if (!c.enabled) {
            EXPECT_EQ(row->getBuyButton()->getCaption()->getString(), max);
        }
        // substr(1) drops the plus sign, so "+300" is compared as 300, and a hidden label stands
        // for 0 units.
        EXPECT_EQ(NMVItemToppings::bulkUnits(c.stock), c.bulk.empty() ? 0 : std::stoi(c.bulk.substr(1)));
    }
}

TEST_F(ToppingRows, TheAmountTurnsToTheWarningColourAt100AndBelow) {
    openBulk(kGarlic, true);
    // The limit belongs to the warning side: 100 still warns, 101 is the first amount in the
    // ordinary text colour.
    EXPECT_EQ(stockRow(kGarlic, 100)->getAmountLabel()->getColor(), NMVItem::kWarning);
    EXPECT_EQ(stockRow(kGarlic, 0)->getAmountLabel()->getColor(), NMVItem::kWarning);
    EXPECT_EQ(stockRow(kGarlic, 101)->getAmountLabel()->getColor(), NMVItem::kDarkText);
}

TEST_F(ToppingRows, AClosedBulkPurchaseShowsTheLockAndTheDaysByTheTruffleStory) {
    openBulk(kGarlic, false);
    struct Case {
        const char* step;
        const char* days;
    };
    // The days left shrink as the story moves on: 3 with no step stored, 2 at the first step
    // listed, 1 at the second.
    for (const Case c : {Case{"trunk1_plantlady1", "2"}, Case{"trunk1_plantlady2", "1"}, Case{"", "3"}}) {
        SCOPED_TRACE(c.step);
        profile()->setStoryProgress("truffle_season_story", c.step);
        // A stock of 500 leaves room for a full 300, so the button can only be disabled by the
        // closed purchase and not by a full stock.
        NMVItemToppings* row = stockRow(kGarlic, 500);
        EXPECT_FALSE(row->getBulkLabel()->isVisible());
        EXPECT_TRUE(row->getBuyButton()->isVisible());
        EXPECT_FALSE(row->getBuyButton()->isEnabled());
        EXPECT_NE(row->getBuyButton()->getIcon(), nullptr) << "the lock";
        // The lock takes the caption's place: there is no caption object at all, so callers have
        // to check for null.
        EXPECT_EQ(row->getBuyButton()->getCaption(), nullptr);
        ASSERT_NE(row->getDescriptionLabel(), nullptr);
        const std::string text = row->getDescriptionLabel()->getString();
        // Only the digit is looked for, which leaves the wording of the sentence free.
        EXPECT_NE(text.find(c.days), std::string::npos) << text;
        EXPECT_FALSE(row->getCheckmark()->isVisible());
    }
}

TEST_F(ToppingRows, TheWheatDoughShowsFourPiecesAndNoGauge) {
    NMVItemToppings* row =
        NMVItemToppings::create("", "Wheat", "", Price{{Price::kFunds, 100}}, false, ToppingInfo::kWheatDough, false);
    ASSERT_NE(row->getContainer(), nullptr);
    int pieces = 0;
    // The pieces are told apart from the container's other children by name, so anything else in
    // there does not count.
    for (engine::Node* child : row->getContainer()->getChildren()) pieces += child->getName() == "dough" ? 1 : 0;
    EXPECT_EQ(pieces, 4);
    EXPECT_EQ(row->getToppingPicture(), nullptr);
    EXPECT_EQ(row->getGaugeBase(), nullptr);
}

TEST_F(ToppingRows, AFreeToppingNotYetAvailableIsMarkedNewAndUnlockingItTakesTheMarkAway) {
    // The mark is for toppings the player does not have yet, so a profile that already had
    // pepperoni would make the next check meaningless.
    ASSERT_FALSE(PlayerToppings(*GameManager::getInstance(), *PlayerProfile::getInstance()).isAvailable(kPepperoni));
    NMVItemToppings* fresh =
        NMVItemToppings::create("", "Pepperoni", "", Price{{Price::kFunds, 0}}, false, kPepperoni, false);
    EXPECT_TRUE(fresh->hasNewMark());
    // The existing row is changed in place: the mark and the buy button go and the checkmark
    // appears, without building the row again.
    fresh->updateLook(true, true);
    EXPECT_FALSE(fresh->hasNewMark());
    EXPECT_TRUE(fresh->getCheckmark()->isVisible());
    EXPECT_FALSE(fresh->getBuyButton()->isVisible());

    // Same topping and same profile as above with only the price changed from 0 to 2500, so it is
    // the price that decides about the mark.
    NMVItemToppings* paid =
        NMVItemToppings::create("", "Pepperoni", "", Price{{Price::kFunds, 2500}}, false, kPepperoni, false);
    EXPECT_FALSE(paid->hasNewMark()) << "a priced basic topping is not new";
    EXPECT_NE(paid->getToppingPicture(), nullptr) << "pepperoni in its bin";
}

TEST_F(ToppingRows, ALockedRowGreysTheBinAndTheBadges) {
    NMVItemToppings* row =
        NMVItemToppings::create("", "Pepperoni", "", Price{{Price::kFunds, 2500}}, false, kPepperoni, false);
    row->addCategoryBadges();
    // The count also keeps the loop at the end from passing on an empty list.
    ASSERT_EQ(row->getBadges().size(), 3u) << "meats, red, spicy";
    row->setLocked("Play 3 more days to unlock!");
    EXPECT_EQ(row->getContainer()->getColor(), NMVItem::kLockedGrey);
    // The displayed colour is compared because the heap takes its grey from the bin it belongs to,
    // which its own colour need not show.
    EXPECT_EQ(row->getToppingPicture()->getDisplayedColor(), NMVItem::kLockedGrey) << "the heap with its bin";
    for (const auto& badge : row->getBadges()) EXPECT_EQ(badge->getColor(), NMVItem::kLockedGrey);
}

}  // namespace
