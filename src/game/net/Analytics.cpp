/*
 * Collects gameplay statistics as messages and posts them to the secondary server in batches, with
 * cache files to carry waiting messages over to the next start. Log calls add to the running day's
 * record, to the ordinary batch or to the fast one, and update() sends each batch on its own
 * timer. A sent batch is held in flight until onServerMessage() drops it on a receipt or puts it
 * back on an error, and only one of the two is out at a time. Posting and cache writing pass
 * mayPost(), while collecting in memory does not.
 */
#include "game/net/Analytics.h"

#include <utility>
#include <vector>

#include "core/CSVManager.h"
#include "core/DataBuffer.h"
#include "core/DayReceipt.h"
#include "core/MessageEnvelope.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "core/StorageDiagnostics.h"
#include "core/SystemInfoUtils.h"
#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"
#include "game/net/ServerConnection.h"
#include "game/net/ServerMessageKinds.h"
#include "platform/GameSettings.h"

namespace analytics_detail {

// The purchase kinds the statistics server tells apart.
constexpr uint8_t kDecorationKind = 1;
constexpr uint8_t kUpgradeKind = 2;
constexpr uint8_t kToppingKind = 3;
constexpr uint8_t kRepairKind = 4;
constexpr uint8_t kOvenBoosterKind = 6;
constexpr const char* kNoCategory = "N/A";
// Funnel points are reported only for fresh installs in these countries.
constexpr const char* kFunnelCountry = "US";
// Profile key of the highest funnel point queued so far; logFunnelPoint() reports only points
// above it.
constexpr const char* kHighestFunnelKey = "STATS_HIGHEST_FUNNEL";
constexpr const char* kFoodTruckEvent = "SUMMER22_FOOD_TRUCK";
// The %d takes the session number counted from 0, while the reported session counts from 1.
constexpr const char* kFoodTruckAttemptKey = "SUMMER22_FOOD_TRUCK_SESSION_%d_ATTEMPT";
// Answer kinds the client looks at.
constexpr uint8_t kActivateResult = 2;
constexpr uint8_t kStatisticsResult = 5;
constexpr uint8_t kBatchReceived = 10;
constexpr uint8_t kStatsSessionResult = 58;
// The error code that asks for a new activation.
constexpr int kUnknownUserCode = 6;

// The first amount of the currency in a price; 0 when it has none.
int32_t firstAmount(const Price& price, int32_t currency) {
    // For a price of 100 funds, 5 gems and 50 funds this gives 100 for funds, where totalAmount()
    // gives 150.
    for (const auto& [kind, amount] : price)
        if (kind == currency) return amount;
    return 0;
}

// Every amount of the currency in a price added up.
int32_t totalAmount(const Price& price, int32_t currency) {
    // Summed unsigned so that a total past the 32-bit range wraps instead of being undefined
    // signed overflow.
    uint32_t total = 0;
    for (const auto& [kind, amount] : price)
        if (kind == currency) total += static_cast<uint32_t>(amount);
    return static_cast<int32_t>(total);
}

// Builds the text for the log, such as "funds 100, gems 5"; a currency other than gems is written
// as funds, and an empty price gives "free".
std::string describePrice(const Price& price) {
    std::string text;
    for (const auto& [currency, amount] : price)
        text += (text.empty() ? "" : ", ") + std::string(currency == Price::kGems ? "gems " : "funds ") +
                std::to_string(amount);
    return text.empty() ? "free" : text;
}

std::string writablePath(const char* name) { return engine::FileUtils::getInstance()->getWritablePath() + name; }

// The messages of a batch's list, for moving and copying them.
std::vector<std::unique_ptr<ServerMessage>>& messagesOf(AdvConsolidatedAnalyticsMessage& batch) {
    // Field 3 holds the batch's message list; the reference lets callers move messages out or
    // erase them in place.
    return batch.field(3).messages;
}

// A copy of every message of `from` appended to `to`, in order.
void appendCopies(AdvConsolidatedAnalyticsMessage& to, const AdvConsolidatedAnalyticsMessage& from) {
    // Copies are needed because each batch owns its messages; a message that cannot be cloned is
    // left out.
    for (ServerMessage* message : from.getMessages())
        if (std::unique_ptr<ServerMessage> copy = message->clone()) to.addMessage(std::move(copy));
}

std::unique_ptr<ServerMessage> genericEvent(const std::string& text) {
    auto event = std::make_unique<GenericEvent>();
    event->setText(0, text);
    event->setText(1, getPlatformName());
    event->setText(2, getAppVersionString());
    return event;
}

}  // namespace analytics_detail

