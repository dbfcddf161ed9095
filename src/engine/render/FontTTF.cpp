#include "engine/render/FontTTF.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <mutex>
#include <string>

#include "engine/base/Log.h"
#include "engine/render/FontText.h"

namespace engine {

namespace fontttf_detail {

bool ensureTtf() {
    static bool ready = [] {
        // TTF_Init counts its callers, so the art glyphs' own use of SDL_ttf is not disturbed.
        if (TTF_Init() != 0) {
            log("Font: SDL_ttf did not start (%s); labels stay empty", TTF_GetError());
            return false;
        }
        return true;
    }();
    return ready;
}

// A font file mapped into memory once for the run: every size of a face (each an atlas of its own) and every
// letter made later read the same pages, instead of each opening the file and reading it in small pieces.
struct MappedFont {
    const void* bytes = nullptr;
    size_t size = 0;
};

const MappedFont& mappedFont(const std::string& path) {
    static std::mutex mutex;
    static std::map<std::string, MappedFont> fonts;
    std::lock_guard<std::mutex> lock(mutex);
    auto found = fonts.find(path);
    if (found != fonts.end()) return found->second;
    MappedFont font;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (fd >= 0 && fstat(fd, &info) == 0 && info.st_size > 0 && info.st_size <= INT_MAX) {
        void* bytes = mmap(nullptr, size_t(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (bytes != MAP_FAILED) font = MappedFont{bytes, size_t(info.st_size)};
    }
    if (fd >= 0) ::close(fd);
    // A file that cannot be mapped is remembered too: it is then opened by name, which reports why it fails.
    return fonts.emplace(path, font).first->second;
}

// The face at `pixelSize`, read from its mapped file; nullptr (with SDL_ttf's error set) when it cannot open.
TTF_Font* openFace(const FontFace& face, int pixelSize) {
    const MappedFont& font = mappedFont(face.path);
    if (!font.bytes) return TTF_OpenFontIndex(face.path.c_str(), pixelSize, face.index);
    SDL_RWops* stream = SDL_RWFromConstMem(font.bytes, int(font.size));
    return stream ? TTF_OpenFontIndexRW(stream, 1, pixelSize, face.index) : nullptr;
}

// Copies the alpha of a white glyph picture, cropped to its inked pixels; false when nothing is inked.
bool croppedGlyph(SDL_Surface* surface, Image& out, int& inkX, int& inkY) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
    if (!rgba) return false;
    SDL_LockSurface(rgba);
    int x0 = rgba->w, y0 = rgba->h, x1 = -1, y1 = -1;
    auto alphaAt = [rgba](int x, int y) {
        return static_cast<const uint8_t*>(rgba->pixels)[size_t(y) * size_t(rgba->pitch) + size_t(x) * 4 + 3];
    };
    for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x)
            if (alphaAt(x, y)) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    bool inked = x1 >= x0;
    if (inked) {
        out = Image(x1 - x0 + 1, y1 - y0 + 1);
        uint8_t* dst = out.data();
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x, dst += 4) {
                dst[0] = dst[1] = dst[2] = 255;
                dst[3] = alphaAt(x, y);
            }
        inkX = x0;
        inkY = y0;
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return inked;
}

// The whole picture of a rendered run (white, straight alpha).
bool wholePicture(SDL_Surface* surface, Image& out) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
    if (!rgba) return false;
    SDL_LockSurface(rgba);
    out = Image(rgba->w, rgba->h);
    uint8_t* dst = out.data();
    for (int y = 0; y < rgba->h; ++y) {
        const uint8_t* row = static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch);
        for (int x = 0; x < rgba->w; ++x, dst += 4) {
            dst[0] = dst[1] = dst[2] = 255;
            dst[3] = row[x * 4 + 3];
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return !out.empty();
}

// A colour picture (straight alpha) shrunk by `factor` (< 1), averaging with premultiplied colours so
// transparent pixels do not darken the edges.
Image shrunk(const Image& source, float factor) {
    int w = std::max(1, int(std::ceil(float(source.getWidth()) * factor)));
    int h = std::max(1, int(std::ceil(float(source.getHeight()) * factor)));
    Image out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int sx0 = int(float(x) / factor), sx1 = std::min(source.getWidth(), int(float(x + 1) / factor) + 1);
            int sy0 = int(float(y) / factor), sy1 = std::min(source.getHeight(), int(float(y + 1) / factor) + 1);
            double r = 0, g = 0, b = 0, a = 0;
            int n = 0;
            for (int sy = sy0; sy < sy1; ++sy)
                for (int sx = sx0; sx < sx1; ++sx, ++n) {
                    const uint8_t* p = source.data() + (size_t(sy) * size_t(source.getWidth()) + size_t(sx)) * 4;
                    double pa = p[3] / 255.0;
                    r += p[0] * pa, g += p[1] * pa, b += p[2] * pa, a += pa;
                }
            if (n == 0 || a <= 0) continue;
            uint8_t* d = out.data() + (size_t(y) * size_t(w) + size_t(x)) * 4;
            d[0] = uint8_t(std::min(255.0, r / a + 0.5));
            d[1] = uint8_t(std::min(255.0, g / a + 0.5));
            d[2] = uint8_t(std::min(255.0, b / a + 0.5));
            d[3] = uint8_t(std::min(255.0, a / n * 255.0 + 0.5));
        }
    return out;
}

// The whole picture of a colour glyph, cropped to its inked pixels.
bool croppedColourGlyph(SDL_Surface* surface, Image& out, int& inkX, int& inkY) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
    if (!rgba) return false;
    SDL_LockSurface(rgba);
    const auto* pixels = static_cast<const uint8_t*>(rgba->pixels);
    int x0 = rgba->w, y0 = rgba->h, x1 = -1, y1 = -1;
    for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x)
            if (pixels[size_t(y) * size_t(rgba->pitch) + size_t(x) * 4 + 3]) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    bool inked = x1 >= x0;
    if (inked) {
        out = Image(x1 - x0 + 1, y1 - y0 + 1);
        for (int y = y0; y <= y1; ++y)
            std::copy_n(pixels + size_t(y) * size_t(rgba->pitch) + size_t(x0) * 4, size_t(x1 - x0 + 1) * 4,
                        out.data() + size_t(y - y0) * size_t(out.getWidth()) * 4);
        inkX = x0;
        inkY = y0;
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return inked;
}

