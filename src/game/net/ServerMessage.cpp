/*
 * Turns a kind byte into a message object and a message back into bytes, taking each kind's name
 * and factory from findMessageKind(). createFromBuffer() reads the kind byte, lets create() build
 * the empty object, and hands the rest of the buffer to that object's virtual read(). The base
 * serialize() and read() deal with the kind byte alone, which suits a kind without fields.
 */
#include "game/net/ServerMessage.h"

#include "core/DataBuffer.h"
#include "game/net/FieldMessage.h"

namespace server_message_detail {

// Batches hold messages and the news answer holds lists; nothing real nests deeper than this. Without a bound
// a crafted answer of nested batches could run the reader's stack out.
constexpr int kDeepestNesting = 8;
int nesting = 0;

struct NestingGuard {
    NestingGuard() { ++nesting; }
    ~NestingGuard() { --nesting; }
};

}  // namespace server_message_detail

const char* ServerMessage::getClassName() const { return classNameOf(messageId_); }

const char* ServerMessage::classNameOf(uint8_t messageId) {
    const MessageKind* kind = findMessageKind(messageId);
    return kind ? kind->name : nullptr;
}

std::unique_ptr<DataBuffer> ServerMessage::startBuffer() const {
    auto buffer = std::make_unique<DataBuffer>();
    buffer->writeByte(messageId_);
    return buffer;
}

std::unique_ptr<DataBuffer> ServerMessage::serialize() const { return startBuffer(); }

void ServerMessage::read(DataBuffer&, uint8_t) {}

std::unique_ptr<ServerMessage> ServerMessage::create(uint8_t messageId) {
    const MessageKind* kind = findMessageKind(messageId);
    return kind ? kind->create() : nullptr;
}

std::unique_ptr<ServerMessage> ServerMessage::createFromBuffer(DataBuffer& buffer, uint8_t version) {
    namespace d = server_message_detail;
    // The outermost message enters with the counter at 0 and the eighth level at 7; a ninth gets
    // none, before its kind byte is consumed.
    if (d::nesting >= d::kDeepestNesting) return nullptr;
    d::NestingGuard guard;
    std::unique_ptr<ServerMessage> message = create(buffer.readByte());
    if (message) message->read(buffer, version);
    return message;
}

std::unique_ptr<ServerMessage> ServerMessage::clone() const {
    std::unique_ptr<DataBuffer> bytes = serialize();
    if (!bytes) return nullptr;
    bytes->position = 0;
    return createFromBuffer(*bytes, kProtocolVersion);
}
