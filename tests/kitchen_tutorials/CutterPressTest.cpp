// The resting cutter lies over the rim of the pizza on the cutting table. A player who presses the cutter where
// it covers the pizza (where the cutting lesson's hand taps) swings the cutter; the pizza under it stays put.
#include <algorithm>

#include "kitchen_play/WholeOrderFixture.h"

namespace cutter_press_test {

using engine::Vec2;
using engine::testing::Harness;

class CutterPressTest : public whole_order_test::WholeOrderTest {
protected:
    // The point of the resting cutter nearest the pizza's middle, a little inside the cutter's box.
    Vec2 cutterOverPizza(const Zuzuz* pizza) const {
        const engine::Rect box = View::part(kitchen, "cutter")->getBoundingBox();
        const Vec2 middle = pizza->getPosition();
        const float inset = 2.0f;
        return Vec2(std::clamp(middle.x, box.getMinX() + inset, box.getMaxX() - inset),
                    std::clamp(middle.y, box.getMinY() + inset, box.getMaxY() - inset));
    }
};

TEST_F(CutterPressTest, APressOnTheCutterOverThePizzaCutsRatherThanLiftingThePizza) {
    profile->setDay(3);
    openKitchen();
    Zuzuz* pizza = bakedOnCuttingTable();
    ASSERT_NE(pizza, nullptr);
    bringIntoView(cuttingBoard());
    const Vec2 press = cutterOverPizza(pizza);
    ASSERT_LT(press.distance(pizza->getPosition()), pizza->getScale() * pizza->radius)
        << "the cutter's box reaches over the pizza's rim in this layout";
    const Vec2 restingPlace = pizza->getPosition();

    const std::vector<float> angles = {20.0f, 80.0f, 140.0f};
    for (size_t i = 0; i < angles.size(); ++i) {
        const float a = angles[i] * 3.14159265f / 180.0f;
        drag(screen(press), screen(cuttingBoard() + Vec2(std::cos(a), std::sin(a)) * cuttingReach()), 8);
        Harness::step(0.5f);
        EXPECT_EQ(pizza->cuts.size(), i + 1) << "swing " << i;
        EXPECT_EQ(pizza->stage, 6);
        EXPECT_EQ(pizza->getPosition(), restingPlace) << "the pizza was not picked up";
    }
}

}  // namespace cutter_press_test
