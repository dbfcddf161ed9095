#pragma once
// Text on screen. A label lays out a UTF-8 string in a font and draws it letter by letter from a shared
// font atlas: a TrueType file, a bitmap ".fnt" font (a missing one falls back to the matching TrueType face
// at the same size), or a system font by name; FontNames maps every name the game uses onto the fonts this
// machine has. Lines break at '\n' and U+0085, and wrap at the label's width (its dimensions, else its
// maximum line width) between words, or between any two letters of Chinese, Japanese and Korean text and
// everywhere when breaking without spaces. Lines are aligned inside the dimensions; overflow can clip
// (CLAMP), shrink the text until it fits (SHRINK) or grow the height to the text (RESIZE_HEIGHT). Effects:
// a shadow (offset, colour), an outline (TrueType faces), underline and strike-through.
//
// The label lays itself out at once whenever a setting changes, so getContentSize, the line count and the
// letters are always current. Each letter can be reached as a sprite (getLetter): its colour, opacity,
// position, scale and visibility show in the drawing, and actions can run on it. Letter sprites are
// children of the label that the label draws itself.
//
// Right-to-left text (Arabic, Hebrew) is shaped a whole line at a time and cannot be reached letter by
// letter: getLetter gives nullptr for its letters. Made by the create functions; owned by its parent.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace engine {

class FontAtlas;
struct FontLetterDefinition;
class FontTTF;
class Texture2D;

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };
enum class GlyphCollection { DYNAMIC, NEHE, ASCII, CUSTOM };
enum class LabelEffect { NORMAL, OUTLINE, SHADOW, GLOW, ITALICS, BOLD, UNDERLINE, STRIKETHROUGH, ALL };

// How a TrueType label is drawn. Letters are always made on demand, so `glyphs` and `customGlyphs` only
// matter as stored settings; `distanceFieldEnabled`, `italics` and `bold` have no drawing of their own.
struct TTFConfig {
    std::string fontFilePath;
    float fontSize = 12;
    GlyphCollection glyphs = GlyphCollection::DYNAMIC;
    const char* customGlyphs = nullptr;
    bool distanceFieldEnabled = false;
    int outlineSize = 0;
    bool italics = false;
    bool bold = false;
    bool underline = false;
    bool strikethrough = false;

    TTFConfig(const std::string& filePath = "", float size = 12,
              GlyphCollection glyphCollection = GlyphCollection::DYNAMIC, const char* custom = nullptr,
              bool useDistanceField = false, int outline = 0, bool useItalics = false, bool useBold = false,
              bool useUnderline = false, bool useStrikethrough = false)
        : fontFilePath(filePath),
          fontSize(size),
          glyphs(glyphCollection),
          customGlyphs(custom),
          distanceFieldEnabled(useDistanceField),
          outlineSize(outline),
          italics(useItalics),
          bold(useBold),
          underline(useUnderline),
          strikethrough(useStrikethrough) {}
};

class Label : public Node {
public:
    enum class Overflow { NONE, CLAMP, SHRINK, RESIZE_HEIGHT };
    enum class LabelType { TTF, BMFONT, STRING_TEXTURE };  // STRING_TEXTURE: a system font

    // An empty label in the default system font.
    static Label* create();
    static Label* createWithTTF(const std::string& text, const std::string& fontFilePath, float fontSize,
                                const Size& dimensions = Size::ZERO, TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    static Label* createWithTTF(const TTFConfig& ttfConfig, const std::string& text,
                                TextHAlignment hAlignment = TextHAlignment::LEFT, int maxLineWidth = 0);
    // nullptr when the file exists but cannot be read (a missing file falls back to TrueType).
    static Label* createWithBMFont(const std::string& bmfontPath, const std::string& text,
                                   TextHAlignment hAlignment = TextHAlignment::LEFT, int maxLineWidth = 0,
                                   const Vec2& imageOffset = Vec2::ZERO);
    static Label* createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                       const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);

    bool init() override;
    ~Label() override;

    // --- font -------------------------------------------------------------------------------------------
    // Switches to a TrueType font; false (and no change) when no face can be opened.
    virtual bool setTTFConfig(const TTFConfig& ttfConfig);
    const TTFConfig& getTTFConfig() const { return ttfConfig_; }
    // Switches to a bitmap font. A file that does not exist draws with the TrueType face FontNames gives
    // its name (logged once); false when the file exists but is broken. `fontSize` 0 keeps the font's size.
    virtual bool setBMFontFilePath(const std::string& bmfontFilePath, const Vec2& imageOffset = Vec2::ZERO,
                                   float fontSize = 0);
    const std::string& getBMFontFilePath() const { return bmFontPath_; }
    // The size bitmap-font letters are drawn at, in points (the font's own size until set).
    virtual void setBMFontSize(float fontSize);
    float getBMFontSize() const;
    // Switches to a system font by name ("Arial"; FontNames maps it to a face).
    virtual void setSystemFontName(const std::string& font);
    const std::string& getSystemFontName() const { return systemFontName_; }
    virtual void setSystemFontSize(float fontSize);
    float getSystemFontSize() const { return systemFontSize_; }
    LabelType getLabelType() const { return type_; }

