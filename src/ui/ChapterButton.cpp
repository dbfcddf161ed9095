/*
 * Builds a picture button that holds back its real caption while locked and carries a subtitle and
 * a padlock of its own. init() runs the base set-up, adds the padlock and then locks. A title set
 * while locked goes into savedCaption_, and unlock() puts it back on the label. Subtitle and
 * padlock are also listed in ownFollowers_ with their resting heights, from which the press-state
 * overrides move them down and up with the button.
 */
#include "ui/ChapterButton.h"

#include <cstdio>

#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/SystemInfoUtils.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "ui/AdvLabel.h"

namespace chapter_button_detail {

// The caption's height on a chapter button (fraction of the height).
constexpr float kCaptionCentreY = 0.43f;
constexpr float kSubtitleY = 0.82f;
// Fractions of the button's width and height: on a 400 by 200 button the padlock is placed at (34,
// 190).
constexpr float kPadlockX = 0.085f, kPadlockY = 0.95f;
// Subtitles of these languages are limited to this fraction of the height.
constexpr float kEastAsianSubtitleHeight = 0.25f;
// Other scripts' subtitles keep to this share of the button's height, clear of its top edge.
constexpr float kSubtitleHeight = 0.2f;
// With all twelve frames found, the padlock hides 1.0 + 12 * 0.1 = 2.2 seconds after unlock(true).
constexpr float kUnlockDelay = 1.0f;
constexpr float kUnlockFrameSeconds = 0.1f;

std::string lockedCaption() {
    return I18N::translate("Locked", "Caption for Start button for main game, if function unavailable");
}

}  // namespace chapter_button_detail

ChapterButton* ChapterButton::create(const std::string& normalFrame, const std::string& pressedFrame,
                                     const std::string& disabledFrame, bool selectOnClick, float captionRaise) {
    ChapterButton* button =
        engine::createAndInit<ChapterButton>(normalFrame, pressedFrame, disabledFrame, captionRaise);
    if (button) button->selectOnClick_ = selectOnClick;
    return button;
}

bool ChapterButton::init(const std::string& normalFrame, const std::string& pressedFrame,
                         const std::string& disabledFrame, float captionRaise) {
    namespace d = chapter_button_detail;
    // The base must be set up first, because the padlock's place is worked out from the content
    // size.
    if (!AdvButton::init(normalFrame, pressedFrame, disabledFrame, captionRaise)) return false;
    captionCentreY = d::kCaptionCentreY;
    engine::Sprite* padlock = engine::Sprite::createWithSpriteFrameName(PADLOCK_FRAME);
    if (padlock) {
        const engine::Size& size = getContentSize();
        padlock->setPosition(d::kPadlockX * size.width, d::kPadlockY * size.height);
        addChild(padlock);
        padlock_ = padlock;
        // The height is stored as it is at rest; placeOwnFollowers() works from this value and not
        // from the current position.
        ownFollowers_.emplace_back(padlock, padlock->getPositionY());
    }
    // Comes after the padlock is stored, so that lock() finds it and shows its closed frame.
    lock();
    return true;
}

// Gives null once the label has been taken out of this button, even though subtitle_ still holds a
// reference to it. getPadlock() follows the same rule.
AdvLabel* ChapterButton::getSubtitle() const {
    return subtitle_ && subtitle_->getParent() == this ? subtitle_.get() : nullptr;
}

engine::Sprite* ChapterButton::getPadlock() const {
    return padlock_ && padlock_->getParent() == this ? padlock_.get() : nullptr;
}

void ChapterButton::lock() {
    if (engine::Sprite* padlock = getPadlock()) {
        // An opening animation still running would go on changing the frame and hide the padlock
        // at its end, so it is stopped before the closed frame is set.
        padlock->stopAllActions();
        padlock->setSpriteFrame(PADLOCK_FRAME);
        padlock->setVisible(true);
    }
    locked_ = true;
    if (AdvLabel* caption = getCaption()) {
        savedCaption_ = caption->getString();
        caption->setString(chapter_button_detail::lockedCaption());
    }
}

void ChapterButton::setTitle(const std::string& text, const std::string& fontFile, float sizeFraction,
                             const engine::Color4B& normalColor, const engine::Color4B& pressedColor,
                             float boxWidthFraction, float boxHeightFraction) {
    // The base puts the new text on the caption first; while locked, it is then read back into
    // savedCaption_ and covered by the locked text, so unlock() shows the latest title.
    AdvButton::setTitle(text, fontFile, sizeFraction, normalColor, pressedColor, boxWidthFraction, boxHeightFraction);
    if (!locked_) return;
    if (AdvLabel* caption = getCaption()) {
        savedCaption_ = caption->getString();
        caption->setString(chapter_button_detail::lockedCaption());
    }
}

