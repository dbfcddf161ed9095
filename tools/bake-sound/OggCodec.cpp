/*
 * Drives libvorbis and libogg step by step to turn float samples into Ogg bytes, and uses
 * vorbisfile to read a file back into float samples. Encoding goes from chunks of samples to
 * analysis blocks, then packets, then pages appended to the caller's string. The library keeps one
 * array per channel, so both directions convert to or from interleaved samples.
 */
#include "OggCodec.h"

#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>

#include "EffectSynth.h"

namespace bake_sound {

namespace {

void appendPage(const ogg_page& page, std::string& bytes) {
    bytes.append(reinterpret_cast<const char*>(page.header), size_t(page.header_len));
    bytes.append(reinterpret_cast<const char*>(page.body), size_t(page.body_len));
}

}  // namespace

// bytes is added to, not cleared, so pass an empty string for a new file. channels must be above
// zero, as the frame count divides by it.
bool OggCodec::encode(const std::vector<float>& samples, int channels, float quality, uint32_t serial,
                      std::string& bytes) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, kSampleRate, quality) != 0) {
        vorbis_info_clear(&info);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, int(serial & 0x7fffffff));
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    // The three header packets must come first, and the flush ends their last page so that audio
    // starts on a new one, as Ogg Vorbis requires.
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) appendPage(page, bytes);

    const size_t frames = samples.size() / size_t(channels);
    constexpr size_t kChunk = 4096;
    size_t done = 0;
    bool ended = false;
    while (!ended) {
        const size_t n = std::min(kChunk, frames - done);
        // Writing zero frames tells libvorbis that the stream is over, which releases the last
        // blocks and marks the final packet. With 10000 frames the passes take 4096, 4096, 1808
        // and then 0.
        if (n == 0) vorbis_analysis_wrote(&dsp, 0);
        else {
            float** buffer = vorbis_analysis_buffer(&dsp, int(n));
            for (size_t i = 0; i < n; ++i)
                for (int c = 0; c < channels; ++c) buffer[c][i] = samples[(done + i) * size_t(channels) + size_t(c)];
            vorbis_analysis_wrote(&dsp, int(n));
            done += n;
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            // No packet is taken here, because the bitrate manager hands them out below.
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    appendPage(page, bytes);
                    if (ogg_page_eos(&page)) ended = true;
                }
            }
        }
        if (n == 0) ended = true;
    }
    while (ogg_stream_flush(&stream, &page) != 0) appendPage(page, bytes);
    // Torn down in reverse: the block uses dsp, and dsp uses info.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return true;
}

bool OggCodec::decode(const std::string& path, std::vector<float>& samples, int& channels) {
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) return false;
    channels = ov_info(&file, -1)->channels;
    samples.clear();
    const ogg_int64_t frames = ov_pcm_total(&file, -1);
    // The total is just a hint for reserving memory; the loop below reads until nothing more
    // comes.
    if (frames > 0) samples.reserve(size_t(frames) * size_t(channels));
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        const long n = ov_read_float(&file, &pcm, 4096, &section);
        if (n <= 0) break;
        for (long i = 0; i < n; ++i)
            for (int c = 0; c < channels; ++c) samples.push_back(pcm[c][i]);
    }
    ov_clear(&file);
    return true;
}

}  // namespace bake_sound
