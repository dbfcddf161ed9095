// The summer hub's grid of fourteen session boxes: each box with its prize and amount, the grey lock with the
// session's date or waiting note, its day label, the frame round the session in progress, and the unlock
// offer over the lowest waiting session with its little animation.
#include <algorithm>

#include "core/CSVManager.h"
#include "core/CalendarDates.h"
#include "core/I18nUtils.h"
#include "core/LocalizedFormat.h"
#include "core/NumberFormat.h"
#include "core/RemoteConfig.h"
#include "decor/RewardManager.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Scale9Sprite.h"
#include "events/GenericEventPopupParts.h"
#include "events/SummerEventPopup.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/LayoutMarks.h"
#include "ui/TextFit.h"

namespace summer_event_grid_detail {

namespace parts = generic_event_parts;
constexpr float kAcross = 1.05f;
constexpr float kDown = 1.1f;
constexpr float kFrameSeconds = 0.2f;
constexpr float kSelectionGrowth = 1.189f;
constexpr int kOverlayZ = 2;
constexpr int kDayFrameZ = 3;
const engine::Color3B kWhite(255, 255, 255);

const char* statusFrame(int32_t status) {
    switch (status) {
    case SummerSessionBook::kCompleted: return "SummerEvent/statusbox_yellow";
    case SummerSessionBook::kCollected: return "SummerEvent/statusbox_lightgray";
    default: return "SummerEvent/statusbox_white";
    }
}

AdvLabel* whiteLabel(const std::string& text, float fontSize, float width) {
    AdvLabel* label = parts::makeLabel(text, fontSize);
    if (!label) return nullptr;
    label->setColor(kWhite);
    label->enableWrap(false);
    label->setDimensions(width, 1.4f * fontSize);
    label->setOverflow(engine::Label::Overflow::SHRINK);
    return label;
}

engine::Animation* frames(const std::string& pattern, int from, int to, float seconds) {
    std::vector<engine::SpriteFrame*> list;
    for (int i = from; i <= to; ++i) {
        char name[96];
        std::snprintf(name, sizeof name, pattern.c_str(), i);
        if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(name))
            list.push_back(frame);
    }
    return engine::Animation::createWithSpriteFrames(list, seconds);
}

}  // namespace summer_event_grid_detail

engine::Vec2 SummerEventPopup::boxPosition(int session) const {
    namespace d = summer_event_grid_detail;
    const SummerSessionBook::Place place = SummerSessionBook::place(session);
    engine::Vec2 at(float(place.column) * boxSide_ * d::kAcross + gridOrigin_.x,
                    gridOrigin_.y - float(place.row) * boxSide_ * d::kDown);
    // The final box stands over the second and third rows' last column.
    if (session == SummerSessionBook::kFinalSession) at.y += 0.55f * boxSide_;
    return at;
}

engine::Size SummerEventPopup::boxSize(int session) const {
    namespace d = summer_event_grid_detail;
    return session == SummerSessionBook::kFinalSession ? engine::Size(boxSide_, (d::kDown + 1.0f) * boxSide_)
                                                       : engine::Size(boxSide_, boxSide_);
}

