// Choosing a topping on the prep table and what follows from it: which toppings may be chosen (and the messages
// for those that may not), the cursor, the guides and helper cut lines on the pizzas; the containers' actions
// and stored order; laying a dough on a spot, its refund, and refilling the dough container; the spot
// look-ups; and the container touches, which the arrangement (ContainerArrangement) takes while it is allowed.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "core/CSVManager.h"
#include "core/I18nUtils.h"
#include "core/LocalizedFormat.h"
#include "core/PlayerProfile.h"
#include "core/ToppingInfo.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "engine/ui/Scale9Sprite.h"
#include "game/GameManager.h"
#include "game/ToppingStock.h"
#include "game/money/DayLedger.h"
#include "game/StoryRunFlags.h"
#include "kitchen/KitchenLayer.h"
#include "kitchen/ToppingContainer.h"
#include "kitchen/ToppingSelectionLayer.h"
#include "kitchen/Zuzuz.h"
#include "kitchen/ZuzuzSpot.h"
#include "game/net/Analytics.h"
#include "ui/FloatingTextLayer.h"
#include "game/days/ClockText.h"
#include "game/PriceFactor.h"
#include "game/orders/OrderPrices.h"
#include "game/orders/ToppingChoice.h"
#include "game/toppings/PlayerToppings.h"
#include "game/upgrades/PlayerUpgrades.h"
#include "ui/MacroText.h"

namespace kitchen_toppings_detail {
// The value selectedToppingId holds while no topping is chosen, and the toppingId of an emptied
// container.
constexpr int kNone = ToppingInfo::kNoTopping;
constexpr int kCheese = ToppingInfo::kCheese;
constexpr int kPepperoni = 3;
constexpr int kPepperoniFunnelPoint = 30;
constexpr int kBoardTag = 10;
constexpr float kBoardSlideSeconds = 0.8f;
// The topping wheel fades in while the view pans to its container.
constexpr float kWheelFadeSeconds = 0.3f;
constexpr float kPanSeconds = 0.3f;

bool isSauce(int id) { return GameManager::getInstance()->getToppingGroup(id) == ToppingInfo::kSauceGroup; }

// Neither cheese nor a sauce: a topping placed piece by piece, for which the guide shows.
bool isPieceTopping(int id) { return id != kCheese && !isSauce(id); }

// The wall clock's milliseconds split into whole seconds and microseconds: 1234567 ms becomes 1234
// s and 567000 µs.
KitchenTimeValue now() {
    const uint64_t ms = ClockText::wallMillis();
    return KitchenTimeValue{int64_t(ms / 1000), int64_t(ms % 1000) * 1000};
}

// Shared by the two garden refusals in selectTopping, so that both show the same text.
std::string growMessage() {
    return I18N::translate("Grow and harvest to add topping.",
                           "Message shown when there is not enough amount of toppings player has for chapter 4 "
                           "toppings.");
}
}  // namespace kitchen_toppings_detail

// ---- choosing a topping --------------------------------------------------------------------------------------

