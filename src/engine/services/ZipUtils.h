#pragma once
// zlib compression of memory blocks for the engine and the game: the profile storage deflates its body and
// inflates it again given the stored length, and the server envelope does the same with its payloads.
// Inflating accepts zlib and gzip streams. Stateless apart from the compressed-texture key, which the
// application hands over at launch for whoever decodes protected textures.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class ZipUtils {
public:
    // Nothing inflates to more than this (256 MiB); a larger result counts as a damaged stream.
    static constexpr size_t kMaxInflatedSize = 256u * 1024 * 1024;

    // zlib's own default; 1 is fastest, 9 smallest.
    static constexpr int kDefaultLevel = -1;

    // A zlib stream of the block; empty only when zlib fails (an empty block gives a short valid stream).
    static std::vector<uint8_t> deflateMemory(const void* data, size_t size, int level = kDefaultLevel);
    static std::vector<uint8_t> deflateMemory(const std::vector<uint8_t>& data, int level = kDefaultLevel);

    // Inflates a whole zlib or gzip stream into `out`. False (and `out` empty) when the stream is damaged,
    // cut short or would grow past `maxSize`.
    static bool inflateMemory(const void* data, size_t size, std::vector<uint8_t>& out,
                              size_t maxSize = kMaxInflatedSize);

    // Inflates a stream that should give exactly `expectedSize` bytes (a length stored beside it). True only
    // when it does. The stored length is not trusted for allocation: no more is reserved than the input
    // could possibly inflate to, and inflating stops as soon as the output passes the expected size.
    static bool inflateMemoryWithHint(const void* data, size_t size, size_t expectedSize, std::vector<uint8_t>& out);

    // The four 32-bit parts of the compressed-texture key, set once at launch.
    static void setPvrEncryptionKeyPart(int index, uint32_t value);
    static uint32_t getPvrEncryptionKeyPart(int index);
};

}  // namespace engine
