/*
 * Builds a task's row out of child nodes placed from a Look, then lets the popup update it through
 * small setters. The build order matters: the milestones stand on the meter's middle line, the
 * final prize steps on from the last milestone, and the bubble's height depends on both. Buttons,
 * icons, tags and checks get one entry per milestone, null where there is nothing, so a tier
 * indexes them all; the locks are packed without gaps. A tap goes through claim to the popup's
 * callback and changes nothing in the row by itself.
 */
#include "events/EventTaskRow.h"

#include <algorithm>
#include <limits>

#include "decor/RewardManager.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/CompositeActions.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Scale9Sprite.h"
#include "events/GenericEventPopupParts.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/LayoutMarks.h"
#include "ui/TextFit.h"

namespace event_task_row_detail {

namespace parts = generic_event_parts;
constexpr const char* kCheckFrame = "GenericEvent/event_check";
constexpr const char* kBadgeFrame = "ui/notification_Icon";
constexpr const char* kMeterFrame = "GenericEvent/progress_meter_bg";
constexpr const char* kFillFrame = "GenericEvent/progress_meter_yellow";
constexpr const char* kEndFrame = "GenericEvent/progress_end";
// In the prize's frame: the amount starts at this share of its width; the icon beside it keeps to this share
// of the width and ends a small gap before the amount.
constexpr float kAmountLeft = 0.6f;
constexpr float kIconShareBesideAmount = 0.48f;
constexpr float kIconGap = 0.03f;
constexpr const char* kReachedArrow = "GenericEvent/progress_arrow_green";
constexpr const char* kWaitingArrow = "GenericEvent/progress_arrow_grey";
constexpr int kEndFrames = 4;
constexpr float kEndFrameSeconds = 0.2f;
constexpr float kCheckScale = 0.7f;
constexpr float kCheckFadeSeconds = 0.3f;
// The room between a row's caption and its first milestone, as a share of the window's width.
constexpr float kCaptionGap = 0.005f;
// A count drawn over its prize's picture: light, with the house's dark maroon edge.
const engine::Color3B kEdgedAmount(255, 250, 240);
const engine::Color4B kAmountEdge(79, 23, 29, 255);
constexpr int kAmountEdgeSize = 2;

// Takes x and y separately: a share of (0.5, 0.25) of a 200 by 100 size is the point (100, 25).
engine::Vec2 times(const engine::Vec2& share, const engine::Size& size) {
    return engine::Vec2(share.x * size.width, share.y * size.height);
}

}  // namespace event_task_row_detail

EventTaskRow* EventTaskRow::create(const Task& task, const Look& look, Claim onClaim) {
    return engine::createAndInit<EventTaskRow>(task, look, std::move(onClaim));
}

bool EventTaskRow::init(const Task& task, const Look& look, Claim onClaim) {
    if (!engine::Node::init()) return false;
    // The build steps read look_ rather than a parameter, so it must be set before the first of
    // them.
    look_ = look;
    onClaim_ = std::move(onClaim);
    setName(task.name);
    setCascadeOpacityEnabled(true);
    buildHeader(task);
    buildMeter();
    for (size_t tier = 0; tier < task.milestones.size(); ++tier) buildMilestone(int(tier), task.milestones[tier]);
    if (task.hasFinal) buildFinal(task.final);
    // buildMeter could only stand the bubble on the meter's own top, as no button existed yet. Now
    // that the buttons and the final prize are there, bubbleY can lift it clear of them.
    if (bubble_ && !header_) bubble_->setPositionY(bubbleY(bubble_->getPositionX()));
    if (!header_) centreHeaderOnLane();
    return true;
}

