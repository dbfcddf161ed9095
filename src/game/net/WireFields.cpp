/*
 * Reads and writes message bodies by walking a table of fields, so that one reader and one writer
 * serve all kinds. Reading goes from readRecord to readValue for each field, and back into
 * readRecord for lists or into ServerMessage for nested messages; writing mirrors that path. Only
 * reading knows protocol versions: an older one may replace a field with a different form or leave
 * it out, while writing uses the newest layout. Counts taken from the wire are cut to what the
 * remaining bytes could hold before anything is looped over or reserved.
 */
#include "game/net/WireFields.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "core/DataBuffer.h"
#include "game/net/ServerMessage.h"

namespace wire {

// These are defined here because destroying the vector of messages needs ServerMessage as a
// complete type, which the header merely declares. Declaring the moves also rules out copying a
// Value, and with it a Record.
Value::Value() = default;
Value::~Value() = default;
Value::Value(Value&&) noexcept = default;
Value& Value::operator=(Value&&) noexcept = default;

namespace {

constexpr uint8_t kFirstVersionWithInnerLengths = 23;

// Gives a lower bound, not the real size: a text counts as its 2 length bytes, a list or map as
// its 4 count bytes and a message as its identifier byte.
size_t fieldSize(const Field& field, uint8_t version) {
    if (version < field.fromVersion) {
        switch (field.before) {
        case Before::Nothing: return 0;
        case Before::OneByte: return 1;
        case Before::U32AsText:
        case Before::FloatAsU32: return 4;
        }
        return 0;
    }
    switch (field.type) {
    case Type::Byte:
    case Type::Flag:
    case Type::FlagAny:
    case Type::Message: return 1;
    case Type::U16:
    case Type::Text: return 2;
    default: return 4;
    }
}

// A count from the wire, cut to what the bytes left can hold at `each` bytes per entry.
uint32_t boundedCount(DataBuffer& buffer, size_t each) {
    // The count is read first so that its own four bytes no longer belong to the bytes left. With
    // 10 bytes left and 4 per entry, a count of 1000 becomes 2.
    const uint32_t count = buffer.readUInt32();
    const size_t most = buffer.bytesLeft() / std::max<size_t>(each, 1);
    return static_cast<uint32_t>(std::min<size_t>(count, most));
}

void readMessages(Value& value, const Field& field, DataBuffer& buffer, uint8_t version) {
    const bool sized = field.type == Type::SizedMessages && version >= kFirstVersionWithInnerLengths;
    // A sized entry needs at least its 4-byte length and the identifier byte; an unsized one at
    // least the identifier.
    const uint32_t count = boundedCount(buffer, sized ? 5 : 1);
    for (uint32_t i = 0; i < count; ++i) {
        if (sized) {
            const uint32_t length = buffer.readUInt32();
            // A length past the end ends the list; the messages read before it are kept.
            if (length > buffer.bytesLeft()) return;
            // Each inner message is read from its own bytes, so one of a kind unknown here is stepped over
            // whole and the next starts where it should.
            DataBuffer inner(buffer.data + buffer.position, length);
            // The outer position moves by the stated length, however much of it the inner message
            // goes on to read. The inner buffer must be built before this step, since it starts at
            // the old position.
            buffer.position += length;
            std::unique_ptr<ServerMessage> message = ServerMessage::createFromBuffer(inner, version);
            if (message) value.messages.push_back(std::move(message));
            continue;
        }
        std::unique_ptr<ServerMessage> message = ServerMessage::createFromBuffer(buffer, version);
        // Without lengths an unknown kind's size is unknown too: nothing after it can be read safely.
        if (!message) return;
        // A message of another kind has been consumed by now, so dropping it leaves the buffer at
        // the next one.
        if (field.kind == 0 || message->getMessageId() == field.kind) value.messages.push_back(std::move(message));
    }
}

void readValue(Value& value, const Field& field, DataBuffer& buffer, uint8_t version) {
    if (version < field.fromVersion) {
        switch (field.before) {
        case Before::Nothing: break;
        case Before::OneByte: buffer.readByte(); break;
        // The number is stored as text because the field is a text in newer versions, so callers
        // look in the same member at either version.
        case Before::U32AsText: value.text = std::to_string(buffer.readUInt32()); break;
        case Before::FloatAsU32: {
            const float real = buffer.readFloat();
            // Out-of-range and not-a-number values have no whole part worth keeping.
            const bool fits = std::isfinite(real) && real > -2147483648.0f && real < 2147483648.0f;
            // Going through int32_t keeps a negative number's bit pattern: -3.7 becomes -3 and is
            // stored as 4294967293. Converting a value outside the integer's range would be
            // undefined, hence the check before it.
            value.number = fits ? static_cast<uint32_t>(static_cast<int32_t>(real)) : 0;
            break;
        }
        }
        return;
    }
    switch (field.type) {
    case Type::Byte: value.number = buffer.readByte(); break;
    // The two flag types differ for bytes other than 0 and 1: a 2 reads as false here and as true
    // for FlagAny.
    case Type::Flag: value.number = buffer.readByte() == 1 ? 1 : 0; break;
    case Type::FlagAny: value.number = buffer.readByte() != 0 ? 1 : 0; break;
    case Type::U16: value.number = buffer.readUInt16(); break;
    case Type::U32: value.number = buffer.readUInt32(); break;
    case Type::Float: value.real = buffer.readFloat(); break;
    case Type::Text: value.text = buffer.readString(); break;
    case Type::Blob: {
        const uint32_t length = buffer.readUInt32();
        if (length <= buffer.bytesLeft()) {
            value.text.assign(reinterpret_cast<const char*>(buffer.data + buffer.position), length);
            buffer.position += length;
        }
        break;
    }
    case Type::List: {
        uint32_t count = buffer.readUInt32();
        if (field.header) {
            value.header.resize(field.header->size());
            for (size_t i = 0; i < field.header->size(); ++i)
                readValue(value.header[i], (*field.header)[i], buffer, version);
        }
        // The count is cut after the header has been read, so the bytes left belong to the records
        // and what follows them. If a record is one byte and one text, it takes at least 3 bytes,
        // and 10 bytes left allow 3 records. smallestSize never gives 0, so the division holds.
        count =
            static_cast<uint32_t>(std::min<size_t>(count, buffer.bytesLeft() / smallestSize(*field.record, version)));
        value.records.reserve(count);
        for (uint32_t i = 0; i < count; ++i) {
            value.records.push_back(emptyRecord(*field.record));
            readRecord(value.records.back(), *field.record, buffer, version);
        }
        break;
    }
    case Type::TextMap: {
        const uint32_t count = boundedCount(buffer, 4);
        for (uint32_t i = 0; i < count; ++i) {
            // The key needs its own statement: an assignment evaluates its right side first, so
            // reading both in one would take the key's bytes for the text.
            std::string key = buffer.readString();
            value.texts[key] = buffer.readString();
        }
        break;
    }
    case Type::NumberMap:
    case Type::ByteMap: {
        const bool bytes = field.type == Type::ByteMap;
        // The smallest entry is an empty key's 2 length bytes plus a value of 1 or 4 bytes.
        const uint32_t count = boundedCount(buffer, bytes ? 3 : 6);
        for (uint32_t i = 0; i < count; ++i) {
            std::string key = buffer.readString();
            value.numbers[key] = bytes ? buffer.readByte() : buffer.readUInt32();
        }
        break;
    }
    case Type::Message: {
        std::unique_ptr<ServerMessage> message = ServerMessage::createFromBuffer(buffer, version);
        if (message && message->getMessageId() == field.kind) value.messages.push_back(std::move(message));
        break;
    }
    case Type::Messages:
    case Type::SizedMessages: readMessages(value, field, buffer, version); break;
    }
}

void writeMessage(const DataBuffer& bytes, DataBuffer& buffer, bool withLength) {
    if (withLength) buffer.writeUInt32(bytes.length);
    buffer.writeBytes(bytes.data, bytes.length);
}

void writeValue(const Value& value, const Field& field, DataBuffer& buffer) {
    switch (field.type) {
    // The cast keeps the low byte, so 300 goes out as 44.
    case Type::Byte: buffer.writeByte(static_cast<uint8_t>(value.number)); break;
    case Type::Flag:
    case Type::FlagAny: buffer.writeByte(value.number ? 1 : 0); break;
    case Type::U16: buffer.writeUInt16(static_cast<uint16_t>(value.number)); break;
    case Type::U32: buffer.writeUInt32(value.number); break;
    case Type::Float: buffer.writeFloat(value.real); break;
    case Type::Text: buffer.writeString(value.text); break;
    case Type::Blob:
        buffer.writeUInt32(static_cast<uint32_t>(value.text.size()));
        buffer.writeBytes(value.text.data(), value.text.size());
        break;
    case Type::List:
        buffer.writeUInt32(static_cast<uint32_t>(value.records.size()));
        if (field.header) {
            for (size_t i = 0; i < field.header->size(); ++i) {
                static const Value kEmpty;
                // A value with too few header entries still writes each header field, using the
                // shared empty value. Leaving one out would make the reader take record bytes for
                // the header.
                writeValue(i < value.header.size() ? value.header[i] : kEmpty, (*field.header)[i], buffer);
            }
        }
        for (const Record& record : value.records) writeRecord(record, *field.record, buffer);
        break;
    case Type::TextMap:
        buffer.writeUInt32(static_cast<uint32_t>(value.texts.size()));
        for (const auto& [key, text] : value.texts) {
            buffer.writeString(key);
            buffer.writeString(text);
        }
        break;
    case Type::NumberMap:
    case Type::ByteMap:
        buffer.writeUInt32(static_cast<uint32_t>(value.numbers.size()));
        for (const auto& [key, number] : value.numbers) {
            buffer.writeString(key);
            if (field.type == Type::ByteMap) buffer.writeByte(static_cast<uint8_t>(number));
            else buffer.writeUInt32(number);
        }
        break;
    case Type::Message: {
        // An empty slot still needs a byte: an identifier no kind has. A message that cannot write itself (one
        // only ever received) leaves the slot empty, so what is written reads back as written.
        std::unique_ptr<DataBuffer> bytes = value.messages.empty() ? nullptr : value.messages.front()->serialize();
        // No length goes in front here: the reader finds the end of a single message by reading
        // the message itself.
        if (bytes) writeMessage(*bytes, buffer, false);
        else buffer.writeByte(0);
        break;
    }
    case Type::Messages:
    case Type::SizedMessages: {
        // Only the messages that write themselves are counted: a count over what follows would make the reader
        // take the next field's bytes for a message.
        std::vector<std::unique_ptr<DataBuffer>> written;
        written.reserve(value.messages.size());
        for (const auto& message : value.messages)
            if (std::unique_ptr<DataBuffer> bytes = message->serialize()) written.push_back(std::move(bytes));
        buffer.writeUInt32(static_cast<uint32_t>(written.size()));
        // Lengths are written for the sized type whatever its receiver, which matches how it is
        // read from version 23 on.
        for (const auto& bytes : written) writeMessage(*bytes, buffer, field.type == Type::SizedMessages);
        break;
    }
    }
}

}  // namespace

Record emptyRecord(const Fields& fields) {
    Record record;
    record.values.resize(fields.size());
    // Header slots are made as well, so a caller can fill a list's header by index before writing.
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].header) record.values[i].header.resize(fields[i].header->size());
    return record;
}

