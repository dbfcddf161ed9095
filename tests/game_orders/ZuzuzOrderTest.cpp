// The order record: its code text, what it holds, and what it sells for.
#include <gtest/gtest.h>

#include "game/orders/OrderSpecParser.h"
#include "game_orders/OrdersFixture.h"
#include "core/PlayerProfile.h"
#include "game/PriceFactor.h"
#include "game/orders/OrderPrices.h"

namespace {

// The order prices over the test's catalogue and profile, at the run's price factor.
OrderPrices prices() {
    // A new OrderPrices is built at each call, so the price factor is read at that moment. A test
    // that changes the profile asks for prices() again afterwards rather than keeping an older
    // object.
    return OrderPrices(*GameManager::getInstance(), *PlayerProfile::getInstance(), PriceFactor::getInstance()->value());
}

using orders_test::OrdersTest;

// Topping ids of the test table.
constexpr int32_t kSauce = 0, kCheese = 2, kPepperoni = 3, kSausage = 4, kMushroom = 5, kPepper = 8, kHuge = 6;
// These three ids are not ordinary toppings in the tests: kNone is written as NONE and adds
// nothing to an order, kWheat is also answered from the wheatDough flag, and kDough has the price
// of the dough itself.
constexpr int32_t kNone = 30, kWheat = 32, kDough = 39;

// Builds an order with 6 slices and no wishes. An empty second list means an undivided pizza,
// whose toppings cover the whole of it, and not a pizza with one bare half.
ZuzuzOrder order(std::vector<int32_t> first, std::vector<int32_t> second = {}) {
    return ZuzuzOrder(std::move(first), std::move(second), 6, false, false, "", false, false, 0);
}

class ZuzuzOrderTest : public OrdersTest {
protected:
    void SetUp() override {
        // An override replaces the base set-up, so it has to be called by hand. The test's topping
        // table is loaded after it, and the ids and prices used below depend on that table.
        OrdersTest::SetUp();
        loadTestToppings();
    }
    // The game's own topping codes, as the kitchen and the counter write orders with.
    ZuzuzOrder::ToppingCodeOf codeOf() const { return manager->toppingCodeOf(); }
};

TEST_F(ZuzuzOrderTest, WritesItsCodeText) {
    ZuzuzOrder dressed = order({kPepperoni});
    dressed.wheatDough = true;
    dressed.cookOption = "smile";
    dressed.slices = 8;
    ZuzuzOrder notWritten = order({kCheese});
    // Each field set from here to firstHalfWords has no place in the code text. The expected
    // "[ch]" shows that an order written out and read back loses them.
    notWritten.wellDone = notWritten.anyCuts = notWritten.houseSpecial = true;
    notWritten.percent = 20;
    notWritten.firstHalfWords = {"-", "meats"};
    ZuzuzOrder uncut = order({kCheese});
    // Six slices is the count left out of the text, so zero is a count like 8 and is written as ",
    // 0".
    uncut.slices = 0;

    // In the expected texts the toppings come first, with a bar only when there is a second half;
    // then come the wheat dough, the cook option after an @, and the slice count.
    const struct {
        ZuzuzOrder order;
        const char* text;
    } cases[] = {
        {order({kSauce, kCheese, kPepperoni}), "[tms, ch, pe]"},
        {order({kSauce, kCheese}, {kSauce, kCheese, kPepperoni}), "[tms, ch|tms, ch, pe]"},
        {order({kNone}), "[NONE]"},
        {order({}), "[]"},
        {order({}, {}), "[]"},
        {order({kPepperoni, 99}), "[pe, ]"},  // an id the table lacks writes an empty code
        {dressed, "[pe, wt, @smile, 8]"},
        {uncut, "[ch, 0]"},
        {notWritten, "[ch]"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.order.toCodeString(codeOf()), c.text);
    // The codes come from the lookup handed in; "none" is written the same whatever it says.
    const auto numbered = [](int32_t id) { return "t" + std::to_string(id); };
    // Ids 3 and 2 become t3 and t2 through the lookup, while id 30 is written as NONE and not as
    // t30.
    EXPECT_EQ(order({kPepperoni, kNone}, {kCheese}).toCodeString(numbered), "[t3, NONE|t2]");
}

TEST_F(ZuzuzOrderTest, TheHouseSpecialIsStoredAsItsCodeText) {
    // The profile keeps the house special as code text; the default one is sauce and cheese on one half and
    // sauce, cheese and pepperoni on the other, and writing that order gives the stored text back.
    ZuzuzOrder special = order({kSauce, kCheese}, {kSauce, kCheese, kPepperoni});
    EXPECT_EQ(special.toCodeString(codeOf()), profile->getHouseSpecialOrder());
    // The new topping goes to the end of the second half, and the text keeps the order of the
    // list, so "mu" comes last.
    special.secondHalf.push_back(kMushroom);
    profile->setHouseSpecialOrder(special.toCodeString(codeOf()));
    EXPECT_EQ(profile->getHouseSpecialOrder(), "[tms, ch|tms, ch, pe, mu]");
}

TEST_F(ZuzuzOrderTest, ConstructorKeepsTheParserArgumentOrder) {
    const ZuzuzOrder o({kCheese}, {kPepperoni}, 8, true, true, "leo", true, true, 15);
    EXPECT_EQ(o.firstHalf, std::vector<int32_t>{kCheese});
    EXPECT_EQ(o.secondHalf, std::vector<int32_t>{kPepperoni});
    EXPECT_EQ(o.slices, 8);
    EXPECT_TRUE(o.wellDone && o.wheatDough && o.anyCuts && o.houseSpecial);
    EXPECT_EQ(o.cookOption, "leo");
    EXPECT_EQ(o.percent, 15);
    // The freeze level is not a constructor argument; it starts at 0 and has to be set on the
    // finished order.
    EXPECT_EQ(o.requiredFreezeLevel, 0);
    const ZuzuzOrder plain;
    EXPECT_EQ(plain.slices, 6);
    EXPECT_EQ(plain.toCodeString(codeOf()), "[]");
}

TEST_F(ZuzuzOrderTest, HasToppingLooksInBothHalvesAndAtTheWheatWish) {
    ZuzuzOrder o = order({kCheese}, {kPepperoni});
    EXPECT_TRUE(o.hasTopping(kCheese));
    EXPECT_TRUE(o.hasTopping(kPepperoni));
    EXPECT_FALSE(o.hasTopping(kSausage));
    EXPECT_FALSE(o.hasTopping(34));  // pepperoni is a meat, but groups are not expanded
    // Neither half ever holds the wheat id here. The answer changes only with the wheatDough flag,
    // so a search of the two lists alone would miss it.
    EXPECT_FALSE(o.hasTopping(kWheat));
    o.wheatDough = true;
    EXPECT_TRUE(o.hasTopping(kWheat));
}

// The position within a half does not matter. An empty second half is not held against an
// undivided pizza, but an order with no toppings at all fails.
TEST_F(ZuzuzOrderTest, SauceAndCheeseMustBeOnEveryHalf) {
    EXPECT_TRUE(orderHasSauceAndCheese(order({kCheese, kPepperoni, kSauce})));
    EXPECT_FALSE(orderHasSauceAndCheese(order({kSauce, kPepperoni})));
    EXPECT_TRUE(orderHasSauceAndCheese(order({kSauce, kCheese}, {kCheese, kSauce, kMushroom})));
    EXPECT_FALSE(orderHasSauceAndCheese(order({kSauce, kCheese}, {kSauce, kMushroom})));
    EXPECT_FALSE(orderHasSauceAndCheese(order({})));
}

// A topping on an undivided pizza adds its full price, and one on a half adds half of it. The sum
// of the toppings is cut to a whole number after each one, so the order of the steps matters:
// pepperoni on one half and sausage on the other would make 2.5 + 3.5 = 6 if cut only at the end,
// giving 16 with the dough instead of 15.
TEST_F(ZuzuzOrderTest, PricesTheDoughOnceAndTruncatesAfterEveryTopping) {
    // Dough 10, cheese 3, pepperoni 5, sausage 7, wheat dough 4.
    const struct {
        ZuzuzOrder order;
        int32_t price;
    } cases[] = {
        {order({kPepperoni, kSausage}), 22},
        {order({kPepperoni}, {kSausage}), 15},          // 2.5 -> 2, then 2 + 3.5 -> 5
        {order({kPepperoni}, {kPepperoni}), 14},        // 2.5 -> 2, then 4.5 -> 4
        {order({kCheese, kPepperoni}, {kCheese}), 14},  // 1.5 -> 1, 3.5 -> 3, 4.5 -> 4
        {order({kPepperoni, kPepperoni}), 20},
        {order({}), 10},
        {order({kNone}), 10},
        {order({kWheat, kNone}, {kNone}), 10},  // wheat dough and "none" never add
        {order({kPepperoni, 99}), 15},          // nor does an id the table lacks
        {order({kHuge}), 16777226},             // single precision: 2^24 + 1 is held as 2^24
    };
    for (const auto& c : cases) EXPECT_EQ(prices().orderPrice(c.order), c.price) << c.order.toCodeString(codeOf());
}

// Asked for alone, "none" has the dough's price of 10 and cost of 8, yet inside an order it adds
// nothing, or order({kNone}) would sell for 20. An id the table lacks gives 0 for both.
TEST_F(ZuzuzOrderTest, ToppingPriceAndCostTakeNoneAsTheDough) {
    EXPECT_EQ(prices().toppingPrice(kPepperoni), 5);
    EXPECT_EQ(prices().toppingCost(kPepperoni), 3);
    EXPECT_EQ(prices().toppingPrice(kNone), 10);
    EXPECT_EQ(prices().toppingCost(kNone), 8);
    EXPECT_EQ(prices().toppingPrice(kDough), 10);
    EXPECT_EQ(prices().toppingPrice(99), 0);
    EXPECT_EQ(prices().toppingCost(99), 0);
}

// The multiplier depends on the exact progress step and does not build up: mushroom is tripled at
// 38, back to normal at 39 and tripled again at 40. Cheese, sauce, "none" and the dough stay at 1
// even at step 38.
TEST_F(ZuzuzOrderTest, ChapterFourCampaignTriplesTheDearToppings) {
    const struct {
        uint32_t progress;
        int32_t id;
        float multiplier;
    } cases[] = {
        {35, kPepperoni, 1.0f}, {36, kPepperoni, 3.0f}, {36, kSausage, 3.0f},  {36, kMushroom, 1.0f},
        {37, kSausage, 3.0f},   {37, kMushroom, 1.0f},  {38, kMushroom, 3.0f}, {38, kPepperoni, 1.0f},
        {38, kCheese, 1.0f},    {38, kSauce, 1.0f},     {38, kNone, 1.0f},     {38, kDough, 1.0f},
        {39, kPepper, 3.0f},    {39, kMushroom, 1.0f},  {40, kMushroom, 3.0f}, {40, kCheese, 1.0f},
    };
    for (const auto& c : cases) {
        // The step is stored before prices() is called, since the multiplier follows the profile's
        // progress.
        profile->setChapter4Progress(c.progress);
        EXPECT_EQ(prices().campaignMultiplier(c.id), c.multiplier) << c.progress << " " << c.id;
    }
}

TEST_F(ZuzuzOrderTest, OvenTimeHalvesWithTheSpeedyOven) {
    EXPECT_EQ(prices().ovenBakeTime(false), 10.0f);
    // The argument gives the halved time without the upgrade being owned; once the profile has the
    // upgrade, the plain call gives the same 5 seconds.
    EXPECT_EQ(prices().ovenBakeTime(true), 5.0f);
    profile->activateUpgrade(WriteMode::Active, "SpeedyOven");
    EXPECT_EQ(prices().ovenBakeTime(false), 5.0f);
}

}  // namespace

namespace {

// A separate suite name for the parser tests. The fixture above can be reached because unnamed
// namespaces within one source file are the same namespace.
class OrderSpecTest : public ZuzuzOrderTest {};

// Compares only what the code text carries. Wishes such as wellDone or percent are left out
// because toCodeString does not write them, so they could not survive the round trip.
bool sameOrder(const ZuzuzOrder& a, const ZuzuzOrder& b) {
    return a.firstHalf == b.firstHalf && a.secondHalf == b.secondHalf && a.slices == b.slices &&
           a.wheatDough == b.wheatDough && a.cookOption == b.cookOption;
}

TEST_F(OrderSpecTest, CodeTextReadsBackAsTheSameOrder) {
    ZuzuzOrder dressed = order({kPepperoni, kMushroom});
    dressed.wheatDough = true;
    dressed.cookOption = "smile";
    dressed.slices = 8;
    const ZuzuzOrder orders[] = {order({kSauce, kCheese, kPepperoni}),
                                 order({kSauce, kCheese}, {kSauce, kCheese, kPepperoni}), order({kNone}), order({}),
                                 dressed};
    for (const ZuzuzOrder& original : orders) {
        const std::vector<ZuzuzOrder> read = parseOrderSpec(original.toCodeString(codeOf()));
        // Stops the test before read[0] is touched, as indexing an empty vector is undefined. The
        // empty order counts too: "[]" must read as one order without toppings.
        ASSERT_EQ(read.size(), 1u) << original.toCodeString(codeOf());
        EXPECT_TRUE(sameOrder(read[0], original))
            << original.toCodeString(codeOf()) << " read as " << read[0].toCodeString(codeOf());
    }
}

TEST_F(OrderSpecTest, ReadsWishesNegationsAndSeveralOrders) {
    // The words outside the brackets are passed over, and each bracket pair gives one order, in
    // the order of the text.
    const std::vector<ZuzuzOrder> read = parseOrderSpec("two pizzas: [tms, ch, -pe, wd, anycuts, %25] and [ch|mu, 19]");
    ASSERT_EQ(read.size(), 2u);
    // A negated topping takes two places in the list, the marker and then the topping's id, so
    // three topping words give four entries. Code that walks the list has to read the marker
    // together with the entry after it.
    EXPECT_EQ(read[0].firstHalf, (std::vector<int32_t>{kSauce, kCheese, ZuzuzOrder::kExcludeMarker, kPepperoni}));
    EXPECT_TRUE(read[0].wellDone);
    EXPECT_TRUE(read[0].anyCuts);
    EXPECT_EQ(read[0].percent, 25);
    EXPECT_EQ(read[1].firstHalf, std::vector<int32_t>{kCheese});
    EXPECT_EQ(read[1].secondHalf, std::vector<int32_t>{kMushroom});
    EXPECT_EQ(read[1].slices, 6);  // more than 18 slices is no slicing wish

    // An unknown word is dropped and logged once, and the rest of its order is kept.
    EXPECT_EQ(parseOrderSpec("[ch, anchovy-ish]")[0].firstHalf, std::vector<int32_t>{kCheese});
    EXPECT_EQ(logCount("Wrong topping -> anchovy-ish"), 1u);
    EXPECT_TRUE(parseOrderSpec("no brackets, no order").empty());
}

TEST_F(OrderSpecTest, HouseSpecialStandsForTheStoredOrder) {
    // The word works without brackets, unlike ordinary orders, and gives the order stored in the
    // profile.
    const std::vector<ZuzuzOrder> read = parseOrderSpec("house_special");
    ASSERT_EQ(read.size(), 1u);
    EXPECT_TRUE(read[0].houseSpecial);
    // The texts can match although the order read is marked as the house special, because that
    // flag is not written.
    EXPECT_EQ(read[0].toCodeString(codeOf()), profile->getHouseSpecialOrder());
}

}  // namespace