// Measures the icon and the caption's words as one block and moves both by the same amount, so the
// distance between them stays. With the icon from -20 to 40, the words ending at -60 and the
// milestones at 30, the block's middle is -10 and both move up by 40. It must run after
// buildMeter, because milestoneY depends on the meter's height. With a box the two are children of
// the box, not of the row, so init skips this.
void EventTaskRow::centreHeaderOnLane() {
    engine::Node* icon = getChildByName("taskIcon");
    auto* caption = dynamic_cast<engine::Label*>(getChildByName("taskCaption"));
    if (!icon && !caption) return;
    // Starting from the opposite extremes lets the icon or the caption set the block alone when
    // the other is missing.
    float top = -std::numeric_limits<float>::max();
    float bottom = std::numeric_limits<float>::max();
    if (icon) {
        const engine::Rect box = icon->getBoundingBox();
        top = std::max(top, box.getMaxY());
        bottom = std::min(bottom, box.getMinY());
    }
    if (caption && !caption->getString().empty()) {
        // The words hang from the top of the caption's box: the block ends under its last line, not the box.
        const int lines = std::max(1, caption->getStringNumLines());
        const float scale = caption->getScaleY();
        const float text =
            (float(lines) * caption->getLineHeight() + float(lines - 1) * caption->getLineSpacing()) * scale;
        const float boxTop =
            caption->getPositionY() + (1.0f - caption->getAnchorPoint().y) * caption->getContentSize().height * scale;
        top = std::max(top, boxTop);
        // The text's height is capped at the box's, so the block can't reach below the box. With
        // the box's top at 50, its height 100 and two lines of 20 without spacing, the block ends
        // at 10 instead of -50.
        bottom = std::min(bottom, boxTop - std::min(text, caption->getContentSize().height * scale));
    }
    // Still at the starting extremes: there was no icon and no caption text to measure, so there
    // is nothing to centre.
    if (top < bottom) return;
    const float shift = milestoneY() - 0.5f * (top + bottom);
    if (icon) icon->setPositionY(icon->getPositionY() + shift);
    if (caption) caption->setPositionY(caption->getPositionY() + shift);
}

EventTaskRow::Look EventTaskRow::arrowsLook(const engine::Size& window, int milestones) {
    namespace d = event_task_row_detail;
    const engine::Size arrow = d::parts::frameSize(d::kWaitingArrow);
    Look look;
    look.unit = window;
    look.iconAt = engine::Vec2(0.01f, 0);
    look.captionFont = 0.032f;
    look.captionBox = engine::Size(0.14f, 0.12f);
    look.captionAt = engine::Vec2(0.01f, -0.11f);
    // The meter's lower left corner, given the anchor of (0, 0) below. The milestones' line is
    // then half an arrow's height plus half the meter's height above the row's origin.
    look.meterAt = engine::Vec2(0.7f * arrow.width, 0.5f * arrow.height);
    look.meterAnchor = engine::Vec2(0, 0);
    // The track's length is fixed for kArrows arrows and doesn't follow `milestones`; a row with
    // fewer arrows gets the same meter.
    look.meterWidth = arrowsTrackWidth();
    look.meterHeight = 0.7f;
    look.bubbleFrame = "GenericEvent/progress_bubble";
    look.bubbleFont = 0.5f;
    look.bubbleLabelY = 0.6f;
    look.reachedFrame = d::kReachedArrow;
    look.waitingFrame = d::kWaitingArrow;
    // For an arrow 100 wide the centres are 120, 210, 300 and so on. The step of 90 is less than
    // the arrow's width, so neighbours nest and buildMilestone marks their overlap as allowed.
    for (int tier = 0; tier < milestones; ++tier)
        look.milestoneX.push_back(arrow.width * (1.2f + kArrowSpacing * float(tier)));
    look.milestonePrefix = "tier";
    look.iconFolder = "GenericEvent/";
    // The arrow shows its prize over its count: side by side they ran past the arrow into the next one's notch.
    look.iconOnButtonAt = engine::Vec2(0.45f, 0.6f);
    look.iconOnButtonBox = engine::Size(0.5f, 0.62f);
    look.amountAt = engine::Vec2(0.52f, 0.24f);
    look.amountEdged = true;
    look.amountFont = 0.34f;
    // Unlike the other fonts here this one is already a final size, which is why the window's
    // height is multiplied in at once.
    look.thresholdFont = 0.04f * window.height;
    // Beyond -0.5, so placeThreshold hangs the number below the arrow instead of centring it on
    // the arrow.
    look.thresholdY = -0.6f;
    look.checkAt = engine::Vec2(0.2f, 0.4f);
    look.finalName = "finalButton";
    look.finalStep = arrow.width;
    return look;
}

