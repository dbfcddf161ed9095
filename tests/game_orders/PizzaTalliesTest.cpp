// What a served pizza counts for: the counters by topping in their order, the cheese and sauce quests, the
// progress of its main topping's achievement (from a profile in memory) and the chapter goals' checks.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/PlayerProfile.h"
#include "game/orders/PizzaTallies.h"
#include "support/FreshSingletons.h"

namespace {

// Builds a pizza whose only set field is the topping test; the other fields keep their defaults
// until a case fills them in. The lambda copies the set, so the test still works after this
// function has returned.
pizza_tallies::MadePizza pizzaWith(std::set<int32_t> toppings) {
    pizza_tallies::MadePizza pizza;
    pizza.hasTopping = [toppings](int32_t id) { return toppings.count(id) > 0; };
    return pizza;
}

TEST(PizzaTallies, CountersAndQuestsFollowTheToppings) {
    // The escapes are the UTF-8 bytes of the Cyrillic letter es, which looks like a Latin c.
    // Counter names are compared byte for byte, so retyping the word with a plain c makes every
    // cheese case fail.
    const std::string cheese = "total_\xd1\x81heese_pizzas";
    struct Case {
        const char* what;
        pizza_tallies::MadePizza pizza;
        std::vector<std::string> counters;
        std::vector<int32_t> quests;
    };
    // The order the ids are written in here has no effect, since a set sorts them. The expected
    // order of counters comes from tallyOf. With cheese but no sauce, only quest 17 counts.
    pizza_tallies::MadePizza wheatHalf = pizzaWith({14, 3, 2});
    wheatHalf.wheatDough = true;
    wheatHalf.halfAndHalf = true;
    pizza_tallies::MadePizza blankSpecial = pizzaWith({38});
    blankSpecial.mainTopping = 30;
    blankSpecial.wellRatedSpecial = true;
    // With no toppings at all, the supreme counter can come only from the main topping.
    pizza_tallies::MadePizza supreme = pizzaWith({});
    supreme.mainTopping = 31;
    const Case cases[] = {
        {"nothing", pizzaWith({}), {}, {}},
        {"tomato sauce and cheese", pizzaWith({0, 2}), {cheese}, {17, 18}},
        {"pesto alone", pizzaWith({1}), {}, {18}},
        // Onion (7) is counted after pepper (8); eggplant (14) comes last, after the wheat dough.
        {"the counting order",
         pizzaWith({8, 7, 15, 10}),
         {"total_pepper_pizzas", "total_onion_pizzas", "total_pineapple_pizzas", "total_shrimp_pizzas"},
         {}},
        {"wheat, halves and eggplant",
         wheatHalf,
         {cheese, "total_pepperoni_pizzas", "total_wheat_pizzas", "total_eggplant_pizzas", "total_half_pizzas"},
         {17}},
        {"blank special in the generic sauce", blankSpecial, {"total_blank_pizzas", "total_special_pizzas"}, {18}},
        {"supreme", supreme, {"total_supreme_pizzas"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const pizza_tallies::Tally tally = pizza_tallies::tallyOf(c.pizza);
        // Vectors compare by order and length, so a swapped counter fails as surely as a missing
        // or extra one.
        EXPECT_EQ(tally.counters, c.counters);
        EXPECT_EQ(tally.quests, c.quests);
    }
}

TEST(PizzaTallies, GoodShrimpPizzasNeedNinePiecesAndAnAverageAbove80) {
    // Nine pieces are already enough, but the average must be above 80: twelve pieces at exactly
    // 80.0 still fail.
    EXPECT_TRUE(pizza_tallies::isGoodShrimpPizza(9, 80.5f));
    EXPECT_FALSE(pizza_tallies::isGoodShrimpPizza(8, 99.0f));
    EXPECT_FALSE(pizza_tallies::isGoodShrimpPizza(12, 80.0f));
}

class PizzaTalliesProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes gtest skip the test body, while TearDown still runs.
        ASSERT_TRUE(fresh_.begin("tallies"));
        profile->useMemoryStorage();
    }
    void TearDown() override { fresh_.end(); }

    PlayerProfile::Separate profile = PlayerProfile::makeSeparate();

private:
    test_support::FreshSingletons fresh_;
};

TEST_F(PizzaTalliesProfileTest, AMainToppingsAchievementGrowsByItsCounterOutOf25) {
    profile->setStoryVariable(5, false, "total_pepperoni_pizzas");
    profile->setStoryVariable(40, false, "total_blank_pizzas");
    const auto pepperoni = pizza_tallies::mainToppingProgress(*profile, 3);
    ASSERT_TRUE(pepperoni.has_value());
    EXPECT_EQ(pepperoni->achievement, "ACH_THE_SPICE_CREW");
    // 5 counted out of 25 is 20 percent; the 40 blank pizzas below give 160, as nothing caps the
    // result.
    EXPECT_FLOAT_EQ(pepperoni->percent, 20.0f);
    // A count past the goal reads past 100, as the counter stands.
    EXPECT_FLOAT_EQ(pizza_tallies::mainToppingProgress(*profile, 30)->percent, 160.0f);
    // No onion counter was ever set. That reads as zero progress, not as an empty result, which is
    // kept for toppings without an achievement.
    const auto onion = pizza_tallies::mainToppingProgress(*profile, 7);
    ASSERT_TRUE(onion.has_value());
    EXPECT_FLOAT_EQ(onion->percent, 0.0f);
    // Supreme and the sauces have no achievement of their own.
    EXPECT_FALSE(pizza_tallies::mainToppingProgress(*profile, 31).has_value());
    EXPECT_FALSE(pizza_tallies::mainToppingProgress(*profile, 0).has_value());
}

}  // namespace
