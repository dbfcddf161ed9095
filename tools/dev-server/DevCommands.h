#pragma once
// The development server's waiting commands: what the game server keeps for an account or a statistics user
// until the title asks, each handed out once. The names come from data/tables/serverCommands.csv, the same
// table the game reads, so a command queued by its kind ("gift_funds") reaches the game under the name it
// knows. Kept in the state folder when there is one, and read again before every answer, so a command queued
// by another run of the program (--queue) reaches a server that is already running. The time-attack rank
// rewards wait here too: listed on every ask until the account claims them. Not thread-safe: the server holds
// its lock around calls.
#include <cstdint>
#include <string>
#include <vector>

#include "game/net/ServerCommandTable.h"

namespace dev_server {

class DevCommands {
public:
    enum class Family { General, Custom, OfferWall, RankReward };
    struct Entry {
        std::string owner;
        Family family = Family::General;
        std::string name;   // general and offer-wall: the command's name; custom: the type; rank reward: its code
        std::string key;    // custom: the profile key or the custom command's name; rank reward: its id
        std::string value;  // rank reward: the place that earned it
    };
    // A rank reward as the rewards answer lists it.
    struct RankReward {
        uint32_t id = 0;
        uint32_t place = 0;
        std::string code;
    };
    // Who a command waits for: an account, or a statistics user ("*": the first one who asks).
    static std::string accountOwner(const std::string& accountId) { return "account:" + accountId; }
    static std::string userOwner(const std::string& userId) { return "user:" + userId; }

    // `stateFile`: where the queue is kept (empty: in memory only).
    DevCommands(std::string stateFile, ServerCommandTable table);

    // Queues a command for `owner` ("account:ID", "user:N" or "user:*"; a bare ID means an account) by its
    // kind: a general or offer-wall kind of the table with a whole-number value, "int:KEY", "bool:KEY" or
    // "string:KEY" for a typed write, "custom" for the store achievement named by the value, or
    // "rank_reward" for a time-attack rank reward of the place 1 to 3 the value names (the place's stand, code
    // "d341" to "d343"; accounts only). False, and nothing queued, for an unknown kind or a value that is no
    // number or out of range.
    bool queue(const std::string& owner, const std::string& kind, const std::string& value);
    // Takes what waits for the owner in one family (and, for a statistics user, what waits for "*").
    std::vector<Entry> take(const std::string& owner, Family family);
    // The rank rewards waiting for the account, in the order queued; they stay until claimed.
    std::vector<RankReward> rankRewards(const std::string& accountOwner);
    // Claims rewards of the account: true, and all of them gone, only when every id (at least one) waits for
    // it; otherwise nothing changes.
    bool claimRankRewards(const std::string& accountOwner, const std::vector<uint32_t>& ids);
    // What the demo queues: 500 funds, 20 gems and topping 6 for the demo account, and a typed write and an
    // offer-wall reward for the first statistics user.
    void addDemo(const std::string& demoAccount);
    size_t waiting() const { return entries_.size(); }

    // The table as the development server reads it (data/tables in the source tree); empty when unreadable.
    static ServerCommandTable readTable();

private:
    void load();
    void keep() const;

    std::string stateFile_;
    ServerCommandTable table_;
    std::vector<Entry> entries_;
};

}  // namespace dev_server
