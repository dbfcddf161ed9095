#pragma once
// Ogg Vorbis in and out for the bake: encodes float samples at a fixed serial number (so the same samples give
// the same bytes) and decodes a baked file again to measure what the game will actually hear.
#include <cstdint>
#include <string>
#include <vector>

namespace bake_sound {

class OggCodec {
public:
    // Interleaved samples of 1 or 2 channels at 44.1 kHz; quality as libvorbis takes it (-0.1 .. 1).
    static bool encode(const std::vector<float>& samples, int channels, float quality, uint32_t serial,
                       std::string& bytes);
    // Interleaved samples and the channel count; false when the file is not Ogg Vorbis.
    static bool decode(const std::string& path, std::vector<float>& samples, int& channels);
};

}  // namespace bake_sound
