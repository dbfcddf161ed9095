#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "events/GenericEventPopup.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "core/CSVManager.h"
#include "core/I18nUtils.h"
#include "core/ScreenHelpers.h"
#include "decor/RewardManager.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/CompositeActions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "events/GenericEventPopupParts.h"
#include "game/AchievementSystem.h"
#include "game/EventSystem.h"
#include "game/GameManager.h"
#include "game/ScreenLinks.h"
#include "game/events/SeasonStories.h"
#include "game/net/Analytics.h"

namespace generic_event_popup_detail {

namespace parts = generic_event_parts;
constexpr const char* kSheet = "GenericEventPopup";
constexpr const char* kWindowSizeFrame = "ui/frames/frame_generic_event";
constexpr float kRowStep = 0.24f;
constexpr int kTiers = 5;
// The night shop opened from the event: no receipt, nothing charged, straight to the event's tab.
constexpr int kShopFlags = 27;
constexpr float kEndFrameSeconds = 0.2f;
constexpr float kCheckScale = 0.7f;
constexpr float kCheckFadeSeconds = 0.3f;

using parts::frameSize;
using parts::makeLabel;
using parts::onRelease;

}  // namespace generic_event_popup_detail

engine::Scene* GenericEventPopup::createScene(engine::Node* background, float gemX, float gemY, float moneyX,
                                              float moneyY) {
    return generic_event_parts::sceneWithPopup(create(gemX, gemY, moneyX, moneyY, true), background,
                                               "genericEventPopup");
}

GenericEventPopup* GenericEventPopup::create(float gemX, float gemY, float moneyX, float moneyY, bool showShopButton) {
    return engine::createAndInit<GenericEventPopup>(gemX, gemY, moneyX, moneyY, showShopButton);
}

bool GenericEventPopup::init(float gemX, float gemY, float moneyX, float moneyY, bool showShopButton) {
    namespace d = generic_event_popup_detail;
    GameManager* manager = GameManager::getInstance();
    progress_ =
        std::make_unique<GenericEventProgress>(manager->getCurrentGenericEvent().info(), d::parts::rewardGrant());
    showShopButton_ = showShopButton;
    manager->loadSpriteSheet(d::kSheet);
    sheetLoaded_ = true;
    const std::string title = CSVManager::getInstance()->getPopupLine(progress_->event().titleKey);
    if (!PopupView::init(
            PopupConfig{d::frameSize(d::kWindowSizeFrame), title, true, THICKER_WINDOW_FRAME, RIBBON_FRAME}))
        return false;
    progress_->countOpening();
    progress_->clearUnearnedFinalFlags();
    reportEventCompletion();
    buildContent(gemX, gemY, moneyX, moneyY);
    fitBelowMoneyMeter(0.95f, 0.5f);
    scheduleUpdate();
    return true;
}

GenericEventPopup::~GenericEventPopup() {
    if (sheetLoaded_) GameManager::getInstance()->unloadSpriteSheet(generic_event_popup_detail::kSheet);
}

void GenericEventPopup::reportEventCompletion() {
    const std::string& stat = progress_->event().completionStat;
    if (!stat.empty() && progress_->isShortEventComplete()) AchievementSystem::getInstance()->addStat(1, false, stat);
}

float GenericEventPopup::meterFraction(const GenericEventTask& task, int32_t v, float arrowWidth, float endWidth) {
    namespace d = generic_event_popup_detail;
    if (task.steps.size() < size_t(d::kTiers)) return 0.0f;
    const float step = kArrowSpacing * arrowWidth;
    const float track = d::kTiers * step + endWidth;
    if (track <= 0.0f) return 0.0f;
    int tier = d::kTiers;
    float from = 0.0f, to = 0.0f, length = endWidth;
    if (v < task.steps[d::kTiers - 1].threshold) {
        tier = 0;
        while (v >= task.steps[size_t(tier)].threshold) ++tier;
        from = tier == 0 ? 0.0f : float(task.steps[size_t(tier - 1)].threshold);
        to = float(task.steps[size_t(tier)].threshold);
        length = step;
    } else {
        from = float(task.steps[d::kTiers - 1].threshold);
        to = float(task.finalThreshold);
    }
    const float share = to > from ? std::clamp((float(v) - from) / (to - from), 0.0f, 1.0f) : 1.0f;
    return std::clamp((share * length + float(tier) * step) / track, 0.0f, 1.0f);
}

