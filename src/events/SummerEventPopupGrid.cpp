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
// The count stands in the box's top-right corner, its top this far under the box's top (in box sides), clear of
// the day's band above and of the date or note along the bottom.
constexpr float kCountTop = 0.2f;
// The final box's band is drawn deeper on a large screen: its count stands lower, where the box has room.
constexpr float kFinalCountTop = 0.4f;
constexpr float kCountSize = 0.25f;
const engine::Vec2 kLockAt(0.46f, 0.42f);
// The unlock offer on the next box to open: the lock's right edge, the offer's left edge and their common
// middle height, as shares of the box; the offer's box, as shares of the box's side.
constexpr float kOfferLockRight = 0.47f;
constexpr float kOfferLeft = 0.5f;
constexpr float kOfferMiddle = 0.42f;
constexpr float kOfferWidth = 0.46f;
constexpr float kOfferFont = 0.12f;
constexpr float kOfferHeight = 0.34f;
// The final box is the event's big prize: its picture fills most of the box's width.
constexpr float kFinalPrizeShare = 0.95f;
// The lock on the final prize sits on its lower right corner, this much of it over the picture.
constexpr float kFinalLockTuck = 0.3f;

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
    // Edged in deep sea green, so the white reads on the pale sea of the boxes.
    label->enableOutline(engine::Color4B(16, 72, 80, 255), 2);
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

// A prize's count, anchored at its top-right corner and fitted to the corner of a box `size`.
AdvLabel* countLabel(const std::string& text, const engine::Size& size, float side) {
    AdvLabel* label = parts::makeLabel(text, kCountSize * side);
    if (!label) return nullptr;
    label->setAnchorPoint(engine::Vec2(1, 1));
    TextFit::fit(label, engine::Size(0.45f * size.width, kCountSize * side));
    return label;
}

// The top-right corner of a box's count, under the day's band.
engine::Vec2 countPlace(const engine::Size& size, float side, bool final) {
    return engine::Vec2(0.94f * size.width, size.height - (final ? kFinalCountTop : kCountTop) * side);
}

// Where a prize's picture stands in a box `size`, and how large: the final box shows its prize across most of
// its width, the others at its own size.
void placePrize(engine::Sprite* icon, const engine::Size& size, bool final) {
    if (!icon) return;
    icon->setPosition(engine::Vec2(0.5f * size.width, 0.45f * size.height));
    const float width = icon->getContentSize().width;
    if (final && width > 0) icon->setScale(kFinalPrizeShare * size.width / width);
}

}  // namespace summer_event_grid_detail

std::string SummerEventPopup::amountText(int session) const {
    const SummerSessionBook::Reward prize = book_->reward(session);
    if (prize.kind.empty()) return "";
    const int32_t shown = RewardManager::getInstance()->getDisplayAmount(prize.kind, prize.amount, false);
    return shown != 0 ? std::to_string(shown) : "";
}

void SummerEventPopup::dressCover(engine::Node* cover, const engine::Size& size, int session) {
    namespace d = summer_event_grid_detail;
    if (!cover) return;
    const bool final = session == SummerSessionBook::kFinalSession;
    // The final box's cover shows its prize in full: it is what the fourteen days are played for.
    auto* prize = dynamic_cast<engine::Sprite*>(cover->getChildByName("coverPrize"));
    const SummerSessionBook::Reward reward = book_->reward(session);
    if (final && !prize && !reward.kind.empty()) {
        prize = RewardManager::getInstance()->createRewardIcon(reward.amount, false, reward.kind, "SummerEvent/", "");
        if (prize) {
            prize->setName("coverPrize");
            cover->addChild(prize, 1);
        }
    }
    if (prize) {
        prize->setVisible(final);
        d::placePrize(prize, size, final);
    }
    auto* lock = dynamic_cast<engine::Sprite*>(cover->getChildByName("lock"));
    if (!lock && (lock = engine::Sprite::createWithSpriteFrameName("SummerEvent/lock"))) {
        lock->setName("lock");
        cover->addChild(lock, 2);
    }
    if (lock) {
        lock->setVisible(true);
        lock->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        // On the prize, a little down and left of the box's middle, clear of the count in the corner.
        lock->setPosition(engine::Vec2(d::kLockAt.x * size.width, d::kLockAt.y * size.height));
        if (final && prize) {
            const engine::Rect shown = prize->getBoundingBox();
            const engine::Size own = lock->getContentSize();
            lock->setPosition(engine::Vec2(shown.getMaxX() - d::kFinalLockTuck * own.width,
                                           shown.getMinY() + d::kFinalLockTuck * own.height));
        }
    }
    // The count is written on the cover, light on its grey, where the box writes it.
    auto* count = dynamic_cast<AdvLabel*>(cover->getChildByName("coverCount"));
    const std::string text = amountText(session);
    if (!count && !text.empty() && (count = d::countLabel(text, size, boxSide_))) {
        count->setName("coverCount");
        count->setColor(d::kWhite);
        cover->addChild(count, 2);
    }
    if (count) {
        count->setString(text);
        count->setVisible(!text.empty());
        count->setPosition(d::countPlace(size, boxSide_, final));
        TextFit::fit(count, engine::Size(0.45f * size.width, d::kCountSize * boxSide_));
    }
}

