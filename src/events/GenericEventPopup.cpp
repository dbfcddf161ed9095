/*
 * Shows a short event as a window of task rows and lets the player collect the tier rewards and
 * final prizes. init creates progress_, which decides what is reached, claimable and collected,
 * and then builds the rows from it. Row buttons and "Claim All" go through the same two claim
 * methods: progress_ accepts or refuses first, and only then do the row, the reward flight and the
 * analytics follow. onEnter sets the meters from the stored progress, and update keeps the
 * countdown text current.
 */
#include <algorithm>

#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "events/GenericEventPopup.h"

#include "core/AudioManager.h"
#include "core/CSVManager.h"
#include "core/I18nUtils.h"
#include "core/ScreenHelpers.h"
#include "decor/RewardManager.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/CompositeActions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "events/GenericEventPopupParts.h"
#include "game/AchievementSystem.h"
#include "game/events/EventSystem.h"
#include "game/GameManager.h"
#include "game/ScreenLinks.h"
#include "game/art/SheetHolds.h"
#include "game/events/CurrentGenericEvent.h"
#include "game/events/SeasonStories.h"
#include "game/net/Analytics.h"

namespace generic_event_popup_detail {

namespace parts = generic_event_parts;
constexpr const char* kSheet = "GenericEventPopup";
constexpr const char* kWindowSizeFrame = "ui/frames/frame_generic_event";
// Share of the window height between rows: with the first at 0.74, the next ones stand at 0.50 and
// 0.26.
constexpr float kRowStep = 0.24f;
// Arrow tiers per row. meterFraction indexes this many steps, so a task with fewer gets an empty
// meter.
constexpr int kTiers = 5;
// The night shop opened from the event: no receipt, nothing charged, straight to the event's tab.
constexpr int kShopFlags = 27;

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
    // progress_ has to exist before PopupView::init, because the window title is looked up from
    // its event.
    progress_ =
        std::make_unique<GenericEventProgress>(CurrentGenericEvent::getInstance().info(), d::parts::rewardGrant());
    showShopButton_ = showShopButton;
    SheetHolds::getInstance()->load(d::kSheet);
    SheetHolds::getInstance()->load(generic_event_parts::kClaimAllSheet);
    // Set as soon as both sheets are loaded, so the destructor releases them even if the window
    // fails to initialise below.
    sheetLoaded_ = true;
    const std::string title = CSVManager::getInstance()->getPopupLine(progress_->event().titleKey);
    if (!PopupView::init(
            PopupConfig{d::frameSize(d::kWindowSizeFrame), title, true, THICKER_WINDOW_FRAME, RIBBON_FRAME}))
        return false;
    progress_->countOpening();
    // Must run before buildContent, which copies the final-collected state into the rows.
    progress_->clearUnearnedFinalFlags();
    reportEventCompletion();
    buildContent(gemX, gemY, moneyX, moneyY);
    // Comes after buildContent, which adds the money meter the window is fitted under.
    fitBelowMoneyMeter(0.95f, 0.5f);
    scheduleUpdate();
    return true;
}

// Balances the two loads in init; a popup whose init never ran has nothing to unload.
GenericEventPopup::~GenericEventPopup() {
    if (sheetLoaded_) {
        SheetHolds::getInstance()->unload(generic_event_popup_detail::kSheet);
        SheetHolds::getInstance()->unload(generic_event_parts::kClaimAllSheet);
    }
}

// An event without a completion stat reports nothing. init calls this once progress_ is set up.
void GenericEventPopup::reportEventCompletion() {
    const std::string& stat = progress_->event().completionStat;
    if (!stat.empty() && progress_->isShortEventComplete()) AchievementSystem::getInstance()->addStat(1, false, stat);
}

