/*
 * Keeps the key/value configuration a server answer delivers, a disk copy of it and the clock
 * offset that answer implies. load() fills the values from the disk copy; request() either accepts
 * what is held or clears it and asks again through the transport. handleAnswer() then stores the
 * values, corrects the offset and writes the disk copy in the message layout load() reads back.
 * The offset and the local clock are process-wide and used by the free functions, while the values
 * belong to the RemoteConfig object.
 */
#include "core/RemoteConfig.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

#include "core/Checksum.h"
#include "core/DataBuffer.h"
#include "core/Rc4Cipher.h"
#include "engine/base/Log.h"
#include "engine/base/NumberParsing.h"
#include "engine/services/FileUtils.h"
#include "platform/GameSettings.h"

namespace remote_config_detail {

// A static inside a function is built at its first call, so the clock can be used even while other
// globals are still being initialised.
std::function<int64_t()>& localClock() {
    static std::function<int64_t()> clock;
    return clock;
}

int32_t& clockOffset() {
    static int32_t offset = 0;
    return offset;
}

int64_t localNow() {
    const auto& clock = localClock();
    return clock ? clock() : int64_t(std::time(nullptr));
}

uint64_t steadyMilliseconds() {
    return uint64_t(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

// The server's numbers are read leniently, and one that is missing or does not fit reads as 0.
int parseInt(const std::string& text) {
    const auto parsed = engine::parseIntegerLenient(text);
    return parsed.ok() ? parsed.value : 0;
}

float parseFloat(const std::string& text) {
    const auto parsed = engine::parseNumberLenient(text);
    return parsed.ok() ? parsed.value : 0.0f;
}

// Reads the body of a configuration message (after its id byte) into `values` and `time`.
void readConfigMessage(DataBuffer& in, engine::ValueMap& values, uint32_t& time) {
    time = getServerTime();
    const uint32_t count = in.readUInt32();
    // An entry takes at least 6 bytes, a 2-byte length for each of its three texts, so a count of
    // 1,000,000 with 60 bytes left reserves room for 10.
    values.reserve(std::min<uint32_t>(count, in.bytesLeft() / 6));
    for (uint32_t i = 0; i < count && in.bytesLeft() >= 6; ++i) {
        std::string key = in.readString();
        std::string value = in.readString();
        // An entry of unknown type is dropped, but its three texts must still be read to reach the
        // next entry. A repeated key keeps its last accepted value.
        const std::string type = in.readString();
        if (type == "string") {
            values.insert_or_assign(std::move(key), engine::Value(std::move(value)));
        } else if (type == "bool") {
            values.insert_or_assign(std::move(key), engine::Value(value == "true" || value == "1"));
        } else if (type == "float") {
            values.insert_or_assign(std::move(key), engine::Value(parseFloat(value)));
        } else if (type == "int") {
            values.insert_or_assign(std::move(key), engine::Value(parseInt(value)));
        }
    }
    if (in.bytesLeft() >= 4) time = in.readUInt32();
}

// The configuration message as its writer lays it out, id byte first. Entries whose texts cannot be counted
// in 16 bits are left out, so the count always matches the entries written.
void writeConfigMessage(DataBuffer& out, const engine::ValueMap& values, uint32_t time) {
    struct Row {
        // Points into `values`, which must stay unchanged until the rows are written.
        const std::string* key;
        std::string value;
        const char* type;
    };
    std::vector<Row> rows;
    rows.reserve(values.size());
    for (const auto& [key, value] : values) {
        Row row{&key, {}, "string"};
        switch (value.getType()) {
        case engine::Value::Type::BYTE:
        case engine::Value::Type::INTEGER:
        case engine::Value::Type::UNSIGNED:
            row.value = value.asString();
            row.type = "int";
            break;
        case engine::Value::Type::FLOAT:
        case engine::Value::Type::DOUBLE: {
            // Room for the longest finite double: %f gives up to 309 digits, a sign, a point and
            // six decimals, 317 characters. Smaller fractions are lost, so 0.0000001 is stored as
            // 0.000000.
            char text[512];
            std::snprintf(text, sizeof text, "%f", value.asDouble());
            row.value = text;
            row.type = "float";
            break;
        }
        case engine::Value::Type::BOOLEAN:
            row.value = value.asBool() ? "1" : "0";
            row.type = "bool";
            break;
        default: row.value = value.asString(); break;
        }
        if (key.size() < 65536 && row.value.size() < 65536) rows.push_back(std::move(row));
    }
    out.writeByte(RemoteConfig::kAnswerMessageId);
    out.writeUInt32(uint32_t(rows.size()));
    for (const Row& row : rows) {
        out.writeString(*row.key);
        out.writeString(row.value);
        out.writeString(row.type);
    }
    out.writeUInt32(time);
}

// Independent of the processor's byte order: the bytes 10 0E 00 00 (hex) give 0x0E10, or 3600.
// Each byte is widened before its shift, since 128 or more shifted by 24 does not fit a signed
// int.
uint32_t readLittleEndian32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

void appendLittleEndian32(std::vector<uint8_t>& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(value >> (8 * i)));
}

}  // namespace remote_config_detail

// ---- clock --------------------------------------------------------------------------------------------------

uint32_t getServerTime() {
    const int64_t now = remote_config_detail::localNow();
    const int32_t offset = remote_config_detail::clockOffset();
    // A negative offset larger than the local time itself would take the clock before 1970: ignore it then.
    if (offset >= 0 || -int64_t(offset) < now) return uint32_t(now + offset);
    return uint32_t(now);
}

void setLocalClock(std::function<int64_t()> clock) { remote_config_detail::localClock() = std::move(clock); }

int32_t getServerClockOffset() { return remote_config_detail::clockOffset(); }

void setServerClockOffset(int32_t offset) { remote_config_detail::clockOffset() = offset; }

// ---- configuration -------------------------------------------------------------------------------------------

RemoteConfig::RemoteConfig() : transport_(RemoteConfigTransport::createDefault()) {}

RemoteConfig::~RemoteConfig() { *alive_ = false; }

// A null argument brings back the default transport, so transport_ is not null when request() uses
// it.
void RemoteConfig::setTransport(std::unique_ptr<RemoteConfigTransport> transport) {
    transport_ = transport ? std::move(transport) : RemoteConfigTransport::createDefault();
}

std::string RemoteConfig::getString(const std::string& key) const {
    const auto found = values_.find(key);
    return found == values_.end() ? std::string() : found->second.asString();
}

bool RemoteConfig::getBool(const std::string& key) const {
    const auto found = values_.find(key);
    return found != values_.end() && found->second.asBool();
}

void RemoteConfig::request(std::function<void(bool)> completion) {
    // Emptiness overrides age: with no values held, a request goes out whatever lastAnswerTime_
    // says. With values answered at 1000, a call at 4599 keeps them and one at 4600 asks again.
    if (!values_.empty() && getServerTime() - lastAnswerTime_ < refreshInterval_) {
        if (completion) completion(true);
        return;
    }
    values_.clear();
    const uint64_t startMs = remote_config_detail::steadyMilliseconds();
    // The callback holds no share of alive_, so the pointer expires with this object and a late
    // answer returns before touching `this`.
    std::weak_ptr<bool> alive = alive_;
    transport_->requestConfig(kConnectTimeoutSeconds,
                              [this, alive, startMs, completion](const RemoteConfigTransport::Answer& answer) {
                                  if (alive.expired()) return;
                                  handleAnswer(answer, startMs, completion);
                              });
}

// Finishes one request. The values were cleared when it was sent, so an error answer needs no
// branch of its own: it falls through to completion(true) with nothing held.
void RemoteConfig::handleAnswer(const RemoteConfigTransport::Answer& answer, uint64_t startMs,
                                const std::function<void(bool)>& completion) {
    engine::log("RCONF: Answer time %llu ms.",
                (unsigned long long)(remote_config_detail::steadyMilliseconds() - startMs));
    using Kind = RemoteConfigTransport::Answer::Kind;
    if (answer.kind == Kind::NoAnswer) {
        if (completion) completion(false);
        return;
    }
    if (answer.kind == Kind::Config) {
        values_ = answer.values;
        engine::log("Config updated!");
        lastAnswerTime_ = answer.serverTime;
        // Move the clock by the difference between the server's time and ours (32-bit wrap-around).
        int32_t& offset = remote_config_detail::clockOffset();
        // With local time 1000 and offset 0, a server time of 940 gives a difference of 2^32 - 60,
        // which becomes an offset of -60, and getServerTime() then returns 940. The difference is
        // measured from the already adjusted clock, so it is added to the offset and does not
        // replace it.
        offset = int32_t(uint32_t(offset) + (answer.serverTime - getServerTime()));
        // Comes after values_ and lastAnswerTime_ are set, because it saves those members and not
        // the answer.
        writeCache();
    }
    if (completion) completion(true);
}

void RemoteConfig::load() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::vector<uint8_t> bytes;
    const auto read = files->readFileWithLimit(files->getWritablePath() + kCacheFileName, kMaxCacheFileSize, bytes);
    if (read == engine::FileUtils::ReadResult::TooLarge)
        engine::log("RCONF: %s is too large; not read", kCacheFileName);
    if (bytes.size() < 8) return;
    const uint32_t checksum = remote_config_detail::readLittleEndian32(bytes.data());
    const uint32_t time = remote_config_detail::readLittleEndian32(bytes.data() + 4);
    // Unsigned difference: a cache from the future is stale too.
    if (getServerTime() - time > refreshInterval_) return;
    const int bodyLength = int(bytes.size() - 8);
    // RC4 is its own inverse, so the same call that enciphers in writeCache() deciphers here. It
    // reports no wrong key by itself; that shows as a checksum mismatch in the next step.
    Rc4Cipher(platform::GameSettings::getInstance().cacheKey()).crypt(bytes.data() + 8, bodyLength);
    if (computeBytesChecksum(bytes.data() + 8, size_t(bodyLength)) != checksum) return;
    lastAnswerTime_ = time;
    DataBuffer in(bytes.data() + 8, unsigned(bodyLength));
    if (in.readByte() != kAnswerMessageId) return;
    engine::ValueMap values;
    uint32_t messageTime = 0;
    remote_config_detail::readConfigMessage(in, values, messageTime);
    values_ = std::move(values);
}

