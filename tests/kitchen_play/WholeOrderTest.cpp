// One whole order made by mouse in the kitchen's development host, from a dough ball to the closed box.
#include "kitchen_play/WholeOrderFixture.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "kitchen/KitchenFinish.h"

namespace whole_order_test {

// Follows one pizza through its stages: 2 once laid, 3 on the belt, 5 when baked, 6 on the cutting
// table, 7 in the box. Each station needs the one before, so the stage checks are ASSERTs that end
// the test at the first station missed.
TEST_F(WholeOrderTest, ACheesePizzaFromDoughToBoxIsRatedAsMade) {
    openKitchen();
    ASSERT_EQ(host->getCurrentRecipeTitle(), "Cheese");
    int recipesFound = 0;
    // Registered before any dough is laid so that no discovery goes uncounted. The lambda counts
    // into the local by reference.
    auto* found =
        engine::EventListenerCustom::create("NEW_RECIPE_FOUND", [&](engine::EventCustom*) { ++recipesFound; });
    kitchen->getEventDispatcher()->addEventListenerWithFixedPriority(found, 1);

    Zuzuz* pizza = layDough();
    ASSERT_NE(pizza, nullptr);
    EXPECT_EQ(host->doughsCharged, 1);
    EXPECT_EQ(pizza->stage, 2);

    chooseTopping(0);
    ASSERT_EQ(kitchen->getSelectedTopping(), 0);
    EXPECT_EQ(host->getCursorKind(), 3);
    brushAll(pizza);
    // Cheese is chosen straight from sauce; clicking the sauce a second time would put it down
    // instead.
    chooseTopping(2);
    ASSERT_EQ(kitchen->getSelectedTopping(), 2);
    brushAll(pizza);
    EXPECT_GT(pizza->sauceAmount, 20);
    EXPECT_GT(pizza->cheeseAmount, 20);
    EXPECT_GT(host->toppingsUsed, 0);

    // Into the oven, and out at the far end once baked.
    carry(pizza, kitchen->getStationPosition(3, nullptr));
    EXPECT_EQ(pizza->getChildByTag(10), nullptr) << "its board fell away at the oven";
    // Read after the drop, so the later comparison measures the belt's movement and not the drag.
    const float enteredAt = pizza->getPositionX();
    Harness::step(0.5f);
    ASSERT_EQ(pizza->stage, 3);
    ASSERT_GT(pizza->getPositionX(), enteredAt) << "the belt carries it";
    // Waits for baking in half-second steps, at most 40 of them or 20 seconds; the ASSERT below
    // tells a baked pizza from a wait that ran out.
    for (int i = 0; i < 40 && pizza->stage != 5; ++i) Harness::step(0.5f);
    ASSERT_EQ(pizza->stage, 5);
    carry(pizza, kitchen->getStationPosition(6, nullptr));
    Harness::step(0.5f);
    ASSERT_EQ(pizza->stage, 6);
    Harness::step(1.0f);
    EXPECT_LT(pizza->getPosition().distance(kitchen->getStationPosition(6, nullptr)), 1.0f)
        << "off the belt: it stays on the cutting table";
    EXPECT_EQ(host->shakes, 1);

    for (float angle : {10.0f, 70.0f, 130.0f}) cut(angle);
    EXPECT_EQ(pizza->cuts.size(), 3u);

    carry(pizza, kitchen->getStationPosition(7, nullptr));
    Harness::step(0.36f);
    ASSERT_EQ(pizza->stage, 7);
    ASSERT_NE(pizza->getParent(), nullptr);
    ASSERT_EQ(pizza->getParent()->getName(), "zuzuzBox") << "boxed";
    // The boxes leave the kitchen with the finished order, so this reference keeps the pizza alive
    // to be rated again below.
    const engine::RefPtr<Zuzuz> boxed(pizza);
    for (int i = 0; i < 100 && host->finished.empty(); ++i) Harness::stepFrames(3);
    ASSERT_EQ(host->finished.size(), 1u);

    // The entry is the boxed pizza's own rating against the ordered cheese pizza.
    const RatingEntry& entry = host->finished[0].at(0);
    const ZuzuzOrder& order = kitchen->getOrders().at(0);
    // Rates the same pizza again from the order's own demands. Both sides follow the rating rules
    // if those change, so the fixed floor of 50 further down guards the score itself.
    const RatingEntry expected =
        boxed->rateWhole(std::vector<int>(order.firstHalf.begin(), order.firstHalf.end()), order.slices, order.wellDone,
                         order.wheatDough, order.requiredFreezeLevel, true, order.cookOption);
    EXPECT_FLOAT_EQ(entry.penalty, expected.penalty);
    EXPECT_EQ(entry.lines.size(), expected.lines.size());
    EXPECT_EQ(entry.orderCodes, order.toCodeString(GameManager::getInstance()->toppingCodeOf()));
    EXPECT_EQ(entry.orderCount, 1);
    EXPECT_GT(entry.score(), 50.0f) << "a fair cheese pizza";

    // The escaped bytes are the UTF-8 form of a Cyrillic letter that looks like a Latin c. A key
    // typed with a plain c would be a different variable.
    EXPECT_EQ(profile->getStoryVariable("total_\xd1\x81heese_pizzas"), 1u);
    EXPECT_TRUE(profile->getRecipeOpened("cheese"));
    EXPECT_EQ(recipesFound, 1);
    EXPECT_EQ(View::countNamed(kitchen, "zuzuzBox"), 0) << "the boxes left with the order";
    EXPECT_EQ(host->getCursorKind(), 0);

    // The score is on screen, and the next order follows.
    EXPECT_NE(Harness::findByName("scorePanel"), nullptr);
    Harness::step(KitchenHostScene::kNextOrderDelay + 0.1f);
    EXPECT_EQ(host->getCurrentRecipeTitle(), "Pepperoni");
    EXPECT_EQ(View::countNamed(kitchen, "zuzuzBox"), 1);
}

TEST_F(WholeOrderTest, ThreeOrdersInARowEachEndWithTheirScoreOnScreen) {
    openKitchen();
    std::vector<std::string> titles;
    for (int order = 0; order < 3; ++order) {
        SCOPED_TRACE(order);
        // Read before the pizza is made, because the title changes once the next order arrives.
        titles.push_back(host->getCurrentRecipeTitle());
        makeCurrentOrder();
        ASSERT_EQ(host->finished.size(), size_t(order + 1));
        EXPECT_NE(Harness::findByName("scorePanel"), nullptr);
        const float score = host->finished.back().at(0).score();
        EXPECT_GT(score, 50.0f) << titles.back();
        Harness::step(KitchenHostScene::kNextOrderDelay + 0.1f);
    }
    // The third title is compared with itself, so this line fixes the first two names and the
    // count of three; the next line only asks that the third is not Pepperoni.
    EXPECT_EQ(titles, (std::vector<std::string>{"Cheese", "Pepperoni", titles[2]}));
    EXPECT_NE(titles[2], "Pepperoni");
    EXPECT_EQ(host->getScoredOrders().size(), 3u);
    EXPECT_EQ(host->doughsCharged, 3);
}

}  // namespace whole_order_test
