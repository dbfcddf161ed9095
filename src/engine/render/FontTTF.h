#pragma once
// A TrueType font at one pixel size (and, for outlined labels, one outline width) drawn through SDL_ttf.
// Letters are rendered white, one glyph at a time, into the atlas pages and tinted by the label; kerning
// comes from the font. A character the face lacks is taken from the fallback faces of FontNames (so a
// Chinese name in a Latin label still shows), and a character no face has shows U+FFFD.
//
// Right-to-left text cannot be drawn letter by letter (Arabic letters change shape with their neighbours),
// so the font also shapes whole runs through SDL_ttf's HarfBuzz support: measureRun and renderRun give the
// width and the picture of a run in one direction, which the label places line by line.
// Made through FontAtlasCache; one instance per (face, size, outline).
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/FontAtlas.h"
#include "engine/render/FontNames.h"

struct _TTF_Font;

namespace engine {

class FontTTF : public FontAtlas {
public:
    // nullptr when the face cannot be opened (logged once).
    static FontTTF* create(const FontFace& face, int pixelSize, int outlinePixels);
    ~FontTTF() override;

    float getKerning(char32_t previous, char32_t current) override;
    int getPixelSize() const { return pixelSize_; }
    int getOutline() const { return outline_; }
    const FontFace& getFace() const { return face_; }

    // Width in pixels of a run shaped in one direction (without the outline).
    int measureRun(const std::u32string& run, bool rightToLeft);
    // The run as a white picture (straight alpha): the pen starts at x = `penX` and the top of the line is
    // at y = `lineTop` (both are the outline width for an outlined font, 0 otherwise). False when nothing
    // could be drawn.
    bool renderRun(const std::u32string& run, bool rightToLeft, Image& out, int& penX, int& lineTop);

protected:
    bool makeLetter(char32_t c, FontLetterDefinition& out) override;

private:
    FontTTF() = default;
    bool open(const FontFace& face, int pixelSize, int outlinePixels);
    // The fonts of the face and its fallbacks, opened on first use; index 0 is the face itself.
    struct Slot {
        FontFace face;
        _TTF_Font* plain = nullptr;     // metrics, kerning, glyph checks
        _TTF_Font* outlined = nullptr;  // drawing when there is an outline (else the plain one draws)
        bool tried = false;
    };
    Slot* slot(size_t index);
    // The first slot whose font has `c`, or nullptr.
    Slot* slotFor(char32_t c);
    // The slot that has every visible character of a run (the face itself when none has all).
    Slot* slotForRun(const std::u32string& run);
    void prepareDirection(_TTF_Font* font, const std::u32string& run, bool rightToLeft);
    // An emoji scaled to this font's size; false when the emoji face lacks it.
    bool makeEmoji(char32_t c, FontLetterDefinition& out);

    FontFace face_;
    int pixelSize_ = 0;
    int outline_ = 0;
    std::vector<Slot> slots_;
    _TTF_Font* emoji_ = nullptr;
    bool emojiTried_ = false;
    std::unordered_map<uint64_t, float> kerning_;
};

}  // namespace engine
