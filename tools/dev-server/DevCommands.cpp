/*
 * Holds a queue of commands and rank rewards, each waiting for one owner. The methods that add,
 * list, take or claim entries first call load(), which replaces the list in memory with the
 * file's, and after a change keep() rewrites the whole file; this is how separate runs of the
 * program share one queue. queue() checks a command and turns its kind into the name the game
 * knows. take() removes what it returns, while rank rewards are listed by rankRewards() and
 * removed only by claimRankRewards().
 */
#include "tools/dev-server/DevCommands.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>

#include "core/CsvReader.h"

namespace dev_server {

namespace dev_commands_detail {

// A queue file is the server's own; a larger one is not read.
constexpr size_t kMaxQueueBytes = 1u * 1024 * 1024;
// Parts the five fields of a line; a newline ends the entry. plainField() keeps both out of queued
// text, so a value cannot break the file's layout.
constexpr char kField = '\t';

// Accepts a decimal number that fits a signed 32-bit integer: "500" and "-5" pass, "12x" stops
// before the end and fails, and 3000000000 is out of range. errno is cleared first because strtoll
// sets it on overflow but never resets it.
bool wholeNumber(const std::string& text) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    return end != text.c_str() && *end == '\0' && errno != ERANGE && value >= INT32_MIN && value <= INT32_MAX;
}

// These words are written to the queue file, so changing one makes load() skip the lines already
// kept under it.
const char* familyWord(DevCommands::Family family) {
    switch (family) {
    case DevCommands::Family::General: return "general";
    case DevCommands::Family::Custom: return "custom";
    case DevCommands::Family::OfferWall: return "offerwall";
    case DevCommands::Family::RankReward: return "rankreward";
    }
    return "general";
}

// The reverse of familyWord(), found by trying each family. A new family has to be added to this
// list too, or its kept lines are dropped on loading. On false the output is left as it was.
bool familyOf(const std::string& word, DevCommands::Family& family) {
    for (DevCommands::Family f : {DevCommands::Family::General, DevCommands::Family::Custom,
                                  DevCommands::Family::OfferWall, DevCommands::Family::RankReward})
        if (word == familyWord(f)) {
            family = f;
            return true;
        }
    return false;
}

// The rank places that earn a reward, and the decoration (the place's stand) each reward carries.
constexpr long kFirstRewardPlace = 1, kLastRewardPlace = 3;
constexpr int kFirstPlaceStand = 341;

// A rank reward's id as kept; 0 when the field is damaged.
uint32_t rewardId(const std::string& text) {
    // Ids given out by queue() start at 1, which leaves 0 free to mean damaged.
    if (!wholeNumber(text)) return 0;
    const long long id = std::strtoll(text.c_str(), nullptr, 10);
    return id > 0 ? static_cast<uint32_t>(id) : 0;
}

// A field may not hold the separators of the file.
bool plainField(const std::string& text) { return text.find_first_of("\t\r\n") == std::string::npos; }

}  // namespace dev_commands_detail

using namespace dev_commands_detail;

// If either file fails to load, the result is an empty table and the server still starts. Typed
// writes and rank rewards work without the table.
ServerCommandTable DevCommands::readTable() {
    const std::string folder = FORNALIA_TABLES_DIR;
    try {
        return ServerCommandTable(loadCsvFromFile("#", true, folder + "/" + ServerCommandTable::kCommandsMember),
                                  loadCsvFromFile("#", true, folder + "/" + ServerCommandTable::kProfileKeysMember));
    } catch (const std::exception&) {
        std::fprintf(stderr, "fornalia-dev-server: the server-command tables are not readable\n");
        return ServerCommandTable();
    }
}

DevCommands::DevCommands(std::string stateFile, ServerCommandTable table)
    : stateFile_(std::move(stateFile)), table_(std::move(table)) {
    load();
}

// The entry is added only after all checks, so a refused command leaves the file untouched.
bool DevCommands::queue(const std::string& owner, const std::string& kind, const std::string& value) {
    load();
    Entry entry;
    // A bare "demo" becomes "account:demo"; an owner that already has a prefix is used as given.
    entry.owner = owner.rfind("account:", 0) == 0 || owner.rfind("user:", 0) == 0 ? owner : accountOwner(owner);
    entry.value = value;
    if (!plainField(entry.owner) || !plainField(value)) return false;
    // Cut at the first colon: "bool:KEY" gives type "bool" and key "KEY", and further colons stay
    // in the key. A type without a key is refused below.
    const size_t colon = kind.find(':');
    const std::string type = colon == std::string::npos ? kind : kind.substr(0, colon);
    if (type == "int" || type == "bool" || type == "string") {
        entry.family = Family::Custom;
        entry.name = type;
        entry.key = colon == std::string::npos ? std::string() : kind.substr(colon + 1);
        if (entry.key.empty() || !plainField(entry.key) || (type == "int" && !wholeNumber(value))) return false;
    } else if (kind == "rank_reward") {
        if (entry.owner.rfind("account:", 0) != 0 || !wholeNumber(value)) return false;
        const long place = std::strtol(value.c_str(), nullptr, 10);
        if (place < kFirstRewardPlace || place > kLastRewardPlace) return false;
        // The new id is one above the highest waiting, counted over all accounts: with 1 and 2
        // waiting it is 3. So no two waiting rewards share an id.
        uint32_t lastId = 0;
        for (const Entry& waiting : entries_)
            if (waiting.family == Family::RankReward) lastId = std::max(lastId, rewardId(waiting.key));
        entry.family = Family::RankReward;
        // Place 2 gives 341 + 2 - 1 = 342, so the code is "d342".
        entry.name = "d" + std::to_string(kFirstPlaceStand + place - kFirstRewardPlace);
        entry.key = std::to_string(lastId + 1);
    } else if (kind == "custom") {
        entry.family = Family::Custom;
        entry.name = "custom";
        entry.key = table_.nameOf("custom_achievement");
    } else {
        // The kind is only the lookup key; the entry stores the row's name. The key field stays
        // empty for these two families.
        const ServerCommandTable::Row* row = table_.findKind(kind);
        if (!row || row->name.empty() || !wholeNumber(value)) return false;
        entry.family = kind.rfind("offerwall_", 0) == 0 ? Family::OfferWall : Family::General;
        entry.name = row->name;
    }
    entries_.push_back(std::move(entry));
    keep();
    return true;
}

