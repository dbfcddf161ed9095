/*
 * Turns a recipe into mono float samples, either as a stack of effect layers or as a babbled
 * phrase. Both entry points seed one Random and hand it by reference to the renderers, so the
 * draws form one sequence and an added layer changes the noise of those after it. The renderers
 * grow a shared buffer and add into it, which lets layers, repeats and syllables overlap. Pitch
 * comes from a phase counted in cycles and wrapped into [0, 1), and the filters keep their state
 * from sample to sample.
 */
#include "EffectSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace bake_sound {

namespace {

constexpr double kPi = 3.14159265358979323846;

// A small deterministic generator (xorshift64*), so a seed always gives the same noise.
class Random {
public:
    // Xorshift maps zero to zero for ever, so a zero seed is replaced by a fixed nonzero one.
    explicit Random(uint64_t seed) : state_(seed ? seed : 0x9e3779b97f4a7c15ull) {}
    uint64_t next() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return state_ * 0x2545f4914f6cdd1dull;
    }
    double unit() { return double(next() >> 11) / double(1ull << 53); }  // [0, 1)
    double signedUnit() { return unit() * 2.0 - 1.0; }
    int below(int n) { return int(next() % uint64_t(n)); }

private:
    uint64_t state_;
};

// A state-variable filter (trapezoidal form), stable under a cutoff that moves every sample.
class Filter {
public:
    enum Mode { LOW, HIGH, BAND };
    // k_ is the damping, 1/q; the floor on q keeps it at 3.33 or less and avoids a division by
    // zero.
    Filter(Mode mode, double q) : mode_(mode), k_(1.0 / std::max(0.3, q)) {}
    double process(double x, double cutoff) {
        // The tangent below runs to infinity at half the sample rate, so the cutoff stops at 0.45
        // of it, which is 19845 Hz.
        const double fc = std::clamp(cutoff, 20.0, kSampleRate * 0.45);
        const double g = std::tan(kPi * fc / kSampleRate);
        const double a1 = 1.0 / (1.0 + g * (g + k_)), a2 = g * a1, a3 = g * a2;
        const double v3 = x - ic2_;
        const double v1 = a1 * ic1_ + a2 * v3;
        const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
        // These are the integrator states for the next sample, so process must run once per
        // sample, in order, and a separate sound needs its own Filter.
        ic1_ = 2 * v1 - ic1_;
        ic2_ = 2 * v2 - ic2_;
        if (mode_ == LOW) return v2;
        if (mode_ == BAND) return v1 * k_;
        return x - k_ * v1 - v2;
    }

private:
    Mode mode_;
    double k_;
    double ic1_ = 0, ic2_ = 0;
};

// Exponential move from a to b over progress p in [0, 1].
double sweep(double a, double b, double p) {
    // A ratio needs both ends above zero, so otherwise the move is linear. From 440 to 880 the
    // halfway point is 622 by ratio, where a linear move would give 660.
    if (a <= 0 || b <= 0) return a + (b - a) * p;
    return a * std::pow(b / a, p);
}

