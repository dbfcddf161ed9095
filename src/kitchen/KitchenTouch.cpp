// The kitchen's own touches (the mouse's left button at the desk): a press picks up a dough ball, a pizza or the
// cutter, or tops a pizza with the selected topping; a drag brushes sauce and cheese, swings the cutter or
// carries what was picked up; a release places a piece, cuts, or drops the carried thing where it lands: on a
// pizza spot, into the oven, on the cutting or boxing table, into the warmer or into the trash can.
// Selecting a topping goes through the containers (the topping choice) and only shows up here as
// selectedToppingId.
#include <sys/time.h>

#include <algorithm>
#include <cmath>

#include "core/AudioManager.h"
#include "core/I18nUtils.h"
#include "core/PlayerProfile.h"
#include "core/ToppingInfo.h"
#include "engine/actions/Actions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/Sprite.h"
#include "game/GameManager.h"
#include "decor/LaserCutter.h"
#include "kitchen/KitchenLayer.h"
#include "kitchen/Zuzuz.h"
#include "kitchen/ZuzuzSpot.h"
#include "kitchen/ZuzuzWarmer.h"
#include "game/net/Analytics.h"
#include "game/quests/QuestManager.h"
#include "ui/AdvButton.h"
#include "core/ScreenHelpers.h"
#include "ui/FloatingTextLayer.h"
#include "game/seasons/EventTaskTracker.h"
#include "core/CSVManager.h"
#include "game/upgrades/PlayerUpgrades.h"

namespace kitchen_touch_detail {

// Child tags on a pizza: its board, and the hint marker of the guided orders.
constexpr int kBoardTag = 10;
constexpr int kHintMarkerTag = 11;
// Stations (a pizza's stage).
constexpr int kMaking = 0;
constexpr int kThrownAway = 1;
// The same stage that selectTopping checks as a plain 2 before it shows a helper line.
constexpr int kOnSpot = 2;
// The numbers 3 to 6 follow a pizza's way from the oven entry to the cutting table. dropZuzuz
// compares stages as ranges, so their order has to stay.
constexpr int kOvenEntry = 3;
constexpr int kInOven = 4;
constexpr int kOvenExit = 5;
constexpr int kCutting = 6;
constexpr int kBoxing = 7;
// A piece topping needs a drag this many drag thresholds long before the press stops being a tap.
constexpr float kPieceTapSlack = 5.0f;
// The glide of a pizza to its place.
constexpr float kGlideSeconds = 0.35f;
// A pizza pressed within this share of its radius is being topped.
constexpr float kToppingReach = 0.9f;
// A buddy lays this many units with one press.
constexpr int kBuddyUnits = 9;
// Daily quests the kitchen books by topping group, and for a cut.
constexpr int32_t kMeatQuest = 10;
constexpr int32_t kVeggieQuest = 11;
constexpr int32_t kFruitQuest = 20;
constexpr int32_t kSeafoodQuest = 19;
constexpr int32_t kCutQuest = 6;

std::string bakeFirstMessage() {
    return I18N::translate("Bake the pizza first!",
                           "Message shown when a raw pizza is dropped on the cutting or the boxing table.");
}
constexpr int kMeatGroup = 34;
constexpr int kFruitGroup = 35;
constexpr int kVeggieGroup = 36;
constexpr int kSeafoodGroup = 40;
// Generic-event task kinds: a topping placed, a dough laid.
constexpr int kToppingTask = 10;
constexpr int kDoughTask = 13;
// The day-1 first customer's visit, whose steps the first-play funnel follows. The counter keeps a visit's id
// from the visit table in the visit's second text; the dialogue id is another name ("new_d1_1st_customer").
constexpr const char* kFirstDayVisit = "New D1 1st Customer";
bool isFirstDayVisit(const CustomerVisit& visit) { return visit.auxText == kFirstDayVisit; }
// The guided hint steps the touches look at.
constexpr int kHintOvenEntry = 12;
constexpr int kHintCut = 14;
// A warmer that took a pizza stays busy this long.
constexpr float kWarmerBusySeconds = 2.25f;

bool isZuzuz(engine::Node* node) { return dynamic_cast<Zuzuz*>(node) != nullptr; }

float degrees(float radians) { return radians * 180.0f / float(M_PI); }

KitchenTimeValue now() {
    timeval time{};
    gettimeofday(&time, nullptr);
    return {int64_t(time.tv_sec), int64_t(time.tv_usec)};
}

// The pizza's centre distance and reach in layer space.
float reachOf(const Zuzuz* pizza) { return pizza->getScale() * pizza->radius; }

// Picking up a ball or pizza lifts it by 2 and letting go lowers it by the same amount; the two
// have to match, or it would climb a little with each drag.
void raise(engine::Node* node, int by) { node->setLocalZOrder(node->getLocalZOrder() + by); }

constexpr float kPi = 3.14159265f;
// The laser's handle, in the laser beam's own space: a bar 4k wide and 2k high just under the beam, k being
// 0.164 of the beam's height.
constexpr float kHandleUnit = 0.164f;
constexpr float kHandleDrop = 0.1931f;
// For a beam 100 wide and 200 high, k is 32.8: the handle runs from x 17.2 to 148.4 and from y
// -71.42 to -5.82. It reaches k to the left of the beam's middle and 3k to the right.
bool laserHandleHolds(const LaserCutter* cutter, const engine::Vec2& world) {
    const engine::Sprite* beam = cutter ? cutter->getLaser() : nullptr;
    if (!beam) return false;
    const engine::Size size = beam->getContentSize();
    const float k = kHandleUnit * size.height;
    const engine::Rect handle(0.5f * size.width - k, -kHandleDrop * size.height - k, 4 * k, 2 * k);
    return handle.containsPoint(beam->convertToNodeSpace(world));
}

}  // namespace kitchen_touch_detail

void KitchenLayer::onEnter() {
    engine::Layer::onEnter();
    // A layer can enter a scene more than once; without this check its listeners would be added
    // again and each touch handled twice.
    if (touchListener) return;
    touchListener = engine::EventListenerTouchOneByOne::create();
    // A touch that onTouchBegan accepts goes no further; one it turns down with false is left for
    // others.
    touchListener->setSwallowTouches(true);
    touchListener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onTouchBegan(touch, event);
    };
    touchListener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) { onTouchMoved(touch, event); };
    touchListener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); };
    // A cancelled touch ends like a released one, so nothing carried is left hanging in the air.
    touchListener->onTouchCancelled = [this](engine::Touch* touch, engine::Event* event) {
        onTouchEnded(touch, event);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener, this);
    // Key 0 sends a dough ball to the first free spot (with Shift, a wheat one).
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](engine::EventKeyboard::KeyCode key, engine::Event*) {
        if (key == engine::EventKeyboard::KeyCode::KEY_0) sendDoughByKey();
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
}

