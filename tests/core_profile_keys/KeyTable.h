#pragma once
// Table-driven checks of profile accessors. Each row names the exact key text the profile file holds, what
// the getter shows on a new profile, the text the setter leaves under the key, what the getter shows after
// that, and the key's storage class. The runner writes each row during a day session and looks straight
// into the storages, so a misspelt key, a wrong default, a wrong value format or a write to the wrong
// storage each fail on their own row.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "../core_save/SaveFolderFixture.h"
#include "core/KeyValueStorage.h"
#include "core/PlayerProfile.h"

namespace keytable {

// How a value shows in the tables.
inline std::string show(bool value) { return value ? "true" : "false"; }
inline std::string show(int32_t value) { return std::to_string(value); }
inline std::string show(uint32_t value) { return std::to_string(value); }
inline std::string show(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", double(value));
    return text;
}
inline std::string show(const std::string& value) { return value; }

enum class Where {
    Active,      // the storage in use only: gone when the day is discarded
    Persistent,  // the main storage too: survives a discarded day
    Protected,   // the storage in use, held enciphered
    Chosen,      // the setter's WriteMode picks: the runner tries both
    ReadOnly,    // no setter: the runner stores `stored` itself and reads it back
};

struct Row {
    std::string key;
    std::function<std::string(PlayerProfile&)> read;       // null when the key has no getter
    std::function<void(PlayerProfile&, WriteMode)> write;  // null when it has no setter
    std::string fresh;                                     // the getter on a new profile
    std::string stored;                                    // the text under the key after the setter
    std::string after;                                     // the getter after the setter
    Where where;
};

class KeyTableTest : public SaveFolderFixture {
protected:
    PlayerProfile* freshProfile() { return restartGame(); }

    void checkRow(const Row& row, WriteMode writeMode) {
        SCOPED_TRACE("key \"" + row.key + "\", write mode " + std::to_string(int(writeMode)));
        PlayerProfile* profile = freshProfile();
        if (row.read) {
            EXPECT_EQ(row.read(*profile), row.fresh) << "default";
        }

        profile->beginProvisionalSession();
        velmora::KeyValueStorage* active = profile->getActiveStorage();
        velmora::KeyValueStorage* main = profile->getMainStorage();
        if (row.where == Where::ReadOnly) {
            active->setString(row.key, row.stored);
        } else {
            ASSERT_TRUE(row.write) << "a writable row needs a setter";
            row.write(*profile, writeMode);
        }
        EXPECT_EQ(active->getString(row.key, "<missing>"), row.stored) << "stored text";
        EXPECT_EQ(active->isProtected(row.key), row.where == Where::Protected) << "protection";
        const bool persistent =
            row.where == Where::Persistent || (row.where == Where::Chosen && writeMode == WriteMode::Persistent);
        EXPECT_EQ(main->hasKey(row.key), persistent) << "written to the main storage";
        if (row.read) {
            EXPECT_EQ(row.read(*profile), row.after) << "read back";
        }

        profile->endProvisionalSession(false);
        if (row.read) {
            EXPECT_EQ(row.read(*profile), persistent ? row.after : row.fresh) << "after a discarded day";
        }
    }

    void checkRows(const std::vector<Row>& rows) {
        for (const Row& row : rows) {
            checkRow(row, WriteMode::Active);
            if (row.where == Where::Chosen) checkRow(row, WriteMode::Persistent);
        }
    }
};

}  // namespace keytable

// Shorthands for the tables: a getter and a setter as lambdas over the profile.
#define KT_GET(expr) [](PlayerProfile& p) { return keytable::show(p.expr); }
#define KT_SET(expr)                       \
    [](PlayerProfile& p, WriteMode mode) { \
        (void)mode;                        \
        p.expr;                            \
    }
