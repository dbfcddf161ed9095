/*
 * Builds and runs the popup for a reward event with several task lanes: a horizontally scrolling
 * track of tiers, with a larger shared reward box after every fifth tier. Setup works out the
 * track's measures first, then adds the lanes, then the boxes, which stand beside the first lane's
 * locks. GenericEventProgress decides what is reached, collected or bought; the popup asks it
 * first and changes its pictures only when it agrees. Claims and purchases end by refreshing the
 * "Claim All" and close buttons, while the per-frame update follows the scrolling and the
 * countdown. The popup also has a title mode, in which nothing can be bought and the event may be
 * marked finished on closing.
 */
#include "core/RemoteConfig.h"
#include "events/GenericEvent2Popup.h"

#include <algorithm>
#include <cmath>

#include "core/AudioManager.h"
#include "core/CSVManager.h"
#include "core/GeneralUtils.h"
#include "core/I18nUtils.h"
#include "core/PlayerProfile.h"
#include "core/ScreenHelpers.h"
#include "decor/RewardManager.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MotionActions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "engine/ui/ScrollView.h"
#include "events/GenericEventPopupParts.h"
#include "game/achievements/AchievementSystem.h"
#include "game/GameManager.h"
#include "game/SheetHolds.h"
#include "game/decor/DecorManager.h"
#include "game/events/CurrentGenericEvent.h"
#include "game/seasons/SeasonCalendar.h"
#include "game/money/Affordability.h"
#include "ui/CustomizedPopupLayer.h"
#include "ui/FloatingTextLayer.h"
#include "ui/LayoutMarks.h"

namespace generic_event2_popup_detail {

namespace parts = generic_event_parts;
constexpr const char* kSheet = "GenericEventPopup";
constexpr const char* kWindowSizeFrame = "ui/frames/frame_generic_event2";
constexpr const char* kEasterId = "easter23";
constexpr const char* kEasterStat = "easter23_event_completed";
// Both spacings are multiples of a tier box's width. With a box 100 wide, tiers inside a group
// stand 105 apart, and the first tier of a group stands 110 from where the group begins.
constexpr float kTierSpacing = 1.05f;
constexpr float kGroupSpacing = 1.1f;
// This scale holds only until fitBoxIcon runs, which replaces it once the icon has its real
// picture.
constexpr float kBoxIconScale = 0.855f;
// The task boxes' right edge, as a share of the window's width, and how far past it a box in the track must
// reach to be drawn.
constexpr float kTaskBoxRight = 0.143f;
constexpr float kBoxPeek = 0.02f;
// A box's prize stands under its name, as wide as the tall frame lets it, so the frame does not read empty.
constexpr float kBoxIconY = 0.42f;
constexpr float kBoxIconWidth = 0.8f;
constexpr float kBoxIconHeight = 0.4f;
// The gem on the buy button, as a share of the button's height.
constexpr float kGemHeight = 0.8f;
constexpr float kScrollSeconds = 1.5f;
constexpr float kCloseFadeSeconds = 0.8f;
constexpr float kWiggleAngle = 15.0f;
// Time of one turn to a side, not of a whole wiggle. Four wiggles of two turns each take 4 * 2 *
// 0.2 = 1.6 seconds.
constexpr float kWiggleSeconds = 0.2f;
constexpr int kWiggles = 4;
// Set on the wiggle in wiggleReward and used in showTierCollected to stop just that action, so
// both must use the same tag.
constexpr int kWiggleTag = 77;
constexpr int kDialogZ = 1000;

using parts::frameSize;
using parts::makeLabel;
using parts::onRelease;

// Takes the smaller of the two scales, so the icon keeps its shape and passes neither limit. In a
// frame of 200 by 300, an icon of 100 by 100 could grow 1.6 times by width and 1.2 times by
// height, and gets 1.2.
void fitBoxIcon(engine::Sprite* icon, const engine::Size& frame) {
    const engine::Size own = icon ? icon->getContentSize() : engine::Size();
    // A null icon counts as size zero and leaves here too, which also keeps the divisions below
    // from dividing by zero.
    if (own.width <= 0 || own.height <= 0) return;
    icon->setScale(std::min(kBoxIconWidth * frame.width / own.width, kBoxIconHeight * frame.height / own.height));
}

}  // namespace generic_event2_popup_detail

// The three pairs place the coin, money and winter candy meters. The candy pair has an effect only
// while the winter season is active.
GenericEvent2Popup* GenericEvent2Popup::create(float gemX, float gemY, float moneyX, float moneyY, float candyX,
                                               float candyY) {
    return engine::createAndInit<GenericEvent2Popup>(gemX, gemY, moneyX, moneyY, candyX, candyY);
}

engine::Scene* GenericEvent2Popup::createScene(engine::Node* background, float gemX, float gemY, float moneyX,
                                               float moneyY, float candyX, float candyY) {
    return generic_event_parts::sceneWithPopup(create(gemX, gemY, moneyX, moneyY, candyX, candyY), background,
                                               "genericEvent2Popup");
}

bool GenericEvent2Popup::init(float gemX, float gemY, float moneyX, float moneyY, float candyX, float candyY) {
    namespace d = generic_event2_popup_detail;
    // Must come first: the art sheet's name, the title and the content below are all read from
    // this object's event.
    progress_ =
        std::make_unique<GenericEventProgress>(CurrentGenericEvent::getInstance().info(), d::parts::rewardGrant());
    prefix_ = progress_->event().artSheet + "/";
    // The sheets are loaded before the base class is set up and the content is built, since both
    // ask for frames by name.
    SheetHolds::getInstance()->load(d::kSheet);
    SheetHolds::getInstance()->load(generic_event_parts::kClaimAllSheet);
    SheetHolds::getInstance()->load(progress_->event().artSheet);
    // Set before the base init can fail, so that a popup given up halfway still releases its three
    // sheets in the destructor.
    sheetsLoaded_ = true;
    const std::string title = CSVManager::getInstance()->getPopupLine(progress_->event().titleKey);
    if (!PopupView::init(PopupConfig{d::frameSize(d::kWindowSizeFrame), title, true, art("event_bg"), RIBBON_FRAME}))
        return false;
    // Counted only after the base init has succeeded, so a popup that could not be built does not
    // count as an opening.
    progress_->countOpening();
    buildContent(gemX, gemY, moneyX, moneyY, candyX, candyY);
    scheduleUpdate();
    return true;
}

