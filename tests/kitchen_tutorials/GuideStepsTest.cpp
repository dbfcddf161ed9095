// The guide's step rule on its own: the step each kitchen leads to, and what the guide remembers between orders.
#include <gtest/gtest.h>

#include <vector>

#include "kitchen/GuideSteps.h"

namespace {

// One row holds the guide's state, the kitchen it sees and the step expected from a single call.
// Rows are filled by position, so a field moved here must move in each row too.
struct HintCase {
    const char* name;
    int start;
    int pizzaStage;  // -1: no pizza
    size_t cuts;
    // 30 is an empty hand, 0 is sauce and 2 is cheese.
    int selected;
    bool sauceDone, cheeseDone;
    // These choose between the first and later wording: step 1 or 2 for an empty kitchen, 4 or 5
    // for choosing sauce.
    bool emptyShown, sauceHintShown;
    int expected;
};

TEST(GuideSteps, EachKitchenLeadsToItsHintStep) {
    const HintCase cases[] = {
        {"empty, first time", 0, -1, 0, 30, false, false, false, false, 1},
        {"empty, later", 0, -1, 0, 30, false, false, true, false, 2},
        {"empty, stays", 1, -1, 0, 30, false, false, true, false, 1},
        {"dough after the first hint", 1, 2, 0, 30, false, false, true, false, 3},
        {"choose sauce, first time", 3, 2, 0, 30, false, false, true, false, 4},
        {"choose sauce, later", 2, 2, 0, 30, false, false, true, true, 5},
        {"sauce chosen", 4, 2, 0, 0, false, false, true, true, 6},
        {"sauce being brushed stays", 6, 2, 0, 0, false, false, true, true, 6},
        {"sauce done, choose cheese", 7, 2, 0, 0, true, false, true, true, 8},
        {"cheese chosen", 7, 2, 0, 2, true, false, true, true, 9},
        {"cheese done moves to the oven", 10, 2, 0, 30, true, true, true, true, 11},
        {"at the oven entry", 11, 3, 0, 30, true, true, true, true, 12},
        {"at the oven exit", 12, 5, 0, 30, true, true, true, true, 13},
        {"on the cutting table uncut", 13, 6, 0, 30, true, true, true, true, 14},
        {"one cut is not enough", 14, 6, 1, 30, true, true, true, true, 14},
        {"three cuts: box it", 14, 6, 3, 30, true, true, true, true, 15},
        {"on the boxing table", 15, 7, 3, 30, true, true, true, true, 16},
        {"no guidance stays", 16, -1, 0, 30, false, false, false, false, 16},
    };
    for (const HintCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh guide for each row keeps remembered hints from leaking into the next one.
        GuideSteps guide;
        guide.guided = true;
        guide.step = c.start;
        guide.sauceDone = c.sauceDone;
        guide.cheeseDone = c.cheeseDone;
        guide.emptyKitchenHintShown = c.emptyShown;
        guide.sauceHintShown = c.sauceHintShown;
        std::vector<GuidePizza> pizzas;
        // A stage of -1 leaves the list empty, which is how the guide sees a kitchen without a
        // pizza.
        if (c.pizzaStage >= 0) pizzas.push_back({c.pizzaStage, c.cuts});
        EXPECT_EQ(guide.next(pizzas, c.selected), c.expected);
    }
}

TEST(GuideSteps, TheGuideRemembersItsFirstHintsAcrossOrders) {
    GuideSteps guide;
    guide.startOrder(true);
    EXPECT_EQ(guide.step, 0);
    EXPECT_EQ(guide.next({}, 30), 1) << "the first empty kitchen";
    // The call to next above recorded the hint but did not enter step 1. The guide is still at
    // step 0, so it answers 2; from step 1 it would stay at 1, as in the row "empty, stays".
    EXPECT_EQ(guide.next({}, 30), 2) << "remembered from then on";
    // Entering step 4 is what marks the sauce hint as shown, and that leads to step 5 on the next
    // order.
    guide.enter(4);
    EXPECT_TRUE(guide.sauceHintShown);
    EXPECT_EQ(guide.sauceCovered(), 7) << "the first covered sauce is praised";
    EXPECT_TRUE(guide.sauceDone);

    // Starting an order clears what was done to the pizza but keeps the hints already shown, hence
    // 5 and 8 below where the first order had 4 and 7.
    guide.startOrder(true);
    EXPECT_FALSE(guide.sauceDone) << "a new order's pizza has nothing on it";
    EXPECT_EQ(guide.next({{2, 0}}, 30), 5) << "the later sauce hint";
    EXPECT_EQ(guide.sauceCovered(), 8);
    guide.startOrder(false);
    EXPECT_EQ(guide.step, GuideSteps::kNoHint);
}

}  // namespace