void SummerEventPopup::buildSessionGrid() {
    namespace d = summer_event_grid_detail;
    engine::ui::Scale9Sprite* window = getWindow();
    if (!window) return;
    RewardManager* rewards = RewardManager::getInstance();
    const int64_t firstDay = getDateTimeThisYear(getRemoteConfigString("SUMMER_23_START_DATE"));
    boxes_.assign(SummerSessionBook::kSessions, Box());
    for (int i = 0; i < SummerSessionBook::kSessions; ++i) {
        Box& box = boxes_[size_t(i)];
        const engine::Size size = boxSize(i);
        const engine::Vec2 at = boxPosition(i);
        const int32_t status = book_->status(i);
        box.button = AdvButton::create("SummerEvent/statusbox_white", "SummerEvent/statusbox_white",
                                       "SummerEvent/statusbox_white");
        if (!box.button) continue;
        box.button->setName("sessionBox" + std::to_string(i));
        box.button->setScale9Enabled(true);
        box.button->setContentSize(size);
        box.button->setPosition(at);
        d::parts::onRelease(box.button, [this, i] { claimSession(i, false); });
        window->addChild(box.button, 1);

        box.background = engine::Sprite::createWithSpriteFrameName("SummerEvent/statusbox_white");
        if (box.background) {
            box.background->setName("background");
            box.background->setAnchorPoint(engine::Vec2(0, 0));
            box.background->setContentSize(size);
            box.button->addChild(box.background, 0);
        }
        const SummerSessionBook::Reward prize = book_->reward(i);
        if (!prize.kind.empty()) {
            box.icon = rewards->createRewardIcon(prize.amount, false, prize.kind, "SummerEvent/", "");
            if (box.icon) {
                box.icon->setName("rewardIcon");
                box.icon->setPosition(engine::Vec2(0.5f * size.width, 0.45f * size.height));
                box.button->addChild(box.icon, 1);
            }
            const int32_t shown = rewards->getDisplayAmount(prize.kind, prize.amount, false);
            if (shown != 0)
                if (AdvLabel* amount = d::parts::makeLabel(std::to_string(shown), 0.25f * boxSide_)) {
                    amount->setName("amountLabel");
                    // The count sits in the box's top-right corner under the day's band, clear of the date or
                    // the note along the bottom.
                    amount->setAnchorPoint(engine::Vec2(1, 1));
                    amount->setPosition(engine::Vec2(0.94f * size.width, 0.8f * size.height));
                    box.button->addChild(amount, 2);
                    TextFit::fit(amount, engine::Size(0.45f * size.width, 0.25f * boxSide_));
                }
        }
        box.claimedMark = engine::Sprite::create();
        if (box.claimedMark) {
            box.claimedMark->setName("claimedMark");
            box.claimedMark->setPosition(engine::Vec2(0.5f * size.width, 0.45f * size.height));
            box.button->addChild(box.claimedMark, 3);
        }
        if (i == SummerSessionBook::kFinalSession && box.background)
            if (engine::Animation* turning = d::frames("SummerEvent/statusbox_final%d", 1, 4, d::kFrameSeconds))
                box.background->runAction(engine::RepeatForever::create(engine::Animate::create(turning)));
        setSessionBoxState(i, status);

        box.lockOverlay = engine::ui::Scale9Sprite::createWithSpriteFrameName("SummerEvent/statusbox_gray");
        if (box.lockOverlay) {
            box.lockOverlay->setName("lockOverlay" + std::to_string(i));
            box.lockOverlay->setContentSize(size);
            box.lockOverlay->setPosition(at);
            box.lockOverlay->setCascadeOpacityEnabled(true);
            box.lockOverlay->setVisible(status == SummerSessionBook::kLocked || status == SummerSessionBook::kWaiting);
            // The grey cover lies on its box with the box's opening date or wait: over the box on purpose.
            LayoutMarks::allowOverlap(box.lockOverlay);
            window->addChild(box.lockOverlay, d::kOverlayZ);
            if (engine::Sprite* lock = engine::Sprite::createWithSpriteFrameName("SummerEvent/lock")) {
                lock->setPosition(engine::Vec2(0.5f * size.width, 0.45f * size.height));
                box.lockOverlay->addChild(lock);
            }
            const std::string note = status == SummerSessionBook::kWaiting
                                         ? formatLocalized(CSVManager::getInstance()->getMiscLine("need_day"), i)
                                         : formatShortDate(SummerSessionBook::sessionNoon(firstDay, i));
            if (AdvLabel* label = d::whiteLabel(note, 0.15f * boxSide_, 0.75f * size.width)) {
                label->setName("lockNote");
                label->setAnchorPoint(engine::Vec2(0.5f, 0));
                label->setPosition(engine::Vec2(0.5f * size.width, 0.04f * boxSide_));
                box.lockOverlay->addChild(label, 1);
                // A long note takes two lines rather than shrinking past reading.
                label->setAlignment(engine::TextHAlignment::CENTER);
                TextFit::fit(label, engine::Size(0.9f * size.width, 0.3f * boxSide_));
            }
        }

        if (engine::ui::Scale9Sprite* frame =
                engine::ui::Scale9Sprite::createWithSpriteFrameName("SummerEvent/base_frame")) {
            frame->setContentSize(size);
            frame->setPosition(at);
            // The frame's band across the box's top carries the day's name: part of the box's look.
            LayoutMarks::allowOverlap(frame);
            window->addChild(frame, d::kDayFrameZ);
            box.dayLabel =
                d::whiteLabel(formatLocalized(CSVManager::getInstance()->getMiscLine("day_plus_number"), i + 1),
                              0.15f * boxSide_, size.width);
            if (box.dayLabel) {
                box.dayLabel->setName("dayLabel");
                box.dayLabel->setPosition(engine::Vec2(0.5f * size.width, size.height - 0.1f * boxSide_));
                frame->addChild(box.dayLabel);
            }
        }
    }

    selection_ = engine::Sprite::createWithSpriteFrameName("SummerEvent/statusbox_selected");
    if (selection_) {
        selection_->setName("selectionFrame");
        window->addChild(selection_, d::kDayFrameZ);
    }
    updateSelection();

    unlockOverlay_ = engine::ui::Scale9Sprite::createWithSpriteFrameName("SummerEvent/statusbox_gray");
    if (!unlockOverlay_) return;
    unlockOverlay_->setName("unlockOverlay");
    unlockOverlay_->setContentSize(engine::Size(boxSide_, boxSide_));
    unlockOverlay_->setCascadeOpacityEnabled(true);
    unlockOverlay_->setOpacity(0);
    // The cover of the next box to open, with its price beside the lock, lies on that box.
    LayoutMarks::allowOverlap(unlockOverlay_);
    window->addChild(unlockOverlay_, d::kOverlayZ);
    if (engine::Sprite* lock = engine::Sprite::createWithSpriteFrameName("SummerEvent/lock")) {
        lock->setName("lock");
        lock->setAnchorPoint(engine::Vec2(1, 0.5f));
        unlockOverlay_->addChild(lock);
    }
    if (engine::Sprite* open = engine::Sprite::createWithSpriteFrameName("ui/unlock01")) {
        open->setName("unlock");
        unlockOverlay_->addChild(open);
    }
    if (AdvLabel* label = d::parts::makeLabel(
            I18N::translate("Unlock [gem]x2",
                            "Label of button that costs 2 gems to unlock, [gem] is replaced by a gem "
                            "icon in game"),
            0.15f * boxSide_)) {
        label->setName("unlockLabel");
        label->setColor(d::kWhite);
        label->setAnchorPoint(engine::Vec2(0, 0.5f));
        label->setAlignment(engine::TextHAlignment::LEFT, engine::TextVAlignment::CENTER);
        // Wrapped beside the lock, and shrunk rather than broken inside a word.
        label->setDimensions(0.45f * boxSide_, 0.6f * boxSide_);
        label->setOverflow(engine::Label::Overflow::SHRINK);
        unlockOverlay_->addChild(label);
    }
}

