#pragma once
// Emoji glyphs and captions for the art recipes, drawn with SDL_ttf: emoji come from the colour emoji font
// at its one native bitmap size (109) and are scaled down by ArtCanvas; captions come from DejaVu Sans
// (regular or bold) at the exact pixel size asked for. One instance, made on first use; fonts and rendered
// emoji are cached for the life of the run because the same food glyphs appear on many sheets.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Singleton.h"
#include "engine/render/ArtRecipe.h"

struct _TTF_Font;

namespace engine {

// A premultiplied-alpha float RGBA bitmap, the rasteriser's working format.
struct ArtBitmap {
    int width = 0, height = 0;
    std::vector<float> rgba;  // 4 floats per pixel, rows top to bottom
    bool empty() const { return width <= 0 || height <= 0; }
};

class ArtGlyphs : public Singleton<ArtGlyphs> {
public:
    ~ArtGlyphs();

    // The emoji (UTF-8) cropped to its visible pixels; nullptr when the font or the glyph is missing (logged
    // once).
    const ArtBitmap* emoji(const std::string& glyph);
    // Renders a caption in `color` at `pixelSize`; false when the font is missing (logged once).
    bool caption(const std::string& text, bool bold, int pixelSize, const ArtColor& color, ArtBitmap& out);
    // Width in pixels of the caption at that size (0 when the font is missing).
    int captionWidth(const std::string& text, bool bold, int pixelSize);
    // The font files glyphs and captions are drawn from: a drawing kept on disk is only good while they stay
    // the same.
    static std::vector<std::string> fontFiles();

private:
    friend class Singleton<ArtGlyphs>;
    ArtGlyphs();
    _TTF_Font* font(bool emoji, bool bold, int pixelSize);

    bool ttfReady_ = false;
    std::map<std::string, _TTF_Font*> fonts_;
    std::map<std::string, std::unique_ptr<ArtBitmap>> emoji_;
};

}  // namespace engine
