/*
 * Plays the demonstration hand and the dimming tap overlay over the kitchen layer. show() puts up
 * a hand sprite and keeps its movement as a closure in pass_, which runs at once and is run again
 * by update() when passTimer_ is used up. Each run rebuilds the action sequence in runPass() and
 * asks both predicates again, so a pass can be skipped while the hand stays up. The overlay has
 * its own state; update() ages it so that touches before its delay do nothing.
 */
#include "kitchen/GuideHand.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/PlayerProfile.h"
#include "engine/actions/Actions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"

namespace guide_hand_detail {

constexpr int kTapOverlayZ = 4;
constexpr int kHandZ = 1000;
// Seconds between two passes of the demonstration hand.
constexpr float kHandPassSeconds = 5.0f;

engine::Sprite* sprite(const std::string& frame) {
    engine::SpriteFrame* found = engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(frame);
    return found ? engine::Sprite::createWithSpriteFrame(found) : nullptr;
}

}  // namespace guide_hand_detail

GuideHand::GuideHand(engine::Node& layer, const float& scale, std::function<bool()> guided,
                     std::function<bool()> handFree)
    : layer_(layer), scale_(scale), guided_(std::move(guided)), handFree_(std::move(handFree)) {}

// Only the sprite goes here. pass_ may stay set, because update() and runPass() do nothing without
// hand_, and the next show() clears it through remove().
void GuideHand::drop() {
    if (!hand_) return;
    hand_->removeFromParent();
    hand_ = nullptr;
}

void GuideHand::show(bool sweep, int toppingId, engine::Vec2 from, engine::Vec2 to, float bendX, float bendY) {
    namespace d = guide_hand_detail;
    remove();
    hand_ = d::sprite("ui/tutorialhand");
    if (!hand_) return;
    hand_->setName("guideHand");
    hand_->setScale(scale_);
    // The hand starts invisible and a pass fades it in, so the hand of an unguided order stays
    // unseen.
    hand_->setOpacity(0);
    hand_->setAnchorPoint(engine::Vec2(0.11f, 0.89f));
    hand_->setGlobalZOrder((layer_.getParent() ? layer_.getParent()->getGlobalZOrder() : 0.0f) + 1.0f);
    layer_.addChild(hand_, d::kHandZ);
    if (!guided_()) return;
    pass_ = [this, sweep, toppingId, from, to, bendX, bendY] { runPass(sweep, toppingId, from, to, bendX, bendY); };
    // The timer is set before the first pass, so the second one comes five seconds after this one
    // starts.
    passTimer_ = guide_hand_detail::kHandPassSeconds;
    pass_();
}

