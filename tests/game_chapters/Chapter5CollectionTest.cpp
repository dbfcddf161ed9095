// Chapter 5's collection rules: items, evidence and stone pieces are recorded and shown once, the collection
// app and the investigation log list each entry once, the garden's stone pieces exist only in chapter 5, the
// story's bear friends, and the reset that refunds the chapter's toppings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/PlayerProfile.h"
#include "game/achievements/AchievementSystem.h"
#include "game/GameManager.h"
#include "game/ToppingStock.h"
#include "game_chapters/ChaptersFixture.h"
#include "game/story/Chapter5Progress.h"
#include "game/story/StonePieces.h"

namespace {

using chapters_test::ChaptersTest;

// Drives Chapter5Progress and StonePieces against the small chapter 5 tables and checks what they
// leave in the profile, the statistics and the fixture's records of shown scenes and notices. The
// base set-up has to run before the tables are loaded, because it registers the texts the loaders
// read. Chapter5Progress is built anew for each call, so what a second call knows about the first
// has come through the profile or another shared object. The last two tests fill a profile, then
// check what resetProgress refunds, clears and leaves alone.
class Chapter5Collection : public ChaptersTest {
protected:
    void SetUp() override {
        ChaptersTest::SetUp();
        loadChapter5Tables();
    }
    std::string notifications() const { return profile->getCollectionAppNotifBuffer(); }
    // The counters belong to the AchievementSystem singleton, not to the fixture. The tests
    // compare them with exact totals, so they have to stand at zero when a test starts.
    static int32_t statistic(const char* variable) {
        return AchievementSystem::getInstance()->getVariableValue(variable);
    }
};

TEST_F(Chapter5Collection, AnItemIsShownAndListedOnce) {
    int closed = 0;
    Chapter5Progress(*PlayerProfile::getInstance())
        .collectItem(
            5, [&closed] { ++closed; }, "keh");
    Chapter5Progress(*PlayerProfile::getInstance())
        .collectItem(
            5, [&closed] { ++closed; }, "keh");
    EXPECT_EQ(shown, (std::vector<std::string>{"item|Brass Key|Heavy and warm.|CollectionIconSprites/Items/key_icon"}));
    EXPECT_EQ(scenesPushed(), 1u);
    EXPECT_TRUE(profile->isChapter5ItemCollected(5));
    EXPECT_EQ(notifications(), "item:5");
    EXPECT_EQ(statistic("total_keh_items"), 1);

    // The note shows as a note, and joins the list behind the key.
    Chapter5Progress(*PlayerProfile::getInstance()).collectItem(13, nullptr, "cicero");
    EXPECT_EQ(shown.back(), "note|Note|Meet me at midnight.");
    EXPECT_EQ(notifications(), "item:5,item:13");
    EXPECT_EQ(statistic("total_cicero_items"), 1);
    Chapter5Progress(*PlayerProfile::getInstance())
        .collectItem(99, nullptr, "nobody");  // a character without a statistic counts nowhere
    // 1 for keh plus 1 for cicero, so item 99 added to neither.
    EXPECT_EQ(statistic("total_keh_items") + statistic("total_cicero_items"), 2);
}

TEST_F(Chapter5Collection, EvidenceIsNewOnlyOnce) {
    EXPECT_TRUE(Chapter5Progress(*PlayerProfile::getInstance()).collectEvidence("letter"));
    EXPECT_FALSE(Chapter5Progress(*PlayerProfile::getInstance()).collectEvidence("letter"));
    EXPECT_EQ(shown, (std::vector<std::string>{
                         "item|Torn Letter|Half a letter, unsigned.|CollectionIconSprites/Evidence/letter_icon"}));
    // Step 0 is the number of the letter's first row in the table, not a sign of absence: a group
    // that was not found reads -1, as checked below.
    EXPECT_EQ(profile->getCh5EvidenceStep("letter"), 0);
    EXPECT_EQ(notifications(), "evidence:letter");
    EXPECT_EQ(statistic("total_clues"), 1);
    // The table holds two groups, and only the one found is active. The assertion stops the test
    // before the next line could index an empty list.
    ASSERT_EQ(Chapter5Progress(*PlayerProfile::getInstance()).activeEvidenceGroups().size(), 1u);
    EXPECT_EQ(Chapter5Progress(*PlayerProfile::getInstance()).activeEvidenceGroups()[0].name, "letter");

    // A group the table lacks is not "found": nothing to show, nothing recorded.
    EXPECT_FALSE(Chapter5Progress(*PlayerProfile::getInstance()).collectEvidence("no_such_group"));
    EXPECT_EQ(profile->getCh5EvidenceStep("no_such_group"), -1);
    EXPECT_EQ(scenesPushed(), 1u);
    EXPECT_EQ(statistic("total_clues"), 1);
}

TEST_F(Chapter5Collection, TheSlabIsListedAtTheSeventhPiece) {
    // The slab is found with whichever piece comes first, here number 2, and collecting that piece
    // again shows no second scene.
    Chapter5Progress(*PlayerProfile::getInstance()).collectStonePiece(2);
    Chapter5Progress(*PlayerProfile::getInstance()).collectStonePiece(2);
    EXPECT_EQ(shown, (std::vector<std::string>{"stone|2"}));
    EXPECT_EQ(profile->getCh5EvidenceStep("stone_slab"), 0) << "the first piece finds the slab";
    // With piece 2 this makes six of seven. The slab already counts as evidence, yet it stays out
    // of the notifications until the set is full.
    for (int piece : {1, 3, 4, 5, 6}) Chapter5Progress(*PlayerProfile::getInstance()).collectStonePiece(piece);
    EXPECT_EQ(notifications(), "");
    Chapter5Progress(*PlayerProfile::getInstance()).collectStonePiece(7);
    EXPECT_EQ(notifications(), "evidence:stone_slab");
    // One scene for each different piece: the repeated piece 2 pushed none, and neither did the
    // slab itself.
    EXPECT_EQ(scenesPushed(), 7u);
}

TEST_F(Chapter5Collection, TheLogKeepsEachEntryAndDayOnce) {
    profile->setDay(12);
    Chapter5Progress(*PlayerProfile::getInstance()).logInvestigation("call", "keh");
    Chapter5Progress(*PlayerProfile::getInstance()).logInvestigation("call", "keh");
    Chapter5Progress(*PlayerProfile::getInstance()).logInvestigation("visit", "revovure");
    profile->setDay(13);
    // The same entry as on day 12 is written again, because repeats are dropped within a day and
    // not across days.
    Chapter5Progress(*PlayerProfile::getInstance()).logInvestigation("call", "keh");
    EXPECT_EQ(profile->getCh5InvestigationLog(12), "call:keh,visit:revovure");
    EXPECT_EQ(profile->getCh5InvestigationLog(13), "call:keh");
    // Three calls were made on day 12, but the day is listed once.
    EXPECT_EQ(profile->getCh5InvestigatedDays(), "12,13");
}

TEST_F(Chapter5Collection, HarvestsHideStonePiecesOnlyInChapter5) {
    // Nine harvests are enough to hide piece 3 in chapter 5, so here only the chapter can be what
    // keeps the list empty.
    profile->setInt("CH5_ZUCCHINI_HARVEST", 9, false);
    StonePieces::getInstance().checkStonePieceHarvests(*PlayerProfile::getInstance());
    EXPECT_TRUE(StonePieces::getInstance().pendingStonePieces.empty()) << "outside chapter 5";

    enterChapter5();
    // One below the threshold: 8 harvests hide nothing, 9 hide piece 3.
    profile->setInt("CH5_ZUCCHINI_HARVEST", 8, false);
    StonePieces::getInstance().checkStonePieceHarvests(*PlayerProfile::getInstance());
    EXPECT_FALSE(StonePieces::getInstance().hasPendingStonePiece(*PlayerProfile::getInstance(), 3));
    profile->setInt("CH5_ZUCCHINI_HARVEST", 9, false);
    StonePieces::getInstance().checkStonePieceHarvests(*PlayerProfile::getInstance());
    // The counter still stands at 9 on the second check, which must not queue piece 3 twice.
    StonePieces::getInstance().checkStonePieceHarvests(*PlayerProfile::getInstance());
    ASSERT_EQ(StonePieces::getInstance().pendingStonePieces.size(), 1u);
    EXPECT_EQ(StonePieces::getInstance().pendingStonePieces[0].piece, 3);

    std::vector<int32_t> unplaced;
    StonePieces::getInstance().forEachUnplacedStonePiece(*PlayerProfile::getInstance(),
                                                         [&unplaced](int32_t piece) { unplaced.push_back(piece); });
    EXPECT_EQ(unplaced, std::vector<int32_t>{3});
    // The piece is pending but has no place yet, so a search at -1, -1 must not match it.
    EXPECT_FALSE(StonePieces::getInstance().takeStonePieceAt(*PlayerProfile::getInstance(), -1, -1, false, nullptr))
        << "an unplaced piece lies in no bed";

    // The arguments are 1 and 4 for the place, then the piece number 3. The 4 is the column, which
    // the callback reports below.
    StonePieces::getInstance().placeStonePiece(*PlayerProfile::getInstance(), 1, 4, 3);
    std::vector<int32_t> columns;
    auto column = [&columns](int32_t c) { columns.push_back(c); };
    EXPECT_TRUE(StonePieces::getInstance().takeStonePieceAt(*PlayerProfile::getInstance(), 1, 4, false, column));
    EXPECT_TRUE(StonePieces::getInstance().hasPendingStonePiece(*PlayerProfile::getInstance(), 3))
        << "looking does not pick it up";
    EXPECT_TRUE(StonePieces::getInstance().takeStonePieceAt(*PlayerProfile::getInstance(), 1, 4, true, column));
    // The callback ran both for the look and for the taking, so a caller cannot read it as proof
    // that the piece was picked up.
    EXPECT_EQ(columns, (std::vector<int32_t>{4, 4}));
    EXPECT_TRUE(profile->isChapter5StonePieceCollected(3));
    EXPECT_FALSE(StonePieces::getInstance().hasPendingStonePiece(*PlayerProfile::getInstance(), 3));
    // The harvest counter is still 9, so it is the collected mark in the profile that keeps piece
    // 3 from being queued again.
    StonePieces::getInstance().checkStonePieceHarvests(*PlayerProfile::getInstance());
    EXPECT_FALSE(StonePieces::getInstance().hasPendingStonePiece(*PlayerProfile::getInstance(), 3))
        << "a collected piece is not hidden again";
}

TEST_F(Chapter5Collection, NoStonePieceIsTakenOutsideChapter5) {
    // Put straight into the list, since the harvest check adds nothing outside chapter 5. The
    // entry is piece 4, placed at 2, 3, so the search below would match it if the chapter did not
    // matter.
    StonePieces::getInstance().pendingStonePieces.push_back({4, true, 2, 3});
    EXPECT_FALSE(StonePieces::getInstance().takeStonePieceAt(*PlayerProfile::getInstance(), 2, 3, true, nullptr));
    EXPECT_FALSE(StonePieces::getInstance().hasPendingStonePiece(*PlayerProfile::getInstance(), 4));
    EXPECT_FALSE(profile->isChapter5StonePieceCollected(4));
}

TEST_F(Chapter5Collection, TheBearTheStoryWaitsOn) {
    // At this step the friendships decide: the story waits on the first of 20003, 20011 and 20025,
    // in that order, who is not yet a friend. With 20003 befriended it is the second bear, and
    // with all three it is none. The other steps name their bear themselves, so the first case
    // expects the first bear although 20003 is already a friend.
    constexpr const char* kWaiting = "act3_hobo_bear_waiting_for_invitation";
    struct Case {
        const char* step;
        std::vector<int32_t> friends;
        bool first, second, third;
    };
    const Case cases[] = {
        {"act3_hobo_bear1_conv1", {20003}, true, false, false},
        {"act3_hobo_bear_wrong", {}, false, true, false},
        {"act3_hobo_polar_bear_wrong", {}, false, false, true},
        {kWaiting, {}, true, false, false},
        {kWaiting, {20003}, false, true, false},
        {kWaiting, {20003, 20011}, false, false, true},
        {kWaiting, {20003, 20011, 20025}, false, false, false},
        {"act2_something_else", {}, false, false, false},
    };
    for (const Case& c : cases) {
        // All cases share one profile, so the friendships of the case before have to be cleared
        // first.
        for (int32_t id : {20003, 20011, 20025}) setRelationship(id, 0);
        for (int32_t id : c.friends) setRelationship(id, 2);
        profile->setStoryProgress("Ch5", c.step);
        SCOPED_TRACE(std::string(c.step) + " with " + std::to_string(c.friends.size()) + " friends");
        EXPECT_EQ(Chapter5Progress(*PlayerProfile::getInstance()).isFirstHoboBearActive(), c.first);
        EXPECT_EQ(Chapter5Progress(*PlayerProfile::getInstance()).isSecondHoboBearActive(), c.second);
        EXPECT_EQ(Chapter5Progress(*PlayerProfile::getInstance()).isThirdHoboBearActive(), c.third);
    }
}

TEST_F(Chapter5Collection, TheResetStartsTheChapterAgainAndRefunds) {
    enterChapter5();
    // Set before the investigation is logged, so that the entry lands under day 160, where it is
    // looked for after the reset.
    profile->setDay(160);
    profile->setStoryProgress("Ch5", "act3_hobo_bear_conv1");
    profile->setStoryProgress("Ch5_Keh", "met");
    Chapter5Progress(*PlayerProfile::getInstance()).collectItem(5, nullptr, "keh");
    Chapter5Progress(*PlayerProfile::getInstance()).collectEvidence("letter");
    // One piece is enough to record the slab as evidence, which gives the reset a stone_slab step
    // to clear.
    Chapter5Progress(*PlayerProfile::getInstance()).collectStonePiece(1);
    Chapter5Progress(*PlayerProfile::getInstance()).logInvestigation("call", "keh");
    profile->setCh5FlashFacts("revovure", 3);
    profile->setStoryContentLocked("cicero_arrested", true);
    profile->setBool("HAS_SEEN_PNN_530", true, false);
    profile->setHasTopping("FIGS", true, WriteMode::Active);
    ToppingStock::getInstance()->setAmount(*PlayerProfile::getInstance(), 27, 4);
    // Set last among the money matters, so the balance checked below is 1000 plus the refund: 4 x
    // 17 = 68.
    profile->setFunds(1000);
    for (int32_t npcId : {10004, 20003, 20011, 20025, 20040}) setRelationship(npcId, 2);

    Chapter5Progress(*PlayerProfile::getInstance()).resetProgress(*manager);
    EXPECT_EQ(profile->getFunds(), 1068) << "4 figs at 17";
    EXPECT_EQ(ToppingStock::amount(*PlayerProfile::getInstance(), 27), 0);
    EXPECT_FALSE(profile->hasTopping("FIGS"));
    EXPECT_EQ(profile->getStoryProgress("Ch5"), "act1_peppertiti_conv1");
    EXPECT_EQ(profile->getStoryProgress("Ch5_Keh"), "");
    EXPECT_FALSE(profile->isChapter5ItemCollected(5));
    EXPECT_FALSE(profile->isChapter5StonePieceCollected(1));
    EXPECT_EQ(profile->getCh5EvidenceStep("letter"), -1);
    EXPECT_EQ(profile->getCh5EvidenceStep("stone_slab"), -1);
    EXPECT_EQ(profile->getCh5FlashFacts("revovure"), 0);
    EXPECT_EQ(profile->getCh5CallCharacterStep("keh"), "disabled");
    EXPECT_EQ(profile->getCh5InvestigationLog(160), "");
    EXPECT_EQ(profile->getCh5InvestigatedDays(), "");
    EXPECT_EQ(notifications(), "");
    EXPECT_FALSE(profile->isStoryContentLocked("cicero_arrested"));
    // The default asked for is true, so a missing key would not give false: the reset writes the
    // flag.
    EXPECT_FALSE(profile->getBool("HAS_SEEN_PNN_530", true));
    // relationship() gives -1 for a missing key, so 0 means the reset wrote "none" and did not
    // just drop the entry.
    for (int32_t npcId : {10004, 20003, 20011, 20025}) EXPECT_EQ(relationship(npcId), 0) << npcId << " unfriended";
    EXPECT_EQ(relationship(20040), 2) << "a friend outside the chapter stays";
    EXPECT_EQ(notices, std::vector<std::string>{"chapter 5 progress is reset"});
}

TEST_F(Chapter5Collection, TheResetRefundsSeedsAndClearsTheirBeds) {
    // The amount comes first and the seed type second: 2 seeds of type 12, then 5 of type 3.
    profile->setCounterGardenSeed(2, 12);
    profile->setCounterGardenSeed(5, 3);
    GardenBeds garden = profile->loadCounterGarden();
    ASSERT_GE(garden.slots.size(), 2u);
    garden.slots[0].seedType = 13;
    garden.slots[1].seedType = 3;
    // loadCounterGarden hands out a copy, so the planted beds reach the reset only through this
    // save, and the result has to be loaded afresh afterwards.
    profile->saveCounterGarden(garden);
    profile->setFunds(0);

    Chapter5Progress(*PlayerProfile::getInstance()).resetProgress(*manager);
    // Funds started at 0 and 2 x 750 = 1500, so the planted seed of type 13 is cleared without a
    // refund.
    EXPECT_EQ(profile->getFunds(), 1500) << "2 seeds of type 12 at 750";
    EXPECT_EQ(profile->getCounterGardenSeed(12), 0);
    EXPECT_EQ(profile->getCounterGardenSeed(3), 5) << "other seeds stay";
    const GardenBeds after = profile->loadCounterGarden();
    EXPECT_EQ(after.slots[0].seedType, -1);
    EXPECT_EQ(after.slots[1].seedType, 3);
}

}  // namespace