// One layer of an effect line: "layer wave=... f=a:b t= d= a= env= amp= lp= hp= bp= q= vib= trem= fm= duty= rep="
void renderLayer(const SoundRecipe::Line& line, Random& random, std::vector<float>& out) {
    const std::string wave = option(line, "wave", "sine");
    double f0, f1, lp0, lp1, hp0, hp1, bp0, bp1, vibRate, vibDepth, tremRate, tremDepth, fmRatio, fmIndex, reps, repGap;
    optionPair(line, "f", 440, f0, f1);
    optionPair(line, "lp", 0, lp0, lp1);
    optionPair(line, "hp", 0, hp0, hp1);
    optionPair(line, "bp", 0, bp0, bp1);
    optionPair(line, "vib", 0, vibRate, vibDepth);
    optionPair(line, "trem", 0, tremRate, tremDepth);
    optionPair(line, "fm", 0, fmRatio, fmIndex);
    optionPair(line, "rep", 1, reps, repGap);
    const double start = optionNumber(line, "t", 0), length = std::max(0.005, optionNumber(line, "d", 0.2));
    const double attack = std::max(0.0005, optionNumber(line, "a", 0.004));
    const double amp = optionNumber(line, "amp", 0.5), q = optionNumber(line, "q", 0.8);
    const double duty = optionNumber(line, "duty", 0.5), jitter = optionNumber(line, "jitter", 0);
    const std::string env = option(line, "env", "exp");
    const int count = std::max(1, int(reps));
    for (int r = 0; r < count; ++r) {
        // Drawn once per repeat, even with jitter 0, so the repeat count shifts the random
        // sequence for later layers. With jitter 0.1 the factor lies between 0.9 and 1.1.
        const double pitchJitter = 1.0 + jitter * random.signedUnit();
        const double begin = start + r * repGap;
        const size_t first = size_t(begin * kSampleRate), samples = size_t(length * kSampleRate);
        if (out.size() < first + samples) out.resize(first + samples, 0.0f);
        // Fresh filters and phases for this repeat, so nothing rings over from the one before.
        Filter low(Filter::LOW, q), high(Filter::HIGH, q), band(Filter::BAND, q);
        Filter pinkLow(Filter::LOW, 0.5);
        double phase = 0, fmPhase = 0;
        for (size_t i = 0; i < samples; ++i) {
            const double t = double(i) / kSampleRate, p = double(i) / double(samples);
            double f = sweep(f0, f1, p) * pitchJitter;
            if (vibRate > 0) f *= 1.0 + vibDepth * std::sin(2 * kPi * vibRate * t);
            double s;
            if (wave == "noise") s = random.signedUnit();
            else if (wave == "pink") s = pinkLow.process(random.signedUnit(), 1200) * 2.5;
            else {
                double ph = phase;
                // fmIndex is in radians and phase in cycles, hence the division: an index of 2
                // moves the phase by at most 0.32 cycle. The floor below also wraps a negative
                // phase, -0.2 becoming 0.8.
                if (fmIndex > 0) ph += fmIndex * std::sin(2 * kPi * fmPhase) / (2 * kPi);
                ph -= std::floor(ph);
                if (wave == "square") s = ph < duty ? 1.0 : -1.0;
                else if (wave == "saw") s = 2.0 * ph - 1.0;
                else if (wave == "tri") s = 1.0 - 4.0 * std::fabs(ph - 0.5);
                else s = std::sin(2 * kPi * ph);
                // Adding up f per sample, instead of multiplying f by t, keeps the wave unbroken
                // while the pitch moves.
                phase += f / kSampleRate;
                fmPhase += f * fmRatio / kSampleRate;
                phase -= std::floor(phase);
                fmPhase -= std::floor(fmPhase);
            }
            // The filters run in series, and a starting cutoff of 0 or less leaves one out.
            if (lp0 > 0) s = low.process(s, sweep(lp0, lp1, p));
            if (hp0 > 0) s = high.process(s, sweep(hp0, hp1, p));
            if (bp0 > 0) s = band.process(s, sweep(bp0, bp1, p));
            double e = t < attack ? t / attack : 1.0;
            const double rest = std::max(1e-9, length - attack), after = std::max(0.0, t - attack) / rest;
            if (env == "exp") e *= std::exp(-6.9 * after) * (1.0 - after);  // about -60 dB by the end, then 0
            else if (env == "lin") e *= 1.0 - after;
            else {
                const double tail = length - t;  // "flat": held, with a 10 ms fade at the end
                if (tail < 0.01) e *= tail / 0.01;
            }
            // Starts at full level and dips to 1 - tremDepth half a cycle later, so a depth of 0.5
            // swings between 1 and 0.5.
            if (tremRate > 0) e *= 1.0 - tremDepth * 0.5 * (1.0 - std::cos(2 * kPi * tremRate * t));
            out[first + i] += float(amp * e * s);
        }
    }
}

struct Vowel {
    double f1, f2, f3;
};
// Formants of five open vowels of an adult man's voice; other voices scale them.
constexpr Vowel kVowels[] = {
    {730, 1090, 2440}, {530, 1840, 2480}, {270, 2290, 3010}, {570, 840, 2410}, {300, 870, 2240}};

