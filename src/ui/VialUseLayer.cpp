/*
 * Builds a popup that asks one yes-or-no question and reports one answer. The bottle, the question
 * and the buttons each run their own action from the moment they are built, so the order in which
 * they appear rests only on the delays agreeing with each other. Both buttons lead to the same
 * answer method, which lets the first press through, calls the callback and takes the popup off
 * its parent.
 */
#include "ui/VialUseLayer.h"

#include <string>
#include <utility>

#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/SystemInfoUtils.h"
#include "engine/actions/Actions.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"

namespace vial_use_detail {
// The popups' common text colour.
const engine::Color3B kTextColor(92, 24, 56);
constexpr float kWindowWidth = 0.8f, kWindowHeight = 0.9f;
// Seconds. The three bottle steps add up to 1.0, which is kQuestionDelay: the question starts to
// fade in just as the bottle stops rising. Change them together.
constexpr float kBottleFade = 0.25f, kBottleRest = 0.5f, kBottleRise = 0.25f;
constexpr float kQuestionDelay = 1.0f, kQuestionFade = 0.25f;
constexpr float kAnswerFade = 0.25f;
constexpr float kButtonWidthInHeights = 2.3f, kButtonY = 0.19f;
constexpr float kYesX = 0.28f, kNoX = 0.72f;
constexpr float kCaptionHeight = 0.45f;

// The frame's original size, or a default-made Size when the cache has no such frame, so callers
// can compute with it without a null check.
engine::Size frameSize(const std::string& name) {
    const engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(name);
    return frame ? frame->getOriginalSize() : engine::Size();
}
}  // namespace vial_use_detail

// The lambda moves from the local parameter by reference, so it has to run before create returns.
VialUseLayer* VialUseLayer::create(AnswerCallback onAnswer) {
    return engine::autoreleaseIfInit(new VialUseLayer(),
                                     [&](VialUseLayer* popup) { return popup->initWithCallback(std::move(onAnswer)); });
}

bool VialUseLayer::initWithCallback(AnswerCallback onAnswer) {
    namespace d = vial_use_detail;
    onAnswer_ = std::move(onAnswer);
    const engine::Size frame = d::frameSize(SIZE_FRAME);
    const engine::Size size(d::kWindowWidth * frame.width, d::kWindowHeight * frame.height);
    // The base has to be set up first: buildContents measures and fills the window it provides.
    if (!PopupView::init(PopupConfig{size, "", false, WINDOW_FRAME, RIBBON_FRAME})) return false;
    setName("vialUse");
    // Lets a fade of the whole popup reach its contents.
    setCascadeOpacityEnabled(true);
    buildContents();
    return true;
}

void VialUseLayer::buildContents() {
    namespace d = vial_use_detail;
    engine::ui::Scale9Sprite* window = getWindow();
    const float w = window->getContentSize().width, h = window->getContentSize().height;
    const std::string language = getGameLanguageCode(false);

    if (engine::Sprite* bottle = engine::Sprite::createWithSpriteFrameName(BOTTLE_FRAME)) {
        bottle->setName("bottle");
        bottle->setPosition(0.5f * w, 0.5f * h);
        bottle->setOpacity(0);
        // Starts in the middle and rises to 0.7 of the height, which clears the space for the
        // question centred at 0.42.
        bottle->runAction(engine::Sequence::create(
            engine::FadeIn::create(d::kBottleFade), engine::DelayTime::create(d::kBottleRest),
            engine::MoveTo::create(d::kBottleRise, engine::Vec2(0.5f * w, 0.7f * h)), nullptr));
        window->addChild(bottle);
    }

    const std::string question = I18N::translate("Use the dust to enhance your pizza?",
                                                 "Description for player to choose to or not to use the dust.");
    if (AdvLabel* label =
            AdvLabel::create(getFontName(language, false), question, engine::TextHAlignment::CENTER, int(0.65f * w))) {
        label->setName("question");
        label->setFontSize(0.06f * h);
        label->setMaxLineWidth(0.65f * w);
        label->setColor(d::kTextColor);
        label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        label->setPosition(0.5f * w, 0.42f * h);
        label->setOpacity(0);
        label->runAction(engine::Sequence::create(engine::DelayTime::create(d::kQuestionDelay),
                                                  engine::FadeIn::create(d::kQuestionFade), nullptr));
        window->addChild(label);
    }

    yesButton = makeAnswerButton(true);
    noButton = makeAnswerButton(false);
}

AdvButton* VialUseLayer::makeAnswerButton(bool yes) {
    namespace d = vial_use_detail;
    engine::ui::Scale9Sprite* window = getWindow();
    const float w = window->getContentSize().width, h = window->getContentSize().height;
    const char* normal = yes ? "ui/greenbutton_normal" : "ui/redbutton_normal";
    const char* pressed = yes ? "ui/greenbutton_pressed" : "ui/redbutton_pressed";
    AdvButton* button = AdvButton::create(normal, pressed, normal);
    if (!button) return nullptr;
    button->setName(yes ? "yes" : "no");
    button->setScale9Enabled(true);
    // The size follows the normal picture's height: a picture 50 high gives a button 115 x 50,
    // whatever the picture's own width.
    const float height = d::frameSize(normal).height;
    button->setContentSize(engine::Size(d::kButtonWidthInHeights * height, height));
    button->setPosition((yes ? d::kYesX : d::kNoX) * w, d::kButtonY * h);
    // Without this the caption would not follow the button's fade.
    button->setCascadeOpacityEnabled(true);
    const std::string caption =
        yes ? I18N::translate("Yes", "Button Label for Vial Use") : I18N::translate("No", "Button Label for Vial Use");
    const engine::Color4B color(d::kTextColor, 255);
    button->setTitle(caption, getBitmapFontName(getGameLanguageCode(false), false), d::kCaptionHeight, color, color);
    button->setClickSound(CLICK_SOUND, CLICK_VOLUME);
    button->updateLayout();
    // Hidden buttons take no touches: the answers only count once they can be seen.
    button->setVisible(false);
    button->setOpacity(0);
    // Show comes before the fade while the opacity is still 0, so the button does not flash up. It
    // can be pressed from 1.75 s, and is fully opaque at 2.0 s.
    button->runAction(engine::Sequence::create(engine::DelayTime::create(ANSWERS_DELAY), engine::Show::create(),
                                               engine::FadeIn::create(d::kAnswerFade), nullptr));
    // Only a touch that ends on the button counts as an answer; the other touch events are
    // ignored.
    button->setClickCallback([this, yes](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED) answer(yes);
    });
    window->addChild(button);
    return button;
}

void VialUseLayer::answer(bool use) {
    // Set before the callback runs, so a press on the other button, or a call back into this
    // method, cannot report a second answer.
    if (answered_) return;
    answered_ = true;
    // Keep the popup alive through the callback, which may touch the scene it sits in.
    engine::RefPtr<VialUseLayer> self(this);
    if (onAnswer_) onAnswer_(use);
    removeFromParent();
}