void GenericEventPopup::buildContent(float gemX, float gemY, float moneyX, float moneyY) {
    namespace d = generic_event_popup_detail;
    engine::ui::Scale9Sprite* window = getWindow();
    if (!window) return;
    const engine::Size size = window->getContentSize();
    // Drawn over the counter's own meters, so at the counter's size: at 1.0 they would run into each other.
    addCoinMeter(engine::Vec2(gemX, gemY), getAspectScale());
    addMoneyMeter(engine::Vec2(moneyX, moneyY), getAspectScale());
    addRibbonDecoration(progress_->event().ribbonDecoration);

    const float ribbonHeight = getRibbon() ? getRibbon()->getContentSize().height : size.height * 0.1f;
    bodyLabel_ =
        d::makeLabel(CSVManager::getInstance()->getPopupLine("generic_event_quest_popup_body"), 0.4f * ribbonHeight);
    if (bodyLabel_) {
        bodyLabel_->setName("bodyText");
        bodyLabel_->setMaxLineWidth(0.65f * size.width);
        bodyLabel_->setPosition(engine::Vec2(0.5f * size.width, 0.87f * size.height));
        bodyLabel_->setVisible(false);
        window->addChild(bodyLabel_, 2);
    }

    arrowSize_ = d::frameSize("GenericEvent/progress_arrow_grey");
    endWidth_ = d::frameSize("GenericEvent/progress_end1").width;
    trackWidth_ = d::kTiers * arrowSize_.width * kArrowSpacing + endWidth_;
    engine::Node* previous = nullptr;
    for (size_t lane = 0; lane < progress_->laneCount(); ++lane) {
        buildTaskRow(lane, progress_->tasks()[lane], previous);
        previous = rows_.back().node;
    }

    claimAllButton_ = d::parts::makeClaimAllButton(size, [this] { claimAll(); });
    if (claimAllButton_) window->addChild(claimAllButton_, 3);
    updateClaimAllButton();
    addShopButton();

    if (AdvButton* info = d::parts::makeInfoButton([this] { d::parts::openInfoPage(this, true); })) {
        const engine::Size button = info->getContentSize();
        info->setPosition(engine::Vec2(0.75f * button.width, size.height - 0.71f * button.height));
        window->addChild(info, 10);
    }
    countdownLabel_ = d::makeLabel("", 0.05f * size.height);
    if (countdownLabel_) {
        countdownLabel_->setName("countdownLabel");
        // Left of "Claim All", which stands at the same height in the bottom-right corner.
        countdownLabel_->setDimensions(0.6f * size.width, 0.08f * size.height);
        countdownLabel_->setOverflow(engine::Label::Overflow::SHRINK);
        countdownLabel_->setPosition(engine::Vec2(0.36f * size.width, 0.09f * size.height));
        window->addChild(countdownLabel_, 3);
    }
}

