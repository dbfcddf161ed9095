#pragma once
// The inline markup of the game's label texts, read without a label. Translated texts carry it, so one
// catalogue string shows icons in bitmap-font languages and words in system-font languages:
//   "[gem]", "[money]", ... (the icon table's tags)     a small icon in place of one letter
//   "[color:0xEE4B2B]words[/color]"                      words in that colour (hexadecimal RGB)
// Positions count code points of the resulting text (what the label calls letters), never bytes.
//
// Bitmap-font text: an icon tag whose frame exists becomes the placeholder letter "W" (the icon's slot,
// drawn transparent); a colour tag with a closing "[/color]" and a hexadecimal value becomes its inner
// text and a colour run. Anything else in brackets, a colour tag without its closing tag or with a value
// that is not hexadecimal, and a "[" without "]" stay as written.
// System-font text: "[money]" and "[gem]" become the translated currency names and every other bracketed
// tag is removed.
// "[[]" is a plain "[" in both readings: texts the player typed go through escapeLabelMarkup before a label
// shows them, so a shop called "[gem] Pies" shows its brackets instead of an icon.
// Neither reading throws or reads past the text, whatever it holds.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color.h"

class LabelMarkup {
public:
    struct ColorRun {
        int first = 0;  // letter index
        int count = 0;
        engine::Color4B color;
    };
    struct Icon {
        int letterIndex = 0;
        std::string frameName;
    };
    // The placeholder letter an icon sits on.
    static constexpr const char* ICON_PLACEHOLDER = "W";

    // The text to show, after the markup is taken out.
    std::string text;
    std::vector<ColorRun> colorRuns;
    std::vector<Icon> icons;

    // Reads bitmap-font markup. `frameForTag` gives the icon frame of a tag, or "" when the tag is no icon
    // or its frame is not loaded.
    static LabelMarkup forBitmapFont(const std::string& text,
                                     const std::function<std::string(const std::string& tag)>& frameForTag);
    // Reads system-font markup: only the text remains.
    static std::string forSystemFont(const std::string& text);

    // The colour of a "color:<hex>" tag (keys and values alternate between ':'), or false when the tag has
    // no colour key or its value is not 1 to 8 hexadecimal digits (an optional "0x" first).
    static bool readColorTag(const std::string& tag, engine::Color4B& color);
    // Code points in a UTF-8 text, counted the way the label counts letters.
    static int countLetters(const std::string& utf8);

private:
    // Keeps earlier runs and icons on their letters when `removed` letters at `at` become `inserted` ones.
    void adjustForReplacement(int at, int removed, int inserted);
};

// The text as a label shows it letter for letter: every "[" becomes "[[]", which no reading takes for markup.
std::string escapeLabelMarkup(const std::string& text);