// ---- the client --------------------------------------------------------------------------------------------

Analytics::Analytics() { initialize(); }

Analytics::~Analytics() = default;

bool Analytics::mayPost() {
    // The address first: it is the cheap question, and the offline game never asks the profile every frame.
    return !platform::GameSettings::getInstance().secondaryServerUrl().empty() && isDataCollectionAllowed();
}

std::unique_ptr<AdvConsolidatedAnalyticsMessage> Analytics::newBatch() const {
    auto batch = std::make_unique<AdvConsolidatedAnalyticsMessage>();
    // Stamped with the id known now, which may still be 0; sendBatch() and sendFastBatch() stamp
    // again just before posting.
    batch->restamp(userId_, getPlatformName(), getAppVersionString());
    return batch;
}

// Sets up the id, the batches and the day record, both at construction and from reset(). The id is
// settled first because newBatch() stamps it and sendBatch(), called while the caches load, does
// nothing without it.
void Analytics::initialize() {
    PlayerProfile* profile = PlayerProfile::getInstance();
    if (isDataCollectionAllowed()) {
        userId_ = profile->getAnalyticsId();
        // Until the answer reaches onServerMessage() the id stays 0 and the ordinary batch waits.
        if (userId_ == 0) activate();
    }
    if (profile->getAnalyticsLastApiVersion() == kDataVersion) {
        loadCache();
        loadFastCache();
    } else {
        batch_ = newBatch();
        fastBatch_ = newBatch();
        // Caches of an older data version are overwritten unread; without consent nothing statistical is
        // written at all, so the next start with consent does this.
        if (mayPost()) {
            profile->setAnalyticsLastApiVersion(kDataVersion);
            profile->save();
            saveCache();
            saveFastCache();
        }
    }
    dayEventsBatch_ = newBatch();
    // loadCache() may already have brought back an unfinished record from the last run, and that
    // one must not be replaced by an empty one.
    if (!dayStats_) dayStats_ = std::make_unique<DayStatsEvent>(userId_, profile->getDay());
}

// With `owned` the answer comes back to onServerMessage() through a callback that captures this
// client. Without it the message is posted with no owner and no handler, so an error answer to it
// cannot disturb a batch in flight.
void Analytics::send(const ServerMessage& message, int timeoutSeconds, bool owned) {
    const std::string& address = platform::GameSettings::getInstance().secondaryServerUrl();
    if (!owned) {
        ServerConnection::getInstance()->send(message, nullptr, timeoutSeconds, address, nullptr);
        return;
    }
    ServerConnection::getInstance()->send(message, this, timeoutSeconds, address,
                                          [this](ServerMessage* answer) { return onServerMessage(answer); });
}

void Analytics::sendGenericEvent(const std::string& text) {
    // Logged on this machine so it is not lost; like everything else, sent only through the gate.
    engine::log("Analytics event: %s", text.c_str());
    if (!mayPost()) return;
    Analytics* client = getInstance();
    client->send(*analytics_detail::genericEvent(text), kShortTimeoutSeconds, false);
}

void Analytics::sendStorageDiagnostics() {
    for (const std::string& text : storage_diagnostics::takeAll()) sendGenericEvent(text);
}

void Analytics::update(float dt) {
    sendStorageDiagnostics();
    batchTimer_ += dt;
    fastBatchTimer_ += dt;
    // Each timer is cleared before its send, so a send that is refused is tried again only after a
    // full interval. The return keeps both batches from being tried in one frame; an overdue fast
    // batch gets its turn in the next.
    if (batchTimer_ > kBatchIntervalSeconds) {
        batchTimer_ = 0.0f;
        sendBatch();
        return;
    }
    if (fastBatchTimer_ > kFastBatchIntervalSeconds) {
        fastBatchTimer_ = 0.0f;
        sendFastBatch();
    }
}

