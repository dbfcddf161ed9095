// The daily quests: which slot draws from which tier, the weighted draw and what it leaves out, progress,
// claiming, and a new player's first five quests from the tables we ship.
#include <set>

#include "core/GeneralUtils.h"
#include "game/money/DayLedger.h"
#include "game/quests/TabletBadges.h"
#include "game/NamedConditions.h"
#include "quests/DailyQuestsFixture.h"

namespace {

using daily_test::DailyQuestsTest;

// A regular table: the fixed rows of slots 0 and 4 and three tier-1 types of equal weight.
const char* kThreeEvenRows =
    "1#LOG_IN#1#0#1#i#t#SC:0#SC:500#\n"
    "2#FINISH_QUESTS#3#0#1#i#t#SC:0#HC:2#\n"
    "3#SERVE_CUSTOMERS#5#1#10#i#t#SC:0#SC:800#\n"
    "4#ANY_ZUZUZ#5#1#10#i#t#SC:0#SC:700#\n"
    "5#MAKE_CUTS#5#1#10#i#t#SC:0#SC:600#\n"
    "6#EARN_TIP#500#2#10#i#t#SC:0#HC:1#\n";

// Turns a type's table name into the number that MypadQuest and addProgress use. Number 0 stands
// for no quest, which is why other tests compare against it.
int typeOf(const char* name) { return questTypeFromName(name); }

// Slots 1 and 2 share tier 1, and slots 5 and 6 share tier 4. The loop runs to kAllSlots, so
// another slot needs another entry in the array, or the index runs past its end.
TEST(DailyQuestTiers, SlotsZeroToSevenDrawFromTheirTiers) {
    const int32_t expected[] = {0, 1, 1, 2, 3, 4, 4, 5};
    for (int32_t slot = 0; slot < QuestManager::kAllSlots; ++slot)
        EXPECT_EQ(QuestManager::tierOfSlot(slot), expected[slot]) << "slot " << slot;
}

// Fills one slot more than the manager shows, so that the test sees both that the shown slots are
// emptied and that the next one is left alone. An emptied slot reads as rarity -1, type "NONE",
// total 0 and state 0.
TEST_F(DailyQuestsTest, ClearingEmptiesEverySlotShownToday) {
    const int slots = questManager->getSlotCount();
    for (int slot = 0; slot <= slots; ++slot) profile->setDailyQuest(slot, 2, "SERVE_CUSTOMERS", 20);
    profile->setDailyQuestState(0, 1);
    questManager->clearDailyQuests();
    for (int slot = 0; slot < slots; ++slot) {
        EXPECT_EQ(profile->getDailyQuestRarity(slot), -1) << slot;
        EXPECT_EQ(profile->getDailyQuestType(slot), "NONE") << slot;
        EXPECT_EQ(profile->getDailyQuestTotalAmount(slot), 0u) << slot;
        EXPECT_EQ(profile->getDailyQuestState(slot), 0) << slot;
    }
    EXPECT_EQ(profile->getDailyQuestType(slots), "SERVE_CUSTOMERS") << "beyond the manager's slots";
}

// A row's probability is its weight divided by the sum of the weights in its tier, counting just
// the rows whose conditions hold. On day 1 the third row is out, so its 50 is not in the sum: 30 /
// (30 + 10) = 0.75 and 10 / 40 = 0.25. The full index still lists all three rows.
TEST_F(DailyQuestsTest, ProbabilitiesShareEachTiersWeightsAmongTheRowsThatHoldNow) {
    loadQuests(
        "1#SERVE_CUSTOMERS#5#1#30#i#t#SC:0#SC:1#\n"
        "2#ANY_ZUZUZ#5#1#10#i#t#SC:0#SC:1#\n"
        "3#MAKE_CUTS#5#1#50#i#t#SC:0#SC:1#current_day>5\n"
        "4#EARN_TIP#5#2#0#i#t#SC:0#SC:1#\n"
        "5#PUT_SAUCE#5#2#0#i#t#SC:0#SC:1#\n",
        "6#PLANT_CROP#5#5/6#4#10#i#t#HC:1#\n");
    const auto& available = questManager->getAvailableByRarity();
    ASSERT_EQ(available.at(1).size(), 2u);  // the day-5 row waits
    EXPECT_EQ(questManager->getAllByRarity().at(1).size(), 3u);
    EXPECT_FLOAT_EQ(available.at(1)[0].probability, 0.75f);
    EXPECT_FLOAT_EQ(available.at(1)[1].probability, 0.25f);
    // Weights adding up to nothing give nothing, not a division by zero.
    for (const MypadQuest& row : available.at(2)) EXPECT_EQ(row.probability, 0.0f);
    // Tiers between hold empty lists; the premium table's tier is there.
    EXPECT_TRUE(available.at(0).empty());
    EXPECT_TRUE(available.at(3).empty());
    EXPECT_FLOAT_EQ(available.at(4)[0].probability, 1.0f);
}

// Draws slot 1 with many seeds and collects the types that come up. The set must equal the allowed
// one, so the test fails both when a type already stored is drawn and when a permitted type never
// appears.
TEST_F(DailyQuestsTest, TheDrawLeavesOutTheTypesOfSlotsOneToSeven) {
    loadQuests(kThreeEvenRows);
    struct Case {
        const char* what;
        std::vector<std::pair<int32_t, const char*>> stored;  // slot, type
        std::set<std::string> allowed;
    };
    const std::vector<Case> cases = {
        {"nothing stored", {}, {"SERVE_CUSTOMERS", "ANY_ZUZUZ", "MAKE_CUTS"}},
        {"slot 3 and slot 7", {{3, "SERVE_CUSTOMERS"}, {7, "ANY_ZUZUZ"}}, {"MAKE_CUTS"}},
        // The two ends of the tier taken: a draw that lands on the last one finds no row after it.
        {"first and last row taken", {{2, "SERVE_CUSTOMERS"}, {5, "MAKE_CUTS"}}, {"ANY_ZUZUZ"}},
        {"slot 0 does not count", {{0, "SERVE_CUSTOMERS"}}, {"SERVE_CUSTOMERS", "ANY_ZUZUZ", "MAKE_CUTS"}},
    };
    for (const Case& c : cases) {
        std::set<std::string> seen;
        for (uint32_t seed = 1; seed <= 60; ++seed) {
            questManager->clearDailyQuests();
            // clearDailyQuests reaches just the five slots open without a pass season, so slots 5
            // to 7 are emptied by hand. Otherwise a type stored there by one case would still be
            // left out in the next.
            for (int32_t slot = 5; slot < QuestManager::kAllSlots; ++slot) profile->setDailyQuest(slot, -1, "NONE", 0);
            for (const auto& [slot, type] : c.stored) profile->setDailyQuest(slot, 1, type, 5);
            // Seeded after the slots are set up and right before the draw, so each seed gives a
            // repeatable result.
            setRandomSeed(seed);
            questManager->generateQuest(1);
            seen.insert(profile->getDailyQuestType(1));
        }
        EXPECT_EQ(seen, c.allowed) << c.what;
    }
}

// Generates the slots in ascending order, since each draw looks at what the other slots already
// hold. Slots 1 and 2 both draw from tier 1 and so must end up with different types.
TEST_F(DailyQuestsTest, FixedSlotsAndStoredTiers) {
    loadQuests(kThreeEvenRows);
    for (int32_t slot = 0; slot < QuestManager::kRegularSlots; ++slot) questManager->generateQuest(slot);
    // Slot 0 logs in at once; slot 4 is the FINISH_QUESTS row of tier 0 stored under tier 3, and reads back
    // although the table has no tier-3 twin.
    EXPECT_EQ(profile->getDailyQuestType(0), "LOG_IN");
    EXPECT_EQ(profile->getDailyQuestState(0), QuestManager::kReached);
    EXPECT_EQ(profile->getDailyQuestType(4), "FINISH_QUESTS");
    EXPECT_EQ(profile->getDailyQuestRarity(4), 3);
    EXPECT_EQ(questManager->getQuest(4).type, typeOf("FINISH_QUESTS"));
    EXPECT_EQ(questManager->getReward(4).kind, CostText::kGems);
    EXPECT_NE(profile->getDailyQuestType(1), profile->getDailyQuestType(2));
    EXPECT_EQ(profile->getDailyQuestType(3), "EARN_TIP");
    // Slot by slot these are the targets of LOG_IN, two tier-1 rows, EARN_TIP and FINISH_QUESTS.
    // The three tier-1 rows all have target 5, so the totals do not depend on which two were
    // drawn.
    EXPECT_EQ(questManager->getTotalAmounts(), (std::vector<uint32_t>{1, 5, 5, 500, 3}));
    EXPECT_EQ(questManager->getCurrentAmounts(), (std::vector<uint32_t>{1, 0, 0, 0, 0}));
    // A FINISH_QUESTS row stored under another slot's tier is no such row.
    profile->setDailyQuest(2, 3, "FINISH_QUESTS", 3);
    // Type 0 means that no table row was found: the tier-0 row answers for tier 3 in slot 4, but
    // not for the same pair in slot 2.
    EXPECT_EQ(questManager->getQuest(2).type, 0);
}

// Slot 3 draws from tier 2, for which this table has no row. An old quest is stored first to show
// that it is wiped, while the slot keeps the tier it was meant for. The second call checks that
// the log line is not repeated.
TEST_F(DailyQuestsTest, AnEmptyTierLeavesTheSlotEmptyWithOneLogLine) {
    loadQuests("1#LOG_IN#1#0#1#i#t#SC:0#SC:500#\n3#SERVE_CUSTOMERS#5#1#10#i#t#SC:0#SC:800#\n");
    profile->setDailyQuest(3, 2, "EARN_TIP", 9);
    questManager->generateQuest(3);
    questManager->generateQuest(3);
    EXPECT_EQ(profile->getDailyQuestType(3), "NONE");
    EXPECT_EQ(profile->getDailyQuestRarity(3), 2);
    EXPECT_EQ(profile->getDailyQuestTotalAmount(3), 0u);
    EXPECT_EQ(log.count("tier 2 has no quest"), 1u);
}

// Each case stores one quest with a total of 10 and reports progress for SERVE_CUSTOMERS. Progress
// is held between 0 and the total: 8 + 10 stops at 10 and turns the slot to reached, and 2 - 5
// stops at 0. Slots already reached or claimed do not move.
TEST_F(DailyQuestsTest, ProgressRunsUpToTheTotalOnRunningSlotsOfTheType) {
    struct Case {
        const char* what;
        int32_t slot;
        int32_t state;
        const char* type;
        uint32_t current;
        int32_t added;
        uint32_t expectedCurrent;
        int32_t expectedState;
    };
    const std::vector<Case> cases = {
        {"capped at the total", 1, QuestManager::kRunning, "SERVE_CUSTOMERS", 8, 10, 10, QuestManager::kReached},
        {"short of it", 2, QuestManager::kRunning, "SERVE_CUSTOMERS", 2, 3, 5, QuestManager::kRunning},
        {"claimed", 1, QuestManager::kClaimed, "SERVE_CUSTOMERS", 10, 4, 10, QuestManager::kClaimed},
        {"reached", 1, QuestManager::kReached, "SERVE_CUSTOMERS", 10, 4, 10, QuestManager::kReached},
        {"another type", 1, QuestManager::kRunning, "ANY_ZUZUZ", 0, 4, 0, QuestManager::kRunning},
        {"extra slot with the pass off", 7, QuestManager::kRunning, "SERVE_CUSTOMERS", 0, 4, 4, QuestManager::kRunning},
        {"never below nothing", 1, QuestManager::kRunning, "SERVE_CUSTOMERS", 2, -5, 0, QuestManager::kRunning},
    };
    for (const Case& c : cases) {
        profile->setDailyQuest(c.slot, 1, c.type, 10);
        profile->setDailyQuestCurrentAmount(c.slot, c.current);
        profile->setDailyQuestState(c.slot, c.state);
        // Marked as seen first, so that the later check can tell whether addProgress brought the
        // badge back.
        TabletBadges::getInstance().setSeen(TabletBadges::App::Quests, true);
        questManager->addProgress(typeOf("SERVE_CUSTOMERS"), c.added);
        EXPECT_EQ(profile->getDailyQuestCurrentAmount(c.slot), c.expectedCurrent) << c.what;
        EXPECT_EQ(profile->getDailyQuestState(c.slot), c.expectedState) << c.what;
        // The tablet's badge comes back when a quest becomes claimable.
        EXPECT_EQ(TabletBadges::getInstance().isSeen(TabletBadges::App::Quests), c.expectedState == c.state) << c.what;
        // Empties the slot, so that this case's quest does not collect progress or raise the badge
        // during the next one.
        profile->setDailyQuest(c.slot, -1, "NONE", 0);
    }
    EXPECT_EQ(questManager->getSlotCount(), 5);
    // Empty slots never count up, whatever is reported for the empty type.
    questManager->addProgress(0, 3);
    EXPECT_EQ(profile->getDailyQuestState(1), QuestManager::kRunning);
}

// Follows two claims through money, ledger and the FINISH_QUESTS quest in slot 4, which counts
// each claim. The rewards come from the table rows matching the stored tier and type: SC:800 for
// slot 1 and HC:1 for slot 3.
TEST_F(DailyQuestsTest, ClaimingPaysOnceCountsAFinishedQuestAndStoresTheClaimedCode) {
    loadQuests(kThreeEvenRows);
    profile->setDailyQuest(1, 1, "SERVE_CUSTOMERS", 5);
    profile->setDailyQuestState(1, QuestManager::kReached);
    profile->setDailyQuest(3, 2, "EARN_TIP", 500);
    profile->setDailyQuestState(3, QuestManager::kReached);
    profile->setDailyQuest(4, 3, "FINISH_QUESTS", 3);
    profile->setDay(4);
    const int32_t funds = profile->getFunds();
    const int32_t gems = profile->getGems();

    questManager->claimQuest(1);
    EXPECT_EQ(profile->getFunds(), funds + 800);
    EXPECT_EQ(DayLedger::getInstance().receipt().otherIncome, 800);
    EXPECT_EQ(profile->getDailyQuestState(1), QuestManager::kClaimed);
    EXPECT_EQ(profile->getInt("daily_quest_state_1", 0), 2);  // claimed is stored as 2, reached as 1
    EXPECT_EQ(profile->getInt("daily_quest_state_3", 0), 1);
    EXPECT_EQ(profile->getDailyQuestSlotToClaim(), 1);
    EXPECT_EQ(profile->getDailyQuestCurrentAmount(4), 1u);
    EXPECT_EQ(questManager->getLastClaimDay(), 4);

    // The slot is already claimed, so neither the funds nor the FINISH_QUESTS count may change
    // again.
    questManager->claimQuest(1);  // a second tap
    EXPECT_EQ(profile->getFunds(), funds + 800);
    EXPECT_EQ(profile->getDailyQuestCurrentAmount(4), 1u);

    questManager->claimQuest(3);
    EXPECT_EQ(profile->getGems(), gems + 1);
    // The second reward was paid in gems, and the ledger's other income stays at the 800 of the
    // first.
    EXPECT_EQ(DayLedger::getInstance().receipt().otherIncome, 800);
    EXPECT_EQ(profile->getDailyQuestCurrentAmount(4), 2u);
    EXPECT_EQ(profile->getZuzuzPassTokens(), 0);  // no pass season

    // A slot number below zero is ignored: the slot to claim remains the 3 of the last real claim.
    questManager->claimQuest(-1);
    EXPECT_EQ(profile->getDailyQuestSlotToClaim(), 3);
}

// Tiers 0 to 3 earn their tier plus one, so tier 2 gives 3 tokens; tiers 4 and 5 give one, and an
// empty slot's tier of -1 gives none. Slot 6 is one of the three that open with the season.
TEST_F(DailyQuestsTest, DuringTheTruffleSeasonClaimsEarnTokensByTierAndEightSlotsOpen) {
    loadQuests(kThreeEvenRows);
    configurePass("truffle01");
    ASSERT_TRUE(pass->isTruffleSeasonActive());
    EXPECT_EQ(questManager->getSlotCount(), 8);
    const std::pair<int32_t, int32_t> tokensByTier[] = {{-1, 0}, {0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 1}, {5, 1}};
    for (const auto& [tier, tokens] : tokensByTier) {
        // Put back to 10 before each claim, so the tokens of one tier do not add to the next.
        profile->setZuzuzPassTokens(10);
        profile->setDailyQuest(6, tier, "NONE", 0);
        profile->setDailyQuestState(6, QuestManager::kReached);
        questManager->claimQuest(6);
        EXPECT_EQ(profile->getZuzuzPassTokens(), 10 + tokens) << "tier " << tier;
    }
    // Another season than the truffle's keeps the pass off.
    configurePass("olive02");
    EXPECT_EQ(questManager->getSlotCount(), 5);
}

// Runs the real tables rather than rows written here, over 20 seeds, because a badly conditioned
// or unrewarded row shows up only when it is drawn.
TEST_F(DailyQuestsTest, ANewPlayerGetsFiveQuestsWhoseConditionsHoldOnDayOne) {
    CSVManager::getInstance()->setTableSource(nullptr);  // the data archive
    CSVManager::getInstance()->loadMyPadQuests();
    CSVManager::getInstance()->loadMyPadPremiumQuests();
    ASSERT_EQ(profile->getDay(), 1u);
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        setRandomSeed(seed);
        // As the tablet fills a new day's slots.
        questManager->rebuildQuestIndex();
        // The index must be rebuilt before generating, as the draw uses the rows that hold now,
        // and the slots emptied, or yesterday's types would be left out of today's draw.
        questManager->clearDailyQuests();
        for (int32_t slot = 0; slot < questManager->getSlotCount(); ++slot) questManager->generateQuest(slot);
        std::set<std::string> types;
        for (int32_t slot = 0; slot < QuestManager::kRegularSlots; ++slot) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", slot " + std::to_string(slot));
            const MypadQuest quest = questManager->getQuest(slot);
            // Stops the test at the first slot whose stored type and tier lead back to no row,
            // since the checks below need a real quest.
            ASSERT_NE(quest.type, 0) << profile->getDailyQuestType(slot);
            EXPECT_EQ(questTypeToName(quest.type), profile->getDailyQuestType(slot));
            EXPECT_TRUE(checkConditions(quest.conditions, {}));
            EXPECT_GT(quest.target, 0);
            EXPECT_NE(quest.reward.kind, CostText::kNone);
            types.insert(profile->getDailyQuestType(slot));
        }
        // The five regular slots must hold five different types; a repeat would make the set
        // smaller.
        EXPECT_EQ(types.size(), 5u);
        EXPECT_EQ(profile->getDailyQuestType(0), "LOG_IN");
        EXPECT_EQ(profile->getDailyQuestType(4), "FINISH_QUESTS");
    }
    EXPECT_FALSE(log.contains("has no quest"));
}

}  // namespace
