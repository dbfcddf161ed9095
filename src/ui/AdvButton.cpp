/*
 * Adds a click callback, press effects, a caption, icons, follower nodes and a badge to the
 * engine's button. Touches enter through onTouchPhase(), which handles sound, selection and the
 * lock after a tap before it forwards the phase to the callback. The look follows the
 * onPressStateChanged methods, which recolour the caption and, for pressed and normal, move it;
 * setSelected() and holdPressed() reuse them. setTitle(), setIcon() and a size change end in
 * updateLayout(), which places caption and icons by the button's size. The child getters return
 * null once a child has been taken off the button.
 */
#include "ui/AdvButton.h"

#include <algorithm>
#include <cmath>

#include "core/AudioManager.h"
#include "core/LanguageUtils.h"
#include "core/SystemInfoUtils.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/ui/Scale9Sprite.h"
#include "ui/AdvLabel.h"
#include "ui/CaptionContrast.h"

namespace adv_button_detail {

// How much the grow and shrink press effects change the resting scale.
constexpr float kGrowScale = 1.05f;
constexpr float kShrinkScale = 0.95f;
// The re-enable after a tap is only scheduled for a delay longer than this.
constexpr float kShortestLock = 0.0001f;
// Captions of these languages sit lower by this fraction of the button's height.
constexpr float kEastAsianCaptionDrop = 0.02f;
// Line spacing of captions, as a fraction of the button's height.
constexpr float kCaptionLineSpacing = -0.2f;
// A light caption's edge is this share of its font size thick.
constexpr float kCaptionEdgeShare = 0.07f;
// Layout of an icon beside a caption.
constexpr float kIconRoom = 0.55f;
constexpr float kCaptionWidthPerLetter = 0.5f;
constexpr float kGroupSpread = 0.025f;
constexpr float kIconOverhang = 0.1f;
constexpr float kRightIconInset = 0.25f;
// Icons placed at the left edge.
constexpr float kLeftIconX = 0.7f;
constexpr float kLeftIconScale = 0.85f;
constexpr float kLeftCaptionX = 1.2f;
// The badge: its resting scale and its pulse (scale, seconds), then a pause.
constexpr float kBadgeScale = 0.8f;
// Pairs of scale and seconds. The steps last 4/3 s and the pause 2/3 s, so a beat takes 2 s; the
// last step ends on kBadgeScale, so the loop starts again without a jump.
constexpr float kBadgePulse[][2] = {{0.92f, 1.0f / 6}, {0.96f, 0.5f}, {0.92f, 1.0f / 6}, {0.76f, 0.25f}, {0.8f, 0.25f}};
constexpr float kBadgePause = 2.0f / 3;
constexpr int kBadgeZ = 10;

bool isEastAsian(const std::string& code) {
    const std::string n = normalizeLanguageCode(code);
    return n == "ko" || n == "ja" || n == "zh-CN" || n == "zh-TW";
}

std::string frameNameOf(const engine::ui::Scale9Sprite* picture) {
    const engine::SpriteFrame* frame = picture ? picture->getSpriteFrame() : nullptr;
    return frame ? frame->getName() : std::string();
}

}  // namespace adv_button_detail

AdvButton* AdvButton::create(const std::string& normalFrame, const std::string& pressedFrame,
                             const std::string& disabledFrame, bool selectOnClick, float captionRaise) {
    AdvButton* button = engine::createAndInit<AdvButton>(normalFrame, pressedFrame, disabledFrame, captionRaise);
    if (button) button->selectOnClick_ = selectOnClick;
    return button;
}

bool AdvButton::init(const std::string& normalFrame, const std::string& pressedFrame, const std::string& disabledFrame,
                     float captionRaise) {
    if (normalFrame.empty()) return false;
    if (!Button::init(normalFrame, pressedFrame, disabledFrame, TextureResType::PLIST)) return false;
    // The normal picture must load or creation fails; a missing pressed or disabled one is not
    // checked here.
    if (!isNormalTextureLoaded()) return false;
    captionRaise_ = captionRaise;
    addTouchEventListener([this](engine::Ref*, TouchEventType type) { onTouchPhase(type); });
    setCascadeOpacityEnabled(true);
    pressEffect = 0;
    return true;
}