    // --- text -------------------------------------------------------------------------------------------
    virtual void setString(const std::string& text);
    const std::string& getString() const { return utf8Text_; }
    // Letters (code points, blanks and line breaks included).
    int getStringLength() const { return static_cast<int>(text_.size()); }
    int getStringNumLines() const { return static_cast<int>(lines_.size()); }
    // The width of each line in points, without trailing blanks (empty for an empty label).
    std::vector<float> getLinesWidth() const;
    // The width of the last line in points (0 for an empty label).
    float getLastLineWidth() const;
    // Lays the text out now (every setter calls it).
    virtual void updateContent();

    // --- colour and effects -----------------------------------------------------------------------------
    // The letters' colour; the node colour and opacity tint it further.
    virtual void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return textColor_; }
    // `offset` in points; a blur radius is accepted but not drawn.
    virtual void enableShadow(const Color4B& shadowColor = Color4B::BLACK, const Size& offset = Size(2, -2),
                              int blurRadius = 0);
    // An outline `outlineSize` points wide around TrueType letters (bitmap fonts have none of their own).
    virtual void enableOutline(const Color4B& outlineColor, int outlineSize = -1);
    virtual void enableUnderline();
    virtual void enableStrikethrough();
    // Turns every effect off.
    virtual void disableEffect();
    virtual void disableEffect(LabelEffect effect);
    bool isShadowEnabled() const { return shadowEnabled_; }
    const Size& getShadowOffset() const { return shadowOffset_; }
    const Color4B& getShadowColor() const { return shadowColor_; }
    int getOutlineSize() const { return outlineEnabled_ ? outlineSize_ : 0; }
    const Color4B& getOutlineColor() const { return outlineColor_; }
    void setBlendFunc(const BlendFunc& blendFunc) { blendFunc_ = blendFunc; }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }

    // --- layout -----------------------------------------------------------------------------------------
    // The box the text is laid out in; 0 means "as wide/high as the text".
    virtual void setDimensions(float width, float height);
    const Size& getDimensions() const { return dimensions_; }
    void setWidth(float width) { setDimensions(width, dimensions_.height); }
    void setHeight(float height) { setDimensions(dimensions_.width, height); }
    float getWidth() const { return dimensions_.width; }
    float getHeight() const { return dimensions_.height; }
    // The wrapping width when the dimensions have no width (0: no limit).
    virtual void setMaxLineWidth(float maxLineWidth);
    float getMaxLineWidth() const { return maxLineWidth_; }

    virtual void setAlignment(TextHAlignment hAlignment) { setAlignment(hAlignment, vAlignment_); }
    virtual void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    void setHorizontalAlignment(TextHAlignment hAlignment) { setAlignment(hAlignment, vAlignment_); }
    void setVerticalAlignment(TextVAlignment vAlignment) { setAlignment(hAlignment_, vAlignment); }
    TextHAlignment getTextAlignment() const { return hAlignment_; }
    TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    TextVAlignment getVerticalAlignment() const { return vAlignment_; }

    // Extra room between lines in points (negative pulls them together).
    virtual void setLineSpacing(float spacing);
    float getLineSpacing() const { return lineSpacing_; }
    // Distance between baselines in points; 0 (the default) uses the font's.
    virtual void setLineHeight(float height);
    float getLineHeight() const;
    // Extra room after every letter, in points.
    virtual void setAdditionalKerning(float space);
    float getAdditionalKerning() const { return additionalKerning_; }

    // Wrapping at the width (on by default); off, lines break only at line breaks.
    virtual void enableWrap(bool enable);
    bool isWrapEnabled() const { return wrapEnabled_; }
    virtual void setOverflow(Overflow overflow);
    Overflow getOverflow() const { return overflow_; }
    // Lets lines break between any two letters, not only at blanks (Chinese and Japanese text).
    virtual void setLineBreakWithoutSpace(bool breakWithoutSpace);
    bool isLineBreakWithoutSpace() const { return lineBreakWithoutSpace_; }
    // The factor SHRINK applied at the last layout (1 when the text fits as it is).
    float getShrinkScale() const { return shrinkScale_; }

    // --- letters ----------------------------------------------------------------------------------------
    // The sprite of the letter at `letterIndex` (a code-point index into the string), made on first use;
    // nullptr for blanks, line breaks, right-to-left text and indices out of range.
    virtual Sprite* getLetter(int letterIndex);

    // A colour that replaces the text colour and the label's own colour for one letter, for coloured runs
    // inside a text (the letter's opacity and the label's still apply). Kept until the text changes or the
    // overrides are cleared.
    void setLetterColorOverride(int letterIndex, const Color3B& color);
    void clearLetterColorOverrides() { letterColorOverrides_.clear(); }

    // --- drawing ----------------------------------------------------------------------------------------
    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

