// The pass screen's two tracks: the title boxes on the left, and in a sideways scroll view the reward boxes of
// every level with their plates, the bright part of the reached levels, the track bar and the divider.
#include <algorithm>

#include "core/I18nUtils.h"
#include "core/CSVManager.h"
#include "decor/RewardManager.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/CompositeActions.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Scale9Sprite.h"
#include "events/ZuzuzPassLayer.h"
#include "events/ZuzuzPassLayerParts.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"

namespace zuzuz_pass_tracks_detail {
namespace parts = zuzuz_pass_parts;
constexpr float kAnimationSeconds = 0.2f;
constexpr int kAnimationFrames = 4;
// Drawing order inside the scroll view, back to front. The track's fill takes kBarZ + 1, the same
// value as the divider, and is added before it.
constexpr int kBrightZ = 1, kBarZ = 2, kDividerZ = 3, kPlateZ = 4, kBoxZ = 5;

std::string frame(const std::string& name) { return std::string(ZuzuzPassLayer::kFramePrefix) + name; }
// The token on the "+ token" button, as a share of the button's height.
constexpr float kGainTokenHeight = 0.7f;

// Runs "<stem>1" .. "<stem>4" on the sprite for ever, 0.2 s a picture.
void animate(engine::Sprite* sprite, const std::string& stem) {
    if (!sprite) return;
    std::vector<engine::SpriteFrame*> frames;
    for (int i = 1; i <= kAnimationFrames; ++i)
        if (engine::SpriteFrame* f =
                engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(stem + std::to_string(i)))
            frames.push_back(f);
    // Pictures not found in the cache were skipped above, so a gap shortens the cycle. With fewer
    // than two there is nothing to alternate, and the sprite keeps the frame it was created with.
    if (frames.size() < 2) return;
    sprite->runAction(engine::RepeatForever::create(
        engine::Animate::create(engine::Animation::createWithSpriteFrames(frames, kAnimationSeconds))));
}

engine::ui::Scale9Sprite* strip(const std::string& name, const engine::Vec2& at, const engine::Size& size) {
    engine::ui::Scale9Sprite* sprite = engine::ui::Scale9Sprite::createWithSpriteFrameName(frame(name));
    if (!sprite) return nullptr;
    // The anchor at the lower left makes `at` the strip's corner, so a later change of content
    // size extends the strip to the right and leaves its start in place. refreshTracks relies on
    // this.
    sprite->setAnchorPoint(engine::Vec2::ZERO);
    sprite->setContentSize(size);
    sprite->setPosition(at);
    return sprite;
}

}  // namespace zuzuz_pass_tracks_detail

