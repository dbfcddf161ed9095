// The reward strip of the time attack's window: the progress box with its bar and level, the fifteen level
// boxes in a horizontal scroll, the milestone box that follows the scroll, and Claim All.
#include <algorithm>
#include <cstdio>

#include "core/AudioManager.h"
#include "core/CSVManager.h"
#include "core/I18nMarks.h"
#include "core/I18nUtils.h"
#include "core/LocalizedFormat.h"
#include "core/PlayerProfile.h"
#include "decor/RewardManager.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/CompositeActions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "engine/ui/ScrollView.h"
#include "events/GenericEventPopupParts.h"
#include "events/RecurringEventPopup.h"
#include "events/RewardFly.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"

namespace recurring_event_strip_detail {

namespace parts = generic_event_parts;
constexpr const char* kLockedBox = "RecurringEvent/box_locked";
constexpr const char* kCurrentBox = "RecurringEvent/box_current";
constexpr const char* kBoxPrefix = "progressBox";
constexpr I18N::MarkedText kLevelFormat =
    I18N::marked("Lv.%d1", "Level counter, the level is abbreviated. %d1 is the level number");
const engine::Color3B kTipBoostColor(170, 180, 130);
// How much of the progress box's width its bar takes.
constexpr float kBarShare = 0.8f;
// The bolt at the bar's right end, and the line under the bar, as shares of the progress box.
constexpr float kBoltX = 0.9f;
constexpr float kBoltHeight = 0.38f;
constexpr float kUnderBarY = 0.2f;
// A level's "Lv." line, as shares of its box: inside the box's rim, so the strip's edge does not cut its tops.
constexpr float kLevelLineY = 0.84f;
constexpr float kLevelLineHeight = 0.22f;

std::string boxFrame(bool reached) { return std::string("RecurringEvent/box_") + (reached ? "completed" : "locked"); }

std::string levelText(int level) { return formatLocalized(I18N::translate(kLevelFormat), level); }

std::string amountText(const EventReward& reward) {
    return "x" + std::to_string(RewardManager::getInstance()->getDisplayAmount(reward.kind, reward.amount, false));
}

void setBoxFrames(AdvButton* box, const std::string& frame) {
    if (!box) return;
    box->loadTextures(frame, frame, frame, engine::ui::Widget::TextureResType::PLIST);
}

void fadeIn(engine::Node* node) {
    if (!node || node->isVisible()) return;
    node->setVisible(true);
    node->setOpacity(0);
    node->runAction(engine::FadeIn::create(0.3f));
}

}  // namespace recurring_event_strip_detail

void RecurringEventPopup::buildRewardProgression() {
    const float W = window_.width;
    const float H = window_.height;
    engine::Node* strip = engine::Node::create();
    strip->setName("rewardStrip");
    strip->setCascadeOpacityEnabled(true);
    strip->setPosition(0.105f * W, 0.75f * H);
    mainPage_->addChild(strip, 5);
    if (!buildProgressBox(strip) || !buildLevelStrip(strip)) return;
    buildMilestoneBox(strip);
}

