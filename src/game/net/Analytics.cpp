#include "game/net/Analytics.h"

#include "core/StorageDiagnostics.h"
#include "core/SystemInfoUtils.h"
#include "engine/base/Log.h"
#include "platform/GameSettings.h"

void Analytics::sendGenericEvent(const std::string& text) {
    // Logged on this machine so it is not lost; like everything else, sent only through the gate.
    engine::log("Analytics event: %s", text.c_str());
    if (!mayPost()) return;
    // stand-in: the server-communication work sends it as one diagnostic message here.
}

void Analytics::sendStorageDiagnostics() {
    for (const std::string& text : storage_diagnostics::takeAll()) sendGenericEvent(text);
}

namespace analytics_kitchen_detail {
std::string describePrice(const Price& price) {
    std::string text;
    for (const auto& [currency, amount] : price)
        text += (text.empty() ? "" : ", ") + std::string(currency == Price::kGems ? "gems " : "funds ") +
                std::to_string(amount);
    return text.empty() ? "free" : text;
}
}  // namespace analytics_kitchen_detail

void Analytics::logOvenBoosterBought(uint32_t day, const Price& price) {
    // stand-in: appended to the purchase batch as "OvenBooster" by the server-communication work.
    engine::log("Analytics: oven booster bought on day %u (%s)", unsigned(day),
                analytics_kitchen_detail::describePrice(price).c_str());
}

void Analytics::logCurrencySpent(const Price& price) {
    // stand-in: added to the day's spent funds and gems by the server-communication work.
    engine::log("Analytics: spent %s", analytics_kitchen_detail::describePrice(price).c_str());
}

void Analytics::logEventStats(int kind, int fails, int progress, int result, const std::string& storyId) {
    engine::log("Event story %s: kind %d, fails %d, progress %d, result %d", storyId.c_str(), kind, fails, progress,
                result);
}

// ---- what would go to the statistics server --------------------------------------------------------------

bool Analytics::mayPost() {
    // The address first: it is the cheap question, and the offline game never asks the profile every frame.
    return !platform::GameSettings::getInstance().secondaryServerUrl().empty() && isDataCollectionAllowed();
}

void Analytics::startStatsSession() {
    if (!mayPost()) return;
    // stand-in: the server-communication work asks for the statistics identifier here.
}

void Analytics::update(float /*dt*/) {
    sendStorageDiagnostics();
    if (!mayPost()) return;
    // stand-in: the server-communication work posts the normal and funnel batches on their timers here.
}

void Analytics::sendActivation() {
    if (!mayPost()) return;
    // stand-in: the server-communication work sends the activation message here.
}

void Analytics::sendReactivation() {
    if (!mayPost()) return;
    // stand-in: the server-communication work sends the reactivation message here.
}

void Analytics::sendResetDataLog(const std::string& /*accountId*/, uint32_t /*day*/, const std::string& /*reason*/) {
    if (!mayPost()) return;
    // stand-in: the server-communication work sends the reset log here.
}

void Analytics::flushDayEvents() {
    if (!mayPost()) return;
    // stand-in: the server-communication work sends the queued day events as one message here.
}
