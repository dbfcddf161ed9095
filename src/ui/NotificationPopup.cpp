/*
 * Builds the notice as one wide button that carries two text lines and an optional icon as its
 * children. The node itself is smaller than the panel: it covers the part below the anchor point,
 * and that height, p, is the unit for the texts and the icon. Whether a tap does anything is
 * settled while building, by comparing the title with the translated achievement title.
 */
#include "ui/NotificationPopup.h"

#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/SystemInfoUtils.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/services/Director.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/CustomizedPopupLayer.h"

namespace notification_popup_detail {
// The panel's share of the notice: the bottom 0.83 of the panel shows below the top edge's point.
constexpr float kPanelAnchorY = 0.83f;
// Both are in units of p, and the text is the larger: with p = 100 the title is 27 and the text
// 33.75.
constexpr float kTitleSize = 0.27f, kTextSize = 1.25f * 0.27f;

// Makes one left-aligned line; `y` is a fraction of `p`, and the caller adds the label to the
// panel.
AdvLabel* makeLine(const std::string& text, float fontSize, float y, float p, float panelWidth) {
    AdvLabel* label = AdvLabel::create(getFontName(getGameLanguageCode(false), false), text);
    if (!label) return nullptr;
    label->setColor(CustomizedPopupLayer::TEXT_COLOR);
    label->setAnchorPoint(engine::Vec2(0, 0.5f));
    label->enableWrap(false);
    label->setAlignment(engine::TextHAlignment::LEFT, engine::TextVAlignment::CENTER);
    label->setFontSize(fontSize * p);
    label->setOverflow(engine::Label::Overflow::SHRINK);
    label->setPosition(1.2f * p, y * p);
    // With p = 100 and a panel 600 wide, the line starts at 120, past the icon, and is 600 - 165 =
    // 435 wide, so it ends 45 short of the right edge.
    label->setDimensions(panelWidth - 1.65f * p, 0);
    return label;
}
}  // namespace notification_popup_detail

NotificationPopup* NotificationPopup::create(const std::string& title, const std::string& text, engine::Node* icon) {
    return engine::createAndInit<NotificationPopup>(title, text, icon);
}

bool NotificationPopup::init(const std::string& title, const std::string& text, engine::Node* icon) {
    namespace d = notification_popup_detail;
    if (!engine::Node::init()) return false;
    setCascadeOpacityEnabled(true);
    const engine::Size frame =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(PANEL_FRAME)->getOriginalSize();
    AdvButton* panel = AdvButton::create(PANEL_FRAME, PANEL_FRAME, PANEL_FRAME);
    if (!panel) return false;
    panel->setScale9Enabled(true);
    panel->setContentSize(engine::Size(6 * frame.width, 1.3f * frame.height));
    const engine::Size size = panel->getContentSize();
    panel->setAnchorPoint(engine::Vec2(0.5f, d::kPanelAnchorY));
    // Using the same fractions for anchor and position puts the panel's lower left corner at this
    // node's origin. A panel 100 high gives a node 83 high, and the panel's top 17 stick out above
    // it.
    panel->setPosition(engine::Vec2(0.5f * size.width, d::kPanelAnchorY * size.height));
    panel->setCascadeOpacityEnabled(true);
    panel->setName("panel");
    addChild(panel);
    panel_ = panel;

    const float p = d::kPanelAnchorY * size.height;
    setContentSize(engine::Size(size.width, p));
    setAnchorPoint(engine::Vec2(0.5f, 1.0f));

    if (AdvLabel* line = d::makeLine(title, d::kTitleSize, 0.707f, p, size.width)) {
        panel->addChild(line);
        title_ = line;
    }
    if (AdvLabel* line = d::makeLine(text, d::kTextSize, 0.41f, p, size.width)) {
        panel->addChild(line);
        text_ = line;
    }
    if (icon) {
        icon->setPosition(0.6f * p, 0.5f * p);
        panel->addChild(icon);
        icon_ = icon;
    }
    // The caller has to pass the title translated in the same way, or the notice ignores taps.
    const bool achievement =
        title == I18N::translate("Achievement Unlocked", "Notification title for unlocked achievement");
    // Captures the flag alone, not the notice, so the callback holds no pointer to it.
    panel->setClickCallback([achievement](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED && achievement)
            engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(OPEN_ACHIEVEMENTS_EVENT);
    });
    return true;
}

// The three casts hold because init stores an AdvButton in panel_ and AdvLabels in title_ and
// text_; a line that could not be made stays null.
AdvButton* NotificationPopup::getPanel() const { return static_cast<AdvButton*>(panel_.get()); }
AdvLabel* NotificationPopup::getTitleLabel() const { return static_cast<AdvLabel*>(title_.get()); }
AdvLabel* NotificationPopup::getTextLabel() const { return static_cast<AdvLabel*>(text_.get()); }
