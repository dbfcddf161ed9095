// Play test of the first night: after the first day's receipt the player clicks Okay, buys pepperoni from its
// row in the toppings tab and its purchase card, and Next Day, which shows only then, leads to day 2. In a window
// of another size the clicks come through the window's fit, and nothing drawn over the buy button takes them.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/testing/InputSimulator.h"
#include "night/NMVItemToppings.h"
#include "night/NightTestSupport.h"
#include "ui/AdvButton.h"
#include "core/PlayerProfile.h"
#include "game/toppings/PlayerToppings.h"
#include "support/TopmostHit.h"

namespace {

using night_test::Harness;

class PepperoniNight : public night_test::NightTest {
protected:
    // Clicks the middle of a node that shows; false when there is none.
    bool clickOn(engine::Node* node) {
        if (!node || !showing(node)) return false;
        input().tapNode(node);
        stepFrames(2);
        return true;
    }
};

TEST_F(PepperoniNight, PepperoniIsBoughtByClicksAndNextDayLeadsToDayTwo) {
    GameManager* manager = GameManager::getInstance();
    const int32_t price = 2500;
    ASSERT_EQ(manager->getToppingById(NightLayer::PEPPERONI_ID).purchasePrice, (Price{{Price::kFunds, price}}));
    endDayOn(2, 3000);  // the first day's takings pay for it
    NightLayer* night = openNight(DayReceipt(), 2);
    ASSERT_NE(night, nullptr);
    playReceipt();
    ASSERT_TRUE(clickOn(Harness::findByName("okayButton")));
    step(0.5f);

    // Next Day waits for pepperoni; the toppings tab is open with pepperoni's row.
    EXPECT_FALSE(showing(Harness::findByName("dayButton")));
    auto* row = dynamic_cast<NMVItemToppings*>(Harness::findByName("topping_PEPPERONI"));
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(showing(row));
    ASSERT_TRUE(clickOn(row->getBuyButton()));

    engine::Node* card = Harness::findByName("purchasePreview");
    ASSERT_NE(card, nullptr) << "the purchase card";
    engine::Node* pay = Harness::findByName(card, "priceButton");
    if (!pay) pay = Harness::findByName(card, "buyButton");
    ASSERT_TRUE(clickOn(pay));
    step(0.5f);

    EXPECT_TRUE(PlayerToppings(*manager, *PlayerProfile::getInstance()).isAvailable(NightLayer::PEPPERONI_ID));
    EXPECT_EQ(profile()->getFunds(), 3000 - price);
    EXPECT_TRUE(row->getCheckmark()->isVisible()) << "the row shows it bought";
    EXPECT_FALSE(row->getBuyButton()->isVisible());
    EXPECT_EQ(Harness::findByName("purchasePreview"), nullptr) << "the card closed";

    step(1.0f);  // the day button pops in
    ASSERT_TRUE(clickOn(Harness::findByName("dayButton")));
    step(2.5f);
    EXPECT_EQ(Harness::findByName("night"), nullptr);
    EXPECT_NE(Harness::findByName("news"), nullptr) << "day 2 starts with its news";
    EXPECT_EQ(profile()->getDay(), 2u);
}

// Wider at the same shape, and taller than the game's shape (bars above and below).
class PepperoniNightInAWindow : public PepperoniNight, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(PepperoniNightInAWindow, TheBuyButtonTakesTheClick) {
    Harness::resizeWindow(float(GetParam().first), float(GetParam().second));
    endDayOn(2, 3000);
    ASSERT_NE(openNight(DayReceipt(), 2), nullptr);
    playReceipt();
    ASSERT_TRUE(clickOn(Harness::findByName("okayButton")));
    step(0.5f);

    auto* row = dynamic_cast<NMVItemToppings*>(Harness::findByName("topping_PEPPERONI"));
    ASSERT_NE(row, nullptr);
    AdvButton* buy = row->getBuyButton();
    ASSERT_TRUE(showing(buy));
    const engine::Rect box = test_support::worldBox(buy);
    std::string why;
    EXPECT_TRUE(test_support::TopmostHit::reaches(buy, engine::Vec2(box.getMidX(), box.getMidY()), &why)) << why;
    ASSERT_TRUE(clickOn(buy));
    EXPECT_NE(Harness::findByName("purchasePreview"), nullptr) << "the click opened the purchase card";
}

INSTANTIATE_TEST_SUITE_P(Windows, PepperoniNightInAWindow,
                         ::testing::Values(std::make_pair(1920, 1080), std::make_pair(1280, 1024)));

}  // namespace
