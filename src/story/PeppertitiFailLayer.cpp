/*
 * Shows a one-page popup with a picture, a reminder and a single button, and fades out when that
 * button is released. init stores the callback, sets up the frame and lets buildContent fill the
 * window by fractions of its size. The button leads to acknowledge(), which runs the callback
 * first and then fades and removes the layer, so what the callback starts can overlap with the
 * fade.
 */
#include "story/PeppertitiFailLayer.h"

#include <string>

#include "core/I18nUtils.h"
#include "story/StoryPopupScene.h"
#include "core/LanguageUtils.h"
#include "core/SystemInfoUtils.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"

namespace peppertiti_fail_detail {
const engine::Color3B kText(79, 23, 29);
constexpr float kFadeSeconds = 0.5f;

using story_popup_scene::frameSize;
}  // namespace peppertiti_fail_detail

PeppertitiFailLayer* PeppertitiFailLayer::create(const std::function<void()>& onOkay) {
    return engine::createAndInit<PeppertitiFailLayer>(onOkay);
}

bool PeppertitiFailLayer::init(const std::function<void()>& onOkay) {
    onOkay_ = onOkay;
    const PopupConfig config{peppertiti_fail_detail::frameSize("ui/frames/stewards_frame"),
                             I18N::translate("Try Again!", "Title for Failed Stewards Challenge popup"), false,
                             WINDOW_FRAME, RIBBON_FRAME};
    if (!PopupView::init(config)) return false;
    setName("peppertitiFail");
    // Lets the fade in acknowledge() reach the children; otherwise it would change the opacity of
    // the layer alone. The button gets the same setting for its own parts.
    setCascadeOpacityEnabled(true);
    buildContent();
    return true;
}

void PeppertitiFailLayer::buildContent() {
    namespace d = peppertiti_fail_detail;
    engine::ui::Scale9Sprite* window = getWindow();
    const float W = window->getContentSize().width, H = window->getContentSize().height;
    const std::string language = getGameLanguageCode(false);
    if (AdvButton* okay = AdvButton::create("ui/greenbutton_normal", "ui/greenbutton_pressed", "")) {
        okay->setScale9Enabled(true);
        okay->setContentSize(engine::Size(0.295f * W, 0.165f * H));
        // In a window 1000 high the button covers about 125 to 290 and the text box below covers
        // 325 to 595, so the two do not touch.
        okay->setPosition(engine::Vec2(0.5f * W, 0.207f * H));
        okay->setCascadeOpacityEnabled(true);
        okay->setClickSound(CLICK_SOUND, CLICK_VOLUME);
        const engine::Color4B colour(d::kText, 255);
        okay->setTitle(I18N::translate("Okay", "Button label to confirm restart day from beginning."),
                       getBitmapFontName(language, false), 0.5f, colour, colour);
        okay->setName("okay");
        okay->setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            if (type == engine::ui::Widget::TouchEventType::ENDED) acknowledge();
        });
        window->addChild(okay);
    }
    if (engine::Sprite* picture = engine::Sprite::create("pepglasses.ccz")) {
        picture->setName("peppertiti");
        picture->setPosition(0.5f * W, 0.71f * H);
        window->addChild(picture);
    }
    const std::string text =
        applyLineBreakRules(I18N::translate("You didn't help Peppertiti!\nBake the right pizza in order to continue!",
                                            "Prompt popup description"),
                            language);
    if (AdvLabel* label = AdvLabel::create(getFontName(language, false), text, engine::TextHAlignment::CENTER)) {
        label->setName("text");
        // Chinese is written without spaces between words, so a line must be allowed to break
        // between characters; otherwise long text could not wrap inside the box.
        label->setLineBreakWithoutSpace(isChineseLanguage(language));
        label->setColor(d::kText);
        label->setDimensions(0.86f * W, 0.27f * H);
        label->setOverflow(engine::Label::Overflow::SHRINK);
        label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
        label->setPosition(0.5f * W, 0.46f * H);
        window->addChild(label);
    }
    centerContent();
}

void PeppertitiFailLayer::acknowledge() {
    // The button can still be pressed during the fade; the flag keeps a second press from running
    // the callback or starting another fade.
    if (acknowledged_) return;
    acknowledged_ = true;
    if (onOkay_) onOkay_();
    // Drops whatever the callback captured now, rather than holding it until the layer is
    // destroyed after the fade.
    onOkay_ = nullptr;
    // The sequence removes the layer after the half-second fade. The final nullptr ends the
    // argument list and must stay last.
    runAction(engine::Sequence::create(engine::FadeOut::create(peppertiti_fail_detail::kFadeSeconds),
                                       engine::RemoveSelf::create(), nullptr));
}