// Decides what a press means, in a fixed order: undo on a pizza, a dough ball, the cutter, then
// grabbing or topping a pizza. The first match claims the touch, and the later handlers go by what
// is left in heldNode or activeZuzuz.
bool KitchenLayer::onTouchBegan(engine::Touch* touch, engine::Event*) {
    namespace d = kitchen_touch_detail;
    // While the containers are being arranged, the kitchen's own touches rest.
    if (arrangement_.isAllowed()) return false;
    heldNode = nullptr;
    buddyPlaced = false;
    // At this guided step a press ends the layer's own actions, such as a pan that would move the
    // view under the finger.
    if (guide_.guided && guide_.step == d::kHintOvenEntry) stopAllActions();

    // The forced cutter works without the upgrade and in spite of the NoAutoCutter option, but
    // both permissions at the end still apply. dropZuzuz tests the same conditions before it cuts
    // by itself.
    const bool autoCutting =
        ((PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).isActive("AutoCutter") &&
          !options.has(KitchenOptions::NoAutoCutter)) ||
         autoCutterForced) &&
        helpersAllowed && autoCutAllowed;
    if (parts_.cutterBlade && parts_.cutterBlade->isVisible()) {
        // A cut left unfinished: the cutter goes back to rest.
        parts_.cutterBlade->setVisible(false);
        // The resting cutter is for cutting by hand, so it stays hidden when the auto cutter or a
        // laser does the work. Of its two spots one shows at most: the left one for the
        // right-handed setting, the right one for the left-handed.
        const bool shown = !autoCutting && !parts_.laserCutter;
        const bool leftHand = PlayerProfile::getInstance()->isCutterLeftHand();
        if (parts_.cutter) parts_.cutter->setVisible(shown);
        if (parts_.cutterSpotLeft) parts_.cutterSpotLeft->setVisible(shown && !leftHand);
        if (parts_.cutterSpotRight) parts_.cutterSpotRight->setVisible(shown && leftHand);
    }

    // Only touches that start inside the visible kitchen window count.
    engine::Node* window = getParent();
    // The window's bounding box is measured in its parent's space, so the start point is converted
    // there. If either node is missing the touch is turned down.
    engine::Node* outside = window ? window->getParent() : nullptr;
    if (!outside || !window->getBoundingBox().containsPoint(outside->convertToNodeSpace(touch->getStartLocation())))
        return false;
    const engine::Vec2 world = touch->getLocation();
    const engine::Vec2 p = convertToNodeSpace(world);
    lastTouchLocation = world;

    if (undoSelected) {
        Zuzuz* target = nullptr;
        for (Zuzuz* pizza : pizzas) {
            // Just pizzas lying still on a spot can be undone, and the press has to be inside the
            // pizza's circle.
            if (pizza->getNumberOfRunningActions() == 0 && pizza->stage == d::kOnSpot &&
                pizza->getPosition().distance(p) < d::reachOf(pizza)) {
                target = pizza;
                break;
            }
        }
        if (target) {
            PlayerProfile* profile = PlayerProfile::getInstance();
            if (profile->getUndoAmount() < 1) {
                showNotEnoughUndoPopup();
            } else if (target->undoLastPlacement()) {
                // One undo is spent after undoLastPlacement reports success, so a pizza with
                // nothing to take back costs nothing.
                profile->setUndoAmount(profile->getUndoAmount() - 1);
                getEventDispatcher()->dispatchCustomEvent("UNDO_AMOUNT_UPDATED");
            }
            // The press is used up even if nothing was undone. A press that met no pizza goes on
            // to the checks below.
            return true;
        }
    }

    // A dough ball: the idle ball whose home is nearest, when the press is on it.
    engine::Sprite* ball = nullptr;
    float nearest = 0.0f;
    // Bounded by both lists, since each ball is compared by the home at the same index.
    for (size_t i = 0; i < parts_.dough.balls.size() && i < parts_.dough.homes.size(); ++i) {
        engine::Sprite* candidate = parts_.dough.balls[i];
        // Used balls, and balls still flying, gliding or popping in, cannot be grabbed.
        if (!candidate->isVisible() || candidate->getNumberOfRunningActions() > 0) continue;
        const float distance = parts_.dough.homes[i].distanceSquared(p);
        if (!ball || distance < nearest) {
            ball = candidate;
            nearest = distance;
        }
    }
    if (ball) {
        const engine::Size size = ball->getBoundingBox().size;
        // The distance is squared, so it is compared with the square of half the box's diagonal: a
        // ball of 60 by 80 is hit closer than 50, since 0.25 * (3600 + 6400) = 2500.
        if (nearest < 0.25f * (size.width * size.width + size.height * size.height)) {
            heldNode = ball;
            // A ball counts as dragged from the press on. That skips the pickup part of
            // onTouchMoved, which would raise it a second time, and lets the release lower it
            // again.
            dragging = true;
            d::raise(ball, 2);
            deselectTopping();
            if (undoSelected) getEventDispatcher()->dispatchCustomEvent("deselect_undo");
            for (Zuzuz* pizza : pizzas) {
                if (engine::Node* marker = pizza->getChildByTag(d::kHintMarkerTag))
                    marker->runAction(
                        engine::Sequence::create(engine::FadeOut::create(0.5f), engine::RemoveSelf::create()));
            }
            // Has to follow deselectTopping, which may set the cursor back to 0.
            delegate->setCursor(2, 30);
            grabOffset = ball->convertToNodeSpaceAR(world);
            return true;
        }
    }

    // The resting cutter lies over the rim of the pizza on the cutting table: a press on it is a cut, never a
    // grab of that pizza.
    if (pressCutter(touch, p)) return true;

    // The loop walks a copy, so it stays valid even if handling the press changes the kitchen's
    // list.
    const std::vector<Zuzuz*> candidates = pizzas;
    for (Zuzuz* pizza : candidates) {
        const float distance = pizza->getPosition().distance(p);
        const float reach = d::reachOf(pizza);
        const int stage = pizza->stage;
        // A pizza that is moving, still being made, at the oven entry or in the oven cannot be
        // picked up.
        if (pizza->getNumberOfRunningActions() == 0 && stage != d::kMaking && stage != d::kOvenEntry &&
            stage != d::kInOven) {
            if (stage == d::kOnSpot) {
                engine::Node* board = pizza->getChildByTag(d::kBoardTag);
                // Until its board is there, a pizza on a spot can be neither grabbed nor topped.
                if (!board) continue;
                const engine::Vec2 onBoard = board->convertToNodeSpace(world);
                const bool boardPressed =
                    engine::Rect(engine::Vec2::ZERO, board->getContentSize()).containsPoint(onBoard) &&
                    distance >= reach;
                // With a topping selected a pizza is grabbed by the part of its board outside the
                // crust, since a press on the pizza itself means topping. With none selected, the
                // pizza itself works as a handle too.
                if (boardPressed || (selectedToppingId == 30 && distance < reach)) {
                    heldNode = pizza;
                    // The point comes in the pizza's own unscaled units; the scale turns it into
                    // layer units, so 40 at a scale of 0.5 becomes 20. onTouchMoved subtracts it
                    // to keep the grabbed point under the finger.
                    grabOffset = pizza->convertToNodeSpaceAR(world) * parts_.kitchenScale;
                    guideHand_.drop();
                    return true;
                }
            } else if (distance < reach) {
                if (stage == d::kCutting) {
                    cuttingZuzuzLifted = true;
                    // The laser holds the pizza while it burns a cut; lifted, the pizza is no longer its target.
                    if (parts_.laserCutter) {
                        if (parts_.laserCutter->isBusy()) return false;
                        parts_.laserCutter->setCurrentZuzuz(nullptr);
                    }
                }
                heldNode = pizza;
                grabOffset = pizza->convertToNodeSpaceAR(world) * parts_.kitchenScale;
                delegate->setCursor(2, 30);
                return true;
            }
        }
        // With a reach of 100 a press closer than 90 places the topping, and one between 90 and
        // 100 does nothing on this pizza. A pizza that is still gliding to its spot can be topped
        // as well, as running actions are not checked here.
        if (stage == d::kOnSpot && selectedToppingId != 30 && distance < d::kToppingReach * reach) {
            pressTopping(pizza, world);
            return true;
        }
    }

    return false;
}

