#include "events/ThreeDayEvent.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "core/CSVManager.h"
#include "core/I18nUtils.h"
#include "core/NumberFormat.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "core/ScreenHelpers.h"
#include "decor/RewardManager.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/CompositeActions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "engine/ui/Scale9Sprite.h"
#include "events/EventInfoPopup.h"
#include "events/GenericEventPopupParts.h"
#include "events/RewardFly.h"
#include "game/GameManager.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"

namespace three_day_event_detail {

namespace parts = generic_event_parts;
constexpr const char* kWindowSizeFrame = "ui/frames/frame_generic_event";
constexpr float kFirstRowHeight = 0.74f;
constexpr float kRowStep = 0.24f;
constexpr float kArrowSpacing = 0.9f;
constexpr float kCheckScale = 0.7f;
constexpr float kFadeSeconds = 0.3f;
constexpr float kEndFrameSeconds = 0.2f;
constexpr int kTopZ = 1000;
// The final prize's funds count into the meter as ten coins.
constexpr int32_t kFinalFundsCoins = 10;

const char* arrowFrame(bool reached) {
    return reached ? "GenericEvent/progress_arrow_green" : "GenericEvent/progress_arrow_grey";
}

}  // namespace three_day_event_detail

ThreeDayEvent* ThreeDayEvent::create(const engine::Vec2& gemMeter, const engine::Vec2& moneyMeter) {
    return engine::createAndInit<ThreeDayEvent>(gemMeter, moneyMeter);
}

engine::Scene* ThreeDayEvent::createScene(engine::Node* backdrop, const engine::Vec2& gemMeter,
                                          const engine::Vec2& moneyMeter) {
    ThreeDayEvent* popup = create(gemMeter, moneyMeter);
    if (!popup) return nullptr;
    return generic_event_parts::sceneWithPopup(popup, backdrop, "threeDayEvent");
}

bool ThreeDayEvent::init(const engine::Vec2& gemMeter, const engine::Vec2& moneyMeter) {
    namespace d = three_day_event_detail;
    GameManager::getInstance()->loadSpriteSheet(kSheet);
    sheetLoaded_ = true;
    if (!PopupView::init(PopupConfig{d::parts::frameSize(d::kWindowSizeFrame),
                                     CSVManager::getInstance()->getPopupLine("3day_event_title_new"), true,
                                     THICKER_WINDOW_FRAME, RIBBON_FRAME}))
        return false;
    setName("threeDayEvent");
    book_ = std::make_unique<ThreeDayEventBook>(CSVManager::getInstance()->getThreeDayEventTasks(),
                                                PlayerProfile::getInstance()->getThreeDayEventTaskIds(),
                                                d::parts::rewardGrant());
    book_->countOpening();
    book_->repairFinalClaims();
    buildContent(gemMeter, moneyMeter);
    fitBelowMoneyMeter(0.95f, 0.5f);
    scheduleUpdate();
    return true;
}

ThreeDayEvent::~ThreeDayEvent() {
    if (sheetLoaded_) GameManager::getInstance()->unloadSpriteSheet(kSheet);
}

void ThreeDayEvent::buildContent(const engine::Vec2& gemMeter, const engine::Vec2& moneyMeter) {
    namespace d = three_day_event_detail;
    engine::ui::Scale9Sprite* window = getWindow();
    if (!window) return;
    window_ = window->getContentSize();
    addCoinMeter(gemMeter, getAspectScale());
    addMoneyMeter(moneyMeter, getAspectScale());
    arrowSize_ = d::parts::frameSize("GenericEvent/progress_arrow_grey");
    endWidth_ = d::parts::frameSize("GenericEvent/progress_end1").width;
    trackWidth_ = arrowSize_.width * 5.0f * d::kArrowSpacing + endWidth_;
    engine::Node* previous = nullptr;
    for (size_t row = 0; row < book_->rowCount(); ++row) {
        buildTaskRow(row, previous);
        previous = rows_.back().node;
    }
    claimAllButton_ = d::parts::makeClaimAllButton(window_, [this] { claimAll(); });
    if (claimAllButton_) {
        // A little wider than the generic events' button.
        claimAllButton_->setContentSize(engine::Size(claimAllButton_->getContentSize().width * 1.6f / 1.5f,
                                                     claimAllButton_->getContentSize().height));
        d::parts::setClaimAllBright(claimAllButton_, hasClaimableReward());
        window->addChild(claimAllButton_, 3);
    }
    if (AdvButton* info = d::parts::makeInfoButton([this] {
            if (EventInfoPopup* page = EventInfoPopup::create(window_)) {
                page->showThreeDayPage();
                addChild(page, d::kTopZ);
            }
        })) {
        const engine::Size size = info->getContentSize();
        info->setPosition(engine::Vec2(0.75f * size.width, window_.height - 0.71f * size.height));
        window->addChild(info, 2);
    }
    countdownLabel_ = d::parts::makeLabel("", 0.035f * window_.height);
    if (countdownLabel_) {
        countdownLabel_->setName("countdownLabel");
        countdownLabel_->enableWrap(false);
        countdownLabel_->setPosition(engine::Vec2(0.5f * window_.width, 0.095f * window_.height));
        window->addChild(countdownLabel_, 3);
    }
    update(0);
}

