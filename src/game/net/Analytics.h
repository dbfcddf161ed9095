#pragma once
// The statistics client of the game: one instance, created on first use (the splash's "Init analytics...") and
// kept until exit. It owns the statistics user id the statistics server hands out, collects what the game
// reports in two batches (the normal one, posted every 420 s once there is a user id, and the fast one with the
// first days' milestones and the finished days, posted 20 s after the last milestone), keeps the unsent batches
// in "analytics.bin" and "funnels.bin" so nothing is lost when the game closes, and sends a few messages at
// once. The running day's statistics record (DayStatsEvent) lives here and is filled from all over the game.
//
// Nothing goes to the statistics server and no statistics file is written unless the player allows data
// collection and a statistics server address is set (mayPost, the one gate); the diagnostic events and the
// profile upload obey it too. Without a user id the normal batch keeps only its newest 2,000 messages.
// Everything runs on the main loop: the counter, title, garden and night scenes call update() every frame.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/Price.h"
#include "engine/base/Ref.h"
#include "engine/base/Singleton.h"
#include "game/net/DayStatsEvent.h"

struct DayReceipt;
class AdvConsolidatedAnalyticsMessage;
class ServerMessage;

class Analytics : public engine::Ref, public engine::Singleton<Analytics> {
public:
    // The statistics data version: compared with the profile's, written into the cache files' envelopes.
    static constexpr uint32_t kDataVersion = 31;
    static constexpr float kBatchIntervalSeconds = 420.0f;
    static constexpr float kFastBatchIntervalSeconds = 20.0f;
    // Connect time-outs: the small messages sent at once, and the batches, files and the statistics session.
    static constexpr int kShortTimeoutSeconds = 15;
    static constexpr int kLongTimeoutSeconds = 30;
    static constexpr const char* kCacheFile = "analytics.bin";
    static constexpr const char* kFastCacheFile = "funnels.bin";
    // While no user id came, the normal batch keeps this many of its newest messages.
    static constexpr size_t kMostWaitingWithoutUser = 2000;
    // A cache or debug file larger than this is not ours and is not read.
    static constexpr size_t kMaxFileBytes = 16u * 1024 * 1024;

    ~Analytics() override;

    // ---- the client -------------------------------------------------------------------------------------
    // The one gate of everything meant for the statistics server: the player allows data collection and a
    // statistics server address is set.
    static bool mayPost();
    // Sends the text at once as one diagnostic event (no owner, the answer never looked at); logged here too.
    static void sendGenericEvent(const std::string& text);
    // Sends each of the save files' damage reports that core keeps (core/StorageDiagnostics.h) as a diagnostic
    // event. The start-up calls it once the profile is read; update() calls it every frame after that.
    static void sendStorageDiagnostics();

    // The statistics user id the server gave; 0 while there is none.
    uint32_t getUserId() const { return userId_; }
    // Takes an adopted profile's user id (the cloud save chosen over this computer's); nothing else changes.
    void setUserId(uint32_t userId) { userId_ = userId; }
    // Runs the two batch timers: the normal batch is due after 420 s (and then the fast one waits a frame),
    // the fast one after 20 s.
    void update(float dt);
    // Asks the statistics server for a user id, and tells it that the game's version changed.
    void activate();
    void reactivate();
    // Reports the player's A/B group (only with a user id).
    void sendTestGroup(const std::string& group);
    // Ties the account to the user id, in the fast batch.
    void registerSyncId(const std::string& accountId);
    // Queues a named event in the normal batch.
    void logGenericEvent(const std::string& text);
    // Post a batch when it may go: allowed, not empty, nothing in flight (and, for the normal one, a user id).
    void sendBatch();
    void sendFastBatch();
    // The answer handler of every request sent with this client as owner; the return value is not looked at.
    bool onServerMessage(ServerMessage* answer);
    // Write the normal and the fast batch to their cache files (the night, a received batch, the game going to
    // the background); read them back (start-up only).
    void saveCache();
    void saveFastCache();
    void loadCache();
    void loadFastCache();
    // Forgets the user: id 0, the normal batch, the day record and "analytics.bin" go; then starts afresh.
    void reset();
    // Upload "analytics.bin" or "profile.dat" as a debug file (server commands).
    void sendCacheFile();
    void sendProfileFile();
    // Asks for a statistics session (once per loading sequence).
    void startStatsSession();
    // Tells the server why the save was reset ("MANUAL_RESET", "LOG_OUT", "INTRO_BUILD").
    void sendResetDataLog(const std::string& reason, const std::string& accountId, uint32_t day);

    // ---- the day's record -------------------------------------------------------------------------------
    // The running day's record; none only between a reset's steps.
    DayStatsEvent* getDayStats() { return dayStats_.get(); }
    // The night books the day: revenue, tips, rent, refunds and supplies (expenses negative), profit, and the
    // player's funds and gems.
    void recordDayResults(const DayReceipt& receipt);
    // Closes the played day's record with the funds and gems the night opens on and starts the next day's.
    void finishDay(int32_t funds, int32_t gems);
    // Moves the finished days and the day's event logs into the fast batch and posts it.
    void flushDayEvents();
    // Files the record unfinished when it belongs to another day than the game's (a restart of the game, a
    // server command) and starts one for today.
    void closeDayIfChanged();

