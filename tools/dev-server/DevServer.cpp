#include "tools/dev-server/DevServer.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <utility>

#include "core/CalendarDates.h"
#include "core/DataBuffer.h"
#include "core/MessageEnvelope.h"
#include "engine/base/Value.h"
#include "game/net/ServerMessageKinds.h"
#include "tools/dev-server/DevAccounts.h"

namespace dev_server {

namespace {

constexpr int64_t kDaySeconds = 86400;
// The version check's answers as the splash reads them.
constexpr uint32_t kVersionCurrent = 1;
constexpr uint32_t kVersionUpdateAvailable = 2;
constexpr const char* kAccountsFile = "accounts.dat";

engine::Value typedValue(const ConfigRow& row, int64_t now) {
    const std::string type = row.type;
    std::string value = row.value;
    if (value.rfind("today", 0) == 0) {
        const long days = std::strtol(value.c_str() + 5, nullptr, 10);
        value = formatMonthDayUtc(now + days * kDaySeconds);
    }
    if (type == "bool") return engine::Value(value == "1" || value == "true");
    if (type == "int") return engine::Value(std::atoi(value.c_str()));
    if (type == "float") return engine::Value(static_cast<float>(std::atof(value.c_str())));
    return engine::Value(value);
}

// The news answer is only ever received by the game, so it cannot write one: its bytes are put together here.
std::vector<uint8_t> emptyNews() {
    DataBuffer out;
    out.writeByte(NewsDataMessage::kMessageId);
    out.writeUInt32(0);  // news items
    for (int list = 0; list < 2; ++list) {
        out.writeByte(SocialNeighborsListMessage::kMessageId);
        out.writeUInt32(0);
        out.writeByte(0);
        out.writeUInt32(1);
    }
    out.writeByte(IntDictionaryMessage::kMessageId);
    out.writeUInt32(0);
    out.writeByte(GetRatingTableResult::kMessageId);
    out.writeUInt32(0);
    out.writeUInt32(0);  // request counts
    return {out.data, out.data + out.length};
}

std::unique_ptr<ServerMessage> success() {
    auto result = std::make_unique<StatisticsResult>();
    result->setNumber(0, 1);
    return result;
}

}  // namespace

const std::vector<ConfigRow>& configurationRows() {
    // The season and the recurring event are on around the server's today, so a fresh game sees both.
    static const std::vector<ConfigRow> rows = {
        {"WINTER_22_ENABLED", "1", "bool"},
        {"WINTER_22_START_DATE", "today-7", "string"},
        {"WINTER_22_END_DATE", "today+21", "string"},
        {"STEAM_1_RECURRING_EVENT_ENABLED", "1", "bool"},
        {"STEAM_1_RECURRING_EVENT_START_DATE", "today-2", "string"},
        {"STEAM_1_RECURRING_EVENT_END_DATE", "today+11", "string"},
    };
    return rows;
}

DevServer::DevServer(Options options) : options_(std::move(options)) {
    accounts_ = std::make_unique<DevAccounts>(options_.stateFolder.empty() ? std::string()
                                                                            : options_.stateFolder + "/" + kAccountsFile);
    if (options_.demo) accounts_->addDemo();
}
DevServer::~DevServer() = default;

uint32_t DevServer::revisionOf(const std::string& accountId) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return accounts_->revisionOf(accountId);
}

std::map<std::string, std::string> DevServer::saveOf(const std::string& accountId) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return accounts_->saveOf(accountId);
}

int64_t DevServer::now() const {
    if (options_.clock) return options_.clock();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void DevServer::overrideAnswer(uint8_t kind, Override answer) {
    std::lock_guard<std::mutex> lock(mutex_);
    overrides_[kind] = std::move(answer);
}

std::vector<uint8_t> DevServer::receivedKinds() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return received_;
}

size_t DevServer::count(uint8_t kind) const {
    std::lock_guard<std::mutex> lock(mutex_);
    size_t n = 0;
    for (uint8_t received : received_) n += received == kind;
    return n;
}

std::string DevServer::sealBytes(const std::vector<uint8_t>& plain) const {
    DataBuffer buffer(plain.data(), static_cast<unsigned>(plain.size()));
    MessageEnvelope envelope;
    std::unique_ptr<DataBuffer> sealed =
        envelope.build(buffer, static_cast<uint32_t>(now()), options_.checksumConstant);
    return std::string(reinterpret_cast<const char*>(sealed->data), sealed->length);
}

