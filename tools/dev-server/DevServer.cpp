/*
 * Turns one sealed request into one sealed answer. answer() opens the envelope, rebuilds the
 * message, notes its kind and lets an override reply first; otherwise answerFor() offers the
 * request to the statistics, account, command, rank reward and social handlers in turn, where null
 * means not mine, and then falls back to its own kinds. The reply goes through seal() into an
 * envelope with the same checksum constant. One mutex guards the accounts, the commands, the
 * received kinds and the overrides, and it is held while a regular answer is worked out but not
 * while an override runs.
 */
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
#include "tools/dev-server/DevCommands.h"
#include "tools/dev-server/DevSocial.h"

namespace dev_server {

namespace {

constexpr int64_t kDaySeconds = 86400;
// The version check's answers as the splash reads them.
constexpr uint32_t kVersionCurrent = 1;
constexpr uint32_t kVersionUpdateAvailable = 2;
constexpr const char* kAccountsFile = "accounts.dat";
constexpr const char* kCommandsFile = "commands.txt";

// Turns a table row into the type the game expects. A value that starts with "today" becomes a
// month and day in UTC: from "today-7" strtol reads -7, so the date is now minus 7 * 86400
// seconds, and a plain "today" reads as 0 days.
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
    // The "string" type ends here, and so does any type not named above.
    return engine::Value(value);
}

// The general reply for kinds that need no data: number field 0 set to 1.
std::unique_ptr<ServerMessage> success() {
    auto result = std::make_unique<StatisticsResult>();
    result->setNumber(0, 1);
    return result;
}

}  // namespace

// The rows hold offsets, not dates; typedValue() works them out at each request, so the dates move
// along in a server that runs for days. Asked on 10 March, the season runs from 3 March to 31
// March.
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
    // Without a state folder both paths are empty, which keeps the accounts and the commands in
    // memory only.
    accounts_ = std::make_unique<DevAccounts>(
        options_.stateFolder.empty() ? std::string() : options_.stateFolder + "/" + kAccountsFile);
    commands_ = std::make_unique<DevCommands>(
        options_.stateFolder.empty() ? std::string() : options_.stateFolder + "/" + kCommandsFile,
        DevCommands::readTable());
    // Comes after both objects have read their files, so the demo is added on top of the kept
    // state. The commands wait for the same account id that the accounts just created.
    if (options_.demo) {
        accounts_->addDemo();
        commands_->addDemo(DevAccounts::kDemoAccount);
    }
}

// DevCommands does no locking of its own, so the server's mutex is taken here as it is for
// requests.
bool DevServer::queueCommand(const std::string& owner, const std::string& kind, const std::string& value) {
    std::lock_guard<std::mutex> lock(mutex_);
    return commands_->queue(owner, kind, value);
}
// Defined here, where DevAccounts and DevCommands are complete types, as their owning members need
// in order to delete them.
DevServer::~DevServer() = default;

uint32_t DevServer::revisionOf(const std::string& accountId) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return accounts_->revisionOf(accountId);
}

std::map<std::string, std::string> DevServer::saveOf(const std::string& accountId) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return accounts_->saveOf(accountId);
}

// Seconds since the Unix epoch. A clock given in the options replaces the system's for all uses:
// envelope times, configuration dates and the social and news answers.
int64_t DevServer::now() const {
    if (options_.clock) return options_.clock();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// One override per kind; setting another replaces it.
void DevServer::overrideAnswer(uint8_t kind, Override answer) {
    std::lock_guard<std::mutex> lock(mutex_);
    overrides_[kind] = std::move(answer);
}

// Returns a copy, so the caller can go through it without the lock while requests keep arriving.
std::vector<uint8_t> DevServer::receivedKinds() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return received_;
}

size_t DevServer::count(uint8_t kind) const {
    std::lock_guard<std::mutex> lock(mutex_);
    size_t n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (uint8_t received : received_) n += received == kind;
    return n;
}

// Seals bytes that are already serialized, which lets the news answer, made as plain bytes, share
// the envelope with ordinary messages.
std::string DevServer::sealBytes(const std::vector<uint8_t>& plain) const {
    DataBuffer buffer(plain.data(), static_cast<unsigned>(plain.size()));
    MessageEnvelope envelope;
    std::unique_ptr<DataBuffer> sealed =
        envelope.build(buffer, static_cast<uint32_t>(now()), options_.checksumConstant);
    return std::string(reinterpret_cast<const char*>(sealed->data), sealed->length);
}

// A message that does not serialize is answered with the news bytes, so the caller still gets a
// sealed reply.
std::string DevServer::seal(const ServerMessage& message) const {
    std::unique_ptr<DataBuffer> plain = message.serialize();
    if (!plain) return sealBytes(newsAnswer(now()));
    // The two pointers mark the start and end of the serialized bytes, which are copied into the
    // vector that sealBytes() takes.
    return sealBytes({plain->data, plain->data + plain->length});
}

