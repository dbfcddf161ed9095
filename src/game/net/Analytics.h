#pragma once
// The statistics client of the game: one instance, created on first use and kept until exit.
//
// Here are the immediate diagnostic event (the save files' damage reports that core keeps go out through
// it) and every call the start-up, the kitchen, the counter, the night and the news make, which keep to this
// machine for now. Nothing is ever posted to the statistics server unless the player allows data collection and a
// statistics server address is set (mayPost, the one gate): with no address the game plays offline.
// stand-in: the server-communication work completes this class with the batches, the cache files, the
// timers and the transport to the analytics server.
#include <cstdint>
#include <string>

#include "core/Price.h"
#include "engine/base/Ref.h"
#include "engine/base/Singleton.h"
#include "game/net/DayStatsEvent.h"

struct DayReceipt;

class Analytics : public engine::Ref, public engine::Singleton<Analytics> {
public:
    // Sends the text at once as one diagnostic event; the answer is never looked at.
    static void sendGenericEvent(const std::string& text);
    // Sends each of the save files' damage reports that core keeps (core/StorageDiagnostics.h) as a diagnostic
    // event. The start-up calls it once the profile is read; update() calls it every frame after that.
    static void sendStorageDiagnostics();
    // Asks for a statistics session (once per loading sequence). Does nothing yet.
    void startStatsSession();
    // Write the pending normal batch and the fast batch to their cache files. Nothing is batched yet.
    void saveCache() {}
    void saveFastCache() {}
    // Sends the save files' damage reports and runs the batch timers, every frame. No batches yet.
    void update(float dt);

    // ---- what the title scene reports; none of it is sent yet ------------------------------------------
    // stand-in: the server-communication work batches these and sends them.
    // A step of the new player's first minutes (0: the title seen on day 1, 1: New Game pressed).
    void logFunnelPoint(int point) { lastFunnelPoint_ = point; }
    int getLastFunnelPoint() const { return lastFunnelPoint_; }
    // The statistics account is switched on (the player allowed data sharing) or on again after an update.
    void sendActivation();
    void sendReactivation();
    // A named event for the next batch.
    void queueEvent(const std::string& name) {}
    // Forgets the statistics identity (the user id and whatever waits to be sent) and starts again.
    void reset();
    // The statistics user id the server gave; 0 while there is none.
    uint32_t getUserId() const;
    // Tells the server why the save was reset.
    void sendResetDataLog(const std::string& accountId, uint32_t day, const std::string& reason);

    // ---- what the kitchen and its popups report; only written to the log yet ------------------------------
    // stand-in: the server-communication work adds these to the day's statistics and the purchase batch.
    // An oven booster bought on `day` for `price` (an empty or zero price: a free boost).
    void logOvenBoosterBought(uint32_t day, const Price& price);
    // Funds and gems spent (currency 0 funds, 1 gems), for the day's statistics.
    void logCurrencySpent(const Price& price);
    void logCurrencySpent(int32_t currency, int32_t amount) { logCurrencySpent(Price{{currency, amount}}); }
    // Funds and gems earned (quest rewards, gifts), for the day's statistics. Not counted yet.
    void logCurrencyEarned(const Price& price) {}
    void logCurrencyEarned(int32_t currency, int32_t amount) { logCurrencyEarned(Price{{currency, amount}}); }
    // Gems paid for a claimed achievement, reported as earned gems.
    void logAchievementGems(int32_t gems) { logCurrencyEarned(1, gems); }
    // ---- the night's day statistics ----------------------------------------------------------------------
    // stand-in: the server-communication work keeps the day's statistics record and sends it.
    // Closes the day's record with the funds and gems the night ends on, and opens the next day's.
    void finishDay(int32_t funds, int32_t gems) { ++finishedDays_; }
    // Sends what is queued as one message.
    void flushDayEvents();
    // Puts the receipt's supplies total, total, funds and gems into the day's record.
    void recordDayResults(const DayReceipt& receipt) {}
    int getFinishedDays() const { return finishedDays_; }

    // ---- the day counter's calls; they do nothing until day statistics are recorded ----------------------
    // stand-in: the server-communication work records the day statistics behind these.
    // Files the open day-statistics record when it belongs to another day and opens one for today.
    void closeDayIfChanged() {}
    // The open day-statistics record, or nullptr while none is being recorded (always, for now).
    DayStatsEvent* getDayStats() { return nullptr; }

    // ---- the night shop's purchases -------------------------------------------------------------------------
    // stand-in: the server-communication work adds these to the purchase batch and the day's statistics; until
    // then they are only counted.
    void logDecorBought(int32_t day, const std::string& name, const Price& price) { ++shopPurchaseLogs_; }
    void logUpgradeBought(int32_t day, const std::string& key, const Price& price) { ++shopPurchaseLogs_; }
    void logRepairBought(int32_t day, const std::string& key, const Price& price) { ++shopPurchaseLogs_; }
    void logToppingBought(int32_t day, const std::string& name, const Price& price) { ++shopPurchaseLogs_; }
    int getShopPurchaseLogs() const { return shopPurchaseLogs_; }
    // ---- the event stories ------------------------------------------------------------------------------------
    // stand-in: the server-communication work sends it as an event-statistics message; only logged yet.
    // One outcome of the running event story: the minigame kind, the story's fails, its step and the result.
    void logEventStats(int kind, int fails, int progress, int result, const std::string& storyId);
    // ---- the counter's report of each served pizza -----------------------------------------------------------
    // stand-in: the server-communication work sends it with the batches. Score (rounded), the order's id, its
    // slice count and option byte, seconds per pizza since the order, the times the customer was asked again,
    // the normalised and the game's language code.
    void logZuzuzScore(int score, int orderId, int slices, int orderFlag, int secondsPerZuzuz, int repeats,
                       const std::string& normalisedLanguage, const std::string& gameLanguage) {}

    // The one gate of everything meant for the statistics server: the player allows data collection and a
    // statistics server address is set. Whatever is recorded on this machine does not depend on it.
    static bool mayPost();

private:
    friend class engine::Singleton<Analytics>;
    Analytics() = default;
    int lastFunnelPoint_ = -1;
    int finishedDays_ = 0;
    int shopPurchaseLogs_ = 0;
};
