// What the player is told when a click on a topping container cannot choose that topping.
#include "core/PlayerProfile.h"
#include "game/ToppingStock.h"
#include "kitchen_play/WholeOrderFixture.h"
#include "ui/AdvLabel.h"
#include "ui/FloatingTextLayer.h"

namespace whole_order_test {

class SelectionMessagesTest : public WholeOrderTest {
protected:
    // The toast's text, or "" when none was shown.
    static std::string toast() {
        FloatingTextLayer* layer = FloatingTextLayer::getShared();
        return layer && layer->getLabel() ? layer->getLabel()->getString() : "";
    }
};

TEST_F(SelectionMessagesTest, PepperoniOnDayOneAsksForOneMoreDay) {
    profile->setDay(1);
    profile->setHasTopping("PEPPERONI", false, WriteMode::Active);
    openKitchen();
    ASSERT_NE(View::container(kitchen, 3), nullptr) << "day 1 shows the locked pepperoni";
    chooseTopping(3);
    EXPECT_EQ(kitchen->getSelectedTopping(), 30);
    EXPECT_EQ(toast(), "Play 1 more night to unlock this!");
}

TEST_F(SelectionMessagesTest, AGardenToppingWithNoStockAsksToGrowIt) {
    profile->setChapter4Progress(11);  // garlic's bin is on the table from here on
    openKitchen();
    ASSERT_NE(View::container(kitchen, 18), nullptr);
    ASSERT_EQ(ToppingStock::amount(*PlayerProfile::getInstance(), 18), 0);
    chooseTopping(18);
    EXPECT_EQ(kitchen->getSelectedTopping(), 30);
    EXPECT_EQ(toast(), "Grow and harvest to add topping.");
}

TEST_F(SelectionMessagesTest, AnAvailableToppingIsChosenQuietlyAndASecondClickPutsItDown) {
    openKitchen();
    chooseTopping(2);
    EXPECT_EQ(kitchen->getSelectedTopping(), 2);
    EXPECT_EQ(host->getCursorKind(), 3);
    chooseTopping(3);
    EXPECT_EQ(kitchen->getSelectedTopping(), 3) << "another bin swaps the choice";
    chooseTopping(3);
    EXPECT_EQ(kitchen->getSelectedTopping(), 30);
    EXPECT_EQ(host->getCursorKind(), 0);
    EXPECT_EQ(toast(), "");
}

}  // namespace whole_order_test
