// Visit counts: a visit counts under its row's id, which the row's count test reads, so a visitor whose rows
// share an id walks through them whatever look they wear; counts older saves kept under a look move to the id.
#include <gtest/gtest.h>

#include "game/visits/VisitCounter.h"
#include "quests/VisitsFixture.h"

namespace {

using visits_test::VisitRow;
using visits_test::VisitsTest;

class VisitCounterTest : public VisitsTest {
protected:
    // The visit the counter makes of a row: the row's id rides along as the visit's second text.
    static CustomerVisit visitOf(const VisitDefinition& row) {
        CustomerVisit visit;
        visit.characterName = visit.appearance = row.character;
        visit.auxText = row.id;
        visit.dialogueId = row.dialogue;
        return visit;
    }
    std::vector<std::string> dialoguesOfDay() {
        std::vector<std::string> lines;
        for (const VisitDefinition& visit : scheduler->getVisitsForDay(5, kVisitDuringDay))
            lines.push_back(visit.dialogue);
        return lines;
    }
};

TEST_F(VisitCounterTest, AVisitorsRowsUnderOneIdComeInTurnWhateverTheLook) {
    // The second story of the hobo wears the hobo's own look; the first never counts for it.
    loadVisitTable(VisitRow{.id = "Hobo1", .count = "=0", .character = "Hobo1", .dialogue = "hobo_first"}.text() +
                   VisitRow{.id = "Hobo2", .count = "=0", .character = "Hobo1", .dialogue = "come5"}.text() +
                   VisitRow{.id = "Hobo2", .count = "=1", .character = "Hobo1", .dialogue = "come6"}.text() +
                   VisitRow{.id = "Hobo2", .count = "=2", .character = "Hobo1", .dialogue = "come7"}.text());
    EXPECT_EQ(dialoguesOfDay(), (std::vector<std::string>{"hobo_first", "come5"}));
    for (const char* expected : {"come6", "come7"}) {
        const std::vector<VisitDefinition> day = scheduler->getVisitsForDay(5, kVisitDuringDay);
        ASSERT_FALSE(day.empty());
        VisitCounter::count(visitOf(day.back()));
        EXPECT_EQ(dialoguesOfDay().back(), expected);
    }
    EXPECT_EQ(profile->getCharacterCounter("Hobo2"), 2u);
    EXPECT_EQ(profile->getCharacterCounter("Hobo1"), 0u) << "the first story's counter is its own";
    EXPECT_EQ(dialoguesOfDay().front(), "hobo_first");

    // A visit made by hand, with no row behind it, counts under its character.
    CustomerVisit walkIn;
    walkIn.characterName = "f003";
    walkIn.auxText = "DuVire";
    VisitCounter::count(walkIn);
    VisitCounter::set(walkIn, VisitCounter::countOf(walkIn) + 2);
    EXPECT_EQ(profile->getCharacterCounter("f003"), 3u);
}

TEST_F(VisitCounterTest, CountsAnOlderSaveKeptUnderALookMoveToTheirIdOnce) {
    loadVisitTable(VisitRow{.id = "CEO", .count = "=0", .character = "m005"}.text() +
                   VisitRow{.id = "CEO", .count = "=1", .character = "m005"}.text() +
                   VisitRow{.id = "Zaror", .count = "=0", .character = "m008"}.text() +
                   VisitRow{.id = "Bassist", .count = "=0", .character = "m008"}.text() +
                   VisitRow{.id = "Botanist", .count = "=0", .character = "Botanist"}.text() +
                   VisitRow{.id = "PlantLady", .count = "=0", .character = "Botanist"}.text() +
                   VisitRow{.id = "Farmer", .count = "=0", .character = "m010"}.text() +
                   VisitRow{.id = "Anyone", .character = ""}.text());
    const struct {
        const char* look;
        uint32_t stored;
        const char* id;
        uint32_t already;  // under the id before the move
        uint32_t expected;
    } cases[] = {
        {"m005", 1, "CEO", 0, 1},            // one id behind the look: it moves
        {"m008", 1, "Zaror", 0, 0},          // a look two ids share cannot be told apart
        {"Botanist", 2, "PlantLady", 0, 0},  // a look that is also an id keeps counting for that row
        {"m010", 3, "Farmer", 1, 1},         // an id that counted already keeps its own
    };
    for (const auto& c : cases) {
        profile->setCharacterCounter(c.look, c.stored);
        profile->setCharacterCounter(c.id, c.already);
    }
    VisitCounter::carryOverStoredCounters();
    for (const auto& c : cases) EXPECT_EQ(profile->getCharacterCounter(c.id), c.expected) << c.id;
    EXPECT_TRUE(profile->getBool(VisitCounter::kCarriedOverFlag, false));

    // Only once: a look counted later (by a row of its own name) never moves again.
    profile->setCharacterCounter("CEO", 0);
    VisitCounter::carryOverStoredCounters();
    EXPECT_EQ(profile->getCharacterCounter("CEO"), 0u);
}

}  // namespace
