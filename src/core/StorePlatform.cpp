#include "core/StorePlatform.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "core/PlayerProfile.h"
#include "core/SharedConstants.h"
#include "core/SteamStatsAndAchievements.h"
#include "core/StorePlatformListener.h"
#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "platform/StoreClient.h"
#include "platform/StoreLeaderboards.h"

namespace store_platform_detail {

// Whether the platform is up, and its helper. A singleton so that a test's reset drops it before the store
// client it was made with (it asks for the client in its constructor, so the client outlives it).
class Session : public engine::Singleton<Session> {
public:
    bool up = false;
    std::unique_ptr<SteamStatsAndAchievements> helper;

private:
    friend class engine::Singleton<Session>;
    Session() { platform::StoreClient::getInstance(); }
};

// Each listener in registration order; one that leaves while others hear the news is skipped.
template <class Call>
void tellListeners(Call call) {
    const std::vector<StorePlatformListener*> snapshot = StorePlatformListener::getListeners();
    for (StorePlatformListener* listener : snapshot) {
        const auto& now = StorePlatformListener::getListeners();
        if (std::find(now.begin(), now.end(), listener) != now.end()) call(*listener);
    }
}

std::string toHex(const std::vector<uint8_t>& bytes) {
    static const char* const kDigits = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (uint8_t byte : bytes) {
        text.push_back(kDigits[byte >> 4]);
        text.push_back(kDigits[byte & 0x0f]);
    }
    return text;
}

}  // namespace store_platform_detail

void initSteam() {
    namespace d = store_platform_detail;
    d::Session* session = d::Session::getInstance();
    const bool started = platform::StoreClient::getInstance().init();
    engine::log(started ? "Steam Initialized!" : "Steam Failed to Initialize!");
    if (!started) {
        session->up = false;
        session->helper.reset();
        d::tellListeners([](StorePlatformListener& listener) { listener.onLoggedOut(); });
        return;
    }
    // A restart at the splash scene starts the platform again: the running client and its helper stay.
    if (!session->helper)
        session->helper = std::make_unique<SteamStatsAndAchievements>(platform::StoreClient::getInstance());
    session->up = true;
    d::tellListeners([](StorePlatformListener& listener) { listener.onLoggedIn(); });
}

void shutdownSteam() {
    namespace d = store_platform_detail;
    d::Session* session = d::Session::getInstance();
    if (!session->up) return;
    session->up = false;
    session->helper.reset();
    platform::StoreClient::getInstance().shutdown();
    d::tellListeners([](StorePlatformListener& listener) { listener.onLoggedOut(); });
}

bool isSteamUp() { return store_platform_detail::Session::getInstance()->up; }

void runSteamCallbacks() { platform::StoreClient::getInstance().runCallbacks(); }

SteamStatsAndAchievements* getSteamStatsHelper() {
    store_platform_detail::Session* session = store_platform_detail::Session::getInstance();
    return session->up ? session->helper.get() : nullptr;
}

std::string getSteamAuthTicketHex() {
    SteamStatsAndAchievements* helper = getSteamStatsHelper();
    if (!helper) return std::string();
    const std::vector<uint8_t> ticket = helper->newAuthTicket();
    // Only the size: the ticket signs the player in and stays out of every log.
    engine::log("Steam ticket: %zu bytes", ticket.size());
    return store_platform_detail::toHex(ticket);
}

std::string getSteamAppIdString() {
    SteamStatsAndAchievements* helper = getSteamStatsHelper();
    if (!helper) return std::string();
    return std::to_string(static_cast<int64_t>(helper->gameId()));
}

void setSteamAchievementProgress(const std::string& storeName, float percent) {
    SteamStatsAndAchievements* helper = getSteamStatsHelper();
    if (!helper || !(percent >= 100.0f)) return;
    // Some callers name an achievement by the game's own name: the store knows it by its store name.
    const auto& names = achievementNameMap();
    const auto internal = names.find(storeName);
    helper->unlockAchievement(internal == names.end() ? storeName : internal->second);
}

void uploadSteamLeaderboardScore(const std::string& leaderboardName, int32_t score) {
    SteamStatsAndAchievements* helper = getSteamStatsHelper();
    if (!helper) return;
    const platform::LeaderboardHandle board = helper->leaderboardHandle(leaderboardName);
    if (board == 0) return;
    platform::StoreClient::getInstance().leaderboards().uploadScore(board, platform::LeaderboardUploadMethod::KeepBest,
                                                                    score);
}

void addToSteamLeaderboardTotal(const std::string& leaderboardName, int32_t amount) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setScoreTable(profile->getScoreTable(leaderboardName) + static_cast<uint32_t>(amount), leaderboardName);
    uploadSteamLeaderboardScore(leaderboardName, static_cast<int32_t>(profile->getScoreTable(leaderboardName)));
}

bool openSteamStorePage(uint32_t appId) {
    if (!getSteamStatsHelper()) return false;
    platform::StoreClient& client = platform::StoreClient::getInstance();
    if (!client.isOverlayEnabled()) return false;
    client.activateOverlayToStore(appId);
    return true;
}