// Asks the server for a user id; the answer, kActivateResult, is handled in onServerMessage(),
// which stores the id in the profile.
void Analytics::activate() {
    if (!mayPost()) return;
    PlayerProfile* profile = PlayerProfile::getInstance();
    uint32_t installed = profile->getInstallDate();
    if (installed == 0) installed = getServerTime();
    StatisticsActivate message;
    message.setText(0, getPlatformName());
    message.setText(1, getAppVersionString());
    message.setText(2, getAppVersionString());
    message.setNumber(3, installed);
    message.setText(4, getCountryCode());
    send(message, kShortTimeoutSeconds);
}

// Reports the existing user id with the current platform and app version, where activate() asks
// for a new one.
void Analytics::reactivate() {
    if (!mayPost()) return;
    StatisticsReActivate message;
    message.setUserId(userId_);
    message.setText(1, getPlatformName());
    message.setText(2, getAppVersionString());
    send(message, kShortTimeoutSeconds);
}

void Analytics::sendTestGroup(const std::string& group) {
    // The group is reported for a user id, so nothing goes out before activation;
    // onServerMessage() calls this once the id has come.
    if (userId_ == 0 || !mayPost()) return;
    StatisticsSetTestGroup message;
    message.setUserId(userId_);
    message.setText(1, group);
    send(message, kShortTimeoutSeconds);
}

// Queued in the fast batch, which may leave without a user id. The id written into the request is
// the one known now, so the activation handler sets userId_ before calling this.
void Analytics::registerSyncId(const std::string& accountId) {
    if (!fastBatch_) return;
    auto message = std::make_unique<RegisterSyncIDRequest>();
    message->setUserId(userId_);
    message->setText(1, accountId);
    fastBatch_->addMessage(std::move(message));
}

void Analytics::logGenericEvent(const std::string& text) {
    if (batch_) queue(analytics_detail::genericEvent(text));
}

// Takes ownership of the message. Consent is not asked here but when the batch is posted or
// written to disk.
void Analytics::queue(std::unique_ptr<ServerMessage> message) {
    if (!batch_) return;
    batch_->addMessage(std::move(message));
    trimWaiting();
}

void Analytics::trimWaiting() {
    // With no user id the batch cannot go; its oldest messages make room for the newest.
    if (!batch_ || userId_ != 0) return;
    auto& list = analytics_detail::messagesOf(*batch_);
    if (list.size() > kMostWaitingWithoutUser)
        list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(list.size() - kMostWaitingWithoutUser));
}

size_t Analytics::getQueuedCount() const { return batch_ ? batch_->getMessages().size() : 0; }

size_t Analytics::getFastQueuedCount() const { return fastBatch_ ? fastBatch_->getMessages().size() : 0; }

void Analytics::sendBatch() {
    // Both in-flight slots must be empty: the receipt handler drops whatever is in flight, so a
    // second batch out at the same time would be discarded on the first one's receipt.
    if (!mayPost() || !batch_ || inFlightBatch_ || inFlightFastBatch_) return;
    if (batch_->getMessages().empty() || userId_ == 0) return;
    batch_->setUserId(userId_);
    // Moved aside before posting, so messages logged while waiting for the answer go into a fresh
    // batch and are not lost when the receipt drops this one.
    inFlightBatch_ = std::move(batch_);
    batch_ = newBatch();
    // A batch read from an older cache goes out under the current id and version.
    inFlightBatch_->restamp(userId_, getPlatformName(), getAppVersionString());
    send(*inFlightBatch_, kLongTimeoutSeconds);
}

void Analytics::sendFastBatch() {
    if (!mayPost() || !fastBatch_ || inFlightBatch_ || inFlightFastBatch_) return;
    if (fastBatch_->getMessages().empty()) return;
    // Posted even before a user id came (it then carries 0).
    inFlightFastBatch_ = std::move(fastBatch_);
    fastBatch_ = newBatch();
    inFlightFastBatch_->restamp(userId_, getPlatformName(), getAppVersionString());
    send(*inFlightFastBatch_, kLongTimeoutSeconds);
}