void SummerEventPopup::showBoxCounts() {
    for (size_t i = 0; i < boxes_.size(); ++i) {
        Box& box = boxes_[i];
        if (!box.amount) continue;
        const bool covered = (box.lockOverlay && box.lockOverlay->isVisible()) || int(i) == offerSession_;
        box.amount->setVisible(!covered);
    }
}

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
    offerSession_ = -1;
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
                d::placePrize(box.icon, size, i == SummerSessionBook::kFinalSession);
                box.button->addChild(box.icon, 1);
            }
            const std::string count = amountText(i);
            if (!count.empty() && (box.amount = d::countLabel(count, size, boxSide_))) {
                box.amount->setName("amountLabel");
                box.amount->setPosition(d::countPlace(size, boxSide_, i == SummerSessionBook::kFinalSession));
                box.button->addChild(box.amount, 2);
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
            dressCover(box.lockOverlay, size, i);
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

    showBoxCounts();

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
    // The cover of the next box to open, with its price along its bottom, lies on that box.
    LayoutMarks::allowOverlap(unlockOverlay_);
    window->addChild(unlockOverlay_, d::kOverlayZ);
    if (engine::Sprite* open = engine::Sprite::createWithSpriteFrameName("ui/unlock01")) {
        open->setName("unlock");
        unlockOverlay_->addChild(open, 3);
    }
    // The offer reads beside the lock, in the box's right half: "Unlock" over the price, two short lines
    // that keep a readable size where one line would have to shrink.
    if (AdvLabel* label = d::whiteLabel(I18N::translate("Unlock [gem]x2",
                                                        "Label of button that costs 2 gems to unlock, [gem] is "
                                                        "replaced by a gem icon in game"),
                                        d::kOfferFont * boxSide_, d::kOfferWidth * boxSide_)) {
        label->setName("unlockLabel");
        label->setAnchorPoint(engine::Vec2(0, 0.5f));
        label->enableWrap(true);
        label->setAlignment(engine::TextHAlignment::LEFT, engine::TextVAlignment::CENTER);
        label->setDimensions(d::kOfferWidth * boxSide_, d::kOfferHeight * boxSide_);
        unlockOverlay_->addChild(label, 2);
        TextFit::fit(label, engine::Size(d::kOfferWidth * boxSide_, d::kOfferHeight * boxSide_));
    }
}

void SummerEventPopup::setSessionBoxState(int session, int32_t status) {
    if (session < 0 || size_t(session) >= boxes_.size()) return;
    Box& box = boxes_[size_t(session)];
    if (status == SummerSessionBook::kLocked || status == SummerSessionBook::kWaiting) return;
    if (status == SummerSessionBook::kCollected && box.claimedMark)
        box.claimedMark->setSpriteFrame("SummerEvent/claimed_icon");
    if (box.lockOverlay) box.lockOverlay->setVisible(false);
    showBoxCounts();
    // The final box keeps its turning frames whatever its state.
    if (session == SummerSessionBook::kFinalSession || !box.background) return;
    box.background->setSpriteFrame(summer_event_grid_detail::statusFrame(status));
    box.background->setContentSize(boxSize(session));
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
    namespace d = summer_event_grid_detail;
    if (!unlockOverlay_) return;
    const int waiting = book_->firstWith(SummerSessionBook::kWaiting);
    offerSession_ = waiting;
    // The offer's words take the box's right half: the prize under the cover is not drawn through them.
    for (size_t i = 0; i < boxes_.size(); ++i)
        if (boxes_[i].icon) boxes_[i].icon->setVisible(int(i) != waiting);
    if (waiting < 0) {
        unlockOverlay_->setOpacity(0);
        showBoxCounts();
        return;
    }
    if (boxes_[size_t(waiting)].lockOverlay) boxes_[size_t(waiting)].lockOverlay->setVisible(false);
    const engine::Size size = boxSize(waiting);
    unlockOverlay_->setContentSize(size);
    unlockOverlay_->setPosition(boxPosition(waiting));
    unlockOverlay_->setOpacity(255);
    dressCover(unlockOverlay_, size, waiting);
    // The lock stands left of the middle, the offer starts just right of it.
    if (engine::Node* lock = unlockOverlay_->getChildByName("lock")) {
        lock->setAnchorPoint(engine::Vec2(1, 0.5f));
        lock->setPosition(engine::Vec2(d::kOfferLockRight * size.width, d::kOfferMiddle * size.height));
    }
    if (engine::Node* label = unlockOverlay_->getChildByName("unlockLabel")) {
        label->setVisible(true);
        label->setPosition(engine::Vec2(d::kOfferLeft * size.width, d::kOfferMiddle * size.height));
    }
    if (engine::Node* open = unlockOverlay_->getChildByName("unlock")) open->setVisible(false);
    showBoxCounts();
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
    for (const char* part : {"unlockLabel", "lock", "coverCount", "coverPrize"})
        if (engine::Node* node = unlockOverlay_->getChildByName(part)) node->setVisible(false);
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
