#pragma once
// One sound recipe of assets/sound: a small text file of lines "word value...", a '#' after a blank starting a comment. The first
// word of the first line is the kind: "effect" (layers of oscillators and noise), "babble" (a made-up voice),
// "music" (a looping score) or "jingle" (a score played once). A recipe makes the sound named after its file, or
// the numbered names of its "variants" line, each from its own seed.
#include <cstdint>
#include <string>
#include <vector>

namespace bake_sound {

class SoundRecipe {
public:
    using Line = std::vector<std::string>;

    // Reads the file; false with a message naming the file and line when it does not make sense.
    bool load(const std::string& path, std::string& error);

    const std::string& kind() const { return kind_; }
    const std::string& text() const { return text_; }
    const std::vector<Line>& lines() const { return lines_; }
    // The sound names this recipe makes, without folder or extension, and the seed of each.
    const std::vector<std::string>& names() const { return names_; }
    uint64_t seedOf(size_t index) const;

    // The first line starting with `word`, or nullptr.
    const Line* find(const std::string& word) const;
    double number(const std::string& word, double fallback) const;

private:
    std::string kind_;
    std::string text_;
    std::vector<Line> lines_;
    std::vector<std::string> names_;
};

// A stable 64-bit hash of bytes (FNV-1a), for seeds and bake keys.
uint64_t hashBytes(const std::string& bytes, uint64_t seed = 0xcbf29ce484222325ull);

// "key=value" options of a line, as text; the fallback when absent.
std::string option(const SoundRecipe::Line& line, const std::string& key, const std::string& fallback = "");
double optionNumber(const SoundRecipe::Line& line, const std::string& key, double fallback);
// "a:b" into two numbers (b = a when there is no colon).
void optionPair(const SoundRecipe::Line& line, const std::string& key, double fallback, double& a, double& b);

}  // namespace bake_sound
