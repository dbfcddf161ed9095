// Order texts of the visit table and the story: how a text reads, how its category words turn into the
// toppings the shop has, and the bracketed count of an identifier.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "core/GeneralUtils.h"
#include "core/PlayerProfile.h"
#include "core/SharedConstants.h"
#include "game/days/DayRunState.h"
#include "game/orders/OrderSpecParser.h"
#include "quests/VisitsFixture.h"
#include "game/ToppingStock.h"

namespace {

using visits_test::VisitsTest;

// One order in a line: "first ids | second ids ; words ; slices n" and the wishes that are set.
std::string describeOrder(const ZuzuzOrder& order) {
    std::ostringstream text;
    for (int32_t id : order.firstHalf) text << id << ' ';
    text << '|';
    for (int32_t id : order.secondHalf) text << ' ' << id;
    text << " ;";
    for (const std::string& word : order.firstHalfWords) text << ' ' << word;
    if (!order.secondHalfWords.empty()) text << " |";
    for (const std::string& word : order.secondHalfWords) text << ' ' << word;
    text << " ; slices " << int(order.slices);
    if (order.wheatDough) text << " wt";
    if (order.wellDone) text << " wd";
    if (order.anyCuts) text << " anycuts";
    if (order.houseSpecial) text << " special";
    if (order.percent != 0) text << " %" << order.percent;
    if (!order.cookOption.empty()) text << " @" << order.cookOption;
    return text.str();
}

std::string describeOrders(const std::vector<ZuzuzOrder>& orders) {
    if (orders.empty()) return "nothing";
    std::string text;
    for (const ZuzuzOrder& order : orders) text += (text.empty() ? "" : " + ") + describeOrder(order);
    return text;
}

class OrderSpecs : public VisitsTest {};

TEST_F(OrderSpecs, ReadEveryKindOfItem) {
    profile->setHouseSpecialOrder("");
    const struct {
        const char* text;
        const char* expected;
        const char* logged;  // a line the reading must log, or nullptr
    } cases[] = {
        {"[tms, ch, pe]", "0 2 3 | ; ; slices 6", nullptr},
        {"[tms, ch|tms, ch, pe]", "0 2 | 0 2 3 ; ; slices 6", nullptr},
        {"[pe, 8]", "3 | ; ; slices 8", nullptr},
        {"[pe, 24]", "3 | ; ; slices 6", nullptr},
        {"[pe, 0]", "3 | ; ; slices 0", nullptr},
        {"[tms, ch, wt]", "0 2 | ; ; slices 6 wt", nullptr},
        {"[house_special]", "30 | ; ; slices 6 special", nullptr},
        {"[tms, xyz]", "0 | ; ; slices 6", "Wrong topping -> xyz"},
        {"[ch, -pe, any_meat]", "2 47 3 | ; any_meat ; slices 6", nullptr},
        {"[ch|-any_meat, any_veggie]", "2 | ; | - any_meat any_veggie ; slices 6", nullptr},
        // A "%" that is no number leaves the percentage as it was.
        {"[%30, ch, %x]", "2 | ; ; slices 6 %30", nullptr},
        {"[ch, %]", "2 | ; ; slices 6", nullptr},
        {"[@smile, wd, anycuts,  ch]", "2 | ; ; slices 6 wd anycuts @smile", nullptr},
        // A "-" before a wish sets the wish and marks nothing.
        {"[ch, -wt]", "2 | ; ; slices 6 wt", nullptr},
        {"one [ch] and [pe] please", "2 | ; ; slices 6 + 3 | ; ; slices 6", nullptr},
        {"[ch][house_special]", "2 | ; ; slices 6 + 30 | ; ; slices 6 special", nullptr},
        {"no brackets at all", "nothing", nullptr},
        {"[ch", "nothing", nullptr},
    };
    for (const auto& c : cases) {
        log_.clear();
        EXPECT_EQ(describeOrders(parseOrderSpec(c.text)), c.expected) << c.text;
        if (c.logged) {
            EXPECT_EQ(log_.count(c.logged), 1u) << c.text;
        }
    }
}

TEST_F(OrderSpecs, CategoryWordsBecomeTheToppingsTheShopHas) {
    const struct {
        const char* text;
        std::vector<const char*> owned;  // besides sauce and cheese
        int avocadoStock;
        bool avocadoAtOpening;
        const char* expected;
    } cases[] = {
        {"[tms, ch, any_meat]", {"PEPPERONI", "SAUSAGE"}, 0, false, "0 2 3 4 | ; ; slices 6"},
        // Fewer toppings than the category's least count: nobody can serve it.
        {"[tms, ch, any_meat]", {"PEPPERONI"}, 0, false, "nothing"},
        {"[ch][any_veggie]", {"MUSHROOM", "OLIVE"}, 0, false, "nothing"},
        {"[any_meat, -pe, ch]", {"PEPPERONI", "SAUSAGE"}, 0, false, "2 4 | ; ; slices 6"},
        {"[ch, -any_meat, pe, mu]", {"PEPPERONI", "SAUSAGE", "MUSHROOM"}, 0, false, "2 5 | ; ; slices 6"},
        {"[ch|any_meat, 8]", {"PEPPERONI", "SAUSAGE"}, 0, false, "2 | 3 4 ; ; slices 8"},
        {"[pe, tms, pe, ch]", {}, 0, false, "0 2 3 | ; ; slices 6"},
        // A fixed pizza of the code table is ordered whole, a "-" before it or not.
        {"[-pepperoni_classic, mu]", {}, 0, false, "0 2 3 5 | ; ; slices 6"},
        // The generic sauce goes beside a real one, and stays alone.
        {"[sa, tms, ch]", {}, 0, false, "0 2 | ; ; slices 6"},
        {"[pes, sa]", {}, 0, false, "1 | ; ; slices 6"},
        {"[sa, ch]", {}, 0, false, "2 38 | ; ; slices 6"},
        {"[ch, any_fruit]", {}, 0, true, "nothing"},
        // Avocados in stock that the player has not unlocked are only asked for when they were there at opening.
        {"[ch, any_fruit]", {}, 3, false, "nothing"},
        {"[ch, any_fruit]", {}, 3, true, "2 25 | ; ; slices 6"},
        {"[ch, any_fruit]", {"AVOCADO"}, 0, false, "2 25 | ; ; slices 6"},
    };
    for (const auto& c : cases) {
        for (const char* key : {"PEPPERONI", "SAUSAGE", "MUSHROOM", "OLIVE", "AVOCADO"})
            profile->setHasTopping(key, false, WriteMode::Active);
        for (const char* key : c.owned) profile->setHasTopping(key, true, WriteMode::Active);
        ToppingStock::getInstance()->setAmount(*PlayerProfile::getInstance(), visits_test::kAvocado, c.avocadoStock);
        DayRunState::getInstance().avocadoAvailableAtDayStart = c.avocadoAtOpening;
        EXPECT_EQ(describeOrders(expandOrderItems(parseOrderSpec(c.text))), c.expected) << c.text;
    }

    // An allowed set decides alone, owned or not; a given category map is used as it stands.
    EXPECT_EQ(describeOrders(expandOrderItems(parseOrderSpec("[ch, any_meat]"), {visits_test::kPe, visits_test::kSg})),
              "2 3 4 | ; ; slices 6");
    EXPECT_EQ(
        describeOrders(expandOrderItems(parseOrderSpec("[ch, any_meat]"), {}, {{"any_meat", {visits_test::kMu}}})),
        "2 5 | ; ; slices 6");
    EXPECT_TRUE(pickToppingsForCategory({visits_test::kPe}).at("any_meat").empty());
}

TEST_F(OrderSpecs, BracketedCountsDrawFromOneToTheCount) {
    std::set<std::string> drawn;
    for (int i = 0; i < 200; ++i) drawn.insert(expandRandomIndex("greeting_[3]_a"));
    EXPECT_EQ(drawn, (std::set<std::string>{"greeting_1_a", "greeting_2_a", "greeting_3_a"}));

    const struct {
        const char* text;
        const char* expected;
    } fixed[] = {
        {"greeting_[]_a", "greeting_[]_a"},
        {"greeting_[1]_a", "greeting_1_a"},
        {"greeting_[0]_a", "greeting_1_a"},
        {"greeting_[-5]", "greeting_1"},
        {"plain_line", "plain_line"},
        {"x]_[2", "x]_[2"},
        {"[1]_[7]", "1_[7]"},
    };
    for (const auto& c : fixed) EXPECT_EQ(expandRandomIndex(c.text), c.expected) << c.text;

    // The same seed draws the same sequence.
    auto sequence = [] {
        setRandomSeed(99);
        std::string all;
        for (int i = 0; i < 12; ++i) all += expandRandomIndex("[9]");
        return all;
    };
    EXPECT_EQ(sequence(), sequence());
}

}  // namespace