// Splits the queue in two, both in queue order. The file is rewritten before the caller gets the
// entries, so they are not handed out again, and it is left alone when nothing was taken.
std::vector<DevCommands::Entry> DevCommands::take(const std::string& owner, Family family) {
    load();
    const bool user = owner.rfind("user:", 0) == 0;
    std::vector<Entry> taken;
    std::vector<Entry> left;
    for (Entry& entry : entries_) {
        // "user:7" also gets what waits for "user:*", which is then gone for other users; an
        // account gets only its own entries.
        const bool mine = entry.owner == owner || (user && entry.owner == userOwner("*"));
        if (mine && entry.family == family) taken.push_back(std::move(entry));
        else left.push_back(std::move(entry));
    }
    entries_ = std::move(left);
    if (!taken.empty()) keep();
    return taken;
}

std::vector<DevCommands::RankReward> DevCommands::rankRewards(const std::string& accountOwner) {
    load();
    std::vector<RankReward> rewards;
    for (const Entry& entry : entries_)
        if (entry.owner == accountOwner && entry.family == Family::RankReward && rewardId(entry.key) != 0)
            rewards.push_back({rewardId(entry.key),
                               static_cast<uint32_t>(std::strtoul(entry.value.c_str(), nullptr, 10)), entry.name});
    return rewards;
}

// Works in two passes: the first marks a waiting entry for each id, the second removes the marked
// ones. An id that finds no unmarked entry ends the call before anything is removed, so naming one
// reward twice claims nothing.
bool DevCommands::claimRankRewards(const std::string& accountOwner, const std::vector<uint32_t>& ids) {
    load();
    if (ids.empty()) return false;
    std::vector<bool> claimed(entries_.size(), false);
    for (uint32_t id : ids) {
        bool found = false;
        for (size_t i = 0; i < entries_.size() && !found; ++i) {
            const Entry& entry = entries_[i];
            found = !claimed[i] && entry.owner == accountOwner && entry.family == Family::RankReward &&
                    rewardId(entry.key) == id;
            if (found) claimed[i] = true;
        }
        if (!found) return false;
    }
    std::vector<Entry> left;
    for (size_t i = 0; i < entries_.size(); ++i)
        if (!claimed[i]) left.push_back(std::move(entries_[i]));
    entries_ = std::move(left);
    keep();
    return true;
}

// The gifts and the offer-wall reward are looked up in the table; the bool write is built without
// it.
void DevCommands::addDemo(const std::string& demoAccount) {
    const std::string account = accountOwner(demoAccount);
    queue(account, "gift_funds", "500");
    queue(account, "gift_gems", "20");
    queue(account, "unlock_topping", "6");
    queue(account, "bool:zuzuz_pass_info_seen", "true");
    queue(userOwner("*"), "offerwall_funds", "300");
}

// A missing, unreadable or too large file leaves the entries in memory as they are.
void DevCommands::load() {
    if (stateFile_.empty()) return;
    std::ifstream file(stateFile_, std::ios::binary);
    if (!file) return;
    std::string bytes(kMaxQueueBytes + 1, '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<size_t>(file.gcount()));
    if (bytes.size() > kMaxQueueBytes) return;
    // Collected separately and swapped in at the end, so repeated loading replaces the entries and
    // never doubles them.
    std::vector<Entry> read;
    std::istringstream lines(bytes);
    std::string line;
    while (std::getline(lines, line)) {
        // Starts with one empty field and opens another at each tab, so empty fields count: a
        // general command with no key still has five.
        std::vector<std::string> fields(1);
        for (char c : line) {
            if (c == kField) fields.emplace_back();
            else fields.back() += c;
        }
        Entry entry;
        // A skipped line is not in memory, so the next keep() also drops it from the file.
        if (fields.size() != 5 || !familyOf(fields[1], entry.family)) continue;
        entry.owner = fields[0];
        entry.name = fields[2];
        entry.key = fields[3];
        entry.value = fields[4];
        read.push_back(std::move(entry));
    }
    entries_ = std::move(read);
}

void DevCommands::keep() const {
    if (stateFile_.empty()) return;
    std::string text;
    for (const Entry& entry : entries_)
        text += entry.owner + kField + familyWord(entry.family) + kField + entry.name + kField + entry.key + kField +
                entry.value + '\n';
    const std::string temporary = stateFile_ + ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(text.data(), static_cast<std::streamsize>(text.size()));
        // On a failed write the queue file keeps its last content; only the temporary file is
        // affected.
        if (!file.flush()) return;
    }
    std::rename(temporary.c_str(), stateFile_.c_str());
}

}  // namespace dev_server