void Analytics::putBack() {
    // The older messages stay in front of the newer ones; the batch goes again when its timer runs out.
    if (inFlightBatch_) {
        // In flight A and B with C waiting becomes A, B, C: copies of the waiting messages go
        // behind the returned ones, which then become the batch again.
        if (batch_) analytics_detail::appendCopies(*inFlightBatch_, *batch_);
        batch_ = std::move(inFlightBatch_);
        trimWaiting();
    }
    if (inFlightFastBatch_) {
        if (fastBatch_) analytics_detail::appendCopies(*inFlightFastBatch_, *fastBatch_);
        fastBatch_ = std::move(inFlightFastBatch_);
    }
}

// Handles the answers to owned messages. It returns false only for an activation answer that has
// another type or carries the id 0, and the stored id is then left as it was.
bool Analytics::onServerMessage(ServerMessage* answer) {
    namespace d = analytics_detail;
    if (!answer) return true;
    switch (answer->getMessageId()) {
    case d::kActivateResult: {
        auto* result = dynamic_cast<StatisticsActivateResult*>(answer);
        if (!result || result->number(0) == 0) return false;
        // Set before registerSyncId() and sendTestGroup(), which both read it, and saved to the
        // profile so the next start need not activate again.
        userId_ = result->number(0);
        PlayerProfile* profile = PlayerProfile::getInstance();
        profile->setAnalyticsId(userId_);
        profile->save();
        const std::string accountId = profile->getBrindlexId();
        if (!accountId.empty()) registerSyncId(accountId);
        engine::log("*** App Activated, User ID: %u ***", unsigned(userId_));
        if (batch_) batch_->setUserId(userId_);
        sendTestGroup(profile->getAbTestGroup());
        return true;
    }
    case ErrorMessage::kMessageId: {
        putBack();
        engine::log("!!! Request Error !!!");
        // The batch is already back in the queue at this point, so it can go out later under the
        // new id.
        if (static_cast<ErrorMessage*>(answer)->getCode() == d::kUnknownUserCode) activate();
        return true;
    }
    case d::kStatisticsResult:
        engine::log(static_cast<FieldMessage*>(answer)->number(0) == 1 ? "*** Analytics Sent ***"
                                                                       : "!!! Analytics Error !!!");
        return true;
    case d::kBatchReceived:
        if (inFlightBatch_) {
            inFlightBatch_.reset();
            engine::log("!!! Analytics: Cache Sent !!!");
            // Written again without the delivered messages; an old file still holding them would
            // bring them back at the next start and send them twice.
            saveCache();
        }
        if (inFlightFastBatch_) {
            inFlightFastBatch_.reset();
            engine::log("!!! Analytics: Fast Cache Sent !!!");
            saveFastCache();
        }
        return true;
    case d::kStatsSessionResult: {
        PlayerProfile* profile = PlayerProfile::getInstance();
        // Kept for the next startStatsSession(), which sends the token back.
        profile->setStatsSessionTmpToken(static_cast<FieldMessage*>(answer)->text(0));
        profile->save();
        return true;
    }
    default: return true;
    }
}

// ---- cache files -----------------------------------------------------------------------------------------

void Analytics::writeCache(const AdvConsolidatedAnalyticsMessage& batch, const char* fileName) const {
    // The batch is serialized, wrapped in an envelope that carries a version for the reader, then
    // written atomically, so an interrupted write does not leave a half-written file for the next
    // start.
    std::unique_ptr<DataBuffer> plain = batch.serialize();
    MessageEnvelope envelope;
    std::unique_ptr<DataBuffer> sealed = envelope.build(*plain);
    const std::vector<uint8_t> bytes(sealed->data, sealed->data + sealed->length);
    const std::string path = analytics_detail::writablePath(fileName);
    if (!engine::FileUtils::getInstance()->writeDataToFileAtomically(bytes, path))
        engine::log("Unable to write analytics cache to '%s'", path.c_str());
}

void Analytics::saveCache() {
    // Without consent and an address nothing statistical reaches the disk.
    if (!batch_ || !mayPost()) return;
    writeCache(*batch_, kCacheFile);
    // The unfinished day records are in the file just written and come back from it as the running day's
    // record at the next start.
    batch_->takeUnfinishedDayStats();
    engine::log("*** Analytics cache saved ***");
}