void ThreeDayEvent::buildTaskRow(size_t index, engine::Node* previous) {
    namespace d = three_day_event_detail;
    const ThreeDayEventTask& task = book_->task(index);
    const int32_t progress = book_->progress(index);
    const std::vector<bool> flags = book_->flags(index);
    RewardManager* rewards = RewardManager::getInstance();
    Row row;
    row.node = engine::Node::create();
    row.node->setName("taskRow" + std::to_string(index));
    row.node->setCascadeOpacityEnabled(true);
    row.node->setPosition(previous ? previous->getPosition() - engine::Vec2(0, d::kRowStep * window_.height)
                                   : engine::Vec2(0.1f * window_.width, d::kFirstRowHeight * window_.height));
    getWindow()->addChild(row.node, 2);

    if (engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName("GenericEvent/" + task.text3)) {
        icon->setName("taskIcon");
        icon->setPosition(engine::Vec2(0.02f * window_.width, 0.01f * window_.height));
        row.node->addChild(icon);
    }
    if (AdvLabel* caption =
            d::parts::makeLabel(CSVManager::getInstance()->getMiscLine(task.text4), 0.03f * window_.height)) {
        caption->setName("taskCaption");
        caption->setDimensions(0.15f * window_.width, 0.12f * window_.height);
        caption->setOverflow(engine::Label::Overflow::SHRINK);
        caption->setPosition(engine::Vec2(0.02f * window_.width, -0.1f * window_.height));
        row.node->addChild(caption);
    }

    row.meter = engine::ui::Scale9Sprite::createWithSpriteFrameName("GenericEvent/progress_meter_bg");
    if (row.meter) {
        row.meter->setAnchorPoint(engine::Vec2(0, 0));
        row.meter->setContentSize(engine::Size(trackWidth_, 0.7f * row.meter->getContentSize().height));
        row.meter->setPosition(engine::Vec2(0.7f * arrowSize_.width, 0.5f * arrowSize_.height));
        row.node->addChild(row.meter);
        row.fill = engine::ui::Scale9Sprite::createWithSpriteFrameName("GenericEvent/progress_meter_yellow");
        if (row.fill) {
            row.fill->setName("meterFill");
            row.meter->addChild(row.fill);
        }
        if (engine::Sprite* bubble = engine::Sprite::createWithSpriteFrameName("GenericEvent/progress_bubble")) {
            bubble->setName("meterBubble");
            bubble->setAnchorPoint(engine::Vec2(0.5f, 0));
            row.meter->addChild(bubble, 2);
            row.bubble = bubble;
            row.bubbleLabel = d::parts::makeLabel("0", 0.5f * bubble->getContentSize().height);
            if (row.bubbleLabel) {
                row.bubbleLabel->setName("bubbleLabel");
                row.bubbleLabel->setPosition(
                    engine::Vec2(0.5f * bubble->getContentSize().width, 0.6f * bubble->getContentSize().height));
                bubble->addChild(row.bubbleLabel);
            }
        }
    }

    const float arrowY = 0.5f * arrowSize_.height + (row.meter ? 0.5f * row.meter->getContentSize().height : 0.0f);
    for (int k = 0; k < book_->milestoneCount(index); ++k) {
        const EventReward& step = task.steps[size_t(k)];
        const char* frame = d::arrowFrame(progress >= step.threshold);
        AdvButton* arrow = AdvButton::create(frame, frame, frame);
        if (!arrow) continue;
        arrow->setName("milestone" + std::to_string(k));
        arrow->setTag(kArrowTagBase + k);
        arrow->setCascadeOpacityEnabled(true);
        arrow->setPosition(engine::Vec2(arrowSize_.width * (1.2f + d::kArrowSpacing * float(k)), arrowY));
        row.node->addChild(arrow, 3);
        const engine::Size size = arrow->getContentSize();
        engine::Sprite* icon = rewards->createRewardIcon(step.amount, false, step.kind, "GenericEvent/", "");
        if (icon) {
            icon->setName("rewardIcon");
            icon->setPosition(engine::Vec2(0.4f * size.width, 0.5f * size.height));
            arrow->addChild(icon, 1);
        }
        const int32_t shown = rewards->getDisplayAmount(step.kind, step.amount, false);
        if (shown > 0)
            if (AdvLabel* amount = d::parts::makeLabel("x" + std::to_string(shown), 0.3f * size.height)) {
                amount->setPosition(engine::Vec2(0.7f * size.width, 0.5f * size.height));
                arrow->addChild(amount, 2);
            }
        engine::Sprite* check = engine::Sprite::createWithSpriteFrameName("GenericEvent/event_check");
        if (check) {
            check->setName("check" + std::to_string(k));
            check->setScale(d::kCheckScale);
            check->setPosition(arrow->getPosition() + engine::Vec2(0.2f * size.width, 0.4f * size.height));
            check->setVisible(flags[size_t(k)]);
            row.node->addChild(check, 4);
        }
        if (AdvLabel* threshold = d::parts::makeLabel(std::to_string(ThreeDayEventBook::shown(task, step.threshold)),
                                                      0.04f * window_.height)) {
            threshold->setPosition(arrow->getPosition() + engine::Vec2(0, -0.6f * size.height));
            row.node->addChild(threshold, 3);
        }
        d::parts::onRelease(arrow, [this, index, k] {
            claimMilestone(index, k, true);
            announce();
        });
        row.arrows.push_back(arrow);
        row.icons.push_back(icon);
        row.checks.push_back(check);
    }

    AdvButton* end =
        AdvButton::create("GenericEvent/progress_end1", "GenericEvent/progress_end1", "GenericEvent/progress_end1");
    if (end) {
        end->setName("finalPrize");
        const float lastX = row.arrows.empty() ? 0.7f * arrowSize_.width : row.arrows.back()->getPositionX();
        end->setPosition(engine::Vec2(lastX + arrowSize_.width, arrowY));
        row.node->addChild(end, 3);
        const engine::Size size = end->getContentSize();
        std::vector<engine::SpriteFrame*> frames;
        for (int i = 1; i <= 4; ++i)
            if (engine::SpriteFrame* f = engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(
                    "GenericEvent/progress_end" + std::to_string(i)))
                frames.push_back(f);
        if (engine::Sprite* turning = engine::Sprite::createWithSpriteFrameName("GenericEvent/progress_end1")) {
            turning->setPosition(engine::Vec2(0.5f * size.width, 0.5f * size.height));
            end->addChild(turning, 0);
            if (engine::Animation* animation = engine::Animation::createWithSpriteFrames(frames, d::kEndFrameSeconds))
                turning->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
        }
        const int32_t shown = rewards->getDisplayAmount(task.text9, task.number10, false);
        row.finalIcon = rewards->createRewardIcon(task.number10, true, task.text9, "GenericEvent/", "");
        if (row.finalIcon) {
            row.finalIcon->setName("finalIcon");
            row.finalIcon->setPosition(engine::Vec2((shown > 1 ? 0.4f : 0.5f) * size.width, 0.5f * size.height));
            end->addChild(row.finalIcon, 1);
        }
        if (shown > 1)
            if (AdvLabel* amount = d::parts::makeLabel("x" + std::to_string(shown), 0.04f * window_.height)) {
                amount->setAnchorPoint(engine::Vec2(0, 0.5f));
                amount->setPosition(engine::Vec2(0.6f * size.width, 0.5f * size.height));
                end->addChild(amount, 1);
            }
        if (AdvLabel* target = d::parts::makeLabel(std::to_string(ThreeDayEventBook::shown(task, task.number8)),
                                                   0.04f * window_.height)) {
            target->setPosition(end->getPosition() + engine::Vec2(0, -0.6f * size.height));
            row.node->addChild(target, 3);
        }
        engine::Sprite* check = engine::Sprite::createWithSpriteFrameName("GenericEvent/event_check");
        if (check) {
            check->setName("finalCheck");
            check->setScale(d::kCheckScale);
            check->setPosition(engine::Vec2(0.8f * size.width, 0.9f * size.height));
            check->setVisible(flags.back());
            end->addChild(check, 3);
        }
        row.checks.push_back(check);
        row.finalBadge = engine::Sprite::createWithSpriteFrameName("ui/notification_Icon");
        if (row.finalBadge) {
            row.finalBadge->setName("finalBadge");
            row.finalBadge->setRotation(15.0f);
            row.finalBadge->setScale(0.75f);
            row.finalBadge->setPosition(engine::Vec2(0.8f * size.width, 0.9f * size.height));
            row.finalBadge->setVisible(!flags.back() && book_->isFinalReached(index));
            end->addChild(row.finalBadge, 4);
        }
        d::parts::onRelease(end, [this, index] {
            claimFinalReward(index, true);
            announce();
        });
    }
    rows_.push_back(row);
}

