#pragma once
// The pizza-making half of every counter-type scene: a horizontally scrolling layer, wider than the window,
// holding (left to right) the trash can, the prep table with its pizza spots, topping containers and dough
// container, the oven, the cutting and boxing tables, the pizza warmer and the trash can's other half.
// A scene creates it once, with itself as the KitchenDelegate, the topping ids it allows and an option mask,
// keeps it as a child (clipped to its drawer) and slides it in and out. The kitchen holds the sprite sheets it
// draws from while it lives, re-applies equipment skins when the night menu equips one, and scrolls by wheel,
// window edges and the arrow keys.
//
// The class is shared by several files: KitchenLayer.cpp (creation, events, destruction), KitchenBuild.cpp
// (the layout), KitchenSkins.cpp (equipment skins), KitchenScroll.cpp (wheel, edge, keys and the update's
// scrolling). Touch input, the oven, the booster, boxing, completion and toppings add their own blocks below.
#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/events/EventKeyboard.h"
#include "engine/scene/Layer.h"
#include "game/ToppingAmountListener.h"
#include "game/ZuzuzOrder.h"
#include "kitchen/KitchenDelegate.h"
#include "kitchen/ZuzuzRecipe.h"
#include "quests/TutorialSystem.h"
#include "ui/MouseHoverEventListener.h"

namespace engine {
class Node;
class Sprite;
class LayerColor;
class ClippingNode;
class EventCustom;
class EventListener;
class EventListenerCustom;
class EventListenerMouse;
class EventListenerTouchOneByOne;
class EventMouse;
namespace ui {
class Scale9Sprite;
}
}  // namespace engine

class AdvButton;
class LaserCutter;
class ToppingContainer;
class Zuzuz;
class ZuzuzSpot;
class ZuzuzWarmer;

// The option bits a scene passes at creation. Bits not named here are never read.
struct KitchenOptions {
    enum Bit : int {
        NoWarmer = 0,              // neither the warmer's sheet nor the warmer
        NoEggplant = 1,            // no container for topping 14
        OnlyGivenToppings = 2,     // only the creation set gets containers; positions are not saved
        NoDough = 3,               // no dough container, no dough balls
        NoToppingsFrom14 = 4,      // no containers for ids 14 and above
        NoToppingsFrom18 = 5,      // no containers for ids 18 and above (when created, not counted)
        VintageOven = 6,           // "oven_vintage", its booster frames, meter always full
        FastOven = 7,              // the fast bake time
        NoAutoCutter = 8,          // no automatic cutter even with the upgrade
        NoToppingBuddies = 9,      // every topping by hand
        ContainerNames = 10,       // a container shows its name when it opens on selection
        HalloweenContainers = 11,  // every container is a "halloween_tray"
        NoStockBars = 12,          // no stock bars on containers
        NoBooster = 13,            // no speed timer or oven button; meter always full
        IgnoreOvenCondition = 14,  // meter shows 100; repairs do not matter
        OvenSkin467 = 15,          // oven skin is item 467 instead of the player's
        FullToppingGuide = 16,     // every pizza shows the full topping guide
        UnlockedToppings = 17,     // containers follow the unlocked toppings, not today's
        FreezerOven = 18,          // "oven_freezer"; pizzas entering the oven freeze
        KehShop = 19,              // chapter-5 shop: laser cutter, decor, fixed equipment
        SealCutscene = 20,         // a well-rated pizza on the boxing table starts the seal cutscene
        NoTrashCan = 21,           // no trash can
    };
    uint32_t bits = 0;

    constexpr KitchenOptions(uint32_t mask = 0) : bits(mask) {}  // NOLINT: a mask converts freely
    constexpr bool has(int bit) const { return (bits >> bit) & 1u; }
    constexpr KitchenOptions with(int bit) const { return KitchenOptions(bits | (1u << bit)); }
};

// The sampler of the guided sauce and cheese check: points on the pizza and two counters.
struct CoverageSamples {
    std::vector<engine::Vec2> points;
    int covered = 0;
    int checked = 0;
};