bool KitchenLayer::selectTopping(int id) {
    namespace d = kitchen_toppings_detail;
    // Gathers the facts about the topping, lets topping_choice::refusal decide, and only then
    // changes anything, so a refused topping leaves the earlier selection as it was. The result is
    // true only when the selection really changed; choosing the topping already selected gives
    // false, and containerTouchEnded relies on that to let a second tap deselect.
    GameManager* manager = GameManager::getInstance();
    const bool inFilter = toppingFilter.count(id) > 0;
    auto container = parts_.containerByTopping.find(id);
    // A topping can be chosen without a container, by key for instance, so the later uses of the
    // container are guarded by this flag.
    const bool hasContainer = container != parts_.containerByTopping.end() && container->second;

    topping_choice::Standing standing;
    standing.available = PlayerToppings(*manager, *PlayerProfile::getInstance()).isAvailable(id);
    standing.asked = inFilter;
    standing.gardenStock = manager->getToppingById(id).gardenStock;
    standing.stock = ToppingStock::amount(*PlayerProfile::getInstance(), id);
    standing.firstDay = manager->getDay() == 1;
    // The two "ran out" messages need a container whose content is showing; otherwise the refusal
    // stays silent.
    const bool contentShown = hasContainer && container->second->isContentShown();
    switch (topping_choice::refusal(id, standing)) {
    case topping_choice::Refusal::None: break;
    case topping_choice::Refusal::Silent: return false;
    case topping_choice::Refusal::GardenRanOut:
        if (contentShown) FloatingTextLayer::show(d::growMessage());
        return false;
    case topping_choice::Refusal::BulkRanOut:
        if (contentShown)
            FloatingTextLayer::show(CSVManager::getInstance()->getMiscLine("bulk_topping_amount_ran_out"));
        return false;
    // Here a container is enough for the message, whether its content shows or not.
    case topping_choice::Refusal::NotGrown:
        if (hasContainer) FloatingTextLayer::show(d::growMessage());
        return false;
    case topping_choice::Refusal::PlayMore:
        FloatingTextLayer::show(
            macroText(formatLocalized(CSVManager::getInstance()->getMiscLine("play_more_to_unlock"), 1)));
        return false;
    }
    // A topping and the undo tool exclude each other. Within this method the event goes out after
    // the refusals, so a topping refused here does not cancel undo.
    if (undoSelected) engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("deselect_undo");
    // Stands before the check for an unchanged selection, so pressing pepperoni again can still
    // start a pending tutorial.
    if (pepperoniTutorialPending && id == d::kPepperoni) {
        Analytics::getInstance()->logFunnelPoint(d::kPepperoniFunnelPoint);
        startPepperoniTutorial();
    }
    if (guide_.step == 4 || guide_.step == 7) removeTutorialNode();
    if (id == selectedToppingId) return false;

    // The old topping goes first: deselectTopping finds the container to close through
    // selectedToppingId, which the next line overwrites.
    if (selectedToppingId != d::kNone) deselectTopping();
    selectedToppingId = id;
    if (hasContainer) {
        container->second->openContainer();
        if (options.has(KitchenOptions::ContainerNames)) container->second->showNameLabel();
    }
    delegate->setCursor(3, id);
    setToppingGuideShown(d::isPieceTopping(id));
    // A guided order moves on once the sauce or the cheese it asked for is chosen.
    if (guide_.guided) updateGuidedHint();
    // Helpers have to be allowed, not switched off in the options, and active for this very
    // topping. onNewZuzuz tests the same conditions for a pizza laid later, so the two should
    // change together.
    const bool helperCuts =
        helpersAllowed && !options.has(KitchenOptions::NoToppingBuddies) && Zuzuz::isAutoHelperActive(id);
    // Each pizza loses its old helper line first; those lying on a spot (stage 2) then get a new
    // one if the helper works with this topping. The line replaces the guide, so this loop has to
    // run after setToppingGuideShown.
    for (Zuzuz* pizza : pizzas) {
        pizza->showCutLine(false, true);
        if (pizza->stage == 2 && helperCuts) {
            pizza->showCutLine(true, true);
            pizza->removeGuide(false);
        }
    }
    return true;
}

// The result tells whether the key was one of the digits 1 to 8, not whether a topping was
// selected: a refused or unavailable topping still gives true.
bool KitchenLayer::selectToppingByKey(engine::EventKeyboard::KeyCode key) {
    using Key = engine::EventKeyboard::KeyCode;
    // Relies on the digit key codes following one another from KEY_0, so that KEY_3 gives 3.
    const int number = int(key) - int(Key::KEY_0);
    if (number < 1 || number > 8) return false;
    // While something is carried the key is used up without effect, since selecting would change
    // the cursor under the carried thing.
    if (heldNode) return true;
    // Keys 1 to 5 reach the later toppings with Shift; 6 to 8 ignore it.
    static constexpr int kPlain[] = {0, 0, 2, 3, 4, 5, 6, 7, 8};
    // Both tables are indexed by the digit, and entry 0 is just padding. Key 1 gives topping 0 and
    // key 2 topping 2, while Shift+1 gives 9 and Shift+5 gives 13.
    static constexpr int kShifted[] = {0, 9, 10, 11, 12, 13, 6, 7, 8};
    const int id = shiftHeld ? kShifted[number] : kPlain[number];
    // Tomato sauce and cheese are always at hand; any other topping only when available today.
    const bool alwaysAtHand = !shiftHeld && number <= 2;
    // This check comes on top of the refusals in selectTopping, which still apply to the two
    // toppings let through here.
    if (alwaysAtHand || PlayerToppings(*GameManager::getInstance(), *PlayerProfile::getInstance()).isAvailable(id))
        selectTopping(id);
    return true;
}