float EventTaskRow::arrowsTrackWidth() {
    namespace d = event_task_row_detail;
    // For arrows 100 wide and an end picture 120 wide this is 5 * 100 * 0.9 + 120 = 570.
    return float(kArrows) * d::parts::frameSize(d::kWaitingArrow).width * kArrowSpacing +
           d::parts::frameSize(d::kEndFrame + std::string("1")).width;
}

float EventTaskRow::milestoneY() const {
    if (!meter_) return look_.meterAt.y;
    // Goes from the meter's anchor point to its middle: a meter 20 high, anchored at its bottom
    // edge at 50, gives 60. Without a meter the anchor's own height has to do.
    return look_.meterAt.y + (0.5f - look_.meterAnchor.y) * meter_->getContentSize().height;
}

// The same steps serve both layouts: `parent` and `unit` are the row and the window, or the box
// and its size, and the Look's fractions apply to either. Off a box the bubble is left to
// buildMeter, since it rides on the meter.
void EventTaskRow::buildHeader(const Task& task) {
    namespace d = event_task_row_detail;
    engine::Node* parent = this;
    engine::Size unit = look_.unit;
    if (!look_.boxFrame.empty()) {
        // The box isn't added to the row: the popup adds it where it wants, and until then header_
        // holds it. If its picture can't be made, header_ stays null and the later steps treat the
        // row as one without a box.
        header_ = engine::Sprite::createWithSpriteFrameName(look_.boxFrame);
        if (!header_) return;
        parent = header_.get();
        unit = header_->getContentSize();
    }
    if (engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(task.iconFrame)) {
        icon->setName("taskIcon");
        icon->setPosition(d::times(look_.iconAt, unit));
        parent->addChild(icon);
    }
    if (AdvLabel* label = d::parts::makeLabel(task.caption, look_.captionFont * unit.height)) {
        label->setName("taskCaption");
        const engine::Vec2 at = d::times(look_.captionAt, unit);
        float width = look_.captionBox.width * unit.width;
        // Beside a track the caption keeps to the column left of its first milestone: a wider box would reach under
        // the next row's first arrow. The words wrap (and shrink if they must) in what is left.
        if (!header_ && !look_.milestoneX.empty()) {
            const float firstEdge = look_.milestoneX.front() - 0.5f * d::parts::frameSize(look_.waitingFrame).width;
            // The room to the right of at.x is doubled because the caption spreads evenly to both
            // sides of it. In a window 1000 wide, with a first arrow 100 wide centred at 120, the
            // edge is at 70; at.x is 10 and the gap 5, so the width is 2 * (70 - 5 - 10) = 110
            // instead of the look's 140.
            width = std::min(width, 2 * (firstEdge - d::kCaptionGap * unit.width - at.x));
        }
        // With no room left of the first milestone the width above would be negative; it is held
        // at 0.
        label->setDimensions(std::max(width, 0.0f), look_.captionBox.height * unit.height);
        // Its words start right under the icon rather than in the middle of the box.
        if (!header_) label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::TOP);
        label->setOverflow(engine::Label::Overflow::SHRINK);
        label->setPosition(at);
        parent->addChild(label);
    }
    if (!header_) return;
    // On the box the bubble stays put; its number follows the task.
    engine::Sprite* bubble = engine::Sprite::createWithSpriteFrameName(look_.bubbleFrame);
    if (!bubble) return;
    bubble->setName("meterBubble");
    bubble->setAnchorPoint(look_.bubbleAnchor);
    bubble->setPosition(d::times(look_.bubbleAt, unit));
    header_->addChild(bubble, 1);
    bubble_ = bubble;
    // Shows 0 until the popup's first setBubble.
    bubbleLabel_ = d::parts::makeLabel("0", look_.bubbleFont * unit.height);
    if (!bubbleLabel_) return;
    bubbleLabel_->setName("bubbleLabel");
    bubbleLabel_->setPosition(d::times(engine::Vec2(0.5f, look_.bubbleLabelY), bubble->getContentSize()));
    bubble->addChild(bubbleLabel_);
}

