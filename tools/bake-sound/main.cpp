// bake-sound: renders the game's sound recipes (assets/sound/*.snd) into Ogg Vorbis files at build time.
//
//   bake-sound --recipes <folder> --out <folder> --soundfont <file.sf2> --stamp <file> [--jobs <n>]
//
// Effects and voices come from the synthesiser (EffectSynth), music and jingles from scores played through
// FluidSynth (ScoreRenderer). Each file is keyed by its recipe, its name, the soundfont and this program itself,
// so only what changed is rendered again. Every file is decoded again and measured, and the bake fails when a
// sound is silent, clips, or breaks the balance between the themes and the effects. The measurements are kept in
// <out>/.bake/loudness.tsv; the stamp is written when all is done.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include "EffectSynth.h"
#include "OggCodec.h"
#include "ScoreRenderer.h"
#include "SoundRecipe.h"

namespace bake_sound {

namespace fs = std::filesystem;

// Workers past this gain little: the longest themes take most of the time.
constexpr unsigned kMaxJobs = 4;
// Levels in dBFS. Themes are brought to one loudness and kept below the ceiling with a soft knee; effects and
// voices stay under the themes' peaks so a sound never jumps out over the music.
constexpr double kThemeRms = -17.0;
constexpr double kKnee = 0.5;           // the soft knee starts at half scale
constexpr double kThemeCeiling = -2.5;  // after the knee, before encoding
constexpr double kEffectPeak = -8.0;
constexpr double kVoicePeak = -9.0;
// Encoding lifts sharp peaks by a dB or two; a one-shot sound decoded above this is made quieter and encoded again.
constexpr double kEffectCeiling = -7.0;
constexpr double kClipLimit = -1.0;  // measured on the decoded file
constexpr double kSilentRms = -50.0;
constexpr double kThemeSpread = 3.0;  // loudest and quietest theme apart at most
constexpr double kShortestTheme = 30.0, kLongestTheme = 90.0;

struct Output {
    std::string name;
    const SoundRecipe* recipe = nullptr;
    size_t variant = 0;
    std::string key;
};

struct Measure {
    std::string kind;
    double seconds = 0, peak = -200, rms = -200, seam = 0;
    bool ok = false;
    std::string error;
};

double toDb(double v) { return v > 0 ? 20.0 * std::log10(v) : -200.0; }
double fromDb(double db) { return std::pow(10.0, db / 20.0); }

double peakOf(const std::vector<float>& s) {
    double p = 0;
    for (float v : s) p = std::max(p, double(std::fabs(v)));
    return p;
}
double rmsOf(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s) sum += double(v) * v;
    return s.empty() ? 0 : std::sqrt(sum / double(s.size()));
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// Brings a rendered score to the themes' loudness: a gain to the target level, then a soft knee that rounds off
// the few peaks above half scale (the same curve at every sample, so a seamless loop stays seamless).
void levelTheme(std::vector<float>& s) {
    const double gain = fromDb(kThemeRms) / std::max(1e-9, rmsOf(s));
    const double ceiling = fromDb(kThemeCeiling);
    for (float& v : s) {
        double x = std::fabs(v * gain);
        if (x > kKnee) x = kKnee + (1.0 - kKnee) * std::tanh((x - kKnee) / (1.0 - kKnee));
        v = float(std::copysign(x * ceiling, double(v)));
    }
}

void levelToPeak(std::vector<float>& s, double db) {
    const double gain = fromDb(db) / std::max(1e-9, peakOf(s));
    for (float& v : s) v = float(v * gain);
}

// Cuts what is below hearing at the end and fades the last moment, so a one-shot sound ends cleanly.
void trimTail(std::vector<float>& s, int channels) {
    const float floor = float(fromDb(-70.0) * peakOf(s));
    size_t end = s.size();
    while (end > 0 && std::fabs(s[end - 1]) < floor) --end;
    end = std::min(s.size(), (end / size_t(channels) + 64) * size_t(channels));
    s.resize(end);
    const size_t fade = std::min(end / size_t(channels), size_t(0.005 * kSampleRate));
    for (size_t i = 0; i < fade; ++i)
        for (int c = 0; c < channels; ++c) s[end - (i + 1) * size_t(channels) + size_t(c)] *= float(i) / float(fade);
}

Measure bakeOne(const Output& out, const std::string& folder, const std::string& soundfont) {
    Measure m;
    m.kind = out.recipe->kind();
    std::vector<float> samples;
    int channels = 1;
    float quality = 0.3f;
    if (m.kind == "effect" || m.kind == "babble") {
        const uint64_t seed = out.recipe->seedOf(out.variant);
        samples = m.kind == "effect" ? EffectSynth::effect(*out.recipe, seed) : EffectSynth::babble(*out.recipe, seed);
        // A recipe may sit lower than the rest ("level -14"): a steady tone sounds louder than a click of one peak.
        levelToPeak(samples, std::min(out.recipe->number("level", 0.0), m.kind == "effect" ? kEffectPeak : kVoicePeak));
        trimTail(samples, 1);
    } else {
        ScoreRenderer::Result score = ScoreRenderer::render(*out.recipe, soundfont);
        if (!score.error.empty()) {
            m.error = score.error;
            return m;
        }
        samples = std::move(score.stereo);
        channels = 2;
        quality = 0.2f;
        if (m.kind == "music") levelTheme(samples);
        else {
            levelToPeak(samples, kEffectPeak);
            trimTail(samples, 2);
        }
    }
    if (samples.empty()) {
        m.error = "renders nothing";
        return m;
    }
    const std::string path = folder + "/" + out.name + ".ogg", partial = path + ".part";
    std::vector<float> heard;
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::string bytes;
        if (!OggCodec::encode(samples, channels, quality, uint32_t(hashBytes(out.name)), bytes)) {
            m.error = "can't encode";
            return m;
        }
        {
            std::ofstream file(partial, std::ios::binary | std::ios::trunc);
            file.write(bytes.data(), std::streamsize(bytes.size()));
            if (!file) {
                m.error = "can't write " + partial;
                return m;
            }
        }
        fs::rename(partial, path);
        if (!OggCodec::decode(path, heard, channels) || heard.empty()) {
            m.error = "can't read back what was written";
            return m;
        }
        const double over = toDb(peakOf(heard)) - kEffectCeiling;
        if (m.kind == "music" || over <= 0) break;
        const double gain = fromDb(-over - 0.3);
        for (float& v : samples) v = float(v * gain);
    }
    m.seconds = double(heard.size() / size_t(channels)) / kSampleRate;
    m.peak = toDb(peakOf(heard));
    m.rms = toDb(rmsOf(heard));
    if (m.kind == "music")
        for (int c = 0; c < channels; ++c)
            m.seam = std::max(m.seam,
                              double(std::fabs(heard[heard.size() - size_t(channels) + size_t(c)] - heard[size_t(c)])));
    m.ok = true;
    return m;
}