void SummerEventPopup::setSessionBoxState(int session, int32_t status) {
    if (session < 0 || size_t(session) >= boxes_.size()) return;
    Box& box = boxes_[size_t(session)];
    if (status == SummerSessionBook::kLocked || status == SummerSessionBook::kWaiting) return;
    if (status == SummerSessionBook::kCollected && box.claimedMark)
        box.claimedMark->setSpriteFrame("SummerEvent/claimed_icon");
    // The final box keeps its turning frames whatever its state.
    if (session == SummerSessionBook::kFinalSession || !box.background) return;
    box.background->setSpriteFrame(summer_event_grid_detail::statusFrame(status));
    box.background->setContentSize(boxSize(session));
    if (box.lockOverlay) box.lockOverlay->setVisible(false);
}

void SummerEventPopup::updateSelection() {
    namespace d = summer_event_grid_detail;
    const int active = book_->firstWith(SummerSessionBook::kActive);
    const int shown = active >= 0 ? active : book_->firstWith(SummerSessionBook::kWaiting);
    if (!selection_) return;
    selection_->setVisible(shown >= 0);
    if (shown < 0) return;
    selection_->setPosition(boxPosition(shown));
    const engine::Size size = boxSize(shown);
    const engine::Size frame = selection_->getContentSize();
    if (frame.width > 0 && frame.height > 0)
        selection_->setScale(d::kSelectionGrowth * size.width / frame.width,
                             d::kSelectionGrowth * size.height / frame.height);
    if (active >= 0 && boxes_[size_t(active)].dayLabel)
        boxes_[size_t(active)].dayLabel->setString(I18N::translate(
            "In Progress", "Caption for reward button if player has not met requirements to claim reward."));
}

