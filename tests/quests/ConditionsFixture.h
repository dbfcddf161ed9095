#pragma once
// A fresh player profile, game-state manager and remote configuration per test, in a temporary writable folder,
// with the clock set by the test, for asking the named conditions. Condition texts are asked as the tables
// write them ("chapter3_progress>4&&!is_easter"), through checkConditions (game/NamedConditions.h).
#include <gtest/gtest.h>
#include <time.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ConditionTerm.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "core/RemoteConfigTransport.h"
#include "core/ProfileWriteMode.h"
#include "engine/base/Log.h"
#include "game/GameManager.h"
#include "game/conditions/QuestConditions.h"
#include "game/visits/QuestSystem.h"
#include "game/NamedConditions.h"
#include "support/FreshSingletons.h"
#include "support/MemoryTables.h"
#include "support/WiredLayers.h"
#include "support/FakeConfigServer.h"

namespace conditions_test {

// One row of a condition table: how the fixture is set up, the text asked and the answer expected.
struct ConditionCase {
    const char* what;
    std::function<void(PlayerProfile&, GameManager&)> setUp;
    const char* text;
    bool expected;
};

// Local time of the date at `hour`, in the time zone the tests run in.
inline int64_t conditionsLocalTime(int year, int month, int day, int hour = 12) {
    std::tm calendar{};
    calendar.tm_year = year - 1900;
    calendar.tm_mon = month - 1;
    calendar.tm_mday = day;
    calendar.tm_hour = hour;
    calendar.tm_isdst = -1;
    return static_cast<int64_t>(mktime(&calendar));
}

// Toppings by the codes of the game's code table (so "pe" is id 3); the tier column (8) is 0 for the basic ones.
inline const char* kConditionToppings =
    "key#code#c2#icon#ax#ay#funds#gems#tier#c9#c10#c11#c12#c13#c14#c15#c16#cost#sale#groups#c20\n"
    "TOMATO_SAUCE#tms#SAUCE#i#0.5#0.5###0#0###0#false#false#false#false#1#0#sa#\n"
    "PESTO_SAUCE#pes#SAUCE#i#0.5#0.5###0#0###0#false#false#false#false#1#0#sa#\n"
    "CHEESE#ch#CHEESE#i#0.5#0.5###0#0###0#false#false#false#false#2#3#white#\n"
    "PEPPERONI#pe#MEAT#i#0.5#0.5###0#0###0#false#false#false#false#3#5#meats#\n"
    "SAUSAGE#sg#MEAT#i#0.5#0.5###1#0###0#false#false#false#false#4#7#meats#\n"
    "MUSHROOM#mu#VEGGIE#i#0.5#0.5###1#0###0#false#false#false#false#2#3#veggies#\n"
    "DOUGH#do#DOUGH#i#0.5#0.5###0#0###0#false#false#false#false#8#10#do#\n";

class ConditionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fresh_.begin("conditions"));
        engine::resetLogOnce();
        setNow(conditionsLocalTime(2023, 6, 15));
        setServerClockOffset(0);
        profile = PlayerProfile::getInstance();
        profile->load();
        manager = GameManager::getInstance();
        manager->setTableSource(tables_.source());
        quests = QuestSystem::getInstance();
    }

    void TearDown() override {
        fresh_.end();
        setLocalClock(nullptr);
        setServerClockOffset(0);
    }

    void setNow(int64_t now) {
        now_ = now;
        setLocalClock([this] { return now_; });
    }

    // Whether the "&&"-joined text holds, with the names given counting as holding.
    bool holds(const std::string& text, const std::vector<std::string>& assumedTrue = {}) {
        return checkConditions(parseConditionTerms(text), assumedTrue);
    }

    // Each case from a fresh profile and manager: set up, then ask.
    void checkCases(const std::vector<ConditionCase>& cases) {
        for (const ConditionCase& c : cases) {
            TearDown();
            SetUp();
            c.setUp(*profile, *manager);
            EXPECT_EQ(holds(c.text), c.expected) << c.what << ": " << c.text;
        }
    }

    void loadToppings() {
        tables_.members["toppings.csv"] = kConditionToppings;
        manager->loadToppings("toppings.csv");
    }
    void unlockTopping(const std::string& keyName) { profile->setHasTopping(keyName, true, WriteMode::Active); }

    // Replaces the remote configuration with `values`, as if the server had just sent them.
    void setRemoteConfig(const engine::ValueMap& values) {
        answerRemoteConfigWith(values);
        setServerClockOffset(0);
    }
    static void addSeason(engine::ValueMap& values, const std::string& stem, bool enabled, const std::string& start,
                          const std::string& end) {
        values[stem + "_ENABLED"] = engine::Value(enabled);
        values[stem + "_START_DATE"] = engine::Value(start);
        values[stem + "_END_DATE"] = engine::Value(end);
    }

    PlayerProfile* profile = nullptr;
    GameManager* manager = nullptr;
    QuestSystem* quests = nullptr;
    int64_t now_ = 0;

private:
    test_support::FreshSingletons fresh_;
    test_support::MemoryTables tables_;
};

}  // namespace conditions_test
