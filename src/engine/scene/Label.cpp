/*
 * Lays out a text with a TrueType, bitmap or system font and draws it in layers. Setters that
 * affect the layout store their value and call updateContent; colours, shadow and decorations are
 * read at draw time and need no new layout. draw() paints shadow, outline, fill and then the bars,
 * each text layer through drawPass, which uses either one texture per shaped line or the letter
 * quads on the atlas pages. Letters can also be handed out as child sprites, whose transform,
 * colour and visibility drawPass then applies to the matching quads.
 */
#include "engine/scene/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/FontAtlasCache.h"
#include "engine/render/FontText.h"
#include "engine/render/SpriteFrame.h"
#include "engine/services/Director.h"

namespace engine {

namespace label_detail {

// What a bitmap font that does not ship is drawn at until the game sets a size, in points of the standard art.
constexpr float MISSING_BMFONT_SIZE = 32;

// A shipped bitmap font is drawn for the art set in use (twice the pixels in the large-screen set), so its
// letters grow with the screen as the pictures do; one drawn with TrueType in its place grows alike.
float missingBMFontSize() {
    const float csf = Director::getInstance()->getContentScaleFactor();
    const float art = ArtLibrary::getInstance()->getScale();
    // An art scale of 2 with a content scale of 1 gives 32 * 2 / 1 = 64 points. A scale of zero or
    // less counts as 1, which also avoids a division by zero.
    return MISSING_BMFONT_SIZE * (art > 0 ? art : 1.0f) / (csf > 0 ? csf : 1.0f);
}

// The length is tested first because size() - 4 would wrap round for a shorter path. The match is
// case-sensitive.
bool endsWithFnt(const std::string& path) { return path.size() >= 4 && path.compare(path.size() - 4, 4, ".fnt") == 0; }

// Multiplies two 0..255 values as if they were fractions, rounding to nearest: 128 by 128 gives
// 64, and multiplying by 255 changes nothing.
uint8_t mul255(unsigned a, unsigned b) { return uint8_t((a * b + 127) / 255); }

}  // namespace label_detail

// --- creation ---------------------------------------------------------------------------------------

Label::LetterSprite* Label::LetterSprite::create() { return createAndInit<LetterSprite>(); }

Label::Label() = default;

Label::~Label() = default;

Label* Label::create() { return createAndInit<Label>(); }

bool Label::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
    return true;
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFilePath, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    Label* label = create();
    // The font has to be settled first, and a font that cannot be resolved ends the creation with
    // a null result. The other settings are then written straight to the fields, so that the
    // layout is not redone for each of them; setString at the end lays out the text with all of
    // them in place.
    if (!label->setTTFConfig(TTFConfig(fontFilePath, fontSize))) return nullptr;
    label->hAlignment_ = hAlignment;
    label->vAlignment_ = vAlignment;
    label->dimensions_ = dimensions;
    label->setString(text);
    return label;
}

Label* Label::createWithTTF(const TTFConfig& ttfConfig, const std::string& text, TextHAlignment hAlignment,
                            int maxLineWidth) {
    Label* label = create();
    if (!label->setTTFConfig(ttfConfig)) return nullptr;
    label->hAlignment_ = hAlignment;
    label->maxLineWidth_ = float(std::max(0, maxLineWidth));
    label->setString(text);
    return label;
}

Label* Label::createWithBMFont(const std::string& bmfontPath, const std::string& text, TextHAlignment hAlignment,
                               int maxLineWidth, const Vec2& imageOffset) {
    Label* label = create();
    if (!label->setBMFontFilePath(bmfontPath, imageOffset)) return nullptr;
    label->hAlignment_ = hAlignment;
    label->maxLineWidth_ = float(std::max(0, maxLineWidth));
    label->setString(text);
    return label;
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    Label* label = create();
    // Nothing is checked here, so unlike the TrueType and bitmap versions this one has no null
    // result for a font that fails.
    label->systemFontName_ = font;
    label->systemFontSize_ = fontSize;
    label->hAlignment_ = hAlignment;
    label->vAlignment_ = vAlignment;
    label->dimensions_ = dimensions;
    label->setString(text);
    return label;
}

// --- font ----------------------------------------------------------------------------------------------

