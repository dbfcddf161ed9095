#pragma once
// The configuration the game server sends (seasonal switches and dates, feature switches, texts) and the
// server-adjusted clock of the whole game. One instance (engine::Singleton); load() reads the cache "rc.dat"
// from the writable folder at start-up, so a configuration younger than an hour is there before the server
// answers. The splash sequence calls request() at every start; scenes read keys through
// getString / getRemoteConfigBool and test isEmpty() to see whether a configuration has arrived.
//
// getServerTime() is the one reading of "now" in the game: the local Unix time plus an offset that every
// configuration answer corrects towards the server's own clock. Tests fix the local time with setLocalClock.
//
// The cache: checksum of the plain message (u32), the answer's server time (u32), then the configuration
// message (id byte 39, entry count, per entry key / value / type texts, server time) enciphered with RC4
// under the cache key of the settings. A missing, stale, damaged or undecipherable cache is ignored.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "core/RemoteConfigTransport.h"
#include "engine/base/Singleton.h"
#include "engine/base/Value.h"

class RemoteConfig : public engine::Singleton<RemoteConfig> {
public:
    static constexpr uint32_t kRefreshIntervalSeconds = 3600;
    static constexpr int kConnectTimeoutSeconds = 10;
    static constexpr const char* kCacheFileName = "rc.dat";
    // A larger cache is not ours and is not read; a real one is a few kilobytes.
    static constexpr size_t kMaxCacheFileSize = 1024 * 1024;
    // Message identifiers of the configuration request and of its answer.
    static constexpr uint8_t kRequestMessageId = 38;
    static constexpr uint8_t kAnswerMessageId = 39;

    virtual ~RemoteConfig();

    // Takes the configuration from the cache "rc.dat" when it is younger than the refresh interval (start-up,
    // after the settings, which hold the cache key). A missing, stale or damaged cache changes nothing.
    void load();

    // Asks the server for the configuration unless the one held is younger than the refresh interval (then
    // `completion(true)` runs at once). Otherwise the values are cleared and the request sent; `completion`
    // gets false when no answer came at all, true for a configuration or an error answer (which leaves the
    // configuration empty, so every remotely switched feature is off).
    void request(std::function<void(bool)> completion);

    // The value as text; empty when the key is absent.
    std::string getString(const std::string& key) const;
    // The value as a switch; false when the key is absent.
    bool getBool(const std::string& key) const;
    // True until a configuration has arrived (or after it was cleared).
    bool isEmpty() const { return values_.empty(); }
    // Forgets the values (a long absence, a game reset).
    void clearValues() { values_.clear(); }
    // The server time carried by the configuration in use (or by the cache); 0 before any.
    uint32_t getLastAnswerTime() const { return lastAnswerTime_; }
    const engine::ValueMap& getValues() const { return values_; }

    // Takes these values as the configuration in use, from no server and into no cache (a separate
    // configuration a rules test fills and hands to its rules).
    void useValues(engine::ValueMap values) { values_ = std::move(values); }
    // Replaces how the request reaches the server (the server connection, or a fake in tests).
    void setTransport(std::unique_ptr<RemoteConfigTransport> transport);

private:
    friend class engine::Singleton<RemoteConfig>;
    RemoteConfig();
    void writeCache() const;
    void handleAnswer(const RemoteConfigTransport::Answer& answer, uint64_t startMs,
                      const std::function<void(bool)>& completion);

    uint32_t refreshInterval_ = kRefreshIntervalSeconds;
    engine::ValueMap values_;
    uint32_t lastAnswerTime_ = 0;
    std::unique_ptr<RemoteConfigTransport> transport_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The server-adjusted current Unix time in seconds: the clock of the whole game.
uint32_t getServerTime();
// Where the local time comes from: the system clock, or `clock` (tests). An empty function restores the
// system clock.
void setLocalClock(std::function<int64_t()> clock);
// The seconds added to the local time. It starts at 0, changes only when a configuration answer arrives and
// is never stored; setting it is for tests.
int32_t getServerClockOffset();
void setServerClockOffset(int32_t offset);

std::string getRemoteConfigString(const std::string& key);
bool getRemoteConfigBool(const std::string& key);

// The texts that identify this build to the server.
// getAppVersionString is "major.minor.patch (build)" from the project version and the build number CMake
// passes in (cache variable FORNALIA_BUILD_NUMBER).
std::string getPlatformName();
std::string getAppVersionString();