// Tells whether the press took hold of the cutter. If so, onTouchMoved turns the blade and
// onTouchEnded makes the cut.
bool KitchenLayer::pressCutter(engine::Touch* touch, engine::Vec2 p) {
    namespace d = kitchen_touch_detail;
    // The cutter: only when a pizza waits on the cutting table.
    bool pizzaToCut = false;
    for (Zuzuz* pizza : pizzas) pizzaToCut = pizzaToCut || pizza->stage == d::kCutting;
    if (parts_.laserCutter) {
        // With a laser the handle is tested where the touch began; the ordinary cutter has to be
        // visible and under the point.
        if (!pizzaToCut || !d::laserHandleHolds(parts_.laserCutter, touch->getStartLocation())) return false;
    } else {
        if (!pizzaToCut || !parts_.cutter || !parts_.cutter->isVisible() ||
            !parts_.cutter->getBoundingBox().containsPoint(p))
            return false;
        // The blade takes the place of the resting cutter, which comes back when the cut is made
        // or given up.
        parts_.cutter->setVisible(false);
    }
    if (parts_.cutterBlade) {
        const engine::Vec2 centre(parts_.cuttingRect.getMidX(), parts_.cuttingRect.getMidY());
        parts_.cutterBlade->setVisible(true);
        // The minus turns the angle measured by atan2 into the blade's rotation: a press straight
        // above the centre measures 90 degrees and rotates the blade to -90. onTouchEnded passes
        // the angle on without the minus.
        parts_.cutterBlade->setRotation(-d::degrees(std::atan2(p.y - centre.y, p.x - centre.x)));
        heldNode = parts_.cutterBlade;
    }
    deselectTopping();
    delegate->setCursor(2, 30);
    if (guide_.step == d::kHintCut) delegate->hideDialogBanner();
    return true;
}

// By hand, a press lays the first dab of a sauce or cheese, or just marks the pizza so that the
// release can place a piece. With a buddy, everything is placed by this one press.
void KitchenLayer::pressTopping(Zuzuz* pizza, engine::Vec2 world) {
    namespace d = kitchen_touch_detail;
    const int topping = selectedToppingId;
    const bool buddy = !options.has(KitchenOptions::NoToppingBuddies) &&
                       (Zuzuz::isAutoHelperActive(topping) || autoCutterForced) && helpersAllowed;
    // Quest progress counts what a press stands for: 9 units with a buddy, 1 by hand.
    const int units = buddy ? d::kBuddyUnits : 1;
    const ToppingInfo info = GameManager::getInstance()->getToppingById(topping);
    QuestManager* quests = QuestManager::getInstance();
    int32_t groupQuest = 0;
    // Of meat, veggie and fruit the first match wins. Seafood is tested separately, so a topping
    // in the meat and seafood groups adds to both quests.
    if (info.hasGroup(d::kMeatGroup)) groupQuest = d::kMeatQuest;
    else if (info.hasGroup(d::kVeggieGroup)) groupQuest = d::kVeggieQuest;
    else if (info.hasGroup(d::kFruitGroup)) groupQuest = d::kFruitQuest;
    if (groupQuest) {
        quests->addProgress(groupQuest, units);
        delegate->refreshMypadDevice();
    }
    if (info.hasGroup(d::kSeafoodGroup)) {
        quests->addProgress(d::kSeafoodQuest, units);
        delegate->refreshMypadDevice();
    }

    const engine::Vec2 local = pizza->convertToNodeSpaceAR(world);
    if (!buddy) {
        // Marks the pizza being worked on: onTouchMoved brushes on it and onTouchEnded places
        // pieces on it. A buddy press does not set this here.
        activeZuzuz = pizza;
        if (isSauceLike(topping)) {
            // The first dab of a brush stroke lands at once; pieces wait for the release.
            const int amount = pizza->addPiece(topping, true, true, nullptr, local);
            delegate->onToppingsUsed(topping, amount);
            // The stroke goes on from this dab; onTouchMoved measures its steps from here.
            lastBrushPoint = local;
            checkGuidedCoverage();
            lastActionTime = d::now();
        }
        return;
    }
    // Tells onTouchEnded that this press is done, so the release adds no further piece.
    buddyPlaced = true;
    pizza->dropTopping(topping, local);
    if (isSauceLike(topping)) {
        // The reference keeps the pizza alive until the callback a second later, even if it has
        // left the kitchen by then.
        engine::RefPtr<Zuzuz> held(pizza);
        scheduleOnce(
            [this, held](float) {
                // A pizza boxed, stored or thrown away in the meantime is no longer in the list
                // and is not made active again.
                if (std::find(pizzas.begin(), pizzas.end(), held.get()) != pizzas.end()) activeZuzuz = held.get();
                checkGuidedCoverage();
                lastActionTime = kitchen_touch_detail::now();
            },
            1.0f, "check_sauce_n_cheese");
    } else {
        EventTaskTracker::addProgress(d::kToppingTask, d::kBuddyUnits);
    }
}

bool KitchenLayer::isSauceLike(int toppingId) const {
    // Covers the toppings that are brushed on instead of placed piece by piece. The test for 30
    // comes first, so no group is looked up when nothing is selected.
    return toppingId == ToppingInfo::kCheese ||
           (toppingId != 30 && GameManager::getInstance()->getToppingGroup(toppingId) == ToppingInfo::kSauceGroup);
}

