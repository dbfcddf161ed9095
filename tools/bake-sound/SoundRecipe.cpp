/*
 * Turns a recipe's text into a kind, a list of word lines and the names of the sounds it makes,
 * and answers lookups on them. load() cuts comments, splits each line into words, takes the first
 * line with words as the kind, expands "variants" lines into names and keeps the other lines in
 * file order. The lookups and seeds read what load() stored, so it runs first, and once per
 * object, since it appends without clearing.
 */
#include "SoundRecipe.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace bake_sound {

namespace {

// Splits on blanks; a double-quoted word keeps its blanks.
SoundRecipe::Line splitWords(const std::string& text) {
    SoundRecipe::Line words;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        if (i >= text.size()) break;
        std::string word;
        // A quote counts only at the start of a word. Without a closing one the word runs to the
        // end of the line, and "" gives an empty word.
        if (text[i] == '"') {
            size_t end = text.find('"', i + 1);
            if (end == std::string::npos) end = text.size();
            word = text.substr(i + 1, end - i - 1);
            i = end + 1;
        } else {
            while (i < text.size() && text[i] != ' ' && text[i] != '\t') word += text[i++];
        }
        words.push_back(word);
    }
    return words;
}

std::string baseName(const std::string& path) {
    // Without a slash, npos + 1 wraps to 0 and the whole path is kept. Only the last extension
    // goes: "a/b.c.snd" gives "b.c".
    std::string name = path.substr(path.find_last_of('/') + 1);
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace

uint64_t hashBytes(const std::string& bytes, uint64_t seed) {
    uint64_t h = seed;
    // The unsigned type keeps bytes above 127 from being sign-extended, which would change the
    // hash.
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return h;
}

bool SoundRecipe::load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": can't read";
        return false;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    // Kept whole, comments included, so bake keys made from it change with any edit.
    text_ = buffer.str();
    std::istringstream lines(text_);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // A comment starts with '#' at the start of a line or after a blank: "F#m" and "c#5" are a chord and a note.
        for (size_t hash = line.find('#'); hash != std::string::npos; hash = line.find('#', hash + 1))
            if (hash == 0 || line[hash - 1] == ' ' || line[hash - 1] == '\t') {
                line.erase(hash);
                break;
            }
        // splitWords doesn't split on '\r', so it would stick to the last word of a CRLF line.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        Line words = splitWords(line);
        if (words.empty()) continue;
        if (kind_.empty()) {
            kind_ = words[0];
            if (kind_ != "effect" && kind_ != "babble" && kind_ != "music" && kind_ != "jingle") {
                error = path + ":" + std::to_string(number) + ": unknown kind \"" + kind_ + "\"";
                return false;
            }
            continue;
        }
        if (words[0] == "variants") {
            // variants "<printf pattern of one unsigned>" first last
            if (words.size() != 4) {
                error = path + ":" + std::to_string(number) + ": variants needs a pattern, a first and a last number";
                return false;
            }
            const int first = std::atoi(words[2].c_str()), last = std::atoi(words[3].c_str());
            // Both ends are included, so 0 to 99 passes and 0 to 100 is refused.
            if (first < 0 || last < first || last - first > 99 || words[1].find('%') == std::string::npos) {
                error = path + ":" + std::to_string(number) + ": bad variants line";
                return false;
            }
            for (int n = first; n <= last; ++n) {
                char name[256];
                std::snprintf(name, sizeof name, words[1].c_str(), unsigned(n));
                names_.push_back(name);
            }
            continue;
        }
        // Never empty here, which find() relies on when it reads line[0].
        lines_.push_back(std::move(words));
    }
    if (kind_.empty()) {
        error = path + ": empty recipe";
        return false;
    }
    if (names_.empty()) names_.push_back(baseName(path));
    return true;
}

// Depends on the name alone, so editing the recipe or reordering its variants keeps each sound's
// seed. A bad index throws.
uint64_t SoundRecipe::seedOf(size_t index) const { return hashBytes(names_.at(index)); }

const SoundRecipe::Line* SoundRecipe::find(const std::string& word) const {
    for (const Line& line : lines_)
        if (line[0] == word) return &line;
    return nullptr;
}

double SoundRecipe::number(const std::string& word, double fallback) const {
    const Line* line = find(word);
    // Text that isn't a number gives 0, not the fallback.
    return line && line->size() > 1 ? std::strtod((*line)[1].c_str(), nullptr) : fallback;
}

std::string option(const SoundRecipe::Line& line, const std::string& key, const std::string& fallback) {
    // Starts past the line's own word. The '=' must follow the key directly, so "a" doesn't match
    // "ab=1"; the first match wins.
    for (size_t i = 1; i < line.size(); ++i)
        if (line[i].size() > key.size() && line[i].compare(0, key.size(), key) == 0 && line[i][key.size()] == '=')
            return line[i].substr(key.size() + 1);
    return fallback;
}

double optionNumber(const SoundRecipe::Line& line, const std::string& key, double fallback) {
    const std::string text = option(line, key);
    // "key=" with nothing after it counts as absent.
    return text.empty() ? fallback : std::strtod(text.c_str(), nullptr);
}

void optionPair(const SoundRecipe::Line& line, const std::string& key, double fallback, double& a, double& b) {
    const std::string text = option(line, key);
    if (text.empty()) {
        a = b = fallback;
        return;
    }
    char* end = nullptr;
    a = std::strtod(text.c_str(), &end);
    // "3:7" gives 3 and 7, "5" gives 5 and 5.
    b = (end && *end == ':') ? std::strtod(end + 1, nullptr) : a;
}

}  // namespace bake_sound
