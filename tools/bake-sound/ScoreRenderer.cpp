/*
 * Reads a recipe into a score, turns the score into a sorted list of timed note and control
 * events, and plays them through fluidsynth into interleaved stereo samples. Score::parse must
 * succeed before events is called, because events relies on the form naming known sections. Tunes
 * and accompaniment are counted in beats, and addNote is where a note's beats become sample
 * positions. Randomness comes from the lead's seed, so a recipe gives the same events again. For
 * music the tail past the loop point is folded onto the start; other kinds keep it at the end.
 */
#include "ScoreRenderer.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

#include "EffectSynth.h"

namespace bake_sound {

namespace {

// MIDI channels counted from 0; 9 is the General MIDI drum channel, so events sends it no program
// change.
constexpr int kLead = 0, kChords = 1, kBass = 2, kDrums = 9;
// How long the render goes on after the last bar, for releases and reverb to die away.
constexpr double kTailSeconds = 3.0;

// One instruction for the synth. With order 0 it is a setting, not a note: key -1 is a program
// change, another negative key is minus the controller number, and velocity holds the value. So
// key -91 with velocity 50 sets the reverb send to 50.
struct Event {
    int64_t sample;
    int order;  // at one instant: program changes, then note offs, then note ons
    int channel, key, velocity;
    // Offs before ons matters when a key is repeated at once: the old note has to be released
    // before the new one starts, or the release would end the new one.
    bool operator<(const Event& o) const {
        if (sample != o.sample) return sample < o.sample;
        if (order != o.order) return order < o.order;
        if (channel != o.channel) return channel < o.channel;
        return key < o.key;
    }
};

struct Chord {
    int root = 0;            // pitch class
    std::vector<int> tones;  // semitones above the root
};

struct Bar {
    std::vector<Chord> chords;  // one or two a bar
};

class Rand {
public:
    // Setting the lowest bit keeps the state off zero, where the generator would stick; an even
    // seed and the odd one after it therefore give the same numbers.
    explicit Rand(uint64_t seed) : s_(seed | 1) {}
    uint64_t next() {
        s_ ^= s_ >> 12;
        s_ ^= s_ << 25;
        s_ ^= s_ >> 27;
        return s_ * 0x2545f4914f6cdd1dull;
    }
    double unit() { return double(next() >> 11) / double(1ull << 53); }
    int below(int n) { return int(next() % uint64_t(n)); }

private:
    uint64_t s_;
};

// Returns 0 to 11, or -1 when the text doesn't start with a capital A to G. On success used is the
// length of the letter and its accidental, so the caller can read on from there. Bb gives 11 - 1 =
// 10, and the final wrap turns Cb into 11.
int pitchClass(const std::string& text, size_t& used) {
    static const int kLetters[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (text.empty() || text[0] < 'A' || text[0] > 'G') return -1;
    int pc = kLetters[text[0] - 'A'];
    used = 1;
    if (text.size() > 1 && text[1] == '#') ++pc, ++used;
    else if (text.size() > 1 && text[1] == 'b') --pc, ++used;
    return (pc + 12) % 12;
}

// Splits off the root and looks up the rest as a whole: Bbm7 gives root 10 and the quality m7. An
// unlisted quality fails, with no fallback to a plain triad.
bool parseChord(const std::string& text, Chord& chord) {
    size_t used = 0;
    chord.root = pitchClass(text, used);
    if (chord.root < 0) return false;
    const std::string quality = text.substr(used);
    // A new entry needs at least two tones, since accompany reads tones[1] for every chord.
    static const std::map<std::string, std::vector<int>> kQualities = {
        {"", {0, 4, 7}},       {"m", {0, 3, 7}},    {"7", {0, 4, 7, 10}}, {"maj7", {0, 4, 7, 11}},
        {"m7", {0, 3, 7, 10}}, {"dim", {0, 3, 6}},  {"aug", {0, 4, 8}},   {"sus4", {0, 5, 7}},
        {"sus2", {0, 2, 7}},   {"6", {0, 4, 7, 9}}, {"m6", {0, 3, 7, 9}}, {"dim7", {0, 3, 6, 9}}};
    auto it = kQualities.find(quality);
    if (it == kQualities.end()) return false;
    chord.tones = it->second;
    return true;
}

// Semitones above the tonic for the scale's degrees, rising from 0. Lists may have other lengths
// than seven, as the pentatonics do, because growTune takes the size from the list. An unknown
// name gives the major scale without an error.
std::vector<int> modeSteps(const std::string& mode) {
    if (mode == "minor") return {0, 2, 3, 5, 7, 8, 10};
    if (mode == "dorian") return {0, 2, 3, 5, 7, 9, 10};
    if (mode == "mixolydian") return {0, 2, 4, 5, 7, 9, 10};
    if (mode == "harmonic") return {0, 2, 3, 5, 7, 8, 11};
    if (mode == "phrygian") return {0, 1, 3, 5, 7, 8, 10};
    if (mode == "lydian") return {0, 2, 4, 6, 7, 9, 11};
    if (mode == "pentatonic") return {0, 2, 4, 7, 9};
    if (mode == "minorpentatonic") return {0, 3, 5, 7, 10};
    return {0, 2, 4, 5, 7, 9, 11};
}

// One note of a tune, in beats from the start of its section.
struct Note {
    double beat, length;
    int key;  // -1 for a rest
};

// Holds a parsed recipe and derives events from it without changing itself. parse adds to the
// sections and melodies already there, so a recipe needs a new Score.
class Score {
public:
    bool parse(const SoundRecipe& recipe, std::string& error);
    std::vector<Event> events(double& loopSeconds) const;
    bool looping = true;

private:
    struct Part {
        // alternate is the lead's program for sections marked with an apostrophe; -1 means there
        // is none.
        int program = 0, velocity = 90, octave = 4, alternate = -1, reverb = 40, pan = 64;
        std::string style;
        bool present = false;
    };
    std::vector<Note> growTune(const std::string& section, const std::vector<Bar>& bars) const;
    void addNote(std::vector<Event>& out, int channel, double beat, double beats, int key, int velocity) const;
    void accompany(std::vector<Event>& out, const Bar& bar, double start, Rand& rand) const;
    void drum(std::vector<Event>& out, int bar, int barsInAll, double start, Rand& rand) const;

    double tempo_ = 110, swing_ = 0;
    int meter_ = 4, tonic_ = 0;
    std::vector<int> scale_;
    uint64_t seed_ = 1;
    double density_ = 0.5, leap_ = 0.2;
    // After a successful parse a section has at least one bar and a bar at least one chord;
    // chordAt relies on both.
    std::map<std::string, std::vector<Bar>> sections_;
    std::map<std::string, std::vector<Note>> written_;
    std::vector<std::string> form_;
    Part lead_, chords_, bass_, drums_;
};

// Lines may come in any order, because the scale and the names in the form are settled after the
// loop. Unknown words are skipped without an error. On false, error says why and the score is left
// half filled.
bool Score::parse(const SoundRecipe& recipe, std::string& error) {
    looping = recipe.kind() == "music";
    tempo_ = recipe.number("tempo", 110);
    meter_ = int(recipe.number("meter", 4));
    swing_ = recipe.number("swing", 0);
    std::string mode = "major";
    for (const SoundRecipe::Line& line : recipe.lines()) {
        const std::string& word = line[0];
        if (word == "key" && line.size() >= 2) {
            size_t used = 0;
            tonic_ = pitchClass(line[1], used);
            if (line.size() >= 3) mode = line[2];
        } else if (word == "section" && line.size() >= 3) {
            std::vector<Bar>& bars = sections_[line[1]];
            for (size_t i = 2; i < line.size(); ++i) {
                Bar bar;
                size_t from = 0;
                const std::string& text = line[i];
                // Splits a word such as C,G7 into the chords of one bar. The loop also runs when
                // from equals the size, so a trailing comma yields an empty chord, which
                // parseChord refuses.
                while (from <= text.size()) {
                    size_t comma = text.find(',', from);
                    if (comma == std::string::npos) comma = text.size();
                    Chord chord;
                    if (!parseChord(text.substr(from, comma - from), chord)) {
                        error = "unknown chord \"" + text + "\"";
                        return false;
                    }
                    bar.chords.push_back(chord);
                    from = comma + 1;
                }
                bars.push_back(bar);
            }
        } else if (word == "melody" && line.size() >= 3) {
            std::vector<Note>& notes = written_[line[1]];
            // The count starts from 0 for this line, so a second melody line for the same section
            // sounds together with the first.
            double beat = 0;
            for (size_t i = 2; i < line.size(); ++i) {
                const std::string& token = line[i];
                if (token == "|") continue;
                const size_t colon = token.find(':');
                const double length =
                    colon == std::string::npos ? 1.0 : std::strtod(token.c_str() + colon + 1, nullptr);
                const std::string pitch = token.substr(0, colon);
                int key = -1;
                if (pitch != "r") {
                    std::string upper = pitch;
                    upper[0] = char(std::toupper(upper[0]));
                    size_t used = 0;
                    const int pc = pitchClass(upper, used);
                    // used reaching the end means that no octave number follows, so a bare C is
                    // refused while C4 passes and becomes 12 * 5 + 0 = 60 below.
                    if (pc < 0 || used >= pitch.size()) {
                        error = "unknown note \"" + token + "\"";
                        return false;
                    }
                    key = 12 * (std::atoi(pitch.c_str() + used) + 1) + pc;
                }
                notes.push_back(Note{beat, length, key});
                beat += length;
            }
        } else if (word == "form") {
            form_.assign(line.begin() + 1, line.end());
        } else if (word == "lead" || word == "chords" || word == "bass" || word == "drums") {
            Part& part = word == "lead" ? lead_ : word == "chords" ? chords_ : word == "bass" ? bass_ : drums_;
            part.present = true;
            part.program = line.size() > 1 ? std::atoi(line[1].c_str()) : 0;
            part.velocity = int(optionNumber(line, "vel", part.velocity));
            part.octave = int(optionNumber(line, "octave", word == "bass" ? 2 : word == "lead" ? 5 : 4));
            part.alternate = int(optionNumber(line, "alt", -1));
            part.reverb = int(optionNumber(line, "reverb", word == "bass" ? 20 : 50));
            part.pan = int(optionNumber(line, "pan", word == "chords" ? 48 : 64));
            part.style = option(line, "style", word == "drums" ? "pop" : word == "bass" ? "root" : "pad");
            if (word == "lead") {
                seed_ = uint64_t(optionNumber(line, "seed", 1));
                density_ = optionNumber(line, "density", 0.5);
                leap_ = optionNumber(line, "leap", 0.2);
            }
        }
    }
    scale_ = modeSteps(mode);
    if (form_.empty()) {
        error = "no form";
        return false;
    }
    for (const std::string& name : form_) {
        // The apostrophe asks for the lead's other program and isn't part of the section's name,
        // so A and A' both play section A.
        const std::string plain = name.back() == '\'' ? name.substr(0, name.size() - 1) : name;
        if (!sections_.count(plain)) {
            error = "form names an unknown section \"" + plain + "\"";
            return false;
        }
    }
    return true;
}

// A tune over the section's chords: a two-bar motif of rhythm and steps, sung again from a chord tone near where
// the last phrase ended, with strong beats drawn to the chord and the section's last note held on its root.
std::vector<Note> Score::growTune(const std::string& section, const std::vector<Bar>& bars) const {
    // Mixing in the section's name gives sections their own tunes from one seed, and the same tune
    // again on another run.
    Rand rand(seed_ * 0x9e3779b97f4a7c15ull ^ hashBytes(section));
    const int eighths = meter_ * 2 * 2;  // a motif is two bars
    std::vector<int> rhythm;             // lengths in eighths
    for (int at = 0; at < eighths;) {
        const int left = eighths - at;
        int len;
        if (left <= 4 && at >= eighths / 2) len = left;  // the motif ends on a long note
        else {
            const double r = rand.unit();
            // With a density of 0.5 a draw below 0.35 gives an eighth, below 0.7 a quarter, below
            // 0.85 a dotted quarter, and above that a half note.
            len = r < density_ * 0.7 ? 1 : r < 0.55 + density_ * 0.3 ? 2 : r < 0.85 ? 3 : 4;
            if (len == 1 && at % 2 == 0 && left >= 2) {
                // The first of the pair goes in here and the second through the common code below,
                // which moves at on once more.
                rhythm.push_back(1);
                ++at;
                len = 1;  // eighths come in pairs
            }
            len = std::min(len, left);
        }
        rhythm.push_back(len);
        at += len;
    }
    std::vector<int> steps;
    for (size_t i = 0; i < rhythm.size(); ++i) {
        const double r = rand.unit();
        // A leap goes 3 or 4 degrees up, or 3 or 2 down; an ordinary step stays within 2 either
        // way and may be 0.
        int step = r < leap_ ? (rand.below(2) ? 3 : -3) + rand.below(2) : rand.below(5) - 2;
        steps.push_back(step);
    }
    // Rounds up: five bars give three phrases, the last cut short by the break below.
    const int pairs = int(bars.size() + 1) / 2;
    const int center = 12 * (lead_.octave + 1) + tonic_;
    // Degrees run on through the octaves and may be negative, so the division has to round down:
    // in a seven-note scale, degree -1 gives octave -1 and index 6, the note just under the
    // centre.
    auto keyOf = [&](int degree) {
        const int n = int(scale_.size());
        const int octave = (degree >= 0 ? degree / n : (degree - n + 1) / n);
        return center + 12 * octave + scale_[size_t(degree - octave * n)];
    };
    auto chordAt = [&](double beat) -> const Chord& {
        // The minimum keeps a beat at the very end inside the last bar, and the one below does so
        // for the last chord. In a 4/4 bar of two chords, beat 2.5 gives 2.5 / 2, so index 1.
        const size_t bar = std::min(bars.size() - 1, size_t(beat / meter_));
        const Bar& b = bars[bar];
        const double within = beat - double(bar) * meter_;
        return b.chords[std::min(b.chords.size() - 1, size_t(within / (double(meter_) / double(b.chords.size()))))];
    };
    auto nearestChordDegree = [&](int degree, const Chord& chord) {
        // Looks one degree further out at a time, up before down, and after 3 degrees gives up and
        // returns the degree as it came.
        for (int d = 0; d < 4; ++d)
            for (int sign : {1, -1}) {
                const int k = keyOf(degree + sign * d);
                for (int t : chord.tones)
                    if ((k - chord.root - t) % 12 == 0) return degree + sign * d;
            }
        return degree;
    };
    std::vector<Note> notes;
    int degree = rand.below(3) * 2;
    for (int p = 0; p < pairs; ++p) {
        double beat = p * 2.0 * meter_;
        const bool last = p == pairs - 1;
        for (size_t i = 0; i < rhythm.size(); ++i) {
            const double len = rhythm[i] * 0.5;
            if (beat >= double(bars.size()) * meter_) break;
            int step = steps[i];
            if (p % 2 == 1 && i + 2 >= rhythm.size()) step = -step;  // the answer turns the other way
            degree += (i == 0 && p > 0) ? 0 : step;
            // Past either limit the step is turned round and made one longer: from 8, a step of 3
            // gives 11, then 11 - 7 = 4. The chord search below may still move the result up to 3
            // degrees.
            if (degree > 9) degree -= 2 * std::abs(step) + 1;
            if (degree < -3) degree += 2 * std::abs(step) + 1;
            const double inBar = std::fmod(beat, double(meter_));
            const bool strong = inBar == 0 || (meter_ == 4 && inBar == 2);
            const Chord& chord = chordAt(beat);
            if (strong || len >= 1.5) degree = nearestChordDegree(degree, chord);
            int key = keyOf(degree);
            if (last && i + 1 == rhythm.size()) {
                // Home: the chord's root nearest the tune.
                key = center + ((chord.root - tonic_) % 12 + 12) % 12;
                if (key - keyOf(degree) > 6) key -= 12;
            }
            // The draw happens just when the first two tests pass, so a strong beat uses up no
            // random number. At density 0.5 the chance of a rest is 0.075.
            const bool rest = i > 0 && !strong && rand.unit() < (1.0 - density_) * 0.15;
            notes.push_back(Note{beat, len, rest ? -1 : key});
            beat += len;
        }
    }
    return notes;
}

// Turns one note in beats into an on and an off event in samples. Rests (-1) and keys outside the
// MIDI range are dropped here, so callers needn't test for them.
void Score::addNote(std::vector<Event>& out, int channel, double beat, double beats, int key, int velocity) const {
    if (key < 0 || key > 127) return;
    // Swing lays the off-beat eighths late.
    auto swung = [&](double b) {
        const double frac = b - std::floor(b);
        // Positions at half a beat move; whole beats and sixteenths stay. A swing of 1/3 puts the
        // off-beat at 0.667, a triplet feel. Note ends go through this too, so a note stopping on
        // the off-beat still meets the next.
        return std::fabs(frac - 0.5) < 1e-6 ? b + swing_ * 0.5 : b;
    };
    const double secondsPerBeat = 60.0 / tempo_;
    const int64_t on = int64_t(std::llround(swung(beat) * secondsPerBeat * kSampleRate));
    // Ends 64 samples early, about 1.5 ms, so a repeated key is let go before it is struck again.
    const int64_t off = int64_t(std::llround(swung(beat + beats) * secondsPerBeat * kSampleRate)) - 64;
    out.push_back(Event{on, 2, channel, key, std::clamp(velocity, 1, 127)});
    // An off at the same sample would sort before its own on and leave the note sounding, so it
    // comes at least one sample later.
    out.push_back(Event{std::max(on + 1, off), 1, channel, key, 0});
}

// Adds the bass and chords for one bar, shared evenly among its chords. Styles that count beats
// lose their later hits when a chord is short, and a style name that matches nothing leaves that
// part silent.
void Score::accompany(std::vector<Event>& out, const Bar& bar, double start, Rand& rand) const {
    const double span = double(meter_) / double(bar.chords.size());
    for (size_t c = 0; c < bar.chords.size(); ++c) {
        const Chord& chord = bar.chords[c];
        const double at = start + span * double(c);
        const int bassRoot = 12 * (bass_.octave + 1) + chord.root;
        const int fifth = bassRoot + 7, third = bassRoot + chord.tones[1];
        const int v = bass_.velocity;
        const std::string& bs = bass_.style;
        if (bass_.present) {
            if (bs == "root") addNote(out, kBass, at, span, bassRoot, v);
            else if (bs == "oom") {
                addNote(out, kBass, at, span / 2, bassRoot, v);
                // The answer is a fourth below the root (fifth - 12), except in a three-beat bar,
                // which stays on the root.
                if (span >= 2)
                    addNote(out, kBass, at + span / 2, span / 2, meter_ == 3 ? bassRoot : fifth - 12, v - 10);
            } else if (bs == "pulse") {
                for (double b = 0; b < span; b += 0.5)
                    addNote(out, kBass, at + b, 0.45, bassRoot, v - (b == 0 ? 0 : 15));
            } else if (bs == "walk") {
                // Root, third, fifth and sixth, one per whole beat; a sus chord gives its fourth
                // or second in place of the third.
                const int line[] = {bassRoot, third, fifth, fifth + 2};
                for (int b = 0; b < int(span); ++b) addNote(out, kBass, at + b, 0.9, line[b % 4], v - (b ? 8 : 0));
            } else if (bs == "samba") {
                addNote(out, kBass, at, 0.75, bassRoot, v);
                addNote(out, kBass, at + 0.75, 0.25, fifth - 12, v - 20);
                if (span >= 2) {
                    addNote(out, kBass, at + 1, 0.75, fifth - 12, v - 5);
                    addNote(out, kBass, at + 1.75, 0.25, bassRoot, v - 20);
                }
            }
        }
        if (!chords_.present) continue;
        std::vector<int> voicing;
        const int base = 12 * (chords_.octave + 1);
        for (int t : chord.tones) {
            // Folds the tones into the twelve keys from base + 2 to base + 13, so successive
            // chords stay close together whatever their root. C major at octave 4 becomes 64, 67,
            // 72 after sorting, and G major 62, 67, 71.
            int k = base + (chord.root + t) % 12;
            if (k < base + 2) k += 12;
            voicing.push_back(k);
        }
        std::sort(voicing.begin(), voicing.end());
        const int cv = chords_.velocity;
        const std::string& cs = chords_.style;
        if (cs == "pad") {
            for (int k : voicing) addNote(out, kChords, at, span, k, cv);
        } else if (cs == "block") {
            for (double b = 0; b < span; b += 2)
                for (int k : voicing) addNote(out, kChords, at + b, std::min(2.0, span - b) * 0.95, k, cv);
        } else if (cs == "stab") {
            for (double b = 1; b < span; b += 2)
                for (int k : voicing) addNote(out, kChords, at + b, 0.4, k, cv);
        } else if (cs == "offbeat") {
            for (double b = 0.5; b < span; b += 1)
                for (int k : voicing) addNote(out, kChords, at + b, 0.3, k, cv);
        } else if (cs == "waltz") {
            for (double b = 1; b < span; b += 1)
                for (int k : voicing) addNote(out, kChords, at + b, 0.6, k, cv);
        } else if (cs == "arp") {
            std::vector<int> run = voicing;
            for (int k : voicing) run.push_back(k + 12);
            int i = 0;
            for (double b = 0; b < span - 1e-9; b += 0.5, ++i) {
                const int n = int(run.size());
                // Climbs and falls without repeating the end notes. A triad gives n = 6: i from 0
                // to 5 picks 0 to 5, then 6 to 10 picks 4 down to 0.
                const int idx = (i / (n - 1)) % 2 == 0 ? i % (n - 1) : (n - 1) - i % (n - 1);
                addNote(out, kChords, at + b, 0.5, run[size_t(idx)], cv - (i % 2 ? 10 : 0));
            }
        } else if (cs == "strum") {
            // The notes of a strum follow one another by 0.02 beat, from low to high.
            for (double b = 0; b < span; b += 1)
                for (size_t n = 0; n < voicing.size(); ++n)
                    addNote(out, kChords, at + b + 0.02 * double(n), 0.85, voicing[n],
                            cv - (int(b) % 2 ? 12 : 0) + rand.below(7) - 3);
        }
    }
}

// Adds one bar of the drum pattern. bar counts from 0 over the whole form, not within a section,
// and the fills and accents are placed by it.
void Score::drum(std::vector<Event>& out, int bar, int barsInAll, double start, Rand& rand) const {
    if (!drums_.present || drums_.style == "none") return;
    const std::string& s = drums_.style;
    const int v = drums_.velocity;
    auto hit = [&](double beat, int key, int velocity) {
        // Velocity wavers by up to 4 either way, and addNote applies the swing and brings very
        // quiet hits up to 1.
        addNote(out, kDrums, start + beat, 0.25, key, velocity + rand.below(9) - 4);
    };
    // Key numbers of the General MIDI drum map, so the soundfont needs a kit in that layout.
    enum {
        KICK = 36,
        STICK = 37,
        SNARE = 38,
        CLAP = 39,
        HAT = 42,
        LOWTOM = 45,
        OPENHAT = 46,
        CRASH = 49,
        RIDE = 51,
        TAMB = 54,
        COWBELL = 56,
        HIBONGO = 60,
        LOBONGO = 61,
        HIAGOGO = 67,
        LOAGOGO = 68,
        SHAKER = 70,
        WHISTLE = 72,
        CLAVES = 75,
        TRIANGLE = 81,
        SURDO = 41
    };
    const bool fill = bar % 8 == 7;
    if (s == "pop") {
        hit(0, KICK, v);
        hit(meter_ >= 4 ? 2.5 : 1.5, KICK, v - 20);
        for (int b = 1; b < meter_; b += 2) hit(b, SNARE, v - 5);
        for (double b = 0; b < meter_; b += 0.5) hit(b, HAT, v - (std::fmod(b, 1.0) == 0 ? 25 : 40));
        if (fill) hit(meter_ - 0.5, SNARE, v - 15);
    } else if (s == "shuffle") {
        hit(0, KICK, v);
        if (meter_ >= 4) hit(2, KICK, v - 10);
        for (int b = 1; b < meter_; b += 2) hit(b, SNARE, v - 20);
        for (double b = 0; b < meter_; b += 0.5) hit(b, RIDE, v - (std::fmod(b, 1.0) == 0 ? 25 : 45));
    } else if (s == "soft") {
        hit(0, KICK, v - 20);
        for (int b = 1; b < meter_; b += 2) hit(b, STICK, v - 20);
        for (int b = 0; b < meter_; ++b) hit(b, RIDE, v - 35);
    } else if (s == "bossa") {
        // This list and the next are laid out for four beats and don't follow meter_, unlike the
        // shaker loop.
        for (double b : {0.0, 1.5, 2.0, 3.5}) hit(b, KICK, v - 15);
        for (double b : {0.0, 0.75, 1.5, 2.5, 3.25}) hit(b, STICK, v - 15);
        for (double b = 0; b < meter_; b += 0.5) hit(b, SHAKER, v - 40);
    } else if (s == "samba") {
        hit(0, SURDO, v - 10);
        hit(2, KICK, v);
        for (double b = 0; b < meter_; b += 0.25) hit(b, SHAKER, v - (std::fmod(b, 1.0) == 0 ? 25 : 45));
        for (double b : {0.0, 0.75, 1.5, 2.5, 3.0}) hit(b, b < 2 ? HIAGOGO : LOAGOGO, v - 25);
        for (double b : {0.5, 1.5, 2.75, 3.5}) hit(b, TAMB, v - 35);
        if (fill) hit(meter_ - 1, WHISTLE, v - 20);
    } else if (s == "march") {
        hit(0, KICK, v);
        if (meter_ >= 4) hit(2, KICK, v - 10);
        for (double b = 0; b < meter_; b += 0.5) hit(b, SNARE, v - (std::fmod(b, 1.0) == 0 ? 15 : 40));
        if (bar == 0) hit(0, CRASH, v - 15);
    } else if (s == "waltz") {
        hit(0, KICK, v - 5);
        for (int b = 1; b < meter_; ++b) hit(b, HAT, v - 30);
        hit(1, TRIANGLE, v - 45);
    } else if (s == "spooky") {
        hit(0, LOWTOM, v);
        if (meter_ >= 4) hit(2.5, LOWTOM, v - 20);
        if (bar % 2 == 1) hit(meter_ - 1, TRIANGLE, v - 30);
    } else if (s == "latin") {
        hit(0, KICK, v - 10);
        for (double b : {0.0, 1.5, 3.0}) hit(b, CLAVES, v - 25);
        for (double b : {1.0, 2.5, 3.5}) hit(b, b < 2 ? HIBONGO : LOBONGO, v - 25);
        for (double b = 0; b < meter_; b += 0.5) hit(b, SHAKER, v - 40);
    } else if (s == "clap") {
        hit(0, KICK, v);
        hit(2, KICK, v);
        for (int b = 1; b < meter_; b += 2) hit(b, CLAP, v - 10);
        for (double b = 0.5; b < meter_; b += 1) hit(b, OPENHAT, v - 45);
        if (bar % 4 == 3) hit(meter_ - 0.5, COWBELL, v - 30);
    }
    (void)barsInAll;
}

// Plays the form through once and returns its events in time order; loopSeconds is the length of
// the bars alone, without the tail.
std::vector<Event> Score::events(double& loopSeconds) const {
    std::vector<Event> out;
    const Part* parts[] = {&lead_, &chords_, &bass_, &drums_};
    const int channels[] = {kLead, kChords, kBass, kDrums};
    for (int i = 0; i < 4; ++i) {
        if (!parts[i]->present) continue;
        const int ch = channels[i];
        // Settings go in at sample 0 with order 0, so they sort ahead of the first notes.
        if (ch != kDrums) out.push_back(Event{0, 0, ch, -1, parts[i]->program});
        out.push_back(Event{0, 0, ch, -91, parts[i]->reverb});
        out.push_back(Event{0, 0, ch, -10, parts[i]->pan});
    }
    // A generator apart from growTune's, so the draws for drums and strumming alter loudness but
    // not the tune.
    Rand rand(seed_ + 77);
    double beat = 0;
    int barIndex = 0, totalBars = 0;
    for (const std::string& name : form_)
        totalBars += int(sections_.at(name.back() == '\'' ? name.substr(0, name.size() - 1) : name).size());
    std::map<std::string, std::vector<Note>> tunes;
    bool alternateOn = false;
    for (const std::string& name : form_) {
        const bool alternate = name.back() == '\'';
        const std::string plain = alternate ? name.substr(0, name.size() - 1) : name;
        const std::vector<Bar>& bars = sections_.at(plain);
        // Sends a change when the marking differs from the section before, and none at all without
        // an alternate program.
        if (lead_.present && lead_.alternate >= 0 && alternate != alternateOn) {
            out.push_back(Event{int64_t(std::llround(beat * 60.0 / tempo_ * kSampleRate)), 0, kLead, -1,
                                alternate ? lead_.alternate : lead_.program});
            alternateOn = alternate;
        }
        if (lead_.present) {
            auto written = written_.find(plain);
            // Kept by section name, so a returning section has the same tune; a written melody
            // takes the place of a grown one.
            if (!tunes.count(plain)) tunes[plain] = written != written_.end() ? written->second : growTune(plain, bars);
            // Notes that start past the section's last bar are dropped. The 0.92 leaves a short
            // gap after a note, and the first beat of a bar is 6 louder.
            for (const Note& n : tunes[plain])
                if (n.beat < double(bars.size()) * meter_)
                    addNote(out, kLead, beat + n.beat, n.length * 0.92, n.key,
                            lead_.velocity + rand.below(11) - 5 + (std::fmod(n.beat, double(meter_)) == 0 ? 6 : 0));
        }
        for (const Bar& bar : bars) {
            accompany(out, bar, beat, rand);
            drum(out, barIndex, totalBars, beat, rand);
            beat += meter_;
            ++barIndex;
        }
    }
    loopSeconds = beat * 60.0 / tempo_;
    // Needed because the events were added part by part and render can't step back in time.
    std::sort(out.begin(), out.end());
    return out;
}

void quietLog(int, const char*, void*) {}

}  // namespace

void ScoreRenderer::prepare() {
    // The log functions are shared by the whole process, so later synths stay quiet too.
    for (int level = 0; level < LAST_LOG_LEVEL; ++level) fluid_set_log_function(level, quietLog, nullptr);
    // The synthesiser fills its shared tables on the first instance.
    fluid_settings_t* settings = new_fluid_settings();
    delete_fluid_synth(new_fluid_synth(settings));
    delete_fluid_settings(settings);
}

// Makes a synth of its own for the call. On failure error is set and stereo stays empty.
ScoreRenderer::Result ScoreRenderer::render(const SoundRecipe& recipe, const std::string& soundfont) {
    Result result;
    Score score;
    if (!score.parse(recipe, result.error)) return result;
    const std::vector<Event> events = score.events(result.loopSeconds);
    const int64_t loop = int64_t(std::llround(result.loopSeconds * kSampleRate));
    const int64_t total = loop + int64_t(kTailSeconds * kSampleRate);

    fluid_settings_t* settings = new_fluid_settings();
    // Must equal the rate addNote counts in, or events would land at the wrong time. These
    // settings have to be in place before the synth is made from them.
    fluid_settings_setnum(settings, "synth.sample-rate", kSampleRate);
    fluid_settings_setint(settings, "synth.chorus.active", 0);
    fluid_settings_setint(settings, "synth.reverb.active", 1);
    fluid_settings_setnum(settings, "synth.reverb.room-size", recipe.number("room", 0.5));
    fluid_settings_setnum(settings, "synth.reverb.level", 0.8);
    fluid_settings_setnum(settings, "synth.gain", 0.4);
    fluid_settings_setint(settings, "synth.polyphony", 128);
    fluid_settings_setint(settings, "synth.cpu-cores", 1);
    fluid_synth_t* synth = new_fluid_synth(settings);
    if (!synth || fluid_synth_sfload(synth, soundfont.c_str(), 1) == FLUID_FAILED) {
        result.error = "can't load the soundfont " + soundfont;
        if (synth) delete_fluid_synth(synth);
        delete_fluid_settings(settings);
        return result;
    }
    std::vector<float> left(size_t(total), 0.0f), right(size_t(total), 0.0f);
    int64_t at = 0;
    // Renders up to until in pieces of at most 4096 frames and does nothing if that point is
    // already reached, so events at one sample are applied together.
    auto renderTo = [&](int64_t until) {
        while (at < until) {
            const int n = int(std::min<int64_t>(until - at, 4096));
            fluid_synth_write_float(synth, n, left.data() + at, 0, 1, right.data() + at, 0, 1);
            at += n;
        }
    };
    for (const Event& e : events) {
        // The audio before the event is produced first, so the event affects what follows. The
        // minimum keeps a late event from running past the buffers.
        renderTo(std::min(e.sample, total));
        if (e.order == 0 && e.key == -1) fluid_synth_program_change(synth, e.channel, e.velocity);
        else if (e.order == 0) fluid_synth_cc(synth, e.channel, -e.key, e.velocity);
        else if (e.order == 1) fluid_synth_noteoff(synth, e.channel, e.key);
        else fluid_synth_noteon(synth, e.channel, e.key, e.velocity);
    }
    renderTo(total);
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);

    int64_t length = total;
    if (score.looping) {
        // What rings past the loop point sounds again over the start, as it does when the loop comes round.
        for (int64_t i = loop; i < total; ++i) {
            // With a 16 second loop, the sound at 16.5 seconds is added at 0.5.
            left[size_t(i - loop)] += left[size_t(i)];
            right[size_t(i - loop)] += right[size_t(i)];
        }
        length = loop;
    }
    // Two floats per frame, left then right; for a loop the frames past the loop point are left
    // out.
    result.stereo.resize(size_t(length) * 2);
    for (int64_t i = 0; i < length; ++i) {
        result.stereo[size_t(2 * i)] = left[size_t(i)];
        result.stereo[size_t(2 * i + 1)] = right[size_t(i)];
    }
    return result;
}

}  // namespace bake_sound