// Undoes the loads made in init, then settles the event and tells the owner. The callback runs
// last, after the profile has been saved, so what it reads from the profile already includes the
// finished flag.
GenericEvent2Popup::~GenericEvent2Popup() {
    // Also guards progress_: the flag is set only after progress_ exists, so the event's sheet
    // name can be read here.
    if (sheetsLoaded_) {
        SheetHolds::getInstance()->unload(generic_event2_popup_detail::kSheet);
        SheetHolds::getInstance()->unload(generic_event_parts::kClaimAllSheet);
        SheetHolds::getInstance()->unload(progress_->event().artSheet);
    }
    // The start-up notice ends the event once nothing is left to collect.
    if (fromTitle_ && !CurrentGenericEvent::getInstance().hasUnclaimedReward(*CSVManager::getInstance(),
                                                                             *PlayerProfile::getInstance())) {
        PlayerProfile::getInstance()->setGenericEventFinished(true);
        PlayerProfile::getInstance()->save();
    }
    if (closeCallback_) closeCallback_();
}

// Call this before the popup enters its scene. The buy buttons are hidden for this mode in
// updateTaskMeter, which runs from onEnter and after a purchase, but not from here.
void GenericEvent2Popup::useTitleMode(std::function<void()> onClose) {
    fromTitle_ = true;
    closeCallback_ = std::move(onClose);
    hideCloseButton();
    if (getDimLayer()) getDimLayer()->setVisible(false);
    // Comes after hiding the close button: with nothing to claim, this call fades the button back
    // in, and otherwise it stays away until the rewards are claimed.
    updateClaimAllButton();
}

// Gives a tier's x on the track. Tiers come in groups of five; the first of each group takes a
// group step, the other four a tier step, and every finished group adds its lock and box frame.
// Tier 2 stands at 2 tier steps plus 1 group step. Tier 5 stands at 4 tier steps, 2 group steps,
// one lock width and one frame width.
float GenericEvent2Popup::tierX(int tier) const {
    const int group = tier / 5;
    return float(tier + 1 - (group + 1)) * tierStep_ + float(group) * (lockWidth_ + frameSize_.width) +
           float(group + 1) * groupStep_;
}

// Turns progress into a meter length that agrees with tierX: the position of the last reached
// tier, plus the covered share of the way to the next one. The measures come in as arguments, so
// the result depends on nothing else in the popup.
float GenericEvent2Popup::fillLength(const GenericEventTask& task, int32_t p, float ts, float gs, float frameWidth,
                                     float lockWidth, float trackEnd) {
    const int tiers = int(task.steps.size());
    if (tiers == 0) return 0.0f;
    // Counts the tiers reached. The loop stops at the first threshold above p, so it relies on
    // thresholds that do not fall from tier to tier.
    int c = 0;
    while (c < tiers && p >= task.steps[size_t(c)].threshold) ++c;
    if (c == tiers) return trackEnd;
    const float s = c == 0 ? 0.0f : float(task.steps[size_t(c - 1)].threshold);
    const float t = float(task.steps[size_t(c)].threshold);
    // The number of groups begun, judged by the last reached tier (c - 1) and not by the next one.
    // With 5 tiers reached it is 4 / 5 + 1 = 1; with 6 it is 5 / 5 + 1 = 2. The max keeps it at 1
    // when nothing is reached.
    const int g = std::max(c - 1, 0) / 5 + 1;
    // The share of the way between two thresholds: with 20 behind, 60 ahead and a progress of 30
    // it is 10 / 40 = 0.25. Without a gap between them it is taken as full, which avoids dividing
    // by zero.
    const float m = t > s ? std::min((float(p) - s) / (t - s), 1.0f) : 1.0f;
    // With 3 tiers reached this is 2 * ts + gs, the place of tier 2, plus m of a tier step. After
    // 5 tiers the meter has passed the lock and the frame, and the way to tier 5 is a group step,
    // hence the test on c % 5.
    return float(c) * ts - float(g) * ts + float(g) * gs + (c % 5 != 0 ? ts : gs) * m +
           (frameWidth + lockWidth) * float(c / 5);
}

