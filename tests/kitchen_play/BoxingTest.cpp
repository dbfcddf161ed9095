// The boxes on the boxing table and the warmer's hand-overs.
#include "kitchen/ZuzuzWarmer.h"
#include "kitchen_play/WholeOrderFixture.h"
#include "game/orders/OrderSpecParser.h"

namespace whole_order_test {

class BoxingTest : public WholeOrderTest {
protected:
    Zuzuz* finishedAt(int stage) {
        Zuzuz* pizza = Zuzuz::createFromCodes(true, "[tms, ch]", "");
        pizza->setScale(kitchen->getKitchenScale());
        pizza->setPosition(kitchen->getStationPosition(stage, nullptr));
        kitchen->addChild(pizza, 2);
        kitchen->pizzas.push_back(pizza);
        pizza->setStage(stage);
        return pizza;
    }
    void order(const std::string& codes) {
        kitchen->setCurrentOrder(parseOrderSpec(codes), false, true, true);
        host->finished.clear();
    }
};

TEST_F(BoxingTest, BoxingWithoutABoxTakesThePizzaAwayWithoutCompletion) {
    openKitchen();
    kitchen->removeBoxes();
    Zuzuz* pizza = finishedAt(6);
    engine::RefPtr<Zuzuz> keep(pizza);
    kitchen->boxZuzuz(pizza, false, 0.1f);
    Harness::step(3.0f);
    EXPECT_EQ(pizza->getParent(), nullptr);
    EXPECT_TRUE(kitchen->pizzas.empty());
    EXPECT_TRUE(kitchen->boxedPizzas.empty());
    EXPECT_TRUE(host->finished.empty());
}

TEST_F(BoxingTest, ATwoPizzaOrderIsRated1Point64SecondsAfterTheSecondBox) {
    openKitchen();
    order("[sa, ch] [sa, ch]");
    ASSERT_EQ(kitchen->orders.size(), 2u);
    kitchen->boxZuzuz(finishedAt(6), false, 0.1f);
    Harness::step(1.0f);
    EXPECT_EQ(kitchen->zuzuzBoxes.size(), 2u) << "a new box dropped in";
    Harness::step(1.1f);  // it has landed
    kitchen->boxZuzuz(finishedAt(6), false, 0.1f);
    Harness::step(1.6f);
    EXPECT_TRUE(host->finished.empty());
    Harness::step(0.1f);
    ASSERT_EQ(host->finished.size(), 1u);
    EXPECT_EQ(host->finished[0].size(), 2u);
    EXPECT_TRUE(kitchen->zuzuzBoxes.empty());
}

TEST_F(BoxingTest, APizzaLetGoOverTheWarmerIsStoredAndServedBoxedLater) {
    profile->activateUpgrade(WriteMode::Active, "ZuzuzWarmer");
    openKitchen();
    ASSERT_NE(kitchen->warmer, nullptr);
    ASSERT_NE(kitchen->deliveryBox, nullptr);
    Zuzuz* pizza = finishedAt(6);
    engine::RefPtr<Zuzuz> keep(pizza);
    const engine::Rect cabinet = kitchen->warmer->getBoundingBox();
    carry(pizza, Vec2(cabinet.getMidX(), cabinet.getMidY()));
    ASSERT_EQ(kitchen->warmer->pizzas.size(), 1u);
    EXPECT_EQ(pizza->stage, 8);
    EXPECT_TRUE(kitchen->pizzas.empty());
    EXPECT_TRUE(kitchen->deliveryBoxBusy);
    Harness::step(4.0f);
    EXPECT_FALSE(kitchen->deliveryBoxBusy);
    EXPECT_FALSE(kitchen->deliveryBox->isVisible());

    order("[sa, ch]");
    kitchen->servePizzasFromWarmer({{0, true}});
    EXPECT_TRUE(kitchen->warmer->pizzas.empty());
    Harness::step(0.6f);
    EXPECT_TRUE(kitchen->boxedPizzas.empty()) << "boxed 0.65 s after it starts moving";
    Harness::step(0.1f);
    EXPECT_EQ(kitchen->boxedPizzas.size(), 1u);
    Harness::step(2.0f);
    ASSERT_EQ(host->finished.size(), 1u);
    EXPECT_EQ(host->finished[0].size(), 1u);
}

}  // namespace whole_order_test