bool Label::setTTFConfig(const TTFConfig& ttfConfig) {
    // The old type and configuration are kept so that a font that fails to resolve can be undone.
    // They are then put back and resolved again, because atlas_ has been cleared by that time.
    LabelType oldType = type_;
    TTFConfig oldConfig = ttfConfig_;
    type_ = LabelType::TTF;
    ttfConfig_ = ttfConfig;
    if (ttfConfig.outlineSize > 0) {
        outlineEnabled_ = true;
        outlineSize_ = ttfConfig.outlineSize;
    }
    // The configuration can switch these two on but not off; disableEffect is the way to remove
    // them.
    underline_ = underline_ || ttfConfig.underline;
    strikethrough_ = strikethrough_ || ttfConfig.strikethrough;
    atlas_ = nullptr;
    if (!resolveFont()) {
        type_ = oldType;
        ttfConfig_ = oldConfig;
        resolveFont();
        return false;
    }
    updateContent();
    return true;
}

bool Label::setBMFontFilePath(const std::string& bmfontFilePath, const Vec2& imageOffset, float fontSize) {
    FontFNT* font = FontAtlasCache::getFontAtlasFNT(bmfontFilePath, imageOffset);
    bool fallback = false;
    if (!font) {
        // A file that is there but cannot be read is an error; one that is simply not shipped draws with
        // the TrueType face of its name.
        if (!FontAtlasCache::isFntFileMissing(bmfontFilePath)) return false;
        fallback = true;
        logOnce("label.bmfont." + bmfontFilePath, "Label: no bitmap font \"%s\"; drawing it with TrueType",
                bmfontFilePath.c_str());
    }
    type_ = LabelType::BMFONT;
    bmFontPath_ = bmfontFilePath;
    bmImageOffset_ = imageOffset;
    bmFallback_ = fallback;
    // A size of zero or less keeps the size set earlier, if there was one.
    if (fontSize > 0) bmFontSize_ = fontSize;
    atlas_ = nullptr;
    resolveFont();
    updateContent();
    return true;
}

void Label::setBMFontSize(float fontSize) {
    if (fontSize <= 0 || fontSize == bmFontSize_) return;
    bmFontSize_ = fontSize;
    // The size is remembered for any type of label and takes effect once a bitmap font is in use.
    // A real bitmap atlas is kept, and only the layout is redone.
    if (type_ != LabelType::BMFONT) return;
    if (bmFallback_) atlas_ = nullptr;  // a new size is a new TrueType atlas
    updateContent();
}

float Label::getBMFontSize() const {
    // A size set by the game wins, then the nominal size of a loaded bitmap font, then the default
    // for a font that does not ship.
    if (bmFontSize_ > 0) return bmFontSize_;
    if (bmFallback_ || type_ != LabelType::BMFONT || !atlas_) return label_detail::missingBMFontSize();
    float csf = Director::getInstance()->getContentScaleFactor();
    // The atlas measures in pixels and callers in points: a nominal size of 48 at a content scale
    // of 2 is 24.
    return atlas_->getNominalSize() / (csf > 0 ? csf : 1.0f);
}

void Label::setSystemFontName(const std::string& font) {
    // Without an atlas the call goes on even for the same name, which gives an unresolved font
    // another try.
    if (type_ == LabelType::STRING_TEXTURE && font == systemFontName_ && atlas_) return;
    systemFontName_ = font;
    type_ = LabelType::STRING_TEXTURE;
    atlas_ = nullptr;
    updateContent();
}

void Label::setSystemFontSize(float fontSize) {
    if (fontSize <= 0) return;
    if (fontSize == systemFontSize_ && atlas_) return;
    systemFontSize_ = fontSize;
    // For other label types the size is only stored, and their atlas stays in place.
    if (type_ != LabelType::STRING_TEXTURE) return;
    atlas_ = nullptr;
    updateContent();
}

// --- text ---------------------------------------------------------------------------------------------

void Label::setString(const std::string& text) {
    // The same text is skipped only when letters exist. An empty text therefore still reaches
    // updateContent, as the create functions need after writing their settings directly.
    if (text == utf8Text_ && !letters_.empty()) return;
    utf8Text_ = text;
    text_ = fonttext::utf8ToUtf32(text);
    // Overrides are keyed by letter index and would colour unrelated letters of the new text.
    // Callers have to set them again after changing the string.
    letterColorOverrides_.clear();
    updateContent();
}

std::vector<float> Label::getLinesWidth() const {
    std::vector<float> widths;
    widths.reserve(lines_.size());
    for (const Line& line : lines_) widths.push_back(line.width);
    return widths;
}

