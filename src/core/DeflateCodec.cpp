#include "core/DeflateCodec.h"

#include <zlib.h>

namespace deflatecodec_detail {
// Deflate cannot expand more than about 1032:1; a stored length beyond that bound is a lie.
constexpr uint64_t kMaxRatio = 1032;
constexpr uint64_t kSlack = 1024;
// And nothing the game stores comes near this.
constexpr uint64_t kMaxInflated = 256ull * 1024 * 1024;
// A light level: the profile is deflated on every save, and beyond this the file barely shrinks while the
// save takes noticeably longer.
constexpr int kLevel = 3;
}  // namespace deflatecodec_detail

std::vector<uint8_t> deflateBytes(const uint8_t* data, size_t size) {
    uLongf bound = compressBound(uLong(size));
    std::vector<uint8_t> out(bound);
    static const uint8_t kNothing = 0;
    if (compress2(out.data(), &bound, size ? data : &kNothing, uLong(size), deflatecodec_detail::kLevel) != Z_OK)
        return {};
    out.resize(bound);
    return out;
}

bool inflateBytesExact(const uint8_t* data, size_t size, size_t expectedSize, std::vector<uint8_t>& out) {
    using namespace deflatecodec_detail;
    out.clear();
    if (!data || size == 0) return false;
    if (expectedSize > kMaxInflated || expectedSize > uint64_t(size) * kMaxRatio + kSlack) return false;
    // One byte of room beyond the expected size tells "exactly" from "more".
    std::vector<uint8_t> block(expectedSize + 1);
    uLongf produced = uLongf(block.size());
    int result = uncompress(block.data(), &produced, data, uLong(size));
    if (result != Z_OK || produced != expectedSize) return false;
    block.resize(expectedSize);
    out = std::move(block);
    return true;
}
