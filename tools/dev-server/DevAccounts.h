#pragma once
// The development server's accounts: who signed in with which store account, the sessions it handed out, and
// each account's cloud save with its data revision. A store sign-in makes an account the first time; a session
// sign-in finds the account of a session this server handed out; a save goes to the session's account. Sessions
// live only while the server runs (a restarted server asks the player to sign in again); the accounts and their
// saves are kept in the state folder when one is given. Not thread-safe: the server holds its lock around calls.
//
// With the demo switched on there is an account "demo" whose session is "dev-demo-session" and whose cloud save
// is a day-9 game at revision 4, packed by the game's own profile code.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

class ServerMessage;

namespace dev_server {

class DevAccounts {
public:
    static constexpr const char* kDemoAccount = "demo";
    static constexpr const char* kDemoSession = "dev-demo-session";
    static constexpr uint32_t kDemoDay = 9;
    static constexpr uint32_t kDemoRevision = 4;
    // The error codes the game reads: a session it does not know.
    static constexpr int kInvalidSessionCode = 4;

    // `stateFile`: where the accounts are kept between runs (empty: in memory only).
    explicit DevAccounts(std::string stateFile);

    // Adds the demo account (its save packed now).
    void addDemo();
    // The answer to an account request (logins, the store link, saves, deletion, the social reset); none for
    // any other kind.
    std::unique_ptr<ServerMessage> answer(const ServerMessage& request);

    // The account a session this server handed out belongs to; empty for any other session.
    std::string accountOfSession(const std::string& session) const;
    // Whether some session of this run belongs to the account (a request by the public account id is answered
    // only then).
    bool hasLiveSession(const std::string& accountId) const;

    // The account's save revision and entries (tests and the demo check); revision 0 and none for no account.
    uint32_t revisionOf(const std::string& accountId) const;
    std::map<std::string, std::string> saveOf(const std::string& accountId) const;

private:
    struct Account {
        std::string storeUserId;
        uint32_t revision = 0;
        std::map<std::string, std::string> save;
    };
    std::unique_ptr<ServerMessage> signIn(const std::string& accountId, bool store);
    void load();
    void keep() const;

    std::string stateFile_;
    std::map<std::string, Account> accounts_;
    std::map<std::string, std::string> sessions_;  // session -> account id
    uint32_t nextAccount_ = 1;
    uint32_t nextSession_ = 1;
};

// The packed profile storage ("profile0" without its "gz") of a game on `day`, made by the game's profile code.
std::string packedDemoProfile(uint32_t day);

}  // namespace dev_server