void GenericEventPopup::buildTaskRow(size_t lane, const GenericEventTask& task, engine::Node* previous) {
    namespace d = generic_event_popup_detail;
    const engine::Size size = getWindow()->getContentSize();
    const int32_t progress = progress_->progress(lane);
    Row row;
    row.node = engine::Node::create();
    row.node->setName("taskRow" + std::to_string(lane));
    row.node->setPosition(previous ? previous->getPosition() - engine::Vec2(0, d::kRowStep * size.height)
                                   : engine::Vec2(0.1f * size.width, kFirstRowHeight * size.height));
    getWindow()->addChild(row.node, 2);

    if (engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName("GenericEvent/progress_icon_" + task.name)) {
        icon->setPosition(engine::Vec2(0.01f * size.width, 0));
        row.node->addChild(icon);
    }
    const std::string caption = task.name == "ads"
                                    ? I18N::translate("Watch Ad", "Button label for watching ad to continue playing.")
                                    : CSVManager::getInstance()->getMiscLine("generic_event_progress_" + task.name);
    if (AdvLabel* label = d::makeLabel(caption, 0.032f * size.height)) {
        label->setName("taskCaption");
        label->setDimensions(0.14f * size.width, 0.12f * size.height);
        label->setOverflow(engine::Label::Overflow::SHRINK);
        label->setPosition(engine::Vec2(0.01f * size.width, -0.11f * size.height));
        row.node->addChild(label);
    }

    engine::ui::Scale9Sprite* meter =
        engine::ui::Scale9Sprite::createWithSpriteFrameName("GenericEvent/progress_meter_bg");
    if (meter) {
        meter->setAnchorPoint(engine::Vec2(0, 0));
        meter->setContentSize(engine::Size(trackWidth_, meter->getContentSize().height * 0.7f));
        meter->setPosition(engine::Vec2(0.7f * arrowSize_.width, 0.5f * arrowSize_.height));
        row.node->addChild(meter);
        row.fill = engine::ui::Scale9Sprite::createWithSpriteFrameName("GenericEvent/progress_meter_yellow");
        if (row.fill) {
            row.fill->setName("meterFill");
            row.fill->setAnchorPoint(engine::Vec2(0, 0));
            row.fill->setContentSize(engine::Size(0, meter->getContentSize().height));
            meter->addChild(row.fill);
        }
        if (engine::Sprite* bubble = engine::Sprite::createWithSpriteFrameName("GenericEvent/progress_bubble")) {
            bubble->setName("meterBubble");
            bubble->setAnchorPoint(engine::Vec2(0.5f, 0));
            bubble->setPosition(engine::Vec2(0, meter->getContentSize().height));
            meter->addChild(bubble, 2);
            row.bubble = bubble;
            row.bubbleLabel = d::makeLabel("0", 0.5f * bubble->getContentSize().height);
            if (row.bubbleLabel) {
                row.bubbleLabel->setName("bubbleLabel");
                row.bubbleLabel->setPosition(
                    engine::Vec2(bubble->getContentSize().width * 0.5f, bubble->getContentSize().height * 0.6f));
                bubble->addChild(row.bubbleLabel);
            }
        }
    }

    const float trackLeft = 0.7f * arrowSize_.width;
    // The arrows sit on the meter's middle line.
    const float arrowY = 0.5f * arrowSize_.height + (meter ? meter->getContentSize().height * 0.5f : 0.0f);
    for (int tier = 0; tier < d::kTiers && size_t(tier) < task.steps.size(); ++tier) {
        const EventReward& reward = task.steps[size_t(tier)];
        const std::string frame =
            std::string("GenericEvent/progress_arrow_") + (progress < reward.threshold ? "grey" : "green");
        AdvButton* arrow = AdvButton::create(frame, frame, frame);
        if (!arrow) continue;
        arrow->setName("tier" + std::to_string(tier));
        arrow->setTag(kArrowTagBase + tier);
        arrow->setPosition(engine::Vec2(tier * kArrowSpacing * arrowSize_.width + 1.2f * arrowSize_.width, arrowY));
        row.node->addChild(arrow, 3);
        const engine::Size button = arrow->getContentSize();
        engine::Sprite* icon =
            RewardManager::getInstance()->createRewardIcon(reward.amount, false, reward.kind, "GenericEvent/", "");
        if (icon) {
            icon->setName("rewardIcon");
            icon->setPosition(engine::Vec2(0.4f * button.width, 0.5f * button.height));
            arrow->addChild(icon, 1);
        }
        const int32_t shown = RewardManager::getInstance()->getDisplayAmount(reward.kind, reward.amount, false);
        if (shown > 0)
            if (AdvLabel* amount = d::makeLabel("x" + std::to_string(shown), 0.3f * button.height)) {
                amount->setName("amountLabel");
                amount->setPosition(engine::Vec2(0.7f * button.width, 0.5f * button.height));
                arrow->addChild(amount, 2);
            }
        if (AdvLabel* threshold = d::makeLabel(
                std::to_string(GenericEventProgress::shownNumber(task, reward.threshold)), 0.04f * size.height)) {
            threshold->setName("thresholdLabel");
            threshold->setPosition(engine::Vec2(arrow->getPositionX(), arrowY - 0.6f * button.height));
            row.node->addChild(threshold, 3);
        }
        engine::Sprite* check = engine::Sprite::createWithSpriteFrameName("GenericEvent/event_check");
        if (check) {
            check->setName("check" + std::to_string(tier));
            check->setScale(d::kCheckScale);
            check->setPosition(arrow->getPosition() + engine::Vec2(0.2f * button.width, 0.4f * button.height));
            check->setVisible(progress_->isCollected(lane, tier));
            row.node->addChild(check, 4);
        }
        d::onRelease(arrow, [this, lane, tier] { claimTierReward(lane, tier, true); });
        row.arrows.push_back(arrow);
        row.icons.push_back(icon);
        row.checks.push_back(check);
    }

    // The final prize at the end of the track, its frames turning.
    AdvButton* end =
        AdvButton::create("GenericEvent/progress_end1", "GenericEvent/progress_end1", "GenericEvent/progress_end1");
    if (end) {
        end->setName("finalButton");
        const float lastX = row.arrows.empty() ? trackLeft : row.arrows.back()->getPositionX();
        end->setPosition(engine::Vec2(lastX + arrowSize_.width, arrowY));
        row.node->addChild(end, 3);
        const engine::Size button = end->getContentSize();
        std::vector<engine::SpriteFrame*> frames;
        for (int i = 1; i <= 4; ++i)
            frames.push_back(engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(
                "GenericEvent/progress_end" + std::to_string(i)));
        if (engine::Sprite* turning = engine::Sprite::createWithSpriteFrameName("GenericEvent/progress_end1")) {
            turning->setName("endAnimation");
            turning->setPosition(engine::Vec2(button.width * 0.5f, button.height * 0.5f));
            end->addChild(turning, 0);
            if (engine::Animation* animation = engine::Animation::createWithSpriteFrames(frames, d::kEndFrameSeconds))
                turning->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
        }
        row.finalIcon =
            RewardManager::getInstance()->createRewardIcon(task.finalAmount, true, task.finalKind, "GenericEvent/", "");
        const int32_t shown = RewardManager::getInstance()->getDisplayAmount(task.finalKind, task.finalAmount, false);
        if (row.finalIcon) {
            row.finalIcon->setName("finalIcon");
            row.finalIcon->setPosition(engine::Vec2(button.width * (shown > 1 ? 0.4f : 0.5f), button.height * 0.5f));
            end->addChild(row.finalIcon, 1);
        }
        if (shown > 1)
            if (AdvLabel* amount = d::makeLabel("x" + std::to_string(shown), 0.04f * size.height)) {
                amount->setName("amountLabel");
                amount->setAnchorPoint(engine::Vec2(0, 0.5f));
                // Kept inside the prize's frame: a two-digit amount would run over its right edge.
                amount->setDimensions(0.37f * button.width, 0.4f * button.height);
                amount->setAlignment(engine::TextHAlignment::LEFT, engine::TextVAlignment::CENTER);
                amount->setOverflow(engine::Label::Overflow::SHRINK);
                amount->setPosition(engine::Vec2(0.6f * button.width, 0.5f * button.height));
                end->addChild(amount, 2);
            }
        if (AdvLabel* threshold = d::makeLabel(
                std::to_string(GenericEventProgress::shownNumber(task, task.finalThreshold)), 0.04f * size.height)) {
            threshold->setName("thresholdLabel");
            threshold->setPosition(engine::Vec2(end->getPositionX(), arrowY - 0.6f * button.height));
            row.node->addChild(threshold, 3);
        }
        engine::Sprite* check = engine::Sprite::createWithSpriteFrameName("GenericEvent/event_check");
        if (check) {
            check->setName("finalCheck");
            check->setScale(d::kCheckScale);
            check->setPosition(engine::Vec2(0.8f * button.width, 0.9f * button.height));
            check->setVisible(progress_->isFinalCollected(lane));
            end->addChild(check, 3);
        }
        row.checks.push_back(check);
        row.finalBadge = engine::Sprite::createWithSpriteFrameName("ui/notification_Icon");
        if (row.finalBadge) {
            row.finalBadge->setName("finalBadge");
            row.finalBadge->setRotation(15.0f);
            row.finalBadge->setScale(0.75f);
            row.finalBadge->setPosition(engine::Vec2(0.8f * button.width, 0.9f * button.height));
            row.finalBadge->setVisible(progress_->isFinalReached(lane) && !progress_->isFinalCollected(lane));
            end->addChild(row.finalBadge, 4);
        }
        d::onRelease(end, [this, lane] { claimFinalReward(lane, true); });
    }
    rows_.push_back(row);
}