// Undoes what selectTopping set up: cut lines, cursor, open container and guide. Calling it with
// nothing selected does nothing, so callers need not check first.
void KitchenLayer::deselectTopping() {
    namespace d = kitchen_toppings_detail;
    if (selectedToppingId == d::kNone) return;
    for (Zuzuz* pizza : pizzas) pizza->showCutLine(false, true);
    delegate->setCursor(0, d::kNone);
    // The container is looked up by the selected topping, so this has to happen before
    // selectedToppingId is reset and while the topping is still in the map.
    auto container = parts_.containerByTopping.find(selectedToppingId);
    if (container != parts_.containerByTopping.end() && container->second) container->second->closeContainer();
    selectedToppingId = d::kNone;
    setToppingGuideShown(false);
}

// Choosing undo gives up the selected topping; the other direction runs through the
// "deselect_undo" event sent by selectTopping. Switching undo off does not bring the earlier
// topping back.
void KitchenLayer::setUndoSelected(bool selected) {
    undoSelected = selected;
    if (selected) deselectTopping();
}

void KitchenLayer::setToppingGuideShown(bool show) {
    // Either the option or the active upgrade is enough for the full guide. With neither, the
    // pizzas are still asked for a guide, but with false.
    const bool full =
        options.has(KitchenOptions::FullToppingGuide) ||
        PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).isActive("ToppingGuide");
    for (Zuzuz* pizza : pizzas) {
        if (show) pizza->showToppingGuide(full);
        else pizza->removeGuide(true);
    }
}

void KitchenLayer::onNewZuzuz(engine::EventCustom* event) {
    namespace d = kitchen_toppings_detail;
    // The event's user data must be a Zuzuz pointer or null. It is only compared with this
    // kitchen's own pizzas before it is used, so a pizza of another kitchen is never read through.
    Zuzuz* pizza = event ? static_cast<Zuzuz*>(event->getUserData()) : nullptr;
    // Another kitchen's dough is none of this kitchen's business.
    if (!pizza || std::find(pizzas.begin(), pizzas.end(), pizza) == pizzas.end()) return;
    ZuzuzSpot* spot = pizza->spot;
    if (!spot || selectedToppingId == d::kNone) return;
    // Brings a new pizza in line with the topping already selected, as selectTopping did for the
    // pizzas lying there at the time.
    if (spot->zuzuz && Zuzuz::isAutoHelperActive(selectedToppingId) && helpersAllowed &&
        !options.has(KitchenOptions::NoToppingBuddies)) {
        spot->zuzuz->showCutLine(true, true);
    } else {
        // This refreshes the guide on all pizzas, not just the new one.
        setToppingGuideShown(d::isPieceTopping(selectedToppingId));
    }
}

void KitchenLayer::onMouseMove(float x, float y) {
    namespace d = kitchen_toppings_detail;
    // Cursor kind 2 is set by the touch code while something is carried; hovering must not replace
    // it.
    if (selectedToppingId == d::kNone || delegate->getCursorKind() == 2) return;
    const engine::Vec2 point = convertToNodeSpace(engine::Vec2(x, y));
    // The topping cursor shows over the prep table and gives way elsewhere, while the topping
    // itself stays selected.
    if (parts_.prepTableRect.containsPoint(point)) delegate->setCursor(3, selectedToppingId);
    else delegate->setCursor(0, d::kNone);
}

