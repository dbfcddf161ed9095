#pragma once
// A fresh game-state manager, player profile and remote configuration per test, in a temporary writable
// folder, with the engine log captured and the clock set by the test. Tables come from texts the test
// hands in (unknown members fail like a missing archive member); the remote configuration from a fake
// server answer.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "core/RemoteConfigTransport.h"
#include "engine/base/Log.h"
#include "game/GameManager.h"
#include "support/CapturedLog.h"
#include "support/FreshSingletons.h"
#include "support/MemoryTables.h"
#include "support/FakeConfigServer.h"

namespace orders_test {

// A small topping table whose prices and groups show the order price rules: the columns before the last
// three are the supply cost, the sale price and the groups. "ol" sells for 2^24 + 1, which single precision
// cannot hold.
inline const char* kToppingsText =
    "key#code#c2#icon#ax#ay#funds#gems#tier#c9#c10#c11#c12#c13#c14#c15#c16#cost#sale#groups#c20\n"
    "TOMATO_SAUCE#tms#SAUCE#i#0.5#0.5###0#0###0#false#false#false#false#1#0#sa,red#\n"
    "CHEESE#ch#CHEESE#i#0.5#0.5###0#0###0#false#false#false#false#2#3#white#\n"
    "PEPPERONI#pe#MEAT#i#0.5#0.5###0#0###0#false#false#false#false#3#5#meats,red#\n"
    "SAUSAGE#sg#MEAT#i#0.5#0.5###0#0###0#false#false#false#false#4#7#meats#\n"
    "MUSHROOM#mu#VEGGIE#i#0.5#0.5###0#0###0#false#false#false#false#2#3#veggies,fungi#\n"
    "PEPPER#bp#VEGGIE#i#0.5#0.5###0#0###0#false#false#false#false#2#4#veggies,green#\n"
    "HUGE#ol#VEGGIE#i#0.5#0.5###0#0###0#false#false#false#false#0#16777217#veggies#\n"
    "WHEAT_DOUGH#wt#DOUGH#i#0.5#0.5###1#0###0#false#false#false#false#6#4#do#\n"
    "DOUGH#do#DOUGH#i#0.5#0.5###99#0###0#false#false#false#false#8#10#do#\n";

// Local midnight plus `hour` of the date, in the time zone in force.
inline int64_t localTime(int year, int month, int day, int hour = 12, int minute = 0) {
    std::tm calendar{};
    calendar.tm_year = year - 1900;
    calendar.tm_mon = month - 1;
    calendar.tm_mday = day;
    calendar.tm_hour = hour;
    calendar.tm_min = minute;
    calendar.tm_isdst = -1;
    return static_cast<int64_t>(mktime(&calendar));
}

inline int64_t utcTime(int year, int month, int day, int hour = 12, int minute = 0) {
    std::tm calendar{};
    calendar.tm_year = year - 1900;
    calendar.tm_mon = month - 1;
    calendar.tm_mday = day;
    calendar.tm_hour = hour;
    calendar.tm_min = minute;
    return static_cast<int64_t>(timegm(&calendar));
}

class OrdersTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fresh_.begin("orders"));
        engine::resetLogOnce();
        log_.start();
        setNow(localTime(2023, 6, 15));
        setServerClockOffset(0);
        profile = PlayerProfile::getInstance();
        profile->load();
        manager = GameManager::getInstance();
        manager->setTableSource(tables_.source());
    }

    void TearDown() override {
        fresh_.end();
        setLocalClock(nullptr);
        setServerClockOffset(0);
        setTimeZone(nullptr);
        log_.stop();
    }

    void setNow(int64_t now) {
        now_ = now;
        setLocalClock([this] { return now_; });
    }

    // Serves `text` as the archive member `member` (header line first).
    void setTable(const std::string& member, const std::string& text) { tables_.members[member] = text; }

    void loadTestToppings() {
        setTable("toppings.csv", kToppingsText);
        manager->loadToppings("toppings.csv");
    }

    // Replaces the remote configuration with `values`, as if the server had just sent them.
    void setRemoteConfig(const engine::ValueMap& values) {
        answerRemoteConfigWith(values);
        setServerClockOffset(0);
    }

    // A seasonal switch's three keys.
    static void addSwitch(engine::ValueMap& values, const std::string& prefix, bool enabled, const std::string& start,
                          const std::string& end) {
        values[prefix + "_ENABLED"] = engine::Value(enabled);
        values[prefix + "_START_DATE"] = engine::Value(start);
        values[prefix + "_END_DATE"] = engine::Value(end);
    }

    // nullptr restores the zone the tests run in.
    void setTimeZone(const char* zone) {
        if (!savedZone_) {
            const char* current = getenv("TZ");
            savedZone_ = std::make_unique<std::string>(current ? current : "");
        }
        setenv("TZ", zone ? zone : savedZone_->c_str(), 1);
        tzset();
    }

    size_t logCount(const std::string& part) const { return log_.count(part); }

    PlayerProfile* profile = nullptr;
    GameManager* manager = nullptr;
    test_support::CapturedLog log_;
    int64_t now_ = 0;

private:
    test_support::FreshSingletons fresh_;
    test_support::MemoryTables tables_;
    std::unique_ptr<std::string> savedZone_;
};

}  // namespace orders_test
