#include "social/SocialAvatarViewItem.h"

namespace social_avatar_view_item_detail {
constexpr const char* kButtonFrame = "portraits/avatar_button";
}  // namespace social_avatar_view_item_detail

SocialAvatarViewItem* SocialAvatarViewItem::create(const std::string& avatarString, const engine::Size& size) {
    return engine::createAndInit<SocialAvatarViewItem>(avatarString, size);
}

bool SocialAvatarViewItem::init(const std::string& avatarString, const engine::Size& size) {
    namespace d = social_avatar_view_item_detail;
    if (!engine::Node::init()) return false;
    avatarString_ = avatarString;
    setContentSize(size);
    button_ = AdvButton::create(d::kButtonFrame, d::kButtonFrame, d::kButtonFrame);
    if (!button_) return false;
    const float width = button_->getContentSize().width;
    if (width > 0) button_->setBaseScale(size.width / width);
    button_->setClickSound("Audio/Button Back", 1.0f);
    button_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    button_->setPosition(engine::Vec2(size.width / 2, size.height / 2));
    addChild(button_.get());
    return true;
}

void SocialAvatarViewItem::setCallback(const std::function<void()>& callback) {
    callback_ = callback;
    button_->setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED && callback_) callback_();
    });
}
