/*
 * Builds the labels, buttons, toasts and scene pushes that several social screens share, as free
 * functions whose only lasting data are two constant colours. The builders hand back null when the
 * engine object can't be made, so callers test the result. A button made here takes its callback
 * from onRelease, so its action runs on release alone. visitPlayer picks one of two scene builders
 * and leaves the building to a lambda handed to the fade.
 */
#include "social/SocialLayerParts.h"

#include "core/CSVManager.h"
#include "core/I18nUtils.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/services/Director.h"
#include "game/ScreenLinks.h"
#include "social/FriendView.h"
#include "ui/AdvLabel.h"
#include "ui/FadeTransitionScene.h"
#include "ui/FloatingTextLayer.h"
#include "ui/PopupParts.h"

namespace social_parts {

const engine::Color3B& textColour() {
    static const engine::Color3B colour{79, 23, 29};
    return colour;
}

const engine::Color4B& captionColour() {
    // The same red, green and blue as textColour() with full alpha; change both together to keep
    // captions and labels alike.
    static const engine::Color4B colour{79, 23, 29, 255};
    return colour;
}

engine::Size frameSize(const std::string& frame, const engine::Size& fallback) {
    engine::SpriteFrame* found = engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(frame);
    return found ? found->getOriginalSize() : fallback;
}

AdvLabel* makeLabel(const std::string& text, float height, const engine::Color3B& colour) {
    AdvLabel* label = AdvLabel::create(popup_parts::regularFont(), text);
    if (!label) return nullptr;
    label->setFontSize(height);
    label->setColor(colour);
    return label;
}

void toastLine(const std::string& key) { FloatingTextLayer::show(CSVManager::getInstance()->getMiscLine(key)); }

void toastTooShort() { FloatingTextLayer::show(I18N::translate("Search text too short!", "Error message")); }

void dispatch(const char* event, void* payload) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event, payload);
}

AdvButton::ClickCallback onRelease(const std::function<void()>& action) {
    // The action is captured by copy, so a caller may pass a temporary lambda. An empty action is
    // allowed and does nothing.
    return [action](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED && action) action();
    };
}

AdvButton* makeButton(const std::string& normal, const std::string& pressed, const engine::Size& size,
                      const std::string& caption, const std::string& sound, const std::function<void()>& action) {
    AdvButton* button = AdvButton::create(normal, pressed, pressed);
    if (!button) return nullptr;
    button->setScale9Enabled(true);
    button->setContentSize(size);
    button->setClickSound(sound, 1.0f);
    button->setCascadeOpacityEnabled(true);
    if (!caption.empty())
        button->setTitle(caption, popup_parts::regularFont(), 0.35f, captionColour(), captionColour(), 0.9f, 0.9f);
    button->setClickCallback(onRelease(action));
    return button;
}

}  // namespace social_parts

namespace social_parts {

void visitPlayer(const SocialPlayerInfo& player) {
    constexpr float kVisitFadeSeconds = 1.0f;
    // The Easter neighbour (and the server account it stands for) is visited in its garden, everyone else in
    // their shop.
    const bool easterGarden = player.isLocalNPC ? player.localNPCId == 10003 : player.playerId == 3;
    // The lambda holds its own copy of the player, so it doesn't depend on how long the caller's
    // record lives.
    engine::Scene* next = FadeTransitionScene::createTransition(
        [player, easterGarden]() -> engine::Scene* {
            if (easterGarden) return screen_links::call(&screen_links::Slots::makeEasterGardenVisitScene, player);
            return FriendView::createScene(player, true);
        },
        kVisitFadeSeconds);
    if (next) engine::Director::getInstance()->pushScene(next);
}

}  // namespace social_parts