std::string DevServer::seal(const ServerMessage& message) const {
    std::unique_ptr<DataBuffer> plain = message.serialize();
    if (!plain) return sealBytes(emptyNews());
    return sealBytes({plain->data, plain->data + plain->length});
}

std::string DevServer::answer(const std::string& path, const std::string& body, std::string& logLine) {
    DataBuffer received(body.data(), static_cast<unsigned>(body.size()));
    MessageEnvelope envelope;
    envelope.parse(&received, options_.checksumConstant);
    if (envelope.failed || !envelope.payload) {
        logLine = path + " damaged envelope";
        return seal(ErrorMessage(ErrorMessage::kWrongFormatCode, "Wrong message format or checksum"));
    }
    const uint8_t kind = envelope.payload->length > 0 ? envelope.payload->data[0] : 0;
    std::unique_ptr<ServerMessage> request = ServerMessage::createFromBuffer(*envelope.payload, envelope.version);
    const char* name = ServerMessage::classNameOf(kind);
    logLine = path + " " + std::to_string(kind) + " " + (name ? name : "unknown");
    if (!request) return seal(ErrorMessage(ErrorMessage::kWrongFormatCode, "Invalid buffer received."));

    Override replacement;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        received_.push_back(kind);
        if (auto it = overrides_.find(kind); it != overrides_.end()) replacement = it->second;
    }
    if (replacement) {
        if (std::unique_ptr<ServerMessage> answer = replacement(*request)) return seal(*answer);
    }
    std::unique_ptr<ServerMessage> answer = answerFor(*request);
    if (!answer) return sealBytes(emptyNews());
    return seal(*answer);
}

std::unique_ptr<ServerMessage> DevServer::answerStatistics(const ServerMessage& request) {
    switch (request.getMessageId()) {
        case StatisticsActivate::kMessageId: {
            auto activated = std::make_unique<StatisticsActivateResult>();
            activated->setNumber(0, nextUserId_++);
            return activated;
        }
        case StatsStartSessionRequest::kMessageId: {
            auto session = std::make_unique<StatsStartSessionResult>();
            session->setText(0, "dev-stats-" + std::to_string(nextUserId_++));
            return session;
        }
        case AdvConsolidatedAnalyticsMessage::kMessageId:
        case ConsolidatedAnalyticsMessage::kMessageId: {
            // A batch arrived; what it holds is the server's business, never logged.
            auto arrived = std::make_unique<ConsolidatedAnalyticsResult>();
            arrived->setNumber(0, 1);
            return arrived;
        }
        default: return nullptr;
    }
}

std::unique_ptr<ServerMessage> DevServer::answerFor(const ServerMessage& request) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The statistics kinds are answered the same at either address, as the game's one envelope allows.
    if (std::unique_ptr<ServerMessage> statistics = answerStatistics(request)) return statistics;
    if (std::unique_ptr<ServerMessage> account = accounts_->answer(request)) return account;
    switch (request.getMessageId()) {
        case GetRemoteConfig::kMessageId: {
            engine::ValueMap values;
            for (const ConfigRow& row : configurationRows()) values[row.key] = typedValue(row, now());
            return std::make_unique<RemoteConfigData>(std::move(values), static_cast<uint32_t>(now()));
        }
        case CheckVersionMessage::kMessageId:
            return std::make_unique<CheckVersionResult>(
                options_.updateAvailable ? kVersionUpdateAvailable : kVersionCurrent,
                options_.updateAvailable ? "A new version of the game is out." : "");
        case GetServerCommands::kMessageId:
        case GetServerCommandsByBrindlexID::kMessageId: return std::make_unique<ServerCommandsList>();
        case 78:
        case 84: return std::make_unique<ServerCommandsCustomList>();
        case 52: return std::make_unique<OfferWallRewardCommandsList>();
        case GetNotificationsRequest::kMessageId: return std::make_unique<GetNotificationsResult>();
        case NewsDataRequest::kMessageId: return nullptr;  // the news bytes are put together by the caller
        case LeaderboardGetRewards::kMessageId: return std::make_unique<LeaderboardGetRewardsResponse>();
        case LeaderboardLoadScoresRequest::kMessageId: {
            auto scores = std::make_unique<LeaderboardLoadScoresResponse>();
            scores->setNumber(0, 2);
            return scores;
        }
        case RemoveAllUserDataRequest::kMessageId: {
            auto erased = std::make_unique<RemoveAllUserDataResult>();
            erased->setText(0, "ok");
            erased->setText(1, "nothing kept");
            return erased;
        }
        default: return success();
    }
}

}  // namespace dev_server