// Press effects 1 and 2 start from this value and return to it, so with them a scale set by
// setScale() alone is lost at the first release.
void AdvButton::setBaseScale(float scale) {
    hoverBaseScale_ = scale;
    setScale(scale);
}

// --- touches ----------------------------------------------------------------------------------------------

void AdvButton::onTouchPhase(TouchEventType type) {
    // A callback may drop the last reference to this button; this one keeps it alive until the
    // phase is handled.
    engine::RefPtr<AdvButton> keepAlive(this);
    switch (type) {
    case TouchEventType::BEGAN:
        // The sound plays on press, so it is heard even when the press ends outside the button.
        if (!soundName_.empty()) AudioManager::getInstance()->playEffectWithVolume(soundName_, soundVolume_);
        forward(type);
        break;
    case TouchEventType::ENDED:
        // An override replaces the whole release: no selection, no lock and no click callback
        // follow, even if the function set is empty.
        if (releaseOverrideSet_) {
            if (releaseOverride_) releaseOverride_();
            return;
        }
        if (selectOnClick_) setSelected(true);
        if (autoReleaseDelay > adv_button_detail::kShortestLock) {
            // Undoes the press move and scale first, since onPressStateChangedToDisabled() here
            // does not. The button is disabled before the callback runs, so a quick second tap
            // does not fire it twice.
            onPressStateChangedToNormal();
            setEnabled(false);
            scheduleOnce(
                [this](float) {
                    // A tab selected by the tap stays disabled while it is selected.
                    if (!selected_) setEnabled(true);
                },
                autoReleaseDelay, AUTO_RELEASE_KEY);
        }
        forward(type);
        break;
    case TouchEventType::MOVED:
    case TouchEventType::CANCELED: forward(type); break;
    }
}

void AdvButton::forward(TouchEventType type) {
    if (clickCallback_) clickCallback_(this, type);
}

// Runs the click callback alone: no sound, selection, lock or release override.
void AdvButton::performClick() { forward(TouchEventType::ENDED); }

void AdvButton::setClickSound(const std::string& soundName, float volume) {
    soundName_ = soundName;
    soundVolume_ = volume;
}

void AdvButton::setReleaseOverride(const std::function<void()>& callback) {
    releaseOverride_ = callback;
    releaseOverrideSet_ = true;
}

// --- looks ------------------------------------------------------------------------------------------------

float AdvButton::captionNormalY() const {
    // With centre 0.5, raise 0.05, height 100 and no offset the caption rests at 55 and drops to
    // 50 when pressed, since captionPressedY() leaves out the raise.
    return (captionCentreY + captionRaise_) * getContentSize().height + captionOffsetY;
}

float AdvButton::captionPressedY() const { return captionCentreY * getContentSize().height + captionOffsetY; }

void AdvButton::colorCaption(const engine::Color4B& color) {
    AdvLabel* caption = getCaption();
    if (!caption) return;
    if (caption->isSystemFontLabel()) caption->setColor(engine::Color3B(color.r, color.g, color.b));
    else caption->setTextColor(color);
    // A new colour can come with another picture, so the edge is judged again.
    fitCaptionEdge();
}

// Adds or removes the edge chosen by setTitle() to suit the picture now showing. A
// captionEdgeSize_ of 0 means setTitle() chose none, and then there is nothing to manage.
void AdvButton::fitCaptionEdge() {
    namespace d = adv_button_detail;
    AdvLabel* caption = getCaption();
    if (!caption || captionEdgeSize_ <= 0) return;
    // An edge a screen drew itself is left as it is.
    if (caption->getOutlineSize() > 0 && !(caption->getOutlineColor() == captionEdge_)) return;
    // A dark caption on a greyed picture would sink into the light caption's dark edge: it goes without.
    bool edged = true;
    // The edge is dropped if the disabled picture shows, its face colour is known and the text is
    // not lighter than it. Otherwise it stays or comes back, as when the button is enabled again.
    if (engine::Color3B face;
        showsDisabledPicture() && CaptionContrast::faceColour(d::frameNameOf(getRendererDisabled()), face)) {
        const engine::Color3B text(disabledCaptionColor_.r, disabledCaptionColor_.g, disabledCaptionColor_.b);
        edged = CaptionContrast::isLighter(text, face);
    }
    if (!edged && caption->getOutlineSize() > 0) caption->disableEffect(engine::LabelEffect::OUTLINE);
    else if (edged && caption->getOutlineSize() <= 0) caption->enableOutline(captionEdge_, captionEdgeSize_);
}