// Letters made when the atlas is: those of the figures that count up while a scene runs (coins, timers,
// scores), so a new figure does not refresh the texture mid-play. Every other letter is made the first time a
// label asks for it, while its scene is built: a scene change that opens a new size of a font pays for the
// letters it shows, not the whole alphabet.
constexpr char32_t kLettersMadeAtOnce[] = U" 0123456789+-.,:/%$x";

}  // namespace fontttf_detail

FontTTF* FontTTF::create(const FontFace& face, int pixelSize, int outlinePixels) {
    return autoreleaseIfInit(new FontTTF(), [&](FontTTF* font) { return font->open(face, pixelSize, outlinePixels); });
}

FontTTF::~FontTTF() {
    if (emoji_) TTF_CloseFont(emoji_);
    for (Slot& s : slots_) {
        if (s.outlined) TTF_CloseFont(s.outlined);
        if (s.plain) TTF_CloseFont(s.plain);
    }
}

bool FontTTF::open(const FontFace& face, int pixelSize, int outlinePixels) {
    if (!fontttf_detail::ensureTtf() || pixelSize <= 0) return false;
    face_ = face;
    pixelSize_ = pixelSize;
    outline_ = std::max(0, outlinePixels);
    slots_.push_back(Slot{face});
    for (const FontFace& fallback : FontNames::fallbackFaces())
        if (fallback != face) slots_.push_back(Slot{fallback});
    Slot* main = slot(0);
    if (!main) return false;
    baseline_ = float(TTF_FontAscent(main->plain));
    lineHeight_ = float(std::max(TTF_FontLineSkip(main->plain), TTF_FontHeight(main->plain)));
    nominalSize_ = float(pixelSize);
    for (char32_t c : fontttf_detail::kLettersMadeAtOnce)
        if (c) getLetterDefinition(c);
    return true;
}

