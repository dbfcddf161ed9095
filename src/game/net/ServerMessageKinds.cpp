// The kinds whose reading or writing is more than their field table: the configuration answer, the news
// answer's counts and the analytics batches.
#include "game/net/ServerMessageKinds.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "core/DataBuffer.h"
#include "core/RemoteConfig.h"

namespace server_message_kinds_detail {

// The smallest configuration entry: three empty texts.
constexpr size_t kSmallestEntry = 6;

// Parses the leading decimal digits, so "12abc" gives 12 while "abc" and an empty text fail. `out`
// is written only on success.
bool wholeNumber(const std::string& text, int& out) {
    if (text.empty()) return false;
    // strtol sets errno on overflow but never clears it, so an old ERANGE would reject a good
    // number.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // The explicit 32-bit limits matter where long has 64 bits: 3000000000 fits there without
    // ERANGE but not in an int.
    if (end == text.c_str() || errno == ERANGE || value < INT32_MIN || value > INT32_MAX) return false;
    out = static_cast<int>(value);
    return true;
}

bool realNumber(const std::string& text, float& out) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    if (end == text.c_str() || errno == ERANGE) return false;
    out = value;
    return true;
}

}  // namespace server_message_kinds_detail

// Replaces whatever the object held. All three texts of an entry are read before its type is
// looked at, so a skipped entry still leaves the buffer at the start of the next one.
void RemoteConfigData::read(DataBuffer& buffer, uint8_t) {
    namespace d = server_message_kinds_detail;
    // Stands in for the message's own time when the buffer ends after the entries.
    time_ = getServerTime();
    values_.clear();
    uint32_t count = buffer.readUInt32();
    // Caps the announced count by what the remaining bytes could hold: with 20 bytes left, a count
    // of 1000 becomes 3. A damaged count therefore cannot drive a huge loop.
    count = static_cast<uint32_t>(std::min<size_t>(count, buffer.bytesLeft() / d::kSmallestEntry));
    for (uint32_t i = 0; i < count; ++i) {
        std::string key = buffer.readString();
        std::string value = buffer.readString();
        const std::string type = buffer.readString();
        if (type == "string") {
            // A repeated key overwrites the earlier value, whatever its type; a repeat that gets
            // left out keeps the earlier one.
            values_[key] = engine::Value(value);
        } else if (type == "bool") {
            values_[key] = engine::Value(value == "true" || value == "1");
        } else if (type == "int") {
            // A number entry holding no number is left out, as an unknown type is.
            int number = 0;
            if (d::wholeNumber(value, number)) values_[key] = engine::Value(number);
        } else if (type == "float") {
            float number = 0.0f;
            if (d::realNumber(value, number)) values_[key] = engine::Value(number);
        }
    }
    if (buffer.bytesLeft() > 0) time_ = buffer.readUInt32();
}

// Writes the layout that read() takes: the count, then key, value and type name per entry, then
// the time.
std::unique_ptr<DataBuffer> RemoteConfigData::serialize() const {
    std::unique_ptr<DataBuffer> buffer = startBuffer();
    buffer->writeUInt32(static_cast<uint32_t>(values_.size()));
    // In key order, so the same configuration always gives the same bytes.
    std::vector<const std::string*> keys;
    // The pointers refer to keys inside values_, which stays unchanged for the whole call.
    for (const auto& entry : values_) keys.push_back(&entry.first);
    std::sort(keys.begin(), keys.end(), [](const std::string* a, const std::string* b) { return *a < *b; });
    for (const std::string* keyText : keys) {
        const std::string& key = *keyText;
        const engine::Value& value = values_.at(key);
        buffer->writeString(key);
        switch (value.getType()) {
        case engine::Value::Type::INTEGER:
            buffer->writeString(std::to_string(value.asInt()));
            buffer->writeString("int");
            break;
        case engine::Value::Type::FLOAT:
        case engine::Value::Type::DOUBLE: {
            char text[64];
            // Six decimals are kept, so 0.5 travels as "0.500000".
            std::snprintf(text, sizeof text, "%f", value.asFloat());
            buffer->writeString(text);
            buffer->writeString("float");
            break;
        }
        case engine::Value::Type::BOOLEAN:
            buffer->writeString(value.asBool() ? "1" : "0");
            buffer->writeString("bool");
            break;
        // Every remaining type goes out as text rather than being skipped, because the count
        // written first covers all the values.
        default:
            buffer->writeString(value.asString());
            buffer->writeString("string");
            break;
        }
    }
    buffer->writeUInt32(time_);
    // Rewound so that whoever takes the buffer starts at its first byte.
    buffer->position = 0;
    return buffer;
}

// Kinds 0 and 1 add up over repeated pairs, while for kinds 2 and 3 the last pair wins. The pairs
// (0,2), (0,3), (3,4), (3,1) give 5 sent and 1 blocked. Other kinds are ignored.
void NewsDataMessage::afterRead() {
    // Needed because the sums below would otherwise add to those of an earlier read.
    for (uint32_t& count : counts_) count = 0;
    for (const wire::Record& pair : field(5).records) {
        const uint32_t kind = recordNumber(pair, 0);
        const uint32_t value = recordNumber(pair, 1);
        if (kind == 0) counts_[0] += value;
        else if (kind == 1) counts_[1] += value;
        else if (kind == 2) counts_[2] = value;
        else if (kind == 3) counts_[3] = value;
    }
}

// The pointers are borrowed: the batch keeps ownership, so they must not be deleted or used after
// their message leaves it.
std::vector<ServerMessage*> AdvConsolidatedAnalyticsMessage::getMessages() const {
    std::vector<ServerMessage*> list;
    for (const auto& message : field(3).messages) list.push_back(message.get());
    return list;
}

// Platform and version are set on the batch alone; the inner messages take just the user id, each
// through its own setUserId.
void AdvConsolidatedAnalyticsMessage::restamp(uint32_t userId, const std::string& platform,
                                              const std::string& version) {
    setNumber(0, userId);
    setText(1, platform);
    setText(2, version);
    for (const auto& message : field(3).messages) message->setUserId(userId);
}

std::unique_ptr<DayStatsEvent> AdvConsolidatedAnalyticsMessage::takeUnfinishedDayStats() {
    std::unique_ptr<DayStatsEvent> last;
    auto& list = field(3).messages;
    for (auto it = list.begin(); it != list.end();) {
        // The cast is unchecked, so the identifier has to be compared first.
        auto* day =
            (*it)->getMessageId() == DayStatsEvent::kMessageId ? static_cast<DayStatsEvent*>(it->get()) : nullptr;
        if (day && !day->isFinished()) {
            // Ownership must leave the list before the erase, which would otherwise destroy the
            // record. The reset then destroys the one taken earlier: from unfinished A, finished
            // B, unfinished C, the caller gets C, A is gone and B stays.
            it->release();
            last.reset(day);
            it = list.erase(it);
        } else {
            ++it;
        }
    }
    return last;
}

// Sets nothing on the batch itself and passes the id on to the inner messages.
void ConsolidatedAnalyticsMessage::setUserId(uint32_t userId) {
    for (const auto& message : field(0).messages) message->setUserId(userId);
}
