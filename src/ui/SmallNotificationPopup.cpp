/*
 * Builds the notice around one measure, the height of the panel below the node's top edge, called
 * `a` in build. The panel is stretched from its frame's size, the node takes its size from the
 * panel, and text and icon are placed in fractions of `a`. Both are children of the panel, so they
 * move and fade with it.
 */
#include "ui/SmallNotificationPopup.h"

#include "core/LanguageUtils.h"
#include "core/SystemInfoUtils.h"
#include "engine/ui/Scale9Sprite.h"
#include "ui/AdvLabel.h"

namespace small_notification_detail {
// The panel is five frames wide and a little lower than one; the bottom 0.83 of it hangs below the node's
// top edge, the rest stands out above.
constexpr float kWidthFrames = 5.0f, kHeightFrames = 0.8f;
constexpr float kPanelAnchorY = 0.83f;
// The text, in fractions of the part below the top edge (A): its size, its height in the panel and its box.
constexpr float kFontSize = 0.4f, kTextY = 0.58f, kBoxSideRoom = 0.5f, kBoxHeight = 0.5f;
constexpr float kIconX = 0.6f, kIconY = 0.5f;
const engine::Color3B kTextColor(79, 23, 29);
}  // namespace small_notification_detail

SmallNotificationPopup* SmallNotificationPopup::create(const std::string& text, engine::Node* icon) {
    return engine::createAndInit<SmallNotificationPopup>(text, icon);
}

SmallNotificationPopup::~SmallNotificationPopup() = default;

bool SmallNotificationPopup::init(const std::string& text, engine::Node* icon) {
    if (!engine::Node::init()) return false;
    setCascadeOpacityEnabled(true);
    build(text, icon);
    // The label may be missing and the notice still counts as made; the panel may not.
    return panel != nullptr;
}

void SmallNotificationPopup::build(const std::string& text, engine::Node* icon) {
    namespace d = small_notification_detail;
    auto* background = engine::ui::Scale9Sprite::createWithSpriteFrameName(PANEL_FRAME);
    const engine::Size frame = background->getOriginalSize();
    background->setScale9Enabled(true);
    background->setContentSize(engine::Size(frame.width * d::kWidthFrames, frame.height * d::kHeightFrames));
    background->setAnchorPoint(engine::Vec2(0.5f, d::kPanelAnchorY));
    // Placing the anchor at its own offset puts the panel's bottom left corner on the node's
    // origin.
    background->setPosition(background->getAnchorPointInPoints());
    background->setCascadeOpacityEnabled(true);
    background->setName("panel");
    addChild(background);
    panel = background;

    const engine::Size size = background->getContentSize();
    // With a frame of 100 by 100 the panel is 500 by 80 and `a` is 66.4; the text then gets size
    // 26.56 and a box of 466.8 by 33.2.
    const float a = background->getAnchorPointInPoints().y;
    setContentSize(engine::Size(size.width, a));
    // Anchored at the top centre, so the node's position is the middle of its top edge.
    setAnchorPoint(engine::Vec2(0.5f, 1.0f));

    AdvLabel* label = AdvLabel::create(getFontName(getGameLanguageCode(false), false), "");
    if (label) {
        label->setColor(d::kTextColor);
        label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        label->enableWrap(false);
        label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
        label->setFontSize(a * d::kFontSize);
        label->setOverflow(engine::Label::Overflow::SHRINK);
        label->setPosition(size.width * 0.5f, a * d::kTextY);
        label->setDimensions(size.width - a * d::kBoxSideRoom, a * d::kBoxHeight);
        // Set after the box and the shrink mode, so the text is laid out under those limits.
        label->setString(text);
        label->setName("text");
        background->addChild(label);
        label_ = label;
    }
    if (icon) {
        icon->setPosition(a * d::kIconX, a * d::kIconY);
        background->addChild(icon);
    }
}
