// The timed sessions' tables as we ship them: every session names customers among the session visits, its
// toppings are toppings the kitchen knows and cover every order, its medals climb from bronze to gold and pay
// gems or funds; every session visit opens with a line of its own and its reactions send it home.
#include <gtest/gtest.h>

#include <set>

#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "game/GameManager.h"
#include "game/dialogue/DialogueSystem.h"
#include "game/events/TimeAttackResult.h"
#include "game/visits/QuestSystem.h"
#include "game/loading/GameDataLoad.h"
#include "support/FreshSingletons.h"

namespace {

// Checks the shipped session tables against the visits they point to, without running a scene.
// Each test starts from fresh singletons and a reset English profile, loads the game data, and
// keeps the visits tagged for the timed sessions. The sessions refer to these visits by their
// position in that list, so its order matters.
class TimeAttackDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Begins before the first singleton is asked for, so that the profile and tables below
        // belong to this test alone.
        ASSERT_TRUE(fresh_.begin("time-attack-data"));
        PlayerProfile* profile = PlayerProfile::getInstance();
        profile->load();
        profile->setCurrentLanguage("en");
        profile->resetProgress(true);
        ASSERT_NO_THROW(GameDataLoad::getInstance()->load());
        visits_ = QuestSystem::getInstance()->getAvailableVisits(kVisitDuringDay, {"time_attack_CN"});
    }
    void TearDown() override { fresh_.end(); }

    std::vector<VisitDefinition> visits_;

private:
    test_support::FreshSingletons fresh_;
};

TEST_F(TimeAttackDataTest, EverySessionNamesVisitsWhoseOrdersUseOnlyItsToppings) {
    const std::vector<TimeAttackLevel> sessions = CSVManager::getInstance()->getRecurringEventTimeAttacks();
    ASSERT_GE(sessions.size(), 4u);
    ASSERT_GE(visits_.size(), 12u);
    const std::map<std::string, int32_t> codes = GameManager::getToppingCodeMap();
    for (size_t row = 0; row < sessions.size(); ++row) {
        SCOPED_TRACE("session " + std::to_string(row));
        const TimeAttackLevel& session = sessions[row];
        std::set<int32_t> toppings;
        // Turns the session's topping codes into numbers, the form the orders use. The code is
        // asserted first because at() throws on an unknown one.
        for (const std::string& code : session.names) {
            ASSERT_TRUE(codes.count(code)) << code << " is no topping";
            toppings.insert(codes.at(code));
        }
        ASSERT_FALSE(session.entries.empty());
        for (int32_t entry : session.entries) {
            // Entries count from 1, so entry 1 is visits_[0] and the highest valid entry equals
            // the size. Both bounds are asserted before the index is used.
            ASSERT_GE(entry, 1);
            ASSERT_LE(size_t(entry), visits_.size());
            const VisitDefinition& visit = visits_[size_t(entry - 1)];
            ASSERT_FALSE(visit.orders.empty()) << visit.id;
            for (const ZuzuzOrder& order : visit.orders)
                for (int32_t topping : order.firstHalf)
                    EXPECT_TRUE(toppings.count(topping)) << visit.id << " " << topping;
        }
        // Tier 1 is gold and needs the highest score. Equal thresholds fail too, since two medals
        // would then be won at the same score.
        EXPECT_GT(session.tier1Threshold, session.tier2Threshold);
        EXPECT_GT(session.tier2Threshold, session.tier3Threshold);
        EXPECT_GT(session.tier3Threshold, 0);
        for (const std::string& kind : {session.tier1Kind, session.tier2Kind, session.tier3Kind})
            EXPECT_TRUE(kind == "GEMS" || kind == "FUNDS") << kind;
    }
}

TEST_F(TimeAttackDataTest, EverySessionVisitTalksAndItsReactionsEndTheVisit) {
    const DialogueSystem* stories = DialogueSystem::getInstance();
    for (const VisitDefinition& visit : visits_) {
        SCOPED_TRACE(visit.id);
        EXPECT_EQ(visit.timing, kVisitDuringDay);
        EXPECT_TRUE(stories->hasLine(visit.dialogue)) << visit.dialogue;
        for (const std::string& reaction : {visit.reactionBad, visit.reactionMediocre, visit.reactionGood}) {
            const DialogueLine line = stories->getLine(reaction);
            // Asserted before back() is called, which must not be used on an empty list.
            ASSERT_FALSE(line.options.empty()) << reaction;
            // The last option of each reaction has to dismiss the customer, so the visit can end.
            EXPECT_EQ(line.options.back().target, "do:dismiss") << reaction;
        }
    }
}

}  // namespace
