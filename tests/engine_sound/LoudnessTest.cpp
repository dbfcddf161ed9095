// The levels of the baked sounds: the bake's own table of every file, checked against the rules a player hears
// (nothing silent, nothing clipping, themes alike in loudness, effects under the music), spot-checked against
// the file as the game's mixer decodes it, and a theme's loop point joined without a jump.
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "SoundTestSupport.h"
#include "engine/services/AudioEngine.h"

namespace {

namespace fs = std::filesystem;

struct TableRow {
    std::string kind;
    double seconds = 0, peak = 0, rms = 0, seam = 0;
};

std::map<std::string, TableRow> readLoudnessTable() {
    std::map<std::string, TableRow> rows;
    std::istringstream in(sound_test::readWhole(sound_test::bakedAudioFolder() + "/.bake/loudness.tsv"));
    std::string line;
    std::getline(in, line);  // the heading
    while (std::getline(in, line)) {
        const size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        TableRow row;
        std::istringstream fields(line.substr(tab + 1));
        if (fields >> row.kind >> row.seconds >> row.peak >> row.rms >> row.seam) rows[line.substr(0, tab)] = row;
    }
    return rows;
}

// The samples of a baked sound as the game's mixer holds them (16-bit, interleaved), scaled to -1..1.
std::vector<float> decodeAsTheGameDoes(const std::string& name, int& channels) {
    std::vector<float> samples;
    const std::string path = engine::AudioEngine::resolve(name);
    Mix_Chunk* chunk = path.empty() ? nullptr : Mix_LoadWAV(path.c_str());
    if (!chunk) return samples;
    int rate = 0, frequency = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    (void)rate;
    const Sint16* data = reinterpret_cast<const Sint16*>(chunk->abuf);
    samples.reserve(chunk->alen / 2);
    for (Uint32 i = 0; i < chunk->alen / 2; ++i) samples.push_back(float(data[i]) / 32768.0f);
    Mix_FreeChunk(chunk);
    return samples;
}

double decibels(double v) { return v > 0 ? 20.0 * std::log10(v) : -200.0; }

class LoudnessTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(engine::AudioEngine::lazyInit()); }
    void TearDown() override { engine::AudioEngine::end(); }
};

TEST_F(LoudnessTest, EveryBakedSoundKeepsTheLevelRules) {
    const std::map<std::string, TableRow> rows = readLoudnessTable();
    ASSERT_FALSE(rows.empty());
    for (const auto& entry : fs::directory_iterator(sound_test::bakedAudioFolder()))
        if (entry.path().extension() == ".ogg") {
            EXPECT_TRUE(rows.count(entry.path().stem().string())) << entry.path() << " is not in the table";
        }

    double quietestThemePeak = 0, loudestTheme = -200, quietestTheme = 0;
    for (const auto& [name, row] : rows) {
        EXPECT_GT(row.rms, -50.0) << name << " is silent";
        EXPECT_LE(row.peak, -1.0) << name << " clips";
        if (row.kind != "music") continue;
        quietestThemePeak = std::min(quietestThemePeak, row.peak);
        loudestTheme = std::max(loudestTheme, row.rms);
        quietestTheme = std::min(quietestTheme, row.rms);
        EXPECT_GE(row.seconds, 30.0) << name;
        EXPECT_LE(row.seconds, 90.0) << name;
        EXPECT_LT(row.seam, 0.05) << name << " jumps at its loop point";
    }
    EXPECT_LE(loudestTheme - quietestTheme, 3.0) << "the themes are not alike in loudness";
    for (const auto& [name, row] : rows)
        if (row.kind != "music") {
            EXPECT_LE(row.peak, quietestThemePeak + 0.5) << name << " is louder than the music";
        }
}

TEST_F(LoudnessTest, TheTableAgreesWithWhatTheMixerDecodes) {
    const std::map<std::string, TableRow> rows = readLoudnessTable();
    for (const char* name : {"Day Theme", "Receiving Money", "Female 01"}) {
        int channels = 0;
        const std::vector<float> samples = decodeAsTheGameDoes(std::string("Audio/") + name, channels);
        ASSERT_FALSE(samples.empty()) << name;
        float peak = 0;
        for (float s : samples) peak = std::max(peak, std::fabs(s));
        ASSERT_TRUE(rows.count(name)) << name;
        EXPECT_NEAR(decibels(peak), rows.at(name).peak, 1.0) << name;
    }
}

TEST_F(LoudnessTest, ATheme_sLastSamplesRunIntoItsFirst) {
    int channels = 0;
    const std::vector<float> samples = decodeAsTheGameDoes("Audio/Day Theme", channels);
    ASSERT_GE(samples.size(), size_t(channels) * 44100u * 30u);
    // The step over the loop point against the steps inside the tune: a click is a step far bigger than the tune
    // ever takes from one sample to the next.
    std::vector<float> steps;
    for (size_t i = size_t(channels); i < samples.size(); ++i)
        steps.push_back(std::fabs(samples[i] - samples[i - size_t(channels)]));
    std::nth_element(steps.begin(), steps.begin() + long(steps.size() * 99 / 100), steps.end());
    const float usualStep = steps[steps.size() * 99 / 100];
    for (int c = 0; c < channels; ++c) {
        const float seam = std::fabs(samples[samples.size() - size_t(channels) + size_t(c)] - samples[size_t(c)]);
        EXPECT_LE(seam, usualStep) << "channel " << c;
    }
}

}  // namespace