std::string measureLine(const Measure& m) {
    char line[160];
    std::snprintf(line, sizeof line, "%s\t%.3f\t%.2f\t%.2f\t%.4f", m.kind.c_str(), m.seconds, m.peak, m.rms, m.seam);
    return line;
}

bool parseMeasure(const std::string& text, Measure& m) {
    std::istringstream in(text);
    m.ok = bool(in >> m.kind >> m.seconds >> m.peak >> m.rms >> m.seam);
    return m.ok;
}

int fail(const std::string& message) {
    std::fprintf(stderr, "bake-sound: %s\n", message.c_str());
    return 1;
}

int run(int argc, char** argv) {
    std::string recipes, out, soundfont, stamp;
    unsigned jobs = std::clamp(std::thread::hardware_concurrency(), 1u, kMaxJobs);
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i], value = argv[i + 1];
        if (option == "--recipes") recipes = value;
        else if (option == "--out") out = value;
        else if (option == "--soundfont") soundfont = value;
        else if (option == "--stamp") stamp = value;
        else if (option == "--jobs") jobs = unsigned(std::clamp(std::atoi(value.c_str()), 1, 64));
        else return fail("unknown option " + option);
    }
    if (recipes.empty() || out.empty() || soundfont.empty() || stamp.empty())
        return fail("usage: bake-sound --recipes <folder> --out <folder> --soundfont <file.sf2> --stamp <file>");
    const auto start = std::chrono::steady_clock::now();

    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(recipes, ec))
        if (entry.path().extension() == ".snd") files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    if (files.empty()) return fail("no recipes in " + recipes);

    // Everything that changes a rendered sample: this program, the soundfont, the recipe and the name.
    const uint64_t toolKey = hashBytes(readFile("/proc/self/exe"));
    const uint64_t fontKey = hashBytes(soundfont + ":" + std::to_string(fs::file_size(soundfont, ec)));
    std::vector<SoundRecipe> loaded(files.size());
    std::vector<Output> outputs;
    std::set<std::string> names;
    for (size_t i = 0; i < files.size(); ++i) {
        std::string error;
        if (!loaded[i].load(files[i], error)) return fail(error);
        for (size_t v = 0; v < loaded[i].names().size(); ++v) {
            Output o;
            o.name = loaded[i].names()[v];
            if (!names.insert(o.name).second) return fail("two recipes make \"" + o.name + "\"");
            o.recipe = &loaded[i];
            o.variant = v;
            char key[64];
            std::snprintf(key, sizeof key, "%016llx",
                          (unsigned long long)hashBytes(o.name + "\n" + loaded[i].text(), toolKey ^ fontKey));
            o.key = key;
            outputs.push_back(o);
        }
    }
    // Scores first: they are the longest, so the short effects fill the gaps at the end.
    std::stable_sort(outputs.begin(), outputs.end(), [](const Output& a, const Output& b) {
        return (a.recipe->kind() == "music") > (b.recipe->kind() == "music");
    });

    const std::string keys = out + "/.bake";
    fs::create_directories(keys, ec);
    if (ec) return fail("can't make " + keys);
    std::vector<Measure> measures(outputs.size());
    std::vector<size_t> todo;
    for (size_t i = 0; i < outputs.size(); ++i) {
        const std::string kept = readFile(keys + "/" + outputs[i].name + ".key");
        const size_t newline = kept.find('\n');
        if (newline != std::string::npos && kept.substr(0, newline) == outputs[i].key &&
            fs::exists(out + "/" + outputs[i].name + ".ogg") && parseMeasure(kept.substr(newline + 1), measures[i]))
            continue;
        todo.push_back(i);
    }
    if (!todo.empty()) ScoreRenderer::prepare();
    std::atomic<size_t> next{0};
    auto worker = [&] {
        for (size_t t; (t = next++) < todo.size();) {
            const size_t i = todo[t];
            fs::remove(keys + "/" + outputs[i].name + ".key");
            measures[i] = bakeOne(outputs[i], out, soundfont);
            if (measures[i].ok)
                std::ofstream(keys + "/" + outputs[i].name + ".key", std::ios::trunc)
                    << outputs[i].key << "\n"
                    << measureLine(measures[i]) << "\n";
        }
    };
    std::vector<std::thread> threads;
    for (unsigned j = 1; j < std::min<size_t>(jobs, todo.size()); ++j) threads.emplace_back(worker);
    worker();
    for (std::thread& t : threads) t.join();

    // Files of recipes that are gone.
    for (const auto& entry : fs::directory_iterator(out, ec)) {
        const std::string file = entry.path().filename().string();
        if (entry.path().extension() == ".ogg" && !names.count(entry.path().stem().string())) {
            fs::remove(entry.path(), ec);
            fs::remove(keys + "/" + entry.path().stem().string() + ".key", ec);
        }
    }

    std::vector<std::string> problems;
    double quietestThemePeak = 0, loudestTheme = -200, quietestTheme = 0;
    std::string loudestName, quietestName;
    for (size_t i = 0; i < outputs.size(); ++i) {
        const Measure& m = measures[i];
        if (!m.ok) {
            problems.push_back(outputs[i].name + ": " + m.error);
            continue;
        }
        if (m.kind != "music") continue;
        quietestThemePeak = std::min(quietestThemePeak, m.peak);
        if (m.rms > loudestTheme) loudestTheme = m.rms, loudestName = outputs[i].name;
        if (m.rms < quietestTheme) quietestTheme = m.rms, quietestName = outputs[i].name;
        if (m.seconds < kShortestTheme || m.seconds > kLongestTheme) {
            char text[160];
            std::snprintf(text, sizeof text, "%s: lasts %.1f s, a theme lasts %.0f to %.0f s", outputs[i].name.c_str(),
                          m.seconds, kShortestTheme, kLongestTheme);
            problems.push_back(text);
        }
    }
    if (loudestTheme - quietestTheme > kThemeSpread)
        problems.push_back("the themes differ by more than a few dB: " + loudestName + " against " + quietestName);
    std::ofstream table(keys + "/loudness.tsv", std::ios::trunc);
    table << "name\tkind\tseconds\tpeak dBFS\trms dBFS\tloop seam\n";
    for (size_t i = 0; i < outputs.size(); ++i) {
        const Measure& m = measures[i];
        if (!m.ok) continue;
        table << outputs[i].name << "\t" << measureLine(m) << "\n";
        char text[200];
        if (m.rms < kSilentRms || m.peak < -30.0) {
            std::snprintf(text, sizeof text, "%s: silent (peak %.1f dBFS)", outputs[i].name.c_str(), m.peak);
            problems.push_back(text);
        }
        if (m.peak > kClipLimit) {
            std::snprintf(text, sizeof text, "%s: peaks at %.2f dBFS", outputs[i].name.c_str(), m.peak);
            problems.push_back(text);
        }
        if (m.kind != "music" && m.peak > quietestThemePeak + 0.5) {
            std::snprintf(text, sizeof text, "%s: peaks at %.2f dBFS, over the themes' %.2f", outputs[i].name.c_str(),
                          m.peak, quietestThemePeak);
            problems.push_back(text);
        }
    }
    table.close();
    if (!problems.empty()) {
        for (const std::string& p : problems) std::fprintf(stderr, "bake-sound: %s\n", p.c_str());
        return 1;
    }
    std::ofstream(stamp, std::ios::trunc) << "baked " << outputs.size() << " sounds\n";
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("bake-sound: rendered %zu of %zu sounds in %.1f s\n", todo.size(), outputs.size(), seconds);
    return 0;
}

}  // namespace bake_sound

int main(int argc, char** argv) { return bake_sound::run(argc, argv); }
