#include "engine/services/ZipUtils.h"

#include <zlib.h>

#include <algorithm>

namespace engine {

namespace ziputils_detail {

uint32_t& keyPart(int index) {
    static uint32_t parts[4] = {0, 0, 0, 0};
    return parts[index & 3];
}

// Deflate cannot expand data by more than about 1032 to 1, so a stream of n bytes never inflates to more
// than this; it caps what a stored length may make us reserve.
size_t largestInflationOf(size_t compressedSize) {
    if (compressedSize > ZipUtils::kMaxInflatedSize / 1032) return ZipUtils::kMaxInflatedSize;
    return compressedSize * 1032 + 1024;
}

// Inflates until the stream ends or the output would pass `limit` bytes; false when damaged, cut short
// or over the limit.
bool inflateInto(const void* data, size_t size, size_t limit, size_t initialCapacity, std::vector<uint8_t>& out) {
    out.clear();
    if (data == nullptr || size == 0) return false;
    z_stream stream{};
    // 15 window bits + 32: accept both the zlib and the gzip wrapper.
    if (inflateInit2(&stream, 15 + 32) != Z_OK) return false;
    stream.next_in = static_cast<Bytef*>(const_cast<void*>(data));
    size_t remainingIn = size;
    std::vector<uint8_t> buffer(std::max<size_t>(std::min(initialCapacity, limit + 1), 64));
    size_t produced = 0;
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        if (produced == buffer.size()) {
            if (buffer.size() > limit) break;  // already one byte past the limit: too long
            buffer.resize(std::min(buffer.size() * 2, limit + 1));
        }
        if (stream.avail_in == 0 && remainingIn > 0) {
            uInt chunk = static_cast<uInt>(std::min<size_t>(remainingIn, 1u << 30));
            stream.avail_in = chunk;
            remainingIn -= chunk;
        }
        size_t room = std::min<size_t>(buffer.size() - produced, 1u << 30);
        stream.next_out = buffer.data() + produced;
        stream.avail_out = static_cast<uInt>(room);
        status = inflate(&stream, Z_NO_FLUSH);
        produced += room - stream.avail_out;
        if (status == Z_BUF_ERROR && stream.avail_in == 0 && remainingIn == 0) break;  // input ended early
        if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) break;
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END || produced > limit) return false;
    buffer.resize(produced);
    out = std::move(buffer);
    return true;
}

}  // namespace ziputils_detail

std::vector<uint8_t> ZipUtils::deflateMemory(const void* data, size_t size, int level) {
    uLongf bound = compressBound(static_cast<uLong>(size));
    std::vector<uint8_t> out(bound);
    const Bytef* source = size ? static_cast<const Bytef*>(data) : reinterpret_cast<const Bytef*>("");
    if (compress2(out.data(), &bound, source, static_cast<uLong>(size), level) != Z_OK) return {};
    out.resize(bound);
    return out;
}

std::vector<uint8_t> ZipUtils::deflateMemory(const std::vector<uint8_t>& data, int level) {
    return deflateMemory(data.data(), data.size(), level);
}

bool ZipUtils::inflateMemory(const void* data, size_t size, std::vector<uint8_t>& out, size_t maxSize) {
    size_t limit = std::min(maxSize, kMaxInflatedSize);
    return ziputils_detail::inflateInto(data, size, limit, std::min(size * 4, limit), out);
}

bool ZipUtils::inflateMemoryWithHint(const void* data, size_t size, size_t expectedSize, std::vector<uint8_t>& out) {
    out.clear();
    if (expectedSize > kMaxInflatedSize || expectedSize > ziputils_detail::largestInflationOf(size)) return false;
    if (!ziputils_detail::inflateInto(data, size, expectedSize, expectedSize, out)) return false;
    if (out.size() != expectedSize) {
        out.clear();
        return false;
    }
    return true;
}

void ZipUtils::setPvrEncryptionKeyPart(int index, uint32_t value) { ziputils_detail::keyPart(index) = value; }

uint32_t ZipUtils::getPvrEncryptionKeyPart(int index) { return ziputils_detail::keyPart(index); }

}  // namespace engine
