/*
 * Renders emoji and captions with SDL_ttf into premultiplied float bitmaps. Both kinds get their
 * font from font(), which keeps opened fonts by path and size and returns null when SDL_ttf did
 * not start or the file cannot be opened; callers then report that there is nothing to draw. Emoji
 * bitmaps are kept by their string, failures included, while captions are rendered anew on each
 * call. Fonts and emoji bitmaps belong to this object, so returned pointers must not be freed.
 */
#include "engine/render/ArtGlyphs.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Utf8.h"

namespace engine {

namespace art_glyphs_detail {

constexpr const char* kEmojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// The emoji font is a bitmap font with a single strike; any other size makes FreeType refuse it.
constexpr int kEmojiStrike = 109;

// Straight-alpha ARGB8888 surface to the premultiplied working format.
void surfaceToBitmap(SDL_Surface* surface, ArtBitmap& out) {
    // Converts only when needed; the converted copy is freed at the end, while the surface passed
    // in stays with the caller.
    SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    // A failed conversion leaves a bitmap of 0 by 0, which callers notice through empty().
    out.width = argb ? argb->w : 0;
    out.height = argb ? argb->h : 0;
    out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 0.0f);
    if (!argb) return;
    SDL_LockSurface(argb);
    for (int y = 0; y < out.height; ++y) {
        // Rows are stepped by pitch in bytes, since a surface row may be longer than its pixels.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                                static_cast<size_t>(y) * argb->pitch);
        float* dst = out.rgba.data() + static_cast<size_t>(y) * out.width * 4;
        for (int x = 0; x < out.width; ++x) {
            uint32_t p = row[x];
            // Alpha sits in the top byte: 0x80FF0000 gives alpha 128 / 255 = 0.502, red 0.502, and
            // green and blue 0.
            float a = ((p >> 24) & 0xFF) / 255.0f;
            dst[4 * x + 0] = ((p >> 16) & 0xFF) / 255.0f * a;
            dst[4 * x + 1] = ((p >> 8) & 0xFF) / 255.0f * a;
            dst[4 * x + 2] = (p & 0xFF) / 255.0f * a;
            dst[4 * x + 3] = a;
        }
    }
    SDL_UnlockSurface(argb);
    if (argb != surface) SDL_FreeSurface(argb);
}

// Cuts the fully transparent border off, so glyphs of different shapes fill their boxes alike.
void cropToVisible(ArtBitmap& bitmap) {
    // The bounds start inside out, so x1 stays -1 when no pixel is visible.
    int x0 = bitmap.width, y0 = bitmap.height, x1 = -1, y1 = -1;
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            // The limit lies just above 1 / 255, so alpha byte 1 still counts as transparent and 2
            // as visible.
            if (bitmap.rgba[(static_cast<size_t>(y) * bitmap.width + x) * 4 + 3] > 0.004f) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
        }
    }
    if (x1 < 0) {
        bitmap = ArtBitmap();
        return;
    }
    ArtBitmap cropped;
    cropped.width = x1 - x0 + 1;
    cropped.height = y1 - y0 + 1;
    cropped.rgba.resize(static_cast<size_t>(cropped.width) * cropped.height * 4);
    for (int y = 0; y < cropped.height; ++y) {
        std::copy_n(bitmap.rgba.data() + (static_cast<size_t>(y + y0) * bitmap.width + x0) * 4, cropped.width * 4,
                    cropped.rgba.data() + static_cast<size_t>(y) * cropped.width * 4);
    }
    bitmap = std::move(cropped);
}

// First code point of a UTF-8 string (0 when empty or malformed).
uint32_t firstCodePoint(const std::string& s) {
    if (s.empty()) return 0;
    size_t length = 0;
    const char32_t first = utf8::decode(s, 0, length);
    // The replacement character means broken input, unless the string really contains its three
    // bytes.
    const bool broken = first == utf8::REPLACEMENT_CHARACTER && s.compare(0, length, "\xEF\xBF\xBD") != 0;
    return broken ? 0 : uint32_t(first);
}

}  // namespace art_glyphs_detail

ArtGlyphs::ArtGlyphs() {
    // TTF_Init counts its callers, so the labels' own use of SDL_ttf is not disturbed by ours.
    ttfReady_ = TTF_Init() == 0;
    // Not fatal: ttfReady_ stays false and font() then answers null for every request.
    if (!ttfReady_)
        logOnce("art:ttf", "art: SDL_ttf did not start (%s); emoji and captions are left out", TTF_GetError());
}

