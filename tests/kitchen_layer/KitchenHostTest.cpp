// The development host behind FORNALIA_START_SCENE=kitchen: it answers the kitchen like the scenes that charge
// nothing and carries the kitchen as the counter's drawer does.
#include "KitchenLayoutFixture.h"
#include "engine/ui/Layout.h"
#include "game/art/CounterScale.h"
#include "kitchen/KitchenHostScene.h"

namespace kitchen_layout_test {
namespace {

TEST_F(KitchenLayoutTest, TheHostCarriesTheKitchenInAClippedWindowAtTheDrawersScale) {
    KitchenHostScene* host = KitchenHostScene::create();
    ASSERT_NE(host, nullptr);
    KitchenLayer* kitchen = host->getKitchen();
    ASSERT_NE(kitchen, nullptr);
    EXPECT_EQ(kitchen->getParent(), host->getWindow());
    EXPECT_TRUE(host->getWindow()->isClippingEnabled());
    const float counterScale = CounterScale::getInstance().scale(*manager);
    EXPECT_FLOAT_EQ(kitchen->getScale(), counterScale * 0.93f);
    EXPECT_FLOAT_EQ(kitchen->getPositionY(),
                    (1.0f - counterScale) * engine::Director::getInstance()->getVisibleSize().height * 0.5f);
    EXPECT_FALSE(kitchen->isKitchenHidden());
    // A profile that never saw the title still gets its sauce and cheese.
    EXPECT_NE(View::container(kitchen, 0), nullptr);
    EXPECT_NE(View::container(kitchen, 2), nullptr);

    KitchenDelegate* answers = host;
    EXPECT_EQ(answers->getMeterPositionA(), engine::Vec2::ZERO);
    EXPECT_EQ(answers->getMoneyMeterPosition(), engine::Vec2::ZERO);
    EXPECT_EQ(answers->getMeterPositionB(), engine::Vec2::ZERO);
    EXPECT_EQ(answers->getCurrentCustomerKind(), 3);
    EXPECT_TRUE(answers->isKeyboardEnabled());
    const int funds = profile->getFunds();
    answers->onToppingUsed(30);
    answers->onToppingsUsed(0, 5);
    EXPECT_EQ(profile->getFunds(), funds) << "nothing is charged";
}

}  // namespace
}  // namespace kitchen_layout_test
