// Judging pizzas against orders at the beginner's difficulty (day 2: tolerance 50, separation factor 10).
#include <gtest/gtest.h>

#include <functional>

#include "core/ToppingInfo.h"
#include "kitchen/KitchenFixture.h"
#include "game/orders/OrderSpecParser.h"
#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "game/upgrades/PlayerUpgrades.h"

namespace {

using namespace kitchen_test;

// Makes pizzas with known pieces, cuts and bake state, rates them against order texts and reads
// the resulting entry line by line. The path runs from freshPizza through a few direct changes to
// rate, which parses the text and picks the whole or the halves judgement. An entry holds measured
// detail lines, penalty lines and a total penalty, and the tests check them separately because a
// detail can be above zero without costing anything. The expected numbers rely on the day the
// fixture sets.
class ZuzuzRating : public KitchenTest {
protected:
    // A raw pizza on stage whose fling has finished, so it takes toppings like the kitchen's.
    Zuzuz* freshPizza() {
        Zuzuz* pizza = onStage(Zuzuz::create(false, false));
        step(1.0f);
        return pizza;
    }
    // The order's whole-pizza rating, slicing judged.
    RatingEntry rate(Zuzuz* pizza, const std::string& codes) {
        // Only the first order in the text is judged, so the text must hold at least one.
        const ZuzuzOrder order = parseOrderSpec(codes).front();
        // A filled second half is what makes an order one of halves. The cook option is passed on
        // only for whole pizzas.
        if (!order.secondHalf.empty())
            return pizza->rateHalves(order.slices, order.wellDone, order.wheatDough, order.requiredFreezeLevel, true,
                                     {order.firstHalf, order.secondHalf});
        return pizza->rateWhole(order.firstHalf, order.slices, order.wellDone, order.wheatDough,
                                order.requiredFreezeLevel, true, order.cookOption);
    }
    static int penaltyLines(const RatingEntry& entry) {
        int count = 0;
        for (const RatingLine& line : entry.lines) count += line.kind == RatingLine::kPenalty;
        return count;
    }
    // Lays the pieces in rows of five, ten units apart, starting at the centre: the seventh goes
    // to (10, 10). Nothing is random, so the count alone decides the amounts judged.
    static void pieces(Zuzuz* pizza, int toppingId, int count) {
        for (int i = 0; i < count; ++i)
            pizza->addPiece(toppingId, false, false, nullptr, engine::Vec2(float(i % 5) * 10, float(i / 5) * 10));
    }
};

TEST_F(ZuzuzRating, ThePerfectPepperoniHasNoDemerit) {
    Zuzuz* pizza = freshPizza();
    pizza->spreadSauceOrCheese(kTomato, Zuzuz::kWholePizza, false, false);
    pizza->spreadSauceOrCheese(kCheese, Zuzuz::kWholePizza, false, false);
    pizza->addToppingHandful(kPepperoni, Zuzuz::kWholePizza, false, false);
    // Three cuts 60 degrees apart give six equal slices, so every slicing line must come out at
    // zero.
    for (float angle : {90.0f, 150.0f, 210.0f}) pizza->addCut(angle, false, false);
    // Stands for one finished bake step, without running the oven.
    pizza->bakeState = 1;
    const RatingEntry entry = rate(pizza, "[tms, ch, pe]");
    EXPECT_FLOAT_EQ(entry.findLine(RatingLine::kAmount, kPepperoni)->value, 0);
    EXPECT_FLOAT_EQ(entry.findLine(RatingLine::kDistribution, kPepperoni)->value, 0);
    for (const RatingLine& line : entry.lines)
        if (line.kind == RatingLine::kSlicing) {
            EXPECT_FLOAT_EQ(line.value, 0) << line.label;
        }
    EXPECT_EQ(penaltyLines(entry), 0);
    EXPECT_FLOAT_EQ(entry.penalty, 0);
}

// One case per edge of the rules: how the pizza is made, the order, and what the entry must show.
struct RatingCase {
    const char* name;
    // Changes a pizza fresh from freshPizza before it is rated; an empty function leaves it bare.
    std::function<void(Zuzuz*)> make;
    const char* order;
    std::function<void(const RatingEntry&)> check;
};

TEST_F(ZuzuzRating, EdgesOfTheRules) {
    // Returns the value of the first line with this label, or -1 when there is none. Some cases
    // expect -1, meaning that the line must be absent.
    const auto lineValue = [](const RatingEntry& e, const std::string& label) {
        for (const RatingLine& line : e.lines)
            if (line.label == label) return line.value;
        return -1.0f;
    };
    const std::vector<RatingCase> cases = {
        {"five of twelve pepperoni", [](Zuzuz* z) { pieces(z, kPepperoni, 5); }, "[pe, 0]",
         [&](const RatingEntry& e) {
             // Five of twelve leaves seven missing, and 7 / 12 is 58.3 percent, kept as 58.
             EXPECT_FLOAT_EQ(lineValue(e, "Pepperoni amount"), 58);
             EXPECT_FLOAT_EQ(lineValue(e, "Pepperoni amount penalty"), 110);
         }},
        {"no pepperoni", [](Zuzuz*) {}, "[pe, 0]",
         [&](const RatingEntry& e) {
             EXPECT_FLOAT_EQ(lineValue(e, "Pepperoni amount"), 100);
             // With no piece at all the penalty comes under a different label and is higher than
             // the 110 for a short amount.
             EXPECT_FLOAT_EQ(lineValue(e, "Missing Pepperoni penalty"), 120);
         }},
        {"any topping asked", [](Zuzuz* z) { pieces(z, kOlive, 12); }, "[any, 0]",
         [](const RatingEntry& e) { EXPECT_EQ(e.findLine(RatingLine::kUnrequested), nullptr); }},
        {"seven olives unasked", [](Zuzuz* z) { pieces(z, kOlive, 7); }, "[0]",
         [&](const RatingEntry& e) {
             // The same topping has two lines, the measured detail and the penalty drawn from it,
             // so the lookup needs both the kind and the id. Seven olives against a usual twelve
             // again give 58.
             const RatingLine* detail = e.findLine(RatingLine::kUnrequested, kOlive);
             ASSERT_NE(detail, nullptr);
             EXPECT_FLOAT_EQ(detail->value, 58);
             const RatingLine* penalty = e.findLine(RatingLine::kPenalty, kOlive);
             ASSERT_NE(penalty, nullptr);
             EXPECT_FLOAT_EQ(penalty->value, 100);
             EXPECT_EQ(penalty->aspect, RatingLine::kAspectUnrequested);
         }},
        {"burnt whole", [](Zuzuz* z) { z->bakeState = 3; }, "[0]",
         [](const RatingEntry& e) { EXPECT_FLOAT_EQ(e.penalty, 100); }},
        {"burnt halves", [](Zuzuz* z) { z->bakeState = 3; }, "[pe|ol, 0]",
         [&](const RatingEntry& e) { EXPECT_FLOAT_EQ(lineValue(e, "Overcooked"), -1); }},
        {"two cuts for six slices",
         [](Zuzuz* z) {
             z->addCut(90, false, false);
             z->addCut(0, false, false);
         },
         "[]",
         [&](const RatingEntry& e) {
             // Six slices need three cuts, so two are a third short, kept as 33. That much draws
             // no penalty line, hence the -1 below.
             EXPECT_FLOAT_EQ(lineValue(e, "Slices amount:"), 33);
             EXPECT_FLOAT_EQ(lineValue(e, "Wrong number of cuts"), -1);
         }},
        {"uneven cuts",
         [](Zuzuz* z) {
             // These cuts leave angles of 55, 70 and 55 degrees where 60 is ideal. The widest is
             // 10 off, and 10 / 60 is the 16.67 percent expected.
             for (float a : {0.0f, 55.0f, 125.0f}) z->addCut(a, false, false);
         },
         "[]", [&](const RatingEntry& e) { EXPECT_NEAR(lineValue(e, "Slices accuracy:"), 16.67f, 0.01f); }},
        {"any sauce asked, tomato given",
         [](Zuzuz* z) { z->spreadSauceOrCheese(kTomato, Zuzuz::kWholePizza, false, false); }, "[sa, 0]",
         [](const RatingEntry& e) {
             EXPECT_EQ(e.findLine(RatingLine::kUnrequested, kTomato), nullptr);
             // When any sauce will do, the amount is filed under the sauce group's id, not under
             // the id of the sauce that was used.
             EXPECT_FLOAT_EQ(e.findLine(RatingLine::kAmount, ToppingInfo::kSauceGroup)->value, 0);
         }},
    };
    for (const RatingCase& c : cases) {
        SCOPED_TRACE(c.name);
        Zuzuz* pizza = freshPizza();
        c.make(pizza);
        c.check(rate(pizza, c.order));
        // Takes the pizza off the stage so that the cases do not pile up in one scene.
        pizza->removeFromParent();
    }
}

TEST_F(ZuzuzRating, TheAPlusPictureIsJudgedAsATenInBrazilianPortuguese) {
    Zuzuz* pizza = freshPizza();
    pizza->placeToppingGrid(kPepperoni, getToppingPicture("ten", "pe"));
    // Rates the same pizza against the same order each time, so the language is the only thing
    // that differs between the two results.
    const auto distribution = [&] {
        RatingEntry entry = rate(pizza, "[pe, @aplus, 0]");
        return entry.findLine(RatingLine::kDistribution, kPepperoni)->value;
    };
    const float english = distribution();
    profile->setCurrentLanguage("pt-BR");
    const float brazilian = distribution();
    // A lower distribution value means a closer match to the picture.
    EXPECT_LT(brazilian, english) << "a ten laid out as a ten is judged as the ten it is";
}

TEST_F(ZuzuzRating, HappyFolksTakeFivePointsOff) {
    // Totals a single hand-made amount line, with no pizza involved. Without the upgrade the
    // penalty is four fifths of the detail: 3.75 gives 3 and 62.5 gives 50.
    const auto totalOf = [](float detail) {
        RatingEntry entry;
        entry.lines.push_back({detail, RatingLine::kAmount, RatingLine::kAspectNone, "", kPepperoni, false, 0});
        Zuzuz::computeRatingTotals(entry);
        return entry.penalty;
    };
    EXPECT_FLOAT_EQ(totalOf(3.75f), 3);
    EXPECT_FLOAT_EQ(totalOf(62.5f), 50);
    PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).buy(WriteMode::Active, "HappyFolks");
    ASSERT_TRUE(PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).has("HappyFolks"));
    // Five points come off after that scaling and the result stops at zero: 3 - 5 gives 0, and 50
    // - 5 gives 45.
    EXPECT_FLOAT_EQ(totalOf(3.75f), 0);
    EXPECT_FLOAT_EQ(totalOf(62.5f), 45);
}

TEST_F(ZuzuzRating, TheBestOrderScoreCountsTheBonusAndStopsAtAHundred) {
    Zuzuz* pizza = freshPizza();
    pieces(pizza, kPepperoni, 5);
    std::vector<ZuzuzOrder> orders = parseOrderSpec("[pe, 0][ol, 0]");
    pizza->setOrders(orders);
    const float plain = pizza->getBestOrderScore();
    EXPECT_GT(plain, 0);
    // A bonus this large lifts any score above zero past the limit, which is why the plain score
    // is first checked to be positive.
    orders[0].percent = 1000;
    pizza->setOrders(orders);
    EXPECT_FLOAT_EQ(pizza->getBestOrderScore(), 100);
    // With no orders there is nothing to match, and the score is zero.
    pizza->setOrders({});
    EXPECT_FLOAT_EQ(pizza->getBestOrderScore(), 0);
}

}  // namespace