void ThreeDayEvent::onEnter() {
    namespace d = three_day_event_detail;
    PopupView::onEnter();
    d::parts::setClaimAllBright(claimAllButton_, hasClaimableReward());
    for (size_t i = 0; i < rows_.size(); ++i) {
        updateProgressBar(i);
        const int32_t progress = book_->progress(i);
        for (int k = 0; k < book_->milestoneCount(i); ++k)
            if (auto* arrow = dynamic_cast<AdvButton*>(rows_[i].node->getChildByTag(kArrowTagBase + k))) {
                const char* frame = d::arrowFrame(progress >= book_->task(i).steps[size_t(k)].threshold);
                arrow->loadTextures(frame, frame, frame, engine::ui::Widget::TextureResType::PLIST);
            }
    }
}

void ThreeDayEvent::updateProgressBar(size_t index) {
    Row& row = rows_[index];
    if (!row.meter) return;
    const ThreeDayEventTask& task = book_->task(index);
    const int32_t target = ThreeDayEventBook::shown(task, task.number8);
    const int32_t shown = std::min(ThreeDayEventBook::shown(task, book_->progress(index)), target);
    const float fraction = ThreeDayEventBook::barFraction(task, shown, arrowSize_.width, endWidth_);
    const engine::Size meter = row.meter->getContentSize();
    if (row.fill) {
        row.fill->setContentSize(engine::Size(fraction * trackWidth_ * 0.99f, meter.height));
        row.fill->setPosition(
            engine::Vec2(0.5f * meter.width - (1.0f - fraction) * trackWidth_ * 0.5f, 0.5f * meter.height));
    }
    if (row.bubble) row.bubble->setPosition(engine::Vec2(fraction * trackWidth_, meter.height));
    if (row.bubbleLabel) row.bubbleLabel->setString(std::to_string(shown));
}

