/*
 * Checks a growable byte buffer and the checksum taken over its bytes. Writes append at length and
 * enlarge the capacity when needed, while reads move a separate position, so a test can fill one
 * buffer and read it back through a second one built on the same bytes. A read that does not fit
 * gives zero, false or an empty string. The checksum state needs its table set up before the first
 * update.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/Checksum.h"
#include "core/DataBuffer.h"
#include "zlib.h"

TEST(DataBuffer, GrowsInStepsOf1024) {
    DataBuffer buffer;
    EXPECT_EQ(buffer.length, 0u);
    EXPECT_EQ(buffer.capacity, 1024u);
    std::string block(1024, 'x');
    buffer.writeBytes(block.data(), block.size());
    EXPECT_EQ(buffer.capacity, 1024u);
    buffer.writeByte(1);
    EXPECT_EQ(buffer.capacity, 2048u);
    EXPECT_EQ(buffer.length, 1025u);

    // Starting from a null pointer and length 0, the first write must still get a whole step of
    // 1024.
    DataBuffer fromNothing(nullptr, 0);
    fromNothing.writeByte(7);
    EXPECT_EQ(fromNothing.capacity, 1024u);
    EXPECT_EQ(fromNothing.data[0], 7);
}

TEST(DataBuffer, RoundTripsEveryValueKind) {
    DataBuffer out;
    out.writeByte(0xAB);
    out.writeUInt16(0xBEEF);
    out.writeUInt32(0xDEADBEEF);
    out.writeFloat(-0.1f);
    out.writeString("");
    out.writeString(std::string("a\0b", 3));
    EXPECT_EQ(out.data[1], 0xEF);  // little-endian
    EXPECT_EQ(out.data[2], 0xBE);

    DataBuffer in(out.data, out.length);
    EXPECT_EQ(in.readByte(), 0xAB);
    EXPECT_EQ(in.readUInt16(), 0xBEEF);
    EXPECT_EQ(in.readUInt32(), 0xDEADBEEFu);
    float value = in.readFloat(), expected = -0.1f;
    EXPECT_EQ(std::memcmp(&value, &expected, 4), 0);
    EXPECT_EQ(in.readString(), "");
    EXPECT_EQ(in.readString(), std::string("a\0b", 3));
    EXPECT_EQ(in.bytesLeft(), 0u);
    EXPECT_EQ(in.readByte(), 0);
}

TEST(DataBuffer, ShortReadsReturnZeroAndKeepTheCursor) {
    const uint8_t bytes[] = {1, 2, 3};
    DataBuffer in(bytes, 3);
    EXPECT_EQ(in.readUInt32(), 0u);
    // The size is checked before copying, so the null target is never touched.
    EXPECT_FALSE(in.readBytes(nullptr, 4));
    EXPECT_EQ(in.readByte(), 1);

    // A count of 5 with three bytes behind it: empty, cursor just behind the count.
    const uint8_t shortString[] = {5, 0, 'a', 'b', 'c'};
    DataBuffer text(shortString, 5);
    EXPECT_EQ(text.readString(), "");
    EXPECT_EQ(text.position, 2u);
}

TEST(DataBuffer, RefusesStringsTooLongForTheirCount) {
    DataBuffer out;
    // The count has 16 bits, so 65535 is the longest string; a refused one writes not even its
    // count. An accepted one takes 2 bytes more than its text, 65537 here.
    EXPECT_FALSE(out.writeString(std::string(65536, 'x')));
    EXPECT_EQ(out.length, 0u);
    EXPECT_TRUE(out.writeString(std::string(65535, 'x')));
    EXPECT_EQ(out.length, 65537u);
}

TEST(Checksum, IsAReflectedCrcStartingAtZeroPlusTheConstant) {
    const std::string text = "The quick brown fox jumps over the lazy dog";
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());

    // Without the mixing constant it is CRC-32 started at 0 and not inverted: ~crc32 seeded with all ones.
    ChecksumState plain;
    checksumInitTable(plain);
    plain.constant = 0;
    checksumUpdate(plain, bytes, text.size());
    // zlib inverts the seed on entry and the result on return, so a seed of all ones starts at 0
    // and the outer ~ undoes the final inversion.
    EXPECT_EQ(plain.value, ~uint32_t(crc32(0xFFFFFFFFul, bytes, uInt(text.size()))));

    // Pieces give the same value as the whole; nothing gives 0.
    ChecksumState pieces;
    checksumInitTable(pieces);
    checksumUpdate(pieces, bytes, 10);
    checksumUpdate(pieces, bytes + 10, text.size() - 10);
    EXPECT_EQ(pieces.value, computeBytesChecksum(bytes, text.size()));
    EXPECT_EQ(computeBytesChecksum(bytes, 0), 0u);
    EXPECT_EQ(computeBufferChecksum(nullptr), 0u);
    DataBuffer buffer(bytes, unsigned(text.size()));
    EXPECT_EQ(computeBufferChecksum(&buffer), pieces.value);
}
