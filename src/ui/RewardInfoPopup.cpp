/*
 * Puts together a window of four parts: a title, a picture from the reward sheet, a description
 * and a shared footnote. create() runs initInfo, which takes hold of the sheet first because the
 * picture's frame comes from it, then sizes the window and places each part in fractions of that
 * size. A part that cannot be made is left out and the popup still opens; only a failure of the
 * base window makes initInfo return false. The destructor ends the hold on the sheet.
 */
#include "ui/RewardInfoPopup.h"

#include "core/CSVManager.h"
#include "core/LanguageUtils.h"
#include "core/SystemInfoUtils.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "game/SheetHolds.h"
#include "ui/AdvLabel.h"
#include "ui/CustomizedPopupLayer.h"

namespace reward_info_popup_detail {
// Font sizes in window heights.
constexpr float kTitleFont = 0.13f, kDescriptionFont = 0.07f, kFootnoteFont = 0.055f;

// Gives the labels of this window their common font and colour. Returns null when no label can be
// made, which the callers take as leaving that part out.
AdvLabel* makeInfoLabel(const std::string& text, float fontSize, engine::TextHAlignment alignment) {
    AdvLabel* label = AdvLabel::create(getFontName(getGameLanguageCode(false), false), text, alignment);
    if (!label) return nullptr;
    label->setColor(CustomizedPopupLayer::TEXT_COLOR);
    label->setFontSize(fontSize);
    return label;
}
}  // namespace reward_info_popup_detail

RewardInfoPopup* RewardInfoPopup::create(const std::string& image, const std::string& title,
                                         const std::string& description) {
    return engine::autoreleaseIfInit(
        new RewardInfoPopup(), [&](RewardInfoPopup* popup) { return popup->initInfo(image, title, description); });
}

RewardInfoPopup::~RewardInfoPopup() {
    // The flag keeps loads and unloads paired: a popup that never reached initInfo has nothing to
    // give back.
    if (sheetLoaded_) SheetHolds::getInstance()->unload(SHEET);
}

bool RewardInfoPopup::initInfo(const std::string& image, const std::string& title, const std::string& description) {
    namespace d = reward_info_popup_detail;
    // Loaded before anything can fail: the destructor gives it back either way.
    SheetHolds::getInstance()->load(SHEET);
    sheetLoaded_ = true;

    const engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(SIZE_FRAME);
    // Without the frame the size is zero, and whether the popup can still be made is up to
    // PopupView::init.
    const engine::Size size = frame ? frame->getOriginalSize() : engine::Size();
    if (!PopupView::init(PopupConfig{size, "", true, WINDOW_FRAME, RIBBON_FRAME})) return false;
    setCascadeOpacityEnabled(true);
    engine::ui::Scale9Sprite* window = getWindow();
    const float W = size.width, H = size.height;

    if (AdvLabel* label = d::makeInfoLabel(title, d::kTitleFont * H, engine::TextHAlignment::CENTER)) {
        label->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
        // The anchor is the top edge, so the title hangs down from here: in a window 600 high it
        // starts at 564 with a font size of 78.
        label->setPosition(0.5f * W, 0.94f * H);
        label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
        label->enableWrap(false);
        // With wrapping off, a long title gets smaller to fit 0.8 of the width instead of running
        // onto a second line.
        label->setOverflow(engine::Label::Overflow::SHRINK);
        label->setDimensions(0.8f * W, 0);
        label->setName("rewardTitle");
        window->addChild(label);
    }
    // `image` is the bare kind; the sheet's name in front makes the full frame name.
    if (engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(std::string(SHEET) + "/" + image)) {
        picture->setPosition(0.15f * W, 0.53f * H);
        picture->setName("picture");
        window->addChild(picture);
    }
    if (AdvLabel* label = d::makeInfoLabel(description, d::kDescriptionFont * H, engine::TextHAlignment::LEFT)) {
        label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        // Anchored at its left edge, level with the picture: in a window 1000 wide the text runs
        // from 280 to 930, beside the picture centred at 150. It wraps, and its centre stays put
        // however many lines it takes.
        label->setPosition(0.28f * W, 0.53f * H);
        label->setAlignment(engine::TextHAlignment::LEFT, engine::TextVAlignment::CENTER);
        label->enableWrap(true);
        label->setDimensions(0.65f * W, 0);
        label->setName("description");
        window->addChild(label);
    }
    const std::string footnote = CSVManager::getInstance()->getMiscLine("reward_description_session");
    if (AdvLabel* label = d::makeInfoLabel(footnote, d::kFootnoteFont * H, engine::TextHAlignment::CENTER)) {
        // Anchored at the bottom edge, so a footnote of several lines grows upwards and keeps its
        // distance from the window's border.
        label->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        label->setPosition(0.5f * W, 0.08f * H);
        label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
        label->enableWrap(true);
        label->setDimensions(0.9f * W, 0);
        label->setName("footnote");
        window->addChild(label);
    }
    return true;
}