void GenericEventPopup::addShopButton() {
    if (!showShopButton_ ||
        SeasonStories(*RemoteConfig::getInstance(), *PlayerProfile::getInstance()).isValentineProposalDue())
        return;
    const engine::Size size = getWindow()->getContentSize();
    engine::Sprite* frame = engine::Sprite::createWithSpriteFrameName("GenericEvent/frame");
    if (!frame) return;
    frame->setName("shopFrame");
    frame->setAnchorPoint(engine::Vec2(1, 0.5f));
    frame->setPosition(engine::Vec2(0.935f * size.width, 0.33f * size.height));
    getWindow()->addChild(frame, 2);
    const engine::Size box = frame->getContentSize();
    if (engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName("ui/shop_icon")) {
        icon->setPosition(engine::Vec2(0.5f * box.width, 0.6f * box.height));
        frame->addChild(icon);
    }
    AdvButton* shop = AdvButton::create("ui/greenbutton_normal", "ui/greenbutton_pressed", "ui/greenbutton_normal");
    if (!shop) return;
    shop->setName("shopButton");
    shop->setScale9Enabled(true);
    shop->setContentSize(engine::Size(box.width * 0.8f, box.height * 0.25f));
    const engine::Color4B dark(79, 23, 29, 255);
    shop->setTitle(I18N::translate("Shop", "button label, leads to decoration menu"),
                   generic_event_popup_detail::parts::fontName(), 0.45f, dark, dark);
    shop->setClickSound(CLICK_SOUND, CLICK_VOLUME);
    shop->setPosition(engine::Vec2(0.5f * box.width, 0.18f * box.height));
    generic_event_popup_detail::onRelease(shop, [this] { openShop(); });
    frame->addChild(shop, 1);
}

