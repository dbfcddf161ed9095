/*
 * Supplies the pieces update popups are assembled from: the pizza boy on the ribbon, a centred
 * text that shrinks to its box, and a green button. Sizes follow from the window or the art, and
 * the sprite frames named here must be loaded before the calls. The text and button makers can
 * return null, so callers check before using the result.
 */
#include "title/UpdatePopupParts.h"

#include "core/LanguageUtils.h"
#include "core/SystemInfoUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/PopupParts.h"
#include "ui/PopupView.h"

namespace update_popup_parts {

namespace detail {
// Matches whole codes, so other languages keep the full text size.
bool wideLetters() {
    const std::string code = getGameLanguageCode(false);
    return code == "zh-CN" || code == "zh-TW" || code == "ja" || code == "ko";
}
}  // namespace detail

void addPizzaBoy(PopupView* popup) {
    engine::ui::Scale9Sprite* ribbon = popup->getRibbon();
    if (!ribbon) return;
    engine::Sprite* boy = engine::Sprite::createWithSpriteFrameName("UpdateReward/pizzaboy");
    const engine::Size R = ribbon->getContentSize();
    boy->setName("pizzaBoy");
    boy->setPosition(-0.05f * R.width, 0.67f * R.height);
    ribbon->addChild(boy, 1);
    // The boy's centre lies left of the ribbon's edge, so the ribbon moves right to make room: 40
    // units for a boy 200 wide. Each call moves it again, so call this once per popup.
    ribbon->setPositionX(ribbon->getPositionX() + 0.2f * boy->getContentSize().width);
}

AdvLabel* addText(engine::Node* parent, const std::string& text, const engine::Vec2& position, const engine::Size& box,
                  float fontSize) {
    AdvLabel* label = AdvLabel::create(popup_parts::regularFont(), text, engine::TextHAlignment::CENTER);
    if (!label) return nullptr;
    label->setFontSize(fontSize);
    label->setColor(engine::Color3B(popup_parts::darkCaption()));
    label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    label->setDimensions(box.width, box.height);
    label->setOverflow(engine::Label::Overflow::SHRINK);
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    label->setPosition(position);
    // Scales the whole label, box included: a box 300 wide is drawn 225 wide, while its content
    // size still says 300.
    if (detail::wideLetters()) label->setScale(0.75f);
    parent->addChild(label, 1);
    return label;
}

AdvButton* makeGreenButton(const std::string& caption, const std::string& disabledFrame) {
    const engine::Size natural =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite("ui/greenbutton_normal")->getOriginalSize();
    // The button is stretched from its art: a 100 by 80 frame gives a button of 220 by 68.
    AdvButton* button = popup_parts::makeButton("ui/greenbutton_normal", "ui/greenbutton_pressed",
                                                engine::Size(2.2f * natural.width, 0.85f * natural.height), caption,
                                                popup_parts::darkCaption(), 0.4f, 0.9f, 0.9f, disabledFrame);
    if (button) button->setClickSound(PopupView::CLICK_SOUND, PopupView::CLICK_VOLUME);
    return button;
}

}  // namespace update_popup_parts