// Does nothing until the touch has moved far enough to be a drag. After that it turns the blade,
// brushes sauce or cheese, or carries the held thing, in that order of preference.
void KitchenLayer::onTouchMoved(engine::Touch* touch, engine::Event*) {
    namespace d = kitchen_touch_detail;
    const engine::Vec2 world = touch->getLocation();
    lastTouchLocation = world;
    const engine::Vec2 p = convertToNodeSpace(world);

    if (!dragging) {
        float threshold = dragThreshold();
        // A piece is placed on release only if the touch never became a drag, so an unsteady tap
        // gets more room: a threshold of 10 becomes 50. Brushing and carrying start at the plain
        // threshold.
        if (selectedToppingId != 30 && !isSauceLike(selectedToppingId) && !heldNode) threshold *= d::kPieceTapSlack;
        if (touch->getStartLocation().distance(world) <= threshold) return;
        // Set once per touch, so the pickup steps below run a single time.
        dragging = true;
        if (heldNode) {
            d::raise(heldNode, 2);
            deselectTopping();
            if (undoSelected) getEventDispatcher()->dispatchCustomEvent("deselect_undo");
            if (auto* pizza = dynamic_cast<Zuzuz*>(heldNode)) pizza->fadeOutGuide();
            // Set after deselectTopping, which may put the cursor back to 0.
            delegate->setCursor(2, 30);
            for (Zuzuz* pizza : pizzas) {
                if (engine::Node* marker = pizza->getChildByTag(d::kHintMarkerTag))
                    marker->runAction(
                        engine::Sequence::create(engine::FadeOut::create(0.5f), engine::RemoveSelf::create()));
            }
        }
    }

    if (heldNode && heldNode == parts_.cutterBlade) {
        const engine::Vec2 centre(parts_.cuttingRect.getMidX(), parts_.cuttingRect.getMidY());
        // The same formula as in pressCutter, so the blade does not jump when the drag begins.
        const float rotation = -d::degrees(std::atan2(p.y - centre.y, p.x - centre.x));
        parts_.cutterBlade->setRotation(rotation);
        Zuzuz* uncut = nullptr;
        for (Zuzuz* pizza : pizzas)
            if (!uncut && pizza->stage == d::kCutting && pizza->cuts.empty()) uncut = pizza;
        // Rotations of 30 and -150 are the two ends of one line through the centre, so the hint to
        // let go appears from either side, within one degree.
        if (guide_.step == d::kHintCut && uncut &&
            (std::fabs(rotation - 30.0f) <= 1.0f || std::fabs(rotation + 150.0f) <= 1.0f)) {
            delegate->hideDialogBanner();
            delegate->showDialogBanner(I18N::translate("Release to slice.", "cutter in-kitchen tutorial"));
        }
        engine::Node* window = getParent();
        engine::Node* outside = window ? window->getParent() : nullptr;
        const bool leftWindow = !outside || !window->getBoundingBox().containsPoint(outside->convertToNodeSpace(world));
        // A third of the way from the centre to the table's edge: 50 for a table 300 wide. So
        // close in, a small movement would swing the blade far round.
        const bool nearCentre = p.distance(centre) < parts_.cuttingRect.size.width * 0.5f / 3.0f;
        if (leftWindow || nearCentre) {
            // The cut is abandoned.
            if (parts_.cutter && isManualCutting()) parts_.cutter->setVisible(true);
            parts_.cutterBlade->setVisible(false);
            // With nothing held any more, the release that follows makes no cut.
            heldNode = nullptr;
            if (nearCentre && guide_.step == d::kHintCut && uncut) {
                uncut->dimGuideHalves();
                delegate->hideDialogBanner();
            }
        }
        return;
    }

    if (activeZuzuz && isSauceLike(selectedToppingId)) {
        Zuzuz* pizza = activeZuzuz;
        // The distance between dabs in the pizza's own units. For a pizza drawn at the kitchen's
        // scale it is its radius / 4.5, so 20 for a radius of 90.
        const float step = d::reachOf(pizza) / parts_.kitchenScale / 4.5f;
        const engine::Vec2 target = pizza->convertToNodeSpaceAR(world);
        const float distance = lastBrushPoint.distance(target);
        if (step > 0.0f && distance > step &&
            target.length() <= d::kToppingReach * d::reachOf(pizza) / parts_.kitchenScale &&
            pizza->stage == d::kOnSpot) {
            // A fast drag skips over points, so the gap is filled in: 65 units at a step of 20
            // give three dabs, at 20, 40 and 60. lastBrushPoint stops at 60, and the remaining 5
            // count towards the next move.
            const int dabs = int(std::floor(distance / step));
            const engine::Vec2 direction = (target - lastBrushPoint).getNormalized();
            int amount = 0;
            for (int i = 0; i < dabs; ++i) {
                lastBrushPoint = lastBrushPoint + direction * step;
                amount += pizza->addPiece(selectedToppingId, true, true, nullptr, lastBrushPoint);
            }
            // The stroke's dabs are added up and reported in one call.
            delegate->onToppingsUsed(selectedToppingId, amount);
            checkGuidedCoverage();
            lastActionTime = d::now();
        }
        return;
    }

    // Ends here when nothing is carried, as when a piece topping is dragged. During the seal
    // cutscene or the pan to the oven the held thing does not follow the finger.
    if (!heldNode || cutsceneLatch || scroll_.panToOvenRunning) return;
    engine::Node* window = getParent();
    engine::Node* outside = window ? window->getParent() : nullptr;
    if (window && outside) {
        const engine::Rect visible = window->getBoundingBox();
        const float width = visible.size.width;
        const float topSpeed = 0.75f * width;
        auto* pizza = dynamic_cast<Zuzuz*>(heldNode);
        const float nodeWidth = pizza ? 2.0f * d::reachOf(pizza) : heldNode->getBoundingBox().size.width;
        const engine::Vec2 centre =
            outside->convertToNodeSpace(heldNode->getParent()->convertToWorldSpace(heldNode->getPosition()));
        const float shown = nodeWidth * getScaleX();
        // The left and right edges of the held thing as shares of the window's width, held between
        // 0 and 1. In a window 1000 wide, something 200 wide centred at 120 gives 0.02 and 0.22.
        const float a = std::clamp((centre.x - 0.5f * shown - visible.getMinX()) / width, 0.0f, 1.0f);
        const float b = std::clamp((centre.x + 0.5f * shown - visible.getMinX()) / width, 0.0f, 1.0f);
        const float movement = touch->getDelta().x;
        // For a pizza, the pan to the oven is tried first; if it takes over, edge scrolling leaves
        // the speed alone.
        const bool panned = pizza && checkPanToOven(movement, heldNode->getPosition());
        if (!panned) {
            // Scrolling starts only while moving towards the edge, so a thing picked up near it
            // does not set the view off. Once started it goes on with the finger at rest.
            if (a < 0.05f && (scroll_.edgeActive || movement < 0)) {
                // The speed grows towards the edge, up to three quarters of the window's width:
                // with a width of 1000 and a at 0.02 it is 0.03 * 750 / 0.05 = 450.
                scroll_.speed = std::clamp((0.05f - a) * topSpeed / 0.05f, -topSpeed, topSpeed);
                scroll_.edgeActive = true;
            } else if (b > 0.95f && (scroll_.edgeActive || movement > 0)) {
                scroll_.speed = std::clamp(-(0.05f - (1.0f - b)) * topSpeed / 0.05f, -topSpeed, topSpeed);
                scroll_.edgeActive = true;
            } else {
                // edgeActive stays set until the release, so coming back to the edge scrolls again
                // at once.
                scroll_.speed = 0.0f;
            }
        }
    }
    // Runs after the edge checks, which therefore see the position from before this move.
    if (heldNode->getParent()) heldNode->setPosition(heldNode->getParent()->convertToNodeSpace(world) - grabOffset);
}