void KitchenLayer::onRightClick() { deselectTopping(); }

// ---- the containers' actions and order ---------------------------------------------------------------------

void KitchenLayer::onContainerAction(ToppingContainer* container, ToppingContainer::ContainerAction action) {
    namespace d = kitchen_toppings_detail;
    if (!container) return;
    switch (action) {
    case ToppingContainer::ContainerAction::ToppingRanOut:
        if (container->toppingId != d::kNone) deselectTopping();
        break;
    case ToppingContainer::ContainerAction::RemoveTopping: {
        // Kept aside because setTopping below empties the container, and the profile and the map
        // still need the old topping.
        const int old = container->toppingId;
        // Has to come before the map entry is erased, or deselectTopping could no longer find the
        // container to close it.
        if (old == selectedToppingId) deselectTopping();
        if (old != d::kNone)
            PlayerProfile::getInstance()->setToppingActive(GameManager::getInstance()->getToppingById(old).keyName,
                                                           false);
        container->setTopping(d::kNone);
        // Edit mode is left and entered again after the container was emptied, so it starts afresh
        // from the new contents.
        container->setEditMode(false, true);
        container->setEditMode(true, true);
        // Emptying this container can make it the last one that may be emptied. The rule concerns
        // all containers, so they all enter edit mode again; onToppingChosen does the same when
        // emptying becomes possible.
        if (!arrangement_.canEmptyContainers()) {
            for (ToppingContainer* each : parts_.toppingContainers) {
                each->setEditMode(false, false);
                each->setEditMode(true, false);
            }
        }
        arrangement_.saveToppingOrder();
        // The entry goes only if it still points to this container; a topping mapped to another
        // container keeps its entry.
        auto mapped = parts_.containerByTopping.find(old);
        if (mapped != parts_.containerByTopping.end() && mapped->second == container)
            parts_.containerByTopping.erase(mapped);
        break;
    }
    case ToppingContainer::ContainerAction::AddTopping: {
        // With nothing to choose from, the add button does nothing.
        if (!ToppingSelectionLayer::hasInactiveToppings()) break;
        // The view turns to the container, where the topping wheel opens.
        engine::Node* parent = container->getParent();
        const engine::Rect box = container->getBoundingBox();
        // The bounding box is in the parent's space, so its middle goes through world space into
        // the layer's, which is what centreViewOn expects. Without a parent the box is used as it
        // is.
        const engine::Vec2 centre =
            parent ? convertToNodeSpace(parent->convertToWorldSpace(engine::Vec2(box.getMidX(), box.getMidY())))
                   : engine::Vec2(box.getMidX(), box.getMidY());
        const float pan = centreViewOn(centre.x);
        // The wheel centres on the container once the pan is over.
        if (ToppingSelectionLayer* wheel = ToppingSelectionLayer::create(container, pan))
            wheel->runAction(engine::FadeIn::create(d::kWheelFadeSeconds));
        break;
    }
    }
}

// Completes what the add button began. The map entry written here is what lets selectTopping and
// deselectTopping open and close the container. A null container just has the order saved.
void KitchenLayer::onToppingChosen(ToppingContainer* container) {
    namespace d = kitchen_toppings_detail;
    arrangement_.saveToppingOrder();
    if (container && container->toppingId != d::kNone) parts_.containerByTopping[container->toppingId] = container;
    if (arrangement_.canEmptyContainers()) {
        for (ToppingContainer* each : parts_.toppingContainers) {
            each->setEditMode(false, true);
            each->setEditMode(true, true);
        }
    }
}

// ---- dough ---------------------------------------------------------------------------------------------------

int32_t KitchenLayer::getDoughCharge() const {
    // Only the day's counter charges for dough; the amount is the counter's charge for one unit of "none".
    if (delegate->getExtraOption() != 0) return 0;
    // Cost, price factor and campaign multiplier are multiplied as floats and cut down to a whole
    // number at the end. With a cost of 10, a factor of 1.25 and a multiplier of 1.5 the product
    // is 18.75 and the charge 18.
    GameManager* manager = GameManager::getInstance();
    const float amount = float(OrderPrices(*manager, *PlayerProfile::getInstance(), PriceFactor::getInstance()->value())
                                   .toppingCost(ToppingInfo::kNoTopping)) *
                         PriceFactor::getInstance()->value();
    return int32_t(amount * OrderPrices(*manager, *PlayerProfile::getInstance(), PriceFactor::getInstance()->value())
                                .campaignMultiplier(ToppingInfo::kNoTopping));
}

