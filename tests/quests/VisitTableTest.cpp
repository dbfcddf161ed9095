// The visit table as the scheduler reads it: short and full rows, companions, generated-order visits, drawn
// groups, castle rows and random looks; then the day, visit-count and in-use tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "game/dialogue/CustomerVoices.h"
#include "game/visits/CustomerPool.h"
#include "quests/VisitsFixture.h"
#include "core/PlayerProfile.h"

namespace {

using visits_test::VisitsTest;

using visits_test::VisitRow;

// Adds nothing to the shared fixture; it gives these tests a suite name of their own. The
// inherited set-up hands each test a fresh scheduler, an empty log and a seeded generator.
class VisitTable : public VisitsTest {};

// One load covers every row shape at once, and the checks then go list by list and row by row.
// Columns a row leaves unnamed take the defaults of VisitRow, such as timing "day" and character
// "m001", so a blank field has to be asked for with an explicit "".
TEST_F(VisitTable, RowsReadIntoDefinitions) {
    // Row order matters: the lists are compared in table order, and the skip message names a row
    // by its position, which is 3 for "Cut" when the header is not counted.
    const std::string table =
        VisitRow{.id = "Full",
                 .count = "=0",
                 .days = "2-5",
                 .chance = "40",
                 .storyKey = "Ch2",
                 .storyValue = "met",
                 .lock = "door",
                 .conditions = "a&&!b",
                 .timing = "pre",
                 .character = "f001&m002&b003",
                 .voice = "f&m",
                 .dialogue = "full_hello",
                 .orders = "[tms, ch|pe]",
                 .value1 = "7",
                 .value2 = "8",
                 .value3 = "9",
                 .bad = "sad_[1]",
                 .mediocre = "meh",
                 .good = "yay",
                 .flag = "1",
                 .number = "12"}
            .text() +
        // The last field of a short row is written out: a row ending in '#' has one more, empty, field.
        VisitRow{.id = "Short", .count = "=1", .days = "1", .timing = "", .value1 = "5"}.fieldsText(14) +
        VisitRow{.id = "Cut", .days = "1", .orders = "[ch]"}.fieldsText(13) +  // too short: skipped
        VisitRow{.id = "Standard",
                 .count = "2",
                 .days = ">3",
                 .timing = "post",
                 .dialogue = "standard",
                 .orders = "4/wd/2",
                 .flag = "0"}
            .text() +
        VisitRow{.id = "Castle", .days = "<9", .conditions = "dracula_castle", .timing = "tbd", .character = "Count"}
            .text() +
        VisitRow{.id = "Judge", .character = "*PCJudges", .orders = "[ch]"}.text() +
        VisitRow{.id = "Attendee", .character = "*PCAttendees"}.text() +
        VisitRow{.id = "Ch4 Customer", .character = "", .number = "40"}.text() +
        VisitRow{.id = "Post_ZuzuzCon Customer", .character = ""}.text() +
        VisitRow{.id = "Walk-in", .timing = "day,first", .character = "", .voice = ""}.text() +
        VisitRow{.id = "Early", .timing = "first"}.text();
    loadVisitTable(table);

    // The thirteenth field is the orders column and the fourteenth is value1, so "Short" has just
    // enough fields and "Cut" is one short. The second count shows that no other row was dropped.
    EXPECT_EQ(log_.count("quests.csv: row 3 has 13 fields where 14 are needed; skipped"), 1u);
    EXPECT_EQ(log_.count("skipped"), 1u);
    const auto& lists = scheduler->visitLists;
    // "Castle" stays among the ordinary visits although it is also listed in castleVisits below.
    // "Walk-in" has an empty character and is ordinary too, so a blank character alone does not
    // move a row to one of the special lists.
    EXPECT_EQ(idsOf(lists[QuestSystem::kOrdinaryVisits]),
              (std::vector<std::string>{"Full", "Short", "Standard", "Castle", "Walk-in", "Early"}));
    // The starred names in the character column pick the judge and attendee lists.
    EXPECT_EQ(idsOf(lists[QuestSystem::kJudgeVisits]), std::vector<std::string>{"Judge"});
    EXPECT_EQ(idsOf(lists[QuestSystem::kAttendeeVisits]), std::vector<std::string>{"Attendee"});
    EXPECT_EQ(idsOf(lists[QuestSystem::kChapter4Visits]), std::vector<std::string>{"Ch4 Customer"});
    EXPECT_EQ(idsOf(lists[QuestSystem::kPostConventionVisits]), std::vector<std::string>{"Post_ZuzuzCon Customer"});
    EXPECT_EQ(idsOf(scheduler->castleVisits), std::vector<std::string>{"Castle"});

    const VisitDefinition full = scheduler->findVisit("Full");
    EXPECT_EQ(full.visitCountComparison, ConditionTerm::Equal);
    EXPECT_EQ(full.visitCountValue, 0);
    // "2-5" becomes a range with both ends kept; the one-sided tests further down keep their bound
    // in dayFirst.
    EXPECT_EQ(full.dayTest, VisitDefinition::kDayRange);
    EXPECT_EQ(std::make_pair(full.dayFirst, full.dayLast), std::make_pair(2, 5));
    EXPECT_EQ(full.chance, 40);
    EXPECT_EQ(full.lockCondition, "door");
    ASSERT_EQ(full.conditions.size(), 2u);
    // The negation sign stays part of the term's name, so whoever evaluates the term has to deal
    // with it.
    EXPECT_EQ(full.conditions[1].name, "!b");
    EXPECT_EQ(full.timing, kVisitBeforeOpening);
    // Characters and voices are split at '&' and paired by position: f001 takes "f" (1), m002
    // takes "m" (0), and b003 finds no third voice. The first name is the visitor and the rest are
    // companions.
    EXPECT_EQ(full.character, "f001");
    EXPECT_EQ(full.voice, 1);
    // A companion without a voice of its own is "other".
    EXPECT_EQ(full.companions, (std::vector<std::pair<std::string, int>>{{"m002", 0}, {"b003", 3}}));
    // The comma separates toppings and the bar separates halves, so "[tms, ch|pe]" is a single
    // pizza whose second half holds only pe.
    ASSERT_EQ(full.orders.size(), 1u);
    EXPECT_EQ(full.orders[0].secondHalf, std::vector<int32_t>{visits_test::kPe});
    EXPECT_EQ(std::vector<int>({full.customerValue1, full.customerValue2, full.customerValue3}),
              std::vector<int>({7, 8, 9}));
    EXPECT_EQ(full.reactionBad, "sad_1");  // a bracketed count is settled at load
    EXPECT_TRUE(full.customerFlag);
    EXPECT_EQ(full.number, 12);
    EXPECT_EQ(scheduler->findVisitByNumber(12).id, "Full");
    EXPECT_EQ(scheduler->findVisitByNumber(40).id, "Ch4 Customer");

    const VisitDefinition shortRow = scheduler->findVisit("Short");
    // A blank chance means the visit is certain, and a blank timing means during the day. Fields
    // past the end of the row read as -1 for the values and as empty or false for the rest.
    EXPECT_EQ(shortRow.chance, 100);
    EXPECT_EQ(shortRow.timing, kVisitDuringDay);
    EXPECT_EQ(std::vector<int>({shortRow.customerValue1, shortRow.customerValue2, shortRow.customerValue3}),
              std::vector<int>({5, -1, -1}));
    EXPECT_TRUE(shortRow.orders.empty());
    EXPECT_EQ(shortRow.reactionGood, "");
    EXPECT_FALSE(shortRow.customerFlag);

    const VisitDefinition standard = scheduler->findVisit("Standard");
    EXPECT_EQ(standard.visitCountValue, 2);
    EXPECT_EQ(standard.dayTest, VisitDefinition::kDayGreater);
    EXPECT_EQ(standard.dayFirst, 3);
    EXPECT_EQ(standard.timing, kVisitAfterClosing);
    // "4/wd/2" is not a bracketed list, so it is read as row 4, the flag set, and option 2, and
    // the orders list stays empty.
    EXPECT_EQ(standard.standardOrderRow, 4);
    EXPECT_TRUE(standard.standardOrderFlag);
    EXPECT_EQ(standard.standardOrderOption, 2);
    EXPECT_TRUE(standard.orders.empty());
    EXPECT_EQ(scheduler->findVisit("Castle").dayTest, VisitDefinition::kDayLess);
    EXPECT_EQ(scheduler->findVisit("Castle").timing, kVisitOnRequest);
    // "day,first" and a plain "first" are different timings, so the comma form must be recognised
    // as a whole.
    EXPECT_EQ(scheduler->findVisit("Walk-in").timing, kVisitFirstAmongDay);
    EXPECT_EQ(scheduler->findVisit("Early").timing, kVisitFirst);

    // A failed lookup by id or number returns a blank definition instead of stopping, so callers
    // can tell a miss by the empty character.
    EXPECT_EQ(scheduler->findVisit("Nobody").character, "");
    EXPECT_EQ(scheduler->findVisitByNumber(77).character, "");
    EXPECT_EQ(scheduler->findVisitByNumber(77).standardOrderOption, -1);
}

// The fixture's pool holds f001, f034, f041, m002 and b003, which leaves three looks that may be
// drawn. Twelve rows give the two barred ones many chances to turn up.
TEST_F(VisitTable, RowsWithoutACharacterGetARandomLookNeverAMeatlessOne) {
    std::string table;
    for (int i = 0; i < 12; ++i) table += VisitRow{.id = "Walk-in " + std::to_string(i), .character = ""}.text();
    loadVisitTable(table);
    for (const VisitDefinition& visit : scheduler->visitLists[QuestSystem::kOrdinaryVisits]) {
        EXPECT_TRUE(visit.randomCharacter);
        EXPECT_NE(visit.character, "f034");
        EXPECT_NE(visit.character, "f041");
        EXPECT_FALSE(visit.character.empty());
        // The rows carry the default voice "m", yet the voice must match the look that was drawn.
        EXPECT_EQ(visit.voice, CustomerVoices::customerGender(visit.character)) << visit.character;
    }
    // With no look left to draw the row still loads, without a character.
    CustomerPool::getInstance()->setCustomers({"f034", "f041"}, CustomerPool::getInstance()->cursor());
    // Only the two barred looks remain in the pool, so the draw has nothing to return.
    loadVisitTable(VisitRow{.id = "Lonely", .character = ""}.text());
    EXPECT_EQ(scheduler->findVisit("Lonely").character, "");
    EXPECT_TRUE(log_.contains("no customer look left"));
}

TEST_F(VisitTable, DayTests) {
    // A span of 0-0 means no limit, whatever the comparison: day 9 passes "less than" with a bound
    // of 0. Otherwise both one-sided tests are strict, so day 3 fails against 3 either way. A
    // one-day range is certain on its day, and days 1 and 6 lie outside 2-5.
    const struct {
        int day, first, last, comparison;
        bool holds;
    } cases[] = {
        {3, 3, 3, VisitDefinition::kDayRange, true},   {2, 3, 3, VisitDefinition::kDayRange, false},
        {4, 3, 3, VisitDefinition::kDayRange, false},  {1, 0, 0, VisitDefinition::kDayGreater, true},
        {9, 0, 0, VisitDefinition::kDayLess, true},    {5, 0, 0, VisitDefinition::kDayRange, true},
        {4, 3, 3, VisitDefinition::kDayGreater, true}, {3, 3, 3, VisitDefinition::kDayGreater, false},
        {2, 3, 3, VisitDefinition::kDayLess, true},    {3, 3, 3, VisitDefinition::kDayLess, false},
        {1, 2, 5, VisitDefinition::kDayRange, false},  {6, 2, 5, VisitDefinition::kDayRange, false},
    };
    // Range tests can involve a draw, so each case is repeated to show that its answer does not
    // depend on luck.
    for (const auto& c : cases)
        for (int repeat = 0; repeat < 20; ++repeat)
            ASSERT_EQ(QuestSystem::dayMatches(c.day, c.first, c.last, c.comparison), c.holds)
                << c.day << " in " << c.first << "-" << c.last << " by " << c.comparison;

    // Each day of a four-day span comes with a chance of one in four, drawn at every test.
    int held = 0;
    // Day 4 lies in 2-5, so about 4000 / 4 = 1000 draws should hold. The standard deviation is
    // about 27, which puts the tolerance of 120 beyond four deviations.
    for (int i = 0; i < 4000; ++i) held += QuestSystem::dayMatches(4, 2, 5, VisitDefinition::kDayRange) ? 1 : 0;
    EXPECT_NEAR(held, 1000, 120);
}

// The days and chance columns are blank, so the visit count alone decides who comes.
TEST_F(VisitTable, VisitCountsAdmitWhileTheCounterFits) {
    loadVisitTable(VisitRow{.id = "Once", .count = "=0"}.text() + VisitRow{.id = "Always"}.text() +
                   VisitRow{.id = "Regular", .count = ">1"}.text() + VisitRow{.id = "Newcomer", .count = "<2"}.text());
    const struct {
        uint32_t visits;
        std::vector<std::string> coming;
    } cases[] = {
        {0, {"Once", "Always", "Newcomer"}},
        {1, {"Always", "Newcomer"}},
        {2, {"Always", "Regular"}},
    };
    for (const auto& c : cases) {
        // The counter is kept under the visit's id, not its character: all four rows share m001
        // and still count separately.
        for (const char* id : {"Once", "Always", "Regular", "Newcomer"}) profile->setCharacterCounter(id, c.visits);
        EXPECT_EQ(idsOf(scheduler->getVisitsForDay(5, kVisitDuringDay)), c.coming) << c.visits << " visits";
    }
}

// A look can be taken by someone already marked for today or by the story chapter. Marking
// "f001_winter" also takes plain f001, so the variant's suffix does not make it a separate look.
TEST_F(VisitTable, LooksInUseAreNotFree) {
    scheduler->markCharacterToday("f001_winter");
    scheduler->markCharacterToday("Botanist");
    const struct {
        int chapter2Progress;
        const char* look;
        bool free;
    } cases[] = {
        {0, "f001", false},                                          // worn by a character of the day
        {0, "f018h", false},                                         // the botanist's look
        {0, "m024", true},   {0, "f012", true}, {3, "f012", false},  // chapter 2 keeps its characters' looks
        {3, "m002", true},
    };
    for (const auto& c : cases) {
        // The started day and the progress are set together, so that the profile describes a
        // chapter that has either begun or not.
        profile->setChapter2StartedDay(c.chapter2Progress ? 2 : 0);
        profile->setChapter2Progress(c.chapter2Progress);
        EXPECT_EQ(scheduler->isCharacterFree(c.look), c.free)
            << c.look << " in chapter " << PlayerProfile::getInstance()->getCurrentChapter();
    }
    // Clearing the day's marks is what frees f001; the chapter is reset as well so that it cannot
    // hold any look back.
    scheduler->clearCharactersToday();
    profile->setChapter2StartedDay(0);
    profile->setChapter2Progress(0);
    EXPECT_TRUE(scheduler->isCharacterFree("f001"));
}

}  // namespace
