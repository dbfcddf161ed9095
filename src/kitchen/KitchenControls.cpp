// The kitchen's small controls that are not touches on pizzas: the oven's condition meter, the booster offer
// and the two-minute boost, the cutter's two resting places, the warmer's inventory, the undo offer and a
// ready-made pizza put on a spot.
#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "core/AudioManager.h"
#include "core/PlayerProfile.h"
#include "core/Price.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "game/GameManager.h"
#include "kitchen/KitchenLayer.h"
#include "kitchen/ToppingContainer.h"
#include "kitchen/Zuzuz.h"
#include "kitchen/ZuzuzSpot.h"
#include "kitchen/WarmerInventoryView.h"
#include "kitchen/ZuzuzWarmer.h"
#include "game/net/Analytics.h"
#include "game/quests/QuestManager.h"
#include "quests/TutorialSystem.h"
#include "ui/AdvButton.h"
#include "game/seasons/EventTaskTracker.h"
#include "core/ScreenHelpers.h"
#include "ui/NotEnoughUndoPopup.h"
#include "ui/OilOvenLayer.h"
#include "core/CSVManager.h"
#include "game/PriceFactor.h"
#include "game/orders/OvenBooster.h"
#include "game/orders/OrderPrices.h"
#include "game/upgrades/PlayerUpgrades.h"
#include "game/upgrades/ShopEquipment.h"

namespace kitchen_controls_detail {
constexpr const char* kMeterBar = "ovenmeter_healthbar";
// The meter's bars: one per ten points of condition, spaced along the meter.
constexpr float kFirstBarX = 0.083f, kBarStep = 0.093f;
// Bars use the first colour above 50, the second from 21 to 50, and the third at 20 or below.
const engine::Color3B kGoodBars(183, 238, 110), kWornBars(252, 220, 99), kBadBars(235, 90, 79);
// At the worst condition the one bar left blinks: half a second on, half a second off.
constexpr float kBlinkHalf = 0.5f;
// At this tutorial step openWarmerInventory asks for no pizzas and hides the discard button.
constexpr int kWarmerTutorialStep = 9;
// The boxes on the boxing table already holding a pizza of this order.
constexpr int kTakenBoxTag = 1;
}  // namespace kitchen_controls_detail

// Rebuilds the meter from nothing on each call, so it can be called again whenever the condition
// changes. Without a meter node it does nothing.
void KitchenLayer::drawOvenMeter(int condition) {
    namespace d = kitchen_controls_detail;
    // With either option the meter reads full, whatever condition was passed in.
    if (options.has(KitchenOptions::VintageOven) || options.has(KitchenOptions::NoBooster)) condition = 100;
    if (!parts_.oven.healthMeter) return;
    parts_.oven.healthMeter->removeAllChildren();
    // The clamp keeps between one and ten bars on the meter: a condition of 0 is drawn as 10, one
    // of 130 as 100.
    condition = std::clamp(condition, 10, 100);
    const engine::Color3B color = condition > 50 ? d::kGoodBars : condition > 20 ? d::kWornBars : d::kBadBars;
    const engine::Size size = parts_.oven.healthMeter->getContentSize();
    // Integer division drops the remainder: 57 gives five bars, all in the good colour, with the
    // last at 0.083 + 4 * 0.093 = 0.455 of the meter's width. Ten bars end at 0.92, still inside
    // the meter.
    for (int i = 0; i < condition / 10; ++i) {
        engine::Sprite* bar = engine::Sprite::createWithSpriteFrameName(d::kMeterBar);
        // A bar whose picture cannot be made is left out and the others keep their places, since
        // each position comes from the index.
        if (!bar) continue;
        bar->setPosition((d::kFirstBarX + d::kBarStep * float(i)) * size.width, 0.5f * size.height);
        bar->setColor(color);
        parts_.oven.healthMeter->addChild(bar);
        // This tests the clamped value, so 0 to 10 blink, while 11 to 19 also show a single bar
        // but a steady one.
        if (condition == 10)
            bar->runAction(engine::RepeatForever::create(
                engine::Sequence::create(engine::DelayTime::create(d::kBlinkHalf), engine::Hide::create(),
                                         engine::DelayTime::create(d::kBlinkHalf), engine::Show::create(), nullptr)));
    }
}