void Analytics::saveFastCache() {
    if (!fastBatch_ || !mayPost()) return;
    writeCache(*fastBatch_, kFastCacheFile);
    engine::log("*** Analytics fast cache saved ***");
}

namespace analytics_detail {

// The message a cache file holds, read at its envelope's version; none for a missing, damaged or empty file.
std::unique_ptr<ServerMessage> readCacheFile(const char* fileName) {
    std::vector<uint8_t> bytes;
    if (engine::FileUtils::readFileWithLimit(writablePath(fileName), Analytics::kMaxFileBytes, bytes) !=
            engine::FileUtils::ReadResult::Ok ||
        bytes.empty())
        return nullptr;
    DataBuffer input(bytes.data(), static_cast<unsigned>(bytes.size()));
    MessageEnvelope envelope;
    envelope.parse(&input);
    if (envelope.failed || !envelope.payload || envelope.payload->length == 0) return nullptr;
    return ServerMessage::createFromBuffer(*envelope.payload, envelope.version);
}

}  // namespace analytics_detail

void Analytics::loadCache() {
    // An empty batch comes first, so a missing or unreadable file still leaves one to collect
    // into.
    batch_ = newBatch();
    std::unique_ptr<ServerMessage> read = analytics_detail::readCacheFile(kCacheFile);
    if (read && read->getMessageId() == AdvConsolidatedAnalyticsMessage::kMessageId) {
        batch_.reset(static_cast<AdvConsolidatedAnalyticsMessage*>(read.release()));
        // The unfinished record leaves the batch and becomes the running day's record, so the day
        // goes on collecting instead of being posted half done.
        if (std::unique_ptr<DayStatsEvent> unfinished = batch_->takeUnfinishedDayStats())
            dayStats_ = std::move(unfinished);
    } else if (read && read->getMessageId() == ConsolidatedAnalyticsMessage::kMessageId) {
        // A cache of the older batch kind: its messages move into a batch of today's kind.
        for (auto& message : static_cast<ConsolidatedAnalyticsMessage&>(*read).field(0).messages)
            batch_->addMessage(std::move(message));
    }
    trimWaiting();
    engine::log("*** Analytics cache loaded ***");
    sendBatch();
}

void Analytics::loadFastCache() {
    fastBatch_ = newBatch();
    std::unique_ptr<ServerMessage> read = analytics_detail::readCacheFile(kFastCacheFile);
    // Anything but a batch of this kind is ignored; the older batch kind is converted only for the
    // ordinary cache.
    if (read && read->getMessageId() == AdvConsolidatedAnalyticsMessage::kMessageId)
        fastBatch_.reset(static_cast<AdvConsolidatedAnalyticsMessage*>(read.release()));
    engine::log("*** Analytics fast cache loaded ***");
    sendBatch();
}

// Drops the ordinary batch, the day record and the saved id, then builds the state anew. The
// profile's id must be 0 before initialize() runs, since that reads it back and asks for a new one
// only when it is 0.
void Analytics::reset() {
    userId_ = 0;
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setAnalyticsId(0);
    profile->save();
    inFlightBatch_.reset();
    batch_.reset();
    dayStats_.reset();
    // Removed before initialize(), which would otherwise load the old messages and day record
    // back.
    engine::FileUtils::getInstance()->removeFile(analytics_detail::writablePath(kCacheFile));
    engine::log("Analytics: the statistics identity starts again");
    initialize();
}

void Analytics::sendDebugFile(const std::string& fileName, const char* tag) {
    // The files hold the player's own data (the profile: e-mail and birth date): only with consent.
    if (!mayPost()) return;
    std::vector<uint8_t> bytes;
    // A file that cannot be read within the size limit is not sent.
    if (engine::FileUtils::readFileWithLimit(analytics_detail::writablePath(fileName.c_str()), kMaxFileBytes, bytes) !=
        engine::FileUtils::ReadResult::Ok)
        return;
    SendDebugFile message;
    message.setUserId(userId_);
    message.setText(1, tag);
    message.setText(2, std::string(bytes.begin(), bytes.end()));
    send(message, kLongTimeoutSeconds);
}