// A syllable: an optional consonant (a noise burst, a hiss or a hum), then a voiced vowel gliding in pitch.
void renderSyllable(Random& random, double pitch, double formantScale, double seconds, double breath,
                    std::vector<float>& out, size_t at) {
    const int consonant = random.below(4);  // 0 none, 1 burst, 2 hiss, 3 hum
    size_t pos = at;
    if (consonant == 1 || consonant == 2) {
        const double len = consonant == 1 ? 0.018 : 0.05;
        const double centre = consonant == 1 ? 1200 + 2500 * random.unit() : 4500 + 2000 * random.unit();
        Filter band(Filter::BAND, consonant == 1 ? 1.5 : 3.0);
        const size_t n = size_t(len * kSampleRate);
        if (out.size() < pos + n) out.resize(pos + n, 0.0f);
        for (size_t i = 0; i < n; ++i) {
            const double e = std::sin(kPi * double(i) / double(n));
            out[pos + i] += float((consonant == 1 ? 0.5 : 0.18) * e * band.process(random.signedUnit(), centre));
        }
        // The vowel comes in at 80% of the consonant so that the two blend: a burst has 793
        // samples and the vowel starts at 634.
        pos += size_t(n * 0.8);
    }
    const Vowel& v = kVowels[random.below(5)];
    const size_t n = size_t(seconds * kSampleRate);
    if (out.size() < pos + n) out.resize(pos + n, 0.0f);
    Filter a(Filter::BAND, 6), b(Filter::BAND, 10), c(Filter::BAND, 12), smooth(Filter::LOW, 0.7);
    const double glide = 0.88 + 0.3 * random.unit();
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        const double p = double(i) / double(n);
        const double f = pitch * sweep(1.0, glide, p);
        phase += f / kSampleRate;
        phase -= std::floor(phase);
        // A falling saw is close enough to the glottis for a cartoon voice; a little breath keeps it soft.
        double src = smooth.process((1.0 - 2.0 * phase) + breath * random.signedUnit(), 5000);
        if (consonant == 3 && p < 0.2) src *= 0.6;
        const double s = a.process(src, v.f1 * formantScale) + 0.7 * b.process(src, v.f2 * formantScale) +
                         0.35 * c.process(src, v.f3 * formantScale);
        // Rises over the first 12% of the vowel and falls over the last quarter; p = 0.06 and p =
        // 0.875 both give 0.5.
        const double e = std::min(1.0, p / 0.12) * std::min(1.0, (1.0 - p) / 0.25);
        out[pos + i] += float(0.6 * e * s);
    }
}

}  // namespace

std::vector<float> EffectSynth::effect(const SoundRecipe& recipe, uint64_t seed) {
    std::vector<float> out;
    Random random(seed);
    for (const SoundRecipe::Line& line : recipe.lines())
        if (line[0] == "layer") renderLayer(line, random, out);
    const double length = recipe.number("length", 0);
    // A given length cuts the mix or pads it with silence; without one the buffer ends with the
    // layer that reaches furthest.
    if (length > 0) out.resize(size_t(length * kSampleRate), 0.0f);
    return out;
}

std::vector<float> EffectSynth::babble(const SoundRecipe& recipe, uint64_t seed) {
    Random random(seed);
    const double pitch = recipe.number("pitch", 150), spread = recipe.number("spread", 0.12);
    const double rate = recipe.number("rate", 7), formant = recipe.number("formant", 1.0);
    const double breath = recipe.number("breath", 0.1);
    const SoundRecipe::Line* count = recipe.find("syllables");
    const int least = count && count->size() > 1 ? std::atoi((*count)[1].c_str()) : 3;
    const int most = count && count->size() > 2 ? std::atoi((*count)[2].c_str()) : least + 2;
    // Both ends are included: 3 and 5 give 3 + below(3), so 3 to 5. The minimum of 1 keeps below
    // from dividing by zero when the upper count is under the lower.
    const int syllables = least + random.below(std::max(1, most - least + 1));
    // The phrase rises and falls once, like a short remark.
    const double contour = 0.08 + 0.1 * random.unit();
    std::vector<float> out;
    double at = 0.01;
    for (int s = 0; s < syllables; ++s) {
        // The half step centres the syllables under the arch: four of them get 0.38, 0.92, 0.92
        // and 0.38 of the contour.
        const double shape = std::sin(kPi * (s + 0.5) / syllables) * contour;
        const double f = pitch * (1.0 + shape + spread * random.signedUnit());
        const double seconds = (0.6 + 0.5 * random.unit()) / rate;
        renderSyllable(random, f, formant * (0.95 + 0.1 * random.unit()), seconds, breath, out,
                       size_t(at * kSampleRate));
        // The step leaves out the consonant's time, so a vowel after a long hiss may still sound
        // when the next syllable starts; the two then add up.
        at += seconds * (1.05 + 0.25 * random.unit());
    }
    out.resize(out.size() + size_t(0.03 * kSampleRate), 0.0f);
    return out;
}

}  // namespace bake_sound
