// The registry of named conditions: how one term is read (negation, assumed-true names, unknown names, letter
// case, spaces), the numeric comparison, and that every name is registered once.
#include <set>

#include "quests/ConditionsFixture.h"
#include "game/NamedConditions.h"

namespace {

using conditions_test::ConditionsTest;

TEST_F(ConditionsTest, EveryNameIsRegisteredOnce) {
    const NamedConditionTable& table = namedConditionTable();
    EXPECT_EQ(table.names().size(), 261u);
    EXPECT_TRUE(table.duplicates().empty()) << table.duplicates().front();
    EXPECT_EQ(std::set<std::string>(table.names().begin(), table.names().end()).size(), table.names().size());
}

TEST_F(ConditionsTest, OneTermIsReadAsTheTablesWriteIt) {
    const struct {
        const char* text;
        std::vector<std::string> assumedTrue;
        bool expected;
    } cases[] = {
        {"", {}, true},
        {"!", {}, true},  // an empty name after the "!" is unknown, and negated
        {"is_steam", {}, true},
        {"not_steam", {}, false},
        {"!is_steam", {}, false},
        {"!!is_steam", {}, true},  // only the first "!" negates: "!is_steam" is no name
        {"Is_Steam", {}, false},   // names are case-sensitive
        {"!Is_Steam", {}, true},
        {" is_steam", {}, false},  // no trimming
        {"no_such_condition", {}, false},
        {"!no_such_condition", {}, true},
        {"bonfyre_fest", {"bonfyre_fest"}, true},
        {"!bonfyre_fest", {"bonfyre_fest"}, false},
        {"bonfyre_fest", {}, false},
        {"not_steam", {"not_steam"}, true},  // an assumed-true name is not tested
        {"current_day", {}, false},          // a bare numeric name asks for 0; day 1 is the first
        {"chapter3_progress", {}, true},
        {"funds<-1", {}, true},  // a negative value always holds
        {"current_day>-5", {}, true},
        {"current_day=1", {}, true},
        {"current_day>1", {}, false},
        {"current_day<2", {}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(evaluateCondition(c.assumedTrue, parseConditionTerm(c.text)), c.expected) << '"' << c.text << '"';
}

TEST_F(ConditionsTest, AListHoldsWhenEveryTermHolds) {
    EXPECT_TRUE(holds(""));
    EXPECT_TRUE(holds("is_steam&&can_show_famous_character&&!not_steam"));
    EXPECT_FALSE(holds("is_steam&&not_steam"));
    EXPECT_FALSE(holds("is_steam&& is_steam"));  // a space after "&&" names an unknown condition
    EXPECT_TRUE(holds("bonfyre_fest&&is_steam", {"bonfyre_fest"}));
}

TEST_F(ConditionsTest, AListStopsAtItsFirstFailingTerm) {
    // The topping count stores what it counted, so it shows whether its test ran.
    loadToppings();
    EXPECT_FALSE(holds("not_steam&&number_toppings_unlocked>-1"));
    EXPECT_EQ(profile->getInt("number_toppings_unlocked", -1), -1);
    EXPECT_TRUE(holds("is_steam&&number_toppings_unlocked>-1"));
    EXPECT_EQ(profile->getInt("number_toppings_unlocked", -1), 0);
}

TEST(CompareConditionValue, NegativeValuesHoldAndUnknownComparisonsFail) {
    const struct {
        int actual, value, comparison;
        bool expected;
    } cases[] = {
        {5, 3, ConditionTerm::Greater, true},
        {3, 3, ConditionTerm::Greater, false},
        {3, 3, ConditionTerm::Equal, true},
        {4, 3, ConditionTerm::Equal, false},
        {2, 3, ConditionTerm::Less, true},
        {3, 3, ConditionTerm::Less, false},
        {-9, -1, ConditionTerm::Greater, true},
        {0, -1, 7, true},  // negative value: any comparison
        {3, 3, 7, false},
        {3, 3, -1, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(compareConditionValue(c.actual, c.value, c.comparison), c.expected)
            << c.actual << " " << c.comparison << " " << c.value;
}

TEST_F(ConditionsTest, NumericEntriesFailForAnUnknownComparison) {
    ConditionTerm term = parseConditionTerm("current_day=1");
    ASSERT_TRUE(evaluateCondition({}, term));
    term.comparison = 3;
    EXPECT_FALSE(evaluateCondition({}, term));
}

}  // namespace
