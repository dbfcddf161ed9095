/*
 * Short tones written as WAV files are played through the static AudioEngine, and their ids,
 * states, volumes and finish callbacks are checked. The fixture writes the files and starts the
 * engine before each test and ends it afterwards, so no play carries over. A play ends on the
 * mixer's thread, but its callback is expected only while the test pumps, through pumpAudioUntil
 * or the Director's frames. The tests therefore alternate a pump with a short wait until the
 * callback has run.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "ServicesTestSupport.h"
#include "engine/base/Log.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/Director.h"

namespace {

using engine::AudioEngine;
using State = engine::AudioEngine::AudioState;

// A mono 16-bit PCM WAV of a short tone.
std::string makeWav(double seconds) {
    // The sample count is cut to a whole number: 0.05 s gives 1102 samples (2204 bytes of data)
    // and 0.5 s gives 11025 samples (22050 bytes).
    const uint32_t rate = 22050;
    const uint32_t samples = static_cast<uint32_t>(rate * seconds);
    std::string data;
    for (uint32_t i = 0; i < samples; ++i) {
        int16_t value = static_cast<int16_t>(8000 * std::sin(i * 2 * M_PI * 440 / rate));
        // WAV stores samples low byte first, so the bytes are split by hand and do not depend on
        // the machine's own order.
        data.push_back(static_cast<char>(value & 0xff));
        data.push_back(static_cast<char>((value >> 8) & 0xff));
    }
    // The braces pick the initializer-list constructor, so zero bytes stay in the string: u32(16)
    // is the four bytes 16, 0, 0, 0.
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    // The RIFF size counts everything after itself: 4 bytes of "WAVE", 24 of the format chunk and
    // 8 of the data chunk's header make 36, plus the samples. The bytes per second are rate * 2
    // because one mono frame takes 2 bytes.
    return "RIFF" + u32(36 + static_cast<uint32_t>(data.size())) + "WAVE" + "fmt " + u32(16) + u16(1) + u16(1) +
           u32(rate) + u32(rate * 2) + u16(2) + u16(16) + "data" + u32(static_cast<uint32_t>(data.size())) + data;
}

// Pumps until `done` holds. The dummy audio driver plays in real time on the mixer's thread: between pumps this
// waits for a play to end, and the wall-clock limit only ends a test that would otherwise hang.
template <class F>
bool pumpAudioUntil(F done, double seconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        AudioEngine::pump();
        // Asking again after the pump saves a needless wait when that pump has just delivered the
        // callback.
        if (!done()) AudioEngine::waitForFinish(50);
    }
    return true;
}

class AudioEngineTest : public ::testing::Test {
protected:
    // The last argument 0 keeps a driver already chosen in the environment. The variable must be
    // set before lazyInit, because SDL reads it when it opens the audio.
    static void SetUpTestSuite() { ::setenv("SDL_AUDIODRIVER", "dummy", 0); }
    void SetUp() override {
        services_test::writeFile(dir_ / "ding.wav", makeWav(0.05));
        services_test::writeFile(dir_ / "music.wav", makeWav(0.5));
        // A fatal failure here makes gtest skip the test body, while TearDown still runs.
        ASSERT_TRUE(AudioEngine::lazyInit());
    }
    void TearDown() override { AudioEngine::end(); }
    services_test::TempDir dir_;
};

TEST_F(AudioEngineTest, AnEffectPlaysToItsEndAndItsCallbackRunsInPump) {
    const std::string file = dir_ / "ding.wav";
    int id = AudioEngine::play2d(file, false, 0.5f);
    ASSERT_NE(id, AudioEngine::INVALID_AUDIO_ID);
    EXPECT_EQ(AudioEngine::getState(id), State::PLAYING);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(id), 0.5f);
    int calls = 0;
    int finishedId = -1;
    std::string finishedFile;
    AudioEngine::setFinishCallback(id, [&](int audioId, const std::string& name) {
        ++calls;
        finishedId = audioId;
        finishedFile = name;
    });
    ASSERT_TRUE(pumpAudioUntil([&] { return calls > 0; }, 3.0));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(finishedId, id);
    EXPECT_EQ(finishedFile, file);
    // A finished play's id is no longer known, and that reads as ERROR, the same state a stopped
    // play has.
    EXPECT_EQ(AudioEngine::getState(id), State::ERROR);

    // The next play gets a new id even on the channel just freed.
    int next = AudioEngine::play2d(file);
    EXPECT_NE(next, AudioEngine::INVALID_AUDIO_ID);
    EXPECT_NE(next, id);
}

TEST_F(AudioEngineTest, TheDirectorsFramesDeliverFinishCallbacks) {
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    int calls = 0;
    int id = AudioEngine::play2d(dir_ / "ding.wav");
    AudioEngine::setFinishCallback(id, [&](int, const std::string&) { ++calls; });
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    // Only stepFrame runs here and never AudioEngine::pump, so a callback that arrives proves that
    // the Director's frames pump the engine.
    while (calls == 0 && std::chrono::steady_clock::now() < deadline) {
        director->stepFrame(1.0f / 60.0f);
        if (calls == 0) AudioEngine::waitForFinish(50);
    }
    EXPECT_EQ(calls, 1);
    AudioEngine::end();  // leaves nothing scheduled behind
    director->stepFrame(1.0f / 60.0f);
    director->reset();
}

TEST_F(AudioEngineTest, PauseResumeAndStopOfMusicAndEffects) {
    int music = AudioEngine::play2d(dir_ / "music.wav", true, 1.0f);
    int effect = AudioEngine::play2d(dir_ / "music.wav", false, 2.0f);
    ASSERT_NE(music, AudioEngine::INVALID_AUDIO_ID);
    ASSERT_NE(effect, AudioEngine::INVALID_AUDIO_ID);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(effect), 1.0f);  // clamped
    int finishes = 0;
    AudioEngine::setFinishCallback(music, [&](int, const std::string&) { ++finishes; });
    AudioEngine::setFinishCallback(effect, [&](int, const std::string&) { ++finishes; });

    // One sound is paused before pauseAll and the other by it, so resumeAll has to wake both
    // kinds.
    AudioEngine::pause(music);
    EXPECT_EQ(AudioEngine::getState(music), State::PAUSED);
    AudioEngine::pauseAll();
    EXPECT_EQ(AudioEngine::getState(effect), State::PAUSED);
    AudioEngine::resumeAll();
    EXPECT_EQ(AudioEngine::getState(music), State::PLAYING);
    EXPECT_EQ(AudioEngine::getState(effect), State::PLAYING);
    AudioEngine::setVolume(music, 0.25f);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(music), 0.25f);

    AudioEngine::stop(music);
    EXPECT_EQ(AudioEngine::getState(music), State::ERROR);
    AudioEngine::stopAll();
    EXPECT_EQ(AudioEngine::getState(effect), State::ERROR);
    // These pumps give a wrongly queued finish callback the chance to show itself before the count
    // is checked.
    for (int i = 0; i < 20; ++i) AudioEngine::pump();
    EXPECT_EQ(finishes, 0);  // stopping is not finishing

    // Stopped plays free their channels: many more sounds than the first channel count still play.
    std::vector<int> ids;
    for (int i = 0; i < 40; ++i) ids.push_back(AudioEngine::play2d(dir_ / "music.wav"));
    for (int id : ids) EXPECT_NE(id, AudioEngine::INVALID_AUDIO_ID);
}

TEST_F(AudioEngineTest, AMissingFileIsSilentAndLoggedOnce) {
    engine::resetLogOnce();
    std::vector<std::string> lines;
    // The sink writes into a local vector, so the old one is put back before the first ASSERT that
    // could leave the test early.
    engine::LogSink old = engine::setLogSink([&](std::string_view line) { lines.emplace_back(line); });
    EXPECT_EQ(AudioEngine::play2d("Audio/no such sound.mp3"), AudioEngine::INVALID_AUDIO_ID);
    EXPECT_EQ(AudioEngine::play2d("Audio/no such sound.mp3"), AudioEngine::INVALID_AUDIO_ID);
    // Starting from true means that only a callback run with false can satisfy the check. Nothing
    // pumps in between, so preload has to report before it returns.
    bool preloaded = true;
    AudioEngine::preload("Audio/no such sound.mp3", [&](bool ok) { preloaded = ok; });
    engine::setLogSink(old);
    EXPECT_FALSE(preloaded);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("no such sound"), std::string::npos);

    // A file that is there but is no sound is refused the same way.
    services_test::writeFile(dir_ / "broken.wav", "RIFF nonsense");
    EXPECT_EQ(AudioEngine::play2d(dir_ / "broken.wav"), AudioEngine::INVALID_AUDIO_ID);
}

TEST_F(AudioEngineTest, PreloadAndUncache) {
    bool loaded = false;
    AudioEngine::preload(dir_ / "ding.wav", [&](bool ok) { loaded = ok; });
    EXPECT_TRUE(loaded);
    // A looping play cannot end by itself, so the ERROR state below can only come from uncache.
    int id = AudioEngine::play2d(dir_ / "ding.wav", true);
    ASSERT_NE(id, AudioEngine::INVALID_AUDIO_ID);
    AudioEngine::uncache(dir_ / "ding.wav");  // stops its plays before freeing it
    EXPECT_EQ(AudioEngine::getState(id), State::ERROR);
    // Uncaching is no ban on the file: the next play has to work again.
    EXPECT_NE(AudioEngine::play2d(dir_ / "ding.wav"), AudioEngine::INVALID_AUDIO_ID);
}

}  // namespace
