/*
 * Runs a popup of event tasks, a row per task, in which the player collects milestone prizes and a
 * final prize. The book made in init() holds the tasks, progress and claim flags; buildContent()
 * turns them into rows, a Claim All button and a countdown, and onEnter() brings bars and reached
 * marks up to date. A tap on a prize, or Claim All, asks the book first, and the row changes and
 * the prize flies only if the book accepts. Both routes end in announce(), which tells the rest of
 * the game through a custom event. The sprite sheets must be held before anything is measured, and
 * the destructor gives them back.
 */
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
#include "engine/actions/CompositeActions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "events/EventInfoPopup.h"
#include "events/GenericEventPopupParts.h"
#include "events/RewardFly.h"
#include "game/SheetHolds.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/TextFit.h"

namespace three_day_event_detail {

namespace parts = generic_event_parts;
constexpr const char* kWindowSizeFrame = "ui/frames/frame_generic_event";
constexpr float kFirstRowHeight = 0.74f;
constexpr float kRowStep = 0.24f;
constexpr int kTopZ = 1000;
// The final prize's funds count into the meter as ten coins.
constexpr int32_t kFinalFundsCoins = 10;

// The rows start this share of the frame's width in from its left edge, and the window ends as far past them.
constexpr float kRowInset = 0.1f;
// The countdown's gap from the window's edge and from Claim All, as a share of the window's width.
constexpr float kCountdownGap = 0.03f;

// The frame's height, and only the width its rows take: the tracks end short of the frame's right edge.
engine::Size windowSize() {
    const engine::Size frame = parts::frameSize(kWindowSizeFrame);
    const engine::Size arrow = parts::frameSize("GenericEvent/progress_arrow_grey");
    const float end = parts::frameSize("GenericEvent/progress_end1").width;
    // The left edge of the last arrow, counted in arrow widths. The row is as wide as whichever
    // reaches further right: the track, or this arrow plus half of the end piece.
    const float lastArrowX = arrow.width * (1.2f + EventTaskRow::kArrowSpacing * float(EventTaskRow::kArrows - 1));
    const float rowWidth =
        std::max(0.7f * arrow.width + EventTaskRow::arrowsTrackWidth(), lastArrowX + arrow.width + 0.5f * end);
    // Without measurable sprites there is no row width to go by, so the whole frame is used.
    if (rowWidth <= 0) return frame;
    // An inset is kept on both sides, capped at the frame. With a frame 1000 wide, a row of 700
    // gives 200 + 700 = 900, while a row of 850 would give 1050 and is held to 1000.
    return engine::Size(std::min(frame.width, 2.0f * kRowInset * frame.width + rowWidth), frame.height);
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
    // Loaded ahead of the base init because windowSize() measures sprite frames while the
    // PopupConfig is being built. The flag is set before that init can fail, so a popup that fails
    // halfway still releases both sheets in its destructor.
    SheetHolds::getInstance()->load(kSheet);
    SheetHolds::getInstance()->load(generic_event_parts::kClaimAllSheet);
    sheetLoaded_ = true;
    if (!PopupView::init(PopupConfig{d::windowSize(), CSVManager::getInstance()->getPopupLine("3day_event_title_new"),
                                     true, THICKER_WINDOW_FRAME, RIBBON_FRAME}))
        return false;
    setName("threeDayEvent");
    book_ = std::make_unique<ThreeDayEventBook>(CSVManager::getInstance()->getThreeDayEventTasks(),
                                                PlayerProfile::getInstance()->getThreeDayEventTaskIds(),
                                                d::parts::rewardGrant());
    // Both calls come before buildContent(), which copies the book's progress and claim flags into
    // the rows; a change made to the book afterwards would not show in rows already built.
    book_->countOpening();
    book_->repairFinalClaims();
    buildContent(gemMeter, moneyMeter);
    fitBelowMoneyMeter(0.95f, 0.5f);
    scheduleUpdate();
    return true;
}

ThreeDayEvent::~ThreeDayEvent() {
    // The holds are released only if init() took them, which keeps loads and unloads paired.
    if (sheetLoaded_) {
        SheetHolds::getInstance()->unload(kSheet);
        SheetHolds::getInstance()->unload(generic_event_parts::kClaimAllSheet);
    }
}

void ThreeDayEvent::buildContent(const engine::Vec2& gemMeter, const engine::Vec2& moneyMeter) {
    namespace d = three_day_event_detail;
    engine::ui::Scale9Sprite* window = getWindow();
    if (!window) return;
    // The rows are laid out in the frame's own measures; the window holds only as much width as they take.
    window_ = d::parts::frameSize(d::kWindowSizeFrame);
    // Two sizes are in play from here on: window_ is the full frame and scales the rows and fonts,
    // while shown is the real, possibly narrower window and places whatever hangs on its edges.
    const engine::Size shown = window->getContentSize();
    addCoinMeter(gemMeter, getAspectScale());
    addMoneyMeter(moneyMeter, getAspectScale());
    arrowSize_ = d::parts::frameSize("GenericEvent/progress_arrow_grey");
    endWidth_ = d::parts::frameSize("GenericEvent/progress_end1").width;
    trackWidth_ = EventTaskRow::arrowsTrackWidth();
    engine::Node* previous = nullptr;
    for (size_t row = 0; row < book_->rowCount(); ++row) {
        buildTaskRow(row, previous);
        // The next row hangs from the last one that was really added, so a row that could not be
        // created leaves no gap.
        if (!rows_.empty()) previous = rows_.back();
    }
    claimAllButton_ = d::parts::makeClaimAllButton(shown, [this] { claimAll(); });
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
                // Added to the popup itself rather than to its window, at a high z, so that the
                // page covers the window and everything in it.
                addChild(page, d::kTopZ);
            }
        })) {
        const engine::Size size = info->getContentSize();
        info->setPosition(engine::Vec2(0.75f * size.width, shown.height - 0.71f * size.height));
        window->addChild(info, 2);
    }
    countdownLabel_ = d::parts::makeLabel("", 0.035f * window_.height);
    if (countdownLabel_) {
        countdownLabel_->setName("countdownLabel");
        countdownLabel_->enableWrap(false);
        // Centred in the room left of Claim All, which stands on the same line.
        const float right = claimAllButton_ ? claimAllButton_->getBoundingBox().getMinX() : shown.width;
        countdownLabel_->setPosition(engine::Vec2(0.5f * right, 0.095f * window_.height));
        // The gap is taken off both sides because the label is centred. If Claim All starts at 600
        // in a window 1000 wide, the label is centred at 300 and gets 600 - 60 = 540, running from
        // 30 to 570.
        countdownRoom_ = std::max(0.0f, right - 2.0f * d::kCountdownGap * shown.width);
        window->addChild(countdownLabel_, 3);
    }
    // Fills in the countdown at once instead of leaving it blank until the first scheduled frame.
    update(0);
}