void EventTaskRow::buildMeter() {
    namespace d = event_task_row_detail;
    meter_ = engine::ui::Scale9Sprite::createWithSpriteFrameName(d::kMeterFrame);
    if (!meter_) return;
    meter_->setAnchorPoint(look_.meterAnchor);
    // The width is taken as it is, the height as a share of the picture's own. The size must be
    // set before `height` is read below, since the fill and the bubble are fitted to the squeezed
    // meter.
    meter_->setContentSize(engine::Size(look_.meterWidth, meter_->getContentSize().height * look_.meterHeight));
    meter_->setPosition(look_.meterAt);
    addChild(meter_);
    const float height = meter_->getContentSize().height;
    fill_ = engine::ui::Scale9Sprite::createWithSpriteFrameName(d::kFillFrame);
    if (fill_) {
        fill_->setName("meterFill");
        // Anchored at the meter's lower left corner, so setFill lengthens the fill to the right
        // only. It starts at length 0.
        fill_->setAnchorPoint(engine::Vec2(0, 0));
        fill_->setContentSize(engine::Size(0, height));
        meter_->addChild(fill_);
    }
    if (header_) return;
    // Off a box the bubble rides on the meter's top edge, over the fill's end.
    engine::Sprite* bubble = engine::Sprite::createWithSpriteFrameName(look_.bubbleFrame);
    if (!bubble) return;
    bubble->setName("meterBubble");
    bubble->setAnchorPoint(engine::Vec2(0.5f, 0));
    bubble->setPosition(engine::Vec2(0, height));
    // As a child of the meter the bubble takes its x along the meter, the same measure as the
    // fill's length. It is drawn above the fill.
    meter_->addChild(bubble, 2);
    bubble_ = bubble;
    const engine::Size size = bubble->getContentSize();
    bubbleLabel_ = d::parts::makeLabel("0", look_.bubbleFont * size.height);
    if (!bubbleLabel_) return;
    bubbleLabel_->setName("bubbleLabel");
    bubbleLabel_->setPosition(engine::Vec2(0.5f * size.width, look_.bubbleLabelY * size.height));
    bubble->addChild(bubbleLabel_);
}