// The order matters. The measures taken from the frames must be set before the track, the track
// must exist before the lanes are put in it, and the boxes need the first lane's locks. If the
// track cannot be made, lanes_ and boxes_ stay empty, and the loops over them do nothing.
void GenericEvent2Popup::buildContent(float gemX, float gemY, float moneyX, float moneyY, float candyX, float candyY) {
    namespace d = generic_event2_popup_detail;
    engine::ui::Scale9Sprite* window = getWindow();
    if (!window) return;
    const engine::Size size = window->getContentSize();
    // Drawn over the counter's own meters, so at the counter's size: at 1.0 they would run into each other.
    addCoinMeter(engine::Vec2(gemX, gemY), getAspectScale());
    addMoneyMeter(engine::Vec2(moneyX, moneyY), getAspectScale());
    if (SeasonCalendar(*RemoteConfig::getInstance()).isWinter22Active())
        addWinterCandyMeter(engine::Vec2(candyX, candyY));
    // Set on both the popup and its window, so that fading the popup reaches what the window
    // holds.
    setCascadeOpacityEnabled(true);
    window->setCascadeOpacityEnabled(true);
    buildBackground();
    addRibbonDecoration(progress_->event().ribbonDecoration);
    const float ribbonHeight = getRibbon() ? getRibbon()->getContentSize().height : size.height * 0.1f;
    if (AdvLabel* warning =
            d::makeLabel(CSVManager::getInstance()->getPopupLine("event_progress_warning"), 0.32f * ribbonHeight)) {
        warning->setName("warningText");
        warning->setColor(d::parts::kWarningText);
        // Kept left of "Claim All", which stands at the same height in the bottom-right corner.
        warning->setDimensions(0.6f * size.width, ribbonHeight);
        warning->setOverflow(engine::Label::Overflow::SHRINK);
        warning->setPosition(engine::Vec2(0.36f * size.width, 0.09f * size.height));
        window->addChild(warning, 3);
    }

    frameSize_ = d::frameSize(art("lockedRewardFrame"));
    // Half the closed lock's frame, that is, the distance from the lock's middle to its edge.
    // Doubled, it gives the whole lock, as in updateTaskMeter.
    lockWidth_ = d::frameSize(art("lock_closed")).width * 0.5f;
    tierSize_ = d::frameSize(art("box_locked"));
    tierStep_ = tierSize_.width * d::kTierSpacing;
    groupStep_ = tierSize_.width * d::kGroupSpacing;
    // Ends the view just after the first group: tierX(4), the half lock behind it and 0.3 of the
    // box frame. The frame fixed at the right end shows the same 0.3 of its width inside the
    // track, so box 0 lies right under it before any scrolling.
    visibleWidth_ = 4 * tierStep_ + lockWidth_ + 0.3f * frameSize_.width + groupStep_;
    // Ends the track in the same way after the last group, so at full scroll the last box lies
    // under the fixed frame. This fits tierX as long as there are five tiers to a box.
    contentWidth_ = kBoxes * groupStep_ + 0.3f * frameSize_.width + (kTiers - kBoxes) * tierStep_ +
                    (kBoxes - 1) * frameSize_.width + kBoxes * lockWidth_;
    track_ = engine::ui::ScrollView::create();
    if (!track_) return;
    track_->setName("track");
    track_->setDirection(engine::ui::ScrollView::Direction::HORIZONTAL);
    track_->setScrollBarEnabled(false);
    // Anchored by its top left corner to the window's top edge and as tall as the window, so
    // heights inside the track equal heights in the window. The task boxes rely on it, using the
    // same laneY in the window as the rows use in the track.
    track_->setAnchorPoint(engine::Vec2(0, 1));
    track_->setContentSize(engine::Size(visibleWidth_, size.height));
    track_->setPosition(engine::Vec2(kTrackLeft * size.width, size.height));
    track_->setInnerContainerSize(engine::Size(contentWidth_, size.height));
    window->addChild(track_.get(), 2);

    for (size_t lane = 0; lane < progress_->laneCount(); ++lane) buildTaskRow(lane, progress_->tasks()[lane]);
    buildRewardBoxes();

    if (AdvButton* info = d::parts::makeInfoButton([this] { d::parts::openInfoPage(this, false); })) {
        const engine::Size button = info->getContentSize();
        info->setPosition(engine::Vec2(0.5f * button.width, size.height - 0.5f * button.height));
        window->addChild(info, 10);
    }
    countdownLabel_ = d::makeLabel("", 0.04f * size.height);
    if (countdownLabel_) {
        countdownLabel_->setName("countdownLabel");
        countdownLabel_->setPosition(engine::Vec2(0.5f * size.width, 0.87f * size.height));
        window->addChild(countdownLabel_, 3);
    }
    claimAllButton_ = d::parts::makeClaimAllButton(size, [this] { claimAll(); });
    if (claimAllButton_) window->addChild(claimAllButton_, 3);
    if (SeasonCalendar(*RemoteConfig::getInstance()).isWinter22Active()) {
        addSnowCorners();
        addFallingSnow();
    }
    fitBelowMoneyMeter(0.95f, 0.5f);
}

// Tiles the event's pattern at double size and cuts it to the shape of the mask, which covers 96%
// of the window's width and 93% of its height and is centred.
void GenericEvent2Popup::buildBackground() {
    const engine::Size size = getWindow()->getContentSize();
    engine::ui::Scale9Sprite* mask = engine::ui::Scale9Sprite::createWithSpriteFrameName(art("exterior_mask"));
    engine::ClippingNode* clip = mask ? engine::ClippingNode::create(mask) : nullptr;
    if (!clip) return;
    // Puts the mask's corner on the clipping node's origin, so that centring the node also centres
    // the visible area.
    mask->setAnchorPoint(engine::Vec2(0, 0));
    mask->setContentSize(engine::Size(0.96f * size.width, 0.93f * size.height));
    clip->setName("patternBackground");
    clip->setContentSize(mask->getContentSize());
    clip->setPosition(engine::Vec2((size.width - mask->getContentSize().width) * 0.5f,
                                   (size.height - mask->getContentSize().height) * 0.5f));
    getWindow()->addChild(clip, 0);
    const engine::Size tile = generic_event2_popup_detail::frameSize(art("background_pattern")) * 2.0f;
    // Without a pattern size the divisions below would have a zero divisor, so the background is
    // left without tiles.
    if (tile.width <= 0.0f || tile.height <= 0.0f) return;
    // Rounded up so that a part tile still gets a column: a window 1000 wide with tiles of 300
    // gives 4 columns. Shifted left by 0.15 of a tile, they run from -45 to 1155, and the mask
    // cuts off the excess.
    const int columns = int(std::ceil(size.width / tile.width));
    const int rows = int(std::ceil(size.height / tile.height));
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r)
            if (engine::Sprite* piece = engine::Sprite::createWithSpriteFrameName(art("background_pattern"))) {
                piece->setScale(2.0f);
                piece->setAnchorPoint(engine::Vec2(0, 0.5f));
                piece->setPosition(engine::Vec2((float(c) - 0.15f) * tile.width, float(r) * tile.height));
                clip->addChild(piece);
            }
}

// Describes how a lane is drawn. It reads contentWidth_, tierSize_ and the tier measures, so
// buildContent must have set them before the first lane is built.
EventTaskRow::Look GenericEvent2Popup::laneLook() const {
    EventTaskRow::Look look;
    look.unit = getWindow()->getContentSize();
    look.boxFrame = art("box_quest");
    look.iconAt = engine::Vec2(0.5f, 0.35f);
    look.captionFont = 0.16f;
    look.captionBox = engine::Size(0.7f, 0.3f);
    look.captionAt = engine::Vec2(0.5f, 0.84f);
    // The meter runs the whole track, its middle on the lane's line.
    look.meterAnchor = engine::Vec2(0, 0.5f);
    look.meterWidth = contentWidth_;
    look.meterHeight = 0.8f;
    look.bubbleFrame = art("progress_bubble");
    look.bubbleAnchor = engine::Vec2(0, 1);
    look.bubbleAt = engine::Vec2(0.95f, 1.0f);
    look.bubbleFont = 0.18f;
    look.bubbleLabelY = 0.65f;
    // The tiers' pictures are the track's own; an invisible button over each takes the tap.
    look.reachedFrame = look.waitingFrame = art("box_locked");
    look.hiddenButtons = true;
    // These are track positions, and they suit the row unchanged because buildTaskRow puts it at x
    // = 0 in the track.
    for (int tier = 0; tier < kTiers; ++tier) look.milestoneX.push_back(tierX(tier));
    look.milestonePrefix = "tier";
    look.iconFolder = prefix_;
    look.iconOnButton = false;
    look.amountTagFrame = art("small_text_frame");
    look.amountTagY = -0.3f;
    look.amountFont = 0.22f;
    look.thresholdFont = 0.28f * tierSize_.height;
    look.thresholdY = 0.4f;
    look.thresholdZ = 4;
    look.checkAt = engine::Vec2(0.24f, 0.14f);
    look.lockFrame = art("lock_closed");
    return look;
}