void RemoteConfig::writeCache() const {
    DataBuffer message;
    remote_config_detail::writeConfigMessage(message, values_, lastAnswerTime_);
    std::vector<uint8_t> file;
    file.reserve(8 + message.length);
    // Taken before the body is enciphered, because load() compares it with the deciphered bytes.
    remote_config_detail::appendLittleEndian32(file, computeBytesChecksum(message.data, message.length));
    remote_config_detail::appendLittleEndian32(file, lastAnswerTime_);
    file.insert(file.end(), message.data, message.data + message.length);
    Rc4Cipher(platform::GameSettings::getInstance().cacheKey()).crypt(file.data() + 8, int(message.length));
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->writeDataToFileAtomically(file, files->getWritablePath() + kCacheFileName);
}

std::string getRemoteConfigString(const std::string& key) { return RemoteConfig::getInstance()->getString(key); }

bool getRemoteConfigBool(const std::string& key) { return RemoteConfig::getInstance()->getBool(key); }

std::string getPlatformName() { return "win32"; }

#ifndef FORNALIA_VERSION_TEXT
// Used when the build passes in no version text.
#define FORNALIA_VERSION_TEXT "0.0.0 (0)"
#endif
std::string getAppVersionString() { return FORNALIA_VERSION_TEXT; }