void ChapterButton::setSubtitle(const std::string& text, const std::string& fontFile, const engine::Color4B& color,
                                float widthFraction) {
    namespace d = chapter_button_detail;
    if (AdvLabel* old = getSubtitle()) {
        // subtitle_ still holds a reference here, so `old` stays valid for the comparison below
        // until subtitle_ is cleared.
        old->removeFromParent();
        std::erase_if(ownFollowers_, [&](const auto& entry) { return entry.first.get() == old; });
    }
    subtitle_ = nullptr;
    AdvLabel* subtitle = AdvLabel::create(fontFile, text, engine::TextHAlignment::CENTER, 0);
    if (!subtitle) return;
    const engine::Size& size = getContentSize();
    const std::string language = normalizeLanguageCode(getGameLanguageCode(false));
    const bool tallScript = language == "zh-CN" || language == "zh-TW" || language == "ko";
    subtitle->setTextColor(color);
    subtitle->setOverflow(engine::Label::Overflow::SHRINK);
    subtitle->enableWrap(false);
    subtitle->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    subtitle->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // The box is a fixed size and the text shrinks into it on one line: on a button 200 high it is
    // 50 high for the three tall scripts and 40 for others.
    subtitle->setDimensions(widthFraction * size.width,
                            (tallScript ? d::kEastAsianSubtitleHeight : d::kSubtitleHeight) * size.height);
    // The resting height takes in captionOffsetY as it is now; a later change to it does not reach
    // the stored value.
    const float y = d::kSubtitleY * size.height + captionOffsetY;
    subtitle->setPosition(size.width / 2, y);
    addChild(subtitle);
    subtitle_ = subtitle;
    ownFollowers_.emplace_back(subtitle, y);
    // A subtitle added while the button is down must start lowered, or it would stand apart from
    // the caption until the next change of state.
    placeOwnFollowers(isSelected() || isHoldingPressed());
}

void ChapterButton::unlock(bool animated) {
    namespace d = chapter_button_detail;
    if (!locked_) return;
    // Cleared before the animation starts, so isLocked() is false during the opening, and a second
    // unlock() returns early without starting it again.
    locked_ = false;
    if (AdvLabel* caption = getCaption()) caption->setString(savedCaption_);
    engine::Sprite* padlock = getPadlock();
    if (!padlock) return;
    if (!animated) {
        padlock->setVisible(false);
        return;
    }
    std::vector<engine::SpriteFrame*> frames;
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    for (int i = 1; i <= PADLOCK_FRAMES; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, PADLOCK_FRAME_FORMAT, i);
        // A frame the cache does not have is left out, which shortens the opening by 0.1 s instead
        // of stopping it.
        if (engine::SpriteFrame* frame = cache->getSpriteFrameForSprite(name)) frames.push_back(frame);
    }
    engine::Animation* opening = engine::Animation::createWithSpriteFrames(frames, d::kUnlockFrameSeconds);
    padlock->runAction(engine::Sequence::create(engine::DelayTime::create(d::kUnlockDelay),
                                                engine::Animate::create(opening), engine::Hide::create(), nullptr));
}

void ChapterButton::setOpacity(uint8_t opacity) {
    AdvButton::setOpacity(opacity);
    if (AdvLabel* subtitle = getSubtitle()) subtitle->setOpacity(opacity);
    if (AdvLabel* caption = getCaption()) caption->setOpacity(opacity);
    // Brings the button back to its normal look after the fade value is set; while it is held
    // pressed this call changes nothing.
    onPressStateChangedToNormal();
}

void ChapterButton::placeOwnFollowers(bool pressed) {
    // The drop is taken from the resting height each time, so repeated calls do not add up: with a
    // raise of 0.03 and a height of 200, a follower resting at 164 goes to 158 and back to 164.
    const float drop = pressed ? captionRaise_ * getContentSize().height : 0.0f;
    // Nodes that have left this button stay in the list but are not moved.
    for (auto& [node, restingY] : ownFollowers_)
        if (node->getParent() == this) node->setPositionY(restingY - drop);
}

void ChapterButton::onPressStateChangedToPressed() {
    AdvButton::onPressStateChangedToPressed();
    placeOwnFollowers(true);
}

void ChapterButton::onPressStateChangedToNormal() {
    // A held button stays down: both the base's look and the followers are left alone, so they
    // cannot get out of step.
    if (isHoldingPressed()) return;
    AdvButton::onPressStateChangedToNormal();
    placeOwnFollowers(false);
}
