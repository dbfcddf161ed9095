// The development sheet of pizzas, and what a plain pizza costs the shop against what it sells for.
#include <gtest/gtest.h>

#include "engine/testing/Harness.h"
#include "kitchen/KitchenFixture.h"
#include "kitchen/ZuzuzShowcaseScene.h"
#include "game/orders/OrderSpecParser.h"
#include "core/PlayerProfile.h"
#include "game/PriceFactor.h"
#include "game/orders/OrderPrices.h"

namespace {

using namespace kitchen_test;

class PizzaSheet : public KitchenTest {};

TEST_F(PizzaSheet, EveryCellShowsAPizzaDrawnFromRecipesOnly) {
    engine::testing::Harness::runScene(ZuzuzShowcaseScene::create());
    step(1.5f);
    for (const std::string& cell : ZuzuzShowcaseScene::cellNames()) {
        SCOPED_TRACE(cell);
        EXPECT_NE(engine::testing::Harness::find(cell + "/pizza"), nullptr);
        EXPECT_NE(engine::testing::Harness::find(cell + "/caption"), nullptr);
    }
    EXPECT_EQ(ZuzuzShowcaseScene::cellNames().size(), 10u);
    auto* guided = dynamic_cast<Zuzuz*>(engine::testing::Harness::find("guides/pizza"));
    ASSERT_NE(guided, nullptr);
    EXPECT_EQ(guided->cuts.size(), 1u);
    ASSERT_NE(guided->guide, nullptr);
    int shownLines = 0;
    for (engine::Node* line : guided->guide->getChildren()) shownLines += line->isVisible();
    EXPECT_EQ(shownLines, 2) << "the cut took the line it met";
    EXPECT_FALSE(log_.contains("placeholder")) << "every frame a pizza asks for has a recipe";
}

TEST_F(PizzaSheet, ThePizzaItselfCostsAboutAThirdOfItsPrice) {
    // Dough, one spread of sauce, one of cheese and one handful of pepperoni, as the kitchen charges them.
    Zuzuz* pizza = fromCodes("[tms, ch, pe, 0]", false);
    const int price = OrderPrices(*manager, *PlayerProfile::getInstance(), PriceFactor::getInstance()->value())
                          .orderPrice(parseOrderSpec("[tms, ch, pe]").front());
    ASSERT_GT(price, 0);
    const float share = float(pizza->cost) / float(price);
    EXPECT_GT(share, 0.28f) << pizza->cost << " of " << price;
    EXPECT_LT(share, 0.40f) << pizza->cost << " of " << price;
}

}  // namespace