// Builds the column of two title boxes and, from their frame sizes, settles the scale of both
// tracks. It writes trackScale_, boxSize_ and the two row heights, which buildTracks uses for
// everything it lays out afterwards. If a title frame is missing it returns early and leaves all
// four as they were.
engine::Node* ZuzuzPassLayer::buildTitleBoxes(float& freeRowHeight, float& chefRowHeight) {
    namespace d = zuzuz_pass_tracks_detail;
    engine::Node* column = engine::Node::create();
    engine::Sprite* freeBox = engine::Sprite::createWithSpriteFrameName(d::frame("pass_box_base"));
    engine::Sprite* chefBox = engine::Sprite::createWithSpriteFrameName(d::frame("pass_box_chef01"));
    if (!column || !freeBox || !chefBox) return column;
    d::animate(chefBox, d::frame("pass_box_chef0"));
    const engine::Size freeSize = freeBox->getContentSize();
    const engine::Size chefSize = chefBox->getContentSize();
    const float W = visibleSize_.width;
    const float wanted = kLevelSpacing * float(kVisibleLevels) * boxSize_.width + freeSize.width;
    // The scale only ever shrinks: if the title box and the visible levels want 1000 and the
    // screen is 800 wide, it is 0.8; on a screen 1200 wide it stays 1.
    trackScale_ = wanted > 0 ? std::min(1.0f, W / wanted) : 1.0f;
    // boxSize_ is scaled in place, so from here on it means the size as drawn. A second run on the
    // same value would shrink it again.
    boxSize_ = boxSize_ * trackScale_;
    freeRowHeight = freeSize.height * trackScale_;
    chefRowHeight = chefSize.height * trackScale_;
    struct Row {
        engine::Sprite* box;
        const char* suffix;
        float y;
    };
    // The free row stands at the bottom and the chef row starts where it ends. The suffix picks
    // the banner and icon frames as well as the node's name.
    for (const Row& row : {Row{freeBox, "_base", 0}, Row{chefBox, "_chef", freeRowHeight}}) {
        row.box->setName(std::string("titleBox") + row.suffix);
        row.box->setAnchorPoint(engine::Vec2::ZERO);
        row.box->setScale(trackScale_);
        row.box->setPosition(engine::Vec2(edgeInset_, row.y));
        column->addChild(row.box, 10);
        // This is the unscaled size on purpose: children are placed in the box's own coordinates,
        // and the box's scale then applies to them too.
        const engine::Size size = row.box->getContentSize();
        if (engine::Sprite* banner = engine::Sprite::createWithSpriteFrameName(d::frame("pass_banner") + row.suffix)) {
            banner->setPosition(engine::Vec2(0.5f * size.width, 0.5f * size.height));
            row.box->addChild(banner);
        }
        if (engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(d::frame("pass_icon") + row.suffix)) {
            icon->setPosition(engine::Vec2(0.5f * size.width, 0.56f * size.height));
            row.box->addChild(icon, 1);
        }
        // Beyond a notch the title box reaches on to the screen's edge.
        if (edgeInset_ > 0) {
            const bool chef = row.box == chefBox;
            engine::Sprite* extend = engine::Sprite::createWithSpriteFrameName(chef ? d::frame("pass_chef_extend01")
                                                                                    : d::frame("pass_base_extend"));
            if (extend) {
                // The extension hangs by its right edge from the middle of the box and is drawn
                // behind it, so the join stays hidden under the box while the rest reaches left
                // into the inset.
                extend->setAnchorPoint(engine::Vec2(1, 0.5f));
                extend->setPosition(engine::Vec2(0.5f * size.width, 0.5f * size.height));
                row.box->addChild(extend, -1);
                if (chef) d::animate(extend, d::frame("pass_chef_extend0"));
            }
        }
    }
    // "+ [token]": where tokens are earned, the tablet's daily quests.
    const engine::Size purchase = d::parts::frameSize(d::frame("purchase_button"));
    AdvButton* gain =
        d::parts::makeButton("ui/bluebutton_normal", "ui/bluebutton_pressed", [this] { openTabletQuests(); });
    if (gain) {
        gain->setName("gainButton");
        // Scale-9 drawing lets the plain blue button take the purchase button's size, which is
        // also the height the token is measured against below.
        gain->setScale9Enabled(true);
        gain->setContentSize(purchase);
        // The token is the pass's own gold one, as on the meter, beside the "+": the small ticket drawn in the
        // text was lost on the blue.
        gain->centreIconAndCaption = true;
        gain->setIcon(d::frame("tokens/zuzuz_pass_token"));
        const engine::Size token = d::parts::frameSize(d::frame("tokens/zuzuz_pass_token"));
        // A purchase button 100 high and a token 140 high give 0.7 * 100 / 140 = 0.5. A token
        // frame of no height leaves the icon's scale alone and avoids dividing by zero.
        if (token.height > 0) gain->setIconScale(d::kGainTokenHeight * purchase.height / token.height);
        d::parts::caption(gain, CSVManager::getInstance()->getMiscLine("gain_text"));
        gain->setAnchorPoint(engine::Vec2(0.5f, 0));
        gain->setPosition(engine::Vec2(0.5f * freeSize.width, 0.08f * freeSize.height));
        freeBox->addChild(gain, 5);
    }
    return column;
}