// A wall-clock moment in seconds and microseconds.
struct KitchenTimeValue {
    int64_t seconds = 0;
    int64_t microseconds = 0;
};

class KitchenLayer : public engine::Layer,
                     public ToppingAmountListener,
                     public TutorialSystem::TutorialListener,
                     public MouseHoverEventListener {
public:
    // An autoreleased kitchen, or null when the delegate is null.
    static KitchenLayer* create(KitchenDelegate* delegate, std::set<int> toppings, KitchenOptions options);
    bool init(KitchenDelegate* delegate, std::set<int> toppings, KitchenOptions options);
    ~KitchenLayer() override;

    // The per-frame step: the oven, then the view's scrolling.
    void update(float dt) override;
    void onToppingAmountChanged(int32_t toppingId) override;

    // ---- scrolling (KitchenScroll.cpp) ----
    void onKeyPressed(engine::EventKeyboard::KeyCode key, engine::Event* event);
    void onKeyReleased(engine::EventKeyboard::KeyCode key, engine::Event* event);
    void onMouseWheel(engine::EventMouse* event);
    void onMouseMoved(engine::EventMouse* event);
    // The view's x so the layer's left part shows, and no scrolling.
    void scrollToStart();
    // The view so the oven entry and the warmer (or the boxing table) are centred, and no scrolling.
    void scrollToOvenAndWarmer();
    // The view's x kept within the parent's width: [min(parentW - layerW, 0), max(parentW - layerW, 0)].
    float clampViewX(float x) const;

    // ---- places and parts ----
    // Where a pizza of a station rests, in layer space: 2 spot, 3 oven entry, 4 oven middle, 5 oven exit,
    // 6 cutting table, 7 top of the box stack, 8 the warmer; zero for any other.
    engine::Vec2 getStationPosition(int station, ZuzuzSpot* spot) const;
    // The first trash-can half whose bounding box holds the point, or null.
    engine::Sprite* findTrashCanPart(engine::Vec2 point) const;
    void onAutoToppingPlaced(engine::EventCustom* event);

    // ---- the build (KitchenBuild.cpp) ----
    void buildKitchen();
    engine::Sprite* makeDoughBall(int index, bool wheat, bool tall);
    engine::Vec2 getDoughHomeOffset(int index, bool tall) const;
    // The story toppings whose containers show today whatever the day's availability.
    bool isStoryUnlockedTopping(int toppingId) const;
    // Grid cell position (a container's anchor, in the prep table's space).
    engine::Vec2 getCellPosition(int column, int row) const;

    // ---- equipment skins (KitchenSkins.cpp) ----
    void applyCutterSkin();
    void applyContainerSkin();
    void applyDoughContainerSkin();
    void applyPrepTableSkin();
    void applyZuzuzBoardSkin();
    void applyCuttingTableSkin();
    void applyBoxingTableSkin();
    void applyTrashCanSkin();
    void refreshFloor();
    void applyFloorSkin(const std::string& floorName);
    std::string getDoughContainerSpriteName() const;
    std::string getZuzuzBoardSpriteName() const;
    void addGoldenSparkle(engine::Node* node);
    // Re-applies every skin but the floor and reloads the warmer's ("RELOAD_KITCHEN").
    void reloadKitchenSkins();

    // ---- what tests and the hosting scene read ----
    KitchenDelegate* getDelegate() const { return delegate; }
    const KitchenOptions& getOptions() const { return options; }
    float getScrollSpeed() const { return scrollSpeed; }
    float getKitchenScale() const { return kitchenScale; }

    // ==== members, in declared order ==========================================================================
    Zuzuz* activeZuzuz = nullptr;   // pizza being topped or brushed by the current touch
    Zuzuz* cuttingZuzuz = nullptr;  // pizza lying on the cutting table
    AdvButton* ovenButton = nullptr;
    AdvButton* cutterSpotLeft = nullptr;
    AdvButton* cutterSpotRight = nullptr;
    ZuzuzWarmer* warmer = nullptr;          // null with bit 0 or without the upgrade
    engine::Sprite* deliveryBox = nullptr;  // the delivery-app box over the warmer
    KitchenDelegate* delegate = nullptr;    // never null after init
    LaserCutter* laserCutter = nullptr;     // chapter-5 shop only
    engine::EventListenerTouchOneByOne* touchListener = nullptr;
    engine::EventListenerCustom* autoToppingListener = nullptr;
    engine::EventListenerMouse* mouseListener = nullptr;
    engine::EventListenerCustom* zuzuzBoxTextureListener = nullptr;
    engine::EventListenerCustom* floorTextureListener = nullptr;
    engine::EventListenerCustom* newZuzuzListener = nullptr;
    engine::EventListenerCustom* trashCanListener = nullptr;
    engine::EventListenerCustom* cutterListener = nullptr;
    engine::EventListenerCustom* containerListener = nullptr;
    engine::EventListenerCustom* containerToppingListener = nullptr;
    engine::EventListenerCustom* doughContainerListener = nullptr;
    engine::EventListenerCustom* prepTableListener = nullptr;
    engine::EventListenerCustom* zuzuzBoardListener = nullptr;
    engine::EventListenerCustom* cuttingTableListener = nullptr;
    engine::EventListenerCustom* boxingTableListener = nullptr;
    engine::EventListenerCustom* undoActivatedListener = nullptr;
    engine::EventListenerCustom* undoDeactivatedListener = nullptr;
    // This kitchen's own "RELOAD_KITCHEN" handle: only it is removed when the kitchen goes, so another kitchen
    // alive at the same time keeps hearing the event.
    engine::EventListenerCustom* reloadKitchenListener = nullptr;
    std::vector<ZuzuzSpot*> zuzuzSpots;          // retained, left to right
    std::vector<engine::Sprite*> trashCanParts;  // retained, the two halves
    std::vector<engine::Sprite*> doughBalls;     // retained
    std::vector<engine::Node*> zuzuzBoxes;       // boxes on the boxing table, newest last
    std::vector<Zuzuz*> pizzas;                  // every pizza in the kitchen
    std::vector<Zuzuz*> boxedPizzas;             // boxed pizzas of the current order
    engine::Sprite* doughContainer = nullptr;
    engine::Sprite* ovenBeltEndLeft = nullptr;
    engine::Sprite* ovenBeltEndRight = nullptr;
    engine::Sprite* ovenHealthMeter = nullptr;
    engine::Sprite* ovenBody = nullptr;
    engine::Sprite* ovenBodyExtend = nullptr;
    engine::Sprite* goldOvenBlinkLeft = nullptr;
    engine::Sprite* goldOvenBlinkRight = nullptr;
    engine::Sprite* cuttingTable = nullptr;
    engine::Sprite* cuttingTableExtend = nullptr;
    engine::Sprite* boxingTable = nullptr;
    engine::Sprite* cutter = nullptr;       // the cutter at rest
    engine::Sprite* cutterBlade = nullptr;  // the cutter in use
    engine::Sprite* tutorialHand = nullptr;
    engine::Sprite* stoveSpark = nullptr;
    engine::Node* heldNode = nullptr;  // dough ball, pizza or cutter blade under the current touch
    engine::Sprite* ovenSpeedTimer = nullptr;
    engine::Node* tutorialNode = nullptr;
    ToppingContainer* arrangeHighlight = nullptr;
    engine::LayerColor* tapOverlay = nullptr;
    engine::ui::Scale9Sprite* prepTable = nullptr;
    engine::ui::Scale9Sprite* prepTableExtend = nullptr;
    int64_t hintTime = 0;  // milliseconds when the guided cutting hint was armed
    engine::ClippingNode* spotlightOverlay = nullptr;
    engine::Node* ovenBelt = nullptr;
    engine::Node* floorNode = nullptr;
    engine::Node* demoSauce = nullptr;
    engine::Node* demoCheese = nullptr;
    engine::Node* demoSauceStencil = nullptr;
    engine::Node* demoCheeseStencil = nullptr;
    engine::Rect ovenEntryRect;
    engine::Rect ovenExitRect;
    engine::Rect ovenFrontRect;
    engine::Rect ovenFloorRect;
    engine::Rect cuttingRect;
    engine::Rect boxingRect;
    engine::Rect prepTableRect;
    engine::Vec2 prepTableOrigin;
    engine::Vec2 grabOffset;
    engine::Vec2 lastTouchLocation;  // window space
    engine::Vec2 lastBrushPoint;     // the active pizza's space; zero when none
    engine::Vec2 arrangeGrabOffset;
    engine::Vec2 arrangeHome;
    engine::Size kitchenSize;                          // the table frame's size, the prep table's preferred size
    std::vector<ToppingContainer*> toppingContainers;  // creation order
    std::map<int, ToppingContainer*> containerByTopping;
    std::vector<ZuzuzRecipe> servedPizzas;
    std::vector<engine::Vec2> doughHomes;
    std::vector<ZuzuzOrder> orders;
    std::vector<std::vector<engine::Node*>> tableGrid;  // columns of cells; null is empty
    std::deque<Zuzuz*> ovenQueue;
    std::set<int> toppingFilter;
    KitchenOptions options;
    std::map<engine::Node*, std::string> equipmentSheets;  // item sheets loaded for equipment skins
    int doughCount = 0;
    int doughsInFlight = 0;
    int servedIndex = -1;
    int doughCapacity = 0;
    bool goldOvenBlinkPhase = false;
    bool zuzuzBoardDropped = false;
    bool cuttingZuzuzLifted = false;
    bool guidedOrder = false;
    bool sauceDone = false;
    bool cheeseDone = false;
    bool wheatDoughAvailable = false;
    bool dragging = false;
    bool helpersAllowed = true;
    bool autoCutAllowed = true;
    bool edgeScrollActive = false;
    bool kitchenOpen = false;
    bool shiftHeld = false;
    bool vialPromptShown = false;
    bool warmerPressed = false;
    bool deliveryBoxBusy = false;
    bool autoCutterForced = false;
    bool buddyPlaced = false;
    bool halfHalfTutorialPending = false;
    bool pepperoniTutorialPending = false;
    bool comboTutorialPending = false;
    bool kitchenHidden = true;
    bool emptyKitchenHintShown = false;  // guided-hint memory: first empty-kitchen hint shown
    bool sauceHintShown = false;         // first sauce hint shown
    bool sauceCompletionSeen = false;    // first sauce completion seen
    bool cutsceneLatch = false;
    bool undoSelected = false;
    bool arrangeAllowed = false;
    bool arrangeBusy = false;
    bool arrangeMode = false;
    bool panToOvenRunning = false;
    bool stackedCounter = false;
    bool twoSauceDoughContainer = false;
    float beltBarSpacing = 0.0f;
    float ovenElapsed = 0.0f;
    float beltStepTime = 0.0f;
    float boosterTimeLeft = 0.0f;
    float boosterDuration = 0.0f;
    float scrollSpeed = 0.0f;  // pixels per second; positive moves the view toward the trash can
    float kitchenScale = 1.0f;
    float compactOffset = 0.0f;
    KitchenTimeValue lastActionTime;
    int hintStep = 16;
    int draggedTopping = 30;
    int selectedToppingId = 30;
    CoverageSamples coverageSamples;
    std::string forcedBoxSheet;
    std::string ovenSkin;
    std::string warmerSheet;
    std::string zuzuzBoardSheet;
    std::string floorSheet;

    // ---- the drawer's lock (the counter's drawer) ----
    // Set by DrawerLayer::lock, cleared by its unlock: the kitchen's own touch-move handler returns at once.
    bool touchMoveLocked = false;

protected:
    KitchenLayer();

private:
    // Listens to the custom events, mouse and keys (after the build).
    void wireEvents();
    // Loads the item's extra sheet for the node, unloading the one it held before.
    void swapEquipmentSheet(engine::Node* node, const std::string& extraSheet);
    // Whether "pizzabox_duvire" was loaded at creation (and so is released at destruction).
    bool duvireBoxSheetLoaded_ = false;
};