// Adds exactly one entry to each of buttons_, icons_, tags_ and checks_, even when a picture is
// missing or the tier is a box. Must be called in tier order, as init does, or the entries no
// longer match their tiers.
void EventTaskRow::buildMilestone(int tier, const Prize& prize) {
    namespace d = event_task_row_detail;
    RewardManager* rewards = RewardManager::getInstance();
    // The look needs a milestoneX for each milestone; a tier without one is put at x = 0.
    const engine::Vec2 at(size_t(tier) < look_.milestoneX.size() ? look_.milestoneX[size_t(tier)] : 0.0f, milestoneY());
    const std::string& frame = prize.reached ? look_.reachedFrame : look_.waitingFrame;
    AdvButton* button = AdvButton::create(frame, frame, frame);
    // Falls back to the picture's size, so the threshold, tag and check can still be placed
    // without a button.
    const engine::Size size = button ? button->getContentSize() : d::parts::frameSize(frame);
    if (button) {
        button->setName(look_.milestonePrefix + std::to_string(tier));
        button->setTag(kButtonTagBase + tier);
        button->setCascadeOpacityEnabled(true);
        // The button passes its opacity on to its children, so whatever is put on a hidden button
        // vanishes with it. Such a look has to keep the prize beside the button and the amount in
        // a tag.
        if (look_.hiddenButtons) button->setOpacity(0);
        button->setPosition(at);
        // Arrows set closer than their width nest, each one's notch over the tip of the one before.
        if (tier > 0 && size_t(tier) < look_.milestoneX.size() &&
            look_.milestoneX[size_t(tier)] - look_.milestoneX[size_t(tier) - 1] < size.width)
            LayoutMarks::allowOverlap(button);
        // A hidden button lies above the icon and tag at 3 and the check at 4; a visible one is at
        // 3, so the check is drawn over it.
        addChild(button, look_.hiddenButtons ? 5 : 3);
        d::parts::onRelease(button, [this, tier] { claim(tier); });
    }
    buttons_.push_back(button);

    engine::Sprite* icon = nullptr;
    engine::Node* tag = nullptr;
    if (!prize.isBox) {
        icon = rewards->createRewardIcon(prize.amount, false, prize.kind, look_.iconFolder, "");
        if (icon && look_.iconOnButton && button) {
            icon->setName("rewardIcon");
            icon->setPosition(engine::Vec2(look_.iconOnButtonAt.x * size.width, look_.iconOnButtonAt.y * size.height));
            const engine::Size iconSize = icon->getContentSize();
            // Shrinks only, and keeps the proportions. On a button of 200 by 100 with a box of 0.5
            // by 0.62 the room is 100 by 62, so an icon of 80 by 80 gets min(1, 1.25, 0.775) =
            // 0.775. The size checks keep the division away from zero.
            if (look_.iconOnButtonBox.width > 0 && iconSize.width > 0 && iconSize.height > 0)
                icon->setScale(std::min({1.0f, look_.iconOnButtonBox.width * size.width / iconSize.width,
                                         look_.iconOnButtonBox.height * size.height / iconSize.height}));
            button->addChild(icon, 1);
        } else if (icon) {
            icon->setName("icon" + std::to_string(tier));
            icon->setPosition(at);
            addChild(icon, 3);
        }
    }
    const int32_t shown = rewards->getDisplayAmount(prize.kind, prize.amount, false);
    // An amount on the button needs a button, a look without tags and something above zero to
    // show.
    if (!prize.isBox && look_.amountTagFrame.empty() && button && shown > 0) {
        if (AdvLabel* amount = d::parts::makeLabel("x" + std::to_string(shown), look_.amountFont * size.height)) {
            amount->setName("amountLabel");
            amount->setPosition(engine::Vec2(look_.amountAt.x * size.width, look_.amountAt.y * size.height));
            if (look_.amountEdged) {
                amount->setColor(d::kEdgedAmount);
                amount->enableOutline(d::kAmountEdge, d::kAmountEdgeSize);
                // Kept off the arrow's tip, where the next arrow's notch lies over it.
                TextFit::fit(amount, engine::Size(0.6f * size.width, 0.4f * size.height));
            }
            button->addChild(amount, 2);
        }
    }
    // Box tiers get their number too: only the icon, the amount and the check are left out for
    // them.
    if (AdvLabel* threshold = d::parts::makeLabel(std::to_string(prize.shownThreshold), look_.thresholdFont)) {
        threshold->setName("thresholdLabel");
        placeThreshold(threshold, at, size);
        addChild(threshold, look_.thresholdZ);
    }
    if (!prize.isBox && !look_.amountTagFrame.empty()) {
        if (engine::Sprite* box = engine::Sprite::createWithSpriteFrameName(look_.amountTagFrame)) {
            box->setName("amountTag" + std::to_string(tier));
            box->setPosition(at + engine::Vec2(0, look_.amountTagY * size.height));
            addChild(box, 3);
            tag = box;
            if (AdvLabel* amount = d::parts::makeLabel("x" + std::to_string(shown), look_.amountFont * size.height)) {
                amount->setName("amountLabel");
                amount->setPosition(
                    engine::Vec2(0.5f * box->getContentSize().width, 0.58f * box->getContentSize().height));
                box->addChild(amount);
            }
        }
    }
    // Both are added before the early return for boxes, null or not, to keep every list in step
    // with the tiers.
    icons_.push_back(icon);
    tags_.push_back(tag);
    if (prize.isBox) {
        // buildCheck isn't reached for a box, so its empty place in checks_ is filled here.
        checks_.push_back(nullptr);
        if (engine::Sprite* lock = engine::Sprite::createWithSpriteFrameName(look_.lockFrame)) {
            // Numbered by its place among the locks, not by tier: if tiers 3 and 5 are boxes, they
            // get lock0 and lock1, the same order getLocks returns.
            lock->setName("lock" + std::to_string(locks_.size()));
            lock->setPosition(at);
            addChild(lock, 3);
            locks_.push_back(lock);
        }
        return;
    }
    // The check is a child of the row, not of the button, so it stays visible when the button is
    // hidden.
    buildCheck(tier, prize.collected, at + d::times(look_.checkAt, size), this, 4);
}