// Lays out the whole track area once: title column, fixed dark backgrounds, then the scroll view
// with its bright strips, bar, boxes, plates and divider. The parts that depend on progress start
// with no width or position, and refreshTracks must run afterwards to set them.
void ZuzuzPassLayer::buildTracks() {
    namespace d = zuzuz_pass_tracks_detail;
    const int32_t n = progress_->levelCount();
    const float W = visibleSize_.width;
    float freeRow = 0, chefRow = 0;
    // This has to come before any measuring, because it fixes trackScale_ and scales boxSize_.
    engine::Node* column = buildTitleBoxes(freeRow, chefRow);
    if (!column) return;
    engine::Node* tracks = engine::Node::create();
    tracks->setName("tracks");
    // Shrunk tracks keep their top edge where it would be at full size.
    tracks->setPosition(engine::Vec2(0, (freeRow + chefRow) / trackScale_ - (freeRow + chefRow)));
    addChild(tracks, 8);
    tracks->addChild(column, 10);
    const float titleWidth = d::parts::frameSize(d::frame("pass_box_base")).width * trackScale_;
    const float left = edgeInset_ + titleWidth;
    const float viewWidth = std::max(1.0f, W - left);
    // The dark strips lie behind the scroll view and stay still; the bright ones are added inside
    // it and move with the levels, covering the dark where levels are reached.
    if (engine::ui::Scale9Sprite* dark =
            d::strip("pass_bg_base_dark", engine::Vec2(left, 0), engine::Size(viewWidth, freeRow)))
        tracks->addChild(dark, 1);
    if (engine::ui::Scale9Sprite* dark =
            d::strip("pass_bg_chef_dark", engine::Vec2(left, freeRow), engine::Size(viewWidth, chefRow)))
        tracks->addChild(dark, 1);

    trackLength_ = boxSize_.width * kLevelSpacing * float(n);
    // The inner width leaves a fifth of a box and the edge inset after the last level, so the last
    // box can be scrolled clear of the right edge.
    innerWidth_ = (kLevelSpacing * float(n) + 0.2f) * boxSize_.width + edgeInset_;
    scroll_ = engine::ui::ScrollView::create();
    scroll_->setName("passScroll");
    scroll_->setDirection(engine::ui::ScrollView::Direction::HORIZONTAL);
    scroll_->setScrollBarEnabled(false);
    scroll_->setContentSize(engine::Size(viewWidth, freeRow + chefRow));
    // The container is at least as wide as the view, even for a season with few levels.
    // scrollToCurrentLevel compares the same two widths to see whether there is anything to
    // scroll.
    scroll_->setInnerContainerSize(engine::Size(std::max(innerWidth_, viewWidth), freeRow + chefRow));
    scroll_->setPosition(engine::Vec2(left, 0));
    tracks->addChild(scroll_.get(), 2);
    engine::Node* inner = scroll_->getInnerContainer();

    // Half a box width to the left of the first box's centre. refreshTracks computes the same
    // start to get its widths, so the two expressions must stay equal.
    const float start = (kFirstLevelOffset - 0.5f) * boxSize_.width;
    freeBright_ = d::strip("pass_bg_base", engine::Vec2(start, 0), engine::Size(0, freeRow));
    chefBright_ = d::strip("pass_bg_chef", engine::Vec2(start, freeRow), engine::Size(0, chefRow));
    for (engine::ui::Scale9Sprite* bright : {freeBright_.get(), chefBright_.get()})
        if (bright) inner->addChild(bright, d::kBrightZ);

    const engine::Size skip = d::parts::frameSize(d::frame("skip_button"));
    // Bar and fill are both centred on the line between the rows: each is placed half its height
    // below it. For a skip button 100 high at scale 1, the bar spans 13.5 either side and the fill
    // 10, leaving a rim of 3.5.
    if (engine::ui::Scale9Sprite* bar =
            d::strip("progress_bg", engine::Vec2(start, freeRow - 0.135f * skip.height * trackScale_),
                     engine::Size(trackLength_, 0.27f * skip.height * trackScale_)))
        inner->addChild(bar, d::kBarZ);
    trackFill_ = d::strip("progress_fill", engine::Vec2(start, freeRow - 0.1f * skip.height * trackScale_),
                          engine::Size(0, 0.2f * skip.height * trackScale_));
    if (trackFill_) {
        trackFill_->setName("trackFill");
        inner->addChild(trackFill_.get(), d::kBarZ + 1);
    }

    for (int32_t i = 0; i < n; ++i) {
        const float x = (kLevelSpacing * float(i) + kFirstLevelOffset) * boxSize_.width;
        // Both season lists are read at every index below levelCount(), so each must hold at least
        // that many entries.
        AdvButton* free = buildRewardBox(Track::Free, i, progress_->season().freeLevels[size_t(i)]);
        AdvButton* chef = buildRewardBox(Track::Chef, i, progress_->season().chefLevels[size_t(i)]);
        if (free) {
            free->setPosition(engine::Vec2(x, 0.5f * freeRow));
            inner->addChild(free, d::kBoxZ);
        }
        if (chef) {
            chef->setPosition(engine::Vec2(x, freeRow + 0.5f * chefRow));
            inner->addChild(chef, d::kBoxZ);
        }
        // A box that could not be made is stored as null all the same, so that the index in these
        // lists remains the level number. The plates follow the same rule, and refreshTracks
        // checks for null.
        freeBoxes_.push_back(free);
        chefBoxes_.push_back(chef);
        engine::Sprite* plate = engine::Sprite::createWithSpriteFrameName(d::frame("level_bg_normal"));
        if (plate) {
            plate->setName("levelPlate" + std::to_string(i));
            plate->setScale(trackScale_);
            plate->setPosition(engine::Vec2(x, freeRow));
            const engine::Size size = plate->getContentSize();
            // The number shown is the index itself, so the first plate reads 0.
            if (AdvLabel* number = d::parts::makeLabel(std::to_string(i), 0.45f * size.height)) {
                number->setName("levelNumber");
                number->setPosition(engine::Vec2(0.5f * size.width, 0.5f * size.height));
                plate->addChild(number);
            }
            inner->addChild(plate, d::kPlateZ);
        }
        levelPlates_.push_back(plate);
    }

    divider_ = engine::Sprite::createWithSpriteFrameName(d::frame("divider"));
    if (divider_) {
        divider_->setName("divider");
        divider_->setAnchorPoint(engine::Vec2(0.5f, 0));
        divider_->setScale(trackScale_);
        inner->addChild(divider_.get(), d::kDividerZ);
        skipButton_ = d::parts::makeButton(d::frame("skip_button"), d::frame("skip_button_pressed"),
                                           [this] { showSkipLevelPopup(); });
        if (skipButton_) {
            skipButton_->setName("skipButton");
            const engine::Size size = divider_->getContentSize();
            skipButton_->setPosition(engine::Vec2(0.5f * size.width, 0.5f * size.height));
            // As a child of the divider, the skip button moves, scales and hides with it;
            // refreshTracks needs to place only the divider.
            divider_->addChild(skipButton_.get());
        }
    }
    // One shadow per row at the scroll view's left edge, drawn above it and outside it, so the
    // boxes pass underneath while scrolling.
    for (float y : {0.0f, freeRow}) {
        engine::Sprite* shadow = engine::Sprite::createWithSpriteFrameName(d::frame("pass_shadow"));
        if (!shadow) continue;
        shadow->setAnchorPoint(engine::Vec2::ZERO);
        shadow->setScale(trackScale_);
        shadow->setPosition(engine::Vec2(left, y));
        tracks->addChild(shadow, 3);
    }
}

