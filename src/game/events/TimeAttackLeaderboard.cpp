/*
 * Spaces out leaderboard requests and announces the result with an event that carries no data, so
 * listeners read the board through data(). A call within the interval announces at once, inside
 * load itself, so listeners must be registered before calling it.
 */
#include "game/events/TimeAttackLeaderboard.h"

#include "core/RemoteConfig.h"
#include "engine/events/EventDispatcher.h"
#include "engine/services/Director.h"
#include "game/net/ServerAPI.h"

namespace time_attack_leaderboard_detail {

// The time-attack board is asked for at most every half hour.
constexpr uint32_t kLeaderboardInterval = 1800;
constexpr const char* kLeaderboardLoaded = "LOAD_LEADERBOARD";

void announceLeaderboard() {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kLeaderboardLoaded);
}

}  // namespace time_attack_leaderboard_detail

void TimeAttackLeaderboard::load(ServerAPI& server) {
    using namespace time_attack_leaderboard_detail;
    const uint32_t now = getServerTime();
    if (now - lastRequest_ <= kLeaderboardInterval) {
        announceLeaderboard();
        return;
    }
    // Stamped before the answer arrives, so further calls while the request runs do not send
    // another.
    lastRequest_ = now;
    const std::weak_ptr<LeaderboardData> board = data_;
    ServerAPI* api = &server;
    server.loadLeaderboardScores([board, api](bool) {
        if (const std::shared_ptr<LeaderboardData> live = board.lock()) *live = api->getLeaderboardScores();
        announceLeaderboard();
    });
}
