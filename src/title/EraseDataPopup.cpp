/*
 * Asks whether the save should be erased and reports the choice to the opener as a bool; it erases
 * nothing itself. buildContent places a red text with its own touch listener, a green button and
 * the message. Both choices go through answer, which lets the first one pass, calls the callback
 * and then closes the popup by its close button. Escape clicks that same close button directly, so
 * the callback is not called.
 */
#include "title/EraseDataPopup.h"

#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/SystemInfoUtils.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/services/Director.h"
#include "ui/CustomizedPopupLayer.h"
#include "ui/PopupParts.h"

namespace erase_popup_detail {
const engine::Color3B kEraseRed(255, 84, 81);
}

EraseDataPopup* EraseDataPopup::create(const std::function<void(bool)>& callback) {
    return engine::createAndInit<EraseDataPopup>(callback);
}

EraseDataPopup::~EraseDataPopup() {
    // The listener's callbacks hold a plain this and must not stay registered once the popup is
    // gone.
    if (eraseListener_)
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(eraseListener_.get());
}

bool EraseDataPopup::init(const std::function<void(bool)>& callback) {
    const engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(kFrame);
    // The size of the frame image, or 560 by 360 if the image is missing.
    const engine::Size size = frame ? frame->getOriginalSize() : engine::Size(560, 360);
    if (!PopupView::init(PopupConfig{size, "", true, WINDOW_FRAME, RIBBON_FRAME})) return false;
    setName("eraseData");
    callback_ = callback;
    setCascadeOpacityEnabled(true);
    buildContent();
    return true;
}

void EraseDataPopup::buildContent() {
    engine::ui::Scale9Sprite* window = getWindow();
    const float w = window->getContentSize().width, h = window->getContentSize().height;
    const std::string font = popup_parts::regularFont();

    eraseLabel_ =
        AdvLabel::create(font, I18N::translate("Erase", "Button label to confirm erasing the player's save file"),
                         engine::TextHAlignment::CENTER);
    if (eraseLabel_) {
        eraseLabel_->setName("eraseAnswer");
        eraseLabel_->setFontSize(0.058f * w);
        eraseLabel_->setColor(erase_popup_detail::kEraseRed);
        eraseLabel_->enableUnderline();
        eraseLabel_->setPosition(engine::Vec2(0.5f * w, 0.19f * h));
        eraseLabel_->setCascadeOpacityEnabled(true);
        window->addChild(eraseLabel_.get(), 1);
        eraseListener_ = engine::EventListenerTouchOneByOne::create();
        eraseListener_->setSwallowTouches(true);
        // The answer is given as soon as the touch lands, with no wait for the release. A touch
        // outside the text returns false and stays free for other listeners.
        eraseListener_->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
            if (isClosing() || answered_) return false;
            const engine::Vec2 point = getWindow()->convertToNodeSpace(touch->getLocation());
            if (!eraseLabel_->getBoundingBox().containsPoint(point)) return false;
            answer(false);
            return true;
        };
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(eraseListener_.get(), eraseLabel_.get());
    }

    keepButton_ =
        popup_parts::makeButton("ui/greenbutton_normal", "ui/greenbutton_pressed", engine::Size(0.34f * w, 0.1292f * w),
                                I18N::translate("Keep", "Button label to cancel the erasure the player's save file"),
                                popup_parts::darkCaption(), 0.45f, 0.9f, 0.8f);
    if (keepButton_) {
        keepButton_->setName("keepButton");
        keepButton_->setPosition(engine::Vec2(0.5f * w, 0.429f * h));
        keepButton_->setCascadeOpacityEnabled(true);
        keepButton_->setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            if (type != engine::ui::Widget::TouchEventType::ENDED) return;
            // Disabled before the answer goes out, so a quick second press finds a dead button
            // while the popup closes.
            keepButton_->setEnabled(false);
            answer(true);
        });
        window->addChild(keepButton_.get(), 1);
    }

    const std::string language = getGameLanguageCode(false);
    const std::string text =
        applyLineBreakRules(I18N::translate("Are you sure you want to erase your save file?",
                                            "Confirmation dialog for erasing the player's save file"),
                            language);
    message_ = AdvLabel::create(font, text, engine::TextHAlignment::CENTER);
    if (message_) {
        message_->setName("eraseMessage");
        message_->setColor(CustomizedPopupLayer::TEXT_COLOR);
        message_->setScale(0.7f);
        // The label is drawn at a scale of 0.7, so its box is divided by 0.7 to come out right on
        // screen: in a window 560 wide it is 680 in its own units and 476 as shown.
        message_->setDimensions(0.85f * w / 0.7f, 0.31f * h / 0.7f);
        message_->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
        // A long translation gets smaller letters instead of running out of the box towards the
        // button.
        message_->setOverflow(engine::Label::Overflow::SHRINK);
        message_->setPosition(engine::Vec2(0.5f * w, 0.695f * h));
        window->addChild(message_.get(), 1);
    }
}

void EraseDataPopup::answer(bool keep) {
    if (answered_ || isClosing()) return;
    // Set before the callback runs, so a callback that leads back here cannot answer twice. The
    // opener hears the choice first and the popup closes after it.
    answered_ = true;
    if (callback_) callback_(keep);
    if (AdvButton* close = getCloseButton()) close->performClick();
}

void EraseDataPopup::onKeyPressed(engine::EventKeyboard::KeyCode key, engine::Event* event) {
    if (key != engine::EventKeyboard::KeyCode::KEY_ESCAPE) return;
    // The key ends here, so listeners further down do not act on the same Escape.
    if (event) event->stopPropagation();
    if (AdvButton* close = getCloseButton()) close->performClick();
}
