// The two chapter boards without their popups: the fig contest's four scores, their order, bars and shown
// points; the RiderId ranking's entries for the story's rank and progress, the rivals' names drawn once, and
// the rank the player has seen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ExtrasFixture.h"
#include "core/KeyValueStorage.h"
#include "game/story/FigContestBoard.h"
#include "game/story/RiderIdRanking.h"

namespace {

using story_extras_test::ExtrasRulesTest;

std::string order(const std::vector<FigContestBoard::Row>& rows) {
    std::string names;
    for (const FigContestBoard::Row& row : rows) names += (names.empty() ? "" : ",") + row.name;
    return names;
}

const FigContestBoard::Row& rowOf(const std::vector<FigContestBoard::Row>& rows, const std::string& name) {
    for (const FigContestBoard::Row& row : rows)
        if (row.name == name) return row;
    static const FigContestBoard::Row none;
    return none;
}

TEST(FigContestBoardRules, ScoresOrderBarsAndShownPoints) {
    const struct {
        int days, figs;
        const char* order;
        const char* shop;
        int shown;
        bool green;
        float bar;  // in a row 200 wide
    } cases[] = {
        // Keh's first day scores -2: no bar and a 0, never a negative width.
        {0, 0, "Rev,Cic,Me,Keh", "Keh", 0, false, 0.0f},
        {1, 0, "Rev,Keh,Cic,Me", "Keh", 0, false, 2.0f},
        {30, 0, "Keh,Rev,Cic,Me", "Keh", 58, true, (58.0f / 75 + 0.02f) * 100},
        // Cicero makes 0.4 of a point at three figs, shown as 0 on a grey bar, and turns green at four.
        {1, 3, "Me,Cic,Rev,Keh", "Cic", 0, false, (0.4f / 75 + 0.02f) * 100},
        {1, 4, "Me,Cic,Rev,Keh", "Cic", 1, true, (1.2f / 75 + 0.02f) * 100},
        // A full contest fills the half row and a little more.
        {1, 75, "Me,Cic,Rev,Keh", "Me", 75, true, 102.0f},
    };
    for (const auto& c : cases) {
        const auto rows = FigContestBoard::rows(c.days, c.figs, "Rev", "Keh", "Cic", "Me");
        const FigContestBoard::Row& row = rowOf(rows, c.shop);
        EXPECT_EQ(order(rows), c.order) << c.days << "/" << c.figs;
        EXPECT_EQ(FigContestBoard::shownScore(row.score), c.shown) << c.days << "/" << c.figs;
        EXPECT_EQ(FigContestBoard::barIsGreen(row.score), c.green) << c.days << "/" << c.figs;
        EXPECT_NEAR(FigContestBoard::barWidth(row.score, 200), c.bar, 0.01f) << c.days << "/" << c.figs;
    }
}

std::string shops(const std::vector<RiderIdEntry>& entries) {
    std::string names;
    for (size_t i = 0; i < entries.size() && i < size_t(RiderIdRanking::kShownRows); ++i)
        names += (names.empty() ? "" : ",") + entries[i].name;
    return names;
}

TEST(RiderIdRankingRules, TheTenShownForTheStorysRankAndProgress) {
    const std::vector<int> rivals = {3, 1, 2, 9, 8, 7, 6, 5, 4};
    std::vector<std::string> titles;
    for (int n = 1; n <= 9; ++n) titles.push_back("r" + std::to_string(n));
    const struct {
        int rank, progress;
        const char* shown;
        int playerRow;
    } cases[] = {
        {30, 10, "Keh,r3,r1,r2,r9,r8,r7,r6,r5,r4", -1},
        {1, 32, "Me,r3,r1,r2,r9,r8,r7,r6,r5,r4", 0},
        {1, 20, "Me,Keh,r3,r1,r2,r9,r8,r7,r6,r5", 0},
        {10, 20, "Keh,r3,r1,r2,r9,r8,r7,r6,r5,Me", 9},
        // A rank below 1 counts as first place, never as a place before the list.
        {0, 20, "Me,Keh,r3,r1,r2,r9,r8,r7,r6,r5", 0},
        {-4, 32, "Me,r3,r1,r2,r9,r8,r7,r6,r5,r4", 0},
    };
    for (const auto& c : cases) {
        const auto entries = RiderIdRanking::entries(rivals, titles, c.progress, c.rank, "Keh", "Me");
        EXPECT_GE(entries.size(), size_t(10)) << c.rank;
        EXPECT_EQ(shops(entries), c.shown) << c.rank << "/" << c.progress;
        EXPECT_EQ(RiderIdRanking::playerRow(c.rank), c.playerRow) << c.rank;
    }
    const auto entries = RiderIdRanking::entries(rivals, titles, 10, 30, "Keh", "Me");
    EXPECT_EQ(entries[0].avatar, "avatar_keh");
    EXPECT_EQ(entries[1].avatar, "avatar_3");
}

TEST_F(ExtrasRulesTest, RivalsAreNamedOnceAndNeverAfterThePlayer) {
    // A generator that only knows the player's title stops after its hundred draws instead of spinning.
    int draws = 0;
    RiderIdRanking::nameRivalsOnce(
        [&draws] {
            ++draws;
            return std::string("Me");
        },
        "Me");
    EXPECT_EQ(draws, 9 * RiderIdRanking::kMostTitleDraws);
    profile->setCompetitorShopTitle(1, "");
    // Every second draw is the player's own title: each rival gets the next one.
    int next = 0;
    RiderIdRanking::nameRivalsOnce([&next] { return ++next % 2 ? std::string("Me") : "shop" + std::to_string(next); },
                                   "Me");
    const std::vector<std::string> named = RiderIdRanking::storedRivalTitles();
    ASSERT_EQ(named.size(), 9u);
    EXPECT_EQ(named.front(), "shop2");
    EXPECT_EQ(named.back(), "shop18");
    // Named already: a later opening draws nothing, whatever the player's title became.
    draws = 0;
    RiderIdRanking::nameRivalsOnce(
        [&draws] {
            ++draws;
            return std::string("other");
        },
        "shop2");
    EXPECT_EQ(draws, 0);
    EXPECT_EQ(RiderIdRanking::storedRivalTitles(), named);
}

TEST_F(ExtrasRulesTest, TheSeenRankClearsTheMarkOnceSaved) {
    EXPECT_FALSE(RiderIdRanking::hasUnseenRank());  // both start at 30
    profile->setChapter3Ranking(7);
    EXPECT_TRUE(RiderIdRanking::hasUnseenRank());
    RiderIdRanking::recordSeenRank();
    EXPECT_EQ(profile->getActiveStorage()->getLong(RiderIdRanking::kSeenRankKey, 0), 7);
    profile->save();
    EXPECT_FALSE(RiderIdRanking::hasUnseenRank());
    std::vector<int> order = RiderIdRanking::shuffledRivals();
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

}  // namespace
