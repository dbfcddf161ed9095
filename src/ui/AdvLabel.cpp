/*
 * Builds a label whose text passes through the markup first, then keeps the resulting icons and
 * coloured runs attached to the engine's letters. The kind of font is settled once in init and
 * steers the text, size and dimension calls after it: a bitmap font yields icon sprites and colour
 * runs, a system font only plain words. Both lists hold letter indexes into the converted text, so
 * setString empties them before filling them again. Colour changes reapply the runs and icons,
 * while a relayout moves only the icons. The Arabic line height ratio is shared by all labels and
 * has to be measured before a single-line height is worked out from it.
 */
#include "ui/AdvLabel.h"

#include "core/LanguageUtils.h"
#include "core/SystemInfoUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"

namespace adv_label_detail {

// A system-font label's size is this many points on a 1024-point-wide window, in proportion elsewhere.
constexpr float kSystemFontSize = 32.0f;
constexpr float kReferenceWindowWidth = 1024.0f;
// The Arabic letter ghain, whose height gives the font's line height.
constexpr const char* kArabicMeasureLetter = "\xEF\xBB\x8D";

// The length test comes first because the sizes are unsigned: a text shorter than the ending would
// wrap round in the subtraction.
bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

engine::TextHAlignment mirrored(engine::TextHAlignment alignment) {
    switch (alignment) {
    case engine::TextHAlignment::LEFT: return engine::TextHAlignment::RIGHT;
    case engine::TextHAlignment::RIGHT: return engine::TextHAlignment::LEFT;
    case engine::TextHAlignment::CENTER: break;
    }
    return alignment;
}

}  // namespace adv_label_detail

// Keys are the bare tag names, without brackets, and two tags may share a picture, as "time" and
// "timer" do. The table is built on the first call and shared from then on.
const std::map<std::string, std::string>& AdvLabel::getIconTable() {
    static const std::map<std::string, std::string> table = {
        {"gem", "ui/gem_icon"},
        {"money", "ui/money_icon_2"},
        {"coin", "ui/coin_icon"},
        {"conversion_arrow", "ui/conversion_arrow"},
        {"watch", "ui/watch_icon"},
        {"lightning", "ui/lightning_icon"},
        {"restore", "ui/buttonicons_restore_night"},
        {"time", "ui/time_icon"},
        {"refresh", "ui/refresh_icon"},
        {"skip", "ui/skip_icon"},
        {"timer", "ui/time_icon"},
        {"unchecked_box", "ui/checkmark_box"},
        {"checked_box", "ui/checkmark_box_checked"},
        {"checkmark", "ui/small-green-check-mark"},
        {"crown", "ui/crown_icon"},
        {"leaf", "ui/autumn_leaf_icon"},
        {"pass_token", "ui/zuzuz_pass_token"},
        {"gold_icon", "ui/gold_icon"},
        {"medal_icon", "ui/medal_icon"},
        {"gift_icon", "ui/gift_icon"},
        {"clover", "ui/label_icon_clover"},
        {"egg", "ui/label_icon_egg"},
        {"earth", "ui/label_icon_earth"},
        {"flower", "ui/label_icon_flower"},
        {"paper_wheel", "ui/label_icon_paper_wheel"},
        {"palm", "ui/label_icon_palm"},
        {"energy_elixir", "Vererov Edad Popup/energy_icon"},
    };
    return table;
}

AdvLabel* AdvLabel::create(const std::string& fontFile, const std::string& text, engine::TextHAlignment hAlignment,
                           int maxLineWidth, const engine::Vec2& imageOffset) {
    return engine::createAndInit<AdvLabel>(fontFile, text, hAlignment, maxLineWidth, imageOffset);
}

bool AdvLabel::init() {
    if (!Label::init()) return false;
    // A ratio of 0 means not measured yet, so the work is done once, and tried again by the next
    // label if the probe could not be made.
    if (isArabic() && arabicLineHeightRatio_ == 0) measureArabicLineHeight();
    return true;
}