void GenericEventPopup::openShop() {
    engine::Scene* shop = screen_links::call(&screen_links::Slots::nightShopScene,
                                             generic_event_popup_detail::kShopFlags, progress_->event().shopTab);
    if (shop) engine::Director::getInstance()->pushScene(shop);
}

void GenericEventPopup::onEnter() {
    PopupView::onEnter();
    updateClaimAllButton();
    for (size_t lane = 0; lane < rows_.size(); ++lane) {
        const GenericEventTask& task = progress_->tasks()[lane];
        const int32_t progress = progress_->progress(lane);
        updateTaskMeter(lane, std::min(progress, task.finalThreshold));
        for (size_t tier = 0; tier < rows_[lane].arrows.size(); ++tier) {
            const std::string frame = std::string("GenericEvent/progress_arrow_") +
                                      (progress < task.steps[tier].threshold ? "grey" : "green");
            rows_[lane].arrows[tier]->loadTextures(frame, frame, frame, engine::ui::Widget::TextureResType::PLIST);
        }
    }
}

void GenericEventPopup::updateTaskMeter(size_t lane, int32_t value) {
    if (lane >= rows_.size()) return;
    Row& row = rows_[lane];
    const GenericEventTask& task = progress_->tasks()[lane];
    const float share = meterFraction(task, value, arrowSize_.width, endWidth_);
    if (row.fill)
        row.fill->setContentSize(engine::Size(share * trackWidth_ * 0.99f, row.fill->getContentSize().height));
    if (row.bubble) row.bubble->setPositionX(share * trackWidth_);
    if (row.bubbleLabel) row.bubbleLabel->setString(std::to_string(GenericEventProgress::shownNumber(task, value)));
}