void AdvButton::placeCaptionAndFollowers(float y) {
    if (AdvLabel* caption = getCaption()) caption->setPositionY(y);
    // A follower without a parent is skipped but stays in the list, and moves again once it is
    // added back.
    for (auto& follower : followers_)
        if (follower->getParent()) follower->setPositionY(y);
}

void AdvButton::showIconsPressed(bool pressed) {
    engine::Sprite* icon = getIcon();
    engine::Sprite* selected = getSelectedIcon();
    // A lone icon has no partner to swap with and stays as it is through a press.
    if (!icon || !selected) return;
    icon->setVisible(!pressed);
    selected->setVisible(pressed);
}

void AdvButton::onPressStateChangedToPressed() {
    Button::onPressStateChangedToPressed();
    const engine::Size& size = getContentSize();
    if (pressEffect == 0 && pressSinkFraction > 0) {
        // This can run again while pressed, as when a held button is selected. Without the guard
        // the sunk position would be saved as the resting one and the button would sink further
        // each time.
        if (!pressMoved_) {
            savedPosition_ = getPosition();
            pressMoved_ = true;
            setPosition(savedPosition_ - engine::Vec2(0, pressSinkFraction * size.height));
        }
    } else if (pressEffect == 1 || pressEffect == 2) {
        const float base = hoverBaseScale_;
        const float s = base * (pressEffect == 1 ? adv_button_detail::kGrowScale : adv_button_detail::kShrinkScale);
        if (!pressMoved_) {
            savedPosition_ = getPosition();
            pressMoved_ = true;
        }
        // Grows or shrinks about the centre whatever the anchor point.
        const engine::Vec2& anchor = getAnchorPoint();
        setPosition(savedPosition_ + engine::Vec2((0.5f - anchor.x) * (s - base) * size.width,
                                                  (0.5f - anchor.y) * (s - base) * size.height));
        setScale(s);
    }
    placeCaptionAndFollowers(captionPressedY());
    colorCaption(pressedCaptionColor_);
    showIconsPressed(true);
}

void AdvButton::onPressStateChangedToNormal() {
    // While held, a release changes nothing, not even the base class's picture.
    if (holdPressed_) return;
    Button::onPressStateChangedToNormal();
    // pressMoved_ tells that savedPosition_ is valid; without it a call with no press before would
    // move the button to a stale place.
    if (pressMoved_) {
        setPosition(savedPosition_);
        if (pressEffect == 1 || pressEffect == 2) setScale(hoverBaseScale_);
        pressMoved_ = false;
    }
    placeCaptionAndFollowers(captionNormalY());
    colorCaption(normalCaptionColor_);
    showIconsPressed(false);
}

bool AdvButton::showsDisabledPicture() const {
    const engine::ui::Scale9Sprite* disabled = getRendererDisabled();
    return disabled && disabled->isVisible();
}

void AdvButton::onPressStateChangedToDisabled() {
    // The base class goes first: showsDisabledPicture() reads which renderer is visible after it.
    Button::onPressStateChangedToDisabled();
    // A button without a picture of its own for the disabled state is its normal one greyed.
    colorCaption(showsDisabledPicture() ? disabledCaptionColor_ : normalCaptionColor_);
}

void AdvButton::holdPressed() {
    onPressStateChangedToPressed();
    holdPressed_ = true;
}

void AdvButton::setHoldPressed(bool hold) {
    if (hold) {
        holdPressed();
        return;
    }
    if (!holdPressed_) return;
    // Cleared first, because onPressStateChangedToNormal() returns early while it is set.
    holdPressed_ = false;
    showCurrentPressState();
}