// Creates one lane, its task box, its hidden buy button and the wiggles of rewards that are
// waiting. The box is a child of the window and the rest moves with the track.
void GenericEvent2Popup::buildTaskRow(size_t lane, const GenericEventTask& task) {
    namespace d = generic_event2_popup_detail;
    const engine::Size size = getWindow()->getContentSize();
    // Lanes go downwards: each further lane lies kLaneStep of the window's height below the one
    // before.
    const float laneY = (kFirstLane - kLaneStep * float(lane)) * size.height;
    EventTaskRow::Task spec;
    spec.name = "lane" + std::to_string(lane);
    spec.iconFrame = "GenericEvent/progress_icon_" + task.name;
    spec.caption = task.taskNumber == 18
                       ? I18N::translate("Quest", "Quest icon caption, keep it short as possible")
                       : CSVManager::getInstance()->getMiscLine("generic_event_progress_" + task.name);
    // Bounded by both the track's tiers and the task's own steps, so a task with fewer steps
    // simply has fewer milestones.
    for (int tier = 0; tier < kTiers && size_t(tier) < task.steps.size(); ++tier) {
        const EventReward& reward = task.steps[size_t(tier)];
        spec.milestones.push_back({reward.kind, reward.amount, reward.threshold, progress_->isReached(lane, tier),
                                   progress_->isCollected(lane, tier), GenericEventProgress::isBoxTier(tier)});
    }
    Lane row;
    // A tap allows a purchase, unlike claimAll: on the next unreached tier it opens the purchase
    // dialog, and on a reached one it collects the reward.
    row.row = EventTaskRow::create(spec, laneLook(), [this, lane](int tier) {
        claimTierReward(lane, tier, true, true);
        updateClaimAllButton();
    });
    if (!row.row) return;
    row.row->setPosition(engine::Vec2(0, laneY));
    track_->addChild(row.row, 1);
    // The task's box stays in the window, left of the track.
    if (engine::Node* box = row.row->getHeader()) {
        box->setName("taskBox" + std::to_string(lane));
        box->setAnchorPoint(engine::Vec2(1, 0.5f));
        box->setPosition(engine::Vec2(d::kTaskBoxRight * size.width, laneY));
        getWindow()->addChild(box, 3);
    }

    row.buyButton = AdvButton::create("ui/greenbutton_normal", "ui/greenbutton_pressed", "ui/greenbutton_normal");
    if (row.buyButton) {
        row.buyButton->setName("buyButton");
        row.buyButton->setScale9Enabled(true);
        const engine::Size frame = row.buyButton->getContentSize();
        // It stands in for its tier's amount tag; wider, it would cover the tags of the tiers beside it.
        const float room = 2.0f * (tierStep_ - 0.5f * d::frameSize(art("small_text_frame")).width);
        buyWidth_ = std::max(0.0f, std::min(0.8f * frame.width, room));
        const float height = 0.45f * frame.height;
        row.buyButton->setContentSize(engine::Size(buyWidth_, height));
        // The gem and the amount stand together inside the pill.
        row.buyButton->centreIconAndCaption = true;
        row.buyButton->setIcon(art("spendgem"));
        const engine::Size gem = d::frameSize(art("spendgem"));
        if (gem.height > 0) row.buyButton->setIconScale(std::min(1.0f, d::kGemHeight * height / gem.height));
        const engine::Color4B dark(79, 23, 29, 255);
        row.buyButton->setTitle("", d::parts::fontName(), 0.8f, dark, dark);
        // The tier's own button under it takes the tap.
        row.buyButton->setTouchEnabled(false);
        row.buyButton->setPositionY(-0.34f * tierSize_.height);
        // Stays hidden until updateTaskMeter gives it a tier, an amount and a width.
        row.buyButton->setVisible(false);
        row.row->addChild(row.buyButton, 10);
    }

    // Rewards reached and waiting to be collected wiggle.
    for (size_t tier = 0; tier < spec.milestones.size(); ++tier) {
        const EventTaskRow::Prize& prize = spec.milestones[tier];
        engine::Sprite* icon = row.row->getPrizeIcon(int(tier));
        if (icon && prize.reached && !prize.collected) wiggleReward(icon, float(randomInt(30)) / 100.0f);
    }
    lanes_.push_back(row);
}

// Swings the icon 15 degrees to each side four times, sets it upright, pauses for the delay and
// starts again. As callers pass a random delay, icons differ both in their start and in their
// pause and do not swing in step.
void GenericEvent2Popup::wiggleReward(engine::Node* icon, float delay) {
    namespace d = generic_event2_popup_detail;
    std::vector<engine::FiniteTimeAction*> steps;
    for (int i = 0; i < d::kWiggles; ++i) {
        steps.push_back(engine::RotateTo::create(d::kWiggleSeconds, -d::kWiggleAngle));
        steps.push_back(engine::RotateTo::create(d::kWiggleSeconds, d::kWiggleAngle));
    }
    steps.push_back(engine::RotateTo::create(0.0f, 0.0f));
    steps.push_back(engine::DelayTime::create(delay));
    engine::Action* wiggle = engine::Sequence::create(engine::DelayTime::create(delay),
                                                      engine::RepeatForever::create(engine::Sequence::create(steps)));
    // A repeat inside a sequence cannot end; the outer one only delays the start.
    wiggle->setTag(d::kWiggleTag);
    icon->runAction(wiggle);
}