void ThreeDayEvent::buildTaskRow(size_t index, engine::Node* previous) {
    namespace d = three_day_event_detail;
    const ThreeDayEventTask& task = book_->task(index);
    const int32_t progress = book_->progress(index);
    // The flags hold one entry per milestone in order, with the final prize's entry last, hence
    // flags.back() below.
    const std::vector<bool> flags = book_->flags(index);
    EventTaskRow::Task row;
    row.name = "taskRow" + std::to_string(index);
    row.iconFrame = "GenericEvent/" + task.text3;
    row.caption = CSVManager::getInstance()->getMiscLine(task.text4);
    for (int k = 0; k < book_->milestoneCount(index); ++k) {
        const EventReward& step = task.steps[size_t(k)];
        // The threshold is converted for display, but whether it is reached is decided on the raw
        // progress and raw threshold. Mixing the two scales would mark the wrong steps.
        row.milestones.push_back({step.kind, step.amount, ThreeDayEventBook::shown(task, step.threshold),
                                  progress >= step.threshold, flags[size_t(k)]});
    }
    row.hasFinal = true;
    row.final = {task.text9, task.number10, ThreeDayEventBook::shown(task, task.number8), book_->isFinalReached(index),
                 flags.back()};
    EventTaskRow::Look look = EventTaskRow::arrowsLook(window_, int(row.milestones.size()));
    look.iconAt = engine::Vec2(0.02f, 0.01f);
    look.captionFont = 0.03f;
    look.captionBox = engine::Size(0.15f, 0.12f);
    look.captionAt = engine::Vec2(0.02f, -0.1f);
    look.milestonePrefix = "milestone";
    look.finalName = "finalPrize";
    // The row reports the tier tapped, and kFinalTier stands for the final prize. The index is
    // captured by value since the callback outlives this call.
    EventTaskRow* node = EventTaskRow::create(row, look, [this, index](int k) {
        if (k == EventTaskRow::kFinalTier) claimFinalReward(index, true);
        else claimMilestone(index, k, true);
        announce();
    });
    if (!node) return;
    node->setPosition(previous ? previous->getPosition() - engine::Vec2(0, d::kRowStep * window_.height)
                               : engine::Vec2(d::kRowInset * window_.width, d::kFirstRowHeight * window_.height));
    getWindow()->addChild(node, 2);
    rows_.push_back(node);
}

