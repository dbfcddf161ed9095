/*
 * Draws one achievement as a list row and turns a release of its button into a callback carrying
 * the achievement's id. init builds the child nodes once, sized from the row and the sprite
 * frames, and ends in showRecord. setAchievement reuses those nodes for another record and goes
 * through showRecord too, so a new row and a recycled one follow the same rules. showRecord works
 * from the copy in achievement_, then hands over to setProgress for the bar and setClaimed for the
 * dimming. The row pays nothing itself: it disables its button and leaves the rest to the
 * callback.
 */
#include "quests/tablet/AchievementViewItem.h"

#include <algorithm>

#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/SystemInfoUtils.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Scale9Sprite.h"
#include "quests/tablet/FullScreenAppLayer.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"

namespace achievementviewitem_detail {
constexpr const char* kRowFrame = "ui/mypad_border_panel_white";
constexpr const char* kIconFolder = "achievements/icons/";
constexpr const char* kDefaultIcon = "ui/achievement_icon";
constexpr const char* kPanelFrame = "MyPad_Apps/coin_panel";
constexpr const char* kReferenceFrame = "MyPad_Apps/whitepanel";
constexpr const char* kDarkBarFrame = "MyPad_Apps/progressbar_dark";
constexpr const char* kFillFrame = "MyPad_Apps/progressbar_green";
constexpr const char* kForwardSound = "Audio/Button Forward";
// The row is laid out on a reference panel this many white panels wide, then squeezed into the row.
constexpr float kReferenceWidths = 10.82f;
// The reward panel is this many coin panels wide.
constexpr float kPanelWidths = 6.266f;
// Out of 255, so about half; setClaimed narrows it to a byte before use.
constexpr float kClaimedOpacity = 127;
constexpr float kClaimAspect = 3.12f;
const engine::Color3B kTitleColor(25, 8, 62);
const engine::Color3B kDescriptionColor(92, 100, 118);  // a slate deep enough to read on the cream row
const engine::Color3B kDoneColor(84, 129, 74);
const engine::Color3B kRewardColor(21, 0, 50);

// A record that names no icon gets the default picture; otherwise the name is appended to the
// folder, so "star" becomes "achievements/icons/star". The frame may still be missing, which init
// and setAchievement each handle in their own way.
std::string iconFrame(const AchievementInfo& record) {
    return record.icon.empty() ? kDefaultIcon : kIconFolder + record.icon;
}

std::string rewardText(const AchievementInfo& record) { return "[gem] " + std::to_string(record.getGems()); }

// The secret holds only while the state is kOpen: any other state shows the real text, so
// showRecord must run again after a state change to reveal it.
std::string descriptionText(const AchievementInfo& record) {
    if (record.hiddenDescription && record.state == AchievementInfo::kOpen)
        return I18N::translate("Hidden", "Text replacing an achievement's description if it is hidden.");
    return record.description;
}

// Both conditions count. A record at 10 of 10 that is still open cannot be claimed, nor can one
// already claimed, although its progress is full.
bool claimable(const AchievementInfo& record) {
    return record.progress >= record.target && record.state == AchievementInfo::kCompleted;
}

// A one-line label that shrinks its text into `box`.
AdvLabel* boxLabel(const std::string& text, const engine::Color3B& color, const engine::Size& box,
                   const engine::Vec2& anchor) {
    AdvLabel* label = AdvLabel::create(getFontName(getGameLanguageCode(false), false), text);
    if (!label) return nullptr;
    label->setAnchorPoint(anchor);
    label->setColor(color);
    // With wrapping off and a fixed box, a long translation gets smaller letters instead of a
    // second line that would run into the label below.
    label->enableWrap(false);
    label->setAlignment(engine::TextHAlignment::LEFT, engine::TextVAlignment::CENTER);
    label->setDimensions(box.width, box.height);
    label->setOverflow(engine::Label::Overflow::SHRINK);
    return label;
}
}  // namespace achievementviewitem_detail

