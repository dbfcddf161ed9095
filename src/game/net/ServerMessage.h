#pragma once
// The base of every message exchanged with the game and analytics servers: its one-byte kind and the analytics
// user id where the kind carries one. serialize() writes the kind's byte and its fields into a new buffer, read
// from its start; createFromBuffer() reads the kind's byte and makes the message of that kind from the bytes
// behind it, or none for a kind the game does not know. clone() is serialize and read back.
//
// Most kinds are plain runs of fields written from a field table (FieldMessage, game/net/ServerMessageKinds.h);
// a few read or write something a table cannot say and override read() and serialize().
#include <cstdint>
#include <memory>

class DataBuffer;

class ServerMessage {
public:
    // The protocol version this game writes, and reads everything but answers at.
    static constexpr uint8_t kProtocolVersion = 31;

    explicit ServerMessage(uint8_t messageId) : messageId_(messageId) {}
    virtual ~ServerMessage() = default;
    ServerMessage(const ServerMessage&) = delete;
    ServerMessage& operator=(const ServerMessage&) = delete;

    uint8_t getMessageId() const { return messageId_; }
    virtual void setUserId(uint32_t userId) { userId_ = userId; }
    uint32_t getUserId() const { return userId_; }
    // The kind's class name, as the server log shows it ("CheckVersionMessage").
    const char* getClassName() const;

    // A new buffer holding the kind's byte and every field in the newest layout, its cursor at 0; none for a
    // kind the game only ever receives whole (the news answer).
    virtual std::unique_ptr<DataBuffer> serialize() const;
    // Reads the fields from `buffer`, positioned just behind the kind's byte, at protocol `version`.
    virtual void read(DataBuffer& buffer, uint8_t version);

    // The message whose kind byte is at the buffer's cursor, read at `version`; none for an unknown kind (0 from
    // an exhausted buffer among them) and for messages nested deeper than any real answer nests them.
    static std::unique_ptr<ServerMessage> createFromBuffer(DataBuffer& buffer, uint8_t version);
    // A new, empty message of the kind; none when the kind is unknown.
    static std::unique_ptr<ServerMessage> create(uint8_t messageId);
    // The class name of a kind; none when unknown.
    static const char* classNameOf(uint8_t messageId);
    // An independent copy through serialize and createFromBuffer at the written version; none when the kind
    // cannot be written.
    std::unique_ptr<ServerMessage> clone() const;

protected:
    // The buffer with the kind's byte written, for serialize() of the kinds.
    std::unique_ptr<DataBuffer> startBuffer() const;

private:
    uint8_t messageId_ = 0;
    uint32_t userId_ = 0;
};