// Pushes the offer as a scene of its own over a captured picture of the screen. The answer comes
// back through the callback to onBoosterChoice, which does the paying and starts the boost.
void KitchenLayer::openBoosterChoice() {
    if (arrangement_.isAllowed()) return;
    // The arrow goes as soon as the button is used, even if an offer is already open and no new
    // one follows.
    if (parts_.oven.button)
        if (engine::Node* arrow = parts_.oven.button->getChildByName("redArrow")) arrow->setVisible(false);
    // One offer at a time: a second press while one is alive must not push another scene.
    if (OilOvenLayer::liveCount() > 0) return;
    // The kitchen stays alive while its offer is open, so the answer always has somewhere to go.
    engine::RefPtr<KitchenLayer> self(this);
    engine::Scene* scene = OilOvenLayer::createScene(
        delegate->captureScreen(), [self](int32_t choice) { self->onBoosterChoice(choice); },
        delegate->getMeterPositionA(), delegate->getMoneyMeterPosition());
    if (scene) engine::Director::getInstance()->pushScene(scene);
}

// Turns the answer into a settlement worked out from the choice and the coins held. The settlement
// says what to charge, what to log and whether a coin goes. An empty one leaves funds, coins and
// button as they were.
void KitchenLayer::onBoosterChoice(int choice) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    const uint32_t day = uint32_t(GameManager::getInstance()->getDay());
    // Without a coin nothing starts, and the button stays usable (it is only enabled again when a boost ends).
    const std::optional<oven_booster::Settlement> settled = oven_booster::settle(choice, profile->getOilBoosterCoins());
    if (!settled) return;
    // The price is a positive amount, so it is negated to take it from the funds; a price of 0
    // skips both this and the spending log.
    if (settled->funds > 0) delegate->addFunds(-settled->funds);
    if (settled->logsPurchase)
        Analytics::getInstance()->logOvenBoosterBought(day, Price{{Price::kFunds, settled->funds}});
    if (settled->funds > 0) Analytics::getInstance()->logCurrencySpent(Price{{Price::kFunds, settled->funds}});
    if (settled->spendsCoin) profile->setOilBoosterCoins(profile->getOilBoosterCoins() - 1);
    // Disabled only once the settlement stands, so a second boost cannot be bought while this one
    // runs.
    if (parts_.oven.button) parts_.oven.button->setEnabled(false);
    startOvenBooster();
}

// Starts the boost without charging for it: onBoosterChoice settles the cost first. The speed is
// twice the oven's length over its bake time, so a length of 600 and a bake time of 10 give 120,
// and a pizza crosses in half the usual time.
void KitchenLayer::startOvenBooster() {
    GameManager* manager = GameManager::getInstance();
    QuestManager::getInstance()->addProgress(oven_booster::questType(), 1);
    delegate->refreshMypadDevice();
    EventTaskTracker::addProgress(oven_booster::eventTask(), 1);
    parts_.oven.timing.startBooster(oven_booster::seconds());
    // Twice the speed of an oven in perfect condition, whatever the repairs.
    setOvenSpeed(
        2.0f * parts_.oven.length() /
        OrderPrices(*manager, *PlayerProfile::getInstance(), PriceFactor::getInstance()->value()).ovenBakeTime(false));
    if (parts_.oven.speedTimer) parts_.oven.speedTimer->setVisible(true);
    AudioManager::getInstance()->playEffectWithVolume("Audio/powerup", 1.0f);
    if (PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).isActive("SpeedyOven")) {
        std::string name = oven_booster::unlockedCharacter();
        PlayerProfile::getInstance()->setSpecialCharacterUnlocked(name, true);
        // The event carries a pointer to the local string, which is gone after this block. A
        // listener that needs the name later must copy it.
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("CHARACTER_UNLOCKED", &name);
    }
}

// Lays the cutter on the left resting place, mirrored, and offers the right one instead. The
// choice is saved in the profile, where wireKitchenControls finds it the next time a kitchen is
// set up.
void KitchenLayer::moveCutterLeft() {
    if (parts_.cutter && parts_.cutterSpotLeft) {
        parts_.cutter->setFlippedX(true);
        // The anchor is copied along with the position, because a position places the anchor
        // point: with another anchor the cutter would land beside the spot.
        parts_.cutter->setAnchorPoint(parts_.cutterSpotLeft->getAnchorPoint());
        parts_.cutter->setPosition(parts_.cutterSpotLeft->getPosition());
    }
    // The other resting place is offered only while the cutter itself is out (not with the automatic cutter).
    const bool cutterShown = parts_.cutter && parts_.cutter->isVisible();
    if (parts_.cutterSpotLeft) parts_.cutterSpotLeft->setVisible(false);
    if (parts_.cutterSpotRight) parts_.cutterSpotRight->setVisible(cutterShown);
    PlayerProfile::getInstance()->setCutterLeftHand(true);
    updateGuidedHint();
    if (parts_.cutterBlade) parts_.cutterBlade->setFlippedY(true);
}