// Finishes the touch: a tap may place a topping first, then the shared drag state is reset, and at
// last the held blade, dough ball or pizza is dealt with. Cancelled touches come here too.
void KitchenLayer::onTouchEnded(engine::Touch* touch, engine::Event*) {
    namespace d = kitchen_touch_detail;
    const engine::Vec2 world = touch->getLocation();
    const engine::Vec2 p = convertToNodeSpace(world);

    // Places a topping for a tap that stayed within 0.9 of the pizza's reach. A drag has done its
    // brushing already, and a buddy has placed everything on the press.
    if (!dragging && activeZuzuz && !buddyPlaced && selectedToppingId != 30 && activeZuzuz->stage == d::kOnSpot &&
        activeZuzuz->getPosition().distance(p) <= d::kToppingReach * d::reachOf(activeZuzuz)) {
        const int topping = selectedToppingId;
        const int amount =
            activeZuzuz->addPiece(topping, true, true, nullptr, activeZuzuz->convertToNodeSpaceAR(world));
        // Brushed toppings do not count for this task; pieces laid by a buddy are counted in
        // pressTopping.
        if (!isSauceLike(topping)) EventTaskTracker::addProgress(d::kToppingTask, 1);
        delegate->onToppingsUsed(topping, amount);
        checkGuidedCoverage();
        lastActionTime = d::now();
    }

    buddyPlaced = false;
    activeZuzuz = nullptr;
    lastBrushPoint = engine::Vec2::ZERO;
    // Read before dragging is reset below; it tells a real drop from something pressed and let go.
    const bool dropped = heldNode && dragging;
    if (dropped && heldNode != parts_.cutterBlade) d::raise(heldNode, -2);
    scroll_.speed = 0.0f;
    dragging = false;
    scroll_.edgeActive = false;
    // heldNode is emptied before the drop is handled, so what runs from here on no longer sees the
    // thing as carried.
    engine::Node* held = heldNode;
    heldNode = nullptr;
    if (!held) return;

    if (held == parts_.cutterBlade) {
        delegate->setCursor(0, 30);
        const engine::Vec2 centre(parts_.cuttingRect.getMidX(), parts_.cuttingRect.getMidY());
        // The plain angle in degrees, without the minus used for the blade's rotation.
        const float angle = d::degrees(std::atan2(p.y - centre.y, p.x - centre.x));
        Zuzuz* target = nullptr;
        for (Zuzuz* pizza : pizzas)
            if (!target && pizza->stage == d::kCutting) target = pizza;
        if (!target) {
            updateGuidedHint();
            return;
        }
        // The first cut of the guided step is made directly, even with a laser, and replaces the
        // banner by the request for the next two slices.
        if (guide_.step == d::kHintCut && target->cuts.empty()) {
            target->addCut(angle, false, true);
            updateGuidedHint();
            if (parts_.cutter) parts_.cutter->setVisible(true);
            parts_.cutterBlade->setVisible(false);
            delegate->hideDialogBanner();
            delegate->showDialogBanner(
                I18N::translate("Repeat to complete the next two slices.", "cutter in-kitchen tutorial"));
            target->dimGuideHalves();
            return;
        }
        if (parts_.laserCutter) {
            // The laser wants radians, so 90 degrees goes in as about 1.57, and the cut is queued
            // instead of made at once.
            parts_.laserCutter->queueCut(angle * d::kPi / 180.0f);
        } else {
            target->addCut(angle, false, true);
            if (parts_.cutter) parts_.cutter->setVisible(true);
        }
        updateGuidedHint();
        parts_.cutterBlade->setVisible(false);
        QuestManager::getInstance()->addProgress(d::kCutQuest, 1);
        delegate->refreshMypadDevice();
        return;
    }

    // A dough ball goes to the first free spot wherever it is let go, so a plain tap on a ball is
    // enough to lay it.
    if (std::find(parts_.dough.balls.begin(), parts_.dough.balls.end(), held) != parts_.dough.balls.end()) {
        auto* ball = static_cast<engine::Sprite*>(held);
        if (ZuzuzSpot* spot = findFreeSpot()) {
            dropDoughOnSpot(ball, spot);
            return;
        }
        glideDoughHome(ball);
        delegate->setCursor(0, 30);
        return;
    }

    // Whatever else was held is a pizza, and dropZuzuz decides where it ends up.
    auto* pizza = dynamic_cast<Zuzuz*>(held);
    if (!pizza) return;
    if (!dropped) {
        // Picked up and let go without moving: it stays where it is.
        delegate->setCursor(0, 30);
        return;
    }
    dropZuzuz(pizza, p);
}

void KitchenLayer::glideDoughHome(engine::Sprite* ball) {
    // A ball not in the list gives the list's size as its index; the next check returns if there
    // is no home at that index.
    const auto index =
        size_t(std::find(parts_.dough.balls.begin(), parts_.dough.balls.end(), ball) - parts_.dough.balls.begin());
    if (index >= parts_.dough.homes.size()) return;
    const float width = ball->getBoundingBox().size.width;
    // The time grows with the distance, at 0.07 s for each ball width: 500 units for a ball 100
    // wide take 0.35 s. A width of zero gives no time instead of a division by zero.
    const float seconds = width > 0.0f ? ball->getPosition().distance(parts_.dough.homes[index]) / width * 0.07f : 0.0f;
    // After the glide the ball wobbles sideways by -0.2, 0.4, -0.4 and 0.2 of its width. These add
    // up to zero, so it comes to rest exactly at home.
    ball->runAction(engine::Sequence::create(
        engine::EaseQuadraticActionInOut::create(engine::MoveTo::create(seconds, parts_.dough.homes[index])),
        engine::MoveBy::create(0.05f, engine::Vec2(-0.2f * width, 0)),
        engine::MoveBy::create(0.1f, engine::Vec2(0.4f * width, 0)),
        engine::MoveBy::create(0.1f, engine::Vec2(-0.4f * width, 0)),
        engine::MoveBy::create(0.1f, engine::Vec2(0.2f * width, 0))));
    if (guide_.step < 1 || guide_.step > 4) updateGuidedHint();
}