// Selecting disables the button so the tab cannot be tapped again, takes its badge off and
// deselects the siblings if exclusiveSelection is set; deselecting asks notifyCondition_ whether
// the badge is due again.
void AdvButton::setSelected(bool selected) {
    if (engine::Sprite* icon = getIcon()) icon->setVisible(!selected);
    if (engine::Sprite* icon = getSelectedIcon()) icon->setVisible(selected);
    colorCaption(selected ? pressedCaptionColor_ : normalCaptionColor_);
    placeCaptionAndFollowers(selected ? captionPressedY() : captionNormalY());
    setEnabled(!selected);
    if (!selected && notifyCondition_) setNotifyBadge(notifyCondition_());
    if (selected) {
        // selected_ still holds the old state here; it is updated further down. A repeated select
        // leaves the badge alone.
        if (!selected_) setNotifyBadge(false);
        if (exclusiveSelection && getParent()) {
            // Copied: deselecting a sibling may make its owner change the children.
            std::vector<engine::RefPtr<engine::Node>> siblings(getParent()->getChildren().begin(),
                                                               getParent()->getChildren().end());
            for (auto& node : siblings) {
                auto* sibling = dynamic_cast<AdvButton*>(node.get());
                // Siblings created without selectOnClick are left alone. The nested call passes
                // false and so never reaches this loop: there is no recursion back.
                if (sibling && sibling != this && sibling->selectOnClick_) sibling->setSelected(false);
            }
        }
    }
    selected_ = selected;
    // Comes after setEnabled(), so a selected tab ends up looking pressed though it is disabled.
    if (selected) onPressStateChangedToPressed();
    else onPressStateChangedToNormal();
}

void AdvButton::setFlippedX(bool flipped) {
    for (engine::ui::Scale9Sprite* renderer : {getRendererNormal(), getRendererClicked(), getRendererDisabled()})
        if (renderer) renderer->setFlippedX(flipped);
}

// --- badge ------------------------------------------------------------------------------------------------

engine::Sprite* AdvButton::getNotifyBadge() const {
    // A badge removed from outside, say with the other children, is still referenced but no longer
    // counts as shown.
    return badge_ && badge_->getParent() == this ? badge_.get() : nullptr;
}

void AdvButton::setNotifyBadge(bool shown) {
    namespace d = adv_button_detail;
    if (!shown) {
        if (engine::Sprite* badge = getNotifyBadge()) badge->removeFromParent();
        badge_ = nullptr;
        return;
    }
    // Already shown: keeping it lets the pulse run on instead of starting over.
    if (getNotifyBadge()) return;
    engine::Sprite* badge = engine::Sprite::createWithSpriteFrameName(NOTIFY_BADGE_FRAME);
    if (!badge) return;
    const engine::Size& size = getContentSize();
    badge->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // Centred on the top right corner as it is now; updateLayout() does not move the badge.
    badge->setPosition(size.width, size.height);
    badge->setScale(d::kBadgeScale);
    std::vector<engine::FiniteTimeAction*> steps;
    for (const auto& pulse : d::kBadgePulse) steps.push_back(engine::ScaleTo::create(pulse[1], pulse[0]));
    steps.push_back(engine::DelayTime::create(d::kBadgePause));
    badge->runAction(engine::RepeatForever::create(engine::Sequence::create(steps)));
    addChild(badge, d::kBadgeZ);
    badge_ = badge;
}

// --- caption and icons ------------------------------------------------------------------------------------

AdvLabel* AdvButton::getCaption() const { return caption_ && caption_->getParent() == this ? caption_.get() : nullptr; }

engine::Sprite* AdvButton::getIcon() const { return icon_ && icon_->getParent() == this ? icon_.get() : nullptr; }

engine::Sprite* AdvButton::getSelectedIcon() const {
    return selectedIcon_ && selectedIcon_->getParent() == this ? selectedIcon_.get() : nullptr;
}