AchievementViewItem* AchievementViewItem::create(const AchievementInfo& record, const engine::Size& size,
                                                 const ClaimCallback& onClaim) {
    return engine::createAndInit<AchievementViewItem>(record, size, onClaim);
}

// Returns false if a required frame, label or button is missing. The row is then only partly
// built, and showRecord must not run on it, because it uses the title, description, status, button
// and progress nodes without checking them.
bool AchievementViewItem::init(const AchievementInfo& record, const engine::Size& size, const ClaimCallback& onClaim) {
    namespace d = achievementviewitem_detail;
    if (!engine::ui::Button::init(d::kRowFrame, d::kRowFrame, d::kRowFrame, TextureResType::PLIST)) return false;
    achievement_ = record;
    onClaim_ = onClaim;
    // A drag that starts on a row scrolls the list.
    setSwallowTouches(false);
    setScale9Enabled(true);
    setContentSize(size);
    // No zoom on press: the row is a button only for its panel, and a touch that begins a scroll
    // should not make it jump.
    setZoomScale(0);
    setAnchorPoint(engine::Vec2::ZERO);
    setCascadeOpacityEnabled(true);
    setTag(record.id);

    const float w = size.width, h = size.height;
    const engine::Size white = FullScreenAppLayer::frameSize(d::kReferenceFrame);
    const engine::Size reference(d::kReferenceWidths * white.width, white.height);
    // frameSize gives an empty size for an unknown frame, so this also stops a row built before
    // its sheet is loaded, ahead of the divisions below.
    if (reference.height <= 0 || w <= 0 || h <= 0) return false;
    const float f = h / reference.height;
    // g * w is the reference panel's width once it is scaled to the row's height, so the x
    // positions below are fractions of that width, not of the row's. With a 1082 x 200 reference
    // and a 600 x 100 row, f is 0.5 and g about 0.902, so g * w is 541 and the texts start at
    // 0.223 * 541, about 121.
    const float g = reference.width * h / (w * reference.height);

    icon_ = engine::Sprite::createWithSpriteFrameName(d::iconFrame(record));
    if (!icon_) icon_ = engine::Sprite::createWithSpriteFrameName(d::kDefaultIcon);
    if (!icon_) return false;
    icon_->setScale(f);
    icon_->setPosition(0.105f * g * w, h / 2);
    icon_->setName("icon");
    addChild(icon_);
    // The free space above and below the scaled icon, used again as the reward panel's distance
    // from the right edge so that both ends of the row match. A 100 high row with an 80 high icon
    // gives 10.
    const float r = (h - f * icon_->getContentSize().height) / 2;
    const float x0 = 0.223f * g * w;

    const engine::Size panelFrame = FullScreenAppLayer::frameSize(d::kPanelFrame);
    rewardPanel_ = engine::ui::Scale9Sprite::createWithSpriteFrameName(d::kPanelFrame);
    if (!rewardPanel_) return false;
    const engine::Size panel(d::kPanelWidths * f * panelFrame.width, f * panelFrame.height);
    rewardPanel_->setPreferredSize(panel);
    rewardPanel_->setPosition(w - panel.width / 2 - r, 0.734f * h);
    rewardPanel_->setCascadeOpacityEnabled(true);
    rewardPanel_->setName("reward_panel");
    addChild(rewardPanel_);
    rewardLabel_ = AdvLabel::create(getBitmapFontName(getGameLanguageCode(false), false), d::rewardText(record));
    if (rewardLabel_) {
        rewardLabel_->setFontSize(0.7f * f * rewardLabel_->getFontSize());
        rewardLabel_->setColor(d::kRewardColor);
        rewardLabel_->setPosition(panel.width / 2, 0.6f * panel.height);
        rewardLabel_->setName("reward");
        rewardPanel_->addChild(rewardLabel_);
    }

    // What is left for the texts after the icon, the reward panel and four gaps. The floor of 1
    // keeps the label boxes and the bar from getting a zero or negative width in a very narrow
    // row.
    const float u = std::max(1.0f, w - panel.width - f * icon_->getContentSize().width - 4 * r);
    titleLabel_ = d::boxLabel(record.title, d::kTitleColor, engine::Size(u, 0.25f * h), engine::Vec2(0, 0.5f));
    descriptionLabel_ = d::boxLabel(d::descriptionText(record), d::kDescriptionColor, engine::Size(u, 0.22f * h),
                                    engine::Vec2(0, 0.5f));
    statusLabel_ = d::boxLabel(I18N::translate("Completed", "Achievement status"), d::kDoneColor,
                               engine::Size(u, 0.22f * h), engine::Vec2::ZERO);
    if (!titleLabel_ || !descriptionLabel_ || !statusLabel_) return false;
    titleLabel_->setPosition(x0, 0.81f * h);
    titleLabel_->setName("title");
    addChild(titleLabel_);
    descriptionLabel_->setPosition(x0, 0.54f * h);
    descriptionLabel_->setName("description");
    addChild(descriptionLabel_);
    // The same corner as the progress bar further down; showRecord shows one of the two at a time.
    statusLabel_->setPosition(x0, 0.107f * h);
    statusLabel_->setName("status");
    addChild(statusLabel_);

    claimButton_ = AdvButton::create("ui/greenbutton_normal", "ui/greenbutton_pressed", "ui/greenbutton_disabled");
    if (!claimButton_) return false;
    claimButton_->setScale9Enabled(true);
    const float b = claimButton_->getContentSize().height;
    claimButton_->setContentSize(engine::Size(d::kClaimAspect * b, b));
    claimButton_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    claimButton_->setPosition(rewardPanel_->getPositionX(), 0.314f * h);
    // Scales the button to the width of the reward panel above it. With b at 50 the button is 156
    // wide, so a 234 wide panel gives a scale of 1.5 and a drawn height of 75.
    claimButton_->setBaseScale(panel.width / (d::kClaimAspect * b));
    claimButton_->setName("claim");
    claimButton_->setClickSound(d::kForwardSound, 1.0f);
    claimButton_->setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type != engine::ui::Widget::TouchEventType::ENDED) return;
        // The claim animation runs on the row; a press during it would pay twice.
        if (getNumberOfRunningActions() > 0 || !claimButton_->isEnabled()) return;
        // Disabled before the callback runs, so a second release finds it off. showRecord turns it
        // on again if the row is given a claimable record.
        claimButton_->setEnabled(false);
        // The id is read from achievement_ at the time of the press, not captured when the row was
        // built, so a recycled row reports the achievement it shows now.
        if (onClaim_) onClaim_(achievement_.id, this);
    });
    addChild(claimButton_);

    progressNode_ = engine::Node::create();
    progressNode_->setCascadeOpacityEnabled(true);
    progressNode_->setName("progress");
    addChild(progressNode_);
    progressBarBack_ = engine::ui::Scale9Sprite::createWithSpriteFrameName(d::kDarkBarFrame);
    progressBarFill_ = engine::ui::Scale9Sprite::createWithSpriteFrameName(d::kFillFrame);
    if (!progressBarBack_ || !progressBarFill_) return false;
    const engine::Size dark(u / 2, 0.22f * h);
    progressBarBack_->setPreferredSize(dark);
    progressBarBack_->setAnchorPoint(engine::Vec2::ZERO);
    progressBarBack_->setPosition(x0, 0.107f * h);
    progressBarBack_->setCascadeOpacityEnabled(true);
    progressNode_->addChild(progressBarBack_);
    // The dark rim left around the fill. setProgress reads it back from the fill's x position, so
    // moving the fill also changes how long a full bar is.
    const float e = 0.05f * dark.height;
    progressBarFill_->setAnchorPoint(engine::Vec2::ZERO);
    progressBarFill_->setPosition(e, e);
    progressBarFill_->setPreferredSize(engine::Size(dark.width - 2 * e, dark.height - 2 * e));
    progressBarFill_->setName("fill");
    progressBarBack_->addChild(progressBarFill_);
    progressLabel_ =
        AdvLabel::create(getBitmapFontName(getGameLanguageCode(false), false), "0/0", engine::TextHAlignment::CENTER);
    if (progressLabel_) {
        progressLabel_->setFontSize(0.6f * progressLabel_->getFontSize());
        progressLabel_->setPosition(0.5f * dark.width, 0.4f * dark.height);
        progressLabel_->setName("amount");
        progressBarBack_->addChild(progressLabel_);
    }
    showRecord();
    return true;
}

