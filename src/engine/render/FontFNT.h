#pragma once
// A bitmap font in the text ".fnt" format: a table of letters cut from one or more page pictures that ship
// beside the file, with the line height, the baseline, the declared size and kerning pairs. The label
// draws the letters at the font's size, scaled when a label asks for another size. `imageOffset` moves
// every letter's rectangle (fonts packed into a bigger sheet). Made through FontAtlasCache.
#include <string>
#include <unordered_map>

#include "engine/render/FontAtlas.h"

namespace engine {

// The parsed file, before any picture is loaded.
struct FontFntData {
    struct Letter {
        int x = 0, y = 0, width = 0, height = 0;
        int xOffset = 0, yOffset = 0, xAdvance = 0;
        int page = 0;
    };
    float size = 0;
    float lineHeight = 0;
    float base = 0;
    std::vector<std::string> pageFiles;  // by page id
    std::unordered_map<char32_t, Letter> letters;
    std::unordered_map<uint64_t, int> kerning;  // (first << 32 | second) -> amount

    // Reads the text form; false (with `error` set) when a required line is missing or malformed.
    static bool parse(const std::string& text, FontFntData& out, std::string& error);
};

class FontFNT : public FontAtlas {
public:
    // nullptr when the file is missing, cannot be read or names a page picture that cannot load (logged).
    static FontFNT* create(const std::string& fntFile, const Vec2& imageOffset);

    float getKerning(char32_t previous, char32_t current) override;
    const FontFntData& getData() const { return data_; }

protected:
    bool makeLetter(char32_t c, FontLetterDefinition& out) override;

private:
    FontFNT() = default;
    bool load(const std::string& fntFile, const Vec2& imageOffset);

    FontFntData data_;
    Vec2 imageOffset_;
};

}  // namespace engine