void AdvButton::setTitle(const std::string& text, const std::string& fontFile, float sizeFraction,
                         const engine::Color4B& normalColor, const engine::Color4B& pressedColor,
                         float boxWidthFraction, float boxHeightFraction) {
    namespace d = adv_button_detail;
    if (AdvLabel* old = getCaption()) old->removeFromParent();
    caption_ = nullptr;
    // Forgets the old caption's edge, so colorCaption() cannot put it on the new one.
    captionEdgeSize_ = 0;
    // The caption keeps to the screen's colour where it reads on the button's face, else it is mended here.
    normalCaptionColor_ = CaptionContrast::readableOn(d::frameNameOf(getRendererNormal()), normalColor);
    pressedCaptionColor_ = CaptionContrast::readableOn(d::frameNameOf(getRendererClicked()), pressedColor);
    disabledCaptionColor_ = CaptionContrast::readableOn(d::frameNameOf(getRendererDisabled()), normalColor);
    boxWidthFraction_ = boxWidthFraction;
    boxHeightFraction_ = boxHeightFraction;
    const std::string language = getGameLanguageCode(false);
    const float height = getContentSize().height;
    // A button 100 high with sizeFraction 0.4 gets font size 40. The offset below is -2 in
    // Japanese and 0 in English, and replaces a captionOffsetY set earlier.
    captionFontSize_ = sizeFraction * height;
    captionOffsetY = d::isEastAsian(language) ? -d::kEastAsianCaptionDrop * height : 0.0f;

    AdvLabel* caption =
        AdvLabel::create(fontFile, applyLineBreakRules(text, language), engine::TextHAlignment::LEFT, 0);
    if (!caption) {
        updateLayout();
        return;
    }
    caption->setFontSize(captionFontSize_);
    // Chinese has no spaces to wrap at, so it may break between characters; for other languages
    // wrapping is off and the text keeps to the breaks already in it. What does not fit is shrunk.
    const bool chinese = isChineseLanguage(language);
    caption->setLineBreakWithoutSpace(chinese);
    caption->enableWrap(chinese);
    caption->setOverflow(engine::Label::Overflow::SHRINK);
    caption->setLineSpacing(d::kCaptionLineSpacing * height);
    // A light caption is edged in the face's dark shade: it stays readable where it crosses the light band
    // along the button's top.
    if (engine::Color3B face; CaptionContrast::faceColour(d::frameNameOf(getRendererNormal()), face)) {
        const engine::Color3B text(normalCaptionColor_.r, normalCaptionColor_.g, normalCaptionColor_.b);
        if (CaptionContrast::isLighter(text, face)) {
            const engine::Color3B edge = CaptionContrast::edgeFor(face, text);
            captionEdge_ = engine::Color4B(edge.r, edge.g, edge.b, 255);
            // Font size 40 gives 2.8, rounded to 3; tiny fonts still get 1, as 0 would mean no
            // edge.
            captionEdgeSize_ = std::max(1, int(std::lround(d::kCaptionEdgeShare * captionFontSize_)));
            caption->enableOutline(captionEdge_, captionEdgeSize_);
        }
    }
    // The order matters: getCaption() finds the label once it is both a child and stored in
    // caption_, and colorCaption() and updateLayout() go through getCaption().
    addChild(caption);
    caption_ = caption;
    colorCaption(showsDisabledPicture() ? disabledCaptionColor_ : normalCaptionColor_);
    updateLayout();
}

void AdvButton::removeTitle() {
    if (AdvLabel* caption = getCaption()) caption->removeFromParent();
    caption_ = nullptr;
    updateLayout();
}

// Replaces both icons. An empty name leaves that icon out, and the new sprites do not take over
// the old scale, so setIconScale() has to follow.
void AdvButton::setIcon(const std::string& normalFrame, const std::string& selectedFrame, float iconRaise) {
    if (engine::Sprite* icon = getIcon()) icon->removeFromParent();
    if (engine::Sprite* icon = getSelectedIcon()) icon->removeFromParent();
    icon_ = nullptr;
    selectedIcon_ = nullptr;
    iconRaise_ = iconRaise;
    if (!normalFrame.empty()) {
        if (engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(normalFrame)) {
            addChild(icon);
            icon_ = icon;
        }
    }
    if (!selectedFrame.empty()) {
        if (engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(selectedFrame)) {
            icon->setVisible(false);
            addChild(icon);
            selectedIcon_ = icon;
        }
    }
    updateLayout();
}

void AdvButton::clearIcon() { setIcon("", "", 0.0f); }

void AdvButton::setIconScale(float scale) {
    if (engine::Sprite* icon = getIcon()) icon->setScale(scale);
    if (engine::Sprite* icon = getSelectedIcon()) icon->setScale(scale);
}

// Moves icon and caption horizontally over what updateLayout() chose, so call it last: a later
// title, icon or size change places them anew. An icon 60 wide is centred at x 42 and the caption
// goes to 72.
void AdvButton::placeIconAtLeft() {
    namespace d = adv_button_detail;
    float iconWidth = 0;
    for (engine::Sprite* icon : {getIcon(), getSelectedIcon()}) {
        if (!icon) continue;
        iconWidth = std::max(iconWidth, icon->getContentSize().width);
        icon->setPositionX(d::kLeftIconX * icon->getContentSize().width);
        icon->setScale(d::kLeftIconScale);
    }
    if (AdvLabel* caption = getCaption()) caption->setPositionX(d::kLeftCaptionX * iconWidth);
}