void GuideHand::runPass(bool sweep, int toppingId, engine::Vec2 from, engine::Vec2 to, float bendX, float bendY) {
    using namespace engine;
    engine::Sprite* hand = hand_;
    Node* window = layer_.getParent();
    Node* outside = window ? window->getParent() : nullptr;
    if (!hand || !window || !outside || !handFree_() || !guided_()) return;
    // Both ends are brought into the space the window's own x is measured in. With the window at x
    // 100, an end that converts to 100 or less cancels the pass.
    const float left = window->getPositionX();
    if (outside->convertToNodeSpace(layer_.convertToWorldSpace(from)).x <= left ||
        outside->convertToNodeSpace(layer_.convertToWorldSpace(to)).x <= left)
        return;
    hand->stopAllActions();
    const float lift = 0.4f * hand->getContentSize().height;
    std::vector<FiniteTimeAction*> steps;
    steps.push_back(Place::create(Vec2(from.x, from.y + lift)));
    // Undoes the tilt and size the previous pass ended with, since the same sprite is used again.
    steps.push_back(Spawn::create(RotateTo::create(0.01f, -5.0f), ScaleTo::create(0.01f, 1.0f), nullptr));
    steps.push_back(Spawn::create(FadeIn::create(0.2f), EaseSineIn::create(MoveTo::create(0.4f, from)),
                                  ScaleTo::create(0.4f, 0.87f), EaseSineIn::create(RotateTo::create(0.4f, -11.0f)),
                                  nullptr));
    auto rise = [&] {
        steps.push_back(Spawn::create(EaseSineOut::create(RotateTo::create(0.3f, -9.0f)),
                                      EaseSineOut::create(MoveTo::create(0.3f, Vec2(from.x, from.y + 0.3f * lift))),
                                      nullptr));
        steps.push_back(DelayTime::create(0.15f));
    };
    if (!sweep && from == to) {
        rise();
        steps.push_back(FadeOut::create(0.5f));
    } else if (!sweep) {
        rise();
        const float width = std::max(1.0f, hand->getContentSize().width);
        // The time grows with the square root of the distance: with a hand 100 wide, 400 units
        // take sqrt(0.28 * 4), about 1.06 s, and 1600 units about 2.12 s. The minimum width of 1
        // keeps the division from zero.
        const float seconds = std::sqrt(0.28f * from.distance(to) / width);
        FiniteTimeAction* move = nullptr;
        if (bendX == -1.0f && bendY == -1.0f) {
            move = EaseSineIn::create(MoveTo::create(seconds, to));
        } else {
            // The bent drag is a quarter circle around the bend point, made of two relative moves
            // that add up: slow start along u, fast start along u turned by 90 degrees. From (0,
            // 0) with bend (100, 0) a right-hander's path ends at (100, 100) and a left-hander's
            // at (100, -100). `to` does not shape this arc, so the bend has to fit it or the
            // closing move jumps aside.
            const Vec2 u = Vec2(bendX, bendY) - from;
            const bool leftHand = PlayerProfile::getInstance()->isCutterLeftHand();
            const Vec2 turned = leftHand ? Vec2(u.y, -u.x) : Vec2(-u.y, u.x);
            move = Spawn::create(EaseSineIn::create(MoveBy::create(seconds, u)),
                                 EaseSineOut::create(MoveBy::create(seconds, turned)), nullptr);
        }
        steps.push_back(Spawn::create(EaseSineIn::create(RotateTo::create(seconds, 0.0f)),
                                      EaseSineIn::create(ScaleTo::create(seconds, 0.92f)), move, nullptr));
        const float windowHeight = Director::getInstance()->getVisibleSize().height;
        // The fading hand slips back towards its start by a fortieth of the visible height, 20
        // units on a height of 800.
        const Vec2 back = (from - to).getNormalized() * (windowHeight / 40.0f);
        steps.push_back(Spawn::create(FadeOut::create(0.5f), MoveTo::create(0.6f, to + back), nullptr));
    } else {
        // The hand circles the segment's middle with a shrinking radius.
        struct Leg {
            float seconds, along, across;
            bool alongIn;
        };
        // Every leg is a quarter turn given as shares of the segment's length, along it and across
        // it. Summed up, the legs pass (0.5, 0.5), (1, 0), (0.5, -0.5) and then ever closer to the
        // middle, ending at (0.5, -0.2) after 3.5625 s. `alongIn` alternates so that one direction
        // eases in while the other eases out, which rounds the corners into arcs.
        static constexpr Leg kLegs[] = {
            {0.375f, 0.5f, 0.5f, true},    {0.3375f, 0.5f, -0.5f, false},   {0.3125f, -0.5f, -0.5f, true},
            {0.35f, -0.4f, 0.4f, false},   {0.375f, 0.4f, 0.4f, true},      {0.3125f, 0.3f, -0.3f, false},
            {0.25f, -0.3f, -0.3f, true},   {0.3125f, -0.25f, 0.25f, false}, {0.375f, 0.25f, 0.25f, true},
            {0.3125f, 0.2f, -0.2f, false}, {0.25f, -0.2f, -0.2f, true},
        };
        const Vec2 d = to - from;
        // This is the segment turned by 90 degrees with its length kept, so both shares of a leg
        // use the same unit.
        const Vec2 n(-d.y, d.x);
        std::vector<FiniteTimeAction*> along, across;
        for (const Leg& leg : kLegs) {
            ActionInterval* a = MoveBy::create(leg.seconds, d * leg.along);
            ActionInterval* c = MoveBy::create(leg.seconds, n * leg.across);
            along.push_back(leg.alongIn ? static_cast<FiniteTimeAction*>(EaseSineIn::create(a))
                                        : EaseSineOut::create(a));
            across.push_back(leg.alongIn ? static_cast<FiniteTimeAction*>(EaseSineOut::create(c))
                                         : EaseSineIn::create(c));
        }
        auto tilt = Sequence::create(EaseSineInOut::create(RotateTo::create(0.5875f, -25.0f)),
                                     EaseSineInOut::create(RotateTo::create(0.6625f, 0.0f)),
                                     EaseSineInOut::create(RotateTo::create(0.8125f, -20.0f)),
                                     EaseSineInOut::create(RotateTo::create(0.5f, 0.0f)),
                                     EaseSineInOut::create(RotateTo::create(1.0625f, -10.0f)), nullptr);
        // The fade ends at 3.5 s, just before the last leg does, so the hand is gone before it
        // stops moving.
        auto fade = Sequence::create(DelayTime::create(3.15f), FadeOut::create(0.35f), nullptr);
        steps.push_back(Spawn::create(Sequence::create(along), Sequence::create(across), tilt, fade, nullptr));

        // The painted preview under the hand's path.
        Node* demo = toppingId == 0 ? demoSauce_ : (toppingId == 2 ? demoCheese_ : nullptr);
        Node* stencil = toppingId == 0 ? demoSauceStencil_ : demoCheeseStencil_;
        if (demo) {
            demo->setOpacity(96);
            // With a clipping preview the dabs go into its stencil and decide where the preview
            // shows; otherwise they are the visible paint and go into the preview itself.
            auto* clip = dynamic_cast<ClippingNode*>(demo);
            const std::string dabFrame = clip ? (toppingId == 0 ? "ui/zuzuz/Sauce_Brush" : "ui/zuzuz/Cheese_Brush")
                                              : (toppingId == 0 ? "tms_piece" : "Cheese_Piece");
            // Everything but the hand is captured by value, because the dabs run long after
            // runPass() has returned. The hand's position is read at each dab, which makes the
            // paint follow it.
            auto dab = [this, demo, stencil, clip, dabFrame](bool atOrigin) {
                Node* into = clip ? stencil : demo;
                engine::Sprite* piece = guide_hand_detail::sprite(dabFrame);
                if (!piece || !into || !hand_) return;
                piece->setPosition(
                    atOrigin ? Vec2::ZERO : demo->convertToNodeSpace(layer_.convertToWorldSpace(hand_->getPosition())));
                into->addChild(piece);
            };
            std::vector<FiniteTimeAction*> paint;
            paint.push_back(DelayTime::create(0.3f));
            // The dabs cover 0.3 s to 3.9 s of the pass, while the hand circles from about 0.41 s
            // to 3.97 s. The last dab, the fade and the clearing end at 4.25 s, before the next
            // pass is due at 5 s.
            for (int i = 0; i < 72; ++i) {
                paint.push_back(DelayTime::create(0.05f));
                paint.push_back(CallFunc::create([dab] { dab(false); }));
            }
            paint.push_back(DelayTime::create(0.1f));
            paint.push_back(CallFunc::create([dab, demo] {
                dab(true);
                demo->runAction(FadeOut::create(0.25f));
            }));
            paint.push_back(DelayTime::create(0.25f));
            paint.push_back(CallFunc::create([stencil, demo, clip] {
                if (clip && stencil) stencil->removeAllChildren();
                else demo->removeAllChildren();
            }));
            // The painting runs on the hand beside its movement, so stopping the hand's actions
            // stops the paint too.
            hand->runAction(Sequence::create(paint));
        }
    }
    hand->runAction(Sequence::create(steps));
}

