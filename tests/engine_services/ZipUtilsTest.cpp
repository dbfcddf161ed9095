/*
 * Packs bodies in memory with ZipUtils and expects them back byte for byte, then feeds it input
 * that is damaged, over a limit or paired with a wrong length and expects a refusal. Two
 * repeatable generators supply the bodies: repetitive text that packs well and random bytes that
 * hardly pack at all. Several refusals also check that the output vector ends up empty, so a
 * caller is not handed part of a body. The gzip case builds its stream with zlib directly.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <string>
#include <vector>

#include "engine/services/ZipUtils.h"

namespace {

using engine::ZipUtils;

// A fixed seed gives the same bytes on every run, so a failure can be repeated; the cast keeps the
// low eight bits of each number.
std::vector<uint8_t> randomBytes(size_t size, unsigned seed) {
    std::mt19937 generator(seed);
    std::vector<uint8_t> out(size);
    for (uint8_t& b : out) b = static_cast<uint8_t>(generator());
    return out;
}

std::vector<uint8_t> textBytes(size_t size) {
    std::vector<uint8_t> out;
    const std::string line = "1#Margherita#8#tomato,mozzarella,basil\n";
    while (out.size() < size) out.insert(out.end(), line.begin(), line.end());
    // The loop adds whole 39-byte lines and may overshoot: for 100 bytes it adds three, 117 bytes,
    // and this cuts the last one short.
    out.resize(size);
    return out;
}

TEST(ZipUtils, RoundTripsAndChecksTheStoredLength) {
    const std::vector<std::vector<uint8_t>> bodies = {
        {}, {42}, textBytes(1000), textBytes(3 * 1024 * 1024), randomBytes(70000, 7),
    };
    for (const auto& body : bodies) {
        SCOPED_TRACE(body.size());
        std::vector<uint8_t> packed = ZipUtils::deflateMemory(body);
        ASSERT_FALSE(packed.empty());
        std::vector<uint8_t> out;
        ASSERT_TRUE(ZipUtils::inflateMemoryWithHint(packed.data(), packed.size(), body.size(), out));
        EXPECT_EQ(out, body);
        if (!body.empty()) {
            ASSERT_TRUE(ZipUtils::inflateMemory(packed.data(), packed.size(), out));
            EXPECT_EQ(out, body);
        }
        // A stored length off by one either way is a damaged body.
        EXPECT_FALSE(ZipUtils::inflateMemoryWithHint(packed.data(), packed.size(), body.size() + 1, out));
        EXPECT_TRUE(out.empty());
        // An empty body is left out because 0 - 1 would wrap round to the largest size_t.
        if (!body.empty()) {
            EXPECT_FALSE(ZipUtils::inflateMemoryWithHint(packed.data(), packed.size(), body.size() - 1, out));
        }
    }
}

TEST(ZipUtils, DamagedInputFailsCleanly) {
    const std::vector<uint8_t> body = textBytes(50000);
    const std::vector<uint8_t> packed = ZipUtils::deflateMemory(body);

    std::vector<uint8_t> truncated(packed.begin(), packed.end() - 5);
    std::vector<uint8_t> headless(packed.begin() + 2, packed.end());
    std::vector<uint8_t> flipped = packed;
    // Inverts one byte in the middle and keeps the length, so only the content is wrong.
    flipped[flipped.size() / 2] ^= 0xff;
    const std::vector<std::vector<uint8_t>> inputs = {truncated, headless, flipped, randomBytes(500, 3), {0x78}};
    for (const auto& input : inputs) {
        // Starts with one byte in it, so the emptiness check shows that the failed call cleared
        // it.
        std::vector<uint8_t> out{1};
        EXPECT_FALSE(ZipUtils::inflateMemory(input.data(), input.size(), out));
        EXPECT_TRUE(out.empty());
        EXPECT_FALSE(ZipUtils::inflateMemoryWithHint(input.data(), input.size(), body.size(), out));
    }
    std::vector<uint8_t> out;
    EXPECT_FALSE(ZipUtils::inflateMemory(nullptr, 0, out));
}

TEST(ZipUtils, SizeLimitsHoldAgainstBombsAndLyingLengths) {
    // 16 MiB of zeros deflates to about 16 KiB.
    const std::vector<uint8_t> zeros(16u * 1024 * 1024, 0);
    const std::vector<uint8_t> bomb = ZipUtils::deflateMemory(zeros);
    std::vector<uint8_t> out;
    EXPECT_FALSE(ZipUtils::inflateMemory(bomb.data(), bomb.size(), out, 1024 * 1024));
    EXPECT_TRUE(out.empty());
    // A stored length far beyond what the input could hold is refused before anything is allocated.
    const std::vector<uint8_t> small = ZipUtils::deflateMemory(textBytes(100));
    EXPECT_FALSE(ZipUtils::inflateMemoryWithHint(small.data(), small.size(), 4000000000u, out));
    // Deflate cannot expand data much beyond 1000 to 1, so 2000 times the input is impossible for
    // any stream.
    EXPECT_FALSE(ZipUtils::inflateMemoryWithHint(small.data(), small.size(), small.size() * 2000, out));
}

TEST(ZipUtils, AcceptsGzipStreams) {
    const std::vector<uint8_t> body = textBytes(10000);
    z_stream stream{};
    // Adding 16 to the 15 window bits makes zlib write a gzip wrapper instead of its own.
    ASSERT_EQ(deflateInit2(&stream, 6, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY), Z_OK);
    std::vector<uint8_t> gz(deflateBound(&stream, body.size()) + 32);
    stream.next_in = const_cast<Bytef*>(body.data());
    stream.avail_in = static_cast<uInt>(body.size());
    stream.next_out = gz.data();
    stream.avail_out = static_cast<uInt>(gz.size());
    ASSERT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    // Drops the unused tail of the buffer, which was sized for the worst case.
    gz.resize(stream.total_out);
    deflateEnd(&stream);

    std::vector<uint8_t> out;
    ASSERT_TRUE(ZipUtils::inflateMemory(gz.data(), gz.size(), out));
    EXPECT_EQ(out, body);
}

}  // namespace