void EventTaskRow::placeThreshold(AdvLabel* threshold, const engine::Vec2& at, const engine::Size& button) const {
    // Placed past the button's edge, the number hangs from its top edge below it (or stands on its bottom edge
    // above it), so it reads beside the prize instead of across its edge; placed on the button, it is centred.
    const float edge = 0.5f;
    // With thresholdY at -0.6 and a button 100 high, the text's top edge is 60 below the centre,
    // 10 clear of the button's edge at 50. A value of 0.2 lies on the button, so the text is
    // centred there.
    const float anchorY = look_.thresholdY <= -edge ? 1.0f : look_.thresholdY >= edge ? 0.0f : 0.5f;
    threshold->setAnchorPoint(engine::Vec2(0.5f, anchorY));
    threshold->setPosition(at + engine::Vec2(0, look_.thresholdY * button.height));
}

// The check is made even for a prize not yet collected and merely hidden, so showCollected only
// has to reveal it.
void EventTaskRow::buildCheck(int tier, bool collected, const engine::Vec2& at, engine::Node* parent, int z) {
    namespace d = event_task_row_detail;
    engine::Sprite* check = engine::Sprite::createWithSpriteFrameName(d::kCheckFrame);
    if (check) {
        check->setName(tier == kFinalTier ? std::string("finalCheck") : "check" + std::to_string(tier));
        check->setScale(d::kCheckScale);
        check->setPosition(at);
        check->setVisible(collected);
        parent->addChild(check, z);
    }
    // A milestone's check is added even when null, so that later tiers keep their index.
    if (tier == kFinalTier) finalCheck_ = check;
    else checks_.push_back(check);
}