// Building the rows does not set their bars, so they are filled here, and again each time the
// popup enters the scene, in case progress has moved on.
void ThreeDayEvent::onEnter() {
    namespace d = three_day_event_detail;
    PopupView::onEnter();
    d::parts::setClaimAllBright(claimAllButton_, hasClaimableReward());
    for (size_t i = 0; i < rows_.size(); ++i) {
        updateProgressBar(i);
        const int32_t progress = book_->progress(i);
        for (int k = 0; k < rows_[i]->getMilestoneCount(); ++k)
            rows_[i]->setReached(k, progress >= book_->task(i).steps[size_t(k)].threshold);
    }
}

void ThreeDayEvent::updateProgressBar(size_t index) {
    const ThreeDayEventTask& task = book_->task(index);
    const int32_t target = ThreeDayEventBook::shown(task, task.number8);
    // Progress beyond the final target is cut to it: 60 out of 50 shows as 50, and the bar ends at
    // its last mark.
    const int32_t shown = std::min(ThreeDayEventBook::shown(task, book_->progress(index)), target);
    const float fraction = ThreeDayEventBook::barFraction(task, shown, arrowSize_.width, endWidth_);
    // The fill stops one percent short of the bubble's position. At a fraction of 0.5 on a track
    // of 400, the fill is 198 long and the bubble stands at 200.
    rows_[index]->setFill(fraction * trackWidth_ * 0.99f);
    rows_[index]->setBubble(fraction * trackWidth_, shown);
}

bool ThreeDayEvent::claimMilestone(size_t index, int milestone, bool withSound) {
    namespace d = three_day_event_detail;
    // The book has the final say. A refusal leaves the row untouched, with no flight and no sound,
    // and the false return tells claimAll() that nothing was gained here.
    if (!book_->claimMilestone(index, milestone)) return false;
    EventTaskRow* row = rows_[index];
    row->showCollected(milestone);
    const EventReward& step = book_->task(index).steps[size_t(milestone)];
    const int32_t shown = RewardManager::getInstance()->getDisplayAmount(step.kind, step.amount, false);
    if (engine::Sprite* icon = row->getPrizeIcon(milestone)) playRewardFly(this, icon, step.kind, shown, step.amount);
    if (withSound) AudioManager::getInstance()->playEffect(d::parts::kCollectSound);
    return true;
}

bool ThreeDayEvent::claimFinalReward(size_t index, bool withSound) {
    namespace d = three_day_event_detail;
    if (!book_->claimFinal(index)) return false;
    EventTaskRow* row = rows_[index];
    const ThreeDayEventTask& task = book_->task(index);
    const int32_t shown = RewardManager::getInstance()->getDisplayAmount(task.text9, task.number10, false);
    // The last argument differs from the milestones' call: they pass the raw amount, whereas here
    // it is the displayed one, or the fixed coin count for FUNDS.
    playRewardFly(this, row->getPrizeIcon(EventTaskRow::kFinalTier), task.text9, shown,
                  task.text9 == "FUNDS" ? d::kFinalFundsCoins : shown);
    row->showCollected(EventTaskRow::kFinalTier);
    if (withSound) AudioManager::getInstance()->playEffect(d::parts::kCollectSound);
    return true;
}

void ThreeDayEvent::claimAll() {
    namespace d = three_day_event_detail;
    bool any = false;
    for (size_t i = 0; i < rows_.size(); ++i) {
        // The claim stands left of the || on purpose. Written the other way round, the first
        // success would short-circuit the rest and leave later prizes unclaimed.
        for (int k = 0; k < book_->milestoneCount(i); ++k) any = claimMilestone(i, k, false) || any;
        any = claimFinalReward(i, false) || any;
    }
    // One event covers the whole batch, sent even if nothing was claimed. The single claims above
    // are silent, so the sound plays once however many prizes were collected.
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
    // When the countdown is not running the label keeps its last text, or stays empty if none was
    // ever set.
    if (!countdown.running) return;
    const std::string text = I18N::translate("Event ends in:", "timer prefix description, followed by a timer") + " " +
                             formatCountdown(countdown.remaining, false);
    // Set before the early return below, so the colour follows the countdown even in a frame where
    // the text stays the same.
    countdownLabel_->setColor(countdown.red ? d::parts::kWarningText : d::parts::kDarkText);
    // Refitted only when the text changes: every frame would measure it again for nothing.
    if (text == shownCountdown_) return;
    shownCountdown_ = text;
    countdownLabel_->setString(text);
    // The font size passed is the one the label was created with, so each fit starts from the same
    // measure and not from an earlier result. With no room left of Claim All, fitting is skipped.
    if (countdownRoom_ > 0) TextFit::fit(countdownLabel_, engine::Size(countdownRoom_, 0), 0.035f * window_.height);
}
