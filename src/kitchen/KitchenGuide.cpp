// The guided first orders: moving to the hint step the guide's rule (GuideSteps) leads to, the sauce and cheese
// coverage check, the pointing and brushing hand, the dimming tap overlay and the highlighted containers.
#include <chrono>
#include <cmath>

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
#include "kitchen/KitchenLayer.h"
#include "game/orders/RatingEntry.h"
#include "kitchen/Zuzuz.h"
#include "game/net/Analytics.h"
#include "ui/AdvButton.h"
#include "game/orders/GuideFunnel.h"

namespace kitchen_guide_detail {

constexpr int kTomato = 0;
constexpr int kCheese = 2;
// Sauce and cheese count as covered when both the amount and the distribution figures are at most this.
constexpr float kCoveredFigure = 6.0f;
constexpr int kExpectedPieces = 40;
constexpr int kTapOverlayZ = 4;
constexpr int kHandZ = 1000;

int64_t nowMillis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

engine::Sprite* sprite(const std::string& frame) {
    engine::SpriteFrame* found = engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(frame);
    return found ? engine::Sprite::createWithSpriteFrame(found) : nullptr;
}

engine::FiniteTimeAction* glideTo(float seconds, float x, float y) {
    return engine::EaseSineInOut::create(engine::MoveTo::create(seconds, engine::Vec2(x, y)));
}

}  // namespace kitchen_guide_detail

void KitchenLayer::setOrderActive(bool guided) {
    // A new order starts with a clean kitchen: nothing of the last order's guide stays, and its pizza is
    // checked afresh.
    removeTutorialHand();
    removeTutorialNode();
    if (guideView_.tapOverlay) removeTapOverlay();
    unhighlightSauceContainer();
    unhighlightCheeseContainer();
    enterKitchenModeOnce();
    guide_.startOrder(guided);
    for (Zuzuz* pizza : pizzas) {
        pizza->guided = guided;
        pizza->setStage(pizza->stage);
    }
    updateGuidedHint();
}

void KitchenLayer::updateGuidedHint() {
    // A tap overlay waits for its tap: the guide moves on from there.
    if (guide_.step == kNoHint || guideView_.tapOverlay) return;
    std::vector<GuidePizza> seen;
    seen.reserve(pizzas.size());
    for (const Zuzuz* pizza : pizzas) seen.push_back({pizza->stage, pizza->cuts.size()});
    const int step = guide_.next(seen, selectedToppingId);
    if (step != guide_.step) moveToHintStep(step);
}

void KitchenLayer::moveToHintStep(int step) {
    namespace d = kitchen_guide_detail;
    guide_.enter(step);
    if (const int point = guide_funnel::pointOf(step)) Analytics::getInstance()->logFunnelPoint(point);
    engine::Node* parent = getParent();
    const float parentWidth = parent ? parent->getContentSize().width : 0.0f;
    if (step == 14 && guide_.guided && delegate->canShowKitchenHints()) guideView_.hintTime = d::nowMillis();
    if (step == 15 && parent) {
        float trashHalf = 0.0f;
        if (!parts_.trashCanParts.empty() && parts_.trashCanParts.front())
            trashHalf = parts_.trashCanParts.front()->getBoundingBox().size.width;
        const float x = parentWidth - (parts_.boxingRect.getMaxX() + 0.8f * trashHalf) * getScaleX();
        runAction(d::glideTo(1.0f, clampViewX(x), getPositionY()));
    }
    if (step == 12) {
        if (parent)
            runAction(
                d::glideTo(4.0f, clampViewX(parentWidth - parts_.cuttingRect.getMaxX() * getScaleX()), getPositionY()));
        if (parts_.oven.button)
            if (engine::Node* arrow = parts_.oven.button->getChildByName("redArrow")) arrow->setVisible(true);
    }
    showHintStep();
}

void KitchenLayer::checkGuidedCoverage() {
    namespace d = kitchen_guide_detail;
    if (!guide_.guided || !activeZuzuz) return;
    const int topping = selectedToppingId;
    const bool sauce = topping == d::kTomato && !guide_.sauceDone;
    const bool cheese = topping == d::kCheese && !guide_.cheeseDone;
    if (!sauce && !cheese) return;
    RatingEntry entry;
    activeZuzuz->rateAmount(topping, d::kExpectedPieces, entry);
    activeZuzuz->rateDistribution(topping, entry, engine::Vec2::ZERO);
    const RatingLine* amount = entry.findLine(RatingLine::kAmount, topping);
    const RatingLine* spread = entry.findLine(RatingLine::kDistribution, topping);
    if (!amount || !spread || amount->value > d::kCoveredFigure || spread->value > d::kCoveredFigure) return;
    if (sauce) {
        const int step = guide_.sauceCovered();
        if (guide_.step != kNoHint) moveToHintStep(step);
    } else {
        guide_.cheeseDone = true;
        if (guide_.step != kNoHint) moveToHintStep(10);
    }
}

