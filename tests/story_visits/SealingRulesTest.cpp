// Keh's sealing pizza without the shop: the kitchen and order he gives, the judging, what a pass and a
// failure write, and the kept pizza read back from profile bytes that may have been edited.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/DataBuffer.h"
#include "core/PlayerProfile.h"
#include "game/story/SealingSession.h"
#include "game/visits/QuestSystem.h"
#include "support/FreshSingletons.h"
#include "support/MemoryTables.h"

namespace {

// Checks the rules of the sealing visits by calling the sealing functions directly, with no scene
// or drawing. The fixture gives each test its own singletons and loads a two-row visit table from
// memory. The tests then follow one sealing session: a visit id picks the kitchen setup and the
// order bonus, a rating becomes a score and a verdict, and the verdict is written to the profile,
// where the next visit reads it back. The last test corrupts the kept pizza's bytes and expects a
// refusal each time.
const char* const kSealingVisits =
    "id#visit_count#days#chance#story_key#story_value#story_lock#conditions#timing#character#voice#dialogue#"
    "orders#value1#value2#value3#reaction_bad#reaction_mediocre#reaction_good#flag#number\n"
    "Ch5_act3_keh_conv6##0######tbd#Keh#m#ch5_keh_conv6_1#####ch5_keh_conv6_fail##ch5_keh_conv6_pass##901\n"
    "Ch5_act3_keh_conv8##0######tbd#Keh#m#ch5_keh_conv8_1#####ch5_keh_conv8_fail##ch5_keh_conv8_pass##902\n";

class SealingRules : public ::testing::Test {
protected:
    // The order matters: the singletons are renewed before getInstance() is asked for the profile,
    // and the table source is set before loadVisits looks up "quests.csv" in it. A failed begin
    // ends SetUp early, and gtest then skips the test body, so no test runs with a null profile.
    void SetUp() override {
        ASSERT_TRUE(fresh_.begin("story_visits_sealing"));
        profile = PlayerProfile::getInstance();
        profile->load();
        tables_.members["quests.csv"] = kSealingVisits;
        QuestSystem::getInstance()->setVisitTableSource(tables_.source());
        QuestSystem::getInstance()->loadVisits("quests.csv");
    }
    void TearDown() override { fresh_.end(); }

    // DamagedKeptBytesAreRefusedWhole counts back over exactly three cuts to find the cut count,
    // so adding or removing a cut here means changing that offset too.
    static ZuzuzRecipe samplePizza() {
        ZuzuzRecipe pizza;
        pizza.stars = 4;
        pizza.reviewerName = "Keh";
        pizza.cuts = {15, 45, 75};
        pizza.bakeState = 3;
        return pizza;
    }
    // The id stays empty because orderEntries is given the visit id separately. A count of 0 gives
    // the visit without orders.
    static VisitDefinition visitWithOrders(int count) {
        VisitDefinition visit;
        for (int i = 0; i < count; ++i) {
            ZuzuzOrder order;
            order.firstHalf = {0, 2};
            visit.orders.push_back(order);
        }
        return visit;
    }