protected:
    Label();
    template <class T, class... Args>
    friend T* createAndInit(Args&&... args);

    // A letter reached through getLetter: a child the label draws itself, so its own visit draws nothing.
    class LetterSprite : public Sprite {
    public:
        static LetterSprite* create();
        void visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) override {}
    };

    // One code point after layout.
    struct Letter {
        char32_t c = 0;
        int line = -1;
        float penX = 0;                             // pen position on the line before alignment, points
        const FontLetterDefinition* def = nullptr;  // nullptr: nothing to draw
        Rect quad;                                  // where the picture is drawn in the label, points
        bool clamped = false;                       // cut away by CLAMP
    };
    struct Line {
        int first = 0, last = 0;  // letters [first, last)
        float width = 0;
        float x = 0;    // left edge after alignment
        float top = 0;  // top of the line in the label
        bool clamped = false;
    };
    // A shaped right-to-left line: its picture and where it is drawn.
    struct ShapedLine {
        std::u32string key;             // the line's text, to reuse pictures across layouts
        FontAtlas* fillFont = nullptr;  // the fonts the pictures were drawn with
        FontAtlas* outlineFont = nullptr;
        RefPtr<Texture2D> fill, outline;
        Rect fillBounds, outlineBounds;  // pixels from the pen start and the line top (y down)
        Rect fillQuad, outlineQuad;      // where they are drawn in the label, points
    };

    // The atlas the letters come from, chosen for the current font settings.
    bool resolveFont();
    void resolveOutline();
    // Points per atlas pixel before shrinking.
    float baseScale() const;
    // Breaks the text into lines at `scale` points per atlas pixel; true when it fits the dimensions
    // (no word had to be split and the lines fit the box).
    bool breakLines(float scale);
    bool breakShapedLines(float scale);
    bool fitsBox(bool splitWord, float scale) const;
    // Width in pixels of a shaped line (blanks at its end left out).
    float measureShapedLine(int first, int last);
    // The line's text split into runs of one direction, in drawing order (left to right).
    std::vector<std::pair<std::u32string, bool>> visualRuns(int first, int last) const;
    bool renderShapedPicture(FontTTF* font, const std::vector<std::pair<std::u32string, bool>>& runs,
                             RefPtr<Texture2D>& texture, Rect& bounds);
    void placeLines(float scale);
    void renderShapedLines(float scale);
    void applyClamp();
    void updateLetterSprites();
    void placeLetterSprite(size_t index);
    float textHeight(float scale) const;
    float lineHeightAt(float scale) const;
    float wrapWidth() const;
    bool usesShaping() const;

    void drawPass(Renderer* renderer, const AffineTransform& transform, FontAtlas* atlas, const Color4B& color,
                  const Vec2& offset, bool tintByLetters, bool outlinePass);
    void drawDecorations(Renderer* renderer, const AffineTransform& transform, const Color4B& color);

    LabelType type_ = LabelType::STRING_TEXTURE;
    TTFConfig ttfConfig_;
    std::string bmFontPath_;
    Vec2 bmImageOffset_;
    float bmFontSize_ = 0;     // 0: the font's own size
    bool bmFallback_ = false;  // the bitmap font is missing and draws with TrueType
    std::string systemFontName_;
    float systemFontSize_ = 12;

    RefPtr<FontAtlas> atlas_;
    RefPtr<FontTTF> outlineAtlas_;

    std::string utf8Text_;
    std::u32string text_;
    std::vector<Letter> letters_;
    std::vector<RefPtr<LetterSprite>> sprites_;  // by letter index, made by getLetter (children of the label)
    std::unordered_map<int, Color3B> letterColorOverrides_;  // by letter index
    std::vector<Line> lines_;
    std::vector<ShapedLine> shapedLines_;
    bool shaped_ = false;
    float scale_ = 1;  // points per atlas pixel at the last layout (shrink included)
    float shrinkScale_ = 1;
    float textWidth_ = 0;  // widest line at the last layout

    Color4B textColor_ = Color4B::WHITE;
    bool shadowEnabled_ = false;
    Color4B shadowColor_ = Color4B::BLACK;
    Size shadowOffset_{2, -2};
    bool outlineEnabled_ = false;
    Color4B outlineColor_ = Color4B::BLACK;
    int outlineSize_ = 0;
    bool underline_ = false, strikethrough_ = false;
    BlendFunc blendFunc_ = BlendFunc::ALPHA_PREMULTIPLIED;

    Size dimensions_;
    float maxLineWidth_ = 0;
    TextHAlignment hAlignment_ = TextHAlignment::LEFT;
    TextVAlignment vAlignment_ = TextVAlignment::TOP;
    float lineSpacing_ = 0;
    float lineHeight_ = 0;
    float additionalKerning_ = 0;
    bool wrapEnabled_ = true;
    Overflow overflow_ = Overflow::NONE;
    bool lineBreakWithoutSpace_ = false;

    // Reused between frames so drawing allocates nothing.
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
};

}  // namespace engine