// Finds the stretch that v lies in, takes the share of it covered and adds the whole arrow steps
// before it. With arrowWidth 100 and endWidth 50 a step is 90 and the track 500. For thresholds
// 10, 20, 30, 40, 50 and a final one of 100, v = 25 is half way through the third step: (45 + 180)
// / 500 = 0.45. v = 75 is half way over the end button: (25 + 450) / 500 = 0.95.
float GenericEventPopup::meterFraction(const GenericEventTask& task, int32_t v, float arrowWidth, float endWidth) {
    namespace d = generic_event_popup_detail;
    if (task.steps.size() < size_t(d::kTiers)) return 0.0f;
    const float step = kArrowSpacing * arrowWidth;
    const float track = d::kTiers * step + endWidth;
    if (track <= 0.0f) return 0.0f;
    int tier = d::kTiers;
    float from = 0.0f, to = 0.0f, length = endWidth;
    if (v < task.steps[d::kTiers - 1].threshold) {
        // The loop needs no bound of its own: v is below the last threshold here, so it stops at
        // that one at the latest.
        tier = 0;
        while (v >= task.steps[size_t(tier)].threshold) ++tier;
        from = tier == 0 ? 0.0f : float(task.steps[size_t(tier - 1)].threshold);
        to = float(task.steps[size_t(tier)].threshold);
        length = step;
    } else {
        from = float(task.steps[d::kTiers - 1].threshold);
        to = float(task.finalThreshold);
    }
    // A final threshold not above the last tier's leaves no stretch to divide by and counts as
    // full. The clamp keeps a v beyond the final threshold from overrunning the track.
    const float share = to > from ? std::clamp((float(v) - from) / (to - from), 0.0f, 1.0f) : 1.0f;
    return std::clamp((share * length + float(tier) * step) / track, 0.0f, 1.0f);
}

void GenericEventPopup::buildContent(float gemX, float gemY, float moneyX, float moneyY) {
    namespace d = generic_event_popup_detail;
    // Without a window nothing is built; rows_ stays empty and countdownLabel_ null, which onEnter
    // and update allow for.
    engine::ui::Scale9Sprite* window = getWindow();
    if (!window) return;
    const engine::Size size = window->getContentSize();
    // Drawn over the counter's own meters, so at the counter's size: at 1.0 they would run into each other.
    addCoinMeter(engine::Vec2(gemX, gemY), getAspectScale());
    addMoneyMeter(engine::Vec2(moneyX, moneyY), getAspectScale());
    addRibbonDecoration(progress_->event().ribbonDecoration);

    // A window without a ribbon sizes the body text from a tenth of its height instead.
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

    // Measured once here for updateTaskMeter: the arrow and end widths go into meterFraction, and
    // trackWidth_ turns the resulting share into a length.
    arrowSize_ = d::frameSize("GenericEvent/progress_arrow_grey");
    endWidth_ = d::frameSize("GenericEvent/progress_end1").width;
    trackWidth_ = EventTaskRow::arrowsTrackWidth();
    // Rows hang from one another: each is placed relative to the last one built, so only the first
    // needs a fixed position.
    engine::Node* previous = nullptr;
    for (size_t lane = 0; lane < progress_->laneCount(); ++lane) {
        buildTaskRow(lane, progress_->tasks()[lane], previous);
        if (!rows_.empty()) previous = rows_.back();
    }

    // Built before the countdown label, whose width depends on where this button starts.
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
        // Left of "Claim All", which stands at the same height in the bottom-right corner: the box ends a little
        // before the button does.
        float half = 0.3f * size.width;
        // In a window 1000 wide with the button starting at 600, half becomes min(300, 600 - 20 -
        // 360) = 220, so the box is 440 wide and ends at 580, 20 short of the button.
        if (claimAllButton_)
            half =
                std::min(half, claimAllButton_->getBoundingBox().getMinX() - 0.02f * size.width - 0.36f * size.width);
        // The max keeps the width from going negative when the button starts left of 0.38 of the
        // window width.
        countdownLabel_->setDimensions(2 * std::max(half, 0.0f), 0.08f * size.height);
        countdownLabel_->setOverflow(engine::Label::Overflow::SHRINK);
        countdownLabel_->setPosition(engine::Vec2(0.36f * size.width, 0.09f * size.height));
        window->addChild(countdownLabel_, 3);
    }
}

