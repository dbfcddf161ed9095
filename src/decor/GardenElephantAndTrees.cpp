/*
 * Builds two garden decorations: a tappable elephant with two resting poses, and a row of six
 * trees. The elephant keeps its pose in down_ and its lock in busy_; a tap runs switchPose, which
 * plays the trunk on the sprite itself and matching pictures on the overlay. When the trunk has
 * moved, a closing callback unlocks, restarts idle for the new pose and fades the rainbow in if
 * the trunk is up. The trees are placed once by shares of the garden picture and, given more than
 * one frame, sway without further calls.
 */
#include "decor/GardenElephantAndTrees.h"

#include <algorithm>
#include <utility>

#include "core/GeneralUtils.h"
#include "decor/DecorItemFrames.h"
#include "engine/actions/Actions.h"
#include "engine/events/Touch.h"

namespace garden_elephant_detail {

constexpr float kFrameDelay = 0.1f;
constexpr float kRainbowFade = 0.6f;
// The tree pairs from the front: where they stand across and up the garden, their size and drawing order.
struct TreePair {
    float x, y, scale;
    int z;
};
// x is the distance from the nearer side edge and y the height, as shares of the garden picture.
// Pairs further up get a smaller scale and a lower z, so nearer trees draw over those behind.
constexpr TreePair kPairs[] = {
    {0.022f, 0.6101333f, 1.0f, 3}, {0.1094f, 0.6341333f, 0.85f, 2}, {0.196f, 0.6581333f, 0.7f, 1}};

}  // namespace garden_elephant_detail

namespace ged = garden_elephant_detail;

// ---- the elephant --------------------------------------------------------------------------------------------------

RainbowElephant* RainbowElephant::create(const DecorItemInfo& item, GardenDecorTap onTap) {
    return engine::autoreleaseIfInit(new RainbowElephant(), [&](RainbowElephant* elephant) {
        return elephant->initWithItem(item, std::move(onTap));
    });
}

bool RainbowElephant::initWithItem(const DecorItemInfo& item, GardenDecorTap onTap) {
    item_ = item;
    engine::SpriteFrame* own = decor_item::frameNamed(frame("01"));
    if (!own || !initWithSpriteFrame(own)) return false;
    decor_item::cascade(this);
    const std::string hitFrame = frame("01");
    decor_item::listenForTouches(this, false, [this, hitFrame, onTap = std::move(onTap)](engine::Touch* touch) {
        // The hit test stays on frame 01 in either pose, and a miss returns false without taking
        // the touch. The callback comes before switchPose and also runs for a tap that switchPose
        // then ignores.
        if (!decor_item::touchOnFrame(this, hitFrame, touch)) return false;
        if (onTap) onTap(convertToNodeSpace(touch->getLocation()), this);
        switchPose();
        return true;
    });
    rainbow_ = engine::Sprite::create();
    if (engine::SpriteFrame* arc = decor_item::frameNamed("rainbow_elephant/rainbow")) rainbow_->setSpriteFrame(arc);
    rainbow_->setAnchorPoint(engine::Vec2::ZERO);
    rainbow_->setOpacity(0);
    addChild(rainbow_);
    overlay_ = engine::Sprite::create();
    overlay_->setAnchorPoint(engine::Vec2::ZERO);
    addChild(overlay_);
    down_ = true;
    idle();
    return true;
}

void RainbowElephant::idle() {
    const std::vector<engine::SpriteFrame*> frames = decor_item::numberedRange(frame(down_ ? "_down" : "_up"), 1, 3);
    if (engine::ActionInterval* loop = decor_item::playFrames(frames, ged::kFrameDelay))
        overlay_->runAction(engine::RepeatForever::create(loop));
}

