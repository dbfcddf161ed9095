// Core and the game rules ask the folders above them through hooks. Unset (a program that never ran the start-up
// wiring), each gives the safe answer of an empty catalogue or an offline game; wired, they reach the neighbours.
#include <gtest/gtest.h>

#include "app/LayerWiring.h"
#include "core/ConditionTerm.h"
#include "core/CoreHooks.h"
#include "game/GameManagerLinks.h"
#include "support/CapturedLog.h"

TEST(LayerHooks, UnsetHooksGiveSafeAnswers) {
    setCoreHooks({});
    gm_links::setNeighbourHooks({});
    test_support::CapturedLog log;
    log.start();

    EXPECT_EQ(core_hooks::toppingById(ToppingInfo::kCheese).id, ToppingInfo::kNoTopping);
    EXPECT_EQ(core_hooks::toppingByCode("ch").id, ToppingInfo::kNoTopping);
    EXPECT_TRUE(core_hooks::decorItemsOfSet("DEFAULT").empty());
    EXPECT_FALSE(core_hooks::ownsAnyMascot());
    EXPECT_FALSE(core_hooks::ownsAnyTableSet());
    EXPECT_EQ(core_hooks::dailyQuestSlotCount(), 0);
    EXPECT_EQ(core_hooks::currentChapter(), 1);
    core_hooks::sendDiagnosticEvent("profile checksum is wrong");
    EXPECT_TRUE(log.contains("profile checksum is wrong")) << "a diagnostic with nowhere to go is still logged";

    EXPECT_TRUE(gm_links::areConditionsMet({}));
    EXPECT_FALSE(gm_links::areConditionsMet(parseConditionTerms("day>2")));
    EXPECT_FALSE(gm_links::canBulkBuyTruffle());
    gm_links::loadVisits("quests.csv");
    gm_links::loadStories("stories.csv");
    gm_links::loadReviews("reviews.csv");
    gm_links::loadLocalFriends();

    // Wired, the same diagnostic goes to the statistics client.
    connectLayers();
    log.clear();
    core_hooks::sendDiagnosticEvent("profile checksum is wrong");
    EXPECT_TRUE(log.contains("Analytics event: profile checksum is wrong"));
}
