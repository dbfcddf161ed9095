// The envelope every server message travels in: what a built envelope looks like, what a received one must be
// to be taken, and that a damaged one is refused without costing memory.
#include <gtest/gtest.h>
#include <lz4.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/Checksum.h"
#include "core/DataBuffer.h"
#include "core/MessageEnvelope.h"
#include "engine/services/ZipUtils.h"
#include "net_wire/WireBytes.h"
#include "support/CapturedLog.h"

namespace {

// Goes into the checksum, so building and parsing must use the same value. The hand-made envelopes
// use it through checksumOf.
constexpr uint32_t kConstant = 0x5A17C0DEu;
// Fixed instead of read from a clock, because the time is also the cipher key and appears in the
// header that is compared.
constexpr uint32_t kTime = 1700000000u;

using net_wire_test::bytesOf;

DataBuffer bufferOf(const std::vector<uint8_t>& bytes) {
    return DataBuffer(bytes.data(), static_cast<unsigned>(bytes.size()));
}

// A compressible message: a text repeated.
std::vector<uint8_t> repeatedText(size_t size) {
    std::vector<uint8_t> bytes(size);
    // The index runs from 0 to 8, so the nine characters repeat and the terminating zero of the
    // literal is never copied.
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>("fornalia "[i % 9]);
    return bytes;
}

// An envelope put together by hand, so a test can state every header field and the body as sent.
std::vector<uint8_t> handMade(uint8_t version, uint32_t time, uint32_t checksum, uint32_t plainLength,
                              uint8_t compression, const std::vector<uint8_t>& packedBody) {
    // Only the body is enciphered, with the same time that goes into the header, so the receiver
    // can derive the key from what it reads. Packing is left to the caller, which lets a test name
    // a compression that does not fit the body.
    DataBuffer body(packedBody.data(), static_cast<unsigned>(packedBody.size()));
    std::unique_ptr<DataBuffer> sealed = MessageEnvelope::cipherPayload(time, &body);
    DataBuffer out;
    out.writeByte(version);
    out.writeUInt32(time);
    out.writeUInt32(checksum);
    // Older versions carry no plain length or compression, and both arguments are then ignored.
    // Their header has 1 + 4 + 4 + 4 = 13 bytes; the newer one has 5 more, 18.
    if (version >= MessageEnvelope::kFirstVersionWithLengths) {
        out.writeUInt32(plainLength);
        out.writeByte(compression);
    }
    out.writeUInt32(sealed->length);
    out.writeBytes(sealed->data, sealed->length);
    return bytesOf(out);
}

uint32_t checksumOf(const std::vector<uint8_t>& bytes) {
    // Taken over the plain bytes, before packing and enciphering, so the same message has the same
    // checksum whichever way it is packed.
    return computeBytesChecksum(bytes.data(), bytes.size(), kConstant);
}

std::vector<uint8_t> built(const std::vector<uint8_t>& plain) {
    DataBuffer buffer = bufferOf(plain);
    MessageEnvelope envelope;
    return bytesOf(*envelope.build(buffer, kTime, kConstant));
}

std::vector<uint8_t> lz4Packed(const std::vector<uint8_t>& plain) {
    // The bound is the largest size LZ4 can need for this input, so the call below cannot fail for
    // lack of room even if the data does not shrink.
    std::vector<char> packed(LZ4_compressBound(static_cast<int>(plain.size())));
    const int size = LZ4_compress_default(reinterpret_cast<const char*>(plain.data()), packed.data(),
                                          static_cast<int>(plain.size()), static_cast<int>(packed.size()));
    // Cuts off the unused end of the buffer. Left in, those bytes would count as part of the body.
    return {packed.begin(), packed.begin() + size};
}

TEST(MessageEnvelopeTest, BuiltEnvelopesHaveTheHeaderAndPackingTheProtocolNames) {
    const std::vector<uint8_t> random = {0x93, 0x11, 0xF0, 0x42, 0x07, 0xC8, 0x5E, 0xA1};
    const struct {
        const char* name;
        std::vector<uint8_t> plain;
        uint8_t compression;
    } cases[] = {
        {"empty message", {}, MessageEnvelope::kStored},
        {"a few bytes deflate cannot shrink", random, MessageEnvelope::kStored},
        {"a long repeated text", repeatedText(4000), MessageEnvelope::kDeflate},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DataBuffer plain = bufferOf(c.plain);
        MessageEnvelope envelope;
        std::unique_ptr<DataBuffer> wire = envelope.build(plain, kTime, kConstant);
        // Reading moves through the buffer, so the reads below must keep the order and widths of
        // the header fields.
        DataBuffer header(wire->data, wire->length);
        EXPECT_EQ(header.readByte(), 31);
        EXPECT_EQ(header.readUInt32(), kTime);
        EXPECT_EQ(header.readUInt32(), checksumOf(c.plain));
        EXPECT_EQ(header.readUInt32(), c.plain.size());
        EXPECT_EQ(header.readByte(), c.compression);
        // The header is 1 + 4 + 4 + 4 + 1 + 4 = 18 bytes, and this last field must cover exactly
        // what follows it.
        EXPECT_EQ(header.readUInt32(), wire->length - 18u);
        if (c.compression == MessageEnvelope::kStored) {
            // The cipher does not change the length, so a stored body is as long as the message,
            // and an empty message gives an envelope of 18 bytes.
            EXPECT_EQ(wire->length, 18u + c.plain.size());
        } else {
            EXPECT_LT(wire->length, 18u + c.plain.size());
        }

        MessageEnvelope back;
        back.parse(wire.get(), kConstant);
        EXPECT_FALSE(back.failed);
        EXPECT_EQ(back.version, 31);
        EXPECT_EQ(back.time, kTime);
        // Holds for the empty message too: it comes back as a payload of no bytes, not as a null
        // one.
        ASSERT_NE(back.payload, nullptr);
        EXPECT_EQ(bytesOf(*back.payload), c.plain);
    }
}

TEST(MessageEnvelopeTest, ReceivedEnvelopesAreTakenOnlyWhenWhole) {
    const std::vector<uint8_t> plain = repeatedText(300);
    const std::vector<uint8_t> good = built(plain);
    std::vector<uint8_t> flipped = good;
    // Byte 30 lies past the 18 header bytes, in the body. The header and its lengths stay right,
    // so the damage has to be noticed from the content.
    flipped[30] ^= 0x01;
    std::vector<uint8_t> trailing = good;
    trailing.push_back(0);
    std::vector<uint8_t> shortBody(good.begin(), good.end() - 1);
    std::vector<uint8_t> deflated = engine::ZipUtils::deflateMemory(plain.data(), plain.size());

    // In the hand-made cases the compression byte is 0 for stored, 1 for LZ4 and 2 for deflate.
    // Their checksums are right for the 300 plain bytes, so the refusals come from the stated
    // plain length: 301 and 299 miss by one in either direction, and the huge ones must be refused
    // whatever the body holds.
    const struct {
        const char* name;
        std::vector<uint8_t> wire;
        bool failed;
        // Null means the log is not checked, not that it must be empty.
        const char* logged;
    } cases[] = {
        {"as built", good, false, nullptr},
        {"one body byte flipped", flipped, true, nullptr},
        {"one byte after the body", trailing, true, "Wrong allocation found!"},
        {"the body one byte short", shortBody, true, "Wrong allocation found!"},
        {"an LZ4 block", handMade(31, kTime, checksumOf(plain), 300, 1, lz4Packed(plain)), false, nullptr},
        {"an LZ4 block said to be one byte longer", handMade(31, kTime, checksumOf(plain), 301, 1, lz4Packed(plain)),
         true, nullptr},
        {"deflate inflating one byte short of its plain length",
         handMade(31, kTime, checksumOf(plain), 301, 2, deflated), true, nullptr},
        {"deflate inflating one byte past its plain length", handMade(31, kTime, checksumOf(plain), 299, 2, deflated),
         true, nullptr},
        {"version 22: short header, stored body", handMade(22, kTime, checksumOf(plain), 0, 0, plain), false, nullptr},
        {"plain length past 16 MiB (LZ4)",
         handMade(31, kTime, checksumOf(plain), 16u * 1024 * 1024 + 1, 1, lz4Packed(plain)), true, nullptr},
        {"plain length of 4 GiB (deflate)", handMade(31, kTime, checksumOf(plain), 0xFFFFFFFFu, 2, deflated), true,
         nullptr},
        {"a time with the top bit set", handMade(31, 0x80000001u, checksumOf(plain), 300, 0, plain), false, nullptr},
        {"a header cut short", std::vector<uint8_t>(good.begin(), good.begin() + 10), true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so a line logged by an earlier one cannot satisfy this one.
        test_support::CapturedLog log;
        log.start();
        DataBuffer wire = bufferOf(c.wire);
        MessageEnvelope envelope;
        envelope.parse(&wire, kConstant);
        EXPECT_EQ(envelope.failed, c.failed);
        if (c.logged) {
            EXPECT_TRUE(log.contains(c.logged));
        }
        if (!c.failed) {
            ASSERT_NE(envelope.payload, nullptr);
            // Each accepted case carries the same 300 bytes, whatever its version or packing, so
            // one comparison serves them all.
            EXPECT_EQ(bytesOf(*envelope.payload), plain);
        }
    }
}

TEST(MessageEnvelopeTest, AVersion22EnvelopeReadsWithoutLengths) {
    const std::vector<uint8_t> plain = {38};
    DataBuffer wire = bufferOf(handMade(22, kTime, checksumOf(plain), 0, 0, plain));
    // The 13 bytes of the short header and a single body byte. The two zeros given to handMade are
    // not written.
    EXPECT_EQ(wire.length, 13u + 1u);
    MessageEnvelope envelope;
    envelope.parse(&wire, kConstant);
    EXPECT_FALSE(envelope.failed);
    EXPECT_EQ(envelope.version, 22);
    EXPECT_EQ(envelope.plainLength, 0u);
    EXPECT_EQ(envelope.compression, 0);
}

TEST(MessageEnvelopeTest, TheCipherKeyIsTheTimeAsASignedNumber) {
    EXPECT_EQ(MessageEnvelope::cipherKey(1700000000u), "1700000000");
    // With all 32 bits set the number reads as -1 when signed. A key made from the unsigned
    // 4294967295 would not open envelopes sealed with "-1".
    EXPECT_EQ(MessageEnvelope::cipherKey(0xFFFFFFFFu), "-1");
    EXPECT_EQ(MessageEnvelope::cipherKey(0x80000000u), "-2147483648");
    // The same body under the same time gives the same bytes, and a second pass gives the plain bytes back.
    const std::vector<uint8_t> plain = repeatedText(64);
    DataBuffer body = bufferOf(plain);
    // The top bit is set so that the round trip also runs under a negative key.
    std::unique_ptr<DataBuffer> once = MessageEnvelope::cipherPayload(0x80000001u, &body);
    std::unique_ptr<DataBuffer> again = MessageEnvelope::cipherPayload(0x80000001u, &body);
    EXPECT_EQ(bytesOf(*once), bytesOf(*again));
    EXPECT_NE(bytesOf(*once), plain);
    // Enciphering and deciphering are the same operation, which is why handMade can seal with the
    // function that also opens a body.
    EXPECT_EQ(bytesOf(*MessageEnvelope::cipherPayload(0x80000001u, once.get())), plain);
    EXPECT_EQ(MessageEnvelope::cipherPayload(1, nullptr), nullptr);
}

}  // namespace

namespace {

// The seeds of the answer fuzzer were sealed by an independent writer of the envelope (a short script): the
// game must open them, at the current version and at version 22 under a time with its top bit set.
TEST(MessageEnvelopeTest, EnvelopesSealedElsewhereOpen) {
    // The seeds are read from the source tree, so the test fails, and does not skip, when the
    // variable is unset.
    const char* source = std::getenv("FORNALIA_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    for (const char* seed : {"envelope-config", "envelope-v22-top-bit-time"}) {
        SCOPED_TRACE(seed);
        std::ifstream file(std::string(source) + "/fuzz/corpus/server_message/" + seed, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        // One leading byte and the 13 bytes of the shorter header make 14, so anything longer has
        // at least one body byte. It also catches a missing file, which reads as empty.
        ASSERT_GT(bytes.size(), 14u);
        // The first byte of a seed file is not part of the envelope and is stepped over.
        DataBuffer wire(bytes.data() + 1, static_cast<unsigned>(bytes.size() - 1));
        MessageEnvelope envelope;
        // The seeds were sealed with this constant, not with kConstant; the checksum only agrees
        // under the value used for sealing.
        envelope.parse(&wire, 0x2F6B41D3u);
        EXPECT_FALSE(envelope.failed);
        ASSERT_NE(envelope.payload, nullptr);
        EXPECT_EQ(envelope.payload->data[0], 39);
    }
}

}  // namespace