bool RecurringEventPopup::buildProgressBox(engine::Node* strip) {
    namespace d = recurring_event_strip_detail;
    progressBox_ = engine::Sprite::createWithSpriteFrameName("RecurringEvent/box_progress");
    if (!progressBox_) return false;
    progressBox_->setName("progressBox");
    // A picture is drawn at its own size whatever its content size says, so the box is scaled: what it holds is
    // laid out in its own points (`local`), and the strip goes on from its drawn size (`box`).
    const engine::Size local = progressBox_->getContentSize();
    progressBox_->setScale(boxScale_);
    const engine::Size box = local * boxScale_;
    progressBox_->setPosition(0.15f * box.width, 0);
    strip->addChild(progressBox_, 3);
    // The bolt caps the bar's right end, small enough to keep off the title and the line under the bar.
    if (engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName("RecurringEvent/progression_icon")) {
        icon->setName("progressionIcon");
        const float height = icon->getContentSize().height;
        if (height > 0) icon->setScale(std::min(1.0f, d::kBoltHeight * local.height / height));
        icon->setPosition(d::kBoltX * local.width, 0.5f * local.height);
        progressBox_->addChild(icon, 2);
    }
    if (AdvLabel* title = d::parts::makeLabel(
            CSVManager::getInstance()->getPopupLine("time_attack_reward_progression_title"), 0.18f * local.height)) {
        title->enableWrap(false);
        title->setDimensions(0.8f * local.width, 0.25f * local.height);
        title->setOverflow(engine::Label::Overflow::SHRINK);
        title->setPosition(0.5f * local.width, 0.88f * local.height);
        progressBox_->addChild(title, 1);
    }
    progressBarBack_ = engine::Sprite::createWithSpriteFrameName("RecurringEvent/progress_bar_bg");
    if (progressBarBack_) {
        progressBarBack_->setScaleX(d::kBarShare * local.width /
                                    std::max(1.0f, progressBarBack_->getContentSize().width));
        progressBarBack_->setPosition(0.5f * local.width, 0.5f * local.height);
        progressBox_->addChild(progressBarBack_, 1);
        progressBar_ = engine::Sprite::createWithSpriteFrameName("RecurringEvent/progress_bar");
        if (progressBar_) {
            progressBar_->setName("progressBar");
            // It grows from the back's left end: refreshProgress stretches it to the share reached.
            progressBar_->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
            progressBarBack_->addChild(progressBar_, 1);
        }
    }
    progressText_ = d::parts::makeLabel("", 0.2f * local.height);
    if (progressText_) {
        progressText_->setName("progressText");
        // The count and the level share the line under the bar: the level at the left, the count at the right.
        progressText_->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
        progressText_->setPosition(0.95f * local.width, d::kUnderBarY * local.height);
        progressBox_->addChild(progressText_, 2);
    }
    levelLabel_ = d::parts::makeLabel("", 0.16f * local.height);
    if (levelLabel_) {
        levelLabel_->setName("levelLabel");
        levelLabel_->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        levelLabel_->setAlignment(engine::TextHAlignment::LEFT);
        levelLabel_->enableWrap(false);
        levelLabel_->setDimensions(0.4f * local.width, 0.2f * local.height);
        levelLabel_->setOverflow(engine::Label::Overflow::SHRINK);
        levelLabel_->setPosition(0.05f * local.width, d::kUnderBarY * local.height);
        progressBox_->addChild(levelLabel_, 2);
    }
    return true;
}

bool RecurringEventPopup::buildLevelStrip(engine::Node* strip) {
    namespace d = recurring_event_strip_detail;
    // The progress box is drawn scaled: the strip goes on from its drawn size.
    const engine::Size box = progressBox_->getContentSize() * boxScale_;
    const engine::Size cell = d::parts::frameSize(d::kLockedBox) * boxScale_;
    levelView_ = engine::ui::ScrollView::create();
    if (!levelView_) return false;
    levelView_->setName("levelStrip");
    levelView_->setDirection(engine::ui::ScrollView::Direction::HORIZONTAL);
    levelView_->setScrollBarEnabled(false);
    levelView_->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    levelView_->setContentSize(engine::Size(4.0f * cell.width, cell.height));
    levelView_->setInnerContainerSize(
        engine::Size(float(TimeAttackRewardStrip::kLevels - 1) * cell.width, cell.height));
    levelView_->setPosition(engine::Vec2(progressBox_->getPositionX() + 0.5f * box.width, 0));
    strip->addChild(levelView_, 1);

    const int32_t progress = PlayerProfile::getInstance()->getRecurringEventProgress();
    const std::vector<bool> claimed = PlayerProfile::getInstance()->getRecurringEventProgressClaimed();
    for (int i = 0; i < strip_->levelCount(); ++i) addLevelBox(i, cell, progress, claimed);
    return true;
}

