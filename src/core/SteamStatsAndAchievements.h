#pragma once
// The store platform's statistics helper, made by the store glue (StorePlatform.h) while the platform is up.
// On creation it asks the store client for the user's statistics and looks up the three leaderboards
// ("Superb Pizzas", "Days Open", "Best Day Pizzas"); their answers arrive when the store is pumped. Until
// the statistics have arrived, unlocks are kept and sent when they arrive. It also holds the one live authentication ticket: a new
// ticket cancels the one before, and the helper's end cancels the last.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/StoreTypes.h"
#include "platform/StoreUserStats.h"

namespace platform {
class StoreClient;
}

class SteamStatsAndAchievements : public platform::StoreUserStats::Listener {
public:
    static constexpr const char* kSuperbPizzasBoard = "Superb Pizzas";
    static constexpr const char* kDaysOpenBoard = "Days Open";
    static constexpr const char* kBestDayPizzasBoard = "Best Day Pizzas";

    // One achievement as the store describes it.
    struct Achievement {
        std::string apiName;
        std::string name;         // display name, at most 128 characters
        std::string description;  // at most 256 characters
        bool achieved = false;
    };

    explicit SteamStatsAndAchievements(platform::StoreClient& client);
    ~SteamStatsAndAchievements() override;
    SteamStatsAndAchievements(const SteamStatsAndAchievements&) = delete;
    SteamStatsAndAchievements& operator=(const SteamStatsAndAchievements&) = delete;

    bool statsReceived() const { return statsReceived_; }
    // Unlocks and stores one of the game's own achievements (by its store name; any other name is refused and
    // logged, false). Before the statistics have arrived the unlock is kept and applied when they do.
    bool unlockAchievement(const std::string& storeName);
    static bool isOwnAchievement(const std::string& storeName);
    // The handle found for a board, 0 while its lookup has not answered (or it failed).
    platform::LeaderboardHandle leaderboardHandle(const std::string& name) const;
    // A new ticket's bytes (empty when the client cannot give one); the previous ticket is cancelled.
    std::vector<uint8_t> newAuthTicket();
    uint32_t authTicketHandle() const { return ticketHandle_; }
    const std::vector<Achievement>& achievements() const { return achievements_; }
    uint64_t gameId() const { return gameId_; }

    void onUserStatsReceived(uint32_t appId, platform::StoreResult result) override;
    void onUserStatsStored(uint32_t appId, platform::StoreResult result) override;
    void onAchievementStored(uint32_t appId, const std::string& name) override;

private:
    void findLeaderboard(const std::string& name);

    platform::StoreClient& client_;
    uint64_t gameId_ = 0;
    uint32_t ticketHandle_ = 0;
    std::vector<Achievement> achievements_;
    bool statsReceived_ = false;
    std::set<std::string> earlyUnlocks_;  // the game's own names only, so never more than it has
    std::map<std::string, platform::LeaderboardHandle> leaderboards_;
    std::vector<platform::StoreCallId> pendingLookups_;
};
