#pragma once
// The store's achievements and statistics for the local account. Owned by StoreClient and reached through
// StoreClient::userStats(). The game asks for the current values once (requestCurrentStats); until that
// answer has been delivered every read and write is refused, as the store does. Writes change the values in
// memory; storeStats() saves them to the client's "stats.txt" and announces it. The file keeps a good copy as
// every saved file of the game does (engine::KeptFile): a damaged or oversized one is set aside, never
// written over. Answers go to
// the registered listeners at the next StoreClient::runCallbacks(), each tagged with the application id so
// that a listener can ignore answers that are not for it.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/services/KeptFile.h"
#include "platform/StoreTypes.h"

namespace platform {

class StoreClient;

class StoreUserStats {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void onUserStatsReceived(uint32_t appId, StoreResult result) {}
        virtual void onUserStatsStored(uint32_t appId, StoreResult result) {}
        // Once per achievement unlocked since the previous store.
        virtual void onAchievementStored(uint32_t appId, const std::string& name) {}
    };

    explicit StoreUserStats(StoreClient& client);

    // Listeners stay registered across shutdowns; removing one also stops answers already queued for it.
    void addListener(Listener* listener);
    void removeListener(Listener* listener);

    // Asks for the saved values; the answer is onUserStatsReceived. False when the client is not running.
    bool requestCurrentStats();
    bool statsReceived() const { return received_; }

    // False when the values have not arrived or the name is not usable (empty, longer than 128 bytes, or holding
    // a tab or newline).
    bool getAchievement(const std::string& name, bool& achieved) const;
    bool setAchievement(const std::string& name);
    bool clearAchievement(const std::string& name);
    // The achievement's "name" attribute is its API name; other attributes are empty.
    std::string getAchievementDisplayAttribute(const std::string& name, const std::string& key) const;

    // A statistic never set reads as 0.
    bool getStat(const std::string& name, int32_t& value) const;
    bool getStat(const std::string& name, float& value) const;
    bool setStat(const std::string& name, int32_t value);
    bool setStat(const std::string& name, float value);

    // Saves the values; answers onUserStatsStored (Fail when the file could not be written) and, after a
    // successful save, onAchievementStored for each newly unlocked achievement.
    bool storeStats();

private:
    friend class StoreClient;
    void open(const std::string& filePath);
    void close();
    bool usable(const std::string& name) const;
    std::string serialise() const;
    void deliver(const std::function<void(Listener&)>& call);

    StoreClient& client_;
    std::vector<Listener*> listeners_;
    std::string filePath_;
    std::unique_ptr<engine::KeptFile> file_;  // while open
    bool received_ = false;
    std::set<std::string> achievements_;
    std::set<std::string> storedAchievements_;  // as last saved
    std::map<std::string, int32_t> intStats_;
    std::map<std::string, float> floatStats_;
};

}  // namespace platform