void RecurringEventPopup::addLevelBox(int i, const engine::Size& cell, int32_t progress,
                                      const std::vector<bool>& claimed) {
    namespace d = recurring_event_strip_detail;
    const EventReward& reward = *strip_->row(i);
    const std::string frame = d::boxFrame(strip_->isReached(i, progress));
    AdvButton* level = AdvButton::create(frame, frame, frame);
    if (!level) return;
    level->setName(d::kBoxPrefix + std::to_string(i));
    level->setBaseScale(boxScale_);
    level->setPressedActionEnabled(false);
    level->setCascadeOpacityEnabled(true);
    level->setPosition(engine::Vec2(cell.width * (float(i) + 0.5f), 0.5f * cell.height));
    const engine::Size size = level->getContentSize();
    engine::Sprite* icon =
        engine::Sprite::createWithSpriteFrameName("RecurringEvent/UI_" + TimeAttackRewardStrip::iconKind(reward.kind));
    AdvLabel* amount = d::parts::makeLabel(d::amountText(reward), 0.28f * size.height);
    if (amount) {
        amount->enableWrap(false);
        amount->setDimensions(0.45f * size.width, 0.3f * size.height);
        amount->setOverflow(engine::Label::Overflow::SHRINK);
        amount->setAlignment(engine::TextHAlignment::LEFT);
    }
    if (icon) level->addChild(icon, 1);
    if (amount) level->addChild(amount, 1);
    placeIconAndAmount(level, icon, amount);
    if (AdvLabel* text = d::parts::makeLabel(d::levelText(i + 1), 0.18f * size.height)) {
        text->setName("LevelLabel");
        // Edged in cream, so the dark level reads on the grey of a locked box too.
        text->enableOutline(engine::Color4B(252, 244, 228, 255), 2);
        text->enableWrap(false);
        text->setDimensions(0.8f * size.width, d::kLevelLineHeight * size.height);
        text->setOverflow(engine::Label::Overflow::SHRINK);
        text->setPosition(0.5f * size.width, d::kLevelLineY * size.height);
        level->addChild(text, 1);
    }
    d::parts::onRelease(level, [this] {
        claimAllRewardLevels();
        updateClaimAllButton();
    });
    levelView_->addChild(level, 0);
    levelBoxes_.push_back(level);
    rewardIcons_.push_back(icon);
    engine::Sprite* check = engine::Sprite::createWithSpriteFrameName("RecurringEvent/checkmark");
    if (check) {
        check->setScale(0.7f);
        check->setVisible(size_t(i) < claimed.size() && claimed[size_t(i)]);
        check->setPosition(level->getPosition() + engine::Vec2(0.35f * cell.width, -0.3f * cell.height));
        levelView_->addChild(check, 1);
    }
    checkmarks_.push_back(check);
}

void RecurringEventPopup::buildMilestoneBox(engine::Node* strip) {
    namespace d = recurring_event_strip_detail;
    milestoneBox_ =
        AdvButton::create("RecurringEvent/box_final0", "RecurringEvent/box_final0", "RecurringEvent/box_final0");
    if (!milestoneBox_) return;
    milestoneBox_->setName("milestoneBox");
    milestoneBox_->setScale9Enabled(true);
    milestoneBox_->setBaseScale(boxScale_);
    milestoneBox_->setPressedActionEnabled(false);
    const engine::Size mile = milestoneBox_->getContentSize();
    milestoneBox_->setPosition(engine::Vec2(
        levelView_->getPositionX() + levelView_->getContentSize().width + 0.5f * mile.width * boxScale_, 0));
    strip->addChild(milestoneBox_, 3);
    std::vector<engine::SpriteFrame*> frames;
    for (int i = 0; i < 4; ++i)
        if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(
                "RecurringEvent/box_final" + std::to_string(i)))
            frames.push_back(frame);
    if (!frames.empty()) {
        if (engine::Sprite* glow = engine::Sprite::createWithSpriteFrame(frames.front())) {
            glow->setPosition(0.5f * mile.width, 0.5f * mile.height);
            glow->runAction(engine::RepeatForever::create(
                engine::Animate::create(engine::Animation::createWithSpriteFrames(frames, 0.2f))));
            milestoneBox_->addChild(glow, 0);
        }
    }
    engine::Sprite* icon = engine::Sprite::create();
    icon->setName("RewardIcon");
    milestoneBox_->addChild(icon, 1);
    if (AdvLabel* amount = d::parts::makeLabel("", 0.3f * mile.height)) {
        amount->setName("RewardLabel");
        amount->enableWrap(false);
        amount->setDimensions(0.45f * mile.width, 0.3f * mile.height);
        amount->setOverflow(engine::Label::Overflow::SHRINK);
        amount->setAlignment(engine::TextHAlignment::LEFT);
        milestoneBox_->addChild(amount, 1);
    }
    if (engine::Sprite* check = engine::Sprite::createWithSpriteFrameName("RecurringEvent/checkmark")) {
        check->setName("CheckMark");
        check->setScale(0.7f);
        check->setVisible(false);
        check->setPosition(0.85f * mile.width, 0.2f * mile.height);
        milestoneBox_->addChild(check, 2);
    }
    if (AdvLabel* text = d::parts::makeLabel("", 0.18f * mile.height)) {
        text->setName("LevelLabel");
        text->enableWrap(false);
        text->setDimensions(0.8f * mile.width, d::kLevelLineHeight * mile.height);
        text->setOverflow(engine::Label::Overflow::SHRINK);
        text->setPosition(0.5f * mile.width, d::kLevelLineY * mile.height);
        milestoneBox_->addChild(text, 1);
    }
    if (AdvLabel* tip = d::parts::makeLabel(
            formatLocalized(I18N::translate("+%d%%", "%d is extra tip amount as update reward, initialy was set to 50"),
                            50),
            0.15f * mile.width)) {
        tip->setName("TipAmount");
        tip->setColor(d::kTipBoostColor);
        tip->setVisible(false);
        tip->setPosition(0.35f * mile.width, 0.35f * mile.height);
        milestoneBox_->addChild(tip, 1);
    }
    d::parts::onRelease(milestoneBox_, [this] {
        claimRewardLevel(milestoneLevel_, true);
        updateClaimAllButton();
    });
    showMilestoneReward(TimeAttackRewardStrip::kMilestoneEvery - 1);
}

