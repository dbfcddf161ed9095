/*
 * Brings a kitchen to life, keeps it tied to the game's events and takes it apart again. The
 * constructor fixes the scale from the player's upgrades, then init loads the sprite sheets,
 * builds the furniture, puts the equipped skins on it and wires the listeners, in that order. From
 * then on most custom events go to the skins helper, while stock and topping events update
 * containers or are reported to the delegate. The destructor gives back sheets, listeners and
 * references, using the names, flags and handles recorded in the members along the way.
 */
#include "kitchen/KitchenLayer.h"

#include <sys/time.h>

#include <algorithm>
#include <utility>

#include "core/PlayerProfile.h"
#include "game/SheetHolds.h"
#include "game/decor/DecorManager.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerMouse.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "game/GameManager.h"
#include "kitchen/KitchenBuild.h"
#include "kitchen/ToppingContainer.h"
#include "kitchen/ToppingSelectionLayer.h"
#include "kitchen/ZuzuzSpot.h"
#include "kitchen/ZuzuzWarmer.h"
#include "core/CSVManager.h"
#include "game/ToppingStock.h"
#include "game/upgrades/PlayerUpgrades.h"

namespace {

// The oven every profile starts with, and the one the food truck always shows.
constexpr int kDefaultOvenItem = 465;
constexpr int kFoodTruckOvenItem = 467;
constexpr const char* kVintageOvenSkin = "oven_vintage";
constexpr const char* kVintageBoosterSheet = "Vintage_Booster";

// Whether the kitchen holds the delivery-box sheet: with the warmer, or once chapter 4 has begun.
bool wantsDuvireBoxSheet() {
    return PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).isActive("ZuzuzWarmer") ||
           PlayerProfile::getInstance()->getChapter4Progress() >= 1;
}

}  // namespace

// The hooks handed to the helpers capture this and read members such as kitchenOpen and heldNode
// when they are called, so they follow the current state rather than the state at construction.
KitchenLayer::KitchenLayer()
    : arrangement_(*this, parts_, options),
      guideHand_(
          *this, parts_.kitchenScale, [this] { return guide_.guided; },
          [this] { return kitchenOpen && heldNode == nullptr; }),
      dust_(*this, parts_),
      seal_(*this, parts_.kitchenScale, zuzuzBoxes,
            SealCutscene::Hooks{[this](Zuzuz* pizza, float frameDelay) { boxZuzuz(pizza, false, frameDelay); },
                                [this] { return getStationPosition(7, nullptr); }, [this] { cutsceneLatch = false; }}),
      skins_(*this, parts_, options, pizzas) {
    parts_.stackedCounter =
        PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).isActive("StackedCounter");
    // Settled before init runs the build, which lays everything out from these parts. With the
    // stacked counter the kitchen is drawn at 0.6 of its size and compactOffset becomes 1;
    // otherwise the pair is 1.0 and 0.
    parts_.kitchenScale = parts_.stackedCounter ? 0.6f : 1.0f;
    parts_.compactOffset = parts_.stackedCounter ? 1.0f : 0.0f;
}