// Builds one level's box with its icon, count, story banner, check mark and notice. The names
// "CheckMark" and "RewardNotif" are how refreshTracks finds those children later, so they must
// match there. The caller sets the position and adds the box to the scroll view.
AdvButton* ZuzuzPassLayer::buildRewardBox(Track track, int32_t level, const ZuzuzPassLevel& reward) {
    namespace d = zuzuz_pass_tracks_detail;
    const std::string frame = d::frame(track == Track::Chef ? "rewardbox_chef" : "rewardbox_base");
    AdvButton* box = AdvButton::create(frame, frame, frame);
    if (!box) return nullptr;
    box->setName((track == Track::Chef ? "chefBox" : "freeBox") + std::to_string(level));
    box->setScale(trackScale_);
    // Track and level are captured by value, since the lambda outlives this call. Only the end of
    // a touch counts as a release.
    box->setClickCallback([this, track, level](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED) onBoxReleased(track, level);
    });
    const engine::Size size = box->getContentSize();
    const bool story = reward.kind == "CONTENT";
    const std::string season = progress_->season().toppingCode;
    // A story reward is drawn as the season's topping: the kind is passed as "TOPPING" and the id
    // as the season's code, in place of the level's own values.
    if (engine::Sprite* icon = RewardManager::getInstance()->createRewardIcon(
            reward.amount, false, story ? season : reward.id, kFramePrefix, story ? "TOPPING" : reward.kind)) {
        icon->setName("RewardIcon");
        icon->setPosition(engine::Vec2(0.5f * size.width, 0.5f * size.height));
        box->addChild(icon, 1);
    }
    const int32_t count = d::parts::boxCount(reward);
    // A count of 0 or 1 gives an empty text and no number; 2 shows as "x2".
    if (AdvLabel* amount = d::parts::makeLabel(count >= 2 ? "x" + std::to_string(count) : "", 0.22f * size.height)) {
        amount->setName("RewardCount");
        amount->setAnchorPoint(engine::Vec2(1, 0));
        amount->setAlignment(engine::TextHAlignment::RIGHT);
        // The label is anchored at its lower right corner, so a long count that is shrunk here
        // still ends at the same margin.
        d::parts::fitWidth(amount, 0.53f * size.width);
        amount->setPosition(engine::Vec2(0.9f * size.width, 0.04f * size.height));
        box->addChild(amount, 2);
    }
    if (story) {
        if (engine::Sprite* banner = engine::Sprite::createWithSpriteFrameName(d::frame("new_item_banner"))) {
            banner->setAnchorPoint(engine::Vec2::ZERO);
            box->addChild(banner, 2);
        }
        if (AdvLabel* word = d::parts::makeLabel(
                I18N::translate("Story", "Story app's icon caption, keep it short as possible"), 0.12f * size.height)) {
            word->setRotation(-45.0f);
            // fitWidth measures along the text and ignores the rotation, so 0.3 of the box limits
            // the word's own length, not the width it covers when slanted.
            d::parts::fitWidth(word, 0.3f * size.width);
            word->setPosition(engine::Vec2(0.18f * size.width, 0.82f * size.height));
            box->addChild(word, 3);
        }
    }
    if (engine::Sprite* check = engine::Sprite::createWithSpriteFrameName(d::frame("event_check"))) {
        check->setName("CheckMark");
        check->setAnchorPoint(engine::Vec2(1, 1));
        check->setPosition(engine::Vec2(1.1f * size.width, 1.1f * size.height));
        // The mark and the notice are always created and merely hidden, so a later refresh can
        // switch them without rebuilding the box.
        check->setVisible(progress_->isClaimed(track, level));
        box->addChild(check, 4);
    }
    if (engine::Sprite* notice = engine::Sprite::createWithSpriteFrameName(d::frame("notification_Icon"))) {
        notice->setName("RewardNotif");
        notice->setScale(0.9f);
        notice->setPosition(engine::Vec2(0.95f * size.width, 0.9f * size.height));
        notice->setVisible(progress_->isClaimable(track, level));
        box->addChild(notice, 5);
    }
    return box;
}