// Runs after the milestones, because its place and its overlap mark depend on the last button. If
// the button can't be made there is no final prize at all, and the final members stay null.
void EventTaskRow::buildFinal(const Prize& prize) {
    namespace d = event_task_row_detail;
    RewardManager* rewards = RewardManager::getInstance();
    const std::string first = d::kEndFrame + std::string("1");
    final_ = AdvButton::create(first, first, first);
    if (!final_) return;
    final_->setName(look_.finalName);
    // A step past the last milestone.
    const float lastX = look_.milestoneX.empty() ? look_.meterAt.x : look_.milestoneX.back();
    final_->setPosition(engine::Vec2(lastX + look_.finalStep, milestoneY()));
    addChild(final_, 3);
    const engine::Size size = final_->getContentSize();
    // The track ends in the prize, which takes the last arrow's tip into its frame.
    if (!buttons_.empty() && buttons_.back() &&
        look_.finalStep < 0.5f * (size.width + buttons_.back()->getContentSize().width))
        LayoutMarks::allowOverlap(final_);

    // The prize's frames keep turning.
    std::vector<engine::SpriteFrame*> frames;
    // A frame that isn't found is left out and the others still play. With all four, one round
    // takes 4 * 0.2 = 0.8 seconds.
    for (int i = 1; i <= d::kEndFrames; ++i)
        if (engine::SpriteFrame* frame =
                engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(d::kEndFrame + std::to_string(i)))
            frames.push_back(frame);
    if (engine::Sprite* turning = engine::Sprite::createWithSpriteFrameName(first)) {
        turning->setName("endAnimation");
        turning->setPosition(engine::Vec2(0.5f * size.width, 0.5f * size.height));
        // Lies over the button's own picture, at the bottom of its children: the icon is at 1, the
        // amount at 2, the check at 3 and the badge at 4.
        final_->addChild(turning, 0);
        if (engine::Animation* animation = engine::Animation::createWithSpriteFrames(frames, d::kEndFrameSeconds))
            turning->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
    }

    const int32_t shown = rewards->getDisplayAmount(prize.kind, prize.amount, false);
    finalIcon_ = rewards->createRewardIcon(prize.amount, true, prize.kind, look_.iconFolder, "");
    if (finalIcon_) {
        finalIcon_->setName("finalIcon");
        finalIcon_->setPosition(engine::Vec2((shown > 1 ? 0.4f : 0.5f) * size.width, 0.5f * size.height));
        // With an amount beside it the icon keeps to the frame's left part, clear of the amount's letters.
        const float wide = finalIcon_->getContentSize().width * finalIcon_->getScaleX();
        // In a frame 200 wide an icon 120 wide may take 0.48 * 200 = 96, so it is scaled by 0.8
        // and its half is 48. Its centre moves from 80 to min(80, 0.57 * 200 - 48) = 66, so it
        // ends at 114, 6 before the amount at 120.
        if (shown > 1 && wide > 0) {
            const float fitted = std::min(1.0f, d::kIconShareBesideAmount * size.width / wide);
            finalIcon_->setScale(finalIcon_->getScaleX() * fitted, finalIcon_->getScaleY() * fitted);
            const float half = 0.5f * wide * fitted;
            finalIcon_->setPositionX(
                std::min(finalIcon_->getPositionX(), (d::kAmountLeft - d::kIconGap) * size.width - half));
        }
        final_->addChild(finalIcon_, 1);
    }
    // A single final prize shows its icon alone, centred, with no "x1".
    if (shown > 1)
        if (AdvLabel* amount = d::parts::makeLabel("x" + std::to_string(shown), look_.thresholdFont)) {
            amount->setName("amountLabel");
            amount->setAnchorPoint(engine::Vec2(0, 0.5f));
            // Kept inside the prize's frame, clear of its rounded border: a two-digit amount would run over its
            // right edge.
            amount->setDimensions(0.3f * size.width, 0.4f * size.height);
            amount->setAlignment(engine::TextHAlignment::LEFT, engine::TextVAlignment::CENTER);
            amount->setOverflow(engine::Label::Overflow::SHRINK);
            amount->setPosition(engine::Vec2(d::kAmountLeft * size.width, 0.5f * size.height));
            final_->addChild(amount, 2);
        }
    if (AdvLabel* threshold = d::parts::makeLabel(std::to_string(prize.shownThreshold), look_.thresholdFont)) {
        threshold->setName("thresholdLabel");
        // Added to the row rather than to the prize, so it is placed from the prize's position, as
        // for the milestones.
        placeThreshold(threshold, final_->getPosition(), size);
        addChild(threshold, look_.thresholdZ);
    }
    // The check and the badge share this corner. Only one shows at a time: the badge while the
    // prize is reached but not collected, the check once it is collected.
    const engine::Vec2 corner(0.8f * size.width, 0.9f * size.height);
    buildCheck(kFinalTier, prize.collected, corner, final_, 3);
    finalBadge_ = engine::Sprite::createWithSpriteFrameName(d::kBadgeFrame);
    if (finalBadge_) {
        finalBadge_->setName("finalBadge");
        finalBadge_->setRotation(15.0f);
        finalBadge_->setScale(0.75f);
        finalBadge_->setPosition(corner);
        finalBadge_->setVisible(prize.reached && !prize.collected);
        final_->addChild(finalBadge_, 4);
    }
    d::parts::onRelease(final_, [this] { claim(kFinalTier); });
}