void AdvButton::addFollowerNode(engine::Node* node) {
    if (node) followers_.emplace_back(node);
}

void AdvButton::onSizeChanged() {
    Button::onSizeChanged();
    updateLayout();
}

void AdvButton::updateLayout() {
    namespace d = adv_button_detail;
    const float w = getContentSize().width, h = getContentSize().height;
    const float r = captionCentreY + captionRaise_;
    AdvLabel* caption = getCaption();
    engine::Sprite* icon = getIcon();
    engine::Sprite* selected = getSelectedIcon();
    const bool hasIcon = icon || selected;

    if (caption && !hasIcon) {
        caption->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        caption->setPosition(w / 2, r * h + captionOffsetY);
        caption->setDimensions(boxWidthFraction_ * w, boxHeightFraction_ * h);
        caption->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
        caption->updateContent();
    } else if (hasIcon && !caption) {
        if (icon) icon->setPosition(w / 2, (r + iconRaise_) * h);
        // Lower than the normal icon by captionRaise_, just as a pressed caption drops.
        if (selected) selected->setPosition(w / 2, (captionCentreY + iconRaise_) * h);
    } else if (caption && hasIcon) {
        const float iconWidth =
            std::max(icon ? icon->getContentSize().width : 0.0f, selected ? selected->getContentSize().width : 0.0f);
        const float letters = float(LabelMarkup::countLetters(caption->getString()));
        // Half the font size per letter plus one spare: 5 letters at size 40 count as 120.
        const float estimatedWidth = (letters + 1) * captionFontSize_ * d::kCaptionWidthPerLetter;
        // In the left layout m is the icon's centre and half its room. For w 300, h 100, an icon
        // 60 wide and a box width of 0.8, m is max(33, 50) = 50, the caption starts at 100 and is
        // 300 - 100 - 30 = 170 wide.
        const float m = std::max(d::kIconRoom * iconWidth, 0.5f * h);
        const float captionWidth = w - 2 * m - (1 - boxWidthFraction_) * w * 0.5f;
        const float iconY = (r + iconRaise_) * h;
        const float captionY = r * h + captionOffsetY;
        if (centreIconAndCaption) {
            // The group is spaced by the icon as shown: an enlarged icon would cover the caption's first letters.
            engine::Sprite* measured = icon ? icon : selected;
            const float shownWidth = measured->getContentSize().width * std::abs(measured->getScaleX());
            const float k = d::kIconOverhang * shownWidth;
            // With w 300, an icon shown 60 wide, text estimated at 120 and no nudge, k is 6 and p
            // is 3: the caption is centred at 177 and the icon at 81, which leaves 6 between them.
            const float p = (w - estimatedWidth - shownWidth) * d::kGroupSpread + captionNudgeX;
            caption->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            caption->setPosition(w / 2 + shownWidth / 2 - k + p, captionY);
            for (engine::Sprite* s : {icon, selected})
                if (s) s->setPosition(w / 2 - estimatedWidth / 2 - k - p, iconY);
        } else if (iconAtRight) {
            caption->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
            caption->setPosition(h / 2, captionY);
            for (engine::Sprite* s : {icon, selected}) {
                if (!s) continue;
                s->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
                s->setPosition(w - d::kRightIconInset * h, iconY);
            }
        } else {
            for (engine::Sprite* s : {icon, selected})
                if (s) s->setPosition(m, iconY);
            caption->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
            caption->setPosition(2 * m, captionY);
            // A wide icon on a narrow button could make the width negative; it is held at 0.
            caption->setDimensions(std::max(0.0f, captionWidth), boxHeightFraction_ * h);
            caption->setAlignment(engine::TextHAlignment::LEFT, engine::TextVAlignment::CENTER);
        }
    }
    // The caption and its followers sit where the current look puts them.
    if (caption) placeCaptionAndFollowers(selected_ || holdPressed_ ? captionPressedY() : captionNormalY());
}