KitchenLayer* KitchenLayer::create(KitchenDelegate* delegate, std::set<int> toppings, KitchenOptions options) {
    auto* layer = new KitchenLayer();
    if (layer->init(delegate, std::move(toppings), options)) {
        // The caller gets no reference of its own: the kitchen has to be added to a parent, or
        // retained, before the autorelease pool is drained.
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool KitchenLayer::init(KitchenDelegate* kitchenDelegate, std::set<int> toppings, KitchenOptions kitchenOptions) {
    // The null check comes before anything is loaded or registered, and later code calls the
    // delegate without testing it again.
    if (!engine::Layer::init() || kitchenDelegate == nullptr) return false;
    delegate = kitchenDelegate;
    toppingFilter = std::move(toppings);
    options = kitchenOptions;

    ToppingStock::getInstance()->addListener(this);

    timeval now{};
    gettimeofday(&now, nullptr);
    lastActionTime = {int64_t(now.tv_sec), int64_t(now.tv_usec)};

    SheetHolds::getInstance()->load("Kitchen Sprites");
    SheetHolds::getInstance()->load("Zuzuz");
    // The answer is stored because chapter progress can move on while the kitchen lives. Asking
    // again in the destructor could then unload a sheet that was never loaded here.
    duvireBoxSheetLoaded = wantsDuvireBoxSheet();
    if (duvireBoxSheetLoaded) SheetHolds::getInstance()->load("pizzabox_duvire");

    // The oven's look: the player's equipped oven, a fixed one for the food truck, or a special venue's.
    PlayerProfile* profile = PlayerProfile::getInstance();
    int ovenItem = kDefaultOvenItem;
    // Without active storage the default oven stands. The food truck's option comes afterwards and
    // so overrides the player's choice.
    if (profile->getActiveStorage() != nullptr) ovenItem = profile->getInt("current_oven_skin", kDefaultOvenItem);
    if (options.has(KitchenOptions::OvenSkin467)) ovenItem = kFoodTruckOvenItem;
    parts_.oven.skin = DecorManager::getInstance()->getItemOfSubtype("OVEN", ovenItem).extraSheet;
    // An item that names no extra sheet, such as one the catalogue leaves blank, falls back to the
    // default oven's sheet.
    if (parts_.oven.skin.empty())
        parts_.oven.skin = DecorManager::getInstance()->getItemOfSubtype("OVEN", kDefaultOvenItem).extraSheet;
    // These options replace the sheet name itself, whatever item was picked above. If both are
    // set, the freezer wins.
    if (options.has(KitchenOptions::FreezerOven)) parts_.oven.skin = "oven_freezer";
    else if (options.has(KitchenOptions::VintageOven)) parts_.oven.skin = kVintageOvenSkin;
    // The destructor unloads whatever name parts_.oven.skin holds by then, so a change to it in
    // between must move the hold along with it.
    if (!parts_.oven.skin.empty()) SheetHolds::getInstance()->load(parts_.oven.skin);
    // The vintage oven's booster button, mark and timer have a sheet of their own.
    if (parts_.oven.skin == kVintageOvenSkin) SheetHolds::getInstance()->load(kVintageBoosterSheet);

    // The upgrade alone is not enough, as a scene can rule the warmer out. warmerSheet then stays
    // empty, which tells the destructor there is nothing to unload.
    if (PlayerUpgrades(*CSVManager::getInstance(), *profile).isActive("ZuzuzWarmer") &&
        !options.has(KitchenOptions::NoWarmer)) {
        warmerSheet = "Zuzuz Warmer Sprites";
        SheetHolds::getInstance()->load(warmerSheet);
    }

    // Runs after the sheets are held and before the skins and controls, which work on the
    // furniture it creates.
    KitchenBuild(*this, parts_, options, toppingFilter, delegate->getExtraOption(), autoCutterForced).run();
    // The equipped looks.
    skins_.refreshFloor();
    skins_.applyEquipment();
    wireEvents();
    wireKitchenControls();
    scheduleUpdate();
    return true;
}

void KitchenLayer::wireEvents() {
    engine::EventDispatcher* dispatcher = getEventDispatcher();

    mouseListener = engine::EventListenerMouse::create();
    mouseListener->onMouseMove = [this](engine::EventMouse* event) { onMouseMoved(event); };
    mouseListener->onMouseScroll = [this](engine::EventMouse* event) { onMouseWheel(event); };
    // Bound to this layer by scene-graph priority, like the keys below. The custom listeners
    // further down are not, so the destructor removes those by hand.
    dispatcher->addEventListenerWithSceneGraphPriority(mouseListener, this);

    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](engine::EventKeyboard::KeyCode key, engine::Event* event) { onKeyPressed(key, event); };
    keys->onKeyReleased = [this](engine::EventKeyboard::KeyCode key, engine::Event* event) {
        onKeyReleased(key, event);
    };
    dispatcher->addEventListenerWithSceneGraphPriority(keys, this);

    autoToppingListener = engine::EventListenerCustom::create(
        "AUTO_TOPPING_PLACED", [this](engine::EventCustom* event) { onAutoToppingPlaced(event); });
    dispatcher->addEventListenerWithFixedPriority(autoToppingListener, 1);

    // Wraps a handler that has no use for the event and returns the handle. Each handle must be
    // kept in a member and listed in the destructor, because the handlers capture this and must
    // not outlive it.
    auto listen = [dispatcher](const char* name, std::function<void()> handler) {
        return dispatcher->addCustomEventListener(name, [handler](engine::EventCustom*) { handler(); });
    };
    // The idle boxes follow the equipped pizza box.
    zuzuzBoxTextureListener = listen("PIZZABOX_TEXTURE_CHANGED", [this] { refreshZuzuzBoxes(); });
    floorTextureListener = listen("FLOOR_TEXTURE_CHANGED", [this] { skins_.refreshFloor(); });
    trashCanListener = listen("TRASHCAN_CHANGED", [this] { skins_.applyTrashCan(); });
    cutterListener = listen("CUTTER_CHANGED", [this] { skins_.applyCutter(); });
    containerListener = listen("CONTAINER_CHANGED", [this] { skins_.applyContainers(); });
    // A topping chosen on the wheel: the container shows its skin, and the kitchen books the new order.
    containerToppingListener = dispatcher->addCustomEventListener(
        ToppingSelectionLayer::kToppingChangedEvent, [this](engine::EventCustom* event) {
            // The event reaches every kitchen alive, so the skins are refreshed in any case, but
            // the order is booked only when the container is one of this kitchen's. The pointer is
            // merely compared until that is known.
            skins_.applyContainers();
            auto* chosen = static_cast<ToppingContainer*>(event->getUserData());
            if (std::find(parts_.toppingContainers.begin(), parts_.toppingContainers.end(), chosen) !=
                parts_.toppingContainers.end())
                onToppingChosen(chosen);
        });
    doughContainerListener = listen("DOUGHCONTAINER_CHANGED", [this] { skins_.applyDoughContainer(); });
    prepTableListener = listen("PREPTABLE_CHANGED", [this] { skins_.applyPrepTable(); });
    zuzuzBoardListener = listen("PIZZABOARD_CHANGED", [this] { skins_.applyZuzuzBoard(); });
    cuttingTableListener = listen("CUTTINGTABLE_CHANGED", [this] { skins_.applyCuttingTable(); });
    boxingTableListener = listen("BOXINGTABLE_CHANGED", [this] { skins_.applyBoxingTable(); });
    // Every skin but the floor again, and the warmer's.
    reloadKitchenListener = listen("RELOAD_KITCHEN", [this] {
        // The floor is left out on purpose of this path: it has its own event, and applyEquipment
        // is separate from refreshFloor in init too.
        skins_.applyEquipment();
        if (parts_.warmer) parts_.warmer->reloadSkin();
    });
}

KitchenLayer::~KitchenLayer() {
    // A reset may already have let the run's stock go; a fresh one holds no listener to remove.
    if (ToppingStock* stock = ToppingStock::getExistingInstance()) stock->removeListener(this);
    SheetHolds::getInstance()->unload("Kitchen Sprites");
    SheetHolds::getInstance()->unload("Zuzuz");
    if (duvireBoxSheetLoaded) SheetHolds::getInstance()->unload("pizzabox_duvire");
    // The same conditions as in init, tested against the recorded names, so that each load is
    // matched by one unload.
    if (!parts_.oven.skin.empty()) SheetHolds::getInstance()->unload(parts_.oven.skin);
    if (parts_.oven.skin == kVintageOvenSkin) SheetHolds::getInstance()->unload(kVintageBoosterSheet);
    if (!warmerSheet.empty()) SheetHolds::getInstance()->unload(warmerSheet);
    releaseStorySheets();
    skins_.releaseSheets();

    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    for (engine::EventListenerCustom* listener :
         {autoToppingListener, zuzuzBoxTextureListener, floorTextureListener, newZuzuzListener, trashCanListener,
          cutterListener, containerListener, containerToppingListener, doughContainerListener, prepTableListener,
          zuzuzBoardListener, cuttingTableListener, boxingTableListener, undoActivatedListener, undoDeactivatedListener,
          reloadKitchenListener}) {
        // A handle may still be null: newZuzuzListener and the two undo listeners, for instance,
        // are not created in wireEvents.
        if (listener) dispatcher->removeEventListener(listener);
    }

    // The kitchen owns one reference to each entry of these three lists, besides any the scene
    // graph holds. Code that drops an entry earlier has to release it there, and no entry may be
    // null.
    for (ZuzuzSpot* spot : parts_.zuzuzSpots) spot->release();
    for (engine::Sprite* part : parts_.trashCanParts) part->release();
    for (engine::Sprite* ball : parts_.dough.balls) ball->release();
}

// Sets both flags as opposites, so opening also ends a dimming. Until the first call the kitchen
// counts as closed and hidden.
void KitchenLayer::setOpen(bool open) {
    kitchenOpen = open;
    kitchenHidden = !open;
}

void KitchenLayer::onAutoToppingPlaced(engine::EventCustom* event) {
    // The payload is cast unchecked, so the sender must pass a pair of topping id and number of
    // units. A pair of 5 and 3 reports topping 5 three times; a count of zero or less reports
    // nothing.
    const auto* placed = static_cast<const std::pair<int, int>*>(event->getUserData());
    if (!placed) return;
    for (int unit = 0; unit < placed->second; ++unit) delegate->onToppingUsed(placed->first);
}

void KitchenLayer::onToppingAmountChanged(int32_t toppingId) {
    auto found = parts_.containerByTopping.find(toppingId);
    // Stock changes arrive for toppings this kitchen has no container for, and those are ignored.
    // Using find keeps the lookup from adding empty entries to the map.
    if (found == parts_.containerByTopping.end() || found->second == nullptr) return;
    found->second->refreshAmount();
}

engine::Vec2 KitchenLayer::getStationPosition(int station, ZuzuzSpot* spot) const {
    auto centre = [](const engine::Rect& rect) { return engine::Vec2(rect.getMidX(), rect.getMidY()); };
    switch (station) {
    case 2:
        if (!spot) return engine::Vec2::ZERO;
        // The spot's box is measured in its parent's space, so its centre goes through world space
        // into this layer's. A spot without a parent has its box taken as layer space already.
        return spot->getParent() ? convertToNodeSpace(spot->getParent()->convertToWorldSpace(engine::Vec2(
                                       spot->getBoundingBox().getMidX(), spot->getBoundingBox().getMidY())))
                                 : centre(spot->getBoundingBox());
    case 3: return centre(parts_.oven.entryRect);
    case 4: return (centre(parts_.oven.entryRect) + centre(parts_.oven.exitRect)) * 0.5f;
    case 5: return centre(parts_.oven.exitRect);
    case 6: return centre(parts_.cuttingRect);
    case 7: {
        float stack = 0.0f;
        // Each box below the top one lifts the resting place by 0.069 of the newest box's scaled
        // height. Three boxes 200 high at scale 0.6 give 2 * 200 * 0.6 * 0.069 = 16.56; a single
        // box or none gives 0.
        if (zuzuzBoxes.size() >= 2) {
            const float topHeight = zuzuzBoxes.back()->getContentSize().height;
            stack = float(zuzuzBoxes.size() - 1) * topHeight * parts_.kitchenScale * 0.069f;
        }
        return engine::Vec2(parts_.boxingRect.getMidX(),
                            parts_.boxingRect.getMidY() + 0.02f * parts_.boxingRect.size.height + stack);
    }
    case 8: {
        if (!parts_.warmer) return engine::Vec2::ZERO;
        const engine::Rect box = parts_.warmer->getBoundingBox();
        // Three quarters of the way up the warmer: with its bottom at 100 and a height of 80, y is
        // 160.
        return engine::Vec2(box.getMidX(), box.getMinY() + 0.75f * box.size.height);
    }
    default: return engine::Vec2::ZERO;
    }
}

// The point has to be in the space of the parts' parent, where bounding boxes are measured. Where
// the halves overlap, the earlier one in the list is returned.
engine::Sprite* KitchenLayer::findTrashCanPart(engine::Vec2 point) const {
    for (engine::Sprite* part : parts_.trashCanParts) {
        if (part->getBoundingBox().containsPoint(point)) return part;
    }
    return nullptr;
}
