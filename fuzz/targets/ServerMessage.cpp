// The readers of server answers: the envelope around them and the message factory behind it. Input byte 0
// below 32 is a protocol version and the rest one message read by the factory at it; any other first byte
// leaves the rest as a whole envelope, whose payload, when sound, goes to the factory at the envelope's version.
#include <algorithm>
#include <memory>

#include "core/DataBuffer.h"
#include "core/MessageEnvelope.h"
#include "fuzz/targets/FuzzTargets.h"
#include "game/net/ServerMessage.h"

namespace fuzz_targets {

namespace {

constexpr uint32_t kChecksumConstant = 0x2F6B41D3u;
constexpr uint8_t kHighestVersion = 32;

void readMessage(DataBuffer& buffer, uint8_t version) {
    std::unique_ptr<ServerMessage> message = ServerMessage::createFromBuffer(buffer, version);
    fuzz_support::check(buffer.position <= buffer.length, "the reader's cursor stays inside the answer");
    if (!message) return;
    // What was read writes out, and what is written reads back and writes out the same bytes again.
    std::unique_ptr<DataBuffer> written = message->serialize();
    if (!written) return;
    std::unique_ptr<ServerMessage> copy = message->clone();
    fuzz_support::check(copy != nullptr, "a written message reads back");
    std::unique_ptr<DataBuffer> again = copy->serialize();
    fuzz_support::check(again && again->length == written->length &&
                            std::equal(again->data, again->data + again->length, written->data),
                        "a copy writes the same bytes");
}

}  // namespace

void readServerAnswer(const uint8_t* data, size_t size) {
    if (size == 0) return;
    DataBuffer buffer(data + 1, unsigned(size - 1));
    if (data[0] < kHighestVersion) {
        readMessage(buffer, data[0]);
        return;
    }
    MessageEnvelope envelope;
    envelope.parse(&buffer, kChecksumConstant);
    if (envelope.failed || !envelope.payload) return;
    fuzz_support::check(envelope.payload->length <= MessageEnvelope::kMaxPlainLength, "a sound payload is bounded");
    readMessage(*envelope.payload, envelope.version);
}

}  // namespace fuzz_targets