// Tries the places in order: another spot, the oven entry, the tables for a raw pizza, the cutting
// table, the boxing table and the warmer. The first one that fits returns; if none does,
// settleZuzuz sends the pizza back to its station or into the trash.
void KitchenLayer::dropZuzuz(Zuzuz* pizza, engine::Vec2 p) {
    namespace d = kitchen_touch_detail;
    delegate->setCursor(0, 30);
    // The stage from before the drop, kept because setStage changes the pizza's own below.
    const int stage = pizza->stage;
    // Leaves out the dropped pizza itself, so it can be put back on a station where it already
    // stands.
    auto otherInStage = [this, pizza](int wanted) {
        for (Zuzuz* other : pizzas)
            if (other != pizza && other->stage == wanted) return true;
        return false;
    };
    // Forgotten while the pizza is away from the cutting table; if it lands there again, it is set
    // anew below.
    if (pizza == cuttingZuzuz && stage == d::kCutting) cuttingZuzuz = nullptr;
    const engine::Vec2 centre = pizza->getPosition();
    engine::Rect boardRect;
    bool hasBoard = false;
    if (engine::Node* board = pizza->getChildByTag(d::kBoardTag)) {
        const engine::Rect box = board->getBoundingBox();
        const engine::Vec2 low = convertToNodeSpace(pizza->convertToWorldSpace(box.origin));
        const engine::Vec2 high =
            convertToNodeSpace(pizza->convertToWorldSpace(box.origin + engine::Vec2(box.size.width, box.size.height)));
        // Two opposite corners are converted to layer space, and the smaller values with the
        // absolute differences give a rectangle that is never negative in size.
        boardRect = engine::Rect(std::min(low.x, high.x), std::min(low.y, high.y), std::fabs(high.x - low.x),
                                 std::fabs(high.y - low.y));
        hasBoard = true;
    }
    const bool firstDayVisit = d::isFirstDayVisit(delegate->getCurrentVisit());

    // Another pizza spot.
    ZuzuzSpot* spotBelow = findSpotAt(centre);
    if (spotBelow && spotBelow != pizza->spot && stage == d::kOnSpot) {
        Zuzuz* other = spotBelow->occupied ? spotBelow->zuzuz : nullptr;
        // Two pizzas on spots change places. A spot that is only reserved for a flying dough ball
        // has no pizza and is not free either, so neither branch applies and the dropped pizza
        // goes back to its own spot.
        if (other && other->stage == d::kOnSpot && pizza->spot) {
            // The old spot is remembered before the pizza is given the new one, since it is needed
            // for the other pizza.
            ZuzuzSpot* oldSpot = pizza->spot;
            engine::RefPtr<Zuzuz> keep(other);
            spotBelow->placeZuzuz(pizza);
            oldSpot->placeZuzuz(other);
            other->runAction(engine::EaseQuadraticActionInOut::create(
                engine::MoveTo::create(d::kGlideSeconds, getStationPosition(d::kOnSpot, oldSpot))));
        } else if (!spotBelow->occupied) {
            spotBelow->placeZuzuz(pizza);
        }
        updateGuidedHint();
        // Glides the pizza to whichever spot it has now, the new one or its old one.
        settleZuzuz(pizza, p);
        return;
    }

    // The oven entry.
    if ((parts_.oven.entryRect.containsPoint(p) || parts_.oven.entryRect.containsPoint(centre) ||
         (hasBoard && parts_.oven.entryRect.intersectsRect(boardRect))) &&
        !otherInStage(d::kOvenEntry) && (guide_.step < 4 || guide_.step > 9)) {
        // A pizza that has been in the oven may go in again. It leaves the queue first, because
        // onZuzuzEnteredOven adds it once more.
        leaveOvenQueueFront(pizza);
        if (pizza->spot) pizza->spot->clear();
        // Set before the glide, so that otherInStage keeps a second pizza away from the entry
        // while this one is on its way.
        pizza->setStage(d::kOvenEntry);
        // Keeps the pizza alive until the glide's callback has run.
        engine::RefPtr<Zuzuz> held(pizza);
        pizza->runAction(
            engine::Sequence::create(engine::EaseQuadraticActionInOut::create(engine::MoveTo::create(
                                         d::kGlideSeconds, getStationPosition(d::kOvenEntry, nullptr))),
                                     engine::CallFunc::create([this, held] { onZuzuzEnteredOven(held.get()); })));
        return;
    }

    // A raw pizza on the cutting or boxing table goes back to its spot, and the player is told why.
    if (stage == d::kOnSpot && (parts_.cuttingRect.containsPoint(p) || parts_.cuttingRect.containsPoint(centre) ||
                                parts_.boxingRect.containsPoint(p) || parts_.boxingRect.containsPoint(centre))) {
        FloatingTextLayer::show(d::bakeFirstMessage());
        settleZuzuz(pizza, p);
        return;
    }

    // The cutting table.
    if ((parts_.cuttingRect.containsPoint(p) || parts_.cuttingRect.containsPoint(centre)) && stage != d::kOnSpot &&
        !otherInStage(d::kCutting)) {
        // The pizza comes from the oven, so it leaves the queue and may be cut by itself. The
        // other branch is for one put back on the table, which is not cut again.
        if (stage >= d::kOvenEntry && stage <= d::kOvenExit) {
            leaveOvenQueueFront(pizza);
            pizza->setStage(d::kCutting);
            updateGuidedHint();
            if (firstDayVisit) Analytics::getInstance()->logFunnelPoint(11);
            const bool autoCutting =
                ((PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).isActive("AutoCutter") &&
                  !options.has(KitchenOptions::NoAutoCutter)) ||
                 autoCutterForced) &&
                helpersAllowed && autoCutAllowed;
            // Needs an order to take the number of slices from, and a pizza that has no cuts yet.
            if (autoCutting && !orders.empty() && pizza->cuts.empty()) {
                const int slices = orders.front().slices;
                engine::RefPtr<Zuzuz> held(pizza);
                // The delay equals the glide, so the cutting begins when the pizza has arrived.
                pizza->runAction(engine::Sequence::create(
                    engine::DelayTime::create(d::kGlideSeconds), engine::CallFunc::create([this, held, slices] {
                        held->autoCut(slices);
                        // A cut through the middle makes two slices, so eight slices count as four
                        // cuts.
                        QuestManager::getInstance()->addProgress(d::kCutQuest, slices / 2);
                        delegate->refreshMypadDevice();
                    })));
            }
        } else {
            pizza->setStage(d::kCutting);
            cuttingZuzuzLifted = false;
            updateGuidedHint();
        }
        if (parts_.laserCutter) parts_.laserCutter->setCurrentZuzuz(pizza);
        // The counterpart of the reset at the top, so both the kitchen and the laser have the
        // pizza on the table as their target.
        cuttingZuzuz = pizza;
        delegate->shakeEventProp();
        settleZuzuz(pizza, p);
        return;
    }

    // The boxing table, with an empty box waiting.
    engine::Node* box = zuzuzBoxes.empty() ? nullptr : zuzuzBoxes.back();
    if ((parts_.boxingRect.containsPoint(p) || parts_.boxingRect.containsPoint(centre)) && !otherInStage(d::kBoxing) &&
        box && box->getTag() == 0 && box->getNumberOfRunningActions() == 0) {
        // Boxing needs an order and a pizza that comes from the oven or the cutting table;
        // otherwise the pizza glides back and the box stays empty.
        if (orders.empty() || stage < d::kOvenEntry || stage > d::kCutting) {
            settleZuzuz(pizza, p);
            return;
        }
        delegate->hideDialogBanner();
        pizza->setStage(d::kBoxing);
        leaveOvenQueueFront(pizza);
        // Tag 0 marks an empty box and 1 a taken one. It is set before the glide, so no other
        // pizza can claim the box in the meantime.
        box->setTag(1);
        // Gives the pizza the current orders before it is scored on the next line; those from when
        // its dough was laid may have changed.
        pizza->setOrders(orders);
        const bool seal = options.has(KitchenOptions::SealCutscene) && pizza->getBestOrderScore() >= 92.0f;
        // Set at once and not when the cutscene starts, so that onTouchMoved already stops
        // carrying things during the glide.
        if (seal) cutsceneLatch = true;
        engine::RefPtr<Zuzuz> held(pizza);
        pizza->runAction(engine::Sequence::create(engine::EaseQuadraticActionIn::create(engine::MoveTo::create(
                                                      d::kGlideSeconds, getStationPosition(d::kBoxing, nullptr))),
                                                  engine::CallFunc::create([this, held, seal] {
                                                      if (seal) seal_.start(held.get());
                                                      else boxZuzuz(held.get(), false, 0.1f);
                                                  })));
        updateGuidedHint();
        if (firstDayVisit) Analytics::getInstance()->logFunnelPoint(12);
        return;
    }

    // The warmer.
    if (parts_.warmer &&
        (parts_.warmer->getBoundingBox().containsPoint(p) || parts_.warmer->getBoundingBox().containsPoint(centre)) &&
        parts_.warmer->addZuzuz(pizza, d::kWarmerBusySeconds)) {
        // addZuzuz stands last in the condition because it both tries and stores: it is called
        // only for a pizza dropped on the warmer, and a refusal falls through to settleZuzuz.
        leaveOvenQueueFront(pizza);
        if (pizza->spot) pizza->spot->clear();
        // Holds the pizza while it is taken out of the list and the last calls still use it.
        engine::RefPtr<Zuzuz> held(pizza);
        pizzas.erase(std::remove(pizzas.begin(), pizzas.end(), pizza), pizzas.end());
        dropDeliveryBox(pizza);
        updateGuidedHint();
        activeZuzuz = nullptr;
        cuttingZuzuzLifted = false;
        return;
    }
    settleZuzuz(pizza, p);
}