// Every path returns a sealed reply and sets the log line, which names the path, the kind and the
// message class but none of the message's fields.
std::string DevServer::answer(const std::string& path, const std::string& body, std::string& logLine) {
    DataBuffer received(body.data(), static_cast<unsigned>(body.size()));
    MessageEnvelope envelope;
    envelope.parse(&received, options_.checksumConstant);
    if (envelope.failed || !envelope.payload) {
        logLine = path + " damaged envelope";
        return seal(ErrorMessage(ErrorMessage::kWrongFormatCode, "Wrong message format or checksum"));
    }
    // The first payload byte is the message kind; an empty payload counts as kind 0.
    const uint8_t kind = envelope.payload->length > 0 ? envelope.payload->data[0] : 0;
    std::unique_ptr<ServerMessage> request = ServerMessage::createFromBuffer(*envelope.payload, envelope.version);
    const char* name = ServerMessage::classNameOf(kind);
    logLine = path + " " + std::to_string(kind) + " " + (name ? name : "unknown");
    // The envelope was sound but its payload made no message. Such requests, like damaged
    // envelopes, return before the kind is recorded, so receivedKinds() and count() do not include
    // them.
    if (!request) return seal(ErrorMessage(ErrorMessage::kWrongFormatCode, "Invalid buffer received."));

    // The override is copied out under the lock and called after it is released. An override may
    // then call methods such as count(), which take the same mutex and would otherwise deadlock,
    // and answerFor() can lock it again below.
    Override replacement;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        received_.push_back(kind);
        if (auto it = overrides_.find(kind); it != overrides_.end()) replacement = it->second;
    }
    if (replacement) {
        // An override that returns null declines, and the request gets its regular answer.
        if (std::unique_ptr<ServerMessage> answer = replacement(*request)) return seal(*answer);
    }
    std::unique_ptr<ServerMessage> answer = answerFor(*request);
    // answerFor() returns null for a news request, whose answer is plain bytes and not a message.
    if (!answer) return sealBytes(newsAnswer(now()));
    return seal(*answer);
}

// Looks only at the kind, so it needs no field access. User ids and session names draw on one
// counter and so never share a number.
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

// Works in three steps: the kind decides the owner and the family, the queue gives up what waits
// there, and the entries become records of the list that fits the family. The caller must hold the
// lock.
std::unique_ptr<ServerMessage> DevServer::answerCommands(const ServerMessage& request) {
    const auto* fields = dynamic_cast<const FieldMessage*>(&request);
    if (!fields) return nullptr;
    std::string owner;
    DevCommands::Family family = DevCommands::Family::General;
    switch (request.getMessageId()) {
    case GetServerCommands::kMessageId: owner = DevCommands::userOwner(std::to_string(request.getUserId())); break;
    case GetServerCommandsByBrindlexID::kMessageId: {
        const std::string account = accounts_->accountOfSession(fields->text(0));
        if (account.empty())
            return std::make_unique<ErrorMessage>(DevAccounts::kInvalidSessionCode, "Please login again.");
        owner = DevCommands::accountOwner(account);
        break;
    }
    // The same custom family is served to a statistics user here and to an account under kind 84.
    case 78:
        owner = DevCommands::userOwner(std::to_string(request.getUserId()));
        family = DevCommands::Family::Custom;
        break;
    case 84: {
        // The account id is public: its commands go only to an account that is signed in right now.
        const std::string account = fields->text(0);
        if (!accounts_->hasLiveSession(account))
            return std::make_unique<ErrorMessage>(DevAccounts::kInvalidSessionCode, "Please login again.");
        owner = DevCommands::accountOwner(account);
        family = DevCommands::Family::Custom;
        break;
    }
    case 52:
        owner = DevCommands::userOwner(std::to_string(request.getUserId()));
        family = DevCommands::Family::OfferWall;
        break;
    default: return nullptr;
    }
    // A request without a user id names nobody.
    if (owner == DevCommands::userOwner("0")) owner.clear();
    // An empty owner must not reach take(): "user:0" would also collect what waits for "user:*",
    // and those commands would be lost to a real user. The game still gets a list, only an empty
    // one.
    const std::vector<DevCommands::Entry> taken =
        owner.empty() ? std::vector<DevCommands::Entry>() : commands_->take(owner, family);
    std::unique_ptr<FieldMessage> list;
    if (family == DevCommands::Family::Custom) list = std::make_unique<ServerCommandsCustomList>();
    else if (family == DevCommands::Family::OfferWall) list = std::make_unique<OfferWallRewardCommandsList>();
    else list = std::make_unique<ServerCommandsList>();
    // The list message describes the layout of its own records, and emptyRecord() makes one in
    // that layout; the value positions used below have to match it.
    const wire::Fields& recordFields = *list->fields().at(0).record;
    for (const DevCommands::Entry& entry : taken) {
        wire::Record record = wire::emptyRecord(recordFields);
        record.values[0].text = entry.name;
        // A custom record is three texts: name, key and value. The other two families send the
        // name and a number.
        if (family == DevCommands::Family::Custom) {
            record.values[1].text = entry.key;
            record.values[2].text = entry.value;
        } else {
            // queue() lets only whole numbers through for these families. A negative one wraps on
            // the cast: -5 is sent as 4294967291.
            record.values[1].number = static_cast<uint32_t>(std::strtol(entry.value.c_str(), nullptr, 10));
        }
        list->field(0).records.push_back(std::move(record));
    }
    return list;
}