    // ---- counters ---------------------------------------------------------------------------------------
    // A rated pizza: counted; listed with its details when below the "Average" score band. Score (rounded),
    // the order's id, its slice count and flag byte, seconds per pizza since the order, the times the customer
    // was asked again, the normalised and the game's language code.
    void logZuzuzScore(int score, int orderId, int slices, int orderFlag, int secondsPerZuzuz, int repeats,
                       const std::string& normalisedLanguage, const std::string& gameLanguage);
    // Funds and gems spent and earned; quest funds; gems the server granted; gems of claimed achievements.
    // Entries of other currencies are ignored; entries of one currency add up.
    void logCurrencySpent(const Price& price);
    void logCurrencySpent(int32_t currency, int32_t amount) { logCurrencySpent(Price{{currency, amount}}); }
    void logCurrencyEarned(const Price& price);
    void logCurrencyEarned(int32_t currency, int32_t amount) { logCurrencyEarned(Price{{currency, amount}}); }
    void logQuestFunds(const Price& price);
    void logGemsGranted(const Price& price);
    void logAchievementGems(const Price& price);
    void logAchievementGems(int32_t gems) { logAchievementGems(Price{{Price::kGems, gems}}); }

    // ---- purchases: into the day's record while a day is played, else into the normal batch ---------------
    void logDecorationBought(int32_t day, const Price& price, const std::string& name, const std::string& category);
    void logUpgradeBought(int32_t day, const Price& price, const std::string& name);
    void logToppingBought(int32_t day, const Price& price, const std::string& name);
    void logRepairBought(int32_t day, const Price& price, const std::string& name);
    void logOvenBoosterBought(int32_t day, const Price& price);
    // How many purchases the night shop reported this run (its tests read it).
    int getShopPurchaseLogs() const { return shopPurchaseLogs_; }

    // ---- events -----------------------------------------------------------------------------------------
    // A step of the new player's first days. Queued only for a fresh install in the United States and only
    // above the highest point reported before; every call is remembered as the last point reported.
    void logFunnelPoint(int point);
    int getLastFunnelPoint() const { return lastFunnelPoint_; }
    // One food-truck session's end: outcome 1 (normal), 2 or 3 (any other value reports 3).
    void logFoodTruckSession(int session, int outcome);
    // One event-statistics record for the normal batch.
    void logEventStats(int attempt, int kind, const std::string& eventName, int session, int32_t value);
    // The generic-event popup's log: the first new story and up to three (task, progress) pairs.
    struct QuestTask {
        std::string id;
        uint32_t progress = 0;
    };
    void logEventQuestPopup(const std::string& storyName, const QuestTask& first, const QuestTask& second,
                            const QuestTask& third);

    // ---- what is waiting (tests and the settings' diagnostics) --------------------------------------------
    size_t getQueuedCount() const;
    size_t getFastQueuedCount() const;
    bool isBatchInFlight() const { return inFlightBatch_ != nullptr; }
    bool isFastBatchInFlight() const { return inFlightFastBatch_ != nullptr; }
    // The messages of the normal or fast batch, in order; the batch keeps them.
    const AdvConsolidatedAnalyticsMessage* getBatch() const { return batch_.get(); }
    const AdvConsolidatedAnalyticsMessage* getFastBatch() const { return fastBatch_.get(); }
    float getBatchTimer() const { return batchTimer_; }
    float getFastBatchTimer() const { return fastBatchTimer_; }

private:
    friend class engine::Singleton<Analytics>;
    Analytics();
    void initialize();
    std::unique_ptr<AdvConsolidatedAnalyticsMessage> newBatch() const;
    // Sends a message to the statistics server with this client as owner (or none).
    void send(const ServerMessage& message, int timeoutSeconds, bool owned = true);
    // Appends to the normal batch, keeping it within its bound while there is no user id.
    void queue(std::unique_ptr<ServerMessage> message);
    void trimWaiting();
    // Puts the batches in flight back in front of the filling ones (an error answer).
    void putBack();
    void writeCache(const AdvConsolidatedAnalyticsMessage& batch, const char* fileName) const;
    void logPurchase(int32_t day, uint8_t kind, const Price& price, const std::string& name,
                     const std::string& category);
    void sendDebugFile(const std::string& fileName, const char* tag);

    uint32_t userId_ = 0;
    float batchTimer_ = 0.0f;
    float fastBatchTimer_ = 0.0f;
    std::unique_ptr<AdvConsolidatedAnalyticsMessage> inFlightBatch_;
    std::unique_ptr<AdvConsolidatedAnalyticsMessage> batch_;
    std::unique_ptr<AdvConsolidatedAnalyticsMessage> inFlightFastBatch_;
    std::unique_ptr<AdvConsolidatedAnalyticsMessage> fastBatch_;
    std::unique_ptr<AdvConsolidatedAnalyticsMessage> dayEventsBatch_;
    std::unique_ptr<DayStatsEvent> dayStats_;
    int lastFunnelPoint_ = -1;
    int shopPurchaseLogs_ = 0;
};
