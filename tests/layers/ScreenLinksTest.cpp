// What remains of the calls upward: the screen's slots, which the start-up wiring fills one and all, and the
// save files' damage reports, which core keeps until the statistics client takes and sends them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/ScreenWiring.h"
#include "core/StorageDiagnostics.h"
#include "engine/base/Log.h"
#include "game/ScreenLinks.h"
#include "game/net/Analytics.h"
#include "support/CapturedLog.h"

namespace {

std::string slotNames(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += " " + name;
    return text;
}

TEST(ScreenLinks, TheStartUpWiringLeavesNoSlotEmpty) {
    wireScreenLinks();
    const std::vector<std::string> unwired = screen_links::unwiredSlots();
    EXPECT_TRUE(unwired.empty()) << "slots the start-up leaves empty:" << slotNames(unwired);
}

// An empty slot is named, and a call of it answers the empty value and says once which slots are empty.
TEST(ScreenLinks, AnEmptySlotIsNamedAndAnswersEmpty) {
    screen_links::Slots some;
    some.titleScene = [] { return static_cast<engine::Scene*>(nullptr); };
    screen_links::wire(some);
    const std::vector<std::string> unwired = screen_links::unwiredSlots();
    EXPECT_EQ(unwired.size(), 17u) << slotNames(unwired);
    EXPECT_EQ(unwired.front(), "counterScene");
    EXPECT_EQ(unwired.back(), "recipeBookScene");
    EXPECT_EQ(std::count(unwired.begin(), unwired.end(), "titleScene"), 0);

    test_support::CapturedLog log;
    log.start();
    engine::resetLogOnce();
    EXPECT_EQ(screen_links::call(&screen_links::Slots::counterScene, true, false), nullptr);
    screen_links::call(&screen_links::Slots::floatingText, "nobody sees this");
    EXPECT_EQ(log.count("Screen links not wired"), 1u);
    EXPECT_TRUE(log.contains("counterScene, newsScene")) << "the empty slots are named";
    wireScreenLinks();
}

// Core keeps the damage reports, the first few of a storm only; the statistics client sends each one, at the
// start-up and every frame it runs.
TEST(StorageDiagnostics, ReportsWaitForTheStatisticsClient) {
    storage_diagnostics::takeAll();
    for (size_t i = 0; i < storage_diagnostics::kMaxKept + 5; ++i)
        storage_diagnostics::report("damage " + std::to_string(i));
    const std::vector<std::string> kept = storage_diagnostics::takeAll();
    ASSERT_EQ(kept.size(), storage_diagnostics::kMaxKept);
    EXPECT_EQ(kept.front(), "damage 0");
    EXPECT_TRUE(storage_diagnostics::takeAll().empty()) << "taken once";

    test_support::CapturedLog log;
    log.start();
    storage_diagnostics::report("profile checksum is wrong");
    Analytics::sendStorageDiagnostics();
    EXPECT_TRUE(log.contains("Analytics event: profile checksum is wrong"));
    storage_diagnostics::report("restored from backup");
    Analytics::getInstance()->update(0.016f);
    EXPECT_TRUE(log.contains("Analytics event: restored from backup"));
    log.clear();
    Analytics::getInstance()->update(0.016f);
    EXPECT_FALSE(log.contains("Analytics event")) << "each report is sent once";
}

}  // namespace