ArtGlyphs::~ArtGlyphs() {
    // Fonts must be closed before TTF_Quit; entries of fonts that failed to open are null and
    // skipped.
    for (auto& entry : fonts_) {
        if (entry.second) TTF_CloseFont(entry.second);
    }
    // Quits only after a successful start, which keeps the library's count balanced.
    if (ttfReady_) TTF_Quit();
}

// Lists the paths without checking that the files exist.
std::vector<std::string> ArtGlyphs::fontFiles() {
    return {art_glyphs_detail::kEmojiFont, art_glyphs_detail::kRegularFont, art_glyphs_detail::kBoldFont};
}

TTF_Font* ArtGlyphs::font(bool emoji, bool bold, int pixelSize) {
    if (!ttfReady_) return nullptr;
    const char* path = emoji  ? art_glyphs_detail::kEmojiFont
                       : bold ? art_glyphs_detail::kBoldFont
                              : art_glyphs_detail::kRegularFont;
    // Emoji ignore the requested size and weight, and the canvas scales their bitmap afterwards.
    // Captions are held between 1 and 1000.
    int size = emoji ? art_glyphs_detail::kEmojiStrike : std::clamp(pixelSize, 1, 1000);
    std::string key = std::string(path) + "@" + std::to_string(size);
    auto it = fonts_.find(key);
    // A null entry is returned too, so a font that failed to open is not tried again.
    if (it != fonts_.end()) return it->second;
    TTF_Font* opened = TTF_OpenFont(path, size);
    if (!opened) logOnce("art:font:" + std::string(path), "art: cannot open font %s: %s", path, TTF_GetError());
    fonts_[key] = opened;
    return opened;
}

// Returns null when the glyph cannot be drawn. The bitmap lives behind a unique_ptr, so the
// pointer stays valid when more emoji are added.
const ArtBitmap* ArtGlyphs::emoji(const std::string& glyph) {
    auto it = emoji_.find(glyph);
    if (it != emoji_.end()) return it->second.get();
    std::unique_ptr<ArtBitmap> bitmap;
    if (TTF_Font* f = font(true, false, 0)) {
        uint32_t first = art_glyphs_detail::firstCodePoint(glyph);
        // Only the first code point is looked up in the font, though the whole string is rendered.
        if (first && TTF_GlyphIsProvided32(f, first)) {
            SDL_Surface* surface = TTF_RenderUTF8_Blended(f, glyph.c_str(), SDL_Color{255, 255, 255, 255});
            if (surface) {
                bitmap = std::make_unique<ArtBitmap>();
                art_glyphs_detail::surfaceToBitmap(surface, *bitmap);
                SDL_FreeSurface(surface);
                art_glyphs_detail::cropToVisible(*bitmap);
                // A glyph with no visible pixel is treated as missing.
                if (bitmap->empty()) bitmap.reset();
            }
        }
        if (!bitmap) logOnce("art:emoji:" + glyph, "art: the emoji font has no glyph for \"%s\"", glyph.c_str());
    }
    // Taken before the move below, which leaves bitmap null.
    const ArtBitmap* result = bitmap.get();
    emoji_[glyph] = std::move(bitmap);
    return result;
}

// Returns false when there is no font, rendering fails or the result is empty.
bool ArtGlyphs::caption(const std::string& text, bool bold, int pixelSize, const ArtColor& color, ArtBitmap& out) {
    TTF_Font* f = font(false, bold, pixelSize);
    if (!f) return false;
    auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{byte(color.r), byte(color.g), byte(color.b), 255});
    if (!surface) return false;
    art_glyphs_detail::surfaceToBitmap(surface, out);
    SDL_FreeSurface(surface);
    // The text is rendered opaque and its alpha applied here, to all four channels because they
    // are premultiplied.
    if (color.a < 1.0f) {
        for (float& v : out.rgba) v *= color.a;
    }
    return !out.empty();
}

// Returns 0 when the text cannot be measured.
int ArtGlyphs::captionWidth(const std::string& text, bool bold, int pixelSize) {
    TTF_Font* f = font(false, bold, pixelSize);
    int w = 0, h = 0;
    if (!f || TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

}  // namespace engine