FontTTF::Slot* FontTTF::slot(size_t index) {
    if (index >= slots_.size()) return nullptr;
    Slot& s = slots_[index];
    if (!s.tried) {
        s.tried = true;
        s.plain = fontttf_detail::openFace(s.face, pixelSize_);
        if (!s.plain) {
            logOnce("font.open." + s.face.path, "Font: cannot open %s: %s", s.face.path.c_str(), TTF_GetError());
        } else if (outline_ > 0) {
            s.outlined = fontttf_detail::openFace(s.face, pixelSize_);
            if (s.outlined) TTF_SetFontOutline(s.outlined, outline_);
        }
    }
    return s.plain ? &s : nullptr;
}

FontTTF::Slot* FontTTF::slotFor(char32_t c) {
    for (size_t i = 0; i < slots_.size(); ++i) {
        Slot* s = slot(i);
        if (s && TTF_GlyphIsProvided32(s->plain, c)) return s;
    }
    return nullptr;
}

FontTTF::Slot* FontTTF::slotForRun(const std::u32string& run) {
    for (size_t i = 0; i < slots_.size(); ++i) {
        Slot* s = slot(i);
        if (!s) continue;
        bool all = true;
        for (char32_t c : run)
            if (!fonttext::isBreakingSpace(c) && !fonttext::isInvisibleControl(c) &&
                !TTF_GlyphIsProvided32(s->plain, c)) {
                all = false;
                break;
            }
        if (all) return s;
    }
    return slot(0);
}

bool FontTTF::makeLetter(char32_t c, FontLetterDefinition& out) {
    Slot* s = slotFor(c);
    if (!s && makeEmoji(c, out)) return true;
    if (!s) {
        if (c == fonttext::REPLACEMENT_CHARACTER) return false;
        const FontLetterDefinition* replacement = getLetterDefinition(fonttext::REPLACEMENT_CHARACTER);
        if (!replacement) return false;
        out = *replacement;
        return true;
    }
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(s->plain, c, &minx, &maxx, &miny, &maxy, &advance) != 0) return false;
    out = FontLetterDefinition();
    out.advance = float(advance);
    _TTF_Font* drawing = s->outlined ? s->outlined : s->plain;
    // Single letters are drawn left to right with no script, whatever a shaped run set before.
    TTF_SetFontDirection(drawing, TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(drawing, "Zzzz");
    SDL_Surface* surface = TTF_RenderGlyph32_Blended(drawing, c, SDL_Color{255, 255, 255, 255});
    if (!surface) return true;  // nothing to draw, the advance still counts
    Image picture;
    int inkX = 0, inkY = 0;
    bool inked = fontttf_detail::croppedGlyph(surface, picture, inkX, inkY);
    SDL_FreeSurface(surface);
    if (!inked) return true;
    Rect rect;
    int page = -1;
    if (!packPicture(picture, page, rect)) {
        logOnce("font.toolarge", "Font: a letter of %s at %d px does not fit a texture page", face_.path.c_str(),
                pixelSize_);
        return true;
    }
    out.page = page;
    out.rect = rect;
    // The rendered picture starts at the pen (or at the letter's left overhang) and at the top of the
    // line; an outline widens it by its width on every side.
    int ascent = TTF_FontAscent(s->plain);
    out.offsetX = float(std::min(minx, 0) - outline_ + inkX);
    out.offsetY = baseline_ - float(ascent) + float(inkY - outline_);
    return true;
}