// Ends a drop that no station took, and also the glide for those that did. The trash can is looked
// for first, then the pizza glides to the place its stage and spot give.
void KitchenLayer::settleZuzuz(Zuzuz* pizza, engine::Vec2 p) {
    namespace d = kitchen_touch_detail;
    if (!options.has(KitchenOptions::NoTrashCan)) {
        engine::Sprite* part = findTrashCanPart(p);
        // The finger counts first, then the pizza's centre, so a pizza held by its edge can still
        // hit the can.
        if (!part) part = findTrashCanPart(pizza->getPosition());
        // In a guided order a pizza cannot be thrown away; it goes back to its place.
        if (part && !guide_.guided) {
            throwZuzuzAway(pizza, part);
            return;
        }
    }
    pizza->setStage(pizza->stage);
    if (pizza->stage == d::kOnSpot) {
        // A pizza on the prep table that is let go over a free spot moves there.
        ZuzuzSpot* spotBelow = findSpotAt(pizza->getPosition());
        if (spotBelow && spotBelow != pizza->spot && !spotBelow->occupied) {
            spotBelow->placeZuzuz(pizza);
            updateGuidedHint();
        }
    }
    // The spot is read after the possible move above, so the glide leads to the new one.
    pizza->runAction(engine::EaseQuadraticActionInOut::create(
        engine::MoveTo::create(d::kGlideSeconds, getStationPosition(pizza->stage, pizza->spot))));
}

void KitchenLayer::leaveOvenQueueFront(Zuzuz* pizza) {
    // Removes the pizza only if it is at the front. The check for an empty queue has to come
    // first, as front() must not be called on an empty one.
    if (!parts_.oven.queue.empty() && parts_.oven.queue.front() == pizza) parts_.oven.queue.pop_front();
}

// Sends a ball to a spot, for a release as well as for key 0. The pizza itself is made when the
// ball lands.
void KitchenLayer::dropDoughOnSpot(engine::Sprite* ball, ZuzuzSpot* spot) {
    namespace d = kitchen_touch_detail;
    if (!ball || !spot) return;
    EventTaskTracker::addProgress(d::kDoughTask, 1);
    // Reserves the spot at once, so findFreeSpot does not offer it to a second ball during the
    // flight.
    spot->occupied = true;
    --parts_.dough.count;
    // Keeps refillDoughContainer waiting until the callback has counted this ball as landed.
    ++parts_.dough.inFlight;
    const engine::Rect rect = getSpotRect(spot);
    const engine::Vec2 target(rect.getMidX(), rect.getMidY());
    const float width = ball->getBoundingBox().size.width;
    // The same pace as in glideDoughHome: 0.07 s for each ball width of distance.
    const float seconds = width > 0.0f ? ball->getPosition().distance(target) / width * 0.07f : 0.0f;
    const auto index =
        size_t(std::find(parts_.dough.balls.begin(), parts_.dough.balls.end(), ball) - parts_.dough.balls.begin());
    engine::RefPtr<ZuzuzSpot> keepSpot(spot);
    ball->runAction(engine::Sequence::create(engine::EaseSineInOut::create(engine::MoveTo::create(seconds, target)),
                                             engine::CallFunc::create([this, ball, keepSpot, index] {
                                                 // Comes before the refill at the end of the
                                                 // callback, which would otherwise return because of
                                                 // this very ball.
                                                 --parts_.dough.inFlight;
                                                 // The spot was only marked taken while the dough flew; the new pizza takes it for real.
                                                 keepSpot->occupied = false;
                                                 // Tag 1 marks a wheat ball; the same tag decides in
                                                 // sendDoughByKey which balls Shift picks.
                                                 placeDoughOnSpot(keepSpot.get(), ball->getTag() == 1);
                                                 // Hidden before the refill, which counts the hidden
                                                 // balls to see what has been used up.
                                                 ball->setVisible(false);
                                                 if (index < parts_.dough.homes.size())
                                                     ball->setPosition(parts_.dough.homes[index]);
                                                 refillDoughContainer();
                                             })));
    delegate->setCursor(0, 30);
    d::raise(ball, 2);
    heldNode = nullptr;
    deselectTopping();
    if (undoSelected) getEventDispatcher()->dispatchCustomEvent("deselect_undo");
}