bool AdvLabel::init(const std::string& fontFile, const std::string& text, engine::TextHAlignment hAlignment,
                    int maxLineWidth, const engine::Vec2& imageOffset) {
    if (!init()) return false;
    // The alignment as given: mirroring applies to later setAlignment calls.
    Label::setAlignment(hAlignment, getVerticalAlignment());
    if (adv_label_detail::endsWith(fontFile, ".fnt")) {
        if (!setBMFontFilePath(fontFile, imageOffset)) return false;
        setMaxLineWidth(float(maxLineWidth));
    } else {
        // Set before the calls below, since setDimensions and setString both branch on it.
        systemFont_ = true;
        setSystemFontName(fontFile);
        setDimensions(float(maxLineWidth), 0);
        const float windowWidth = engine::Director::getInstance()->getWinSize().width;
        // A window 2048 points wide gives 32 * 2048 / 1024 = 64, one 512 wide gives 16.
        setSystemFontSize(adv_label_detail::kSystemFontSize * windowWidth / adv_label_detail::kReferenceWindowWidth);
    }
    setString(text);
    return true;
}

bool AdvLabel::isArabic() { return isArabicLanguage(getGameLanguageCode(false)); }

// The probe is a plain engine label, so making it does not come back here through AdvLabel::init.
// A height of 48 at size 32 gives a ratio of 1.5.
void AdvLabel::measureArabicLineHeight() {
    engine::RefPtr<engine::Label> probe(engine::Label::createWithSystemFont(
        adv_label_detail::kArabicMeasureLetter, getFontName("ar", false), adv_label_detail::kSystemFontSize));
    if (!probe) return;
    arabicLineHeightRatio_ = probe->getContentSize().height / adv_label_detail::kSystemFontSize;
}

// --- text and markup --------------------------------------------------------------------------------------

void AdvLabel::setString(const std::string& text) {
    // Letters coloured by the old text get their own colour back; the old icons go.
    for (const LabelMarkup::ColorRun& run : colorRuns_) {
        // A run covers first up to, but not including, first + count: first 3 and count 2 means
        // letters 3 and 4.
        for (int i = run.first; i < run.first + run.count; ++i) {
            if (engine::Sprite* letter = getLetter(i)) {
                letter->setColor(engine::Color3B::WHITE);
                letter->setOpacity(255);
            }
        }
    }
    clearLetterColorOverrides();
    // An icon may already have left the label, for instance after removeAllChildren; the held
    // reference keeps it valid for this check.
    for (PlacedIcon& icon : icons_)
        if (icon.sprite->getParent() == this) removeChild(icon.sprite.get());
    colorRuns_.clear();
    icons_.clear();

    if (systemFont_) {
        Label::setString(LabelMarkup::forSystemFont(text));
        return;
    }
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    LabelMarkup markup = LabelMarkup::forBitmapFont(text, [frames](const std::string& tag) {
        const auto& table = getIconTable();
        auto found = table.find(tag);
        // An unknown tag and a known one whose frame is not in the cache get the same answer, an
        // empty name.
        if (found == table.end() || !frames->getSpriteFrameByName(found->second)) return std::string();
        return found->second;
    });
    colorRuns_ = std::move(markup.colorRuns);
    for (const LabelMarkup::Icon& icon : markup.icons) {
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(icon.frameName);
        if (!sprite) continue;
        sprite->setCascadeOpacityEnabled(true);
        addChild(sprite);
        icons_.push_back({icon.letterIndex, sprite});
    }
    // The base call is deliberate: the override would parse again and clear the lists just filled.
    // Runs and icons are already stored, so a relayout started from here finds those of the new
    // text.
    Label::setString(markup.text);
    applyColorRuns();
}

