// What each step of the day-1 guide shows (the dimmed kitchen with a cut-out, the pointing hands, the texts)
// and the one-time lessons of later days: pepperoni, half-and-half and the combo pizza.
#include <algorithm>

#include "core/I18nUtils.h"
#include "core/PlayerProfile.h"
#include "engine/actions/Actions.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/Scale9Sprite.h"
#include "kitchen/ZuzuzWarmer.h"
#include "game/orders/OrderSpecParser.h"
#include "quests/TutorialSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "game/GameManager.h"
#include "kitchen/KitchenLayer.h"
#include "kitchen/Zuzuz.h"
#include "kitchen/ZuzuzSpot.h"
#include "quests/TutorialHints.h"
#include "quests/TutorialOverlay.h"
#include "game/art/LowEndGpu.h"

namespace kitchen_tutorials_detail {

// Goes with the day-1 texts as the second argument of translate; the later lessons pass their own
// strings there.
constexpr const char* kDayOneComment = "Day 1 in-kitchen tutorial";
// Profile flag that keeps the combo lesson to one showing: checkOrderTutorials reads it as false
// when absent and sets it once the lesson starts.
constexpr const char* kComboSeenKey = "has_seen_combo_tutorial";
// Order among the scene's children, where the overlays go. kDemoZ and kPreviewZ order children of
// the kitchen layer, and kGlowZ a child of the pizza.
constexpr int kOverlayZ = 99;
constexpr int kDemoZ = 5;
constexpr int kPreviewZ = 3;
constexpr int kGlowZ = -1;
constexpr float kDoughHintDelay = 1.3f;
// The dough balls the guide points at, first the one nearest the spots.
constexpr int kDoughOrder[] = {5, 3, 1, 7, 4, 2, 0, 6};

// Gives null when the frame isn't in the cache, so callers have to test the result before using
// it.
engine::Sprite* sprite(const std::string& frame) {
    engine::SpriteFrame* found = engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(frame);
    return found ? engine::Sprite::createWithSpriteFrame(found) : nullptr;
}

engine::Vec2 middleOf(const engine::Rect& rect) { return engine::Vec2(rect.getMidX(), rect.getMidY()); }

// The node's rectangle on screen.
engine::Rect worldRect(engine::Node* space, const engine::Rect& rect) {
    // Converts two opposite corners, then sorts them, so a mirrored parent still gives a positive
    // size. Corners landing at (300, 200) and (100, 260) become origin (100, 200) and size 200 x
    // 60.
    const engine::Vec2 a = space->convertToWorldSpace(rect.origin);
    const engine::Vec2 b = space->convertToWorldSpace(rect.origin + engine::Vec2(rect.size.width, rect.size.height));
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

}  // namespace kitchen_tutorials_detail

// Returns the first visible ball in kDoughOrder, or null when none is left. The size check lets
// the kitchen hold fewer than eight balls: with six, index 5 is tried first while 7 and 6 are
// skipped.
engine::Sprite* KitchenLayer::findGuideDoughBall() const {
    namespace d = kitchen_tutorials_detail;
    for (int index : d::kDoughOrder)
        if (size_t(index) < parts_.dough.balls.size() && parts_.dough.balls[index] &&
            parts_.dough.balls[index]->isVisible())
            return parts_.dough.balls[index];
    return nullptr;
}

// Draws the hint for the current guide_.step and doesn't advance it. Old hints are cleared first,
// then the switch builds the new one from the helpers below; a step without a case, such as 12,
// only gets the clean-up.
void KitchenLayer::showHintStep() {
    namespace d = kitchen_tutorials_detail;
    const int step = guide_.step;
    guide_.shown.push_back(step);
    // Must run before the switch: step 3 highlights the sauce and cheese containers again, and
    // this clean-up would undo that if it came later.
    if (step >= 3) {
        guideHand_.remove();
        unhighlightSauceContainer();
        unhighlightCheeseContainer();
        removeTutorialNode();
    }
    engine::Scene* scene = getScene();
    // The day-1 overlay around a container, with its text and a hand tapping it.
    auto containerLesson = [this, scene](int toppingId, const std::string& text) {
        // These calls come before the container lookup, so the mode, banner and input change even
        // when there is no container to point at.
        leaveKitchenModeOnce();
        delegate->hideDialogBanner();
        delegate->unlockKitchenInput();
        // Uses find because operator[] would add an empty entry for an unknown topping.
        auto found = parts_.containerByTopping.find(toppingId);
        if (!scene || found == parts_.containerByTopping.end() || !found->second) return;
        ToppingContainer* container = found->second;
        const engine::Rect rect = d::worldRect(container->getParent(), container->getTouchRect());
        // The overlay is a child of the scene, so the centre goes from the container's parent to
        // world space and then to scene space, not to the kitchen's own coordinates.
        const engine::Vec2 centre = scene->convertToNodeSpace(d::middleOf(rect));
        TutorialOverlay* overlay = TutorialOverlay::create(centre, rect.size, nullptr);
        if (!overlay) return;
        scene->addChild(overlay, d::kOverlayZ);
        showTutorialBanner(overlay, text, DialogBannerPlace::KitchenWall);
        // A path of one point: the hand taps in place instead of dragging.
        showTutorialHandRepeat(overlay, {centre}, 0.0f);
        guideView_.lesson = overlay;
    };
    auto containerHand = [this](int toppingId) {
        enterKitchenModeOnce();
        auto found = parts_.containerByTopping.find(toppingId);
        if (found == parts_.containerByTopping.end() || !found->second) return;
        ToppingContainer* container = found->second;
        // Here the hand gets kitchen coordinates, unlike the overlay in containerLesson. Passing
        // the same point as start and end keeps it over the container.
        const engine::Vec2 centre =
            convertToNodeSpace(container->getParent()->convertToWorldSpace(d::middleOf(container->getTouchRect())));
        guideHand_.show(false, 30, centre, centre, -1, -1);
    };
    // The brushing demonstration on the pizza of the first spot, with the painted preview.
    auto brushing = [this](int toppingId, const std::string& previewFrame) {
        ZuzuzSpot* spot = parts_.zuzuzSpots.empty() ? nullptr : parts_.zuzuzSpots.front();
        Zuzuz* pizza = spot ? spot->zuzuz : nullptr;
        if (!pizza) return;
        const engine::Vec2 centre = pizza->getPosition();
        // The stroke covers 85% of the scaled radius to each side of the centre, so it stays
        // inside the edge. With radius 100 and scale 0.8 the reach is 68.
        const float reach = 0.85f * pizza->radius * pizza->getScale();
        // Both are references to pointers held by guideHand_, so the assignments below change the
        // hand's own state. They are nulled before anything new is made; otherwise a low-end GPU
        // or a missing frame would leave them pointing at the removed preview.
        engine::Node*& demo = guideHand_.previewFor(toppingId);
        engine::Node*& stencil = guideHand_.stencilFor(toppingId);
        if (demo) demo->removeFromParent();
        demo = nullptr;
        stencil = nullptr;
        // On a low-end GPU the clipped preview is left out, but the hand still makes its brushing
        // stroke.
        if (!isLowEndGpu()) {
            if (engine::Sprite* preview = d::sprite(previewFrame)) {
                // The stencil starts empty, and the clip isn't inverted, so none of the preview
                // shows until something is drawn into the stencil.
                stencil = engine::Node::create();
                auto* clip = engine::ClippingNode::create(stencil);
                clip->setAlphaThreshold(0.05f);
                preview->setOpacity(96);
                clip->addChild(preview);
                // The clip takes the pizza's position and scale, which lets the preview stay at
                // the clip's origin and still cover the pizza.
                clip->setPosition(centre);
                clip->setScale(pizza->getScale());
                clip->setName("guidePreview");
                addChild(clip, d::kPreviewZ);
                demo = clip;
            }
        }
        guideHand_.show(true, toppingId, centre + engine::Vec2(-reach, 0), centre + engine::Vec2(reach, 0), -1, -1);
    };
    auto pizzaAt = [this](int stage) -> Zuzuz* {
        // The first pizza in list order wins when several are at the same stage; null means there
        // is none.
        for (Zuzuz* pizza : pizzas)
            if (pizza->stage == stage) return pizza;
        return nullptr;
    };

    switch (step) {
    case 1:
        // The step can change during the delay, so showDoughHint checks it again before it shows
        // anything. Step 2 works the same way with showDoughHintAgain.
        runAction(engine::Sequence::create(engine::DelayTime::create(d::kDoughHintDelay),
                                           engine::CallFunc::create([this] { showDoughHint(); }), nullptr));
        break;
    case 2:
        runAction(engine::Sequence::create(engine::DelayTime::create(d::kDoughHintDelay),
                                           engine::CallFunc::create([this] { showDoughHintAgain(); }), nullptr));
        break;
    case 3: {
        const std::string text =
            I18N::translate("A regular pizza contains two ingredients:\nSauce and Cheese.", d::kDayOneComment);
        // Starts a two-page lesson: the first tap opens showCostLesson, and the tap after that
        // ends in finishTapLesson.
        showTapOverlay(kTapDelay, [this] { showCostLesson(); });
        highlightSauceContainer();
        highlightCheeseContainer();
        leaveKitchenModeOnce();
        delegate->showDialogBanner(text);
        break;
    }
    // Steps 4 to 6 go through explaining, pointing and brushing for topping 0; steps 7 to 9 repeat
    // the same three for topping 2.
    case 4: containerLesson(0, I18N::translate("Let's put sauce on the pizza.", d::kDayOneComment)); break;
    case 5: containerHand(0); break;
    case 6: brushing(0, "Zuzuz_Uncooked_tms"); break;
    case 7: containerLesson(2, I18N::translate("Let's do the same for cheese.", d::kDayOneComment)); break;
    case 8: containerHand(2); break;
    case 9: brushing(2, "Zuzuz_Uncooked_Cheese"); break;
    case 10:
        guideHand_.remove();
        enterKitchenModeOnce();
        updateGuidedHint();
        break;
    case 11: {
        Zuzuz* pizza = pizzaAt(2);
        if (!pizza) break;
        const engine::Rect rect = getSpotRect(pizza->spot);
        // Starts the drag 56% of the way across and up the spot: a 200 x 100 rectangle at (100,
        // 50) gives (212, 106). A rectangle without width falls back to the pizza's own position.
        const engine::Vec2 from = rect.size.width > 0 ? engine::Vec2(rect.getMinX() + 0.56f * rect.size.width,
                                                                     rect.getMinY() + 0.56f * rect.size.height)
                                                      : pizza->getPosition();
        guideHand_.show(false, 30, from, getStationPosition(3, nullptr), -1, -1);
        if (guideView_.glow) {
            // The old glow pulses forever, so that action has to stop before the fade or the two
            // would both drive its opacity. It then removes itself, and clearing the pointer frees
            // the slot for the new glow.
            guideView_.glow->stopAllActions();
            guideView_.glow->runAction(
                engine::Sequence::create(engine::FadeOut::create(0.5f), engine::RemoveSelf::create(), nullptr));
            guideView_.glow = nullptr;
        }
        if ((guideView_.glow = d::sprite("pizzaboard_glow"))) {
            // Half the content size is the pizza's centre in its own coordinates, which a child's
            // position needs.
            guideView_.glow->setPosition(engine::Vec2(pizza->getContentSize().width, pizza->getContentSize().height) *
                                         0.5f);
            // One pulse lasts 1.5 seconds, half fading out and half fading in, and repeats until
            // the glow is stopped or removed.
            guideView_.glow->runAction(engine::RepeatForever::create(
                engine::Sequence::create(engine::EaseSineInOut::create(engine::FadeOut::create(0.75f)),
                                         engine::EaseSineInOut::create(engine::FadeIn::create(0.75f)), nullptr)));
            pizza->addChild(guideView_.glow, d::kGlowZ);
        }
        break;
    }
    case 13: guideHand_.show(false, 30, getStationPosition(5, nullptr), getStationPosition(6, nullptr), -1, -1); break;
    case 14:
        if (parts_.cutter) {
            // The stroke runs along the middle half of the box's diagonal, from lower left to
            // upper right. A 200 x 80 box gives an offset of (50, 20) to each side of the middle.
            const engine::Rect box = parts_.cutter->getBoundingBox();
            const engine::Vec2 offset(0.25f * box.size.width, 0.25f * box.size.height);
            guideHand_.show(false, 30, d::middleOf(box) - offset, d::middleOf(box) + offset, -1, -1);
        }
        break;
    case 15: guideHand_.show(false, 30, getStationPosition(6, nullptr), getStationPosition(7, nullptr), -1, -1); break;
    default: break;
    }
    // The glow belongs to step 11. Later steps drop it at once without a fade, including those the
    // switch has no case for.
    if (step >= 12 && guideView_.glow) {
        guideView_.glow->removeFromParent();
        guideView_.glow = nullptr;
    }
}

void KitchenLayer::showDoughHint() {
    namespace d = kitchen_tutorials_detail;
    // Runs from a delayed action, so a player who has already moved on must not get the old hint.
    if (guide_.step != 1) return;
    leaveKitchenModeOnce();
    delegate->unlockKitchenInput();
    engine::Scene* scene = getScene();
    if (!scene || !parts_.dough.container) return;
    const engine::Rect rect =
        d::worldRect(parts_.dough.container->getParent(), parts_.dough.container->getBoundingBox());
    const engine::Vec2 centre = scene->convertToNodeSpace(d::middleOf(rect));
    TutorialOverlay* overlay = TutorialOverlay::create(centre, rect.size, nullptr);
    if (!overlay) return;
    overlay->setName("doughHint");
    scene->addChild(overlay, d::kOverlayZ);
    showTutorialBanner(overlay, I18N::translate("First, let's spread the dough.", d::kDayOneComment),
                       DialogBannerPlace::KitchenWall);
    // Has to come before the assignment below: at this point guideView_.lesson still holds the
    // previous lesson, not the new overlay.
    removeTutorialNode();
    guideView_.lesson = overlay;
    engine::Sprite* ball = findGuideDoughBall();
    ZuzuzSpot* spot = findFreeSpot();
    // The drag needs both a ball to start from and a free spot to end on. Without either, the
    // overlay and its text still show, only without the hand.
    if (ball && spot) {
        // The ball's position is relative to its parent, so it goes through world space to reach
        // kitchen coordinates.
        const engine::Vec2 from = convertToNodeSpace(ball->getParent()->convertToWorldSpace(ball->getPosition()));
        guideHand_.show(false, 30, from, d::middleOf(getSpotRect(spot)), -1, -1);
    }
}

// A lighter reminder for step 2: it repeats the drag from ball to free spot but brings no overlay
// or banner.
void KitchenLayer::showDoughHintAgain() {
    namespace d = kitchen_tutorials_detail;
    if (guide_.step != 2) return;
    leaveKitchenModeOnce();
    engine::Sprite* ball = findGuideDoughBall();
    ZuzuzSpot* spot = findFreeSpot();
    if (ball && spot) {
        const engine::Vec2 from = convertToNodeSpace(ball->getParent()->convertToWorldSpace(ball->getPosition()));
        guideHand_.show(false, 30, from, d::middleOf(getSpotRect(spot)), -1, -1);
    }
}

// Second page of the step 3 lesson. The meters and the arrow shown here stay up until the next
// tap, when finishTapLesson hides them.
void KitchenLayer::showCostLesson() {
    namespace d = kitchen_tutorials_detail;
    removeTutorialNode();
    showTapOverlay(kTapDelay, [this] { finishTapLesson(); });
    delegate->showDialogBanner(
        I18N::translate("Ingredients cost money. Make sure you don't over sauce or over cheese your pizza. Just put "
                        "enough to cover the pizza.",
                        d::kDayOneComment));
    delegate->showMoneyMeter();
    delegate->showCoinMeter();
    delegate->showRedArrow();
}

// Shared ending of the step 3, pepperoni, half-and-half and combo lessons. It undoes whatever any
// of them may have put up, so it also hides meters that the lesson in question never showed. A new
// lesson that shows something more needs its clean-up here.
void KitchenLayer::finishTapLesson() {
    removeTapOverlay();
    removeTutorialNode();
    unhighlightSauceContainer();
    unhighlightCheeseContainer();
    delegate->hideDialogBanner();
    delegate->hideMoneyMeter();
    delegate->hideCoinMeter();
    delegate->hideRedArrow();
    enterKitchenModeOnce();
    updateGuidedHint();
}

void KitchenLayer::startPepperoniTutorial() {
    // Cleared when the lesson starts, not when the player taps it away.
    pepperoniTutorialPending = false;
    showTapOverlay(kLongTapDelay, [this] { finishTapLesson(); });
    leaveKitchenModeOnce();
    delegate->showDialogBanner(I18N::translate(
        "Adding toppings is easy! You just need 18 of them: 12 outside and 6 inside. This also applies to all "
        "future toppings!",
        "pepperoni in-kitchen tutorial"));
}

namespace kitchen_tutorials_detail {

// One move of a demonstration pizza: wait, then what to do to it.
struct DemoMove {
    // Seconds since the previous move, not since the start of the demonstration.
    float wait;
    int kind;  // 0 sauce or cheese, 1 a handful, 2 the cut
    // The cut reads neither topping nor area, so the move tables put zeros in both.
    int topping;
    int area;
};

// The demonstration board with a bare raw pizza in the middle of the screen, playing the moves in turn.
engine::Node* playDemonstration(KitchenLayer* kitchen, const std::string& boardFrame,
                                const std::vector<DemoMove>& moves) {
    engine::Sprite* board = sprite(boardFrame);
    // Without the board picture a plain node takes its place, so the demonstration still plays,
    // only without a background.
    engine::Node* holder = board ? static_cast<engine::Node*>(board) : engine::Node::create();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // Chosen in screen terms, halfway across and 60% up, then converted so that a shifted or
    // scaled kitchen doesn't move it. On a 1000 x 800 view that is (500, 480).
    holder->setPosition(kitchen->convertToNodeSpace(engine::Vec2(0.5f * visible.width, 0.6f * visible.height)));
    holder->setScale(0.8f);
    holder->setName("demoBoard");
    kitchen->addChild(holder, kDemoZ);
    Zuzuz* pizza = Zuzuz::createFromCodes(false, "[none, 0]", "");
    // Even without a pizza the holder is returned, since it is already on the kitchen and the
    // caller must keep it to remove it later.
    if (!pizza) return holder;
    pizza->setPosition(engine::Vec2(holder->getContentSize().width, holder->getContentSize().height) * 0.5f);
    holder->addChild(pizza);
    std::vector<engine::FiniteTimeAction*> steps;
    for (const DemoMove& move : moves) {
        steps.push_back(engine::DelayTime::create(move.wait));
        // The move is copied because the table is gone by the time the callback runs. The plain
        // pizza pointer relies on the pizza staying a child of the holder, which is the node that
        // runs these actions.
        steps.push_back(engine::CallFunc::create([pizza, move] {
            if (move.kind == 0) pizza->spreadSauceOrCheese(move.topping, move.area, true, false);
            else if (move.kind == 1) pizza->addToppingHandful(move.topping, move.area, true, false);
            else pizza->autoCut(6);
        }));
    }
    holder->runAction(engine::Sequence::create(steps));
    return holder;
}

}  // namespace kitchen_tutorials_detail

void KitchenLayer::startHalfHalfTutorial() {
    namespace d = kitchen_tutorials_detail;
    halfHalfTutorialPending = false;
    showTapOverlay(kTapDelay, [this] { finishTapLesson(); });
    leaveKitchenModeOnce();
    delegate->showDialogBanner(I18N::translate(
        "Half cheese half pepperoni means half cheese pizza and half pepperoni pizza. Don\u2019t forget the sauce "
        "and cheese on both sides!",
        "Day 4 half and half in-kitchen tutorial"));
    removeTutorialNode();
    // The waits add up: topping 38 lands at 0.5 and 1.0 s, topping 2 at 1.75 and 2.25 s, one
    // handful of topping 3 at 3.0 s, and the cut comes at 4.5 s. Only area 2 gets the handful,
    // which makes the pizza half and half.
    guideView_.lesson = d::playDemonstration(
        this, skins_.zuzuzBoardSpriteName(),
        {{0.5f, 0, 38, 1}, {0.5f, 0, 38, 0}, {0.75f, 0, 2, 1}, {0.5f, 0, 2, 0}, {0.75f, 1, 3, 2}, {1.5f, 2, 0, 0}});
}

void KitchenLayer::startComboTutorial() {
    namespace d = kitchen_tutorials_detail;
    showTapOverlay(kTapDelay, [this] { finishTapLesson(); });
    leaveKitchenModeOnce();
    delegate->showDialogBanner(I18N::translate(
        "A pepperoni and sausage pizza has pepperoni and sausage on BOTH sides, not half pepperoni and half sausage.",
        "Combo pizza tutorial"));
    removeTutorialNode();
    // Begins like the half-and-half table, but toppings 3 and 4 each go on both area 2 and area 3,
    // which is the point of the text. The handfuls land at 3.0, 3.925, 5.675 and 6.6 s, and the
    // cut follows at 8.1 s.
    guideView_.lesson = d::playDemonstration(this, skins_.zuzuzBoardSpriteName(),
                                             {{0.5f, 0, 38, 1},
                                              {0.5f, 0, 38, 0},
                                              {0.75f, 0, 2, 1},
                                              {0.5f, 0, 2, 0},
                                              {0.75f, 1, 3, 2},
                                              {0.925f, 1, 3, 3},
                                              {1.75f, 1, 4, 2},
                                              {0.925f, 1, 4, 3},
                                              {1.5f, 2, 0, 0}});
}

void KitchenLayer::checkOrderTutorials() {
    namespace d = kitchen_tutorials_detail;
    PlayerProfile* profile = PlayerProfile::getInstance();
    // Waits for a lone order with an empty second half, that is, one whose pizza isn't split.
    if (!profile->getBool(d::kComboSeenKey, false) && orders.size() == 1 && orders.front().secondHalf.empty()) {
        const std::vector<int32_t>& toppings = orders.front().firstHalf;
        auto has = [&toppings](int32_t id) {
            return std::find(toppings.begin(), toppings.end(), id) != toppings.end();
        };
        // Four entries and four different ids found means exactly this set, in any order. A list
        // of 38, 2, 3, 3 has the right length but fails on 4.
        if (toppings.size() == 4 && has(2) && has(38) && has(3) && has(4)) {
            startComboTutorial();
            profile->setBool(d::kComboSeenKey, true, false);
        }
    }
    // Runs on every call, whether or not the combo lesson has just started.
    offerVialPrompt();
}

// ---- the delivery-app lesson: a prepared pizza goes into the warmer under a spotlight ----

void KitchenLayer::startDuvireTutorial() {
    namespace d = kitchen_tutorials_detail;
    // The same codes make both the order and the pizza, so the prepared pizza matches what was
    // ordered.
    const std::string codes = "[sa, ch, pe, 6]";
    setCurrentOrder(parseOrderSpec(codes), false, false, true);
    Zuzuz* pizza = Zuzuz::createFromCodes(true, codes, "");
    if (!pizza) return;
    pizza->setScale(parts_.kitchenScale);
    // The stage and the station position below go together: the pizza enters at 6 without passing
    // through the earlier ones.
    pizza->setStage(6);
    pizza->setPosition(getStationPosition(6, nullptr));
    pizza->setName("duvirePizza");
    pizzas.push_back(pizza);
    addChild(pizza, 2);
    // Keeps the pizza object alive until the tap. It may have left the kitchen by then, so the
    // callback also looks for it in pizzas before going on.
    engine::RefPtr<Zuzuz> held(pizza);
    showTapOverlay(kTapDelay, [this, held] {
        removeTapOverlay();
        delegate->hideDialogBanner();
        if (std::find(pizzas.begin(), pizzas.end(), held.get()) != pizzas.end()) showWarmerSpotlight(held.get());
    });
    leaveKitchenModeOnce();
    delegate->showDialogBanner(
        I18N::translate("Great! Let's skip to the exciting part. Try dragging the prepared pizza into the warmer now.",
                        "Duvire tutorial"));
}

// Dims the kitchen except for the warmer and the pizza, then slides the pizza, its cut-out and the
// whole layer together for two seconds. The pizza enters the warmer at the end of its own move,
// and the tap hint follows the cut-out's action.
void KitchenLayer::showWarmerSpotlight(Zuzuz* pizza) {
    namespace d = kitchen_tutorials_detail;
    if (!parts_.warmer || !pizza) return;
    createSpotlightOverlay();
    // Valid only after createSpotlightOverlay, which has just made a new clipping node with an
    // empty stencil. Shapes added to it become holes in the dimming.
    engine::Node* stencil = guideView_.spotlight->getStencil();
    const engine::Rect warmerBox = parts_.warmer->getBoundingBox();
    if (auto* frame = engine::ui::Scale9Sprite::createWithSpriteFrameName(TutorialOverlay::kRectangleFrame)) {
        frame->setPreferredSize(parts_.warmer->getContentSize() * parts_.kitchenScale);
        frame->setPosition(d::middleOf(warmerBox));
        stencil->addChild(frame);
    }
    engine::Sprite* circle = d::sprite(TutorialOverlay::kCircleFrame);
    if (circle && circle->getContentSize().width > 0) {
        // Makes the hole 1.2 times the pizza's scaled radius. For radius 100, scale 0.8 and a
        // circle picture 64 wide, the scale is 96 / 32 = 3. The width test above also prevents a
        // division by zero.
        circle->setScale(1.2f * pizza->getScale() * pizza->radius / (0.5f * circle->getContentSize().width));
        circle->setPosition(pizza->getPosition());
        stencil->addChild(circle);
    }
    if (engine::Sprite* hand = d::sprite("ui/tutorialhand")) {
        hand->setAnchorPoint(engine::Vec2(0.11f, 0.89f));
        hand->setOpacity(0);
        // The hand is a child of the pizza, which lies below the dimming; the global order lifts
        // it above.
        hand->setGlobalZOrder(500.0f);
        pizza->addChild(hand);
        hand->runAction(engine::Sequence::create(engine::FadeIn::create(0.2f), engine::DelayTime::create(1.6f),
                                                 engine::FadeOut::create(0.2f), engine::RemoveSelf::create(), nullptr));
    }
    if (engine::Node* window = getParent()) {
        // Slides the layer until the warmer's right edge meets the window's right edge. With a
        // window 1000 wide, the edge at 1500 and scale 1, x becomes -500.
        const float x = window->getContentSize().width - warmerBox.getMaxX() * getScaleX();
        runAction(engine::EaseSineInOut::create(engine::MoveTo::create(2.0f, engine::Vec2(x, getPositionY()))));
    }
    const engine::Vec2 inWarmer(
        warmerBox.getMidX(),
        warmerBox.getMinY() + 0.75f * parts_.warmer->getContentSize().height * parts_.kitchenScale);
    engine::RefPtr<Zuzuz> held(pizza);
    pizza->runAction(engine::Sequence::create(
        engine::EaseSineInOut::create(engine::MoveTo::create(2.0f, inWarmer)), engine::CallFunc::create([this, held] {
            // The pizza leaves the kitchen list only once the warmer has accepted it. If it is
            // refused, the list and activeZuzuz stay as they were.
            if (!parts_.warmer || !parts_.warmer->addZuzuz(held.get(), 0.0f)) return;
            pizzas.erase(std::remove(pizzas.begin(), pizzas.end(), held.get()), pizzas.end());
            activeZuzuz = nullptr;
            dropDeliveryBox(held.get());
        }),
        nullptr));
    if (circle) {
        const engine::Vec2 target = convertToNodeSpace(parts_.warmer->convertToWorldSpace(engine::Vec2(
            0.5f * parts_.warmer->getContentSize().width, 0.75f * parts_.warmer->getContentSize().height)));
        // Uses the pizza's duration and easing so that the hole stays with it on the way. The hint
        // comes 4.25 seconds after the start, which leaves time for the pizza to go in.
        circle->runAction(engine::Sequence::create(engine::EaseSineInOut::create(engine::MoveTo::create(2.0f, target)),
                                                   engine::DelayTime::create(2.25f),
                                                   engine::CallFunc::create([this] { showWarmerTapHint(); }), nullptr));
    } else {
        // With no circle there is no action to carry the delay, so the hint appears right away.
        showWarmerTapHint();
    }
}

void KitchenLayer::createSpotlightOverlay() {
    kitchenHidden = true;
    if (guideView_.spotlight) guideView_.spotlight->removeFromParent();
    guideView_.spotlight = engine::ClippingNode::create(engine::Node::create());
    // Inverted, so the dimming is drawn everywhere except where the stencil has shapes.
    guideView_.spotlight->setInverted(true);
    guideView_.spotlight->setAlphaThreshold(0.0f);
    guideView_.spotlight->setName("spotlightOverlay");
    addChild(guideView_.spotlight, 4);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Size content = getContentSize();
    // One visible width wider than the layer and shifted left by half of that, so the screen stays
    // covered while the kitchen slides. A view of 1000 and a layer of 2000 give a sheet from -500
    // to 2500.
    engine::LayerColor* dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, 128), visible.width + content.width,
                                                         visible.height + content.height);
    dim->setPosition(engine::Vec2(-0.5f * visible.width, 0));
    guideView_.spotlight->addChild(dim);
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Claiming each touch, together with swallowing, keeps it from listeners below the dimming.
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    listener->onTouchEnded = [this](engine::Touch*, engine::Event*) {
        // Until the tutorial reaches step 9, taps are swallowed without effect. From then on a tap
        // anywhere on the dimming opens the warmer, because the position isn't tested.
        if (TutorialSystem::getInstance()->step != 9 || !guideView_.spotlight) return;
        guide_.guided = false;
        kitchenHidden = false;
        guideHand_.remove();
        delegate->hideDialogBanner();
        guideView_.spotlight->removeFromParent();
        guideView_.spotlight = nullptr;
        openWarmerInventory();
    };
    // Tied to the dim layer, so the listener goes away when the spotlight is removed.
    dim->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, dim);
}

void KitchenLayer::showWarmerTapHint() {
    namespace d = kitchen_tutorials_detail;
    delegate->showDialogBanner(
        I18N::translate("Tap on the warmer to view the pizzas that are currently stored inside.", "Duvire tutorial"));
    // Stays set until the tap handler of the spotlight clears it.
    guide_.guided = true;
    if (parts_.warmer) {
        const engine::Vec2 centre = d::middleOf(parts_.warmer->getBoundingBox());
        guideHand_.show(false, 30, centre, centre, -1, -1);
    }
    // Moves the tutorial on only after the banner and hand are up; the spotlight's tap handler
    // depends on this step number.
    TutorialSystem::getInstance()->nextStep();
}