// Takes the pizza out of play at once but keeps it in the list until it has glided to the can and
// faded, 1.35 seconds later.
void KitchenLayer::throwZuzuzAway(Zuzuz* pizza, engine::Sprite* trashPart) {
    namespace d = kitchen_touch_detail;
    if (!pizza || !trashPart) return;
    leaveOvenQueueFront(pizza);
    if (pizza->spot) pizza->spot->clear();
    // From here on the pizza holds no station, so otherInStage no longer counts it there.
    pizza->setStage(d::kThrownAway);
    cuttingZuzuzLifted = false;
    // The board falls on its own; otherwise it would shrink and spin along with the pizza.
    if (engine::Node* board = pizza->getChildByTag(d::kBoardTag)) dropBoard(pizza, board, pizza->getLocalZOrder() + 2);
    d::raise(pizza, 2);
    // Lets the toppings, as children, fade together with the pizza.
    pizza->setCascadeOpacityEnabled(true);
    // The pizza aims at about two thirds of the can's height: with the bottom at 100 and a height
    // of 150, at y 199.
    const engine::Rect bin = trashPart->getBoundingBox();
    engine::RefPtr<Zuzuz> held(pizza);
    pizza->runAction(engine::Sequence::create(
        engine::EaseQuadraticActionInOut::create(engine::MoveTo::create(
            d::kGlideSeconds, engine::Vec2(bin.getMidX(), bin.getMinY() + 0.66f * bin.size.height))),
        engine::CallFunc::create([] { AudioManager::getInstance()->playEffect("Audio/Throwing pizza away"); }),
        engine::Spawn::create(engine::EaseSineInOut::create(engine::FadeOut::create(1.0f)),
                              engine::EaseSineInOut::create(engine::ScaleTo::create(1.0f, 0.1f)),
                              engine::RotateBy::create(1.0f, 360.0f)),
        engine::CallFunc::create([this, held] {
            // The kitchen's and the laser's plain pointers to the pizza are cleared here, because
            // the pizza may cease to exist once this callback lets go of it.
            Zuzuz* gone = held.get();
            gone->removeFromParent();
            pizzas.erase(std::remove(pizzas.begin(), pizzas.end(), gone), pizzas.end());
            if (activeZuzuz == gone) activeZuzuz = nullptr;
            if (cuttingZuzuz == gone) cuttingZuzuz = nullptr;
            if (parts_.laserCutter && parts_.laserCutter->getCurrentZuzuz() == gone)
                parts_.laserCutter->setCurrentZuzuz(nullptr);
            updateGuidedHint();
        })));
    heldNode = nullptr;
}

void KitchenLayer::dropBoard(Zuzuz* pizza, engine::Node* board, int zOrder) {
    // Taking the board from the pizza could release its last reference; this keeps it until the
    // layer has taken it over.
    engine::RefPtr<engine::Node> keep(board);
    const engine::Vec2 position = pizza->getPosition();
    board->removeFromParentAndCleanup(true);
    // As a child the board was drawn at the pizza's scale as well; multiplying the two keeps its
    // size when it moves to the layer.
    board->setScale(pizza->getScale() * board->getScale());
    board->setPosition(position);
    addChild(board, zOrder);
    // It falls by its height above the layer's bottom plus its own height: from y 300, a board 120
    // high drops 420 to -120 and is then removed.
    board->runAction(
        engine::Sequence::create(engine::EaseSineIn::create(engine::MoveBy::create(
                                     1.0f, engine::Vec2(0, -(position.y + board->getBoundingBox().size.height)))),
                                 engine::RemoveSelf::create()));
}

// Runs when the glide to the oven entry is over. The board stays outside, so a pizza that goes in
// a second time has none left to drop.
void KitchenLayer::onZuzuzEnteredOven(Zuzuz* pizza) {
    namespace d = kitchen_touch_detail;
    if (!pizza) return;
    if (engine::Node* board = pizza->getChildByTag(d::kBoardTag)) {
        zuzuzBoardDropped = true;
        dropBoard(pizza, board, pizza->getLocalZOrder() - 1);
    }
    // Once in the oven a pizza gets no more sauce or cheese, so the guide counts both as done;
    // this has to be set before updateGuidedHint looks at the order's progress.
    guide_.sauceDone = true;
    guide_.cheeseDone = true;
    updateGuidedHint();
    if (d::isFirstDayVisit(delegate->getCurrentVisit())) Analytics::getInstance()->logFunnelPoint(10);
    queueZuzuzInOven(pizza);
}

void KitchenLayer::queueZuzuzInOven(Zuzuz* pizza) {
    // Pizzas join at the back, and leaveOvenQueueFront takes them from the front, so the queue
    // keeps the order in which they went in.
    parts_.oven.queue.push_back(pizza);
    // Set before the bake step is prepared, so that the step starts with the right mode.
    pizza->freezeMode = options.has(KitchenOptions::FreezerOven);
    pizza->prepareBakeStep(false);
}

void KitchenLayer::sendDoughByKey() {
    // The key is ignored while the keyboard is off, during a guided order, and while something is
    // carried, since dropDoughOnSpot clears heldNode.
    if (!delegate->isKeyboardEnabled() || guide_.guided || heldNode) return;
    for (engine::Sprite* ball : parts_.dough.balls) {
        // Skips used and moving balls, and those of the wrong kind: with Shift the ball must be a
        // wheat one, without it a plain one.
        if (!ball->isVisible() || ball->getNumberOfRunningActions() > 0 || (ball->getTag() == 1) != shiftHeld) continue;
        if (ZuzuzSpot* spot = findFreeSpot()) dropDoughOnSpot(ball, spot);
        // One press sends one ball at most; with no free spot, the matching ball stays where it
        // is.
        return;
    }
}