void ZuzuzPassLayer::scrollToCurrentLevel() {
    if (!scroll_) return;
    const float view = scroll_->getContentSize().width;
    const float inner = scroll_->getInnerContainerSize().width;
    // When everything fits there is nowhere to scroll, and the division below would be by zero or
    // by a negative number.
    if (inner <= view) return;
    const float x = (kLevelSpacing * float(std::max(0, getCurrentLevelIndex())) + kFirstLevelOffset) * boxSize_.width;
    // Puts the current level's centre in the middle of the view where the ends allow. With a view
    // of 800, an inner width of 2800 and x = 1400, this is (1400 - 400) / 2000, or 50 percent; x =
    // 300 would be negative and is held at 0.
    scroll_->jumpToPercentHorizontal(100.0f * std::clamp((x - 0.5f * view) / (inner - view), 0.0f, 1.0f));
}

// Brings the built tracks into line with the progress: plates, divider, skip price, bright widths,
// then the marks on each box. It creates nothing, so it can be repeated after every change.
void ZuzuzPassLayer::refreshTracks(int32_t current) {
    namespace d = zuzuz_pass_tracks_detail;
    const int32_t n = progress_->levelCount();
    // Levels below `current` are completed and the current one is not yet. The second bound keeps
    // the loop inside the plates that were built.
    for (int32_t i = 0; i < n && size_t(i) < levelPlates_.size(); ++i)
        if (levelPlates_[size_t(i)])
            levelPlates_[size_t(i)]->setSpriteFrame(d::frame(i < current ? "level_bg_completed" : "level_bg_normal"));
    const bool past = progress_->isPastLastLevel();
    // Midway between the last completed box and the current one. With a spacing of 1.5, an offset
    // of 1 and boxes 100 wide, levels 1 and 2 are centred at 250 and 400, and current = 2 puts the
    // divider at 325.
    const float dividerX = ((float(current) - 0.5f) * kLevelSpacing + kFirstLevelOffset) * boxSize_.width;
    if (divider_) {
        divider_->setPositionX(dividerX);
        divider_->setVisible(!past);
    }
    if (skipButton_) {
        const ZuzuzPassProgress::Offer offer = progress_->offer();
        d::parts::caption(skipButton_.get(), offer.offered ? std::to_string(offer.gemPrice) + " [gem]" : "");
    }
    // The bright part and the track's fill end at the divider; past the last level they run to the end.
    const float start = (kFirstLevelOffset - 0.5f) * boxSize_.width;
    // At level 0 the midpoint can fall before the start: with the same numbers the divider is at
    // 25 and the start at 50, so the negative width is raised to 0.
    const float width = past ? trackLength_ : std::max(0.0f, dividerX - start);
    for (engine::ui::Scale9Sprite* bright : {freeBright_.get(), chefBright_.get(), trackFill_.get()})
        if (bright) bright->setContentSize(engine::Size(width, bright->getContentSize().height));
    for (int32_t i = 0; i < n; ++i) {
        for (Track track : {Track::Free, Track::Chef}) {
            engine::Node* box = boxOf(track, i);
            if (!box) continue;
            engine::Node* notice = box->getChildByName("RewardNotif");
            const bool claimable = progress_->isClaimable(track, i);
            // The setter is called only when the state differs, so a refresh that changes nothing
            // leaves the notice untouched.
            if (notice && notice->isVisible() != claimable) setRewardNotificationVisible(box, claimable);
            if (engine::Node* check = box->getChildByName("CheckMark"))
                check->setVisible(progress_->isClaimed(track, i));
        }
    }
}