// Sends a light up through the frame, visible only inside the stencil's shape. Returns null when
// the stencil or the clipping node cannot be made, so users of a box's shine test it first.
engine::Node* GenericEvent2Popup::addShine(engine::Node* frame) {
    engine::Sprite* stencil = engine::Sprite::create(progress_->event().shineImage + ".ccz");
    engine::ClippingNode* clip = stencil ? engine::ClippingNode::create(stencil) : nullptr;
    if (!clip) return nullptr;
    stencil->setAnchorPoint(engine::Vec2(0, 0));
    clip->setAlphaThreshold(0.0f);
    clip->setName("shine");
    clip->setContentSize(frameSize_);
    frame->addChild(clip, 4);
    if (engine::Sprite* shine = engine::Sprite::createWithSpriteFrameName(art("shine"))) {
        const float h = shine->getContentSize().height;
        shine->setPosition(engine::Vec2(frameSize_.width * 0.5f, -h));
        clip->addChild(shine);
        const float wait = float(50 + randomInt(50)) / 100.0f;
        // Each round waits, puts the light back below the frame and moves it out over the top in 4
        // seconds. Without the Place step the second round would begin where the first one ended
        // and nothing would move.
        shine->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::DelayTime::create(wait), engine::Place::create(engine::Vec2(frameSize_.width * 0.5f, -h)),
            engine::EaseCubicActionOut::create(
                engine::MoveTo::create(4.0f, engine::Vec2(frameSize_.width * 0.5f, frameSize_.height + h))))));
    }
    return clip;
}

// Fills boxes_ with one entry for each box on the track, in order, and the fixed frame's entry
// last. Other methods rely on this: an index below kBoxes is a box on the track, and boxes_.back()
// is the fixed frame.
void GenericEvent2Popup::buildRewardBoxes() {
    namespace d = generic_event2_popup_detail;
    if (lanes_.empty()) return;
    // A box belongs to all lanes, but its prize is read from the first lane's steps, here as in
    // showBoxReward and claimBoxReward.
    const GenericEventTask& first = progress_->tasks()[0];
    const std::string& overlay = progress_->event().boxOverlay;
    // Adds the parts shared by the track's boxes and the fixed frame, and notes them in the given
    // Box. Entries are copied into boxes_, so this must run before the entry is pushed.
    auto decorate = [&](engine::Node* frame, Box& box, bool selected) {
        const engine::Size s = frame->getContentSize();
        box.icon = engine::Sprite::create();
        if (box.icon) {
            box.icon->setName("RewardSprite");
            box.icon->setScale(d::kBoxIconScale);
            box.icon->setPosition(engine::Vec2(s.width * 0.5f, d::kBoxIconY * s.height));
            frame->addChild(box.icon, 2);
        }
        // Sized by the frame's width: the frame is tall, and the name must stay above the reward's icon.
        if (AdvLabel* label = d::makeLabel("", 0.12f * s.width)) {
            label->setName("ItemLabel");
            label->setColor(engine::Color3B(0, 0, 0));
            label->setAnchorPoint(engine::Vec2(0.5f, 1));
            label->setDimensions(0.8f * s.width, 0.3f * s.width);
            label->setOverflow(engine::Label::Overflow::SHRINK);
            label->setPosition(engine::Vec2(0.5f * s.width, 0.75f * s.height));
            label->setVisible(false);
            frame->addChild(label, 3);
        }
        if (!overlay.empty()) {
            box.overlay = engine::Sprite::createWithSpriteFrameName(art(overlay + "0"));
            if (box.overlay) {
                box.overlay->setName("AdditionalSprite");
                box.overlay->setAnchorPoint(engine::Vec2(0, 0));
                frame->addChild(box.overlay, 1);
            }
        }
        box.shine = addShine(frame);
        engine::Sprite* check = engine::Sprite::createWithSpriteFrameName("GenericEvent/event_check");
        if (check) {
            check->setName("Checkmark");
            check->setPosition(engine::Vec2(0.7f * s.width, (selected ? 0.3f : 0.45f) * s.height));
            frame->addChild(check, 5);
        }
        box.check = check;
    };
    const std::vector<engine::Sprite*>& locks = lanes_[0].row->getLocks();
    for (int j = 0; j < kBoxes; ++j) {
        // The last tier of group j, whose lock stands before the box: box 0 follows tier 4 and box
        // 1 follows tier 9.
        const int tier = j * 5 + 4;
        Box box;
        AdvButton* button =
            AdvButton::create(art("lockedRewardFrame"), art("lockedRewardFrame"), art("lockedRewardFrame"));
        if (!button) {
            // An empty entry keeps the later boxes at their own index; the methods that use the
            // entry's button, icon or check test them for null.
            boxes_.push_back(box);
            continue;
        }
        button->setName("box" + std::to_string(j));
        button->setAnchorPoint(engine::Vec2(0, 0.5f));
        // Follows the lock's actual place, falling back to the computed tier position. Adding half
        // a lock puts the box's left edge at the lock's right edge.
        const float lockX = size_t(j) < locks.size() ? locks[size_t(j)]->getPositionX() : tierX(tier);
        button->setPosition(engine::Vec2(lockX + lockWidth_, track_->getInnerContainerSize().height * 0.5f));
        track_->addChild(button, 2);
        box.button = button;
        decorate(button, box, false);
        if (box.icon && size_t(tier) < first.steps.size()) {
            const EventReward& reward = first.steps[size_t(tier)];
            box.icon->setSpriteFrame(
                RewardManager::getInstance()->getIconPath(reward.amount, reward.kind, prefix_, ""));
            d::fitBoxIcon(box.icon, button->getContentSize());
        }
        if (box.check) box.check->setVisible(progress_->isCollected(0, tier));
        // claimBoxReward makes no sound itself, so that claimAll can play one for the whole batch;
        // a single tap plays it here.
        d::onRelease(button, [this, j] {
            if (!claimBoxReward(j)) return;
            updateClaimAllButton();
            showBoxReward(selectedBox_);
            AudioManager::getInstance()->playEffect(generic_event2_popup_detail::parts::kCollectSound);
        });
        boxes_.push_back(box);
    }
    // The frame at the track's right end shows the box in view.
    Box selected;
    AdvButton* frame = AdvButton::create(art("lockedRewardFrame"), art("lockedRewardFrame"), art("lockedRewardFrame"));
    if (frame) {
        frame->setName("selectedBox");
        // It stands over the track's right end, where the box it shows slides in under it.
        LayoutMarks::allowOverlap(frame);
        frame->setAnchorPoint(engine::Vec2(0, 0.5f));
        const float trackRight = track_->getPositionX() + visibleWidth_;
        // Only 0.3 of the frame lies over the track, the same share that is counted into
        // visibleWidth_ and contentWidth_. Change the three together, or the boxes no longer end
        // up under the frame.
        frame->setPosition(engine::Vec2(trackRight - 0.3f * frame->getContentSize().width,
                                        getWindow()->getContentSize().height * 0.5f));
        getWindow()->addChild(frame, 4);
        selectedFrame_ = frame;
        selected.button = frame;
        decorate(frame, selected, true);
        if (selected.check) selected.check->setVisible(false);
        // Reads selectedBox_ when tapped, so the tap claims whichever box the frame shows at that
        // moment.
        d::onRelease(frame, [this] {
            if (!claimBoxReward(selectedBox_)) return;
            updateClaimAllButton();
            AudioManager::getInstance()->playEffect(generic_event2_popup_detail::parts::kCollectSound);
        });
    }
    // Pushed even without a button, since showBoxReward expects kBoxes + 1 entries and itself
    // leaves when the button is null.
    boxes_.push_back(selected);
    showBoxReward(0);
}