void GenericEventPopup::showCheckmark(engine::Sprite* check) {
    if (!check) return;
    check->setVisible(true);
    check->setOpacity(0);
    check->runAction(engine::FadeIn::create(generic_event_popup_detail::kCheckFadeSeconds));
}

bool GenericEventPopup::claimTierReward(size_t lane, int tier, bool withSound) {
    namespace d = generic_event_popup_detail;
    if (!progress_->collectTier(lane, tier)) return false;
    Row& row = rows_[lane];
    if (size_t(tier) < row.checks.size()) showCheckmark(row.checks[size_t(tier)]);
    const EventReward& reward = progress_->tasks()[lane].steps[size_t(tier)];
    if (size_t(tier) < row.icons.size())
        d::parts::playRewardFlight(this, row.icons[size_t(tier)], reward.kind, reward.amount);
    if (withSound) AudioManager::getInstance()->playEffect(d::parts::kCollectSound);
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("GENERIC_EVENT_CHECK");
    logQuestPopup();
    return true;
}

bool GenericEventPopup::claimFinalReward(size_t lane, bool withSound) {
    namespace d = generic_event_popup_detail;
    if (!progress_->collectFinal(lane)) return false;
    Row& row = rows_[lane];
    const GenericEventTask& task = progress_->tasks()[lane];
    // The prize's own amount counts up in the meter.
    d::parts::playRewardFlight(this, row.finalIcon, task.finalKind, task.finalAmount);
    if (!row.checks.empty()) showCheckmark(row.checks.back());
    if (row.finalBadge) row.finalBadge->setVisible(false);
    if (withSound) AudioManager::getInstance()->playEffect(d::parts::kCollectSound);
    logQuestPopup();
    return true;
}

void GenericEventPopup::claimAll() {
    bool any = false;
    for (size_t lane = 0; lane < progress_->laneCount(); ++lane) {
        for (int tier = 0; tier < progress_->tierCount(); ++tier) any = claimTierReward(lane, tier, false) || any;
        any = claimFinalReward(lane, false) || any;
    }
    if (!any) return;
    AudioManager::getInstance()->playEffect(generic_event_popup_detail::parts::kCollectSound);
    updateClaimAllButton();
    logQuestPopup();
}

void GenericEventPopup::updateClaimAllButton() {
    generic_event_popup_detail::parts::setClaimAllBright(claimAllButton_, hasClaimableReward());
}

void GenericEventPopup::logQuestPopup() {
    EventStory* story = EventSystem::getInstance()->getFirstNewStory();
    if (!story) return;
    const std::vector<GenericEventProgress::RecordEntry> record = progress_->questPopupRecord();
    engine::logOnce("event_quest_popup", "Event quest popup: %s with %zu tasks", story->id.c_str(), record.size());
    // The first three active tasks with their progress; missing ones go as an empty name and 0.
    Analytics::QuestTask tasks[3];
    for (size_t i = 0; i < record.size() && i < 3; ++i)
        tasks[i] = {record[i].name, static_cast<uint32_t>(record[i].progress)};
    Analytics::getInstance()->logEventQuestPopup(story->id, tasks[0], tasks[1], tasks[2]);
}

void GenericEventPopup::update(float) {
    const std::string text = generic_event_popup_detail::parts::countdownText(progress_->event());
    if (countdownLabel_ && !text.empty()) countdownLabel_->setString(text);
}