void Analytics::sendCacheFile() { sendDebugFile(kCacheFile, "cache"); }

void Analytics::sendProfileFile() { sendDebugFile("profile.dat", "profile"); }

// Opens a session with the token stored last; the answer brings a new token, which
// onServerMessage() puts in the profile.
void Analytics::startStatsSession() {
    if (!mayPost()) return;
    StatsStartSessionRequest message;
    message.setText(0, PlayerProfile::getInstance()->getStatsSessionTmpToken());
    message.setText(1, getPlatformName());
    message.setText(2, getAppVersionString());
    message.setText(3, getCountryCode());
    send(message, kLongTimeoutSeconds);
}

void Analytics::sendResetDataLog(const std::string& reason, const std::string& accountId, uint32_t day) {
    if (!mayPost()) return;
    ResetDataLog message;
    message.setText(0, accountId);
    message.setUserId(userId_);
    message.setNumber(2, day);
    message.setText(3, reason);
    send(message, kShortTimeoutSeconds);
}

// ---- the day's record ----------------------------------------------------------------------------------

void Analytics::recordDayResults(const DayReceipt& receipt) {
    // The fields below are set, not added to: the receipt already holds the day's totals, so a
    // repeated call overwrites them instead of doubling them.
    if (!dayStats_) return;
    DayStatsEvent& day = *dayStats_;
    day.set(DayStatsEvent::kDayRevenue, receipt.revenue);
    day.set(DayStatsEvent::kDayTips, receipt.tips);
    // The receipt keeps expenses as positive amounts; the record keeps them as the money that went out.
    day.set(DayStatsEvent::kDayRent, -receipt.rent);
    day.set(DayStatsEvent::kDayRefunds, -receipt.refunds);
    day.set(DayStatsEvent::kDaySupplies, -receipt.getSuppliesTotal());
    day.set(DayStatsEvent::kDayProfit, receipt.getTotal());
    const PlayerProfile* profile = PlayerProfile::getInstance();
    day.set(DayStatsEvent::kFunds, profile->getFunds());
    day.set(DayStatsEvent::kGems, profile->getGems());
}

// Closes the running record with the caller's balances and moves it to dayEventsBatch_, where it
// stays in memory until flushDayEvents() passes it on.
void Analytics::finishDay(int32_t funds, int32_t gems) {
    if (!dayStats_) return;
    dayStats_->setFinished(true);
    dayStats_->set(DayStatsEvent::kFunds, funds);
    dayStats_->set(DayStatsEvent::kGems, gems);
    std::unique_ptr<DayStatsEvent> finished = std::move(dayStats_);
    if (dayEventsBatch_) dayEventsBatch_->addMessage(std::move(finished));
    // The day has advanced already: the new record is the next day's.
    dayStats_ = std::make_unique<DayStatsEvent>(userId_, PlayerProfile::getInstance()->getDay());
}

void Analytics::flushDayEvents() {
    // The events join the fast batch behind what already waits there; if another batch is in
    // flight the send below is refused and they go with a later one.
    if (dayEventsBatch_ && fastBatch_) analytics_detail::appendCopies(*fastBatch_, *dayEventsBatch_);
    dayEventsBatch_ = newBatch();
    sendFastBatch();
}

// Catches a record left over from another day, for example one for day 4 loaded from the cache
// when the profile stands at day 5. It goes to the ordinary batch without the finished mark that
// finishDay() sets, and a new record for today takes its place.
void Analytics::closeDayIfChanged() {
    if (!dayStats_) return;
    const uint32_t today = PlayerProfile::getInstance()->getDay();
    const uint32_t recorded = dayStats_->getDay();
    if (recorded == 0 || recorded == today) return;
    const PlayerProfile* profile = PlayerProfile::getInstance();
    dayStats_->set(DayStatsEvent::kFunds, profile->getFunds());
    dayStats_->set(DayStatsEvent::kGems, profile->getGems());
    // Tested before the move, because queue() would destroy the record if there were no batch.
    if (!batch_) return;
    queue(std::move(dayStats_));
    dayStats_ = std::make_unique<DayStatsEvent>(userId_, today);
}