// Turns a task and its stored progress into a row description and adds the row to the window. The
// reached and collected flags are a snapshot; onEnter sets the reached ones again, and the claim
// methods mark what is collected later.
void GenericEventPopup::buildTaskRow(size_t lane, const GenericEventTask& task, engine::Node* previous) {
    namespace d = generic_event_popup_detail;
    const engine::Size size = getWindow()->getContentSize();
    const int32_t progress = progress_->progress(lane);
    EventTaskRow::Task row;
    row.name = "taskRow" + std::to_string(lane);
    row.iconFrame = "GenericEvent/progress_icon_" + task.name;
    row.caption = task.name == "ads" ? I18N::translate("Watch Ad", "Button label for watching ad to continue playing.")
                                     : CSVManager::getInstance()->getMiscLine("generic_event_progress_" + task.name);
    // Bounded by the task's own steps too, so a shorter task gives a row with fewer arrows.
    for (int tier = 0; tier < d::kTiers && size_t(tier) < task.steps.size(); ++tier) {
        const EventReward& reward = task.steps[size_t(tier)];
        row.milestones.push_back({reward.kind, reward.amount, GenericEventProgress::shownNumber(task, reward.threshold),
                                  progress >= reward.threshold, progress_->isCollected(lane, tier)});
    }
    row.hasFinal = true;
    row.final = {task.finalKind, task.finalAmount, GenericEventProgress::shownNumber(task, task.finalThreshold),
                 progress_->isFinalReached(lane), progress_->isFinalCollected(lane)};
    // The row reports a press by tier number, with kFinalTier standing for the final prize. Single
    // presses ask for the sound; claimAll passes false and plays it once itself.
    EventTaskRow* node =
        EventTaskRow::create(row, EventTaskRow::arrowsLook(size, int(row.milestones.size())), [this, lane](int tier) {
            if (tier == EventTaskRow::kFinalTier) claimFinalReward(lane, true);
            else claimTierReward(lane, tier, true);
        });
    if (!node) return;
    node->setPosition(previous ? previous->getPosition() - engine::Vec2(0, d::kRowStep * size.height)
                               : engine::Vec2(0.1f * size.width, kFirstRowHeight * size.height));
    getWindow()->addChild(node, 2);
    // rows_ is read by lane index in updateTaskMeter and the claim methods, so it has to stay in
    // the order of progress_->tasks().
    rows_.push_back(node);
}

// Adds nothing when the opener asked for no shop button or while the Valentine proposal is due.
// The button is a child of the frame, so a missing frame means no button, while a missing icon
// only leaves the picture out.
void GenericEventPopup::addShopButton() {
    if (!showShopButton_ ||
        SeasonStories(*RemoteConfig::getInstance(), *PlayerProfile::getInstance()).isValentineProposalDue())
        return;
    const engine::Size size = getWindow()->getContentSize();
    engine::Sprite* frame = engine::Sprite::createWithSpriteFrameName("GenericEvent/frame");
    if (!frame) return;
    frame->setName("shopFrame");
    // Anchored at the right edge, so the frame ends at 0.935 of the window width whatever its own
    // width.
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
    // The scene comes through a link slot and may be null, in which case the press does nothing.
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
        // Capped at the final threshold, so the bubble never counts past the goal: progress 130 on
        // a goal of 100 shows as 100.
        updateTaskMeter(lane, std::min(progress, task.finalThreshold));
        // The milestones were made from the same steps, so the tier index stays within task.steps.
        for (int tier = 0; tier < rows_[lane]->getMilestoneCount(); ++tier)
            rows_[lane]->setReached(tier, progress >= task.steps[size_t(tier)].threshold);
    }
}

void GenericEventPopup::updateTaskMeter(size_t lane, int32_t value) {
    if (lane >= rows_.size()) return;
    const GenericEventTask& task = progress_->tasks()[lane];
    const float share = meterFraction(task, value, arrowSize_.width, endWidth_);
    // The fill ends one percent short of the bubble's position: on a track of 500 at share 0.45 it
    // is 222.75 long while the bubble stands at 225.
    rows_[lane]->setFill(share * trackWidth_ * 0.99f);
    rows_[lane]->setBubble(share * trackWidth_, GenericEventProgress::shownNumber(task, value));
}