void GuideHand::remove() {
    pass_ = nullptr;
    if (hand_) {
        // A running pass would go on moving and fading the sprite against the fade-out below.
        hand_->stopAllActions();
        // The hand fading out is no longer the guide's.
        hand_->setName("");
        hand_->runAction(
            engine::Sequence::create(engine::FadeOut::create(0.1f), engine::RemoveSelf::create(), nullptr));
        // The sprite now removes itself when faded, so show() can put up a new hand while the old
        // one is still fading.
        hand_ = nullptr;
    }
    for (engine::Node* stencil : {demoSauceStencil_, demoCheeseStencil_})
        if (stencil) stencil->removeAllChildren();
}

void GuideHand::showTapOverlay(float delay, std::function<void()> onTap) {
    namespace d = guide_hand_detail;
    if (tapOverlay_) tapOverlay_->removeFromParent();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Size content = layer_.getContentSize();
    // The overlay reaches beyond the layer on both sides: with a layer 1000 wide and 800 visible
    // it is 1800 wide and spans x -400 to 1400.
    tapOverlay_ = engine::LayerColor::create(engine::Color4B(0, 0, 0, 128), content.width + visible.width,
                                             content.height + visible.height);
    tapOverlay_->setPosition(engine::Vec2(-0.5f * visible.width, 0));
    tapOverlay_->setName("tapOverlay");
    layer_.addChild(tapOverlay_, d::kTapOverlayZ);
    tapOverlayAge_ = 0.0f;
    tapOverlayDelay_ = delay;
    tapOverlayCallback_ = std::move(onTap);
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Claiming each touch together with swallowing keeps it from the listeners below, also while
    // the delay still runs.
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    engine::LayerColor* overlay = tapOverlay_;
    listener->onTouchEnded = [this, overlay](engine::Touch* touch, engine::Event*) {
        // The captured pointer is compared before it is used, so a touch that belongs to a
        // replaced or removed overlay ends here.
        if (overlay != tapOverlay_ || tapOverlayAge_ < tapOverlayDelay_) return;
        const engine::Vec2 local = overlay->convertToNodeSpace(touch->getLocation());
        const engine::Size size = overlay->getContentSize();
        if (local.x < 0 || local.y < 0 || local.x > size.width || local.y > size.height) return;
        // The callback runs from a copy, because it may call removeTapOverlay() or
        // showTapOverlay(), which overwrite the member while it is running.
        std::function<void()> callback = tapOverlayCallback_;
        if (callback) callback();
    };
    tapOverlay_->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, tapOverlay_);
}

void GuideHand::removeTapOverlay() {
    if (tapOverlay_) tapOverlay_->removeFromParent();
    tapOverlay_ = nullptr;
    tapOverlayCallback_ = nullptr;
}

void GuideHand::update(float dt) {
    if (tapOverlay_) tapOverlayAge_ += dt;
    if (hand_ && pass_) {
        passTimer_ -= dt;
        if (passTimer_ <= 0.0f) {
            // Adding the interval keeps the overshoot: a timer at -0.02 becomes 4.98, so the
            // rhythm does not drift.
            passTimer_ += guide_hand_detail::kHandPassSeconds;
            pass_();
        }
    }
}
