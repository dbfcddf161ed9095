#pragma once
// A fresh writable folder and a freshly loaded (empty) profile per test, every singleton made afresh, an
// empty table registry that a test fills with the few rows it needs, and the engine log captured.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/CSVManager.h"
#include "core/CsvReader.h"
#include "core/PlayerProfile.h"
#include "engine/base/Log.h"
#include "support/CapturedLog.h"
#include "support/FreshSingletons.h"
#include "support/MemoryTables.h"

class ProfileKeysFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fresh_.begin("keys2"));
        engine::resetLogOnce();
        log_.start();
        CSVManager::getInstance()->setTableSource(tables_.source());
        profile = PlayerProfile::getInstance();
        profile->load();
    }
    void TearDown() override {
        fresh_.end();
        log_.stop();
    }

    // A table member's text ('#' separates fields; a header line first where the reader expects one).
    void table(const std::string& member, const std::string& text) { tables_.members[member] = text; }
    velmora::KeyValueStorage& active() { return *profile->getActiveStorage(); }
    velmora::KeyValueStorage& main() { return *profile->getMainStorage(); }
    std::string stored(const std::string& key) { return active().getString(key, "<missing>"); }
    std::string path(const std::string& name) const { return fresh_.path(name); }
    bool logged(const std::string& fragment) const { return log_.contains(fragment); }

    PlayerProfile* profile = nullptr;
    test_support::FreshSingletons fresh_;
    test_support::MemoryTables tables_;
    test_support::CapturedLog log_;
};

// One row of an accessor table: the key text, the getter's answer on a new profile, a setter call, the
// text it leaves under the key, the getter's answer after it, and whether that write survives a discarded
// day (persistent keys do). `read` renders the getter's answer as text; it is empty for keys whose reader
// lives elsewhere.
struct KeyCase {
    std::string key;
    std::function<std::string(PlayerProfile&)> read;
    std::string fresh;
    std::function<void(PlayerProfile&)> write;
    std::string storedText;
    std::string readBack;
    bool survivesDiscardedDay = false;
};

inline std::string text(bool value) { return value ? "true" : "false"; }
inline std::string text(int32_t value) { return std::to_string(value); }
inline std::string text(uint32_t value) { return std::to_string(value); }
inline std::string text(const std::string& value) { return value; }

// Runs every case against the loaded profile: default, stored text, read back, and the storage class.
inline void checkKeyCases(PlayerProfile& profile, const std::vector<KeyCase>& cases) {
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.key);
        if (c.read) {
            EXPECT_EQ(c.read(profile), c.fresh);
        }
        profile.beginProvisionalSession();
        c.write(profile);
        EXPECT_EQ(profile.getActiveStorage()->getString(c.key, "<missing>"), c.storedText);
        profile.endProvisionalSession(false);
        EXPECT_EQ(profile.getMainStorage()->hasKey(c.key), c.survivesDiscardedDay);
        c.write(profile);
        EXPECT_EQ(profile.getActiveStorage()->getString(c.key, "<missing>"), c.storedText);
        if (c.read) {
            EXPECT_EQ(c.read(profile), c.readBack);
        }
    }
}
