#pragma once
// The development server's answers: what a stand-in for the game and analytics servers says to each request, so
// the game can be played and tested against real HTTP on this machine. answer() takes one request body (an
// envelope) and gives the answer body (an envelope) and one log line: the path, the kind's number and class,
// never a field (a request can hold a session, a store ticket or a password).
//
// It reads none of the game's singletons: the clock and the checksum constant are given. The program
// (fornalia-dev-server) serves it over cpp-httplib; the tests' loopback server (tests/support/LoopbackServer.h)
// runs the same answers on a free 127.0.0.1 port, and may replace the answer to a kind.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class ServerMessage;

namespace dev_server {

class DevAccounts;
class DevCommands;

struct Options {
    // The version check says an update is out (the splash then shows its notice).
    bool updateAvailable = false;
    // Where the accounts and their cloud saves are kept between runs; empty: in memory only.
    std::string stateFolder;
    // Adds the demo account (DevAccounts::kDemoAccount) with its day-9 cloud save, and queues its commands
    // (DevCommands::addDemo).
    bool demo = false;
    uint32_t checksumConstant = 0;
    // Unix seconds now; the system clock when empty.
    std::function<int64_t()> clock;
};

// One configuration row the server hands out: key, value and type. "today+N" / "today-N" values are dates
// (month/day) N days from the server's today.
struct ConfigRow {
    const char* key;
    const char* value;
    const char* type;
};
const std::vector<ConfigRow>& configurationRows();

class DevServer {
public:
    // A replacement answer for one kind: given the request, the answer (none: the server's own).
    using Override = std::function<std::unique_ptr<ServerMessage>(const ServerMessage& request)>;

    explicit DevServer(Options options);
    ~DevServer();

    // The answer body to a request body posted to `path` ("/game" or "/analytics"); `logLine` gets the request's
    // one line.
    std::string answer(const std::string& path, const std::string& body, std::string& logLine);

    // Replaces the answer to requests of `kind` (thread-safe).
    void overrideAnswer(uint8_t kind, Override answer);
    // The kinds received so far, in order (thread-safe).
    std::vector<uint8_t> receivedKinds() const;
    size_t count(uint8_t kind) const;
    // Queues a command for an account or a statistics user (DevCommands::queue; thread-safe).
    bool queueCommand(const std::string& owner, const std::string& kind, const std::string& value);
    // The cloud save of an account and its revision (thread-safe).
    uint32_t revisionOf(const std::string& accountId) const;
    std::map<std::string, std::string> saveOf(const std::string& accountId) const;

private:
    std::unique_ptr<ServerMessage> answerFor(const ServerMessage& request);
    // The statistics server's answers (activation, the statistics session, batches); none for other kinds.
    std::unique_ptr<ServerMessage> answerStatistics(const ServerMessage& request);
    // The waiting commands of the requester, handed out once; none for any other kind.
    std::unique_ptr<ServerMessage> answerCommands(const ServerMessage& request);
    // The time-attack rank rewards of the session's account: the list, and the claim; none for other kinds.
    std::unique_ptr<ServerMessage> answerRankRewards(const ServerMessage& request);
    std::string seal(const ServerMessage& message) const;
    std::string sealBytes(const std::vector<uint8_t>& plain) const;
    int64_t now() const;

    Options options_;
    mutable std::mutex mutex_;
    std::map<uint8_t, Override> overrides_;
    std::vector<uint8_t> received_;
    std::unique_ptr<DevAccounts> accounts_;
    std::unique_ptr<DevCommands> commands_;
    uint32_t nextUserId_ = 1000;
};

}  // namespace dev_server
