// Putting toppings on a pizza: spreads, handfuls, halves, the undo history, the helpers and their event.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/services/Director.h"
#include "kitchen/KitchenFixture.h"
#include "core/PlayerProfile.h"
#include "game/PriceFactor.h"
#include "game/orders/OrderPrices.h"

namespace {

using namespace kitchen_test;

// Puts pieces on a pizza by drop, spread, handful and single dab, and checks the records that
// change with them: piece lists, undo records, topping slots, amounts and cost. Placements made
// without animation are complete when the call returns. A dropped topping has its pieces at once
// too, but its placement keeps running, so undo is refused until finishPlacements has stepped past
// it. The dough tests at the end depend on exact stepped time, for the landing and for the gaps
// between dab sounds.
class ZuzuzPlacement : public KitchenTest {
protected:
    Zuzuz* freshPizza() {
        Zuzuz* pizza = onStage(Zuzuz::create(false, false));
        step(1.0f);
        return pizza;
    }
    // Runs the animated placements to their end.
    void finishPlacements() { step(3.0f); }
};

TEST_F(ZuzuzPlacement, AWholeSpreadLaysRingsOfSixTwelveEighteenAndTwentyFive) {
    Zuzuz* pizza = freshPizza();
    pizza->spreadSauceOrCheese(kTomato, Zuzuz::kWholePizza, false, false);
    ASSERT_EQ(pizza->pieceCount(kTomato), 61);
    std::map<int, int> perRing;
    // Rings lie a fifth of 85 percent of the radius apart, so ring n sits at n * 0.17 radius.
    // Dividing a piece's distance by this step and rounding gives its ring number, and 6 + 12 + 18
    // + 25 makes the 61 pieces.
    const float ringStep = pizza->radius * 0.85f / 5;
    for (const auto& piece : pizza->pieces[kTomato])
        ++perRing[int(std::lround(piece->getPosition().length() / ringStep))];
    EXPECT_EQ(perRing, (std::map<int, int>{{1, 6}, {2, 12}, {3, 18}, {4, 25}}));
}

TEST_F(ZuzuzPlacement, AHalfIsSpreadOnceAndTheWholePizzaAlways) {
    Zuzuz* pizza = freshPizza();
    // The sign of x picks the half: this point is on the right, so no dab may lie left of the
    // centre line beyond rounding.
    pizza->dropTopping(kTomato, engine::Vec2(20, 0));
    const int half = pizza->pieceCount(kTomato);
    EXPECT_GT(half, 20);
    for (const auto& piece : pizza->pieces[kTomato]) EXPECT_GE(piece->getPosition().x, -0.01f);
    // A different point on the same side still means the same half, so nothing is added.
    pizza->dropTopping(kTomato, engine::Vec2(30, 5));
    EXPECT_EQ(pizza->pieceCount(kTomato), half) << "the right half was already done";
    pizza->dropTopping(kTomato, engine::Vec2(-20, 0));
    EXPECT_EQ(pizza->pieceCount(kTomato), 2 * half);
    // A direct whole-pizza spread skips the check for halves already done and adds its full 61 on
    // top.
    pizza->spreadSauceOrCheese(kTomato, Zuzuz::kWholePizza, false, false);
    EXPECT_EQ(pizza->pieceCount(kTomato), 2 * half + 61);
}

TEST_F(ZuzuzPlacement, UndoTakesAFreeHandRunBackFiveDabsAtATime) {
    Zuzuz* pizza = freshPizza();
    for (int i = 0; i < 12; ++i) pizza->addPiece(kCheese, false, true, nullptr, engine::Vec2(float(i), 0));
    std::vector<int> left;
    while (pizza->undoLastPlacement()) left.push_back(pizza->pieceCount(kCheese));
    // Twelve dabs go 12, 7, 2, 0: the last undo takes the two that remain, and the fourth call
    // answers false and ends the loop.
    EXPECT_EQ(left, (std::vector<int>{7, 2, 0}));
    EXPECT_TRUE(pizza->undoRecords.empty());
    EXPECT_EQ(takeSounds().size() > 0, true);
}

TEST_F(ZuzuzPlacement, UndoAnswersTrueOnlyWhenPiecesGo) {
    Zuzuz* pizza = freshPizza();
    pizza->dropTopping(kTomato, engine::Vec2(20, 0));
    // The refusal keeps the record, which is why the same undo succeeds once the placement has
    // finished.
    EXPECT_FALSE(pizza->undoLastPlacement()) << "refused while the spread runs";
    finishPlacements();
    ASSERT_TRUE(pizza->undoLastPlacement());
    EXPECT_EQ(pizza->pieceCount(kTomato), 0);
    // A record whose pieces went another way is dropped without a true answer, so no paid undo is spent.
    pizza->dropTopping(kTomato, engine::Vec2(20, 0));
    finishPlacements();
    // The piece must leave both the scene and the list, and it leaves its parent first, while the
    // list still holds it.
    while (pizza->pieceCount(kTomato) > 0)
        pizza->pieces[kTomato].back()->removeFromParent(), pizza->pieces[kTomato].pop_back();
    EXPECT_FALSE(pizza->undoLastPlacement());
    EXPECT_TRUE(pizza->undoRecords.empty());
    // After the undo the same sauce can go on either half again.
    pizza->dropTopping(kTomato, engine::Vec2(-20, 0));
    EXPECT_GT(pizza->pieceCount(kTomato), 0);
}

TEST_F(ZuzuzPlacement, TheFirstHandfulIsCentredAndLaterOnesJitterALittle) {
    Zuzuz* pizza = freshPizza();
    pizza->addToppingHandful(kPepperoni, Zuzuz::kWholePizza, false, false);
    // The pattern around the zero point is the layout without jitter. It lists its points in the
    // order the pieces are laid, so the two can be compared index by index.
    const std::vector<engine::Vec2> pattern = pizza->getPlacementPattern(engine::Vec2::ZERO);
    ASSERT_EQ(pizza->pieceCount(kPepperoni), 18);
    for (size_t i = 0; i < pattern.size(); ++i)
        EXPECT_TRUE(pizza->pieces[kPepperoni][i]->getPosition().equals(pattern[i]));
    // Twenty handfuls draw the jitter many times, so a range that is too wide is unlikely to slip
    // through. On each axis the offset may reach 8.5 percent of the radius, plus a little for
    // rounding.
    for (int i = 0; i < 20; ++i) pizza->addToppingHandful(kMushroom, Zuzuz::kWholePizza, false, false);
    const float limit = pizza->radius * 0.085f + 0.01f;
    for (const ToppingSlot& slot : pizza->toppingSlots) {
        EXPECT_LE(std::fabs(slot.offsetX), limit);
        EXPECT_LE(std::fabs(slot.offsetY), limit);
    }
}

TEST_F(ZuzuzPlacement, BothHalvesOfATopppingShareOneSlot) {
    Zuzuz* pizza = freshPizza();
    pizza->addToppingHandful(kMushroom, Zuzuz::kWholePizza, false, false);
    pizza->dropTopping(kPepperoni, engine::Vec2(10, 0));
    pizza->dropTopping(kPepperoni, engine::Vec2(-10, 0));
    // Mushroom holds slot 0. The right half of pepperoni opens slot 1 and the left half joins it,
    // so there are two slots, not three, and 9 + 9 pieces.
    ASSERT_EQ(pizza->toppingSlots.size(), 2u);
    EXPECT_EQ(pizza->toppingSlots[1].leftToppingId, kPepperoni);
    EXPECT_EQ(pizza->toppingSlots[1].rightToppingId, kPepperoni);
    EXPECT_EQ(pizza->pieceCount(kPepperoni), 18);
}

TEST_F(ZuzuzPlacement, AnAnimatedPlacementReportsItsToppingAndPieces) {
    std::vector<std::pair<int, int>> heard;
    engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
    // The event carries a pointer to a pair of topping id and piece count. The pair is copied
    // during the callback, so the test does not depend on how long it lives.
    auto* listener = events->addCustomEventListener("AUTO_TOPPING_PLACED", [&](engine::EventCustom* event) {
        heard.push_back(*static_cast<std::pair<int, int>*>(event->getUserData()));
    });
    Zuzuz* pizza = freshPizza();
    pizza->dropTopping(kPepperoni, engine::Vec2(10, 0));
    pizza->spreadSauceOrCheese(kCheese, Zuzuz::kWholePizza, true, false);
    // The listener goes before any time is stepped, so only reports made inside the two calls
    // count: the nine pepperoni, and nothing for the cheese. Its callback also refers to the local
    // list, which it must not outlive.
    events->removeEventListener(listener);
    EXPECT_EQ(heard, (std::vector<std::pair<int, int>>{{kPepperoni, 9}}));
    // The latest placement sets the active topping; when it ends the id goes back to 30.
    EXPECT_EQ(pizza->activeToppingId, kCheese);
    finishPlacements();
    EXPECT_EQ(pizza->activeToppingId, 30);
    EXPECT_EQ(pizza->runningPlacements, 0);
    const std::string sounds = takeSounds();
    EXPECT_NE(sounds.find("Audio/autocheese"), std::string::npos);
    EXPECT_NE(sounds.find("stop "), std::string::npos) << "the spreading sound stops with the spread";
}

TEST_F(ZuzuzPlacement, SauceAndCheeseGrowCheaperPastTheirThresholds) {
    Zuzuz* pizza = freshPizza();
    const int sauce =
        OrderPrices(*manager, *PlayerProfile::getInstance(), PriceFactor::getInstance()->value()).toppingCost(kTomato);
    const int cheese =
        OrderPrices(*manager, *PlayerProfile::getInstance(), PriceFactor::getInstance()->value()).toppingCost(kCheese);
    struct Case {
        int* amount;
        int before;
        int topping;
        int expected;
    };
    // The price of a dab depends on the amount before it: up to 149 it is full, from 150 to 249
    // half in whole numbers, and from 250 on nothing. Sauce and cheese have separate counters, and
    // pepperoni keeps its price even after 900 of sauce.
    const std::vector<Case> cases = {
        {&pizza->sauceAmount, 149, kTomato, sauce},
        {&pizza->sauceAmount, 150, kTomato, sauce / 2},
        {&pizza->sauceAmount, 249, kTomato, sauce / 2},
        {&pizza->sauceAmount, 250, kTomato, 0},
        {&pizza->cheeseAmount, 0, kCheese, cheese},
        {&pizza->cheeseAmount, 250, kCheese, 0},
        {&pizza->sauceAmount, 900, kPepperoni,
         OrderPrices(*manager, *PlayerProfile::getInstance(), PriceFactor::getInstance()->value())
             .toppingCost(kPepperoni)},
    };
    for (const Case& c : cases) {
        *c.amount = c.before;
        // One pizza serves all the cases and its cost keeps growing, so each case compares against
        // the cost just before its own dab.
        const int costBefore = pizza->cost;
        EXPECT_EQ(pizza->addPiece(c.topping, false, false, nullptr, engine::Vec2::ZERO), c.expected)
            << c.topping << " after " << c.before;
        EXPECT_EQ(pizza->cost, costBefore + c.expected);
    }
}

TEST_F(ZuzuzPlacement, AHelperTrialServesOnlyItsToppingAndOnlyToday) {
    EXPECT_FALSE(Zuzuz::isAutoHelperActive(kMushroom));
    // A trial is a pair of profile values, the day and the topping, and both have to match.
    profile->setInt("autobuddy_trial_day", manager->getDay(), false);
    profile->setInt("autobuddy_trial_topping", kMushroom, false);
    EXPECT_TRUE(Zuzuz::isAutoHelperActive(kMushroom));
    EXPECT_FALSE(Zuzuz::isAutoHelperActive(kPepperoni));
    EXPECT_FALSE(Zuzuz::isAutoHelperActive(22)) << "no helper serves ids 21 to 24";
    // Nothing is cleared here: the stored day simply no longer equals the current one, which ends
    // the trial.
    profile->setDay(manager->getDay() + 1);
    EXPECT_FALSE(Zuzuz::isAutoHelperActive(kMushroom));
}

}  // namespace

