#pragma once
// The field tables the server messages are written from: a message kind is a list of fields in wire order,
// each with its type and the protocol version it is read from (and what stood in its place before). One reader
// and one writer walk the table, so a kind is a row of data, not a hand-written pair of loops that can drift
// apart. Counts read from the wire never allocate or loop past what the bytes left could hold.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class DataBuffer;
class ServerMessage;

namespace wire {

enum class Type : uint8_t {
    Byte,     // one byte (a wider number in memory goes out as its low byte)
    Flag,     // one byte, true only when it is 1; written 1 or 0
    FlagAny,  // one byte, true when it is not 0; written 1 or 0
    U16,
    U32,
    Float,
    Text,          // 16-bit length and the bytes
    Blob,          // 32-bit length and the bytes; a length past the end gives no bytes
    List,          // u32 count, then the `header` fields once, then `count` records of `record`
    TextMap,       // u32 count, then (text key, text value), sorted by key; a repeated key keeps its last value
    NumberMap,     // u32 count, then (text key, u32 value)
    ByteMap,       // u32 count, then (text key, byte value)
    Message,       // one whole message (identifier first) of kind `kind`; another kind leaves the slot empty
    Messages,      // u32 count, then whole messages; only kind `kind` kept (0: any kind)
    SizedMessages  // u32 count, then per message (from version 23) its u32 length and its bytes
};

// What stood in a field's place below its first version.
enum class Before : uint8_t {
    Nothing,    // the field keeps its default
    OneByte,    // one byte, skipped
    U32AsText,  // a u32, kept as its decimal text
    FloatAsU32  // a float, truncated toward zero
};

struct Field;
using Fields = std::vector<Field>;

struct Field {
    Type type = Type::U32;
    uint8_t fromVersion = 0;
    Before before = Before::Nothing;
    const Fields* record = nullptr;  // List
    const Fields* header = nullptr;  // List: fields between the count and the records
    uint8_t kind = 0;                // Message, Messages
};

// Shorthands for the tables.
inline Field byte(uint8_t from = 0) { return {Type::Byte, from}; }
inline Field flag(uint8_t from = 0) { return {Type::Flag, from}; }
inline Field flagAny(uint8_t from = 0) { return {Type::FlagAny, from}; }
inline Field u16() { return {Type::U16}; }
inline Field u32(uint8_t from = 0, Before before = Before::Nothing) { return {Type::U32, from, before}; }
inline Field real() { return {Type::Float}; }
inline Field text(uint8_t from = 0, Before before = Before::Nothing) { return {Type::Text, from, before}; }
inline Field blob() { return {Type::Blob}; }
inline Field list(const Fields& record, uint8_t from = 0) { return {Type::List, from, Before::Nothing, &record}; }
inline Field listWithHeader(const Fields& header, const Fields& record) {
    return {Type::List, 0, Before::Nothing, &record, &header};
}
inline Field textMap() { return {Type::TextMap}; }
inline Field numberMap() { return {Type::NumberMap}; }
inline Field byteMap() { return {Type::ByteMap}; }
inline Field message(uint8_t kind) { return {Type::Message, 0, Before::Nothing, nullptr, nullptr, kind}; }
inline Field messages(uint8_t kind, uint8_t from = 0) {
    return {Type::Messages, from, Before::Nothing, nullptr, nullptr, kind};
}
inline Field sizedMessages() { return {Type::SizedMessages}; }

struct Record;

// One field's value; which members are used depends on the field's type.
struct Value {
    uint32_t number = 0;  // Byte, Flag, U16, U32 (signed fields as their bit pattern)
    float real = 0.0f;
    std::string text;                                      // Text, Blob
    std::vector<Record> records;                           // List
    std::vector<Value> header;                             // List: the values of its header fields
    std::map<std::string, std::string> texts;              // TextMap
    std::map<std::string, uint32_t> numbers;               // NumberMap, ByteMap
    std::vector<std::unique_ptr<ServerMessage>> messages;  // Message (0 or 1), Messages, SizedMessages

    Value();
    ~Value();
    Value(Value&&) noexcept;
    Value& operator=(Value&&) noexcept;
};

struct Record {
    std::vector<Value> values;
};

// A record with a default value for every field.
Record emptyRecord(const Fields& fields);
// Reads the fields in order at `version`; missing trailing bytes read as zero and empty.
void readRecord(Record& record, const Fields& fields, DataBuffer& buffer, uint8_t version);
// Writes every field in its newest layout.
void writeRecord(const Record& record, const Fields& fields, DataBuffer& buffer);
// About how many bytes writeRecord writes (exact but for whole messages, counted at a typical size), so a
// writer can make room once instead of growing a large body step by step.
size_t writtenSizeHint(const Record& record, const Fields& fields);
// The fewest bytes a record of `fields` takes at `version` (at least 1), which bounds how many a count may ask for.
size_t smallestSize(const Fields& fields, uint8_t version);

}  // namespace wire