    // Borrowed from the singleton in SetUp and valid until TearDown; the fixture never deletes it.
    PlayerProfile* profile = nullptr;

private:
    test_support::FreshSingletons fresh_;
    test_support::MemoryTables tables_;
};

TEST_F(SealingRules, EachVisitGetsItsKitchenFreezeLevelAndBonus) {
    struct Case {
        std::string visitId;
        uint32_t flags;
        int freeze;
        bool fresh;
        int bonusWithStored95;
    };
    // The later visit's flags differ from the others by the single bit 0x100000. The unknown visit
    // shows the defaults: freeze level 1 like the first visit, yet no fresh dough, so it gets the
    // bonus of 100 - 95 = 5 that the first visit is denied.
    const Case cases[] = {
        {"Ch5_act3_keh_conv6", 0x2C738D, 1, true, 0},
        {"Ch5_act3_keh_conv6_failed", 0x2C738D, 1, true, 0},
        {"Ch5_act3_keh_conv8", 0x3C738D, 3, false, 5},
        // A retold later visit is still the later visit: the freezer and the seal stay.
        {"Ch5_act3_keh_conv8_failed", 0x3C738D, 3, false, 5},
        {"Ch5_some_other_visit", 0x2C738D, 1, false, 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sealing::kitchenModeFlags(c.visitId), c.flags) << c.visitId;
        EXPECT_EQ(sealing::minimumFreezeLevel(c.visitId), c.freeze) << c.visitId;
        EXPECT_EQ(sealing::startsFromFreshDough(c.visitId), c.fresh) << c.visitId;
        // Two orders are needed to show that the bonus goes to the first entry alone while the
        // freeze level goes to both.
        const std::vector<ZuzuzOrder> entries = sealing::orderEntries(visitWithOrders(2), c.visitId, 95.0f);
        ASSERT_EQ(entries.size(), 2u) << c.visitId;
        EXPECT_EQ(entries[0].percent, c.bonusWithStored95) << c.visitId;
        EXPECT_EQ(entries[1].percent, 0) << c.visitId << ": only the first entry makes up the loss";
        for (const ZuzuzOrder& entry : entries) EXPECT_EQ(entry.requiredFreezeLevel, c.freeze) << c.visitId;
    }
    EXPECT_TRUE(sealing::orderEntries(visitWithOrders(0), "Ch5_act3_keh_conv8", 95.0f).empty())
        << "a visit without orders has no first entry to touch";
    EXPECT_EQ(sealing::kitchenToppings().size(), 20u);
    EXPECT_EQ(sealing::kitchenToppings().count(30), 0u);
}

TEST_F(SealingRules, TheStoredScoreGivesBackWhatItLost) {
    // The bonus is a whole number of points and a lost half is dropped: 100 - 92.5 = 7.5 gives 7,
    // not 8.
    const std::pair<float, int> cases[] = {{95.0f, 5}, {100.0f, 0}, {92.5f, 7}, {92.0f, 8}};
    for (const auto& [stored, bonus] : cases) EXPECT_EQ(sealing::bonusForStoredScore(stored), bonus) << stored;
}

TEST_F(SealingRules, TheScoreNeedsNinetyTwoAndAServedPizza) {
    struct Case {
        const char* name;
        std::vector<RatingEntry> results;
        bool served;
        float score;
        bool passes;
    };
    // sessionScore takes a list of ratings, so the single entry is wrapped in a vector.
    auto rated = [](float penalty, int bonus) {
        RatingEntry entry;
        entry.penalty = penalty;
        entry.bonus = bonus;
        return std::vector<RatingEntry>{entry};
    };
    // The score is 100 minus the penalty plus the bonus: 100 - 8.0 = 92.0 just passes, 100 - 8.1 =
    // 91.9 fails, and 100 - 5 + 5 gives 100. An empty list scores 0 rather than a perfect 100.
    const Case cases[] = {
        {"exactly 92", rated(8.0f, 0), true, 92.0f, true},
        {"91.9", rated(8.1f, 0), true, 91.9f, false},
        {"the kept pizza's bonus, capped", rated(5.0f, 5), true, 100.0f, true},
        {"a good score but nothing served", rated(0.0f, 0), false, 100.0f, false},
        {"no rating at all", {}, true, 0.0f, false},
    };
    for (const Case& c : cases) {
        const float score = sealing::sessionScore(c.results);
        // A tolerance is used because 8.1 has no exact float value; the verdict below is taken
        // from the computed score, not from the expected one.
        EXPECT_NEAR(score, c.score, 1e-4f) << c.name;
        EXPECT_EQ(sealing::passes(score, c.served), c.passes) << c.name;
    }
}

TEST_F(SealingRules, RetoldVisitsAreNamedAfterTwoFailuresAndFallBackToTheirBaseRow) {
    // One failure leaves the id alone and the second adds "_failed". An empty id stays empty,
    // however many failures there are.
    EXPECT_EQ(sealing::visitIdForFailures("Ch5_act3_keh_conv6", 1), "Ch5_act3_keh_conv6");
    EXPECT_EQ(sealing::visitIdForFailures("Ch5_act3_keh_conv6", 2), "Ch5_act3_keh_conv6_failed");
    EXPECT_EQ(sealing::visitIdForFailures("", 3), "");
    EXPECT_EQ(sealing::baseVisitId("Ch5_act3_keh_conv8_failed"), "Ch5_act3_keh_conv8");

    // The table has no "_failed" row, so the lookup drops the suffix and returns the base row,
    // with the base id in it. An id without any row gives a visit whose id is empty, which is how
    // callers can tell.
    const VisitDefinition retold = sealing::findSessionVisit("Ch5_act3_keh_conv6_failed");
    EXPECT_EQ(retold.id, "Ch5_act3_keh_conv6");
    EXPECT_EQ(retold.reactionGood, "ch5_keh_conv6_pass");
    EXPECT_EQ(retold.reactionBad, "ch5_keh_conv6_fail");
    EXPECT_TRUE(sealing::findSessionVisit("Ch5_unknown").id.empty());
}

TEST_F(SealingRules, APassKeepsThePizzaAndClosesTheDayAFailureGivesTheVisitBack) {
    // Starting at 2 leaves room for two failures to step the visited index down, 2 to 1 to 0,
    // without reaching the -1 that a pass writes.
    profile->setCh5CharacterVisited(2, WriteMode::Persistent);
    sealing::recordFailure();
    EXPECT_EQ(sealing::failureCount(), 1);
    EXPECT_EQ(profile->getCh5CharacterVisited(), 1);
    sealing::recordFailure();
    EXPECT_EQ(sealing::failureCount(), 2);
    EXPECT_EQ(profile->getCh5CharacterVisited(), 0);
    // With nothing kept the score reads as 100, which bonusForStoredScore turns into a bonus of 0.
    EXPECT_FLOAT_EQ(sealing::storedScore(), 100.0f) << "nothing kept yet";
    EXPECT_FALSE(sealing::loadStoredZuzuz().has_value());

    // A pass after two failures shows that it clears the count as well as storing the score and
    // the pizza.
    sealing::recordPass(96.5f, samplePizza());
    EXPECT_EQ(sealing::failureCount(), 0);
    EXPECT_EQ(profile->getCh5CharacterVisited(), -1);
    EXPECT_FLOAT_EQ(sealing::storedScore(), 96.5f);
    const std::optional<ZuzuzRecipe> kept = sealing::loadStoredZuzuz();
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->cuts, samplePizza().cuts);
    EXPECT_EQ(kept->bakeState, 3);
    EXPECT_EQ(kept->reviewerName, "Keh");
}