// The mirror image of moveCutterLeft. The two must stay in step, as each undoes the other's flips,
// visibility and saved hand.
void KitchenLayer::moveCutterRight() {
    if (parts_.cutter && parts_.cutterSpotRight) {
        parts_.cutter->setFlippedX(false);
        parts_.cutter->setAnchorPoint(parts_.cutterSpotRight->getAnchorPoint());
        parts_.cutter->setPosition(parts_.cutterSpotRight->getPosition());
    }
    const bool cutterShown = parts_.cutter && parts_.cutter->isVisible();
    if (parts_.cutterSpotRight) parts_.cutterSpotRight->setVisible(false);
    if (parts_.cutterSpotLeft) parts_.cutterSpotLeft->setVisible(cutterShown);
    PlayerProfile::getInstance()->setCutterLeftHand(false);
    updateGuidedHint();
    if (parts_.cutterBlade) parts_.cutterBlade->setFlippedY(false);
}

void KitchenLayer::openWarmerInventory() {
    namespace d = kitchen_controls_detail;
    if (!parts_.warmer) return;
    // Stays 0 during the warmer lesson; otherwise it is the number of pizzas the orders still
    // need.
    int handOver = 0;
    if (TutorialSystem::getInstance()->step != d::kWarmerTutorialStep) {
        int taken = 0;
        for (engine::Node* box : zuzuzBoxes)
            if (box && box->getTag() == d::kTakenBoxTag) ++taken;
        // With three orders and one box taken, two are needed. The size is cast to int before
        // subtracting, so more boxes than orders gives a negative number that becomes 0, not a
        // huge unsigned one.
        handOver = std::max(0, int(orders.size()) - taken);
    }
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // Looking the view up by name keeps repeated taps from stacking a second inventory on the
    // scene.
    if (!scene || scene->getChildByName("warmerInventory")) return;
    // The callback holds this layer without retaining it, so the view must not report picks after
    // the layer is gone.
    WarmerInventoryView* view = WarmerInventoryView::create(
        [this](std::map<int, bool> picks) { servePizzasFromWarmer(std::move(picks)); }, parts_.warmer, false);
    if (!view) return;
    view->setNeededCount(handOver);
    // The warmer lesson only shows the slots: nothing is handed over or thrown away.
    if (TutorialSystem::getInstance()->step == d::kWarmerTutorialStep && view->getDiscardButton())
        view->getDiscardButton()->setVisible(false);
    scene->addChild(view, WarmerInventoryView::kZOrder);
}

// Every check comes before the first change, so a null pizza, a full kitchen or a spot without an
// area leaves the pizza and the lists untouched.
void KitchenLayer::placeZuzuzOnSpot(ZuzuzSpot* /*spot*/, Zuzuz* pizza) {
    // The first free spot takes the pizza, whichever spot the caller named.
    ZuzuzSpot* free = findFreeSpot();
    if (!pizza || !free) return;
    const engine::Rect rect = getSpotRect(free);
    if (rect.size.width <= 0 || rect.size.height <= 0) return;
    pizza->setPosition(rect.getMidX(), rect.getMidY());
    pizza->setStage(2);
    pizza->setOrders(orders);
    pizza->setScale(parts_.kitchenScale);
    // Only the first order decides: if it asks for 0 slices, the pizza gives no hint to cut.
    if (!orders.empty() && orders.front().slices == 0) pizza->cutHintEnabled = false;
    free->placeZuzuz(pizza);
    pizzas.push_back(pizza);
    addChild(pizza, 2);
    delegate->onToppingUsed(30);
    slideBoardUnder(pizza);
}

