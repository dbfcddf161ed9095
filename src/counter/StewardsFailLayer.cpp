/*
 * Builds the popup shown after a failed steward's challenge and reports its dismissal once through
 * a callback. create() runs init(), which keeps the callback, has the base class make the window
 * from a sprite frame's size, and then calls build() to fill it. The button, the medallion and the
 * text are placed in shares of the window's size, so they follow whatever size the frame has.
 * Releasing the button runs the callback first, then fades the popup and removes it.
 */
#include "counter/StewardsFailLayer.h"

#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/SystemInfoUtils.h"
#include "engine/actions/Actions.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Scale9Sprite.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"

namespace stewards_fail_detail {

const engine::Color3B kTextColor(79, 23, 29);
constexpr const char* kButtonNormal = "ui/greenbutton_normal";
constexpr const char* kButtonPressed = "ui/greenbutton_pressed";
// The caption rises a tenth of the button when pressed, as every factory-made button's does.
constexpr float kCaptionRaise = 0.1f;
// The button, the medallion and the text, in shares of the window's width and height.
constexpr float kButtonWidth = 0.295f, kButtonHeight = 0.165f, kButtonX = 0.5f, kButtonY = 0.207f;
constexpr float kCaptionSize = 0.45f, kCaptionBoxWidth = 0.9f, kCaptionBoxHeight = 0.8f;
constexpr float kMedallionX = 0.5f, kMedallionY = 0.71f;
constexpr float kTextX = 0.5f, kTextY = 0.46f, kTextWidth = 0.86f, kTextHeight = 0.27f;

// Gives a zero size when the frame is not in the cache, so the caller needs no null check.
engine::Size frameSize(const std::string& name) {
    const engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(name);
    return frame ? frame->getOriginalSize() : engine::Size();
}

}  // namespace stewards_fail_detail

StewardsFailLayer* StewardsFailLayer::create(const std::function<void()>& onConfirm) {
    return engine::autoreleaseIfInit(new StewardsFailLayer(),
                                     [&](StewardsFailLayer* popup) { return popup->init(onConfirm); });
}

bool StewardsFailLayer::init(const std::function<void()>& confirm) {
    onConfirm_ = confirm;
    const std::string title = I18N::translate("Try Again!", "Title for Failed Stewards Challenge popup");
    const bool built = PopupView::init(
        PopupConfig{stewards_fail_detail::frameSize(SIZE_FRAME), title, false, WINDOW_FRAME, RIBBON_FRAME});
    if (built) {
        // Fading the popup fades everything in it.
        setCascadeOpacityEnabled(true);
        // Runs after the base class has succeeded, because build() reads the window and its size;
        // after a failure there may be no window to fill.
        build();
    }
    return built;
}

void StewardsFailLayer::build() {
    namespace d = stewards_fail_detail;
    engine::ui::Scale9Sprite* window = getWindow();
    const float w = window->getContentSize().width, h = window->getContentSize().height;
    const std::string language = getGameLanguageCode(false);

    AdvButton* button = AdvButton::create(d::kButtonNormal, d::kButtonPressed, "", false, d::kCaptionRaise);
    if (button) {
        button->setName("okayButton");
        button->setScale9Enabled(true);
        // In a window of 1000 by 600 the button is 295 by 99, centred at (500, 124.2).
        button->setContentSize(engine::Size(d::kButtonWidth * w, d::kButtonHeight * h));
        button->setClickSound(CLICK_SOUND, CLICK_VOLUME);
        button->setPosition(engine::Vec2(d::kButtonX * w, d::kButtonY * h));
        button->setCascadeOpacityEnabled(true);
        // One colour serves both caption states, at full alpha; the popup's fade reaches the
        // caption through the cascade set above.
        const engine::Color4B caption(d::kTextColor, 255);
        button->setTitle(I18N::translate("Okay", "Button label to confirm restart day from beginning."),
                         getFontName(language, false), d::kCaptionSize, caption, caption, d::kCaptionBoxWidth,
                         d::kCaptionBoxHeight);
        button->setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            // Pressing, moving and cancelling are ignored; the release alone confirms.
            if (type == engine::ui::Widget::TouchEventType::ENDED) onOkayReleased();
        });
        window->addChild(button);
        okayButton_ = button;
    }

    if (engine::Sprite* medallion = engine::Sprite::create(MEDALLION)) {
        medallion->setName("medallion");
        medallion->setPosition(d::kMedallionX * w, d::kMedallionY * h);
        window->addChild(medallion);
    }

    const std::string text = applyLineBreakRules(
        I18N::translate("You didn't pass the Steward's challenge! Bake the right pizza in order to continue!",
                        "Prompt popup description"),
        language);
    if (AdvLabel* label = AdvLabel::create(getFontName(language, false), text, engine::TextHAlignment::CENTER)) {
        label->setName("text");
        // Chinese text has few or no spaces, so the label must be allowed to wrap between
        // characters or a long line could not break.
        label->setLineBreakWithoutSpace(isChineseLanguage(language));
        label->setColor(d::kTextColor);
        label->setPosition(d::kTextX * w, d::kTextY * h);
        // With the fixed box set below, a long translation gets smaller instead of spilling over
        // the button or the medallion. In a window of 1000 by 600 that box is 860 by 162.
        label->setOverflow(engine::Label::Overflow::SHRINK);
        label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        label->setDimensions(d::kTextWidth * w, d::kTextHeight * h);
        label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
        window->addChild(label);
        textLabel_ = label;
    }

    centerContent();
}

void StewardsFailLayer::onOkayReleased() {
    // The callback is taken out before it runs, so a release during the fade cannot call it twice.
    std::function<void()> confirm = std::move(onConfirm_);
    // A moved-from std::function is not guaranteed to be empty, so it is cleared by hand; the test
    // below relies on that for a second release.
    onConfirm_ = nullptr;
    // An empty callback is allowed. The popup is still used after the call, to start the fade, so
    // the callback must not destroy it.
    if (confirm) confirm();
    runAction(
        engine::Sequence::create(engine::FadeOut::create(FADE_OUT_SECONDS), engine::RemoveSelf::create(), nullptr));
}