std::unique_ptr<ServerMessage> DevServer::answerRankRewards(const ServerMessage& request) {
    const uint8_t kind = request.getMessageId();
    // The kind is tested before the session, so other requests are passed on with null and do not
    // get a session error.
    if (kind != LeaderboardGetRewards::kMessageId && kind != LeaderboardClaimRewards::kMessageId) return nullptr;
    const auto* fields = dynamic_cast<const FieldMessage*>(&request);
    if (!fields) return nullptr;
    const std::string account = accounts_->accountOfSession(fields->text(0));
    if (account.empty()) return std::make_unique<ErrorMessage>(DevAccounts::kInvalidSessionCode, "Please login again.");
    const std::string owner = DevCommands::accountOwner(account);
    if (kind == LeaderboardClaimRewards::kMessageId) {
        // The ids come from the first value of each record in field 1, and records without values
        // are passed over. If no id remains, the claim is refused and the answer is 0.
        std::vector<uint32_t> ids;
        for (const wire::Record& record : fields->field(1).records)
            if (!record.values.empty()) ids.push_back(record.values[0].number);
        auto result = std::make_unique<StatisticsResult>();
        result->setNumber(0, commands_->claimRankRewards(owner, ids) ? 1 : 0);
        return result;
    }
    auto list = std::make_unique<LeaderboardGetRewardsResponse>();
    const wire::Fields& recordFields = *list->fields().at(0).record;
    for (const DevCommands::RankReward& reward : commands_->rankRewards(owner)) {
        // Value 1 is not set here and stays as emptyRecord() made it.
        wire::Record record = wire::emptyRecord(recordFields);
        record.values[0].number = reward.id;
        record.values[2].number = reward.place;
        record.values[3].text = reward.code;
        list->field(0).records.push_back(std::move(record));
    }
    return list;
}

std::unique_ptr<ServerMessage> DevServer::answerFor(const ServerMessage& request) {
    // Held for the whole answer, since the handlers and the objects they use do not lock. The
    // mutex is not recursive, so nothing called from here may use the public methods that take it.
    std::lock_guard<std::mutex> lock(mutex_);
    // The statistics kinds are answered the same at either address, as the game's one envelope allows.
    if (std::unique_ptr<ServerMessage> statistics = answerStatistics(request)) return statistics;
    if (std::unique_ptr<ServerMessage> account = accounts_->answer(request)) return account;
    if (std::unique_ptr<ServerMessage> commands = answerCommands(request)) return commands;
    if (std::unique_ptr<ServerMessage> rewards = answerRankRewards(request)) return rewards;
    if (std::unique_ptr<ServerMessage> social = answerSocial(request, now())) return social;
    switch (request.getMessageId()) {
    case GetRemoteConfig::kMessageId: {
        engine::ValueMap values;
        // The dates are worked out for this request, from the same clock that supplies the time
        // sent with them.
        for (const ConfigRow& row : configurationRows()) values[row.key] = typedValue(row, now());
        return std::make_unique<RemoteConfigData>(std::move(values), static_cast<uint32_t>(now()));
    }
    case CheckVersionMessage::kMessageId:
        return std::make_unique<CheckVersionResult>(
            options_.updateAvailable ? kVersionUpdateAvailable : kVersionCurrent,
            options_.updateAvailable ? "A new version of the game is out." : "");
    case NewsDataRequest::kMessageId: return nullptr;  // the news bytes are put together by the caller
    case RemoveAllUserDataRequest::kMessageId: {
        auto erased = std::make_unique<RemoveAllUserDataResult>();
        erased->setText(0, "ok");
        erased->setText(1, "nothing kept");
        return erased;
    }
    // A kind that nobody above handles is answered with a plain success, not an error.
    default: return success();
    }
}

}  // namespace dev_server