// Returns true only when a new popup was pushed. False means one is already open or its scene
// could not be made.
bool KitchenLayer::showNotEnoughUndoPopup() {
    if (NotEnoughUndoPopup::liveCount() > 0) return false;
    engine::Scene* scene = NotEnoughUndoPopup::createScene(delegate->captureScreen(), delegate->getMeterPositionA(),
                                                           delegate->getMoneyMeterPosition());
    if (!scene) return false;
    engine::Director::getInstance()->pushScene(scene);
    return true;
}

// Connects the built parts to this layer's handlers, so the parts must be filled in beforehand;
// absent ones are skipped. Call it once per layer, since another call would register the touch and
// event listeners again.
void KitchenLayer::wireKitchenControls() {
    GameManager* manager = GameManager::getInstance();
    for (ToppingContainer* container : parts_.toppingContainers) {
        if (!container) continue;
        container->onAction = [this](ToppingContainer* bin, ToppingContainer::ContainerAction action) {
            onContainerAction(bin, action);
        };
    }
    drawOvenMeter(options.has(KitchenOptions::IgnoreOvenCondition)
                      ? 100
                      : ShopEquipment(*CSVManager::getInstance(), *PlayerProfile::getInstance())
                            .ovenCondition(manager->getDay()));
    if (parts_.oven.button)
        parts_.oven.button->setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            // Only the release counts; the other touch stages reach this callback too and are
            // ignored.
            if (type == engine::ui::Widget::TouchEventType::ENDED) openBoosterChoice();
        });
    if (parts_.oven.skin == "oven_vintage") addHalloweenOvenGauges();
    if (parts_.cutterSpotLeft)
        parts_.cutterSpotLeft->setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            if (type == engine::ui::Widget::TouchEventType::ENDED) moveCutterLeft();
        });
    if (parts_.cutterSpotRight)
        parts_.cutterSpotRight->setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            if (type == engine::ui::Widget::TouchEventType::ENDED) moveCutterRight();
        });
    // Replays a click on the left spot to restore the saved hand, so it must come after that
    // spot's callback is set. For the right hand the cutter simply stays as built.
    if (parts_.cutterSpotLeft && PlayerProfile::getInstance()->isCutterLeftHand())
        parts_.cutterSpotLeft->performClick();

    if (parts_.warmer) {
        // The warmer takes its own taps: a press that does not wander off opens its inventory.
        auto* taps = engine::EventListenerTouchOneByOne::create();
        taps->setSwallowTouches(true);
        taps->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
            // Returning false gives up the touch, leaving it to other listeners; a claimed one is
            // swallowed.
            if (!parts_.warmer || deliveryBoxBusy || arrangement_.isAllowed()) return false;
            // A bounding box is in its parent's coordinates, so the touch is converted to this
            // layer's space. The test relies on the warmer lying directly in the layer.
            if (!parts_.warmer->getBoundingBox().containsPoint(convertToNodeSpace(touch->getLocation()))) return false;
            warmerPressed = true;
            return true;
        };
        taps->onTouchMoved = [this](engine::Touch* touch, engine::Event*) {
            // Measured from where the touch began. Once past the threshold the press is lost for
            // good, even if the finger comes back.
            if (touch->getLocation().distance(touch->getStartLocation()) > dragThreshold()) warmerPressed = false;
        };
        taps->onTouchEnded = [this](engine::Touch*, engine::Event*) {
            if (warmerPressed) openWarmerInventory();
            warmerPressed = false;
        };
        taps->onTouchCancelled = taps->onTouchEnded;
        // Tied to the warmer node, the listener follows its drawing order and goes away with it.
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(taps, parts_.warmer);
    }

    engine::EventDispatcher* dispatcher = getEventDispatcher();
    // Unlike the warmer's taps, this listener and the two undo ones belong to no node. They are
    // kept in members so that they can be removed, which must happen before the layer their
    // callbacks use is destroyed.
    newZuzuzListener =
        engine::EventListenerCustom::create("NEW_ZUZUZ", [this](engine::EventCustom* event) { onNewZuzuz(event); });
    dispatcher->addEventListenerWithFixedPriority(newZuzuzListener, 1);
    undoActivatedListener =
        dispatcher->addCustomEventListener("UNDO_ACTIVATED", [this](engine::EventCustom*) { setUndoSelected(true); });
    undoDeactivatedListener = dispatcher->addCustomEventListener(
        "UNDO_DEACTIVATED", [this](engine::EventCustom*) { setUndoSelected(false); });
}
