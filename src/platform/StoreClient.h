#pragma once
// Our stand-in for the store platform's client. It plays the part of a store that is always signed in with
// one local account: a stable user id kept in the writable folder, the OS user name as the persona name,
// authentication tickets of random bytes, and achievements, statistics and leaderboards kept in files under
// "store/" in the writable folder (see StoreUserStats and StoreLeaderboards). One process-wide instance
// (getInstance) serves the game; tests may make their own on a folder of their choice. Answers are queued
// and delivered by runCallbacks(), which the title and counter scenes call once per frame — never inside
// the call that asked. Setting FORNALIA_STORE=off (environment or settings.ini) makes init() report that
// the store is not running, as when the store application is closed.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Singleton.h"
#include "platform/StoreCallbackQueue.h"
#include "platform/StoreTypes.h"

namespace platform {

class StoreUserStats;
class StoreLeaderboards;

class StoreClient : public engine::Singleton<StoreClient> {
public:
    // The application id under which the game is known to the store.
    static constexpr uint32_t kAppId = 2841230;

    static StoreClient& getInstance() { return *Singleton::getInstance(); }

    // `dataFolder`: where the store keeps its files; empty means "store/" inside the writable folder,
    // looked up when init() runs.
    explicit StoreClient(std::string dataFolder = "");
    ~StoreClient();
    StoreClient(const StoreClient&) = delete;
    StoreClient& operator=(const StoreClient&) = delete;

    // Starts the client: loads (or makes) the user id and the saved statistics and leaderboards. False when
    // the store is switched off or its folder cannot be used. Calling it while running changes nothing.
    bool init();
    // Stops the client; queued answers are dropped and tickets cancelled.
    void shutdown();
    bool isRunning() const { return running_; }
    // The one local account is always signed in while the client runs.
    bool isLoggedOn() const { return running_; }

    uint32_t getAppId() const { return kAppId; }
    // 0 when not running.
    uint64_t getUserId() const { return running_ ? userId_ : 0; }
    // The OS user name ("Player" when it cannot be found).
    std::string getPersonaName() const;

    // A new authentication ticket: fills `ticket` with its bytes and returns its handle (0 and no bytes
    // when not running). The ticket stays valid until cancelled or the client shuts down.
    uint32_t getAuthSessionTicket(std::vector<uint8_t>& ticket);
    // False when the handle is not a live ticket.
    bool cancelAuthTicket(uint32_t handle);

    // There is no in-game overlay: callers fall back to opening pages in the web browser.
    bool isOverlayEnabled() const { return false; }
    // Logs the request only.
    void activateOverlayToStore(uint32_t appId);

    StoreUserStats& userStats() { return *userStats_; }
    StoreLeaderboards& leaderboards() { return *leaderboards_; }

    // Delivers the answers queued before this call.
    void runCallbacks() { queue_.runCallbacks(); }
    // Withdraws one queued answer (its asker went away).
    bool cancelCall(StoreCallId id) { return queue_.cancel(id); }
    StoreCallbackQueue& callbackQueue() { return queue_; }

    // The folder in use ("" before the first init() with no folder given).
    const std::string& dataFolder() const { return dataFolder_; }

private:
    friend class engine::Singleton<StoreClient>;
    bool loadOrCreateUserId();

    std::string dataFolder_;
    bool running_ = false;
    uint64_t userId_ = 0;
    uint32_t nextTicket_ = 1;
    std::set<uint32_t> liveTickets_;
    StoreCallbackQueue queue_;
    std::unique_ptr<StoreUserStats> userStats_;
    std::unique_ptr<StoreLeaderboards> leaderboards_;
};

}  // namespace platform