// ---- counters ------------------------------------------------------------------------------------------

void Analytics::logZuzuzScore(int score, int orderId, int slices, int orderFlag, int secondsPerZuzuz, int repeats,
                              const std::string& normalisedLanguage, const std::string& gameLanguage) {
    if (!dayStats_) return;
    dayStats_->add(DayStatsEvent::kPizzasRated, 1);
    // Only the pizzas below the "Average" band are listed; the better ones are only counted.
    const int averageFrom = CSVManager::getInstance()->getBandThresholds()[0];
    // If the first threshold were 40, a score of 39 would be listed in full and 40 only counted.
    if (score >= averageFrom) return;
    auto event = std::make_unique<ZuzuzScoreEvent>();
    event->setNumber(0, static_cast<uint32_t>(score));
    event->setNumber(1, static_cast<uint32_t>(orderId));
    event->setNumber(2, static_cast<uint8_t>(slices));
    event->setNumber(3, orderFlag != 0 ? 1 : 0);
    event->setNumber(4, static_cast<uint32_t>(secondsPerZuzuz));
    event->setNumber(5, static_cast<uint8_t>(repeats));
    event->setText(6, normalisedLanguage);
    event->setText(7, gameLanguage);
    dayStats_->addScore(std::move(event));
}

void Analytics::logCurrencySpent(const Price& price) {
    namespace d = analytics_detail;
    engine::log("Analytics: spent %s", d::describePrice(price).c_str());
    if (!dayStats_) return;
    dayStats_->add(DayStatsEvent::kFundsSpent, d::totalAmount(price, Price::kFunds));
    dayStats_->add(DayStatsEvent::kGemsSpent, d::totalAmount(price, Price::kGems));
}

void Analytics::logCurrencyEarned(const Price& price) {
    namespace d = analytics_detail;
    if (!dayStats_) return;
    dayStats_->add(DayStatsEvent::kFundsEarned, d::totalAmount(price, Price::kFunds));
    dayStats_->add(DayStatsEvent::kGemsEarned, d::totalAmount(price, Price::kGems));
}

void Analytics::logQuestFunds(const Price& price) {
    if (dayStats_) dayStats_->add(DayStatsEvent::kQuestFunds, analytics_detail::totalAmount(price, Price::kFunds));
}

void Analytics::logGemsGranted(const Price& price) {
    if (dayStats_) dayStats_->add(DayStatsEvent::kGrantedGems, analytics_detail::totalAmount(price, Price::kGems));
}

void Analytics::logAchievementGems(const Price& price) {
    if (dayStats_) dayStats_->add(DayStatsEvent::kAchievementGems, analytics_detail::totalAmount(price, Price::kGems));
}

// ---- purchases ---------------------------------------------------------------------------------------------

void Analytics::logPurchase(int32_t day, uint8_t kind, const Price& price, const std::string& name,
                            const std::string& category) {
    namespace d = analytics_detail;
    auto event = std::make_unique<ItemBoughtEvent>();
    event->setUserId(userId_);
    event->setNumber(1, static_cast<uint32_t>(day));
    event->setText(2, name);
    // Field 3 takes the funds price and field 4 the gem price, with 0 for a currency the price
    // does not use.
    event->setNumber(3, static_cast<uint32_t>(d::firstAmount(price, Price::kFunds)));
    event->setNumber(4, static_cast<uint32_t>(d::firstAmount(price, Price::kGems)));
    event->setNumber(5, kind);
    event->setText(6, category);
    // Bought during a played day: it travels with the day's record (and goes with it when the day restarts).
    if (PlayerProfile::getInstance()->isInProvisionalSession()) {
        if (dayStats_) dayStats_->addItem(std::move(event));
    } else {
        queue(std::move(event));
    }
}

void Analytics::logDecorationBought(int32_t day, const Price& price, const std::string& name,
                                    const std::string& category) {
    // Counts decorations, upgrades, toppings and repairs; the oven booster does not raise it.
    ++shopPurchaseLogs_;
    logPurchase(day, analytics_detail::kDecorationKind, price, name, category);
}