void AdvLabel::applyColorRuns() {
    for (const LabelMarkup::ColorRun& run : colorRuns_) {
        const engine::Color3B rgb(run.color.r, run.color.g, run.color.b);
        // Stops at the end of the text: a run of 5 from letter 8 in a text of 10 colours letters 8
        // and 9. The override carries only RGB, so the run's alpha goes to the letter's opacity.
        for (int i = run.first; i < run.first + run.count && i < getStringLength(); ++i) {
            setLetterColorOverride(i, rgb);
            if (engine::Sprite* letter = getLetter(i)) letter->setOpacity(run.color.a);
        }
    }
    placeIcons();
}

void AdvLabel::placeIcons() {
    for (PlacedIcon& icon : icons_) {
        engine::Sprite* letter = getLetter(icon.letterIndex);
        const float iconWidth = icon.sprite->getContentSize().width;
        // Hidden rather than removed, so a later relayout that has the letter again can show the
        // icon. The width test also guards the division below.
        if (!letter || iconWidth <= 0) {
            icon.sprite->setVisible(false);
            continue;
        }
        icon.sprite->setVisible(true);
        // The icon ends up as wide as its drawn letter: a letter 20 wide at scale 0.5 and a
        // picture 40 wide give 20 / 40 * 0.5 = 0.25, so both are 10 wide.
        icon.sprite->setScale(letter->getContentSize().width / iconWidth * letter->getScale());
        icon.sprite->setPosition(letter->getPosition());
    }
}

// Icons hidden by placeIcons are listed too. The label keeps ownership, and the next setString
// drops these sprites.
std::vector<engine::Sprite*> AdvLabel::getIconSprites() const {
    std::vector<engine::Sprite*> sprites;
    for (const PlacedIcon& icon : icons_) sprites.push_back(icon.sprite.get());
    return sprites;
}

void AdvLabel::setColor(const engine::Color3B& color) {
    Label::setColor(color);
    applyColorRuns();
}

void AdvLabel::updateDisplayedColor(const engine::Color3B& parentColor) {
    Label::updateDisplayedColor(parentColor);
    applyColorRuns();
}

void AdvLabel::updateContent() {
    Label::updateContent();
    // Letters move on every relayout; the icons follow them.
    placeIcons();
}

// --- size and layout --------------------------------------------------------------------------------------

void AdvLabel::setFontSize(float size) {
    setBMFontSize(size);
    if (systemFont_) setSystemFontSize(size);
}

float AdvLabel::getFontSize() const { return systemFont_ ? getSystemFontSize() : getBMFontSize(); }

void AdvLabel::setAlignment(engine::TextHAlignment hAlignment, engine::TextVAlignment vAlignment) {
    // Swaps on every call, so in Arabic an alignment read back from the label and passed in again
    // is turned round.
    if (isArabic()) hAlignment = adv_label_detail::mirrored(hAlignment);
    Label::setAlignment(hAlignment, vAlignment);
}

// Leaves the mirroring to the overload above; swapping here as well would cancel it.
void AdvLabel::setAlignment(engine::TextHAlignment hAlignment) { setAlignment(hAlignment, getVerticalAlignment()); }

// A height other than 0 is kept as given. For a single line at size 40 with a ratio of 1.5, a
// height of 0 becomes 60; while nothing has been measured it stays 0.
void AdvLabel::setDimensions(float width, float height) {
    // A single line of Arabic takes the height of one line of its font.
    if (systemFont_ && height == 0 && !isWrapEnabled()) height = getFontSize() * arabicLineHeightRatio_;
    Label::setDimensions(width, height);
}

void AdvLabel::enableWrap(bool enable) {
    // Wrapping still counts as on at this point, so setDimensions would not fill in a height of 0
    // itself; the line height is passed explicitly.
    if (systemFont_ && !enable && isWrapEnabled() && getDimensions().width > 0)
        setDimensions(getDimensions().width, getFontSize() * arabicLineHeightRatio_);
    Label::enableWrap(enable);
}