void AchievementViewItem::setAchievement(const AchievementInfo& record) {
    namespace d = achievementviewitem_detail;
    // A row may be recycled in the middle of its claim animation. Stopping it and restoring the
    // opacity keeps the old effect off the new record, and the click handler ignores presses while
    // an action runs.
    stopAllActions();
    setOpacity(255);
    achievement_ = record;
    setTag(record.id);
    if (icon_) {
        // An icon without a picture keeps the one shown before.
        if (engine::SpriteFrame* frame =
                engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(d::iconFrame(record)))
            icon_->setSpriteFrame(frame);
    }
    showRecord();
}

void AchievementViewItem::showRecord() {
    namespace d = achievementviewitem_detail;
    const AchievementInfo& record = achievement_;
    if (rewardLabel_) rewardLabel_->setString(d::rewardText(record));
    titleLabel_->setString(record.title);
    descriptionLabel_->setString(d::descriptionText(record));
    const bool done = record.state == AchievementInfo::kCompleted || record.state == AchievementInfo::kClaimed;
    // Must come before setClaimed, which can switch the button off but never on.
    claimButton_->setEnabled(d::claimable(record));
    statusLabel_->setVisible(done);
    progressNode_->setVisible(!done);
    setProgress(record.target, record.progress);
    setClaimed(record.state == AchievementInfo::kClaimed);
}

