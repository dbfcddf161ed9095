// What a visitor says as it walks in, by the story's state: the steward's retries of a challenge, the Valentine
// visitor who tried often enough, the hobo's and the judges' outcomes, and the contest's closing visitor who
// only comes to a winner.
#include <gtest/gtest.h>

#include "game/achievements/AchievementSystem.h"
#include "game/dialogue/DialogueSystem.h"
#include "game/orders/OrderSpecParser.h"
#include "game/orders/OrderWords.h"
#include "game/visits/ArrivingVisit.h"
#include "quests/VisitsFixture.h"

namespace {

using visits_test::VisitsTest;

// Each test puts the story state on the fixture's profile, hands a visit to ArrivingVisit::prepare
// and reads the outcome from visit.dialogueId, which prepare changes in place. Its return value
// tells whether the visitor comes at all.
class ArrivingVisitTest : public VisitsTest {
protected:
    // The visit always carries a parsed order, so a line that speaks the order has something to
    // describe. The default character is an ordinary one, for cases where the speaker should not
    // matter.
    static CustomerVisit visitSaying(const std::string& dialogue, const std::string& character = "m001") {
        CustomerVisit visit;
        visit.dialogueId = dialogue;
        visit.characterName = character;
        visit.orders = parseOrderSpec("[tms, ch, pe]");
        return visit;
    }
    // Lines that prepare composes are found under the id it leaves in the visit, so look them up
    // after the call.
    static DialogueLine lineOf(const std::string& id) { return DialogueSystem::getInstance()->getLine(id); }
};

TEST_F(ArrivingVisitTest, TheStewardExplainsAChallengeLessTheMoreOftenItWasTried) {
    DialogueSystem* lines = DialogueSystem::getInstance();
    // These lines get default options, so the two answers checked further down have to come from
    // prepare. The texts differ by id, which shows which line was picked.
    for (const char* id : {"steward_come1", "steward_come3", "steward_come5"})
        for (const std::string suffix : {"", "_what", "_what2"})
            lines->addLine(std::string(id) + suffix + " text", std::string(id) + suffix, DialogueOption(),
                           DialogueOption());
    struct Case {
        const char* dialogue;
        const char* challenge;
        int tries;
        const char* opening;  // "" keeps the visit's own line
        const char* explanation;
    };
    // The rows share one profile and the tries are only ever counted up, so rows of one challenge
    // must stay in ascending order: basil runs 0, 1, 2, while wheat has its own count. With 1
    // basil try the steward opens with the "_what" text and "What?" leads to "_what2"; with 2 he
    // opens with "_what2" and "What?" goes back to the full first line.
    const Case cases[] = {
        {"steward_come1", "first", 0, "", ""},
        {"steward_come3", "basil", 0, "steward_come3 text", "steward_come3_what text"},
        {"steward_come3", "basil", 1, "steward_come3_what text", "steward_come3_what2 text"},
        {"steward_come5", "wheat", 2, "steward_come5_what text", "steward_come5_what2 text"},
        {"steward_come3", "basil", 2, "steward_come3_what2 text", "steward_come3 text "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dialogue) + " after " + std::to_string(c.tries));
        ASSERT_EQ(ArrivingVisit::stewardChallenge(c.dialogue), c.challenge);
        while (profile->getStewardsTrials(c.challenge) < c.tries) profile->incrementStewardsTrials(c.challenge);
        CustomerVisit visit = visitSaying(c.dialogue, "Steward");
        ASSERT_TRUE(ArrivingVisit::prepare(visit, 5));
        if (!*c.opening) {
            EXPECT_EQ(visit.dialogueId, c.dialogue);
            continue;
        }
        const DialogueLine opening = lineOf(visit.dialogueId);
        EXPECT_EQ(opening.text, c.opening);
        ASSERT_EQ(opening.options.size(), 2u);
        EXPECT_EQ(opening.options[0].kind, 5) << "What?";
        EXPECT_EQ(opening.options[1].target, "do:place_order");
        const DialogueLine explanation = lineOf(opening.options[0].target);
        // Only the start is compared, because the explanation may go on after the expected text,
        // as the trailing space in the last row shows.
        EXPECT_EQ(explanation.text.rfind(c.explanation, 0), 0u) << explanation.text;
        ASSERT_EQ(explanation.options.size(), 1u);
        EXPECT_EQ(explanation.options[0].target, "do:place_order");
    }
    // Anyone else saying a steward's line keeps it.
    CustomerVisit other = visitSaying("steward_come3");
    // The basil count is 2 by now, which gave the Steward a new opening, so only the different
    // character can explain the unchanged id.
    ASSERT_TRUE(ArrivingVisit::prepare(other, 5));
    EXPECT_EQ(other.dialogueId, "steward_come3");
}