void RainbowElephant::switchPose() {
    if (busy_) return;
    stopAllActions();
    busy_ = true;
    // The direction is saved here because down_ flips at the end of this call, before settle runs.
    // Inside settle, down_ therefore already names the new pose.
    const bool raising = down_;
    std::vector<engine::SpriteFrame*> frames = decor_item::numberedRange(frame(""), 1, 4);
    if (!raising) std::reverse(frames.begin(), frames.end());
    auto settle = engine::CallFunc::create([this] {
        busy_ = false;
        overlay_->setOpacity(255);
        overlay_->stopAllActions();
        idle();
        if (!down_) rainbow_->runAction(engine::FadeIn::create(ged::kRainbowFade));
    });
    runAction(engine::Sequence::create(
        std::vector<engine::FiniteTimeAction*>{decor_item::playFrames(frames, ged::kFrameDelay), settle}));

    overlay_->stopAllActions();
    engine::SpriteFrame* transition = decor_item::frameNamed(frame("_transition"));
    auto show = [this](engine::SpriteFrame* picture) {
        return engine::CallFunc::create([this, picture] {
            if (picture) overlay_->setSpriteFrame(picture);
        });
    };
    // The trunk takes 4 frames of 0.1 s, so settle comes at 0.4 s, while the overlay is hidden
    // from 0.1 s to 0.3 s. Keep that Show ahead of settle: settle stops the overlay's actions and
    // resets its opacity, which would not undo a Hide.
    if (raising) {
        overlay_->runAction(engine::Sequence::create(engine::DelayTime::create(0.1f), engine::Hide::create(),
                                                     engine::DelayTime::create(0.2f), engine::Show::create(),
                                                     show(transition), nullptr));
    } else {
        overlay_->runAction(engine::Sequence::create(
            show(transition), engine::DelayTime::create(0.1f), engine::Hide::create(), engine::DelayTime::create(0.2f),
            engine::Show::create(), show(decor_item::frameNamed("rainbow_elephant/rainbow_elephant_down03")), nullptr));
        // A fade-in started by settle lasts 0.6 s and does not hold busy_, so a quick second tap
        // can find it still running; the two fades would fight over the opacity.
        rainbow_->stopAllActions();
        rainbow_->runAction(engine::FadeOut::create(ged::kRainbowFade));
    }
    down_ = !down_;
}

// ---- the tree row --------------------------------------------------------------------------------------------------

TreeDecorItem* TreeDecorItem::create(const DecorItemInfo& item) {
    return engine::autoreleaseIfInit(new TreeDecorItem(), [&](TreeDecorItem* row) { return row->initWithItem(item); });
}

bool TreeDecorItem::initWithItem(const DecorItemInfo& item) {
    if (!init()) return false;
    item_ = item;
    engine::SpriteFrame* canvas = decor_item::frameNamed("GardenMain/garden_frame");
    if (canvas) setContentSize(canvas->getOriginalSize());
    // The row spans the whole garden picture from its corner, like every other garden decoration.
    setAnchorPoint(engine::Vec2::ZERO);
    const engine::Size size = getContentSize();
    const std::string base = "sprites/" + item.spriteName;
    const bool animated = item.frameCount > 1;
    for (int i = 0; i < 6; ++i) {
        // Trees 0 and 1 use the first pair, 2 and 3 the second, 4 and 5 the third. With x at
        // 0.022, tree 0 stands at 0.978 of the width and its mirrored partner at 0.022.
        const ged::TreePair& pair = ged::kPairs[i / 2];
        const bool mirrored = i % 2 == 1;
        engine::SpriteFrame* first = decor_item::frameNamed(animated ? base + "01" : base);
        if (!first) return false;
        engine::Sprite* tree = engine::Sprite::createWithSpriteFrame(first);
        tree->setScale(pair.scale);
        tree->setAnchorPoint(engine::Vec2(0.5f, 0));
        tree->setFlippedX(mirrored);
        tree->setPosition((mirrored ? pair.x : 1 - pair.x) * size.width, pair.y * size.height);
        addChild(tree, pair.z);
        trees_.push_back(tree);
        if (!animated) continue;
        // Each tree starts its sway at its own frame so the row never moves in step.
        const int start = randomInt(item.frameCount);
        std::vector<int> numbers;
        // With 5 frames and start 3 this gives 4, 5, 1, 2, 3: a full cycle from another point. A
        // mirrored tree plays it backwards, as 3, 2, 1, 5, 4.
        for (int j = 0; j < item.frameCount; ++j) numbers.push_back((start + j) % item.frameCount + 1);
        std::vector<engine::SpriteFrame*> frames = decor_item::numbered(base, numbers);
        if (mirrored) std::reverse(frames.begin(), frames.end());
        if (engine::ActionInterval* sway = decor_item::playFrames(frames, item.frameDelay))
            tree->runAction(engine::RepeatForever::create(sway));
    }
    return true;
}
