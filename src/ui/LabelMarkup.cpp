/*
 * Turns bracketed label markup into plain text, plus colour runs and icon slots for bitmap fonts.
 * Both readers scan a working copy from left to right, replacing one tag at a time and moving a
 * byte offset past what is settled. The bitmap reader also records positions in letters: after
 * each replacement adjustForReplacement shifts the runs and icons found so far, and then the new
 * one is appended. The system reader keeps no positions.
 */
#include "ui/LabelMarkup.h"

#include <algorithm>

#include "core/I18nUtils.h"
#include "engine/render/FontText.h"

namespace label_markup_detail {

constexpr const char* kCloseColor = "[/color]";
// Must match kCloseColor. It serves both as a byte count and as a letter count, which agree
// because the tag is plain ASCII.
constexpr size_t kCloseColorLength = 8;
constexpr size_t kMostHexDigits = 8;
// The tag of an escaped "[" (written "[[]").
constexpr const char* kEscapedOpen = "[";

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace label_markup_detail

int LabelMarkup::countLetters(const std::string& utf8) {
    return static_cast<int>(engine::fonttext::utf8ToUtf32(utf8).size());
}

bool LabelMarkup::readColorTag(const std::string& tag, engine::Color4B& color) {
    // "color:0xFF0000" -> keys and values alternate: color = 0xFF0000.
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t colon = tag.find(':', start);
        parts.push_back(tag.substr(start, colon == std::string::npos ? std::string::npos : colon - start));
        if (colon == std::string::npos) break;
        start = colon + 1;
    }
    // A trailing key without a value is skipped, and the first "color" key that has a value
    // decides the result.
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i] != "color") continue;
        std::string value = parts[i + 1];
        if (value.size() > 2 && value[0] == '0' && (value[1] == 'x' || value[1] == 'X')) value.erase(0, 2);
        // Eight digits of four bits each are the most that fit in `v`. `color` is left untouched
        // whenever the result is false.
        if (value.empty() || value.size() > label_markup_detail::kMostHexDigits) return false;
        uint32_t v = 0;
        for (char c : value) {
            const int digit = label_markup_detail::hexDigit(c);
            if (digit < 0) return false;
            v = (v << 4) | uint32_t(digit);
        }
        // Only the low 24 bits count: "80FF0000" gives opaque red, and a short "F00" is read as
        // 0x000F00, which is red 0, green 15, blue 0.
        color = engine::Color4B(uint8_t(v >> 16 & 255), uint8_t(v >> 8 & 255), uint8_t(v & 255), 255);
        return true;
    }
    return false;
}

void LabelMarkup::adjustForReplacement(int at, int removed, int inserted) {
    const int delta = inserted - removed;
    for (ColorRun& run : colorRuns) {
        const int end = run.first + run.count;
        if (end <= at) continue;
        if (run.first >= at + removed) {
            run.first += delta;
            continue;
        }
        // The replaced letters touch this run. For a run of 9 letters from 1, swapping the 5
        // letters of "[gem]" at 3 for one letter moves the end from 10 to 6, so the run still
        // starts at 1 and its count becomes 5.
        const int first = std::min(run.first, at);
        const int newEnd = end >= at + removed ? end + delta : at + inserted;
        run.first = first;
        run.count = std::max(0, newEnd - first);
    }
    for (Icon& icon : icons)
        if (icon.letterIndex >= at + removed) icon.letterIndex += delta;
}

LabelMarkup LabelMarkup::forBitmapFont(const std::string& source,
                                       const std::function<std::string(const std::string&)>& frameForTag) {
    using label_markup_detail::kCloseColor;
    using label_markup_detail::kCloseColorLength;
    LabelMarkup markup;
    std::string& t = markup.text;
    t = source;
    size_t from = 0;
    while (from < t.size()) {
        const size_t open = t.find('[', from);
        if (open == std::string::npos) break;
        const size_t close = t.find(']', open + 1);
        if (close == std::string::npos) {
            from = open + 1;
            continue;
        }
        const std::string tag = t.substr(open + 1, close - open - 1);
        // `open` is a byte offset while runs and icons count letters, so the text before the tag
        // is counted in its current, already replaced form.
        const int at = countLetters(t.substr(0, open));
        if (tag == label_markup_detail::kEscapedOpen) {
            t.replace(open, close - open + 1, "[");
            markup.adjustForReplacement(at, 3, 1);
            // Steps over the bracket just written, so that it cannot open a tag itself.
            from = open + 1;
            continue;
        }

        const std::string frame = frameForTag ? frameForTag(tag) : std::string();
        if (!frame.empty()) {
            t.replace(open, close - open + 1, ICON_PLACEHOLDER);
            markup.adjustForReplacement(at, countLetters(tag) + 2, 1);
            markup.icons.push_back({at, frame});
            // The placeholder letter keeps the icon's room but is never seen.
            markup.colorRuns.push_back({at, 1, engine::Color4B(0, 0, 0, 0)});
            from = open + 1;
            continue;
        }

        engine::Color4B color;
        const size_t end = readColorTag(tag, color) ? t.find(kCloseColor, close + 1) : std::string::npos;
        if (end == std::string::npos) {
            // Not markup this label understands: shown as written.
            from = open + 1;
            continue;
        }
        const std::string inner = t.substr(close + 1, end - close - 1);
        const int innerLetters = countLetters(inner);
        const int openLetters = countLetters(tag) + 2;
        t.replace(open, end + kCloseColorLength - open, inner);
        markup.adjustForReplacement(at, openLetters, 0);
        // The opening tag is already gone from the positions, so the closing tag sits right after
        // the inner letters. For "[color:0xFF0000]hot[/color]", 16 letters go at 0 and then 8 at
        // 3, which leaves a run of 3 letters from 0.
        markup.adjustForReplacement(at + innerLetters, int(kCloseColorLength), 0);
        markup.colorRuns.push_back({at, innerLetters, color});
        // The inner text may begin with a tag of its own.
        from = open;
    }
    return markup;
}

std::string LabelMarkup::forSystemFont(const std::string& source) {
    std::string t = source;
    size_t from = 0;
    while (from < t.size()) {
        const size_t open = t.find('[', from);
        if (open == std::string::npos) break;
        const size_t close = t.find(']', open + 1);
        if (close == std::string::npos) {
            from = open + 1;
            continue;
        }
        const std::string tag = t.substr(open + 1, close - open - 1);
        // Stays empty for other tags, so an opening and a closing colour tag vanish one at a time
        // while the words between them remain.
        std::string replacement;
        if (tag == label_markup_detail::kEscapedOpen) {
            replacement = "[";
        } else if (tag == "money") {
            replacement = I18N::translate("Zuzuz Funds", "IAP Store item category");
        } else if (tag == "gem") {
            replacement = I18N::translate(
                "Zuzuz Gems", "in-game 2nd currency, can be used for, for example, purchasing some decors.");
        }
        t.replace(open, close - open + 1, replacement);
        // Straight after what replaced the tag, so a tag right behind a removed one is read too.
        from = open + replacement.size();
    }
    return t;
}

// Only "[" needs escaping, because both readers start a tag there: "[gem]" becomes "[[]gem]",
// which reads back as "[gem]".
std::string escapeLabelMarkup(const std::string& text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        if (c == '[') escaped += "[[]";
        else escaped += c;
    }
    return escaped;
}