bool FontTTF::makeEmoji(char32_t c, FontLetterDefinition& out) {
    if (!emojiTried_) {
        emojiTried_ = true;
        FontFace face = FontNames::emojiFace();
        emoji_ = fontttf_detail::openFace(face, FontNames::EMOJI_STRIKE);
        if (!emoji_) logOnce("font.emoji", "Font: no emoji font (%s)", TTF_GetError());
    }
    if (!emoji_ || !TTF_GlyphIsProvided32(emoji_, c)) return false;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(emoji_, c, &minx, &maxx, &miny, &maxy, &advance) != 0) return false;
    // The strike is drawn at about the em size of this font.
    const float factor = float(pixelSize_) / float(FontNames::EMOJI_STRIKE);
    out = FontLetterDefinition();
    out.advance = std::round(float(advance) * factor);
    // Outlined atlases give emoji room but no picture: an outline around a colour picture looks wrong.
    if (outline_ > 0) return true;
    SDL_Surface* surface = TTF_RenderGlyph32_Blended(emoji_, c, SDL_Color{255, 255, 255, 255});
    if (!surface) return true;
    Image picture;
    int inkX = 0, inkY = 0;
    bool inked = fontttf_detail::croppedColourGlyph(surface, picture, inkX, inkY);
    SDL_FreeSurface(surface);
    if (!inked) return true;
    Image small = fontttf_detail::shrunk(picture, factor);
    Rect rect;
    int page = -1;
    if (!packPicture(small, page, rect)) return true;
    out.page = page;
    out.rect = rect;
    out.coloured = true;
    out.offsetX = float(std::min(minx, 0) + inkX) * factor;
    out.offsetY = baseline_ - float(TTF_FontAscent(emoji_) - inkY) * factor;
    return true;
}

float FontTTF::getKerning(char32_t previous, char32_t current) {
    uint64_t key = (uint64_t(previous) << 32) | uint64_t(current);
    auto found = kerning_.find(key);
    if (found != kerning_.end()) return found->second;
    float amount = 0;
    Slot* main = slot(0);
    if (main && TTF_GlyphIsProvided32(main->plain, previous) && TTF_GlyphIsProvided32(main->plain, current))
        amount = float(TTF_GetFontKerningSizeGlyphs32(main->plain, previous, current));
    kerning_.emplace(key, amount);
    return amount;
}

void FontTTF::prepareDirection(_TTF_Font* font, const std::u32string& run, bool rightToLeft) {
    TTF_SetFontDirection(font, rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    const char* script = "Latn";
    for (char32_t c : run)
        if (fonttext::isRightToLeft(c)) {
            script = fonttext::rightToLeftScript(c);
            break;
        }
    TTF_SetFontScriptName(font, rightToLeft ? script : "Latn");
}

int FontTTF::measureRun(const std::u32string& run, bool rightToLeft) {
    if (run.empty()) return 0;
    Slot* s = slotForRun(run);
    if (!s) return 0;
    prepareDirection(s->plain, run, rightToLeft);
    int w = 0, h = 0;
    std::string utf8 = fonttext::utf32ToUtf8(run);
    if (TTF_SizeUTF8(s->plain, utf8.c_str(), &w, &h) != 0) return 0;
    return w;
}

bool FontTTF::renderRun(const std::u32string& run, bool rightToLeft, Image& out, int& penX, int& lineTop) {
    Slot* s = slotForRun(run);
    if (!s || run.empty()) return false;
    _TTF_Font* drawing = s->outlined ? s->outlined : s->plain;
    prepareDirection(drawing, run, rightToLeft);
    std::string utf8 = fonttext::utf32ToUtf8(run);
    SDL_Surface* surface = TTF_RenderUTF8_Blended(drawing, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return false;
    bool ok = fontttf_detail::wholePicture(surface, out);
    SDL_FreeSurface(surface);
    penX = outline_;
    lineTop = outline_ + TTF_FontAscent(s->plain) - int(baseline_);
    return ok;
}

}  // namespace engine