void Analytics::logUpgradeBought(int32_t day, const Price& price, const std::string& name) {
    ++shopPurchaseLogs_;
    logPurchase(day, analytics_detail::kUpgradeKind, price, name, analytics_detail::kNoCategory);
}

void Analytics::logToppingBought(int32_t day, const Price& price, const std::string& name) {
    ++shopPurchaseLogs_;
    logPurchase(day, analytics_detail::kToppingKind, price, name, analytics_detail::kNoCategory);
}

void Analytics::logRepairBought(int32_t day, const Price& price, const std::string& name) {
    ++shopPurchaseLogs_;
    logPurchase(day, analytics_detail::kRepairKind, price, name, analytics_detail::kNoCategory);
}

void Analytics::logOvenBoosterBought(int32_t day, const Price& price) {
    engine::log("Analytics: oven booster bought on day %d (%s)", day, analytics_detail::describePrice(price).c_str());
    logPurchase(day, analytics_detail::kOvenBoosterKind, price, "OvenBooster", analytics_detail::kNoCategory);
}

// ---- events --------------------------------------------------------------------------------------------

void Analytics::logFunnelPoint(int point) {
    namespace d = analytics_detail;
    // Remembered for every call, even for a point that the checks below do not report.
    lastFunnelPoint_ = point;
    if (point < 0 || point > 255 || !fastBatch_) return;
    PlayerProfile* profile = PlayerProfile::getInstance();
    if (!profile->isFreshInstall() || getCountryCode() != d::kFunnelCountry) return;
    // The default of -1 lets point 0 through. After point 5 is queued, points 0 to 5 are ignored
    // and 6 is reported.
    if (profile->getInt(d::kHighestFunnelKey, -1) >= point) return;
    profile->setInt(d::kHighestFunnelKey, point, false);
    // Restarting the timer gives points that follow closely a chance to leave in the same batch.
    fastBatchTimer_ = 0.0f;
    auto event = std::make_unique<AdvFunnelPointsEvent>();
    event->setNumber(0, static_cast<uint32_t>(point));
    event->setText(1, profile->getAbTestGroup());
    fastBatch_->addMessage(std::move(event));
}

void Analytics::logFoodTruckSession(int session, int outcome) {
    namespace d = analytics_detail;
    const int attempt = PlayerProfile::getInstance()->getInt(engine::stringFormat(d::kFoodTruckAttemptKey, session), 0);
    // Outcomes 1 and 2 are reported as they are and any other becomes 3, so both 0 and 7 give 3.
    const int kind = outcome == 1 || outcome == 2 ? outcome : 3;
    // Only the low byte of the attempt is kept, so 257 is reported as 1. Session 0 goes out as 1.
    logEventStats(attempt & 0xFF, kind, d::kFoodTruckEvent, session + 1, -1);
}

void Analytics::logEventStats(int attempt, int kind, const std::string& eventName, int session, int32_t value) {
    auto message = std::make_unique<EventStatsMessage>();
    message->setUserId(userId_);
    // A negative value is stored as its unsigned pattern: -1 becomes 4294967295.
    message->setNumber(1, static_cast<uint32_t>(value));
    message->setText(2, eventName);
    message->setNumber(3, static_cast<uint8_t>(attempt));
    message->setNumber(4, static_cast<uint8_t>(kind));
    message->setNumber(5, static_cast<uint8_t>(session));
    queue(std::move(message));
}

void Analytics::logEventQuestPopup(const std::string& storyName, const QuestTask& first, const QuestTask& second,
                                   const QuestTask& third) {
    if (!dayEventsBatch_) return;
    auto message = std::make_unique<LogEventQuestPopupMessage>();
    message->setUserId(userId_);
    message->setText(1, storyName);
    // Each task takes two fields, so the three fill 2 and 3, 4 and 5, then 6 and 7.
    size_t field = 2;
    for (const QuestTask* task : {&first, &second, &third}) {
        message->setText(field++, task->id);
        message->setNumber(field++, task->progress);
    }
    // Waits with the day's finished records until flushDayEvents().
    dayEventsBatch_->addMessage(std::move(message));
}