void EventTaskRow::claim(int tier) {
    // The tier is passed on whether or not it is reached or already collected; the popup must sort
    // that out. Without a callback a tap does nothing.
    if (onClaim_) onClaim_(tier);
}

// Changes the width and keeps the height from buildMeter. The length isn't limited here, so the
// caller must keep it between 0 and the meter's width.
void EventTaskRow::setFill(float length) {
    if (fill_) fill_->setContentSize(engine::Size(length, fill_->getContentSize().height));
}

float EventTaskRow::bubbleY(float x) const {
    // Off a box the bubble stands on what it passes over, clear of it: the arrows, or the taller prize at the
    // track's end. `x` is along the meter.
    if (!meter_) return 0;
    const float middle = 0.5f * meter_->getContentSize().height;
    float half = 0;
    for (const AdvButton* button : buttons_)
        if (button) half = std::max(half, 0.5f * button->getContentSize().height);
    // The prize's left edge is turned from the row's x into a distance along the meter, which
    // holds for a meter anchored at its left edge. With a meter 20 high, arrows 100 high and a
    // prize 140 high, the bubble stands at 10 + 50 = 60, and at 10 + 70 = 80 from that edge on.
    if (final_) {
        const float start = final_->getPositionX() - 0.5f * final_->getContentSize().width - meter_->getPositionX();
        if (x >= start) half = std::max(half, 0.5f * final_->getContentSize().height);
    }
    // Without buttons, or with buttons lower than the meter, the bubble stands on the meter's top
    // edge.
    return std::max(middle + half, meter_->getContentSize().height);
}

void EventTaskRow::setBubble(float x, int32_t number) {
    // Height and place change together, since the bubble has to rise when it comes to the final
    // prize. On a box only the number changes.
    if (bubble_ && !header_) bubble_->setPosition(engine::Vec2(x, bubbleY(x)));
    if (bubbleLabel_) bubbleLabel_->setString(std::to_string(number));
}

void EventTaskRow::setReached(int tier, bool reached) {
    AdvButton* button = getButton(tier);
    // getButton also returns the final prize, which has no reached and waiting pictures to swap,
    // so it is turned away here.
    if (!button || tier == kFinalTier) return;
    const std::string& frame = reached ? look_.reachedFrame : look_.waitingFrame;
    button->loadTextures(frame, frame, frame, engine::ui::Widget::TextureResType::PLIST);
}

void EventTaskRow::showCollected(int tier) {
    namespace d = event_task_row_detail;
    engine::Sprite* check = tier == kFinalTier                           ? finalCheck_
                            : size_t(tier) < checks_.size() && tier >= 0 ? checks_[size_t(tier)]
                                                                         : nullptr;
    // Hidden before the check is tested, so the badge goes even when there is no check to show.
    if (tier == kFinalTier && finalBadge_) finalBadge_->setVisible(false);
    if (!check) return;
    check->setVisible(true);
    // The fade runs from the current opacity up to full; without this reset the check would appear
    // at once.
    check->setOpacity(0);
    check->runAction(engine::FadeIn::create(d::kCheckFadeSeconds));
}

AdvButton* EventTaskRow::getButton(int tier) const {
    // Tested first, because kFinalTier is -1 and would otherwise be refused as out of range. Other
    // tiers outside the list give null, so callers must check the result.
    if (tier == kFinalTier) return final_;
    return tier >= 0 && size_t(tier) < buttons_.size() ? buttons_[size_t(tier)] : nullptr;
}

engine::Sprite* EventTaskRow::getPrizeIcon(int tier) const {
    // May be null for a valid tier too, for instance for a box.
    if (tier == kFinalTier) return finalIcon_;
    return tier >= 0 && size_t(tier) < icons_.size() ? icons_[size_t(tier)] : nullptr;
}

engine::Node* EventTaskRow::getAmountTag(int tier) const {
    // The final prize has no tag, so kFinalTier gives null like a tier out of range.
    return tier >= 0 && size_t(tier) < tags_.size() ? tags_[size_t(tier)] : nullptr;
}