float Label::getLastLineWidth() const { return lines_.empty() ? 0.0f : lines_.back().width; }

// --- colour and effects ----------------------------------------------------------------------------------

void Label::setTextColor(const Color4B& color) { textColor_ = color; }

// The shadow is an extra pass in draw() and leaves the letter positions alone, so no layout
// follows.
void Label::enableShadow(const Color4B& shadowColor, const Size& offset, int blurRadius) {
    shadowEnabled_ = true;
    shadowColor_ = shadowColor;
    shadowOffset_ = offset;
}

void Label::enableOutline(const Color4B& outlineColor, int outlineSize) {
    outlineColor_ = outlineColor;
    if (outlineSize <= 0) return;  // the colour alone changes, as for a label already outlined
    // Only a different size, or an outline that was off, calls for new content; draw() reads the
    // colour directly.
    bool changed = !outlineEnabled_ || outlineSize != outlineSize_;
    outlineEnabled_ = true;
    outlineSize_ = outlineSize;
    if (changed) updateContent();
}

void Label::enableUnderline() { underline_ = true; }

void Label::enableStrikethrough() { strikethrough_ = true; }

void Label::disableEffect() { disableEffect(LabelEffect::ALL); }

void Label::disableEffect(LabelEffect effect) {
    bool all = effect == LabelEffect::ALL;
    if (all || effect == LabelEffect::SHADOW) shadowEnabled_ = false;
    if (all || effect == LabelEffect::UNDERLINE) underline_ = false;
    if (all || effect == LabelEffect::STRIKETHROUGH) strikethrough_ = false;
    // The test on outlineEnabled_ spares a label without an outline the new layout.
    if ((all || effect == LabelEffect::OUTLINE) && outlineEnabled_) {
        outlineEnabled_ = false;
        outlineSize_ = 0;
        ttfConfig_.outlineSize = 0;
        outlineAtlas_ = nullptr;
        updateContent();
    }
}

// --- layout settings ------------------------------------------------------------------------------------

void Label::setDimensions(float width, float height) {
    // Negative sizes are clamped before the comparison, so passing -5 to a label already at 0
    // changes nothing.
    Size size(std::max(0.0f, width), std::max(0.0f, height));
    if (size == dimensions_) return;
    dimensions_ = size;
    updateContent();
}

void Label::setMaxLineWidth(float maxLineWidth) {
    maxLineWidth = std::max(0.0f, maxLineWidth);
    if (maxLineWidth == maxLineWidth_) return;
    maxLineWidth_ = maxLineWidth;
    updateContent();
}

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment) {
    if (hAlignment == hAlignment_ && vAlignment == vAlignment_) return;
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
    updateContent();
}

void Label::setLineSpacing(float spacing) {
    if (spacing == lineSpacing_) return;
    lineSpacing_ = spacing;
    updateContent();
}

void Label::setLineHeight(float height) {
    height = std::max(0.0f, height);
    if (height == lineHeight_) return;
    lineHeight_ = height;
    updateContent();
}

void Label::setAdditionalKerning(float space) {
    if (space == additionalKerning_) return;
    additionalKerning_ = space;
    updateContent();
}

void Label::enableWrap(bool enable) {
    if (enable == wrapEnabled_) return;
    wrapEnabled_ = enable;
    updateContent();
}

void Label::setOverflow(Overflow overflow) {
    if (overflow == overflow_) return;
    overflow_ = overflow;
    updateContent();
}

void Label::setLineBreakWithoutSpace(bool breakWithoutSpace) {
    if (breakWithoutSpace == lineBreakWithoutSpace_) return;
    lineBreakWithoutSpace_ = breakWithoutSpace;
    updateContent();
}

// --- letters ----------------------------------------------------------------------------------------------