void KitchenLayer::slideBoardUnder(Zuzuz* pizza) {
    namespace d = kitchen_toppings_detail;
    if (!pizza) return;
    engine::Sprite* board = engine::Sprite::createWithSpriteFrameName(skins_.zuzuzBoardSpriteName());
    if (!board) return;
    // The touch code finds the board by this tag to grab, drop or measure it; a pizza on a spot
    // without it cannot be picked up or topped.
    board->setTag(d::kBoardTag);
    board->setName("zuzuzBoard");
    pizza->addChild(board, -2);
    // It comes up from below the window's bottom edge.
    const float below = pizza->convertToNodeSpace(engine::Vec2(0, -0.5f * board->getContentSize().height)).y;
    // The start point is half a board's height below the bottom in world space, so y is -100 for a
    // board 200 high, converted because the board is the pizza's child. It ends at the pizza's own
    // origin.
    board->setPosition(0, below);
    board->runAction(engine::EaseSineOut::create(engine::MoveTo::create(d::kBoardSlideSeconds, engine::Vec2::ZERO)));
}

// Makes the new pizza when a dough ball has landed. All the early returns come before the spot or
// the list is touched, so a failure leaves both unchanged.
void KitchenLayer::placeDoughOnSpot(ZuzuzSpot* spot, bool wheat) {
    if (!spot) return;
    const engine::Rect rect = getSpotRect(spot);
    if (rect.size.width <= 0 || rect.size.height <= 0) return;
    Zuzuz* pizza = Zuzuz::create(wheat, guide_.guided);
    if (!pizza) return;
    pizza->setName("zuzuz");
    pizza->setPosition(rect.getMidX(), rect.getMidY());
    pizza->setStage(0);
    pizza->setOrders(orders);
    pizza->setScale(parts_.kitchenScale);
    // A first order that asks for no slices needs no cutting hint.
    if (!orders.empty() && orders.front().slices == 0) pizza->cutHintEnabled = false;
    // The spot, the pizzas list and the scene each have to know the pizza. The list holds plain
    // pointers, so whoever removes a pizza has to take it out of all three.
    spot->placeZuzuz(pizza);
    pizzas.push_back(pizza);
    addChild(pizza, 2);
    // Dough is booked as the use of "no topping", the same id getDoughCharge prices it by.
    delegate->onToppingUsed(ToppingInfo::kNoTopping);
    slideBoardUnder(pizza);
    updateGuidedHint();
    if (halfHalfTutorialPending) startHalfHalfTutorial();
}

void KitchenLayer::refundDoughOnSpots() {
    for (ZuzuzSpot* spot : parts_.zuzuzSpots) {
        if (!spot || !spot->zuzuz) continue;
        // Holds the pizza while the list, the spot and the parent let go of it, so that it is
        // still valid for removeFromParent.
        engine::RefPtr<Zuzuz> pizza(spot->zuzuz);
        pizzas.erase(std::remove(pizzas.begin(), pizzas.end(), pizza.get()), pizzas.end());
        activeZuzuz = nullptr;
        spot->clear();
        pizza->removeFromParent();
        // Give back exactly what the dough cost, where it cost anything, and take it off the day's supplies.
        const int32_t charge = getDoughCharge();
        // Outside the day's counter the dough was free: the pizza is still cleared away, but no
        // money or supplies are booked.
        if (charge <= 0) continue;
        delegate->addFunds(charge);
        DayLedger::getInstance().takeBackSupplies(ToppingInfo::kNoTopping, charge);
    }
}