void ThreeDayEvent::showCheck(engine::Sprite* check) {
    if (!check) return;
    check->setVisible(true);
    check->setOpacity(0);
    check->runAction(engine::FadeIn::create(three_day_event_detail::kFadeSeconds));
}

bool ThreeDayEvent::claimMilestone(size_t index, int milestone, bool withSound) {
    namespace d = three_day_event_detail;
    if (!book_->claimMilestone(index, milestone)) return false;
    Row& row = rows_[index];
    if (size_t(milestone) < row.checks.size()) showCheck(row.checks[size_t(milestone)]);
    const EventReward& step = book_->task(index).steps[size_t(milestone)];
    const int32_t shown = RewardManager::getInstance()->getDisplayAmount(step.kind, step.amount, false);
    if (size_t(milestone) < row.icons.size())
        playRewardFly(this, row.icons[size_t(milestone)], step.kind, shown, step.amount);
    if (withSound) AudioManager::getInstance()->playEffect(d::parts::kCollectSound);
    return true;
}

bool ThreeDayEvent::claimFinalReward(size_t index, bool withSound) {
    namespace d = three_day_event_detail;
    if (!book_->claimFinal(index)) return false;
    Row& row = rows_[index];
    const ThreeDayEventTask& task = book_->task(index);
    const int32_t shown = RewardManager::getInstance()->getDisplayAmount(task.text9, task.number10, false);
    playRewardFly(this, row.finalIcon, task.text9, shown, task.text9 == "FUNDS" ? d::kFinalFundsCoins : shown);
    if (!row.checks.empty()) showCheck(row.checks.back());
    if (row.finalBadge) row.finalBadge->setVisible(false);
    if (withSound) AudioManager::getInstance()->playEffect(d::parts::kCollectSound);
    return true;
}

void ThreeDayEvent::claimAll() {
    namespace d = three_day_event_detail;
    bool any = false;
    for (size_t i = 0; i < rows_.size(); ++i) {
        for (int k = 0; k < book_->milestoneCount(i); ++k) any = claimMilestone(i, k, false) || any;
        any = claimFinalReward(i, false) || any;
    }
    announce();
    if (any) AudioManager::getInstance()->playEffect(d::parts::kCollectSound);
}

void ThreeDayEvent::announce() {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kCheckEvent);
}

void ThreeDayEvent::update(float) {
    namespace d = three_day_event_detail;
    if (!countdownLabel_) return;
    const ThreeDayEventBook::Countdown countdown = ThreeDayEventBook::countdown(
        PlayerProfile::getInstance()->getThreeDayEventStartTime(), int64_t(getServerTime()));
    if (!countdown.running) return;
    countdownLabel_->setString(I18N::translate("Event ends in:", "timer prefix description, followed by a timer") +
                               " " + formatCountdown(countdown.remaining, false));
    countdownLabel_->setColor(countdown.red ? d::parts::kWarningText : d::parts::kDarkText);
}