Sprite* Label::getLetter(int letterIndex) {
    // Shaped text is drawn a whole line at a time and has no separate letters to give out. Null
    // also comes back for an index out of range, a letter with no picture, or one that sits on no
    // line. The label keeps its own reference to the sprite and may drop it when the text changes,
    // so callers should ask again rather than store the pointer.
    if (letterIndex < 0 || letterIndex >= int(letters_.size()) || shaped_ || !atlas_) return nullptr;
    const Letter& letter = letters_[size_t(letterIndex)];
    if (!letter.def || letter.def->page < 0 || letter.line < 0) return nullptr;
    // sprites_ runs parallel to letters_ but is sized on first request, so a label whose letters
    // are not asked for carries no sprites.
    if (sprites_.size() < letters_.size()) sprites_.resize(letters_.size());
    RefPtr<LetterSprite>& slot = sprites_[size_t(letterIndex)];
    if (slot && slot->getParent() != this) slot = nullptr;  // taken away by someone: make a new one
    if (!slot) {
        LetterSprite* sprite = LetterSprite::create();
        if (!sprite) return nullptr;
        slot = sprite;
        // The sprite must be a child before it is placed, because placeLetterSprite discards one
        // whose parent is not this label.
        addChild(sprite);
        placeLetterSprite(size_t(letterIndex));
    }
    return slot.get();
}

// Indexes count code points of the text, not UTF-8 bytes. The colour is looked up in drawPass, so
// no layout is needed.
void Label::setLetterColorOverride(int letterIndex, const Color3B& color) {
    if (letterIndex < 0 || letterIndex >= int(text_.size())) return;
    letterColorOverrides_[letterIndex] = color;
}

// The slot at this index must hold a sprite. It is fitted to its letter's current picture and
// place, or dropped when there is none.
void Label::placeLetterSprite(size_t index) {
    LetterSprite* sprite = sprites_[index].get();
    const Letter& letter = letters_[index];
    if (shaped_ || !atlas_ || !letter.def || letter.def->page < 0 || letter.line < 0 || sprite->getParent() != this) {
        // The letter no longer has a picture of its own.
        if (sprite->getParent() == this) removeChild(sprite);
        // Cleared after removeChild, since the slot's reference keeps the sprite alive during that
        // call.
        sprites_[index] = nullptr;
        return;
    }
    float csf = Director::getInstance()->getContentScaleFactor();
    if (csf <= 0) csf = 1;
    const FontLetterDefinition& def = *letter.def;
    sprite->setTexture(atlas_->getPageTexture(def.page));
    // The atlas rectangle is in pixels and the sprite wants points: a letter 40 pixels wide at a
    // content scale of 2 becomes 20.
    sprite->setTextureRect(Rect(def.rect.origin / csf, def.rect.size / csf));
    // With the quad's own size, the sprite's local space starts at the quad's lower left corner,
    // which drawPass relies on when it subtracts quad.origin.
    sprite->setContentSize(letter.quad.size);
    // A new layout puts a moved sprite back at its letter. Its scale, rotation, colour and opacity
    // are not reset here.
    sprite->setPosition(Vec2(letter.quad.getMidX(), letter.quad.getMidY()));
}

// Sprites belong to an index, not to a character: when "cat" becomes "dog", the sprite that
// carried the c carries the d.
void Label::updateLetterSprites() {
    // Surplus sprites have to leave the child list before the resize, which forgets the only
    // record of which children they are.
    if (sprites_.size() > letters_.size()) {
        for (size_t i = letters_.size(); i < sprites_.size(); ++i)
            if (sprites_[i] && sprites_[i]->getParent() == this) removeChild(sprites_[i].get());
        sprites_.resize(letters_.size());
    }
    for (size_t i = 0; i < sprites_.size(); ++i)
        if (sprites_[i]) placeLetterSprite(i);
}

// --- drawing ------------------------------------------------------------------------------------------------

void Label::draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) {
    if (displayedOpacity_ == 0 || text_.empty() || !atlas_) return;
    // Both are needed, because the outline pictures come from an atlas of their own.
    const bool outlined = outlineEnabled_ && outlineAtlas_;
    if (shadowEnabled_) {
        Vec2 offset(shadowOffset_.width, shadowOffset_.height);
        // An outlined label casts its shadow with the outline pictures, so the shadow is as wide
        // as the outlined letters.
        drawPass(renderer, transform, outlined ? outlineAtlas_.get() : atlas_.get(), shadowColor_, offset, false,
                 outlined);
    }
    if (outlined) drawPass(renderer, transform, outlineAtlas_.get(), outlineColor_, Vec2(), false, true);
    // Only the fill takes the label's and the letters' tints; shadow and outline keep their own
    // colours.
    drawPass(renderer, transform, atlas_.get(), textColor_, Vec2(), true, false);
    if (underline_ || strikethrough_) drawDecorations(renderer, transform, textColor_);
}

