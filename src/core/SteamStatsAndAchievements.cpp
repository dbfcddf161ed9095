/*
 * Mirrors the user's achievements and leaderboard handles from the store client, whose answers
 * come back through callbacks. The arrival of the statistics is the turning point: unlocks before
 * it collect in a set, and onUserStatsReceived applies that set, while later ones go straight to
 * the store. The client must outlive this object, because the destructor still calls it to
 * withdraw the listener, the lookups and the ticket.
 */
#include "core/SteamStatsAndAchievements.h"

#include <algorithm>

#include "core/SharedConstants.h"
#include "engine/base/Log.h"
#include "platform/StoreClient.h"
#include "platform/StoreLeaderboards.h"

namespace steam_stats_detail {
// Both limits count bytes, since they are applied with substr on a std::string.
constexpr size_t kNameLimit = 128;
constexpr size_t kDescriptionLimit = 256;
}  // namespace steam_stats_detail

SteamStatsAndAchievements::SteamStatsAndAchievements(platform::StoreClient& client)
    : client_(client), gameId_(client.getAppId()) {
    // Registration comes before the request so that no answer can arrive without a listener.
    client_.userStats().addListener(this);
    // Without a logged-on user nothing is requested here, so board handles stay 0.
    if (client_.isLoggedOn()) {
        client_.userStats().requestCurrentStats();
        findLeaderboard(kSuperbPizzasBoard);
        findLeaderboard(kDaysOpenBoard);
        findLeaderboard(kBestDayPizzasBoard);
    }
}

SteamStatsAndAchievements::~SteamStatsAndAchievements() {
    if (ticketHandle_ != 0) client_.cancelAuthTicket(ticketHandle_);
    client_.userStats().removeListener(this);
    // The lookup callbacks hold a raw pointer to this object, so one that ran after destruction
    // would write into freed memory. Ids are not removed when their lookup answers, so finished
    // calls are cancelled here too.
    for (platform::StoreCallId id : pendingLookups_) client_.cancelCall(id);
}

void SteamStatsAndAchievements::findLeaderboard(const std::string& name) {
    // The name is captured by value because the answer may come after the caller's string is gone.
    const platform::StoreCallId id =
        client_.leaderboards().findLeaderboard(name, [this, name](platform::LeaderboardHandle handle) {
            if (handle != 0) leaderboards_[name] = handle;
            else engine::log("Leaderboard could not be found");
        });
    // An id of 0 stands for no pending call, so there is nothing to cancel later.
    if (id != 0) pendingLookups_.push_back(id);
}

platform::LeaderboardHandle SteamStatsAndAchievements::leaderboardHandle(const std::string& name) const {
    auto it = leaderboards_.find(name);
    return it == leaderboards_.end() ? 0 : it->second;
}

std::vector<uint8_t> SteamStatsAndAchievements::newAuthTicket() {
    // One ticket is live at a time: the one a new login asks for replaces the last.
    if (ticketHandle_ != 0) client_.cancelAuthTicket(ticketHandle_);
    std::vector<uint8_t> ticket;
    ticketHandle_ = client_.getAuthSessionTicket(ticket);
    return ticket;
}

// Compares the map's values, not its keys: "achievement01" is accepted, while the internal
// "ACH_ZUZUZ" is not.
bool SteamStatsAndAchievements::isOwnAchievement(const std::string& storeName) {
    const auto& names = achievementNameMap();
    return std::any_of(names.begin(), names.end(), [&](const auto& entry) { return entry.second == storeName; });
}

bool SteamStatsAndAchievements::unlockAchievement(const std::string& storeName) {
    // Only the game's own achievements reach the store's file; the name may come from a server, so it is not
    // logged.
    if (!isOwnAchievement(storeName)) {
        engine::log("Store achievement refused: not one of the game's");
        return false;
    }
    if (!statsReceived_) {
        // The set drops repeats, so asking again for the same early unlock is not logged twice but
        // still returns true.
        if (earlyUnlocks_.insert(storeName).second)
            engine::log("Store achievement %s kept until the statistics arrive", storeName.c_str());
        return true;
    }
    // Here true means the store accepted the unlock; in the early branch above it means only that
    // the unlock was kept.
    if (!client_.userStats().setAchievement(storeName)) return false;
    client_.userStats().storeStats();
    return true;
}

void SteamStatsAndAchievements::onUserStatsReceived(uint32_t appId, platform::StoreResult result) {
    namespace d = steam_stats_detail;
    if (appId != gameId_) return;
    // A failed answer leaves the kept unlocks untouched, so a later successful one can still apply
    // them.
    if (result != platform::StoreResult::Ok) {
        engine::log("RequestStats - failed, %d", int(result));
        return;
    }
    engine::log("Received stats and achievements from Steam");
    statsReceived_ = true;
    // Statistics may arrive more than once; clearing first keeps the list from gaining duplicates.
    achievements_.clear();
    for (const auto& [internalName, storeName] : achievementNameMap()) {
        Achievement entry;
        entry.apiName = storeName;
        client_.userStats().getAchievement(storeName, entry.achieved);
        entry.name = client_.userStats().getAchievementDisplayAttribute(storeName, "name").substr(0, d::kNameLimit);
        entry.description =
            client_.userStats().getAchievementDisplayAttribute(storeName, "desc").substr(0, d::kDescriptionLimit);
        achievements_.push_back(std::move(entry));
    }
    // Unlocks that came before the statistics are applied now, stored once together.
    if (earlyUnlocks_.empty()) return;
    for (const std::string& storeName : earlyUnlocks_) client_.userStats().setAchievement(storeName);
    engine::log("Store achievements unlocked before the statistics arrived: %zu applied", earlyUnlocks_.size());
    earlyUnlocks_.clear();
    client_.userStats().storeStats();
    // The flags were read before the kept unlocks were applied, so they are read again; otherwise
    // those achievements would still show as not achieved.
    for (Achievement& entry : achievements_) client_.userStats().getAchievement(entry.apiName, entry.achieved);
}

void SteamStatsAndAchievements::onUserStatsStored(uint32_t appId, platform::StoreResult result) {
    if (appId != gameId_) return;
    if (result == platform::StoreResult::Ok) engine::log("Stored stats for Steam");
    else engine::log("StatsStored - failed, %d", int(result));
}

void SteamStatsAndAchievements::onAchievementStored(uint32_t appId, const std::string& name) {
    if (appId != gameId_) return;
    engine::log("Stored Achievement for Steam");
}