bool GenericEventPopup::claimTierReward(size_t lane, int tier, bool withSound) {
    namespace d = generic_event_popup_detail;
    // The gate for the whole claim: when progress_ refuses, nothing is shown, played or logged.
    // claimAll relies on this to try tiers without checking them first.
    if (!progress_->collectTier(lane, tier)) return false;
    EventTaskRow* row = rows_[lane];
    row->showCollected(tier);
    const EventReward& reward = progress_->tasks()[lane].steps[size_t(tier)];
    if (engine::Sprite* icon = row->getPrizeIcon(tier))
        d::parts::playRewardFlight(this, icon, reward.kind, reward.amount);
    if (withSound) AudioManager::getInstance()->playEffect(d::parts::kCollectSound);
    // Tells listeners elsewhere that a tier was collected; during "Claim All" it goes out once per
    // collected tier.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("GENERIC_EVENT_CHECK");
    logQuestPopup();
    return true;
}

// The final prize's counterpart of claimTierReward, with the same refusal rule; its reward comes
// from the task itself, not from its steps.
bool GenericEventPopup::claimFinalReward(size_t lane, bool withSound) {
    namespace d = generic_event_popup_detail;
    if (!progress_->collectFinal(lane)) return false;
    EventTaskRow* row = rows_[lane];
    const GenericEventTask& task = progress_->tasks()[lane];
    // The prize's own amount counts up in the meter.
    d::parts::playRewardFlight(this, row->getPrizeIcon(EventTaskRow::kFinalTier), task.finalKind, task.finalAmount);
    row->showCollected(EventTaskRow::kFinalTier);
    if (withSound) AudioManager::getInstance()->playEffect(d::parts::kCollectSound);
    logQuestPopup();
    return true;
}

void GenericEventPopup::claimAll() {
    bool any = false;
    for (size_t lane = 0; lane < progress_->laneCount(); ++lane) {
        // The claim stands left of ||, so it runs even when any is already true; the other way
        // round, everything after the first success would be skipped.
        for (int tier = 0; tier < progress_->tierCount(); ++tier) any = claimTierReward(lane, tier, false) || any;
        any = claimFinalReward(lane, false) || any;
    }
    // Nothing collected means no sound and no button change.
    if (!any) return;
    AudioManager::getInstance()->playEffect(generic_event_popup_detail::parts::kCollectSound);
    updateClaimAllButton();
    logQuestPopup();
}

// Changes only the look of the button, from what progress_ reports as claimable at this moment.
void GenericEventPopup::updateClaimAllButton() {
    generic_event_popup_detail::parts::setClaimAllBright(claimAllButton_, hasClaimableReward());
}

// Sends the quest state to analytics under the id of the first new story; without such a story
// nothing is sent.
void GenericEventPopup::logQuestPopup() {
    EventStory* story = EventSystem::getInstance()->getFirstNewStory();
    if (!story) return;
    const std::vector<GenericEventProgress::RecordEntry> record = progress_->questPopupRecord();
    engine::logOnce("event_quest_popup", "Event quest popup: %s with %zu tasks", story->id.c_str(), record.size());
    // The first three active tasks with their progress; missing ones go as an empty name and 0.
    Analytics::QuestTask tasks[3];
    // Tasks after the third are left out of the analytics event, though the log line above counts
    // them all.
    for (size_t i = 0; i < record.size() && i < 3; ++i)
        tasks[i] = {record[i].name, static_cast<uint32_t>(record[i].progress)};
    Analytics::getInstance()->logEventQuestPopup(story->id, tasks[0], tasks[1], tasks[2]);
}

// Runs through the scheduleUpdate in init. An empty text leaves the last countdown standing
// instead of blanking the label.
void GenericEventPopup::update(float) {
    const std::string text = generic_event_popup_detail::parts::countdownText(progress_->event());
    if (countdownLabel_ && !text.empty()) countdownLabel_->setString(text);
}
