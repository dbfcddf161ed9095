#pragma once
// The server commands the game accepts, as data/tables/serverCommands.csv lists them: each kind of command (the
// game's own word for it), the name the server sends for it and the lowest and highest value the game takes;
// and, from serverProfileKeys.csv, the profile keys a typed server write may set with their one type and what
// they hold (a number's lowest and highest, a text's most bytes). The game
// and the development server read the same two tables, so they always agree on the names.
//
// A table that cannot be read leaves the catalogue empty: then no command matches and nothing is applied.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/CsvReader.h"

class ServerCommandTable {
public:
    struct Row {
        std::string kind;
        std::string name;
        int64_t lowest = 0;
        int64_t highest = 0;
    };

    // The members of the data archive.
    static constexpr const char* kCommandsMember = "serverCommands.csv";
    static constexpr const char* kProfileKeysMember = "serverProfileKeys.csv";

    ServerCommandTable() = default;
    // From the two tables' rows (headers already dropped). A row without a kind, with a value that is no
    // number, or whose lowest is above its highest is left out, with a log line.
    ServerCommandTable(const CsvRows& commands, const CsvRows& profileKeys);
    // The game's copy, read from the data archive on first use.
    static const ServerCommandTable& shared();
    // Reads the game's copy again (tests that swap the tables, a reload of the game data).
    static void reload();

    // The row whose name the server sent; none for an unknown name (an empty name never matches).
    const Row* findByName(const std::string& name) const;
    // The row of a kind; none when the table lacks it.
    const Row* findKind(const std::string& kind) const;
    // The name the server sends for a kind; empty when the table lacks it.
    std::string nameOf(const std::string& kind) const;
    // Whether `value` lies within the row's range.
    static bool accepts(const Row& row, int64_t value) { return value >= row.lowest && value <= row.highest; }
    // The lowest value of a kind's row (the reset amounts); `fallback` without the row.
    int64_t amountOf(const std::string& kind, int64_t fallback) const;

    // A key a typed write may set: its one type ("int", "bool", "string") and what it holds: for "int" the
    // lowest and highest value, for "string" the most bytes in `highest`.
    struct ProfileKey {
        std::string type;
        int64_t lowest = 0;
        int64_t highest = 0;
    };
    // The key's row; none for a key no typed write may set.
    const ProfileKey* findProfileKey(const std::string& key) const;
    // Whether a typed write of `type` may set `key`.
    bool allowsWrite(const std::string& key, const std::string& type) const;
    // Whether `text` is a value the key holds, checked the same for a typed write and for a cloud copy: an
    // "int" a whole decimal number within its bounds, a "string" well-formed UTF-8 of at most its bytes; a
    // "bool" is read as a flag, so any text is one.
    static bool holdsValue(const ProfileKey& key, const std::string& text);
    const std::map<std::string, ProfileKey>& profileKeys() const { return profileKeys_; }
    size_t size() const { return rows_.size(); }

private:
    std::vector<Row> rows_;
    std::map<std::string, ProfileKey> profileKeys_;
};