void Label::drawPass(Renderer* renderer, const AffineTransform& transform, FontAtlas* atlas, const Color4B& color,
                     const Vec2& offset, bool tintByLetters, bool outlinePass) {
    using label_detail::mul255;
    const Color3B& shown = displayedColor_;
    auto vertexColor = [&](const Color3B& letterColor, uint8_t letterOpacity) {
        // The colour's alpha, the label's displayed opacity and the letter's opacity are
        // multiplied, in tinted and untinted passes alike. With 255, 128 and 128 the result is 64.
        unsigned a = mul255(mul255(color.a, displayedOpacity_), letterOpacity);
        Color3B rgb(color.r, color.g, color.b);
        if (tintByLetters) {
            rgb = Color3B(mul255(mul255(color.r, shown.r), letterColor.r),
                          mul255(mul255(color.g, shown.g), letterColor.g),
                          mul255(mul255(color.b, shown.b), letterColor.b));
        }
        return premultipliedColor(rgb, uint8_t(a));
    };
    auto pushQuad = [&](const Vec2 corners[4], const Vec2& uv0, const Vec2& uv1, const Color4B& c) {
        uint32_t base = uint32_t(vertices_.size());
        // Corners 0 and 1 are the bottom of the quad and take the larger v, since atlas rows run
        // downwards while the label's y runs upwards.
        vertices_.push_back({corners[0], Vec2(uv0.x, uv1.y), c});
        vertices_.push_back({corners[1], Vec2(uv1.x, uv1.y), c});
        vertices_.push_back({corners[2], Vec2(uv0.x, uv0.y), c});
        vertices_.push_back({corners[3], Vec2(uv1.x, uv0.y), c});
        for (uint32_t k : {0u, 1u, 2u, 2u, 1u, 3u}) indices_.push_back(base + k);
    };
    // Sends what has gathered for one texture and empties the buffers, so the next page, line or
    // pass starts clean.
    auto flushTo = [&](Texture2D* texture) {
        if (!indices_.empty())
            renderer->drawTriangles(texture, blendFunc_, vertices_.data(), vertices_.size(), indices_.data(),
                                    indices_.size());
        vertices_.clear();
        indices_.clear();
    };

    if (shaped_) {
        Color4B c = vertexColor(Color3B::WHITE, 255);
        // Both lists are checked because the clamped flag sits in lines_ and the textures in
        // shapedLines_ under the same index.
        for (size_t i = 0; i < shapedLines_.size() && i < lines_.size(); ++i) {
            if (lines_[i].clamped) continue;
            const ShapedLine& line = shapedLines_[i];
            Texture2D* texture = outlinePass ? line.outline.get() : line.fill.get();
            if (!texture) continue;
            const Rect& q = outlinePass ? line.outlineQuad : line.fillQuad;
            Vec2 corners[4] = {transform.apply(Vec2(q.getMinX(), q.getMinY()) + offset),
                               transform.apply(Vec2(q.getMaxX(), q.getMinY()) + offset),
                               transform.apply(Vec2(q.getMinX(), q.getMaxY()) + offset),
                               transform.apply(Vec2(q.getMaxX(), q.getMaxY()) + offset)};
            pushQuad(corners, Vec2(0, 0), Vec2(1, 1), c);
            // Each shaped line has a texture of its own, so it cannot share a draw call with the
            // next.
            flushTo(texture);
        }
        return;
    }

    const float scale = scale_;
    // Going through the letters once per page gathers each page's quads into a single draw call.
    for (int page = 0; page < atlas->getPageCount(); ++page) {
        float pw = float(atlas->getPageWidth(page)), ph = float(atlas->getPageHeight(page));
        for (size_t i = 0; i < letters_.size(); ++i) {
            const Letter& letter = letters_[i];
            if (!letter.def || letter.def->page < 0 || letter.clamped) continue;
            const FontLetterDefinition* def = letter.def;
            if (outlinePass) {
                // The outline atlas packs its pictures separately, so the same character may sit
                // on another page there. The page test below must use this definition, not the
                // fill's.
                def = atlas->getLetterDefinition(letter.c);
                if (!def || def->page < 0) continue;
            }
            if (def->page != page) continue;
            LetterSprite* sprite = i < sprites_.size() ? sprites_[i].get() : nullptr;
            if (sprite && sprite->getParent() != this) sprite = nullptr;
            // Hiding a letter's sprite hides the letter in every pass, its shadow and outline
            // included.
            if (sprite && !sprite->isVisible()) continue;
            // The picture's rectangle in the label: the fill letter's quad, or the outline picture placed
            // the same way from the same pen position.
            Rect q = letter.quad;
            if (outlinePass) {
                const FontLetterDefinition* fill = letter.def;
                // Both pictures share a pen position, so the difference of their offsets is the
                // shift between them. If the outline's offsets are 2 smaller and the scale is 0.5,
                // its left edge moves 1 to the left and its top 1 up.
                float dx = (def->offsetX - fill->offsetX) * scale;
                float dTop = (def->offsetY - fill->offsetY) * scale;
                q = Rect(letter.quad.getMinX() + dx, letter.quad.getMaxY() - dTop - def->rect.size.height * scale,
                         def->rect.size.width * scale, def->rect.size.height * scale);
            }
            Vec2 local[4] = {Vec2(q.getMinX(), q.getMinY()), Vec2(q.getMaxX(), q.getMinY()),
                             Vec2(q.getMinX(), q.getMaxY()), Vec2(q.getMaxX(), q.getMaxY())};
            Vec2 corners[4];
            if (sprite) {
                // A letter sprite carries the letter: its transform moves, scales and turns the picture.
                const AffineTransform& toLabel = sprite->getNodeToParentTransform();
                for (int k = 0; k < 4; ++k)
                    corners[k] = transform.apply(toLabel.apply(local[k] - letter.quad.origin) + offset);
            } else {
                for (int k = 0; k < 4; ++k) corners[k] = transform.apply(local[k] + offset);
            }
            Color4B c =
                sprite ? vertexColor(sprite->getColor(), sprite->getOpacity()) : vertexColor(Color3B::WHITE, 255);
            if (tintByLetters && !letterColorOverrides_.empty()) {
                // An override replaces the tinted colour, the sprite's included, but keeps the
                // alpha worked out above so the letter fades with the label.
                auto found = letterColorOverrides_.find(int(i));
                if (found != letterColorOverrides_.end()) c = premultipliedColor(found->second, c.a);
            }
            // Comes after the override, so a coloured picture stays untinted even when its letter
            // has one.
            if (tintByLetters && def->coloured)
                c = premultipliedColor(Color3B::WHITE, c.a);  // emoji keep their colours
            if (c.a == 0) continue;
            const Rect& r = def->rect;
            // Pixel rectangles become 0..1 texture coordinates: an edge at 32 on a page 256 wide
            // is 0.125.
            pushQuad(corners, Vec2(r.getMinX() / pw, r.getMinY() / ph), Vec2(r.getMaxX() / pw, r.getMaxY() / ph), c);
        }
        flushTo(atlas->getPageTexture(page));
    }
}

