/*
 * Answers the account requests of the game from two maps: accounts by id, and sessions that point
 * to an account id. answer() first turns a request into an account, by its session or its store
 * user, and then reads or changes that account; signIn() ends both kinds of login by handing out a
 * new session. Each request that changes an account calls keep(), which rewrites the whole state
 * file, and the constructor reads that file back through load(). A session always points to an
 * existing account, because deleting an account also removes its sessions.
 */
#include "tools/dev-server/DevAccounts.h"

#include <cstdio>
#include <fstream>
#include <utility>

#include "core/DataBuffer.h"
#include "core/KeyValueStorage.h"
#include "core/PlayerProfile.h"
#include "game/net/ServerMessageKinds.h"

namespace dev_server {

namespace {

// A state file is the server's own; a larger one is not read.
constexpr size_t kMaxStateBytes = 64u * 1024 * 1024;
// Inside the state file every account is a few entries of one text map: "<id>\n<what>".
constexpr char kSeparator = '\n';

// Number field 0 carries the outcome; the callers in this class pass 1, for done.
std::unique_ptr<ServerMessage> result(uint32_t value) {
    auto answer = std::make_unique<StatisticsResult>();
    answer->setNumber(0, value);
    return answer;
}

std::unique_ptr<ServerMessage> invalidSession() {
    return std::make_unique<ErrorMessage>(DevAccounts::kInvalidSessionCode, "Please login again.");
}

}  // namespace

std::string packedDemoProfile(uint32_t day) {
    velmora::KeyValueStorage storage;
    storage.setUInt("day", day);
    storage.setInt("funds", 48000, true);
    storage.setInt("gems", 35, true);
    storage.setBool("intro_completed", true);
    storage.setBool("tutorial_completed", true);
    storage.setBool("fresh_install", false);
    return storage.pack();
}

DevAccounts::DevAccounts(std::string stateFile) : stateFile_(std::move(stateFile)) { load(); }

// Runs after load(), so the revision and save of a kept demo account are replaced, while its store
// link stays. It does not call keep(): the demo account reaches the state file with the next
// change to any account.
void DevAccounts::addDemo() {
    Account& demo = accounts_[kDemoAccount];
    demo.revision = kDemoRevision;
    // The day appears in the packed profile, in "progress1" and in "day"; all three come from
    // kDemoDay so that they agree.
    const std::string day = std::to_string(kDemoDay);
    demo.save = {{"profile0", "gz" + packedDemoProfile(kDemoDay)},
                 {"progress1", day},
                 {"progress2", "480"},
                 {"progress3", "35"},
                 {"day", day},
                 {"chapter", "1"}};
    sessions_[kDemoSession] = kDemoAccount;
}

// An empty result means no such session, so callers must test for it before they use the id as a
// key: accounts_[""] would create an account.
std::string DevAccounts::accountOfSession(const std::string& session) const {
    auto it = session.empty() ? sessions_.end() : sessions_.find(session);
    return it == sessions_.end() ? std::string() : it->second;
}

// The map is keyed by session, so finding an account in it takes a scan.
bool DevAccounts::hasLiveSession(const std::string& accountId) const {
    if (accountId.empty()) return false;
    for (const auto& [session, account] : sessions_)
        if (account == accountId) return true;
    return false;
}

// Every call issues a further session and leaves the account's earlier ones valid. Nothing is
// written to the state file here, so a caller that changed the account calls keep() first.
std::unique_ptr<ServerMessage> DevAccounts::signIn(const std::string& accountId, bool store) {
    const Account& account = accounts_[accountId];
    // Works on a copy: the entries added below go into the answer only, replace entries of the
    // same key from the save, and never reach the kept account.
    std::map<std::string, std::string> data = account.save;
    // An account without a save says so with an empty save at revision 0.
    if (!data.count("profile0")) data["profile0"] = "";
    data["player_id"] = accountId;
    data["username"] = "Player " + accountId;
    data["email"] = "0";
    data["steam"] = store || !account.storeUserId.empty() ? "1" : "0";
    std::string session = "dev-session-" + std::to_string(nextSession_++);
    sessions_[session] = accountId;
    return std::make_unique<LoginResultMessage>(std::move(session), account.revision, std::move(data));
}

// A null result means the request is not an account request, and the caller goes on to its other
// handlers.
std::unique_ptr<ServerMessage> DevAccounts::answer(const ServerMessage& request) {
    const auto* fields = dynamic_cast<const FieldMessage*>(&request);
    if (!fields) return nullptr;
    switch (request.getMessageId()) {
    case LoginWithSessionMessage::kMessageId: {
        // This login carries its session in text field 1; the other session requests below have it
        // in field 0.
        const std::string accountId = accountOfSession(fields->text(1));
        if (accountId.empty()) return invalidSession();
        return signIn(accountId, false);
    }
    case LoginWithSteamMessage::kMessageId: {
        const std::string storeUser = fields->text(1);
        // A store user is a positive number and comes with its ticket; "0" or no ticket is nobody.
        const bool known = !storeUser.empty() && storeUser != "0" &&
                           storeUser.find_first_not_of("0123456789") == std::string::npos && !fields->text(2).empty();
        if (!known) return std::make_unique<ErrorMessage>(1, "No store account.");
        // storeUser is not empty here, so accounts without a store link cannot match.
        std::string accountId;
        for (const auto& [id, account] : accounts_)
            if (account.storeUserId == storeUser) accountId = id;
        if (accountId.empty()) {
            // The first store sign-in makes the account.
            while (accounts_.count(std::to_string(nextAccount_))) ++nextAccount_;
            // The counter starts at 1 in every run, so the loop above steps over ids loaded from
            // the file: with "1" and "2" kept, the new account is "3" and the counter moves on to
            // 4.
            accountId = std::to_string(nextAccount_++);
            accounts_[accountId].storeUserId = storeUser;
            keep();
        }
        return signIn(accountId, true);
    }
    case LinkSteamMessage::kMessageId: {
        const std::string accountId = accountOfSession(fields->text(0));
        if (accountId.empty()) return invalidSession();
        accounts_[accountId].storeUserId = fields->text(1);
        keep();
        return result(1);
    }
    case SaveUserDataMessage::kMessageId: {
        const std::string accountId = accountOfSession(fields->text(0));
        if (accountId.empty()) return invalidSession();
        // An equal revision is refused as well: with 4 kept, 3 and 4 are answered with false and
        // the kept 4, and 5 is stored. An account still at revision 0 takes any revision.
        Account& account = accounts_[accountId];
        // An older revision than the kept one is not stored over it.
        if (fields->number(1) <= account.revision && account.revision != 0)
            return std::make_unique<SaveUserDataResultMessage>(false, account.revision);
        account.revision = fields->number(1);
        // The save is replaced as a whole, not merged, so entries missing from the request are
        // gone afterwards.
        account.save = fields->field(2).texts;
        // Dropped before keeping, or the next sign-in would send it back to the game as part of
        // the save.
        account.save.erase("logout");
        keep();
        return std::make_unique<SaveUserDataResultMessage>(true, account.revision);
    }
    case DeletePlayerRequest::kMessageId: {
        const std::string accountId = accountOfSession(fields->text(0));
        if (accountId.empty()) return invalidSession();
        accounts_.erase(accountId);
        // All sessions of the account go, not just the asking one; signIn() on a leftover session
        // would create the account again, empty.
        for (auto it = sessions_.begin(); it != sessions_.end();)
            it = it->second == accountId ? sessions_.erase(it) : std::next(it);
        keep();
        return result(1);
    }
    // Only the session is checked; no account data changes.
    case ResetSocialDataRequest::kMessageId:
        return accountOfSession(fields->text(0)).empty() ? invalidSession() : result(1);
    default: return nullptr;
    }
}

// Uses find, not operator[], so asking about an unknown id does not create an account. An account
// that has never saved also gives 0.
uint32_t DevAccounts::revisionOf(const std::string& accountId) const {
    auto it = accounts_.find(accountId);
    return it == accounts_.end() ? 0 : it->second.revision;
}

std::map<std::string, std::string> DevAccounts::saveOf(const std::string& accountId) const {
    auto it = accounts_.find(accountId);
    return it == accounts_.end() ? std::map<std::string, std::string>() : it->second.save;
}

void DevAccounts::load() {
    if (stateFile_.empty()) return;
    std::ifstream file(stateFile_, std::ios::binary);
    if (!file) return;
    // One byte more than the limit, so a file that is too large shows itself by filling the
    // buffer: reading 67108865 bytes means it is over 67108864.
    std::string bytes(kMaxStateBytes + 1, '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<size_t>(file.gcount()));
    if (bytes.size() > kMaxStateBytes) return;
    DataBuffer buffer(bytes.data(), static_cast<unsigned>(bytes.size()));
    std::unique_ptr<ServerMessage> kept = ServerMessage::createFromBuffer(buffer, ServerMessage::kProtocolVersion);
    auto* state = dynamic_cast<LoginResultMessage*>(kept.get());
    if (!state) return;
    for (const auto& [key, value] : state->getData()) {
        // Cuts at the first separator: "demo", a newline and "save:day" give account "demo" and
        // the save entry "day". Other words after the separator are ignored.
        const size_t cut = key.find(kSeparator);
        if (cut == std::string::npos) continue;
        Account& account = accounts_[key.substr(0, cut)];
        const std::string what = key.substr(cut + 1);
        if (what == "store") account.storeUserId = value;
        else if (what == "revision") account.revision = static_cast<uint32_t>(std::strtoul(value.c_str(), nullptr, 10));
        else if (what.rfind("save:", 0) == 0) account.save[what.substr(5)] = value;
    }
}

void DevAccounts::keep() const {
    if (stateFile_.empty()) return;
    // The kept accounts carry no session: a restarted server asks for a new sign-in.
    std::map<std::string, std::string> entries;
    for (const auto& [id, account] : accounts_) {
        entries[id + kSeparator + "store"] = account.storeUserId;
        entries[id + kSeparator + "revision"] = std::to_string(account.revision);
        for (const auto& [key, value] : account.save) entries[id + kSeparator + "save:" + key] = value;
    }
    // The file is a serialized login result used as a container for the text map; load() reads
    // only the map, so the empty session and revision 0 carry no meaning.
    std::unique_ptr<DataBuffer> bytes = LoginResultMessage("", 0, std::move(entries)).serialize();
    // Written beside the real file and renamed over it only after a successful flush, so a failed
    // write leaves the last good state in place.
    const std::string temporary = stateFile_ + ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes->data), bytes->length);
        if (!file.flush()) return;
    }
    std::rename(temporary.c_str(), stateFile_.c_str());
}

}  // namespace dev_server