TEST_F(ArrivingVisitTest, OutcomesOfTheStoryChooseTheLine) {
    struct Case {
        const char* what;
        const char* dialogue;
        std::function<void()> story;
        const char* said;
    };
    // Both values of a flag are set explicitly, since the rows share a profile and a true from one
    // row would otherwise carry over to the next.
    const Case cases[] = {
        {"the hobo's data collected", "hobo2_come5", [this] { profile->setHobo2DataCollected(true); },
         "hobo2_come5_yes4"},
        {"the hobo's data missing", "hobo2_come5", [this] { profile->setHobo2DataCollected(false); },
         "hobo2_come5_no4"},
        {"a tied cook-off", "cook_off_judge_visit", [this] { profile->setChapter3CookOffTie(true); },
         "cook_off_judge_visit_tie"},
        {"a lost cook-off", "cook_off_judge_visit", [this] { profile->setChapter3CookOffTie(false); },
         "cook_off_judge_visit_fail"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.story();
        CustomerVisit visit = visitSaying(c.dialogue);
        ASSERT_TRUE(ArrivingVisit::prepare(visit, 5));
        EXPECT_EQ(visit.dialogueId, c.said);
    }
}

TEST_F(ArrivingVisitTest, TheContestIsWonAboveItsTotalAndOnlyAWinnerSeesTheClosingVisitor) {
    struct Case {
        float total;
        bool won;
    };
    // The bound itself loses: 550.0 fails and 550.5 wins.
    for (const Case& c : {Case{550.0f, false}, Case{550.5f, true}}) {
        SCOPED_TRACE(c.total);
        // The ranking starts at 4 each time, so a loss must leave it alone and a win must move it
        // to 1.
        profile->setChapter3Ranking(4);
        profile->setChapter3ZuzuzPaloozaTotalScore(c.total);
        CustomerVisit judge = visitSaying("palooza_judge_visit");
        ASSERT_TRUE(ArrivingVisit::prepare(judge, 5));
        EXPECT_EQ(judge.dialogueId, c.won ? "palooza_judge_visit_win" : "palooza_judge_visit_fail");
        EXPECT_EQ(profile->isChapter3ZuzuzPaloozaWin(), c.won);
        EXPECT_EQ(profile->getChapter3Ranking(), c.won ? 1u : 4u);
        // Must follow the judge's visit: the test sets only the total, and it is preparing the
        // judge that records the win this visitor depends on.
        CustomerVisit closing = visitSaying("palooza_keh_visit_after_match");
        EXPECT_EQ(ArrivingVisit::prepare(closing, 5), c.won);
    }
}

TEST_F(ArrivingVisitTest, AValentineVisitorWhoTriedThreeTimesGetsStraightToTheOrder) {
    DialogueSystem::getInstance()->addLine("Hello again.", "valentine_girl_visit6", DialogueOption(), DialogueOption());
    for (int tries : {2, 3}) {
        SCOPED_TRACE(tries);
        profile->setInt("try_count_valentine_girl_visit6", tries, false);
        CustomerVisit visit = visitSaying("valentine_girl_visit6", "Valentine_Girl");
        ASSERT_TRUE(ArrivingVisit::prepare(visit, 5));
        // Compares two truths: with 2 tries the id must stay, with 3 it must have been replaced.
        EXPECT_EQ(visit.dialogueId == "valentine_girl_visit6", tries < 3);
        if (tries < 3) continue;
        const DialogueLine opening = lineOf(visit.dialogueId);
        EXPECT_EQ(opening.text, "Hello again.");
        const DialogueLine order = lineOf(opening.options.at(0).target);
        // The expected sentence is built from the same visit's orders, so the check does not
        // depend on fixed wording.
        EXPECT_EQ(order.text, OrderWords(*manager).orderSentence(visit.orders));
    }
    // The first Valentine visit is counted as the visitor walks in.
    const uint32_t before = profile->getCharacterCounter("Valentine_Girl");
    CustomerVisit intro = visitSaying("valentine_girl_intro", "Valentine_Girl");
    ASSERT_TRUE(ArrivingVisit::prepare(intro, 5));
    EXPECT_EQ(profile->getCharacterCounter("Valentine_Girl"), before + 1);
}

}  // namespace
