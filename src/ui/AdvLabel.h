#pragma once
// The text label of nearly every screen: the engine's label with a font per language and inline markup
// (see LabelMarkup). In a bitmap-font language "10 [gem]" shows a gem icon the size of one letter and
// "[color:0xEE4B2B]...[/color]" colours a run of letters; the icons and coloured runs survive later colour
// changes and are put back after every relayout. In a system-font language (Arabic) the currency tags
// become the translated currency names and other tags vanish. In Arabic, left and right alignment are
// mirrored, and a single-line system-font label takes its height from the measured line height.
//
// Callers pick the font with getFontName / getBitmapFontName for the current language and create the label
// with AdvLabel::create; the label is owned by its parent like any node.
#include <map>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "ui/LabelMarkup.h"

namespace engine {
class Sprite;
}

// The two text colours the toolkit shares with the screens.
inline const engine::Color3B kDarkTextColor(38, 18, 73);
inline const engine::Color3B kLightTextColor(240, 229, 238);

class AdvLabel : public engine::Label {
public:
    // A label in `fontFile`: a ".fnt" bitmap font (with its image offset; nullptr when the font exists but
    // cannot be read) whose lines wrap at `maxLineWidth` (0: no limit), or else a system font of that name
    // at the window's default size, laid out (maxLineWidth, 0). The text goes through the markup.
    static AdvLabel* create(const std::string& fontFile, const std::string& text,
                            engine::TextHAlignment hAlignment = engine::TextHAlignment::LEFT, int maxLineWidth = 0,
                            const engine::Vec2& imageOffset = engine::Vec2::ZERO);
    bool init() override;
    bool init(const std::string& fontFile, const std::string& text, engine::TextHAlignment hAlignment, int maxLineWidth,
              const engine::Vec2& imageOffset);

    // The icon table: markup tag -> sprite frame.
    static const std::map<std::string, std::string>& getIconTable();
    // The line height over the font size of the Arabic font, measured on the first label made while the
    // game language is Arabic (0 before).
    static float getArabicLineHeightRatio() { return arabicLineHeightRatio_; }

    // Sets the text; the markup becomes icons and coloured runs (or words, for a system font).
    void setString(const std::string& text) override;
    void setColor(const engine::Color3B& color) override;
    void updateDisplayedColor(const engine::Color3B& parentColor) override;
    void updateContent() override;

    // The bitmap-font size, and for a system-font label the system font size as well.
    virtual void setFontSize(float size);
    virtual float getFontSize() const;
    // In Arabic, left and right swap.
    void setAlignment(engine::TextHAlignment hAlignment, engine::TextVAlignment vAlignment) override;
    void setAlignment(engine::TextHAlignment hAlignment) override;
    void enableWrap(bool enable) override;
    void setDimensions(float width, float height) override;

    bool isSystemFontLabel() const { return systemFont_; }
    // The icon sprites shown now, in the order of the text.
    std::vector<engine::Sprite*> getIconSprites() const;
    const std::vector<LabelMarkup::ColorRun>& getColorRuns() const { return colorRuns_; }

protected:
    AdvLabel() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    struct PlacedIcon {
        int letterIndex = 0;
        engine::RefPtr<engine::Sprite> sprite;
    };

    static bool isArabic();
    static void measureArabicLineHeight();
    void applyColorRuns();
    void placeIcons();

    bool systemFont_ = false;
    std::vector<LabelMarkup::ColorRun> colorRuns_;
    std::vector<PlacedIcon> icons_;
    static inline float arabicLineHeightRatio_ = 0;
};