void KitchenLayer::showTutorialHand(bool sweep, int toppingId, engine::Vec2 from, engine::Vec2 to, float bendX,
                                    float bendY) {
    namespace d = kitchen_guide_detail;
    removeTutorialHand();
    guideView_.hand = d::sprite("ui/tutorialhand");
    if (!guideView_.hand) return;
    guideView_.hand->setName("guideHand");
    guideView_.hand->setScale(parts_.kitchenScale);
    guideView_.hand->setOpacity(0);
    guideView_.hand->setAnchorPoint(engine::Vec2(0.11f, 0.89f));
    guideView_.hand->setGlobalZOrder((getParent() ? getParent()->getGlobalZOrder() : 0.0f) + 1.0f);
    addChild(guideView_.hand, d::kHandZ);
    if (!guide_.guided) return;
    guideView_.handPass = [this, sweep, toppingId, from, to, bendX, bendY] {
        runHandPass(sweep, toppingId, from, to, bendX, bendY);
    };
    guideView_.handPassTimer = kHandPassSeconds;
    guideView_.handPass();
}

void KitchenLayer::runHandPass(bool sweep, int toppingId, engine::Vec2 from, engine::Vec2 to, float bendX,
                               float bendY) {
    using namespace engine;
    engine::Sprite* hand = guideView_.hand;
    Node* window = getParent();
    Node* outside = window ? window->getParent() : nullptr;
    if (!hand || !window || !outside || !kitchenOpen || heldNode || !guide_.guided) return;
    const float left = window->getPositionX();
    if (outside->convertToNodeSpace(convertToWorldSpace(from)).x <= left ||
        outside->convertToNodeSpace(convertToWorldSpace(to)).x <= left)
        return;
    hand->stopAllActions();
    const float lift = 0.4f * hand->getContentSize().height;
    std::vector<FiniteTimeAction*> steps;
    steps.push_back(Place::create(Vec2(from.x, from.y + lift)));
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
        const float seconds = std::sqrt(0.28f * from.distance(to) / width);
        FiniteTimeAction* move = nullptr;
        if (bendX == -1.0f && bendY == -1.0f) {
            move = EaseSineIn::create(MoveTo::create(seconds, to));
        } else {
            const Vec2 u = Vec2(bendX, bendY) - from;
            const bool leftHand = PlayerProfile::getInstance()->isCutterLeftHand();
            const Vec2 turned = leftHand ? Vec2(u.y, -u.x) : Vec2(-u.y, u.x);
            move = Spawn::create(EaseSineIn::create(MoveBy::create(seconds, u)),
                                 EaseSineOut::create(MoveBy::create(seconds, turned)), nullptr);
        }
        steps.push_back(Spawn::create(EaseSineIn::create(RotateTo::create(seconds, 0.0f)),
                                      EaseSineIn::create(ScaleTo::create(seconds, 0.92f)), move, nullptr));
        const float windowHeight = Director::getInstance()->getVisibleSize().height;
        const Vec2 back = (from - to).getNormalized() * (windowHeight / 40.0f);
        steps.push_back(Spawn::create(FadeOut::create(0.5f), MoveTo::create(0.6f, to + back), nullptr));
    } else {
        // The hand circles the segment's middle with a shrinking radius.
        struct Leg {
            float seconds, along, across;
            bool alongIn;
        };
        static constexpr Leg kLegs[] = {
            {0.375f, 0.5f, 0.5f, true},    {0.3375f, 0.5f, -0.5f, false},   {0.3125f, -0.5f, -0.5f, true},
            {0.35f, -0.4f, 0.4f, false},   {0.375f, 0.4f, 0.4f, true},      {0.3125f, 0.3f, -0.3f, false},
            {0.25f, -0.3f, -0.3f, true},   {0.3125f, -0.25f, 0.25f, false}, {0.375f, 0.25f, 0.25f, true},
            {0.3125f, 0.2f, -0.2f, false}, {0.25f, -0.2f, -0.2f, true},
        };
        const Vec2 d = to - from;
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
        auto fade = Sequence::create(DelayTime::create(3.15f), FadeOut::create(0.35f), nullptr);
        steps.push_back(Spawn::create(Sequence::create(along), Sequence::create(across), tilt, fade, nullptr));

        // The painted preview under the hand's path.
        Node* demo = toppingId == 0 ? guideView_.demoSauce : (toppingId == 2 ? guideView_.demoCheese : nullptr);
        Node* stencil = toppingId == 0 ? guideView_.demoSauceStencil : guideView_.demoCheeseStencil;
        if (demo) {
            demo->setOpacity(96);
            auto* clip = dynamic_cast<ClippingNode*>(demo);
            const std::string dabFrame = clip ? (toppingId == 0 ? "ui/zuzuz/Sauce_Brush" : "ui/zuzuz/Cheese_Brush")
                                              : (toppingId == 0 ? "tms_piece" : "Cheese_Piece");
            auto dab = [this, demo, stencil, clip, dabFrame](bool atOrigin) {
                Node* into = clip ? stencil : demo;
                engine::Sprite* piece = kitchen_guide_detail::sprite(dabFrame);
                if (!piece || !into || !guideView_.hand) return;
                piece->setPosition(atOrigin
                                       ? Vec2::ZERO
                                       : demo->convertToNodeSpace(convertToWorldSpace(guideView_.hand->getPosition())));
                into->addChild(piece);
            };
            std::vector<FiniteTimeAction*> paint;
            paint.push_back(DelayTime::create(0.3f));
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
            hand->runAction(Sequence::create(paint));
        }
    }
    hand->runAction(Sequence::create(steps));
}