void AchievementViewItem::setProgress(int32_t target, int32_t progress) {
    const int32_t shown = std::min(progress, target);
    if (progressLabel_) progressLabel_->setString(std::to_string(shown) + "/" + std::to_string(target));
    if (!progressBarBack_ || !progressBarFill_) return;
    // A target of 0 is reached from the start: a full bar.
    const float part = target > 0 ? std::clamp(float(shown) / float(target), 0.0f, 1.0f) : 1.0f;
    // The length of a full bar, the back less the rim on both sides. With a back of 200, a rim of
    // 1 and a progress of 3 out of 4, the fill is 198 * 0.75 = 148.5 wide.
    const float inner = progressBarBack_->getContentSize().width - 2 * progressBarFill_->getPositionX();
    progressBarFill_->setPreferredSize(engine::Size(inner * part, progressBarFill_->getContentSize().height));
}

void AchievementViewItem::setClaimed(bool claimed) {
    namespace d = achievementviewitem_detail;
    const uint8_t opacity = claimed ? uint8_t(d::kClaimedOpacity) : 255;
    // The parts are dimmed one by one rather than the whole row, so the white panel stays solid.
    // The reward text and the bar's fill and amount are not listed because they follow their
    // parents through cascading opacity.
    for (engine::Node* node : std::initializer_list<engine::Node*>{icon_, titleLabel_, descriptionLabel_, rewardPanel_,
                                                                   progressBarBack_, statusLabel_, claimButton_})
        if (node) node->setOpacity(opacity);
    claimButton_->setEnabled(claimButton_->isEnabled() && !claimed);
    const std::string caption =
        claimed ? I18N::translate("Claimed", "Caption for reward button if reward is already collected.")
                : I18N::translate("Claim", "Achievement reward claim button");
    claimButton_->setTitle(caption, getBitmapFontName(getGameLanguageCode(false), true), 0.5f,
                           engine::Color4B(21, 0, 50, 255), engine::Color4B(21, 0, 50, 255), 0.9f, 0.9f);
}
