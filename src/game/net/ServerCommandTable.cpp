/*
 * Turns two tables of text cells into checked entries and answers lookups in them: commands by
 * kind or by name, profile keys by key. Rows are checked once, on construction, so the command
 * lookups can rely on ordered bounds. One shared copy is built by the first call to shared() and
 * replaced whole by reload(). A typed write takes two questions, allowsWrite for the key and its
 * type and holdsValue for the text; neither asks the other.
 */
#include "game/net/ServerCommandTable.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/base/Utf8.h"

namespace server_command_table_detail {

// A whole decimal number, or false (empty text, trailing bytes, out of range).
bool wholeNumber(const std::string& text, int64_t& out) {
    if (text.empty()) return false;
    // strtoll reports overflow through errno and does not clear it, so an older ERANGE would
    // otherwise refuse a good number. With "12a" end stops at the letter and the text is refused;
    // out is written only on success.
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (end == text.c_str() || *end != '\0' || errno == ERANGE) return false;
    out = value;
    return true;
}

CsvRows readMember(const char* member) {
    try {
        // Each table is caught on its own, so one that fails leaves the other in use.
        return loadGameTable(member, true);
    } catch (const std::exception& error) {
        engine::log("%s: not read (%s); no server command is applied", member, error.what());
        return {};
    }
}

std::unique_ptr<ServerCommandTable>& sharedCopy() {
    static std::unique_ptr<ServerCommandTable> table;
    return table;
}

}  // namespace server_command_table_detail

ServerCommandTable::ServerCommandTable(const CsvRows& commands, const CsvRows& profileKeys) {
    namespace d = server_command_table_detail;
    for (size_t i = 0; i < commands.size(); ++i) {
        const CsvRow& cells = commands[i];
        Row row;
        row.kind = csvCell(cells, 0);
        row.name = csvCell(cells, 1);
        // A range of 3 to 3 is kept, 5 to 3 is not. An empty name passes: such a row is still
        // found by its kind, though findByName does not return it.
        if (row.kind.empty() || !d::wholeNumber(csvCell(cells, 2), row.lowest) ||
            !d::wholeNumber(csvCell(cells, 3), row.highest) || row.lowest > row.highest) {
            engine::log("%s: row %d is no command and is skipped", kCommandsMember, static_cast<int>(i + 1));
            continue;
        }
        rows_.push_back(std::move(row));
    }
    for (size_t i = 0; i < profileKeys.size(); ++i) {
        const CsvRow& cells = profileKeys[i];
        const std::string& key = csvCell(cells, 0);
        ProfileKey entry;
        entry.type = csvCell(cells, 1);
        if (key.empty() || (entry.type != "int" && entry.type != "bool" && entry.type != "string")) continue;
        // A number or a text without its bounds could be anything: such a row lets nothing through.
        if (entry.type != "bool" &&
            (!d::wholeNumber(csvCell(cells, 2), entry.lowest) || !d::wholeNumber(csvCell(cells, 3), entry.highest) ||
             entry.lowest > entry.highest || (entry.type == "string" && entry.lowest < 0))) {
            engine::log("%s: row %d has no bounds and is skipped", kProfileKeysMember, static_cast<int>(i + 1));
            continue;
        }
        // A repeated key keeps its last good row, while the command lookups return the first
        // match.
        profileKeys_[key] = std::move(entry);
    }
}

const ServerCommandTable& ServerCommandTable::shared() {
    auto& table = server_command_table_detail::sharedCopy();
    if (!table) reload();
    return *table;
}

void ServerCommandTable::reload() {
    namespace d = server_command_table_detail;
    // The new table is complete before the old one is destroyed. References from shared() and row
    // pointers taken earlier are dead afterwards, so they must not be kept across a reload.
    d::sharedCopy() =
        std::make_unique<ServerCommandTable>(d::readMember(kCommandsMember), d::readMember(kProfileKeysMember));
}

const ServerCommandTable::Row* ServerCommandTable::findByName(const std::string& name) const {
    if (name.empty()) return nullptr;
    for (const Row& row : rows_)
        if (row.name == name) return &row;
    return nullptr;
}

const ServerCommandTable::Row* ServerCommandTable::findKind(const std::string& kind) const {
    for (const Row& row : rows_)
        if (row.kind == kind) return &row;
    return nullptr;
}

std::string ServerCommandTable::nameOf(const std::string& kind) const {
    const Row* row = findKind(kind);
    return row ? row->name : std::string();
}

int64_t ServerCommandTable::amountOf(const std::string& kind, int64_t fallback) const {
    const Row* row = findKind(kind);
    return row ? row->lowest : fallback;
}

const ServerCommandTable::ProfileKey* ServerCommandTable::findProfileKey(const std::string& key) const {
    auto it = profileKeys_.find(key);
    return it == profileKeys_.end() ? nullptr : &it->second;
}

bool ServerCommandTable::holdsValue(const ProfileKey& key, const std::string& text) {
    if (key.type == "int") {
        // The profile keeps numbers in 32 bits, whatever the table's bounds say.
        int64_t value = 0;
        // With table bounds of 0 to 5000000000, the value 3000000000 lies within them but is still
        // refused, being above INT32_MAX (2147483647).
        return server_command_table_detail::wholeNumber(text, value) && value >= key.lowest && value <= key.highest &&
               value >= INT32_MIN && value <= INT32_MAX;
    }
    // The sign is tested before the cast, as -1 would turn into a huge unsigned limit. The size is
    // in bytes: a two-byte character uses up two.
    if (key.type == "string")
        return key.highest >= 0 && text.size() <= uint64_t(key.highest) && engine::utf8::isValid(text);
    return key.type == "bool";
}

bool ServerCommandTable::allowsWrite(const std::string& key, const std::string& type) const {
    const ProfileKey* entry = findProfileKey(key);
    return entry && entry->type == type;
}