void Label::drawDecorations(Renderer* renderer, const AffineTransform& transform, const Color4B& color) {
    using label_detail::mul255;
    const Color3B& shown = displayedColor_;
    Color4B c =
        premultipliedColor(Color3B(mul255(color.r, shown.r), mul255(color.g, shown.g), mul255(color.b, shown.b)),
                           mul255(color.a, displayedOpacity_));
    float baseline = atlas_->getBaseline() * scale_;
    // A sixteenth of the drawn font size, but at least 1: a nominal size of 48 at scale 0.5 gives
    // 1.5.
    float thickness = std::max(1.0f, atlas_->getNominalSize() * scale_ / 16.0f);
    for (const Line& line : lines_) {
        if (line.clamped || line.width <= 0) continue;
        // y runs upwards, so the baseline lies below the line's top by the font's scaled baseline
        // distance.
        float base = line.top - baseline;
        // Draws one bar centred on y over the line's width. Its corners go through the label's
        // transform, so the bar turns and scales with the text.
        auto bar = [&](float y) {
            Vertex quad[4] = {{transform.apply(Vec2(line.x, y - thickness / 2)), Vec2(), c},
                              {transform.apply(Vec2(line.x + line.width, y - thickness / 2)), Vec2(), c},
                              {transform.apply(Vec2(line.x, y + thickness / 2)), Vec2(), c},
                              {transform.apply(Vec2(line.x + line.width, y + thickness / 2)), Vec2(), c}};
            renderer->drawQuad(nullptr, blendFunc_, quad);
        };
        // The underline sits two thicknesses below the baseline. The strike sits above it by 0.3
        // of the baseline distance, which is 6 when that distance is 20.
        if (underline_) bar(base - 2 * thickness);
        if (strikethrough_) bar(base + baseline * 0.3f);
    }
}

}  // namespace engine
