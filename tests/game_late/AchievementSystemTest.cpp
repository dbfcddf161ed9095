// The achievement system: loading the table, the variables and completion, the store report and notice, the
// app's list order and counts, the re-check and the computed variables.
#include <functional>
#include <string>
#include <vector>

#include "core/PlayerProfile.h"
#include "core/StorePlatform.h"
#include "game/achievements/AchievementSystem.h"
#include "game/reviews/ZuzuzRecipe.h"
#include "game_late/LateRulesFixture.h"
#include "platform/StoreClient.h"
#include "platform/StoreUserStats.h"

namespace {

using late_test::AchievementRow;

// Feeds small achievement tables to the system, changes the variables behind them and checks
// state, progress, notices and what the store was told. Variables and completion live in the
// profile, while the rows carry a state and progress that follow them. Changes through addStat and
// setStat take effect at once; values written straight to the profile wait for recheckAll. Tests
// that need the store start it themselves, and its place in the order matters, since a completion
// made before it is up does not reach it.
class AchievementSystemTest : public late_test::LateRulesTest {
protected:
    // An id that is not in the table gives a record with id 0 rather than an error.
    int32_t stateOf(int32_t id) const { return achievements->getAchievementById(id).state; }
    int32_t progressOf(int32_t id) const { return achievements->getAchievementById(id).progress; }
    // Keeps the order of the rows, so comparing the result checks the sorting as well as the
    // contents.
    static std::vector<int32_t> ids(const std::vector<AchievementInfo>& rows) {
        std::vector<int32_t> out;
        for (const AchievementInfo& row : rows) out.push_back(row.id);
        return out;
    }
    // The store platform up, as the start-up brings it, with its statistics received.
    static platform::StoreClient& startStore() {
        initSteam();
        // The statistics arrive through the callbacks, so these must run after the start and
        // before any achievement is read.
        runSteamCallbacks();
        EXPECT_TRUE(isSteamUp());
        return platform::StoreClient::getInstance();
    }
    void TearDown() override {
        // Shut down before the base fixture is taken apart, and also after tests that did not
        // start the store.
        shutdownSteam();
        late_test::LateRulesTest::TearDown();
    }
    static bool storeHas(platform::StoreClient& store, const std::string& name) {
        bool achieved = false;
        // A read that fails counts as not achieved, so a wrong name cannot pass for an unlocked
        // one.
        return store.userStats().getAchievement(name, achieved) && achieved;
    }
};

TEST_F(AchievementSystemTest, TargetTenWithThreeAddsOfFourCompletesOnceAndAFourthChangesNothing) {
    // Rows that name no variable follow served_customers, which is why the calls below use it.
    useAchievements({{.id = 1, .target = 10}});
    achievements->addStat(4, false, "served_customers");
    achievements->addStat(4, false, "served_customers");
    EXPECT_EQ(stateOf(1), AchievementInfo::kOpen);
    EXPECT_EQ(progressOf(1), 8);
    // 8 + 4 = 12 passes the target of 10: the achievement completes here and its progress stops at
    // 10, while the variable goes on to 12.
    achievements->addStat(4, false, "served_customers");
    EXPECT_EQ(stateOf(1), AchievementInfo::kCompleted);
    EXPECT_EQ(progressOf(1), 10) << "capped at the target";
    EXPECT_TRUE(profile->isAchievementCompleted(1));
    achievements->addStat(4, false, "served_customers");
    EXPECT_EQ(profile->getStoryVariable("served_customers"), 16u) << "the variable keeps counting";
    EXPECT_EQ(progressOf(1), 10);
    EXPECT_EQ(notices, std::vector<std::string>{"Achievement Unlocked: Title 1"}) << "announced once";
}

TEST_F(AchievementSystemTest, ALowerValueLowersTheVariableAndTheProgressOfOpenAchievements) {
    useAchievements({{.id = 1, .target = 10}, {.id = 2, .target = 5}});
    // 6 reaches the target of 5 and completes achievement 2, but leaves achievement 1 open at 6 of
    // 10.
    achievements->setStat(6, false, "served_customers");
    ASSERT_EQ(stateOf(2), AchievementInfo::kCompleted);
    achievements->setStat(3, false, "served_customers");
    EXPECT_EQ(profile->getStoryVariable("served_customers"), 3u);
    EXPECT_EQ(progressOf(1), 3);
    EXPECT_EQ(stateOf(2), AchievementInfo::kCompleted) << "a completed achievement stays completed";
    EXPECT_EQ(progressOf(2), 5);
    // 3 - 10 would be -7. The stored value is read as unsigned, so without the stop at 0 it would
    // turn into a huge number and complete everything.
    achievements->addStat(-10, false, "served_customers");
    EXPECT_EQ(profile->getStoryVariable("served_customers"), 0u) << "never below 0";
}

TEST_F(AchievementSystemTest, PersistentStatsSurviveADiscardedDayAndOthersDoNot) {
    useAchievements({{.id = 1, .target = 2, .variable = "kept"}, {.id = 2, .target = 2, .variable = "lost"}});
    profile->beginProvisionalSession();
    // The second argument marks the value as persistent. It covers the completion that follows
    // from the value too, so both outlast the discarded session.
    achievements->setStat(2, true, "kept");
    achievements->setStat(2, false, "lost");
    // Passing false discards what the session wrote, here the value of "lost" and the completion
    // it brought.
    profile->endProvisionalSession(false);
    EXPECT_EQ(profile->getStoryVariable("kept"), 2u);
    EXPECT_TRUE(profile->isAchievementCompleted(1));
    EXPECT_EQ(profile->getStoryVariable("lost"), 0u);
    EXPECT_FALSE(profile->isAchievementCompleted(2));
}

TEST_F(AchievementSystemTest, TheTableKeepsOnlySoundRowsAndLinksPrerequisitesEitherWay) {
    std::string text = late_test::kAchievementHeader;
    text += AchievementRow{.id = 5, .prerequisite = "7"}.text();  // names a row that comes later
    text += AchievementRow{.id = 7}.text();
    text += AchievementRow{.id = 8, .prerequisite = "7"}.text();    // the later link wins for 7
    text += AchievementRow{.id = 19}.text();                        // withdrawn: never kept
    text += "20#0#Short#d#10#served_customers#OTHER####1#i##3\n";   // 14 fields
    text += "21#0#Exact#d#10#served_customers#OTHER####1#i##3#\n";  // 15 fields: not on the store
    text += AchievementRow{.id = 22, .target = 0}.text();
    text += AchievementRow{.id = 23, .target = -3}.text();
    text += "x#0#NoId#d#10#served_customers#OTHER####1#i##3##\n";
    useAchievementText(text);

    // Row 20 is one field short, 22 and 23 have targets below 1, and x has no number for an id.
    // Row 21 has the fewest fields a row may have.
    EXPECT_EQ(ids(achievements->getAchievements()), (std::vector<int32_t>{5, 7, 8, 21}));
    // Both 5 and 8 name 7 as their prerequisite, but a row holds only one link forward.
    EXPECT_EQ(achievements->getAchievementById(7).linkedId, 8);
    // Losing the link from 7 does not touch the row's own prerequisite, so 5 still waits for 7.
    EXPECT_EQ(achievements->getAchievementById(5).prerequisite, 7);
    EXPECT_EQ(achievements->getAchievementById(19).id, 0);
    EXPECT_EQ(achievements->getAchievementById(21).storeName, "");
    EXPECT_EQ(achievements->getAchievementById(21).getGems(), 3);
    // Only the row with 14 fields is logged this way; the withdrawn one and the one without an id
    // are dropped without this message.
    EXPECT_EQ(logCount("Wrong line found!"), 1u);
    EXPECT_EQ(logCount("target"), 2u) << "each skipped target logged";

    // Loading again replaces the earlier rows. Here 4 names a row before it and 6 one after it, so
    // linking has to work in both directions.
    useAchievements({{.id = 3}, {.id = 4, .prerequisite = "3"}, {.id = 6, .prerequisite = "9"}, {.id = 9}});
    EXPECT_EQ(achievements->getAchievementById(3).linkedId, 4);
    EXPECT_EQ(achievements->getAchievementById(9).linkedId, 6) << "a late prerequisite still links";
}

TEST_F(AchievementSystemTest, AMissingTableLeavesNoAchievementsAndALanguageWithoutItsOwnReadsEnglish) {
    useAchievements({{.id = 1, .target = 1}});
    // The tables hold no French file, so the English one is read in its place.
    achievements->load("achievement_fr.csv");
    EXPECT_EQ(ids(achievements->getAchievements()), std::vector<int32_t>{1});
    // Now the English table is gone too, and the load must leave an empty list rather than the
    // rows from before.
    achievementTables_.members.clear();
    achievements->load("achievement_fr.csv");
    EXPECT_TRUE(achievements->getAchievements().empty());
    // With no rows left the value has nothing to complete, so no notice appears.
    achievements->setStat(5, false, "served_customers");
    EXPECT_TRUE(notices.empty());
}

TEST_F(AchievementSystemTest, CompletionUnlocksTheMappedStoreNameAndQueuesOneNotice) {
    platform::StoreClient& store = startStore();
    useAchievements({{.id = 1, .target = 3, .store = "ACH_ZUZUZ"},
                     {.id = 2, .target = 5, .store = "ACH_MORE_ZUZUZ"},
                     {.id = 3, .target = 3, .variable = "other", .store = "ACH_NO_PIZZERIA_ABOVE"}});
    achievements->addStat(3, false, "served_customers");
    // The store knows the achievement by another name than the table: ACH_ZUZUZ is reported as
    // achievement01.
    EXPECT_TRUE(storeHas(store, "achievement01"));
    EXPECT_FALSE(storeHas(store, "achievement02")) << "60 percent is not reported";
    EXPECT_EQ(notices, std::vector<std::string>{"Achievement Unlocked: Title 1"});

    // Completes the achievement directly, while its variable is still at 0. The variable is raised
    // to the target of 3 so that the two agree.
    achievements->completeAchievement(3);
    EXPECT_TRUE(storeHas(store, "achievement62"));
    EXPECT_EQ(profile->getStoryVariable("other"), 3u) << "raised to the target";
    EXPECT_EQ(notices.size(), 2u);
    achievements->completeAchievement(3);
    // No row has id 42, so this does nothing, just like completing 3 a second time above.
    achievements->completeAchievement(42);
    EXPECT_EQ(notices.size(), 2u) << "only an open achievement completes";
}

TEST_F(AchievementSystemTest, ReportAllUnlocksTheCompletedOnesTheStoreMissed) {
    useAchievements({{.id = 1, .target = 3, .store = "ACH_ZUZUZ"}, {.id = 2, .target = 5, .store = "ACH_MORE_ZUZUZ"}});
    achievements->addStat(3, false, "served_customers");  // the store is not up yet
    platform::StoreClient& store = startStore();
    // Starting the store does not make up for the completion it missed; that takes the explicit
    // report below.
    EXPECT_FALSE(storeHas(store, "achievement01"));
    achievements->reportAllToStore();
    EXPECT_TRUE(storeHas(store, "achievement01"));
    EXPECT_FALSE(storeHas(store, "achievement02"));
}

TEST_F(AchievementSystemTest, RecheckCompletesWhatTheVariablesReachWithinTheChapterAndPrerequisites) {
    platform::StoreClient& store = startStore();
    useAchievements({{.id = 1, .target = 2, .variable = "a", .store = "ACH_ZUZUZ"},
                     {.id = 2, .target = 2, .variable = "a", .chapter = 2},
                     {.id = 3, .target = 2, .variable = "a", .prerequisite = "4"},
                     {.id = 4, .target = 5, .variable = "b"}});
    // Written straight to the profile, past the system, so no achievement reacts until the
    // re-check.
    profile->setStoryVariable(3, false, "a");
    // The result tells whether this pass completed at least one achievement.
    EXPECT_TRUE(achievements->recheckAll());
    EXPECT_EQ(stateOf(1), AchievementInfo::kCompleted);
    EXPECT_EQ(stateOf(2), AchievementInfo::kOpen) << "a later chapter waits";
    EXPECT_EQ(stateOf(3), AchievementInfo::kOpen) << "its prerequisite is open";
    EXPECT_FALSE(storeHas(store, "achievement01")) << "the re-check does not report";
    EXPECT_EQ(notices.size(), 1u);
    EXPECT_FALSE(achievements->recheckAll()) << "nothing new";

    // Opens chapter 2, so achievement 2 can now complete with the value of "a" it already had.
    profile->setChapter2Progress(1);
    profile->setStoryVariable(5, false, "b");
    EXPECT_TRUE(achievements->recheckAll());
    EXPECT_EQ(stateOf(2), AchievementInfo::kCompleted);
    EXPECT_EQ(stateOf(4), AchievementInfo::kCompleted);
    EXPECT_EQ(stateOf(3), AchievementInfo::kOpen) << "one pass: the prerequisite was open when 3 came up";
    // Rows are checked in table order and 3 stands before its prerequisite 4, so a chain like this
    // needs one pass for each link.
    EXPECT_TRUE(achievements->recheckAll());
    EXPECT_EQ(stateOf(3), AchievementInfo::kCompleted);
}

TEST_F(AchievementSystemTest, TheListPutsClaimedFirstThenOpenByShareThenCompletedAndCountsMatch) {
    const std::string story = "STORY";
    useAchievements({
        {.id = 1, .category = story, .sort = 1},
        {.id = 2, .category = story, .sort = 9},
        {.id = 3, .target = 10, .variable = "a", .category = story},
        {.id = 4, .target = 10, .variable = "b", .category = story},
        {.id = 5, .variable = "c", .category = story, .sort = 7},
        {.id = 6, .variable = "c", .category = story, .sort = 8},
        {.id = 7, .variable = "c", .category = story, .secret = true},
        {.id = 8, .variable = "c", .category = story, .secret = true},
        {.id = 9, .variable = "total_ads_watched", .category = story},
        {.id = 10, .variable = "c", .category = story, .chapter = 2},
        {.id = 11, .variable = "c", .category = story, .prerequisite = "2"},
        {.id = 12, .variable = "c", .category = story, .prerequisite = "5"},
        {.id = 13, .variable = "c", .category = "OTHER"},
    });
    // Puts row 1 in the claimed state; rows 2 and 8 below are completed with their reward still
    // waiting.
    profile->setAchievementReported(1);
    profile->setAchievementCompleted(2, false);
    profile->setAchievementCompleted(8, false);
    // Gives row 3 a share of 5/10 and row 4 one of 1/10; the other open rows stay at 0.
    profile->setStoryVariable(5, false, "a");
    profile->setStoryVariable(1, false, "b");

    // The open rows run from the smallest share to the largest: 6, 5 and 13 at 0, then 4 at 0.1
    // and 3 at 0.5. Equal shares go by the higher sort value, so 6 with 8 comes before 5 with 7.
    // Row 7 is secret and still open, so it is hidden, while the completed secret row 8 shows.
    EXPECT_EQ(ids(achievements->getVisibleAchievements()), (std::vector<int32_t>{1, 6, 5, 13, 4, 3, 2, 8}));
    EXPECT_EQ(ids(achievements->getVisibleAchievements(story)), (std::vector<int32_t>{1, 6, 5, 11, 4, 3, 2, 8}))
        << "a category also lists rows whose prerequisite is completed but not claimed";
    const std::vector<AchievementInfo> list = achievements->getVisibleAchievements(story);
    EXPECT_EQ(list[0].state, AchievementInfo::kClaimed);
    EXPECT_EQ(list[0].progress, 10) << "refreshed from the profile";
    // Position 5 is row 3, whose variable "a" stands at 5.
    EXPECT_EQ(list[5].progress, 5);

    struct Counts {
        std::string category;
        int32_t claimable, done, shown;
    };
    // Claimable are rows 2 and 8; the claimed row 1 makes three done. The shown count is wider
    // than the list: 10 of the twelve story rows, where the list has 8.
    for (const Counts& c : {Counts{"ALL", 2, 3, 11}, Counts{story, 2, 3, 10}, Counts{"OTHER", 0, 0, 1}}) {
        EXPECT_EQ(achievements->countClaimable(c.category), c.claimable) << c.category;
        EXPECT_EQ(achievements->countDone(c.category), c.done) << c.category;
        EXPECT_EQ(achievements->countShown(c.category), c.shown) << c.category;
    }
}

// The decorations bought come from the decoration catalogue (shop items outside the starting set), the five
// stars from the review history of served pizzas.
TEST_F(AchievementSystemTest, ComputedVariablesComeFromTheGameStateNotTheStoredValue) {
    using decor_test::itemRow;
    // Only items 1 and 4 can count as bought: 2 is in the starting set, 3 is never unlocked in the
    // cases below, and 5 is a wall rather than a shop item. That gives the expected 2.
    useDecorItems(itemRow(1, "0_SHOP_ITEM", {{5, "COZY"}}) + itemRow(2, "0_SHOP_ITEM", {{5, "DEFAULT"}}) +
                  itemRow(3, "0_SHOP_ITEM", {{5, "COZY"}}) + itemRow(4, "0_SHOP_ITEM", {{5, "GOLD"}}) +
                  itemRow(5, "1_SHOP_WALL", {{5, "COZY"}}));
    const auto addReview = [](int stars) {
        ZuzuzRecipe pizza;
        pizza.stars = stars;
        addToZuzuzHistory(&pizza);
    };
    struct Case {
        const char* variable;
        std::function<void(PlayerProfile*)> setUp;
        int32_t expected;
    };
    // The cases share one profile and one review history, so their order matters: the decoration
    // count of 0 is taken before the case that unlocks items, and the four-star review is still
    // there when the five-star one is counted.
    const Case cases[] = {
        {"current_day", [](PlayerProfile* p) { p->setDay(5); }, 4},
        {"special_customers_visits", [](PlayerProfile* p) { p->setUInt("collectible_character_counter", 3, false); },
         3},
        {"rating_stars", [&](PlayerProfile*) { addReview(4); }, 0},
        {"rating_stars", [&](PlayerProfile*) { addReview(5); }, 1},
        {"purchase_decor_items", [](PlayerProfile*) {}, 0},
        {"purchase_decor_items",
         [](PlayerProfile* p) {
             for (int32_t id : {1, 2, 4, 5}) p->unlockDecor(id, WriteMode::Active);
         },
         2},
        {"served_customers", [](PlayerProfile* p) { p->setStoryVariable(7, false, "served_customers"); }, 7},
    };
    for (const Case& c : cases) {
        // A wrong value is stored first: a computed variable that fell back on the stored one
        // would give 99. The last case overwrites it, as served_customers is read as stored.
        profile->setStoryVariable(99, false, c.variable);
        c.setUp(profile);
        EXPECT_EQ(achievements->getVariableValue(c.variable), c.expected) << c.variable;
    }
}

TEST_F(AchievementSystemTest, TheCatDecorSumCountsOwnedAndInUseCatsAndFourPlacedFriends) {
    struct Item {
        int32_t id;
        const char* category;
    };
    std::string rows;
    for (Item i : {Item{301, "1_SHOP_WALL"}, Item{302, "2_SHOP_FLOOR"}, Item{303, "3_KITCHEN_PIZZABOX"},
                   Item{304, "4_EXTERIOR_ITEM"}, Item{305, "0_SHOP_ITEM"}, Item{306, "0_SHOP_ITEM"}})
        rows += decor_test::itemRow(i.id, i.category, {{4, "CAT"}});
    rows += decor_test::itemRow(307, "0_SHOP_ITEM", {{4, "DECORATION"}});  // not a cat: never counts
    useDecorItems(rows);
    // The target equals the exact sum expected below, so one point too few would leave the
    // achievement open.
    useAchievements({{.id = 1, .target = 9, .variable = "activate_cat_decor"}});
    // 302 and 306 are not owned: the first counts only as the floor in use, the second not at all.
    for (int32_t id : {301, 303, 304, 305, 307}) profile->addRecentlyPurchasedDecor(id);
    profile->setCurrentWall(301, WriteMode::Active);      // owned + current: 2
    profile->setCurrentFloor(302, WriteMode::Active);     // current only: 1
    // Puts another box in use, so 303 earns its point for being owned but none for being current.
    profile->setCurrentZuzuzBox(999, WriteMode::Active);  // 303 owned only: 1
    profile->activateDecor(304, WriteMode::Active);       // an exterior counts owned only: 1
    profile->activateDecor(305, WriteMode::Active);       // owned + placed: 2
    // 160 and 174 count when placed although the table has no rows for them; 175 and 307 add
    // nothing.
    for (int32_t id : {160, 174, 175, 307}) profile->activateDecor(id, WriteMode::Active);  // 160 and 174: 2
    achievements->updateCatDecorStat();
    // 2 + 1 + 1 + 1 + 2 + 2 = 9, one term for each of the notes above.
    EXPECT_EQ(profile->getStoryVariable("activate_cat_decor"), 9u);
    EXPECT_EQ(stateOf(1), AchievementInfo::kCompleted);
}

TEST_F(AchievementSystemTest, ADayBeginsWithServedCustomersAtZero) {
    useAchievements({{.id = 1, .target = 5}});
    // Stored as persistent, to show that the daily reset clears the variable all the same.
    achievements->addStat(3, true, "served_customers");
    achievements->resetDailyVariables();
    EXPECT_EQ(achievements->getVariableValue("served_customers"), 0);
    // The open achievement follows its variable down, so customers served on different days do not
    // add up towards the target.
    EXPECT_EQ(progressOf(1), 0);
}

TEST_F(AchievementSystemTest, TheRewardReadsBackFromItsProtectedFormAndSurvivesACopy) {
    AchievementInfo info;
    info.setGems(17);
    EXPECT_EQ(info.getGems(), 17);
    // The copy must carry along everything needed to read the reward back, not just the protected
    // number.
    AchievementInfo copy = info;
    EXPECT_EQ(copy.getGems(), 17);
    // A reward that was never set must also read as 0, not as whatever the protected form happens
    // to hold.
    EXPECT_EQ(AchievementInfo().getGems(), 0);
}

}  // namespace