// Makes the fixed frame show the given box: its prize, check mark, name and overlay. An index out
// of range changes nothing, which update relies on when the track is pulled past its start.
void GenericEvent2Popup::showBoxReward(int box) {
    if (box < 0 || box >= kBoxes || boxes_.size() <= size_t(kBoxes) || progress_->laneCount() == 0) return;
    selectedBox_ = box;
    Box& frame = boxes_.back();
    if (!frame.button) return;
    const int tier = box * 5 + 4;
    const GenericEventTask& first = progress_->tasks()[0];
    if (size_t(tier) >= first.steps.size()) return;
    const EventReward& reward = first.steps[size_t(tier)];
    if (frame.icon) {
        frame.icon->setSpriteFrame(RewardManager::getInstance()->getIconPath(reward.amount, reward.kind, prefix_, ""));
        generic_event2_popup_detail::fitBoxIcon(frame.icon, frame.button->getContentSize());
    }
    if (frame.check) frame.check->setVisible(progress_->isCollected(0, tier));
    if (auto* label = dynamic_cast<AdvLabel*>(frame.button->getChildByName("ItemLabel"))) {
        const DecorItemInfo item = DecorManager::getInstance()->getItemOfSubtype(reward.kind, reward.amount);
        label->setString(item.label);
        // The name appears only for prizes that have a decor item with a label; for others the
        // label is hidden again, as it may still hold the previous box's name.
        label->setVisible(!item.label.empty());
    }
    // Copies the picture from the box on the track, so that one must be up to date first.
    if (frame.overlay && boxes_[size_t(box)].overlay)
        frame.overlay->setSpriteFrame(boxes_[size_t(box)].overlay->getSpriteFrame());
    if (frame.shine) frame.shine->setVisible(true);
}

// Brings the whole track in line with the progress. The locks go before the fixed frame because
// showBoxReward copies the overlay that updateLocks has just set.
void GenericEvent2Popup::refreshProgress() {
    for (size_t lane = 0; lane < lanes_.size(); ++lane) updateTaskMeter(lane);
    updateLocks();
    showBoxReward(selectedBox_);
    hideBoxesBehindTaskBoxes();
}

void GenericEvent2Popup::hideBoxesBehindTaskBoxes() {
    namespace d = generic_event2_popup_detail;
    engine::ui::Scale9Sprite* window = getWindow();
    if (!window) return;
    // The track starts a little left of the task boxes' right edge: a box scrolled under them showed its edge as
    // a thin line in the gaps between them.
    const float covered = (d::kTaskBoxRight + d::kBoxPeek) * window->getContentSize().width;
    // Stops at kBoxes, which leaves out the fixed frame at the end of boxes_; that one does not
    // scroll.
    for (int j = 0; j < kBoxes && size_t(j) < boxes_.size(); ++j) {
        engine::Node* button = boxes_[size_t(j)].button;
        if (!button) continue;
        // The button lives in the scrolling track and the limit in the window, so the point goes
        // through world coordinates before the two are compared.
        const engine::Vec2 rightEnd =
            window->convertToNodeSpace(button->convertToWorldSpace(engine::Vec2(button->getContentSize().width, 0)));
        button->setVisible(rightEnd.x > covered);
    }
}

// Sets one lane's meter and bubble and moves its buy button to the tier being worked on. There is
// no buy button once the last threshold is reached, or in title mode.
void GenericEvent2Popup::updateTaskMeter(size_t laneIndex) {
    Lane& lane = lanes_[laneIndex];
    const GenericEventTask& task = progress_->tasks()[laneIndex];
    const int32_t p = progress_->progress(laneIndex);
    lane.row->setFill(fillLength(task, p, tierStep_, groupStep_, frameSize_.width, lockWidth_, contentWidth_));
    lane.row->setBubble(0.0f, p);
    if (!lane.buyButton) return;
    lane.buyButton->setVisible(false);
    // All tags come back first, because the button may have moved on from a tier whose tag it had
    // hidden.
    for (int tier = 0; tier < lane.row->getMilestoneCount(); ++tier)
        if (engine::Node* tag = lane.row->getAmountTag(tier)) tag->setVisible(true);
    const bool allReached = !task.steps.empty() && p >= task.steps.back().threshold;
    if (allReached || fromTitle_) return;
    const int c = progress_->currentTier(laneIndex);
    const EventReward& reward = task.steps[size_t(c)];
    lane.buyButton->setPositionX(tierX(c));
    // Under a lock it keeps within the lock, clear of the box that follows it.
    const float width = GenericEventProgress::isBoxTier(c) ? std::min(buyWidth_, 2.0f * lockWidth_) : buyWidth_;
    lane.buyButton->setContentSize(engine::Size(width, lane.buyButton->getContentSize().height));
    // The button shows the tier's amount itself, so the tag under it steps aside.
    if (engine::Node* tag = lane.row->getAmountTag(c)) tag->setVisible(false);
    const engine::Color4B dark(79, 23, 29, 255);
    lane.buyButton->setTitle(
        "x" + std::to_string(RewardManager::getInstance()->getDisplayAmount(reward.kind, reward.amount, false)),
        generic_event2_popup_detail::parts::fontName(), 0.8f, dark, dark);
    lane.buyButton->setVisible(true);
}