void RecurringEventPopup::placeIconAndAmount(engine::Node* box, engine::Sprite* icon, AdvLabel* amount) {
    const engine::Size size = box->getContentSize();
    const float gap = 0.01f * size.height;
    const float y = 0.4f * size.height;
    if (icon) {
        icon->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
        icon->setPosition(0.5f * size.width - gap, y);
    }
    if (amount) {
        amount->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        amount->setPosition(0.5f * size.width + gap, y);
    }
}

void RecurringEventPopup::buildClaimAllButton() {
    namespace d = recurring_event_strip_detail;
    claimAllButton_ = AdvButton::create("RecurringEvent/button_yellow", "RecurringEvent/button_yellow_pressed",
                                        "ui/nightmenu_board_grey_button_normal");
    if (!claimAllButton_) return;
    claimAllButton_->setName("claimAll");
    claimAllButton_->setScale9Enabled(true);
    claimAllButton_->setContentSize(claimAllButton_->getContentSize() * 1.5f);
    const engine::Color4B dark(d::parts::kDarkText, 255);
    claimAllButton_->setTitle(I18N::translate("Claim All", "Button label to claim all the rewards for event."),
                              d::parts::fontName(), 0.45f, dark, dark);
    claimAllButton_->setClickSound("Audio/Button Forward");
    claimAllButton_->setPosition(engine::Vec2(0.5f * window_.width, 1.2f * claimAllButton_->getContentSize().height));
    d::parts::onRelease(claimAllButton_, [this] {
        claimAllRewardLevels();
        updateClaimAllButton();
    });
    mainPage_->addChild(claimAllButton_, 16);
}

void RecurringEventPopup::updateClaimAllButton() {
    if (!claimAllButton_ || !strip_) return;
    const PlayerProfile* profile = PlayerProfile::getInstance();
    generic_event_parts::setClaimAllBright(
        claimAllButton_,
        strip_->hasClaimable(profile->getRecurringEventProgress(), profile->getRecurringEventProgressClaimed()));
}

bool RecurringEventPopup::claimRewardLevel(int level, bool playSound) {
    namespace d = recurring_event_strip_detail;
    if (!strip_) return false;
    PlayerProfile* profile = PlayerProfile::getInstance();
    std::vector<bool> claimed = profile->getRecurringEventProgressClaimed();
    const bool done = strip_->claim(level, profile->getRecurringEventProgress(), claimed,
                                    [](const std::string& kind, int32_t amount) {
                                        RewardManager::getInstance()->grantReward(kind, amount, false);
                                    });
    if (!done) return false;
    if (size_t(level) < checkmarks_.size()) d::fadeIn(checkmarks_[size_t(level)]);
    profile->setRecurringEventProgressClaimed(claimed);
    profile->save();
    playGainAnimation(level);
    if (playSound) AudioManager::getInstance()->playEffect(d::parts::kCollectSound);
    getEventDispatcher()->dispatchCustomEvent(kCheckEvent);
    showMilestoneReward(milestoneLevel_);
    return true;
}

void RecurringEventPopup::claimAllRewardLevels() {
    bool any = false;
    for (int level = 0; level < TimeAttackRewardStrip::kLevels; ++level) any = claimRewardLevel(level, false) || any;
    if (any) AudioManager::getInstance()->playEffect(generic_event_parts::kCollectSound);
}

