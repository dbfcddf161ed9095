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
// The piece count that sauce and cheese are both measured against.
constexpr int kExpectedPieces = 40;

// Wall-clock time, so it jumps when the system clock is changed.
int64_t nowMillis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

engine::FiniteTimeAction* glideTo(float seconds, float x, float y) {
    return engine::EaseSineInOut::create(engine::MoveTo::create(seconds, engine::Vec2(x, y)));
}

}  // namespace kitchen_guide_detail

void KitchenLayer::setOrderActive(bool guided) {
    // A new order starts with a clean kitchen: nothing of the last order's guide stays, and its pizza is
    // checked afresh.
    guideHand_.remove();
    removeTutorialNode();
    // removeTapOverlay also clears kitchenHidden, so it is called just when an overlay is really
    // up.
    if (guideHand_.hasTapOverlay()) removeTapOverlay();
    unhighlightSauceContainer();
    unhighlightCheeseContainer();
    enterKitchenModeOnce();
    // Comes after the clean-up and before the pizzas get their flag, so the hint at the end is
    // worked out from the new order's state.
    guide_.startOrder(guided);
    for (Zuzuz* pizza : pizzas) {
        pizza->guided = guided;
        // The stage stays the same; repeating it makes setStage do its work again under the new
        // guided flag.
        pizza->setStage(pizza->stage);
    }
    updateGuidedHint();
}

// Gives the guide's rule a plain snapshot of the pizzas, their stage and number of cuts, and moves
// just when the answer differs from the present step. Calling it repeatedly therefore does not
// restart a step's glide or log its funnel point again.
void KitchenLayer::updateGuidedHint() {
    // A tap overlay waits for its tap: the guide moves on from there.
    if (guide_.step == kNoHint || guideHand_.hasTapOverlay()) return;
    std::vector<GuidePizza> seen;
    seen.reserve(pizzas.size());
    for (const Zuzuz* pizza : pizzas) seen.push_back({pizza->stage, pizza->cuts.size()});
    const int step = guide_.next(seen, selectedToppingId);
    if (step != guide_.step) moveToHintStep(step);
}

void KitchenLayer::moveToHintStep(int step) {
    namespace d = kitchen_guide_detail;
    guide_.enter(step);
    // A point of 0 means the step has none, and nothing is logged.
    if (const int point = guide_funnel::pointOf(step)) Analytics::getInstance()->logFunnelPoint(point);
    engine::Node* parent = getParent();
    const float parentWidth = parent ? parent->getContentSize().width : 0.0f;
    if (step == 14 && guide_.guided && delegate->canShowKitchenHints()) guideView_.hintTime = d::nowMillis();
    if (step == 15 && parent) {
        float trashHalf = 0.0f;
        if (!parts_.trashCanParts.empty() && parts_.trashCanParts.front())
            trashHalf = parts_.trashCanParts.front()->getBoundingBox().size.width;
        // Moves the view so that the boxing area and 0.8 of the trash can's width end at the
        // parent's right edge. With a parent 1000 wide, a right edge at 1500, a can 100 wide and
        // scale 1, x is 1000 - 1580 = -580, which clampViewX may still limit.
        const float x = parentWidth - (parts_.boxingRect.getMaxX() + 0.8f * trashHalf) * getScaleX();
        runAction(d::glideTo(1.0f, clampViewX(x), getPositionY()));
    }
    if (step == 12) {
        // The same sum for the cutting table's right edge, but gliding for four seconds instead of
        // one.
        if (parent)
            runAction(
                d::glideTo(4.0f, clampViewX(parentWidth - parts_.cuttingRect.getMaxX() * getScaleX()), getPositionY()));
        if (parts_.oven.button)
            if (engine::Node* arrow = parts_.oven.button->getChildByName("redArrow")) arrow->setVisible(true);
    }
    showHintStep();
}

// Rates the sauce or cheese in hand into a temporary entry, so the check adds nothing to the
// order's score. Once a topping is marked as done it is not measured again in this guide.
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
    // Low figures are good, and both must pass: 6.0 and 3.0 count as covered, 4.0 and 6.5 do not.
    // A missing line counts as not covered.
    if (!amount || !spread || amount->value > d::kCoveredFigure || spread->value > d::kCoveredFigure) return;
    if (sauce) {
        // The guide is told about the coverage even when no hint is showing; just the move to the
        // next step is left out then.
        const int step = guide_.sauceCovered();
        if (guide_.step != kNoHint) moveToHintStep(step);
    } else {
        guide_.cheeseDone = true;
        if (guide_.step != kNoHint) moveToHintStep(10);
    }
}

// A table without this container is left as it is.
void KitchenLayer::highlightSauceContainer() {
    auto found = parts_.containerByTopping.find(0);
    if (found == parts_.containerByTopping.end() || !found->second) return;
    found->second->showNameLabel();
    found->second->setOnTop(true);
}

// Undoes both parts of the highlight. setOrderActive calls it without asking whether one is on.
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

// The scene's flags are reset just when a lesson was really open, so calling this without one has
// no effect.
void KitchenLayer::removeTutorialNode() {
    if (!guideView_.lesson) return;
    guideView_.lesson->removeFromParent();
    guideView_.lesson = nullptr;
    delegate->resetKitchenFlags();
}

// kitchenModeLeft pairs this with enterKitchenModeOnce: the scene gets one leave and one enter,
// however often either is called in a row. The flag changes before the delegate is called, so a
// call back into here does not repeat it.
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

// The overlay and kitchenHidden go together. Taking the overlay off through guideHand_ alone would
// leave the kitchen marked as hidden.
void KitchenLayer::showTapOverlay(float delay, std::function<void()> onTap) {
    kitchenHidden = true;
    guideHand_.showTapOverlay(delay, std::move(onTap));
}

void KitchenLayer::removeTapOverlay() {
    guideHand_.removeTapOverlay();
    kitchenHidden = false;
}
