/*
 * Assembles a round avatar button from a clipped button with a figure inside it and an uncut frame
 * on top. init builds the parts and loads the sheets they draw from, and the destructor gives the
 * sheets back. placeFigure sets the figure's place for its kind, and runs after init and again
 * after each change of avatar.
 */
#include "social/SocialAvatarViewItem.h"

#include "engine/scene/ClippingNode.h"
#include "engine/ui/Scale9Sprite.h"
#include "game/SheetHolds.h"

namespace social_avatar_view_item_detail {

constexpr const char* kSheets[] = {"Social", "Portraits"};
// A figure of parts fills 94% of the button, stands with its middle at 35% of the height and is drawn at
// 7/8 size, so the head and shoulders fill the round frame.
constexpr float kFigureFill = 0.94f;
constexpr float kFigureHeight = 0.35f;
constexpr float kFigureScale = 0.875f;
constexpr float kMaskAlphaThreshold = 0.5f;
constexpr float kAutoReleaseSeconds = 0.5f;

}  // namespace social_avatar_view_item_detail

SocialAvatarViewItem* SocialAvatarViewItem::create(const std::string& avatarString, const engine::Size& size) {
    return engine::createAndInit<SocialAvatarViewItem>(avatarString, size);
}

SocialAvatarViewItem::~SocialAvatarViewItem() {
    // The flag is set right after loading, so an init that fails later still gives its sheets
    // back, while one that failed before loading unloads nothing.
    if (!holdsSheets_) return;
    for (const char* sheet : social_avatar_view_item_detail::kSheets) SheetHolds::getInstance()->unload(sheet);
}

bool SocialAvatarViewItem::init(const std::string& avatarString, const engine::Size& size) {
    namespace d = social_avatar_view_item_detail;
    if (!engine::Node::init()) return false;
    for (const char* sheet : d::kSheets) SheetHolds::getInstance()->load(sheet);
    holdsSheets_ = true;
    avatarString_ = avatarString;
    setContentSize(size);
    // Opacity set on the item is not passed on to the button and the frame.
    setCascadeOpacityEnabled(false);

    button_ = AdvButton::create(kButtonFrame, kButtonFrame, kButtonFrame);
    if (!button_) return false;
    const float width = button_->getContentSize().width;
    // Fits the button to the wanted width only: a frame 160 wide in an item of 120 gets scale
    // 0.75. A frame without width keeps its own scale, which avoids dividing by zero.
    if (width > 0) button_->setBaseScale(size.width / width);
    button_->setClickSound("Audio/Button Back", 1.0f);
    button_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    button_->setPosition(engine::Vec2(size.width / 2, size.height / 2));
    button_->autoReleaseDelay = d::kAutoReleaseSeconds;

    figure_ = AvatarCharacter::createWithAvatarString(avatarString);
    // The item still works without a figure; the button is then shown empty.
    if (figure_) {
        button_->addChild(figure_.get());
        placeFigure();
    }

    engine::ui::Scale9Sprite* mask = engine::ui::Scale9Sprite::createWithSpriteFrameName(kMaskFrame);
    engine::ClippingNode* clip = engine::ClippingNode::create(mask);
    if (!mask || !clip) return false;
    // The mask is stretched to the item's size and anchored at its corner, like the clip, so the
    // two cover the same square.
    mask->setPreferredSize(size);
    mask->setAnchorPoint(engine::Vec2::ZERO);
    clip->setContentSize(size);
    clip->setAnchorPoint(engine::Vec2::ZERO);
    clip->setAlphaThreshold(d::kMaskAlphaThreshold);
    clip->addChild(button_.get());
    addChild(clip);

    // Added after the clip and outside it, so the frame draws over the figure and its rim is not
    // cut by the mask. A missing frame is not a failure.
    if (engine::ui::Scale9Sprite* frame = engine::ui::Scale9Sprite::createWithSpriteFrameName(kFrameFrame)) {
        frame->setPreferredSize(size);
        frame->setPosition(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
        addChild(frame);
    }
    return true;
}

void SocialAvatarViewItem::placeFigure() {
    namespace d = social_avatar_view_item_detail;
    // Measured in the button's unscaled space, since the figure is its child; the button's base
    // scale then applies to both.
    const engine::Size button = button_->getContentSize();
    if (figure_->isPremium()) {
        figure_->setPosition(engine::Vec2(button.width * 0.5f, button.height * 0.5f));
        // Resets the 7/8 scale that an earlier figure of parts may have left.
        figure_->setScale(1.0f);
        return;
    }
    figure_->setContentSize(engine::Size(button.width * d::kFigureFill, button.height * d::kFigureFill));
    // In a button of 200 by 200 the figure gets a content size of 188 by 188 and stands at (100,
    // 70).
    figure_->setPosition(engine::Vec2(button.width * 0.5f, button.height * d::kFigureHeight));
    figure_->setScale(d::kFigureScale);
}

void SocialAvatarViewItem::setAvatarString(const std::string& avatarString) {
    // Stored before the check, so getAvatarString returns the new string even when there is no
    // figure to show it.
    avatarString_ = avatarString;
    if (!figure_) return;
    figure_->setAvatarString(avatarString);
    // The new string can switch between a portrait and a figure of parts, which are placed
    // differently.
    placeFigure();
}

void SocialAvatarViewItem::setCallback(const std::function<void()>& callback) {
    callback_ = callback;
    button_->setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        // callback_ is looked up at the click, not copied into the lambda, so an empty callback
        // simply makes a click do nothing.
        if (type == engine::ui::Widget::TouchEventType::ENDED && callback_) callback_();
    });
}
