// A day's visits, pass by pass: the one chance visit of a slot, the guaranteed visits in file order, and the
// drawn story extras of chapters 3 and 4.
#include <gtest/gtest.h>

#include <set>

#include "game/days/DayRunState.h"
#include "game/story/DayAdvance.h"
#include "game/StoryRunFlags.h"
#include "quests/VisitsFixture.h"
#include "core/PlayerProfile.h"
#include "game/toppings/PlayerToppings.h"

namespace {

using visits_test::VisitRow;
using visits_test::VisitsTest;

// Each test writes a small visit table, sets up the player's profile, and then asks the scheduler
// which visits come on a day, in what order or how often. The base fixture supplies the scheduler,
// the profile and the manager, and a table has to be loaded before the first question. Random
// outcomes are checked by counting over many calls against a margin, fixed ones by comparing ids
// in order. The profile, DayRunState and StoryRunFlags keep their values between calls, so a test
// sets what it depends on before asking. StoryExtras adds the rows that chapters 3 and 4 draw
// from, and EventVisits looks rows up by condition name instead of by day.
class VisitPasses : public VisitsTest {};

// Besides the two rare rows, the table holds one row for each reason to stay out: zero chance,
// another slot, another day, and an order that needs meat the player does not own.
TEST_F(VisitPasses, OneChanceVisitAtMostPerSlot) {
    loadVisitTable(VisitRow{.id = "Rare A", .chance = "30"}.text() + VisitRow{.id = "Rare B", .chance = "30"}.text() +
                   VisitRow{.id = "Never", .chance = "0"}.text() +
                   VisitRow{.id = "Closing only", .chance = "90", .timing = "post"}.text() +
                   VisitRow{.id = "Not today", .days = "7", .chance = "90"}.text() +
                   VisitRow{.id = "Unservable", .chance = "90", .orders = "[any_meat]"}.text());
    std::map<std::string, int> came;
    int days = 0;
    for (int i = 0; i < 2000; ++i) {
        const std::vector<VisitDefinition> visits = scheduler->getVisitsForDay(5, kVisitDuringDay);
        // The fatal check also guards visits[0] below, which relies on a list of no more than one.
        ASSERT_LE(visits.size(), 1u);  // one roll for the slot: never both rare ones
        if (!visits.empty()) ++came[visits[0].id];
        days += visits.empty() ? 0 : 1;
    }
    // The map gains a key for any id that comes, so a size of two shows that none of the four
    // excluded rows slipped in during 2000 calls.
    EXPECT_EQ(came.size(), 2u) << "only the rare ones come";
    // A roll of 1 to 30 makes both candidates; one of them is chosen.
    EXPECT_NEAR(days, 600, 80);
    // One shared roll gives 2000 x 30% = 600 visits, split evenly into 300 each. A separate roll
    // per row would give 1 - 0.7 x 0.7 = 51%, about 1020 visits, far outside the margin above.
    EXPECT_NEAR(came["Rare A"], 300, 70);
    // Slot 0 has no chance visits.
    loadVisitTable(VisitRow{.id = "Rare", .chance = "99", .timing = "pre"}.text());
    // At a 99 percent chance, even one real roll would almost surely bring the visit, so fifty
    // empty answers mean that no roll is made for this slot.
    for (int i = 0; i < 50; ++i) EXPECT_TRUE(scheduler->getVisitsForDay(5, kVisitBeforeOpening).empty());
}

TEST_F(VisitPasses, GuaranteedVisitsComeInFileOrder) {
    loadVisitTable(VisitRow{.id = "Morning", .timing = "pre"}.text() + VisitRow{.id = "First"}.text() +
                   VisitRow{.id = "Evening", .timing = "post"}.text() + VisitRow{.id = "Vediv Uduru"}.text() +
                   VisitRow{.id = "Day three", .days = "3-3"}.text() +
                   VisitRow{.id = "Locked", .lock = "met_lulu"}.text() +
                   VisitRow{.id = "Story", .storyKey = "Ch2", .storyValue = "met"}.text() +
                   VisitRow{.id = "Tagged", .conditions = "rainy_day"}.text() +
                   VisitRow{.id = "Pepperoni", .orders = "[tms, ch, pe]"}.text() +
                   VisitRow{.id = "Meats", .orders = "[ch, any_meat]"}.text() +
                   VisitRow{.id = "Critic", .character = "Food_Critic", .orders = "[ch, pe]"}.text() +
                   VisitRow{.id = "Last"}.text());
    // The second case owns one meat, so "Pepperoni" comes but "Meats" stays out; the third owns
    // two and both come. "Critic" is expected with nothing owned although its order names pe, and
    // "Vediv Uduru" is expected in no case although its row is filled in like "First".
    const struct {
        int day;
        int timing;
        // Condition names taken as met for this one call: "Tagged" comes on day 4 in the second
        // case and stays away on the same day in the third.
        std::vector<std::string> assumed;
        std::vector<const char*> owned;
        std::vector<std::string> expected;
    } cases[] = {
        {3, kVisitDuringDay, {}, {}, {"First", "Day three", "Critic", "Last"}},
        {4, kVisitDuringDay, {"rainy_day"}, {"PEPPERONI"}, {"First", "Tagged", "Pepperoni", "Critic", "Last"}},
        {4, kVisitDuringDay, {}, {"PEPPERONI", "SAUSAGE"}, {"First", "Pepperoni", "Meats", "Critic", "Last"}},
        {4, kVisitBeforeOpening, {}, {}, {"Morning"}},
        {4, kVisitAfterClosing, {}, {}, {"Evening"}},
    };
    for (const auto& c : cases) {
        // Toppings stay in the profile from one case to the next, so both are taken away before
        // the case's own are given.
        for (const char* key : {"PEPPERONI", "SAUSAGE"}) profile->setHasTopping(key, false, WriteMode::Active);
        for (const char* key : c.owned) profile->setHasTopping(key, true, WriteMode::Active);
        EXPECT_EQ(idsOf(scheduler->getVisitsForDay(c.day, c.timing, c.assumed)), c.expected) << c.day;
    }
    // The story lock and the story progress let their visits in.
    profile->setStoryContentLocked("met_lulu", true);
    // The last case left the player without either meat, which is why "Pepperoni" and "Meats" are
    // missing from the list expected next.
    profile->setStoryProgress("Ch2", "met");
    EXPECT_EQ(idsOf(scheduler->getVisitsForDay(4, kVisitDuringDay)),
              (std::vector<std::string>{"First", "Locked", "Story", "Critic", "Last"}));
    // Category words come out resolved.
    profile->setHasTopping("PEPPERONI", true, WriteMode::Active);
    profile->setHasTopping("SAUSAGE", true, WriteMode::Active);
    // The list is kept in a local because the iterator found below points into it.
    const std::vector<VisitDefinition> resolved = scheduler->getVisitsForDay(4, kVisitDuringDay);
    const auto meats =
        std::find_if(resolved.begin(), resolved.end(), [](const VisitDefinition& v) { return v.id == "Meats"; });
    ASSERT_NE(meats, resolved.end());
    // The order was written with two words and comes out as three topping numbers, so a category
    // word can widen the list.
    EXPECT_EQ(meats->orders[0].firstHalf, (std::vector<int32_t>{2, 3, 4}));
}

TEST_F(VisitPasses, ASpecialVisitorIsBookedForTheDay) {
    loadVisitTable(VisitRow{.id = "Botanist", .conditions = "day_botanist_visit", .character = "Botanist"}.text() +
                   VisitRow{.id = "Plain"}.text());
    // DayRunState is shared through getInstance, so the flag is put into a known state first.
    DayRunState::getInstance().specialVisitorPending = false;
    // This call is made for its side effect: without the condition the Botanist does not come, and
    // the flag must stay down.
    scheduler->getVisitsForDay(6, kVisitDuringDay);
    EXPECT_FALSE(DayRunState::getInstance().specialVisitorPending);
    EXPECT_EQ(idsOf(scheduler->getVisitsForDay(6, kVisitDuringDay, {"day_botanist_visit"})),
              (std::vector<std::string>{"Botanist", "Plain"}));
    // Asking for a day's visits is more than a read: handing out the Botanist's row raised this
    // flag.
    EXPECT_TRUE(DayRunState::getInstance().specialVisitorPending);
}

TEST_F(VisitPasses, RandomPartsArePickedAtEveryHandOut) {
    // A number in brackets stands for a pick from 1 up to it, so "greet_[4]" gives greet_1 to
    // greet_4. The zeros in "f00[3]" are plain text, not padding.
    loadVisitTable(VisitRow{.id = "Greeter", .character = "f00[3]", .dialogue = "greet_[4]"}.text());
    std::set<std::string> dialogues;
    std::set<std::string> looks;
    // With even picks, a given one of the four dialogues is missed a hundred times with
    // probability 0.75 to the power of 100, so complete sets can be demanded without a margin.
    for (int i = 0; i < 100; ++i) {
        const VisitDefinition visit = scheduler->getVisitsForDay(5, kVisitDuringDay).at(0);
        dialogues.insert(visit.dialogue);
        looks.insert(visit.character);
    }
    EXPECT_EQ(dialogues, (std::set<std::string>{"greet_1", "greet_2", "greet_3", "greet_4"}));
    EXPECT_EQ(looks, (std::set<std::string>{"f001", "f002", "f003"}));
    EXPECT_EQ(scheduler->findVisit("Greeter").dialogue, "greet_[4]");  // the row itself keeps its count
}

TEST_F(VisitPasses, TheFailedQuestComesLessOftenWithEveryTry) {
    loadVisitTable(VisitRow{.id = "Lulu", .dialogue = "valentine2_lulu_quest3_failed"}.text());
    const struct {
        int tries;
        int comesPercent;
    } cases[] = {{0, 100}, {2, 60}, {4, 40}, {6, 20}, {9, 10}};
    for (const auto& c : cases) {
        // The counter's key is "try_count_" followed by the row's dialogue, so changing the
        // dialogue in the table above means changing it here too.
        profile->setInt("try_count_valentine2_lulu_quest3_failed", c.tries, false);
        int came = 0;
        // The table has a single row, so the size is 0 or 1 and the sum counts the calls on which
        // it came.
        for (int i = 0; i < 2000; ++i) came += static_cast<int>(scheduler->getVisitsForDay(5, kVisitDuringDay).size());
        // Out of 2000 calls one percent is 20, so 60 percent is 1200. The margin of 90 is about
        // four standard deviations at 40 or 60 percent, where the spread is widest.
        EXPECT_NEAR(came, c.comesPercent * 20, 90) << c.tries << " tries";
    }
}

// "Regular" is the row that comes by itself here; the others wait in groups until a chapter's
// progress draws from them. A test therefore reads the extras by their place before or after
// "Regular".
class StoryExtras : public VisitsTest {
protected:
    void SetUp() override {
        VisitsTest::SetUp();
        // With both meats owned every order in the table can be made. Tests about pizzas that
        // cannot be made take the toppings away again.
        own({"PEPPERONI", "SAUSAGE"});
        std::string table = VisitRow{.id = "Regular"}.text();
        for (int i = 1; i <= 5; ++i) table += VisitRow{.id = "BDPCustomer" + std::to_string(i), .timing = "tbd"}.text();
        table += VisitRow{.id = "Judge plain", .character = "*PCJudges", .orders = "[tms, ch, pe]"}.text() +
                 VisitRow{.id = "Judge meats", .character = "*PCJudges", .orders = "[ch, any_meat]"}.text() +
                 VisitRow{.id = "Attendee talking", .character = "*PCAttendees"}.text() +
                 VisitRow{.id = "Attendee hungry", .character = "*PCAttendees", .orders = "[ch, pe]"}.text() +
                 VisitRow{.id = "Ch4 Customer", .character = "", .orders = "[tms, ch]"}.text() +
                 VisitRow{.id = "Post_ZuzuzCon Customer", .character = ""}.text();
        loadVisitTable(table);
    }
};

TEST_F(StoryExtras, ChapterFourBringsItsInvestorsAndCustomers) {
    profile->setChapter4StartedDay(2);
    profile->setChapter4Progress(12);
    int investorsFirst = 0;
    int customersLast = 0;
    for (int i = 0; i < 400; ++i) {
        const std::vector<std::string> ids = idsOf(scheduler->getVisitsForDay(9, kVisitDuringDay));
        ASSERT_LE(ids.size(), 3u);
        // Exactly one "Regular" also means the list is not empty, which front() and back() below
        // need.
        ASSERT_EQ(std::count(ids.begin(), ids.end(), "Regular"), 1);
        // Searching backwards from position 0 can match nowhere but at the start, so this is a
        // prefix test; it covers BDPCustomer1 to BDPCustomer5.
        if (ids.front().rfind("BDPCustomer", 0) == 0) ++investorsFirst;
        if (ids.back() == "Ch4 Customer") ++customersLast;
    }
    // Out of 400 calls an investor leads about half and a customer closes about four fifths. The
    // margin of 50 is at least five standard deviations for both.
    EXPECT_NEAR(investorsFirst, 200, 50);
    EXPECT_NEAR(customersLast, 320, 50);
}

TEST_F(StoryExtras, TheFinalistsJudgesStandFirst) {
    profile->setChapter3StartedDay(2);
    profile->setChapter3Progress(31);
    // The flag lives in a shared object, so it is cleared explicitly instead of being assumed to
    // be down.
    StoryRunFlags::getInstance().chapter3Finalist = false;
    for (int i = 0; i < 20; ++i)
        for (const VisitDefinition& visit : scheduler->getVisitsForDay(9, kVisitDuringDay))
            EXPECT_NE(visit.id.rfind("Judge", 0), 0u) << "no judge without the finalist";
    StoryRunFlags::getInstance().chapter3Finalist = true;
    const std::vector<VisitDefinition> visits = scheduler->getVisitsForDay(9, kVisitDuringDay);
    // Six judges and "Regular" make seven; the fatal check keeps the indexing below within the
    // list.
    ASSERT_EQ(visits.size(), 7u);
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(visits[i].id.rfind("Judge", 0), 0u) << i;
    EXPECT_EQ(visits.back().id, "Regular");
    // Judges wear the judges' looks and order what can be made.
    for (size_t i = 0; i < 6; ++i) {
        // The table says "*PCJudges" for the character, so the ending "pj" shows that the group
        // word was replaced by an actual look.
        EXPECT_EQ(visits[i].character.substr(visits[i].character.size() - 2), "pj") << visits[i].character;
        EXPECT_FALSE(visits[i].orders.empty());
    }
}

// The table has just two judge rows, so nine different thanks cannot come from the rows; they are
// dealt out from draw to draw. Independent picks among nine would all differ in only about one run
// in a thousand.
TEST_F(StoryExtras, NineJudgesSayNineDifferentThanks) {
    std::set<std::string> good;
    for (int i = 0; i < 9; ++i) {
        const std::optional<VisitDefinition> judge = scheduler->drawJudgeVisit();
        ASSERT_TRUE(judge);
        good.insert(judge->reactionGood);
        EXPECT_EQ(judge->reactionGood.rfind("pcjudge_reaction_good_0", 0), 0u);
        // One character may follow the prefix, so a longer ending fails here even though it passes
        // the prefix check.
        EXPECT_EQ(judge->reactionGood.size(), std::string("pcjudge_reaction_good_0").size() + 1);
    }
    EXPECT_EQ(good.size(), 9u);
}

TEST_F(StoryExtras, BeforeTheContestAJudgeComesEveryOtherDay) {
    profile->setChapter3StartedDay(2);
    profile->setChapter3Progress(12);
    // The chapter started on day 2, so days 5 and 7 lie an odd number of days in and day 6 an even
    // number. The last two cases share a day and mark the ranking's edge: 11 still brings a judge,
    // 10 no longer does.
    const struct {
        uint32_t day;
        uint32_t ranking;
        bool judge;
    } cases[] = {{5, 30, true}, {6, 30, false}, {7, 11, true}, {7, 10, false}};
    for (const auto& c : cases) {
        // The profile's day and the day passed to the scheduler are kept equal, so a case
        // describes one single day.
        profile->setDay(c.day);
        profile->setChapter3Ranking(c.ranking);
        const std::vector<std::string> ids = idsOf(scheduler->getVisitsForDay(c.day, kVisitDuringDay));
        // This judge is added after the ordinary visits, so back() is checked; the finalist's
        // judges are expected at the front instead.
        EXPECT_EQ(ids.back().rfind("Judge", 0) == 0, c.judge) << "day " << c.day << ", ranking " << c.ranking;
    }
}

TEST_F(StoryExtras, ContestDaysBringSixAttendeesFourOrdering) {
    profile->setChapter3StartedDay(2);
    profile->setChapter3Progress(27);
    profile->setDay(4);  // an even day of the chapter: no judge
    // The profile stands at day 4 while day 9 is asked for; the absence of a judge rests on the
    // profile's day.
    const std::vector<VisitDefinition> visits = scheduler->getVisitsForDay(9, kVisitDuringDay);
    ASSERT_EQ(visits.size(), 7u);
    // The order is fixed: the second and fifth attendees talk and the other four order. Each kind
    // has one row in the table, so the random draw cannot change the ids.
    const std::vector<std::string> expected = {"Regular",         "Attendee hungry", "Attendee talking",
                                               "Attendee hungry", "Attendee hungry", "Attendee talking",
                                               "Attendee hungry"};
    EXPECT_EQ(idsOf(visits), expected);
    // Starts at 1 to pass over "Regular", which does not wear an attendee's look.
    for (size_t i = 1; i < visits.size(); ++i)
        EXPECT_EQ(visits[i].character.substr(visits[i].character.size() - 2), "pa");
}

TEST_F(StoryExtras, TheEndOfTheContestSendsTheAttendeesHome) {
    profile->setChapter3StartedDay(2);
    profile->setChapter3Progress(30);
    // Progress 30 moves to 31 as the day advances, and that step empties the attendees' group
    // while the two judge rows stay for the final.
    DayAdvance(*manager, *PlayerProfile::getInstance()).advance();
    ASSERT_EQ(profile->getChapter3Progress(), 31u);
    EXPECT_TRUE(scheduler->visitLists[QuestSystem::kAttendeeVisits].empty());
    EXPECT_EQ(scheduler->visitLists[QuestSystem::kJudgeVisits].size(), 2u);
    EXPECT_FALSE(scheduler->drawAttendeeVisit(false, false));
}

TEST_F(StoryExtras, AJudgeComesWithTheFirstMakeableDrawOrElseTheLastDraw) {
    // The judges' rows: a pepperoni pizza and one with any meat (which takes two meats to choose from). What the
    // player owns decides which draws can be made; a judge comes in every case, so the contest's final never
    // stands without its judges.
    const struct {
        // With pepperoni alone, a draw of "Judge meats" is passed over for one that can be made,
        // so "Judge plain" is the one answer. Sausage alone serves neither row, since any_meat
        // needs two meats, and so either judge may come.
        std::vector<const char*> owned;
        std::set<std::string> judges;
        bool makeable;
    } cases[] = {
        {{"PEPPERONI", "SAUSAGE"}, {"Judge plain", "Judge meats"}, true},
        {{"PEPPERONI"}, {"Judge plain"}, true},
        {{"SAUSAGE"}, {"Judge plain", "Judge meats"}, false},
        {{}, {"Judge plain", "Judge meats"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.owned.size());
        // SetUp gave the player both meats, so they are removed before the case's own are added.
        for (const char* key : {"PEPPERONI", "SAUSAGE"}) profile->setHasTopping(key, false, WriteMode::Active);
        for (const char* key : c.owned) profile->setHasTopping(key, true, WriteMode::Active);
        std::set<std::string> came;
        for (int i = 0; i < 12; ++i) {
            const std::optional<VisitDefinition> judge = scheduler->drawJudgeVisit();
            ASSERT_TRUE(judge);
            came.insert(judge->id);
            EXPECT_FALSE(judge->orders.empty());
            EXPECT_EQ(judge->character.substr(judge->character.size() - 2), "pj");
            // A category word left unresolved is a pizza the shop cannot make either.
            bool canMake = judge->orders.front().firstHalfWords.empty();
            // One missing topping makes the whole pizza impossible. Looking at the first half of
            // the first order is enough, since each judge row orders one undivided pizza.
            for (int32_t topping : judge->orders.front().firstHalf)
                canMake &= PlayerToppings(*manager, *PlayerProfile::getInstance()).isAvailable(topping);
            EXPECT_EQ(canMake, c.makeable) << judge->id;
        }
        EXPECT_EQ(came, c.judges);
    }
    // The finalist's step: six judges stand first even when none of their pizzas can be made.
    profile->setChapter3StartedDay(2);
    // The last case above owned nothing, and that state carries over into this part.
    profile->setChapter3Progress(31);
    StoryRunFlags::getInstance().chapter3Finalist = true;
    const std::vector<std::string> ids = idsOf(scheduler->getVisitsForDay(9, kVisitDuringDay));
    ASSERT_EQ(ids.size(), 7u);
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(ids[i].rfind("Judge", 0), 0u) << i;
}

TEST_F(StoryExtras, DrawsBringTheLastDrawWhenNothingCanBeMadeAndNobodyFromAnEmptyGroup) {
    // Nothing can be made for the attendees who order: one still comes when an ordering one is asked for.
    profile->setHasTopping("PEPPERONI", false, WriteMode::Active);
    profile->setHasTopping("SAUSAGE", false, WriteMode::Active);
    // "Attendee hungry" is the one attendee row with an order, so the id is certain although its
    // pepperoni cannot be supplied.
    const std::optional<VisitDefinition> hungry = scheduler->drawAttendeeVisit(true, true);
    ASSERT_TRUE(hungry);
    EXPECT_EQ(hungry->id, "Attendee hungry");
    EXPECT_TRUE(scheduler->drawAttendeeVisit(true, false));
    // Groups that are gone bring nobody, and draw a bounded number of times.
    scheduler->visitLists[QuestSystem::kChapter4Visits].clear();
    scheduler->visitLists[QuestSystem::kPostConventionVisits].clear();
    scheduler->visitLists[QuestSystem::kJudgeVisits].clear();
    // An empty optional is the answer for an empty group, so callers have to test the result
    // before reading it.
    EXPECT_FALSE(scheduler->drawChapter4Visit());
    EXPECT_FALSE(scheduler->drawPostZuzuzConVisit());
    EXPECT_FALSE(scheduler->drawJudgeVisit());
    profile->setChapter4StartedDay(2);
    profile->setChapter4Progress(3);
    // The investors' rows were not cleared, yet none is expected at progress 3, while at progress
    // 12 they came on about half the calls.
    EXPECT_EQ(idsOf(scheduler->getVisitsForDay(9, kVisitDuringDay)), std::vector<std::string>{"Regular"});
}

}  // namespace

namespace {

class EventVisits : public VisitsTest {};

TEST_F(EventVisits, AnEventFindsItsVisitsByTheirFirstCondition) {
    // "Truck day" is found although it also asks for a day above 900, and "Second" is not, because
    // it names the event after another condition.
    loadVisitTable(VisitRow{.id = "Truck day", .conditions = "bonfyre_fest&&current_day>900"}.text() +
                   VisitRow{.id = "Truck night", .conditions = "bonfyre_fest", .timing = "post"}.text() +
                   VisitRow{.id = "Castle", .conditions = "dracula_castle", .character = "Count_[2]"}.text() +
                   VisitRow{.id = "Second", .conditions = "current_day>1&&bonfyre_fest"}.text());
    const struct {
        int timing;
        std::set<std::string> names;
        std::vector<std::string> expected;
    } cases[] = {
        // Only the first condition is looked at, and nothing is tested.
        {kVisitAnySlot, {"bonfyre_fest"}, {"Truck day", "Truck night"}},
        {kVisitDuringDay, {"bonfyre_fest"}, {"Truck day"}},
        {kVisitAnySlot, {"bonfyre_fest", "dracula_castle"}, {"Truck day", "Truck night", "Castle"}},
        {kVisitAnySlot, {"pie_day"}, {}},
    };
    // The names are a set, but the answers follow the order of the table, whichever name matched.
    for (const auto& c : cases) EXPECT_EQ(idsOf(scheduler->getAvailableVisits(c.timing, c.names)), c.expected);
    const std::vector<VisitDefinition> castle = scheduler->getAvailableVisits(kVisitAnySlot, {"dracula_castle"});
    ASSERT_EQ(castle.size(), 1u);
    // The bracketed pick is resolved on this path too, so a caller never receives "Count_[2]" as a
    // look.
    EXPECT_TRUE(castle[0].character == "Count_1" || castle[0].character == "Count_2") << castle[0].character;
}

TEST_F(EventVisits, AResetGameForgetsEveryVisitCount) {
    // Two rows share the id "Regular" and therefore one counter, which must end at zero.
    loadVisitTable(VisitRow{.id = "Regular"}.text() + VisitRow{.id = "Regular", .days = "4"}.text() +
                   VisitRow{.id = "Ch4 Customer", .character = ""}.text());
    profile->setCharacterCounter("Regular", 5);
    profile->setCharacterCounter("Hobo1", 2);
    // The reset goes by the ids in the loaded table, so a counter whose id has no row there keeps
    // its value.
    scheduler->resetVisitCounters();
    EXPECT_EQ(profile->getCharacterCounter("Regular"), 0u);
    EXPECT_EQ(profile->getCharacterCounter("Hobo1"), 2u);  // not a visit of the table
}

}  // namespace