void RecurringEventPopup::playGainAnimation(int level) {
    if (level < 0 || size_t(level) >= rewardIcons_.size() || !rewardIcons_[size_t(level)] || !strip_->row(level))
        return;
    const EventReward& reward = *strip_->row(level);
    const int32_t shown = RewardManager::getInstance()->getDisplayAmount(reward.kind, reward.amount, false);
    // The funds meter counts hundredths; every other meter counts what the box shows.
    playRewardFly(this, rewardIcons_[size_t(level)], reward.kind, shown,
                  reward.kind == "FUNDS" ? reward.amount : shown);
}

void RecurringEventPopup::showMilestoneReward(int level) {
    namespace d = recurring_event_strip_detail;
    milestoneLevel_ = level;
    if (!milestoneBox_ || !strip_) return;
    const EventReward* reward = strip_->row(level);
    auto* icon = dynamic_cast<engine::Sprite*>(milestoneBox_->getChildByName("RewardIcon"));
    auto* amount = dynamic_cast<AdvLabel*>(milestoneBox_->getChildByName("RewardLabel"));
    if (icon && reward)
        if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(
                "RecurringEvent/UI_" + TimeAttackRewardStrip::iconKind(reward->kind)))
            icon->setSpriteFrame(frame);
    if (amount) amount->setString(reward ? d::amountText(*reward) : "");
    placeIconAndAmount(milestoneBox_, icon, amount);
    const std::vector<bool> claimed = PlayerProfile::getInstance()->getRecurringEventProgressClaimed();
    if (engine::Node* check = milestoneBox_->getChildByName("CheckMark"))
        check->setVisible(level >= 0 && size_t(level) < claimed.size() && claimed[size_t(level)]);
    if (auto* text = dynamic_cast<AdvLabel*>(milestoneBox_->getChildByName("LevelLabel")))
        text->setString(d::levelText(level + 1));
    if (engine::Node* tip = milestoneBox_->getChildByName("TipAmount"))
        tip->setVisible(reward && reward->kind == "TIP_BOOST");
}

void RecurringEventPopup::followStripScroll() {
    if (!levelView_ || !(levelView_->isScrolling() || levelView_->isAutoScrolling())) return;
    const int level = TimeAttackRewardStrip::milestoneForScroll(levelView_->getScrolledPercentHorizontal());
    if (level != milestoneLevel_) showMilestoneReward(level);
}

void RecurringEventPopup::refreshProgress() {
    namespace d = recurring_event_strip_detail;
    if (!strip_) return;
    const int32_t points = PlayerProfile::getInstance()->getRecurringEventProgress();
    const TimeAttackRewardStrip::Progress shown = strip_->progressOf(points);
    if (progressBar_ && progressBarBack_) {
        const engine::Size back = progressBarBack_->getContentSize();
        const float ratio = std::clamp(shown.ratio, 0.0f, 1.0f);
        const float natural = std::max(1.0f, progressBar_->getContentSize().width);
        progressBar_->setScaleX(0.95f * ratio * back.width / natural);
        progressBar_->setPosition(0.025f * back.width, 0.5f * back.height);
        progressBar_->setVisible(ratio > 0.0f);
    }
    if (progressText_)
        progressText_->setString(std::to_string(std::min(shown.part, shown.step)) + "/" + std::to_string(shown.step));
    if (levelLabel_) levelLabel_->setString(d::levelText(shown.shownLevel));
    for (size_t i = 0; i < levelBoxes_.size(); ++i) {
        AdvButton* box = levelBoxes_[i];
        d::setBoxFrames(
            box, i == size_t(shown.currentBox) ? d::kCurrentBox : d::boxFrame(strip_->isReached(int(i), points)));
        if (auto* text = dynamic_cast<AdvLabel*>(box->getChildByName("LevelLabel")))
            text->setString(d::levelText(int(i) + 1));
    }
    if (levelView_) {
        // The boxes stand a scaled cell apart: scrolled by whole cells, none is cut at either end.
        const float cell = d::parts::frameSize(d::kLockedBox).width * boxScale_;
        const float percent = TimeAttackRewardStrip::scrollPercentFor(
            shown.level, cell, levelView_->getContentSize().width, levelView_->getInnerContainerSize().width);
        levelView_->scrollToPercentHorizontal(percent, 1.5f, true);
    }
    for (size_t i = 0; i < taskBoxes_.size(); ++i) refreshTaskBox(i);
    updateClaimAllButton();
}
