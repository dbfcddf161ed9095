#pragma once
// The frame every server message travels in, and the frame of the analytics cache files: the protocol version,
// a time, the checksum of the plain message, its length, how it is packed (stored, LZ4 block or deflate), and
// the packed bytes enciphered with RC4 under the time's decimal text. The cipher only keeps the protocol's
// shape; it hides nothing from anyone who has the time, which travels in the clear.
//
// Build wraps a plain message; parse unwraps one and sets `failed` for anything unusable: a body whose length
// disagrees with the bytes, a plain length beyond what the game ever sends, a pack that does not unpack to its
// stated length, a checksum that does not match. Nothing here throws or reports to the player.
//
// The game's own calls take the time from the server clock and the checksum constant from the settings; the
// development server passes both, so it reads none of the game's singletons.
#include <cstdint>
#include <memory>
#include <string>

class DataBuffer;

struct MessageEnvelope {
    static constexpr uint8_t kWrittenVersion = 31;
    // From this version on the header carries the plain length and the packing byte (18 bytes, else 13).
    static constexpr uint8_t kFirstVersionWithLengths = 23;
    // No message of the game comes near this; a larger stated plain length is damage or an attack, and is
    // refused before anything is allocated for it.
    static constexpr uint32_t kMaxPlainLength = 16u * 1024 * 1024;
    enum Compression : uint8_t { kStored = 0, kLz4Block = 1, kDeflate = 2 };

    uint32_t time = 0;
    uint32_t checksum = 0;
    uint8_t version = kWrittenVersion;
    uint32_t plainLength = 0;
    uint8_t compression = kStored;
    std::unique_ptr<DataBuffer> payload;
    bool failed = false;

    MessageEnvelope();
    ~MessageEnvelope();

    // Wraps the `length` bytes of `plain` at the server clock's time; the caller owns the result.
    std::unique_ptr<DataBuffer> build(const DataBuffer& plain);
    std::unique_ptr<DataBuffer> build(const DataBuffer& plain, uint32_t envelopeTime, uint32_t checksumConstant);

    // Unwraps `input` read from its start; see `failed` and `payload` afterwards. No input leaves the record
    // reset (not failed, no payload).
    void parse(const DataBuffer* input);
    void parse(const DataBuffer* input, uint32_t checksumConstant);

    // The bytes of `buffer` through RC4 keyed by the time's signed decimal text; none for no buffer.
    static std::unique_ptr<DataBuffer> cipherPayload(uint32_t envelopeTime, const DataBuffer* buffer);
    // The key text of a time: "1700000000", or "-1" for 0xFFFFFFFF.
    static std::string cipherKey(uint32_t envelopeTime);
};
