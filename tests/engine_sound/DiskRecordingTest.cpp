// What the mixer sends to the sound card, recorded by SDL's disk driver: a theme with effects over it is heard
// (not silent), effects overlap, and the music volume acts on the music already playing.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "SoundTestSupport.h"
#include "engine/services/AudioEngine.h"

namespace {

namespace fs = std::filesystem;
using engine::AudioEngine;

constexpr size_t kBytesPerSecond = 44100 * 2 * 2;  // the mixer's 16-bit stereo

// Sets an environment variable for the test's span and puts back what was there.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable() {
        if (had_) ::setenv(name_, old_.c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

// The disk driver writes a buffer a millisecond (far faster than it plays), so this waits for bytes, not for time; the
// bound only stops a broken driver from hanging the suite.
bool waitForRecording(const std::string& file, size_t bytes) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::error_code ec;
    while (std::chrono::steady_clock::now() < deadline) {
        if (fs::file_size(file, ec) >= bytes && !ec) return true;
        std::this_thread::yield();
    }
    return false;
}

double rmsDecibels(const std::string& recording, size_t from, size_t to) {
    const std::string bytes = sound_test::readWhole(recording);
    to = std::min(to, bytes.size()) & ~size_t(1);
    double sum = 0;
    size_t n = 0;
    for (size_t i = from & ~size_t(1); i + 1 < to; i += 2, ++n) {
        const int16_t v = int16_t(uint16_t(uint8_t(bytes[i])) | uint16_t(uint8_t(bytes[i + 1]) << 8));
        sum += double(v) * v;
    }
    const double rms = n ? std::sqrt(sum / double(n)) / 32768.0 : 0.0;
    return rms > 0 ? 20.0 * std::log10(rms) : -200.0;
}

// Where the first sound of a recording starts: the driver is writing from the moment the device opens, so under
// load it may lay down silence before the mixer has the first sounds to play.
size_t firstSoundAt(const std::string& recording) {
    const std::string bytes = sound_test::readWhole(recording);
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const int16_t v = int16_t(uint16_t(uint8_t(bytes[i])) | uint16_t(uint8_t(bytes[i + 1]) << 8));
        if (v > 64 || v < -64) return i;
    }
    return bytes.size();
}

// A recording of the day and the byte at which its music volume was set (the disk driver runs ahead of the
// test on its own thread, so under load the change lands anywhere from the first second on).
struct Recording {
    std::string file;
    size_t volumeSetAt = 0;
};

constexpr size_t kRecordedSeconds = 12;

// Records the first seconds of the day's theme with the money sound twice over it; after the first second the
// music's volume is set to `laterVolume`.
Recording recordTheDay(const sound_test::ScratchFolder& scratch, const std::string& name, float laterVolume) {
    Recording recording{scratch / name};
    AudioEngine::end();
    ScopedVariable driver("SDL_AUDIODRIVER", "disk");
    ScopedVariable file("SDL_DISKAUDIOFILE", recording.file);
    ScopedVariable delay("SDL_DISKAUDIODELAY", "1");
    EXPECT_TRUE(AudioEngine::lazyInit());
    const int music = AudioEngine::play2d("Audio/Day Theme.mp3", true, 1.0f);
    const int money = AudioEngine::play2d("Audio/Receiving Money.mp3", false, 1.0f);
    const int again = AudioEngine::play2d("Audio/Receiving Money.mp3", false, 1.0f);
    for (int id : {music, money, again}) {
        EXPECT_NE(id, AudioEngine::INVALID_AUDIO_ID);
        EXPECT_EQ(AudioEngine::getState(id), AudioEngine::AudioState::PLAYING);  // the two effects overlap
    }
    EXPECT_TRUE(waitForRecording(recording.file, kBytesPerSecond));
    AudioEngine::setVolume(music, laterVolume);
    std::error_code ec;
    recording.volumeSetAt = size_t(fs::file_size(recording.file, ec));
    EXPECT_TRUE(waitForRecording(recording.file, kRecordedSeconds * kBytesPerSecond));
    AudioEngine::end();
    return recording;
}

TEST(DiskRecording, TheDayIsHeardAndTheMusicVolumeActsOnThePlayingTheme) {
    sound_test::ScratchFolder scratch;
    const Recording full = recordTheDay(scratch, "full.raw", 1.0f);
    const Recording quarter = recordTheDay(scratch, "quarter.raw", 0.25f);
    // The same four seconds of the tune in both, from half a second after the later volume change of the two
    // (what the mixer had already queued by then still plays at the old volume).
    const size_t from = std::max({2 * kBytesPerSecond, full.volumeSetAt, quarter.volumeSetAt}) + kBytesPerSecond / 2;
    ASSERT_LE(from + 4 * kBytesPerSecond, kRecordedSeconds * kBytesPerSecond) << "the volume was set too late";
    const double fullLevel = rmsDecibels(full.file, from, from + 4 * kBytesPerSecond);
    const double quarterLevel = rmsDecibels(quarter.file, from, from + 4 * kBytesPerSecond);
    EXPECT_GT(fullLevel, -30.0) << "the recording is (nearly) silent";
    const size_t start = firstSoundAt(full.file);
    ASSERT_LT(start, 2 * kBytesPerSecond) << "nothing is heard in the first two seconds";
    EXPECT_GT(rmsDecibels(full.file, start, start + kBytesPerSecond / 2), -30.0) << "the money sounds are not heard";
    // The same stretch of the tune, a quarter of the volume: 12 dB down.
    EXPECT_NEAR(fullLevel - quarterLevel, 12.0, 1.0) << "full " << fullLevel << " dB, a quarter " << quarterLevel;
}

}  // namespace