// Shows each lane's locks as open or closed, then picks each box's overlay by the number of lanes
// open for it: with two lanes open, the overlay's name ends in 2.
void GenericEvent2Popup::updateLocks() {
    for (size_t laneIndex = 0; laneIndex < lanes_.size(); ++laneIndex)
        for (size_t j = 0; j < lanes_[laneIndex].row->getLocks().size(); ++j)
            lanes_[laneIndex].row->getLocks()[j]->setSpriteFrame(
                art(progress_->isReached(laneIndex, int(j) * 5 + 4) ? "lock_open" : "lock_closed"));
    const std::string& overlay = progress_->event().boxOverlay;
    if (overlay.empty()) return;
    for (int j = 0; j < kBoxes && size_t(j) < boxes_.size(); ++j) {
        const int open = progress_->boxLanesOpen(j);
        if (boxes_[size_t(j)].overlay) boxes_[size_t(j)].overlay->setSpriteFrame(art(overlay + std::to_string(open)));
        // Every lane through its lock: the box no longer needs its shine to draw the eye.
        if (boxes_[size_t(j)].shine) boxes_[size_t(j)].shine->setVisible(open < int(GenericEventProgress::kBoxLanes));
    }
}

// Finds the lowest tier that at least one lane has still to reach. If one lane has reached tiers 0
// to 6 and another 0 to 3, the answer is 4. It is -1 when every lane is through, and then the
// track is not scrolled.
int GenericEvent2Popup::nextTierToShow() const {
    for (int tier = 0; tier < kTiers; ++tier)
        for (size_t lane = 0; lane < progress_->laneCount(); ++lane)
            if (size_t(tier) < progress_->tasks()[lane].steps.size() && !progress_->isReached(lane, tier)) return tier;
    return -1;
}

// Gives the scroll position, from 0 to 1, that puts the tier 30% into the view. With 1000 to
// scroll and a tier step of 100, a target of 400 gives 0.4, a target below zero gives 0, and 920
// gives 1 since only 80 would remain.
float GenericEvent2Popup::scrollShareFor(int tier) const {
    const float range = contentWidth_ - visibleWidth_;
    // A track that fits its view has nothing to scroll, and this also avoids dividing by zero.
    if (range <= 0.0f) return 0.0f;
    const float target = tierX(tier) - 0.3f * visibleWidth_;
    // Within a tier's step of the end the track goes all the way: short of it, the last lock and its number
    // would stand half under the box frame at the track's right end.
    if (range - target < tierStep_) return 1.0f;
    return std::clamp(target / range, 0.0f, 1.0f);
}

void GenericEvent2Popup::scrollToNextTier() {
    const int tier = nextTierToShow();
    if (tier < 0 || !track_) return;
    track_->scrollToPercentHorizontal(scrollShareFor(tier) * 100.0f, generic_event2_popup_detail::kScrollSeconds, true);
}

// Lays snow on the window's corners, above the fixed reward frame (6 against 4) and below the info
// button (10).
void GenericEvent2Popup::addSnowCorners() {
    const engine::Size size = getWindow()->getContentSize();
    struct Corner {
        const char* name;
        engine::Vec2 anchor, at;
    };
    const Corner corners[] = {
        {"snow_upperleft", {0, 0}, {0, 0.975f * size.height}},
        {"snow_upperright", {1, 0}, {size.width, 0.975f * size.height}},
        {"snow_lowerleft", {0, 0}, {-0.02f * size.width, -0.02f * size.height}},
        {"snow_lowerright", {1, 0}, {1.02f * size.width, -0.02f * size.height}},
    };
    for (const Corner& corner : corners)
        if (engine::Sprite* snow = engine::Sprite::createWithSpriteFrameName(art(corner.name))) {
            snow->setAnchorPoint(corner.anchor);
            snow->setPosition(corner.at);
            getWindow()->addChild(snow, 6);
        }
}

void GenericEvent2Popup::onEnter() {
    PopupView::onEnter();
    updateClaimAllButton();
    refreshProgress();
    scrollToNextTier();
}

// Keeps the fixed frame on the box that matches the scroll position, hides boxes behind the task
// boxes and renews the countdown.
void GenericEvent2Popup::update(float) {
    namespace d = generic_event2_popup_detail;
    if (track_ && (track_->isScrolling() || track_->isAutoScrolling())) {
        const float p = track_->getScrolledPercentHorizontal() / 100.0f;
        const float q = float(kBoxes);
        // Gives box 0 at the start and the last box at the end. With 4 boxes, halfway gives 3.2 *
        // 0.5 + 0.8 = 2.4, rounded up to 3, so index 2. The min holds the last box when the track
        // is pulled past its end; a negative index from the other side is ignored by
        // showBoxReward.
        showBoxReward(std::min(kBoxes - 1, int(std::ceil((q - 0.8f) * p + 0.8f)) - 1));
    }
    // Every frame: the track also moves after a drag has let go.
    hideBoxesBehindTaskBoxes();
    const int64_t remaining = GenericEventProgress::remainingSeconds(progress_->event());
    // After the event's end the label keeps its last text.
    if (!countdownLabel_ || remaining < 0) return;
    countdownLabel_->setString(d::parts::countdownText(progress_->event()));
    countdownLabel_->setColor(remaining < GenericEventProgress::kWarningSeconds ? d::parts::kWarningText
                                                                                : d::parts::kDarkText);
}

// Call after anything that changes what can be claimed. It lights or dims "Claim All" and, once
// nothing is left to claim, brings back a hidden close button. The visibility test keeps the fade
// from starting again on later calls, and the button is not hidden again here.
void GenericEvent2Popup::updateClaimAllButton() {
    const bool claimable = progress_->hasClaimable();
    generic_event2_popup_detail::parts::setClaimAllBright(claimAllButton_, claimable);
    AdvButton* close = getCloseButton();
    if (claimable || !close || close->isVisible()) return;
    close->setVisible(true);
    // Made transparent first, so that the fade starts from nothing and the button does not flash
    // up.
    close->setOpacity(0);
    close->runAction(engine::FadeIn::create(generic_event2_popup_detail::kCloseFadeSeconds));
}