namespace {

using namespace kitchen_test;

// Has no freshPizza of its own, because the landing test must watch the very second which that
// helper steps past.
class ZuzuzDough : public KitchenTest {};

TEST_F(ZuzuzDough, TheCrustShowsOnlyOnceTheFlingHasLanded) {
    int landings = 0;
    Zuzuz* landed = nullptr;
    engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
    // The listener is added before the pizza is made so that no landing is missed. The stage is
    // checked inside the callback, since a later look could not show which came first.
    auto* listener = events->addCustomEventListener("NEW_ZUZUZ", [&](engine::EventCustom* event) {
        ++landings;
        landed = static_cast<Zuzuz*>(event->getUserData());
        EXPECT_EQ(landed->stage, Zuzuz::kStageToppings) << "the stage is set before the kitchen hears of it";
    });
    Zuzuz* pizza = onStage(Zuzuz::create(true, false));
    // The landing falls between 0.7 and 1.0 seconds: the crust and cheese layer are still hidden
    // here and visible after the next step.
    step(0.7f);
    EXPECT_FALSE(pizza->crust->isVisible());
    EXPECT_FALSE(pizza->cheeseLayer->isVisible());
    EXPECT_EQ(landings, 0);
    step(0.3f);
    EXPECT_TRUE(pizza->crust->isVisible());
    EXPECT_TRUE(pizza->cheeseLayer->isVisible());
    // The extra time would bring out a second landing event or a second charge for the dough.
    step(2.0f);
    events->removeEventListener(listener);
    EXPECT_EQ(landings, 1);
    EXPECT_EQ(landed, pizza);
    EXPECT_NE(takeSounds().find("Audio/Placing Dough"), std::string::npos);
    EXPECT_EQ(pizza->cost,
              OrderPrices(*manager, *PlayerProfile::getInstance(), PriceFactor::getInstance()->value()).toppingCost(30))
        << "the dough is charged once";
}

TEST_F(ZuzuzDough, BrushingSoundsAreSpacedMoreThanSeventyMillisecondsApart) {
    // The harness's millisecond clock moves only with the stepped frames (1/90 s each), so the gaps are exact.
    Zuzuz* pizza = onStage(Zuzuz::create(false, false));
    step(1.0f);
    // Empties the journal, so sounds from the pizza's first second do not count below.
    takeSounds();
    // No frame passes between these dabs, so the clock stands still and only the first may sound.
    for (int i = 0; i < 5; ++i) pizza->addPiece(kTomato, true, true, nullptr, engine::Vec2(float(i), 0));
    EXPECT_EQ(takeSounds(), "play Audio/Painting toppings 02.mp3 1") << "one sound for a quick run of dabs";
    stepFrames(6);  // 67 ms
    // The gap is shared by sauce and cheese and runs from the last sound, not the last dab: this
    // silent dab does not restart it, so one more frame is enough.
    pizza->addPiece(kCheese, true, true, nullptr, engine::Vec2::ZERO);
    EXPECT_EQ(takeSounds(), "") << "still within the gap";
    stepFrames(1);  // 78 ms
    pizza->addPiece(kCheese, true, true, nullptr, engine::Vec2::ZERO);
    EXPECT_EQ(takeSounds(), "play Audio/Painting toppings 01.mp3 1");
}

}  // namespace