// Expects a fresh record: lists, maps and messages are added to what a value already holds, so
// reading twice into one record would mix both readings.
void readRecord(Record& record, const Fields& fields, DataBuffer& buffer, uint8_t version) {
    record.values.resize(fields.size());
    for (size_t i = 0; i < fields.size(); ++i) readValue(record.values[i], fields[i], buffer, version);
}

void writeRecord(const Record& record, const Fields& fields, DataBuffer& buffer) {
    for (size_t i = 0; i < fields.size() && i < record.values.size(); ++i)
        writeValue(record.values[i], fields[i], buffer);
}

size_t writtenSizeHint(const Record& record, const Fields& fields) {
    // Whole messages are counted at a typical small message's size; everything else exactly.
    constexpr size_t kTypicalMessage = 64;
    size_t size = 0;
    for (size_t i = 0; i < fields.size() && i < record.values.size(); ++i) {
        const Value& value = record.values[i];
        switch (fields[i].type) {
        case Type::Byte:
        case Type::Flag:
        case Type::FlagAny: size += 1; break;
        case Type::U16: size += 2; break;
        case Type::U32:
        case Type::Float: size += 4; break;
        // A text of three bytes counts 5, the 2 length bytes included.
        case Type::Text: size += 2 + value.text.size(); break;
        case Type::Blob: size += 4 + value.text.size(); break;
        case Type::List:
            size += 4 + (fields[i].header ? 4 * fields[i].header->size() : 0);
            for (const Record& entry : value.records) size += writtenSizeHint(entry, *fields[i].record);
            break;
        case Type::TextMap:
            size += 4;
            for (const auto& [key, text] : value.texts) size += 4 + key.size() + text.size();
            break;
        case Type::NumberMap:
        case Type::ByteMap:
            size += 4;
            for (const auto& entry : value.numbers) size += 6 + entry.first.size();
            break;
        case Type::Message: size += kTypicalMessage; break;
        case Type::Messages:
        case Type::SizedMessages: size += 4 + value.messages.size() * (4 + kTypicalMessage); break;
        }
    }
    return size;
}

size_t smallestSize(const Fields& fields, uint8_t version) {
    size_t size = 0;
    for (const Field& field : fields) size += fieldSize(field, version);
    // Callers divide by this size, and the sum can be 0 when the fields are all newer than the
    // version and nothing stood in their place.
    return std::max<size_t>(size, 1);
}

}  // namespace wire
