/*
 * Puts up a box with an icon that sends a column of widgets out below itself and draws them back
 * in. Widgets wait hidden at the box's centre in a container behind it; the end of each touch runs
 * toggleSubButtons with the current expanded_ and then flips that flag. The order of subButtons_
 * gives the order of the rows. Apart from this, the two press-state hooks swell and restore the
 * box sprite, sharing savedBoxPosition_, which the pressed hook writes and the normal hook reads
 * back.
 */
#include "title/SocialCategoryButton.h"

#include "core/AudioManager.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MotionActions.h"

namespace social_category_button_detail {
constexpr float kPressedScale = 1.05f;
}  // namespace social_category_button_detail

SocialCategoryButton* SocialCategoryButton::create(const std::string& iconFrame) {
    return engine::createAndInit<SocialCategoryButton>(true, iconFrame);
}

bool SocialCategoryButton::init(bool pressAnimation, const std::string& iconFrame) {
    if (!engine::ui::Button::init(BOX_FRAME, BOX_FRAME, "", engine::ui::Widget::TextureResType::PLIST)) return false;
    pressAnimation_ = pressAnimation;
    addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { onTouchEvent(sender, type); });
    setAnchorPoint(engine::Vec2(1.0f, 1.0f));
    setCascadeOpacityEnabled(true);

    boxSprite_ = engine::Sprite::createWithSpriteFrameName(BOX_FRAME);
    if (!iconFrame.empty()) {
        engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(iconFrame);
        const engine::Size box = boxSprite_->getContentSize();
        icon->setPosition(box.width / 2, box.height / 2);
        boxSprite_->addChild(icon);
    }
    boxSprite_->setCascadeOpacityEnabled(true);
    boxSprite_->setAnchorPoint(engine::Vec2(0, 0));
    // Drawn above the container (2 against 1), so the widgets slide out from behind the box and
    // vanish behind it.
    addChild(boxSprite_.get(), 2);

    container_ = engine::Node::create();
    addChild(container_.get(), 1);
    return true;
}

void SocialCategoryButton::setBaseScale(float scale) { setScale(scale); }

void SocialCategoryButton::addSubButton(engine::ui::Widget* widget) {
    if (!widget) return;
    const engine::Size size = getContentSize();
    // The starting spot equals the end point of the fold, so the first unfolding looks like all
    // later ones.
    widget->setPosition(size.width / 2, size.height / 2);
    widget->setVisible(false);
    widget->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    container_->addChild(widget);
    subButtons_.emplace_back(widget);
}

void SocialCategoryButton::onTouchEvent(engine::Ref*, engine::ui::Widget::TouchEventType type) {
    using Type = engine::ui::Widget::TouchEventType;
    if (type == Type::BEGAN) {
        AudioManager::getInstance()->playEffect("Audio/Button Forward");
    } else if (type == Type::ENDED) {
        stopAllActions();
        // The old state is the argument: an expanded column is asked to fold. The flag flips after
        // the call, so swapping these two lines would reverse the motion.
        toggleSubButtons(expanded_);
        expanded_ = !expanded_;
    }
}

void SocialCategoryButton::toggleSubButtons(bool fold) {
    int enabled = 0;
    for (const auto& widget : subButtons_) enabled += widget->isEnabled() ? 1 : 0;
    if (enabled == 0) return;
    const engine::Size size = getContentSize();
    const float step = -ROW_STEP * size.height;
    int row = 0;
    for (const auto& widget : subButtons_) {
        // A press in the middle of a motion drops the rest of it, and the new move starts from
        // wherever the widget stands. A dropped Hide is harmless to unfolding, which begins with
        // Show.
        widget->stopAllActions();
        // A disabled widget takes no row number, so those after it close up the gap.
        if (!widget->isEnabled()) {
            widget->setVisible(false);
            continue;
        }
        if (fold) {
            widget->runAction(
                engine::Sequence::create(engine::EaseBackIn::create(engine::MoveTo::create(
                                             UNFOLD_SECONDS, engine::Vec2(size.width / 2, size.height / 2))),
                                         engine::Hide::create(), nullptr));
        } else {
            ++row;
            // The row offset places the widget's top edge, whatever its height. With a box 100
            // high and a widget 80 high, row 1 gives 100 - 112.5 - 40 = -52.5, which puts the top
            // edge 12.5 below the box; row 2 gives -165.
            const engine::Vec2 target(size.width / 2, size.height + row * step - widget->getContentSize().height / 2);
            widget->runAction(engine::Sequence::create(
                engine::Show::create(), engine::DelayTime::create(UNFOLD_DELAY),
                engine::EaseBackOut::create(engine::MoveTo::create(UNFOLD_SECONDS, target)), nullptr));
        }
    }
}

void SocialCategoryButton::onPressStateChangedToPressed() {
    engine::ui::Button::onPressStateChangedToPressed();
    if (!pressAnimation_ || !boxSprite_) return;
    // The box grows about its centre, so it moves by half the growth.
    const float current = boxSprite_->getScale();
    const float growth = social_category_button_detail::kPressedScale * current - current;
    const engine::Vec2 anchor = boxSprite_->getAnchorPoint();
    const engine::Size box = boxSprite_->getContentSize();
    // Kept before the shift so that release can restore it exactly. From scale 1 the growth is
    // 0.05, so a box 100 wide anchored at its corner moves 2.5 to the left and down by the same
    // share of its height.
    savedBoxPosition_ = boxSprite_->getPosition();
    boxSprite_->setPosition(savedBoxPosition_ + engine::Vec2((anchor.x - 0.5f) * growth * box.width,
                                                             (anchor.y - 0.5f) * growth * box.height));
    boxSprite_->setScale(social_category_button_detail::kPressedScale);
}

void SocialCategoryButton::onPressStateChangedToNormal() {
    engine::ui::Button::onPressStateChangedToNormal();
    if (!pressAnimation_ || !boxSprite_) return;
    boxSprite_->setPosition(savedBoxPosition_);
    boxSprite_->setScale(1.0f);
}
