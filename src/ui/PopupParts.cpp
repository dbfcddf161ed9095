/*
 * Builds captioned nine-slice buttons and fades popups in over a parent node. Both ways of opening
 * first make the popup pass its opacity on to its children, so that the window, its text and its
 * buttons fade together instead of the root node alone.
 */
#include "ui/PopupParts.h"

#include "core/LanguageUtils.h"
#include "core/SystemInfoUtils.h"
#include "engine/actions/Actions.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/ShowWhenReady.h"
#include "ui/AdvButton.h"
#include "ui/CustomizedPopupLayer.h"
#include "ui/PopupView.h"

namespace popup_parts {

namespace {
constexpr float kOpenFadeSeconds = 0.2f;
}

const engine::Color4B& darkCaption() {
    static const engine::Color4B color(CustomizedPopupLayer::TEXT_COLOR, 255);
    return color;
}

std::string regularFont() { return getFontName(getGameLanguageCode(false), false); }

AdvButton* makeButton(const std::string& normalFrame, const std::string& pressedFrame, engine::Size size,
                      const std::string& caption, const engine::Color4B& captionColor, float sizeFraction,
                      float boxWidth, float boxHeight, const std::string& disabledFrame) {
    AdvButton* button =
        AdvButton::create(normalFrame, pressedFrame, disabledFrame.empty() ? normalFrame : disabledFrame);
    if (!button) return nullptr;
    const engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(normalFrame);
    // An unknown frame counts as size zero, so a width or height left at zero then stays zero.
    // With a frame of 120 by 80, a size of (0, 60) becomes 120 by 60.
    const engine::Size frameSize = frame ? frame->getOriginalSize() : engine::Size();
    if (size.width <= 0) size.width = frameSize.width;
    if (size.height <= 0) size.height = frameSize.height;
    button->setScale9Enabled(true);
    button->setContentSize(size);
    button->setClickSound(PopupView::CLICK_SOUND, PopupView::CLICK_VOLUME);
    // Without a caption the button gets no title at all and the box sizes go unused.
    if (!caption.empty())
        button->setTitle(caption, regularFont(), sizeFraction, captionColor, captionColor, boxWidth, boxHeight);
    return button;
}

void openOver(engine::Node* parent, engine::Node* popup, int z) {
    if (!parent || !popup) return;
    popup->setCascadeOpacityEnabled(true);
    // Transparent before it joins the parent, so the popup is not drawn at full strength ahead of
    // the fade.
    popup->setOpacity(0);
    parent->addChild(popup, z);
    popup->runAction(engine::FadeIn::create(kOpenFadeSeconds));
}

void openWhenReady(engine::Node* parent, const std::function<engine::Node*()>& build, int z) {
    if (!build) return;
    engine::addWhenReady(
        parent, z,
        [&build] {
            engine::Node* popup = build();
            if (popup) popup->setCascadeOpacityEnabled(true);
            return popup;
        },
        kOpenFadeSeconds);
}

}  // namespace popup_parts