void KitchenLayer::removeTutorialHand() {
    guideView_.handPass = nullptr;
    if (guideView_.hand) {
        guideView_.hand->stopAllActions();
        // The hand fading out is no longer the guide's.
        guideView_.hand->setName("");
        guideView_.hand->runAction(
            engine::Sequence::create(engine::FadeOut::create(0.1f), engine::RemoveSelf::create(), nullptr));
        guideView_.hand = nullptr;
    }
    for (engine::Node* stencil : {guideView_.demoSauceStencil, guideView_.demoCheeseStencil})
        if (stencil) stencil->removeAllChildren();
}

void KitchenLayer::showTapOverlay(float delay, std::function<void()> onTap) {
    namespace d = kitchen_guide_detail;
    kitchenHidden = true;
    if (guideView_.tapOverlay) guideView_.tapOverlay->removeFromParent();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Size content = getContentSize();
    guideView_.tapOverlay = engine::LayerColor::create(engine::Color4B(0, 0, 0, 128), content.width + visible.width,
                                                       content.height + visible.height);
    guideView_.tapOverlay->setPosition(engine::Vec2(-0.5f * visible.width, 0));
    guideView_.tapOverlay->setName("tapOverlay");
    addChild(guideView_.tapOverlay, d::kTapOverlayZ);
    guideView_.tapOverlayAge = 0.0f;
    guideView_.tapOverlayDelay = delay;
    guideView_.tapOverlayCallback = std::move(onTap);
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    engine::LayerColor* overlay = guideView_.tapOverlay;
    listener->onTouchEnded = [this, overlay](engine::Touch* touch, engine::Event*) {
        if (overlay != guideView_.tapOverlay || guideView_.tapOverlayAge < guideView_.tapOverlayDelay) return;
        const engine::Vec2 local = overlay->convertToNodeSpace(touch->getLocation());
        const engine::Size size = overlay->getContentSize();
        if (local.x < 0 || local.y < 0 || local.x > size.width || local.y > size.height) return;
        std::function<void()> callback = guideView_.tapOverlayCallback;
        if (callback) callback();
    };
    guideView_.tapOverlay->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                        guideView_.tapOverlay);
}

void KitchenLayer::removeTapOverlay() {
    if (guideView_.tapOverlay) guideView_.tapOverlay->removeFromParent();
    guideView_.tapOverlay = nullptr;
    guideView_.tapOverlayCallback = nullptr;
    kitchenHidden = false;
}

void KitchenLayer::updateGuide(float dt) {
    if (guideView_.tapOverlay) guideView_.tapOverlayAge += dt;
    if (guideView_.hand && guideView_.handPass) {
        guideView_.handPassTimer -= dt;
        if (guideView_.handPassTimer <= 0.0f) {
            guideView_.handPassTimer += kHandPassSeconds;
            guideView_.handPass();
        }
    }
}

void KitchenLayer::highlightSauceContainer() {
    auto found = parts_.containerByTopping.find(0);
    if (found == parts_.containerByTopping.end() || !found->second) return;
    found->second->showNameLabel();
    found->second->setOnTop(true);
}

void KitchenLayer::unhighlightSauceContainer() {
    auto found = parts_.containerByTopping.find(0);
    if (found == parts_.containerByTopping.end() || !found->second) return;
    found->second->hideNameLabel();
    found->second->setOnTop(false);
}

void KitchenLayer::highlightCheeseContainer() {
    auto found = parts_.containerByTopping.find(2);
    if (found == parts_.containerByTopping.end() || !found->second) return;
    found->second->showNameLabel();
    found->second->setOnTop(true);
}

void KitchenLayer::unhighlightCheeseContainer() {
    auto found = parts_.containerByTopping.find(2);
    if (found == parts_.containerByTopping.end() || !found->second) return;
    found->second->hideNameLabel();
    found->second->setOnTop(false);
}

void KitchenLayer::removeTutorialNode() {
    if (!guideView_.lesson) return;
    guideView_.lesson->removeFromParent();
    guideView_.lesson = nullptr;
    delegate->resetKitchenFlags();
}

void KitchenLayer::leaveKitchenModeOnce() {
    if (guideView_.kitchenModeLeft) return;
    guideView_.kitchenModeLeft = true;
    delegate->leaveKitchenMode();
}

void KitchenLayer::enterKitchenModeOnce() {
    if (!guideView_.kitchenModeLeft) return;
    guideView_.kitchenModeLeft = false;
    delegate->enterKitchenMode();
}