// Brings used balls back. A ball in flight still has to hide and return home, so with two on their
// way nothing is refilled before the second one lands.
void KitchenLayer::refillDoughContainer() {
    if (parts_.dough.inFlight > 0) return;
    // Without wheat the container is refilled as a whole, once the last ball is gone.
    if (!parts_.dough.wheatAvailable && parts_.dough.count > 0) return;
    // Limited to the sprites that exist, so the loops below stay inside the list even if the set
    // capacity is larger.
    const int capacity = std::min(parts_.dough.capacity, int(parts_.dough.balls.size()));
    const int half = parts_.dough.capacity / 2;
    int hiddenFirst = 0, hiddenSecond = 0;
    for (int i = 0; i < capacity; ++i) {
        // A hidden ball is a used one. With a capacity of 12, indices 0 to 5 count for the first
        // half and 6 to 11 for the second.
        if (parts_.dough.balls[i] && !parts_.dough.balls[i]->isVisible()) ++(i < half ? hiddenFirst : hiddenSecond);
    }
    int from = 0, to = capacity;
    // With a capacity of 12, six hidden in the first half and three in the second refill 0 to 5;
    // six in both refill all twelve; two and six refill 6 to 11; two and three refill nothing.
    if (parts_.dough.wheatAvailable) {
        // Plain and wheat balls are refilled separately, each half once it is used up.
        if (hiddenFirst == half) to = hiddenSecond == half ? capacity : half;
        else if (hiddenSecond == half) from = half;
        else return;
    }
    for (int i = from; i < to; ++i) {
        engine::Sprite* ball = parts_.dough.balls[i];
        if (!ball) continue;
        const int k = i - from;
        // The new actions also keep the ball from being grabbed until it is back, since
        // onTouchBegan skips balls with running actions.
        ball->stopAllActions();
        ball->setVisible(true);
        // The ball counts as visible at once but stays transparent until its delay is over. The
        // delays round in pairs: none for k = 0, 0.1 s for 1 and 2, 0.2 s for 3 and 4.
        ball->setOpacity(0);
        ball->setScale(0.5f * parts_.kitchenScale);
        ball->setLocalZOrder(2);
        // The balls come back in pairs.
        ball->runAction(engine::Sequence::create(
            engine::DelayTime::create(float((k + 1) / 2) * 0.1f),
            engine::Spawn::create(engine::FadeIn::create(0.0f),
                                  engine::ScaleTo::create(0.1f * parts_.kitchenScale, parts_.kitchenScale), nullptr),
            nullptr));
    }
    if (StoryRunFlags::getInstance().vialAvailable && PlayerProfile::getInstance()->isChapter3VialUsed()) {
        // The dust follows the balls back in: both halves a little later than one.
        const bool first = hiddenFirst == half, second = hiddenSecond == half;
        // The list of halves is copied into the callback, because it runs after this method has
        // returned.
        const auto pourLater = [this](float delay, std::vector<int> halves) {
            runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                               engine::CallFunc::create([this, halves] {
                                                   for (int each : halves) dust_.pour(each);
                                               }),
                                               nullptr));
        };
        if (first && second) pourLater(0.8f, {0, 1});
        else if (first) pourLater(0.4f, {1});
        else if (second) pourLater(0.4f, {0});
    }
    parts_.dough.count = parts_.dough.capacity;
}

// ---- spots ---------------------------------------------------------------------------------------------------

ZuzuzSpot* KitchenLayer::findFreeSpot() const {
    // Takes the first free spot in list order, not the nearest. A spot a dough ball is flying to
    // is already marked occupied and is passed over.
    for (ZuzuzSpot* spot : parts_.zuzuzSpots)
        if (spot && !spot->occupied) return spot;
    return nullptr;
}

engine::Rect KitchenLayer::getSpotRect(ZuzuzSpot* spot) const {
    if (!spot) return engine::Rect::ZERO;
    engine::Rect box = spot->getBoundingBox();
    // A spot's box is measured in the prep table's space; adding the table's origin gives layer
    // space, where pizzas and touch points are compared with it.
    box.origin += parts_.prepTableOrigin;
    return box;
}