TEST_F(SealingRules, DamagedKeptBytesAreRefusedWhole) {
    const std::string good = sealing::writeStoredZuzuz(samplePizza());
    // The untouched bytes must read back first; otherwise the refusals below would prove nothing
    // about the damage.
    ASSERT_TRUE(sealing::readStoredZuzuz(good).has_value());
    // The record starts after the tag ("Ch5" with its 2-byte count) and the version byte: stars (1), review
    // id (4), then the voice text's 2-byte count.
    const size_t voiceCount = 2 + 3 + 1 + 1 + 4;
    // Works on a copy, so each case carries one changed byte and the good record stays whole for
    // the next.
    auto with = [&good](size_t at, char value) {
        std::string bytes = good;
        bytes[at] = value;
        return bytes;
    };
    // Index 4 is the last tag character and index 5 the version. The cut count is found from the
    // end: 4 closing bytes, 3 cuts, then the count itself, which now claims 200 cuts where 3
    // follow. The last byte may be neither missing nor followed by another, so the length must
    // match exactly.
    const std::pair<const char*, std::string> cases[] = {
        {"no bytes", ""},
        {"another tag", with(4, '4')},
        {"version 3", with(5, 3)},
        {"a tag count past the end", with(0, char(0xFF))},
        {"a text count past the end", with(voiceCount + 1, char(0x7F))},
        {"cut short", good.substr(0, good.size() - 1)},
        {"a byte too many", good + '\0'},
        {"a cut count past the end", with(good.size() - 4 - 3 - 1, char(200))},
    };
    for (const auto& [name, bytes] : cases) EXPECT_FALSE(sealing::readStoredZuzuz(bytes).has_value()) << name;

    // In the profile too: damaged bytes leave the visit to a fresh dough, and the good copy is never rewritten.
    profile->setCh5SealingZuzuz(DataBuffer(good.data(), unsigned(good.size()) - 2));
    // The profile holds the record without its last two bytes, so loading must refuse it just as
    // readStoredZuzuz does.
    EXPECT_FALSE(sealing::loadStoredZuzuz().has_value());
}

}  // namespace