// Adds the achievement stat once, when the last tier of the Easter event is collected in its
// season. It runs after every collected reward, so the profile flag tested below is what stops a
// second count.
void GenericEvent2Popup::checkAllCollected() {
    namespace d = generic_event2_popup_detail;
    PlayerProfile* profile = PlayerProfile::getInstance();
    if (!progress_->isEveryTierCollected() || progress_->event().eventId != d::kEasterId) return;
    if (!SeasonCalendar(*RemoteConfig::getInstance()).isEaster23Active() ||
        profile->getBool("easter_all_items_claimed", false))
        return;
    AchievementSystem::getInstance()->addStat(1, false, d::kEasterStat);
    profile->setEasterAllItemsClaimed(true);
    profile->save();
}

// Shows a tier's reward as collected without granting anything. The progress must already be
// changed, by collectTier or buyTier, because checkAllCollected reads it here.
void GenericEvent2Popup::showTierCollected(size_t laneIndex, int tier, bool withSound) {
    namespace d = generic_event2_popup_detail;
    EventTaskRow* row = lanes_[laneIndex].row;
    const EventReward& reward = progress_->tasks()[laneIndex].steps[size_t(tier)];
    engine::Sprite* icon = row->getPrizeIcon(tier);
    if (icon) {
        d::parts::playRewardFlight(this, icon, reward.kind, reward.amount);
        // Stopping the wiggle leaves the icon at whatever angle it had, so it is set upright
        // afterwards.
        icon->stopActionByTag(d::kWiggleTag);
        icon->setRotation(0.0f);
    }
    row->showCollected(tier);
    checkAllCollected();
    if (withSound) AudioManager::getInstance()->playEffect(d::parts::kCollectSound);
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("GENERIC_EVENT_CHECK");
}

// Returns true only when a reward was collected now. Opening the purchase dialog returns false, as
// the answer comes later through confirmProgressPurchase.
bool GenericEvent2Popup::claimTierReward(size_t lane, int tier, bool withSound, bool purchaseAllowed) {
    if (lane >= lanes_.size()) return false;
    if (purchaseAllowed && !fromTitle_ && progress_->isNextTier(lane, tier)) {
        openPurchaseDialog(lane, tier, withSound);
        return false;
    }
    // This decides and records the claim; a refusal leaves the pictures, the sound and the reward
    // flight untouched.
    if (!progress_->collectTier(lane, tier)) return false;
    showTierCollected(lane, tier, withSound);
    return true;
}

// Asks before spending gems on a tier. With too few gems a text is shown and the dialog stays
// open, so the player can still cancel.
void GenericEvent2Popup::openPurchaseDialog(size_t lane, int tier, bool withSound) {
    CustomizedPopupLayer* dialog = CustomizedPopupLayer::create();
    if (!dialog) return;
    dialog->setName("purchaseDialog");
    dialog->hideCloseButton();
    dialog->setTitle(I18N::translate("Purchase Progress", "Title for popup to purchase progression with gems"));
    dialog->addText(engine::TextHAlignment::CENTER, I18N::translate("Use gems to purchase progress to the next level.",
                                                                    "popup content for purchasing progression"));
    // The buttons live in the dialog, so they hold it by a plain pointer (a held one would keep the closed dialog
    // and everything in it for good); each answer holds it only while it closes it.
    auto close = [dialog] {
        engine::RefPtr<CustomizedPopupLayer> keep(dialog);
        if (AdvButton* button = dialog->getCloseButton()) button->performClick();
        else dialog->removeFromParent();
    };
    dialog->addGreenAndRedButtons(
        std::to_string(GenericEventProgress::kTierPrice) + " [gem]",
        [this, close, lane, tier, withSound] {
            if (!Affordability(*PlayerProfile::getInstance()).hasEnoughGems(GenericEventProgress::kTierPrice)) {
                FloatingTextLayer::show(I18N::translate(
                    "Not enough Zuzuz Gems.",
                    "text appears when player wants to buy something, but there's not enough Zuzuz Gems."));
                return;
            }
            // The purchase comes before closing: closing can take the dialog down together with
            // this button, so nothing captured here is used after it.
            confirmProgressPurchase(lane, tier, withSound);
            close();
        },
        I18N::translate("Cancel", "Button label"), close);
    dialog->layout();
    addChild(dialog, generic_event2_popup_detail::kDialogZ);
}

// Goes on only if buyTier reports the purchase as made. An ordinary tier then counts as collected
// and is shown so at once; a box tier only opens its lock, as its prize is collected through
// claimBoxReward.
void GenericEvent2Popup::confirmProgressPurchase(size_t lane, int tier, bool withSound) {
    if (progress_->buyTier(lane, tier) != GenericEventProgress::Purchase::Bought) return;
    refreshProgress();
    if (!GenericEventProgress::isBoxTier(tier)) showTierCollected(lane, tier, withSound);
    updateClaimAllButton();
}

// Collects a box and marks it on the track, and in the fixed frame as well if that shows the same
// box. Returns false and changes nothing when collectBox refuses.
bool GenericEvent2Popup::claimBoxReward(int box) {
    if (box < 0 || size_t(box) >= boxes_.size() || !progress_->collectBox(box)) return false;
    Box& shown = boxes_[size_t(box)];
    const EventReward& reward = progress_->tasks()[0].steps[size_t(box * 5 + 4)];
    generic_event2_popup_detail::parts::playRewardFlight(this, shown.icon, reward.kind, reward.amount);
    if (shown.check) shown.check->setVisible(true);
    if (box == selectedBox_ && boxes_.back().check) boxes_.back().check->setVisible(true);
    checkAllCollected();
    return true;
}

// Collects everything that is waiting, without offering purchases and with one sound for the whole
// batch. If nothing was collected, the track stays where it is.
void GenericEvent2Popup::claimAll() {
    bool any = false;
    for (size_t lane = 0; lane < lanes_.size(); ++lane)
        for (int tier = 0; tier < kTiers; ++tier) any = claimTierReward(lane, tier, false, false) || any;
    for (int box = 0; box < kBoxes; ++box) any = claimBoxReward(box) || any;
    if (!any) return;
    AudioManager::getInstance()->playEffect(generic_event2_popup_detail::parts::kCollectSound);
    scrollToNextTier();
    updateClaimAllButton();
}