ZuzuzSpot* KitchenLayer::findNearestSpot(Zuzuz* pizza) const {
    if (!pizza) return nullptr;
    ZuzuzSpot* nearest = nullptr;
    float best = 0;
    for (ZuzuzSpot* spot : parts_.zuzuzSpots) {
        // Occupied spots drop out, except the pizza's own, so a pizza may be nearest to where it
        // already lies.
        if (!spot || (spot->occupied && spot != pizza->spot)) continue;
        const engine::Rect rect = getSpotRect(spot);
        const float distance = pizza->getPosition().distance(engine::Vec2(rect.getMidX(), rect.getMidY()));
        // The first usable spot is taken whatever its distance, so the starting 0 in best is never
        // compared. On a tie the earlier spot stays.
        if (!nearest || distance < best) {
            nearest = spot;
            best = distance;
        }
    }
    return nearest;
}

// Expects a point in layer space and also finds occupied spots; callers that need a free one check
// that themselves.
ZuzuzSpot* KitchenLayer::findSpotAt(engine::Vec2 point) const {
    for (ZuzuzSpot* spot : parts_.zuzuzSpots)
        if (spot && getSpotRect(spot).containsPoint(point)) return spot;
    return nullptr;
}

float KitchenLayer::centreViewOn(float x) {
    namespace d = kitchen_toppings_detail;
    engine::Node* parent = getParent();
    if (!parent) return 0;
    // Stops edge scrolling, which would otherwise pull against the pan.
    scroll_.speed = 0;
    const engine::Vec2 world = convertToWorldSpace(engine::Vec2(x, 0));
    // In a parent 1000 wide, a point at 700 gives a shift of -200, so the layer moves left until
    // the point is in the middle, as far as clampViewX allows.
    const float shift = parent->getContentSize().width * 0.5f - parent->convertToNodeSpace(world).x;
    const float target = clampViewX(getPositionX() + shift);
    runAction(
        engine::EaseSineOut::create(engine::MoveTo::create(d::kPanSeconds, engine::Vec2(target, getPositionY()))));
    // The full duration is returned even if the clamp left nothing to move, so callers can time
    // what follows without a special case.
    return d::kPanSeconds;
}

// ---- container touches -----------------------------------------------------------------------------------

bool KitchenLayer::containerTouchBegan(engine::Vec2 point) { return arrangement_.touchBegan(point); }

void KitchenLayer::containerTouchMoved(engine::Vec2 point, engine::Vec2 movement) {
    arrangement_.touchMoved(point, movement);
}

void KitchenLayer::containerTouchEnded(engine::Vec2 point) {
    namespace d = kitchen_toppings_detail;
    if (undoSelected) engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("deselect_undo");
    // Stays "none" both when the release is over no container and when it is over an empty one;
    // neither selects anything.
    int hit = d::kNone;
    for (ToppingContainer* container : parts_.toppingContainers) {
        if (container && container->hitTest(point)) {
            hit = container->toppingId;
            break;
        }
    }
    // While the containers may be rearranged, a release is a drop and must not select a topping.
    if (arrangement_.isAllowed()) {
        arrangement_.touchDropped(hit);
    } else {
        // Pressing on one container and letting go on another is no tap: it neither selects nor
        // deselects.
        const bool movedToAnother = hit != d::kNone && hit != arrangement_.draggedTopping();
        // During guide steps 5 and 6 a release on the cheese is ignored here, so the selection
        // stays as it is.
        const bool cheeseDuringHint = (guide_.step == 5 || guide_.step == 6) && hit == d::kCheese;
        if (!movedToAnother && !cheeseDuringHint) {
            // A false result falls through to the deselection, which is how a second tap on the
            // selected topping drops it. A release over a pizza spot keeps the selection.
            if (hit != d::kNone && selectTopping(hit)) {
                lastActionTime = d::now();
            } else if (selectedToppingId != d::kNone && !findSpotAt(convertToNodeSpace(point))) {
                deselectTopping();
            }
        }
    }
    // Comes last, because the dragged topping is still read above.
    arrangement_.touchEnded();
}
