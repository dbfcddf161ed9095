// The recipe book's pizza: halves changed without animation, and the pizza's kind for statistics.
#include <gtest/gtest.h>

#include "kitchen/DisplayZuzuz.h"
#include "kitchen/KitchenFixture.h"

namespace {

using namespace kitchen_test;

// Builds recipe-book pizzas and plain Zuzuz pizzas from code texts, then checks which pieces each
// half holds and which kind number getMainTopping gives. Each test puts its pizzas on stage
// through the fixture and reads the piece lists directly. No test steps the scene, so whatever is
// asserted must hold as soon as the call returns.
class DisplayPizza : public KitchenTest {};

TEST_F(DisplayPizza, TheDefaultHouseSpecialHasPepperoniOnTheRightHalf) {
    DisplayZuzuz* pizza = onStage(DisplayZuzuz::createFromCodes("house_special"));
    ASSERT_NE(pizza, nullptr);
    // Nine pieces make one half; a whole topping has eighteen, as the next test shows.
    ASSERT_EQ(pizza->pieceCount(kPepperoni), 9);
    for (const auto& piece : pizza->pieces[kPepperoni]) EXPECT_GT(piece->getPosition().x, 0);
    EXPECT_TRUE(pizza->isOnLeft() && pizza->isOnRight());
    EXPECT_TRUE(takeSounds().empty()) << "the book's pizza makes no sound";
    EXPECT_TRUE(pizza->undoRecords.empty());

    pizza->removeToppingFromHalves(kPepperoni, false, true);
    EXPECT_EQ(pizza->pieceCount(kPepperoni), 0);
    pizza->ensureToppingOnHalves(kPepperoni, false, true);
    EXPECT_EQ(pizza->pieceCount(kPepperoni), 9);
    // The repeated call must not lay a second nine on top of the first, which would make eighteen.
    pizza->ensureToppingOnHalves(kPepperoni, false, true);
    EXPECT_EQ(pizza->pieceCount(kPepperoni), 9) << "a half that holds it is left alone";

    // Giving 30 for both halves leaves neither sauce on the pizza.
    pizza->setSauces(30, 30);
    EXPECT_EQ(pizza->pieceCount(kTomato) + pizza->pieceCount(kPesto), 0);
    pizza->setSauces(kPesto, kTomato);
    EXPECT_GT(pizza->pieceCount(kPesto), 0);
    // The first argument of setSauces is the left half. The small tolerance allows for dabs on the
    // centre line.
    for (const auto& piece : pizza->pieces[kPesto]) EXPECT_LE(piece->getPosition().x, 0.01f);
}

TEST_F(DisplayPizza, AWholeToppingGoesOnlyWithBothHalves) {
    DisplayZuzuz* pizza = onStage(DisplayZuzuz::createFromCodes("[tms, ch, pe]"));
    ASSERT_NE(pizza, nullptr);
    // A whole topping is not split: naming one half leaves all eighteen pieces in place.
    pizza->removeToppingFromHalves(kPepperoni, true, false);
    EXPECT_EQ(pizza->pieceCount(kPepperoni), 18);
    pizza->removeToppingFromHalves(kPepperoni, true, true);
    EXPECT_EQ(pizza->pieceCount(kPepperoni), 0);
    EXPECT_EQ(DisplayZuzuz::createFromCodes("not an order"), nullptr);
    // Either result is accepted here, a pizza or null; a pizza that was made must also survive
    // being turned back into a code text.
    for (const char* odd : {"", "[", "]]", "[|]", "[pe|]", "[@smile]", "[, , ,]", "[pe, 255]", "[xx, @none]"}) {
        Zuzuz* pizza = Zuzuz::createFromCodes(true, odd, "");
        if (pizza) onStage(pizza)->toCodeString();  // drawn or refused, never a crash
    }
    EXPECT_EQ(Zuzuz::createFromCodes(true, "", ""), nullptr);
}

TEST_F(DisplayPizza, TheMainToppingNamesThePizzasKind) {
    struct Case {
        const char* codes;
        int kind;
    };
    // A single topping gives its own id, so pepperoni is 3, while adding mushroom to it gives 51.
    // Cheese counts as kind 2 only with sauce; alone it falls to 30, like the bare dough.
    const std::vector<Case> cases = {
        {"[tms, ch]", 2},     {"[tms, ch, pe, sg, mu, ol, on, bp]", 31},
        {"[tms, ch, pe]", 3}, {"[tms, ch, pe, mu]", 51},
        {"[0]", 30},          {"[ch]", 30},
    };
    for (const Case& c : cases) {
        Zuzuz* pizza = fromCodes(c.codes);
        ASSERT_NE(pizza, nullptr) << c.codes;
        EXPECT_EQ(pizza->getMainTopping(), c.kind) << c.codes;
    }
}

}  // namespace