void SummerEventPopup::placeUnlockOverlay() {
    if (!unlockOverlay_) return;
    const int waiting = book_->firstWith(SummerSessionBook::kWaiting);
    if (waiting < 0) {
        unlockOverlay_->setOpacity(0);
        return;
    }
    if (boxes_[size_t(waiting)].lockOverlay) boxes_[size_t(waiting)].lockOverlay->setVisible(false);
    const engine::Size size = boxSize(waiting);
    unlockOverlay_->setContentSize(size);
    unlockOverlay_->setPosition(boxPosition(waiting));
    unlockOverlay_->setOpacity(255);
    if (engine::Node* label = unlockOverlay_->getChildByName("unlockLabel")) {
        label->setVisible(true);
        label->setPosition(engine::Vec2(0.5f * size.width, 0.45f * size.height));
    }
    if (engine::Node* lock = unlockOverlay_->getChildByName("lock")) {
        lock->setVisible(true);
        lock->setPosition(engine::Vec2(0.47f * size.width, 0.45f * size.height));
    }
    if (engine::Node* open = unlockOverlay_->getChildByName("unlock")) open->setVisible(false);
}

void SummerEventPopup::playUnlockAnimation(int session) {
    namespace d = summer_event_grid_detail;
    if (session < 0 || session >= SummerSessionBook::kSessions || !unlockOverlay_) return;
    unlockAnimating_ = true;
    const engine::Size size = boxSize(session);
    unlockOverlay_->stopAllActions();
    unlockOverlay_->setContentSize(size);
    unlockOverlay_->setPosition(boxPosition(session));
    unlockOverlay_->setOpacity(255);
    if (engine::Node* label = unlockOverlay_->getChildByName("unlockLabel")) label->setVisible(false);
    if (engine::Node* lock = unlockOverlay_->getChildByName("lock")) lock->setVisible(false);
    if (auto* open = dynamic_cast<engine::Sprite*>(unlockOverlay_->getChildByName("unlock"))) {
        open->stopAllActions();
        open->setVisible(true);
        open->setSpriteFrame("ui/unlock01");
        open->setScale(0.6f);
        open->setPosition(engine::Vec2(0.5f * size.width, 0.45f * size.height));
        if (engine::Animation* opening = d::frames("ui/unlock%02d", 1, 12, 0.05f))
            open->runAction(
                engine::Sequence::create(engine::DelayTime::create(0.2f), engine::Animate::create(opening)));
    }
    unlockOverlay_->runAction(engine::Sequence::create(engine::DelayTime::create(0.8f), engine::FadeOut::create(0.5f),
                                                       engine::CallFunc::create([this] {
                                                           placeUnlockOverlay();
                                                           unlockAnimating_ = false;
                                                       })));
}
