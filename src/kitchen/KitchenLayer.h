#pragma once
// The pizza-making half of every counter-type scene: a horizontally scrolling layer, wider than the window,
// holding (left to right) the trash can, the prep table with its pizza spots, topping containers and dough
// container, the oven, the cutting and boxing tables, the pizza warmer and the trash can's other half.
// A scene creates it once, with itself as the KitchenDelegate, the topping ids it allows and an option mask,
// keeps it as a child (clipped to its drawer) and slides it in and out. The kitchen holds the sprite sheets it
// draws from while it lives, re-applies equipment skins when the night menu equips one, and scrolls by wheel,
// window edges and the arrow keys. The player plays it by touches and keys; the hosting scene hands it the
// order, opens and closes it, and reads the few things below that it needs.
//
// The class is shared by several files: KitchenLayer.cpp (creation, events, destruction), KitchenScroll.cpp
// (wheel, edge, keys and the update's scrolling), KitchenToppings.cpp, KitchenOven.cpp, KitchenControls.cpp,
// KitchenTouch.cpp, KitchenBoxing.cpp, KitchenFinish.cpp, KitchenStory.cpp, KitchenGuide.cpp and
// KitchenTutorials.cpp (see the private blocks). Helpers it holds are handed its parts (KitchenParts) or the
// few things they work on: the layout (KitchenBuild), the equipment skins (KitchenSkins), the containers'
// arrangement (ContainerArrangement), the guide's hand and tap overlay (GuideHand), the chapter-3 dust
// (DoughDust) and the seal cutscene (SealCutscene). The parts that need no pictures live in plain classes beside
// it: OvenTiming, GuideSteps, KitchenGrid, ServedZuzuzRecords and the order completion of KitchenFinish.h.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventKeyboard.h"
#include "engine/scene/Layer.h"
#include "game/ToppingAmountListener.h"
#include "game/ZuzuzOrder.h"
#include "game/reviews/ZuzuzRecipe.h"
#include "kitchen/ContainerArrangement.h"
#include "kitchen/DoughDust.h"
#include "kitchen/GuideHand.h"
#include "kitchen/GuideSteps.h"
#include "kitchen/KitchenDelegate.h"
#include "kitchen/KitchenGrid.h"
#include "kitchen/KitchenOptions.h"
#include "kitchen/KitchenParts.h"
#include "kitchen/KitchenSkins.h"
#include "kitchen/OvenTiming.h"
#include "kitchen/SealCutscene.h"
#include "kitchen/ServedZuzuzRecords.h"
#include "kitchen/ToppingContainer.h"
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
class Touch;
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

    // The per-frame step: the oven, the guide, then the view's scrolling.
    void update(float dt) override;
    // Registers the kitchen's touch listener the first time the kitchen goes on stage.
    void onEnter() override;
    // The game's stock of a topping changed: its container shows the new amount.
    void onToppingAmountChanged(int32_t toppingId) override;
    // The pointer shows the selected topping over the prep table; a right click puts the topping down.
    void onMouseMove(float x, float y) override;
    void onRightClick() override;

    // ---- the view (KitchenScroll.cpp) ----
    // The view's x so the layer's left part shows, and no scrolling.
    void scrollToStart();
    // The view so the oven entry and the warmer (or the boxing table) are centred, and no scrolling.
    void scrollToOvenAndWarmer();
    // The view's x kept within the parent's width: [min(parentW - layerW, 0), max(parentW - layerW, 0)].
    float clampViewX(float x) const;
    // Where a pizza of a station rests, in layer space: 2 spot, 3 oven entry, 4 oven middle, 5 oven exit,
    // 6 cutting table, 7 top of the box stack, 8 the warmer; zero for any other.
    engine::Vec2 getStationPosition(int station, ZuzuzSpot* spot) const;

    // ---- what the hosting scene and its drawer do with the kitchen ----
    // The drawer slid in (the kitchen is played) or out (it is put away).
    void setOpen(bool open);
    bool isKitchenOpen() const { return kitchenOpen; }
    // The pizza lying on the cutting table (the Valentine ring goes onto it), or none.
    Zuzuz* getCuttingZuzuz() const { return cuttingZuzuz; }
    // Dimmed or put away: the pointer at the window's edges does not scroll the view.
    bool isKitchenHidden() const { return kitchenHidden; }
    // The drawer's arrangement mode: held containers can be dragged to swap places; no pizza is touched.
    void setArrangeAllowed(bool allowed) { arrangement_.setAllowed(allowed); }
    bool isArrangeAllowed() const { return arrangement_.isAllowed(); }
    // Set by the drawer's lock, cleared by its unlock: the kitchen's own touch-move handler returns at once.
    void setTouchMoveLocked(bool locked) { touchMoveLocked = locked; }
    bool isTouchMoveLocked() const { return touchMoveLocked; }
    // Set while the seal cutscene holds the kitchen; the host clears it when it resets the kitchen's flags.
    void setCutsceneLatch(bool latched) { cutsceneLatch = latched; }
    bool isCutsceneLatched() const { return cutsceneLatch; }
    // The drawer's touches on the container area: taps select, a held container can be dragged to swap.
    virtual bool containerTouchBegan(engine::Vec2 worldPoint);
    virtual void containerTouchMoved(engine::Vec2 worldPoint, engine::Vec2 delta);
    virtual void containerTouchEnded(engine::Vec2 worldPoint);

    // The scene hands over the customer's order; guided turns on the first-days guidance.
    void setCurrentOrder(std::vector<ZuzuzOrder> ordered, bool guided, bool helpers, bool autoCut);
    // The order being made (empty between orders).
    const std::vector<ZuzuzOrder>& getOrders() const { return orders; }
    // Every pizza takes the order's guided flag; the guide starts at step 0 (guided) or 16, and is worked out again.
    void setOrderActive(bool guided);
    bool isGuidedOrder() const { return guide_.guided; }
    // The order ended without completion: forgets it and clears the boxes.
    void clearOrderLeftovers();
    // Whether the player has a dough ball, pizza or cutter in hand right now.
    bool isHoldingSomething() const { return heldNode != nullptr; }
    // The topping the player holds (30 for none).
    int getSelectedTopping() const { return selectedToppingId; }
    // Run by the hosting scene when the kitchen opens for an order: the lessons that wait for it and the dust.
    virtual void checkOrderTutorials();
    // The lessons the story arms for the coming order: they start on the player's action.
    void setPepperoniTutorialPending(bool pending) { pepperoniTutorialPending = pending; }
    void setHalfHalfTutorialPending(bool pending) { halfHalfTutorialPending = pending; }
    bool isPepperoniTutorialPending() const { return pepperoniTutorialPending; }
    bool isHalfHalfTutorialPending() const { return halfHalfTutorialPending; }
    // The delivery-app lesson: a prepared pizza, then the warmer in a spotlight; a touch at the tutorial's
    // step 9 releases it.
    void startDuvireTutorial();
    // One spark over the oven front, then again after 4 to 8 seconds.
    void showStoveSpark();
    // The booster offer's answer: 0 closed, 1 paid with funds, 2 free, 3 a booster coin.
    void onBoosterChoice(int choice);

    // The guide's step (16 without guidance) and the steps shown so far, each once: the host's and the log's
    // view of the guide.
    int getHintStep() const { return guide_.step; }
    const std::vector<int>& getShownHintSteps() const { return guide_.shown; }
    // The dough ball the guide points at (its hand's passes start there): the first still shown, in the order
    // the guide takes them; null when none.
    engine::Sprite* findGuideDoughBall() const;

    // ---- the pizzas served today and their reviews (ServedZuzuzRecords) ----
    // A served pizza's record joins the day's (the counter keeps a refused order as an empty one).
    void addServedZuzuz(const ZuzuzRecipe& record) { served_.add(record); }
    // The newest served record, or null.
    const ZuzuzRecipe* getLastServedZuzuz() const { return served_.getLast(); }
    // Every record served today, oldest first.
    const std::vector<ZuzuzRecipe>& getServedZuzuz() const { return served_.getRecords(); }
    // The served customer's verdict goes into the newest record (when a review line suits it).
    void reviewLastServedZuzuz(int stars, const std::string& reviewerName, int voiceClass, int kind);
    // Run once by the counter while it ends the day: one served pizza and its review join the review history.
    void recordDayReview();

    // ---- the warmer and the delivery app, for the scenes that open the warmer's inventory ----
    // The warmer's serve action: the chosen stored pizzas are boxed one after the other.
    void servePizzasFromWarmer(std::map<int, bool> selection);
    // The delivery-app order is completed with the chosen stored pizzas.
    void deliverFromWarmer(std::map<int, bool> selection);
    // Puts a ready pizza on the first free spot, charged as one dough.
    void placeZuzuzOnSpot(ZuzuzSpot* spot, Zuzuz* pizza);
    // Takes the raw pizzas off the spots and gives back what their dough cost where dough was charged.
    void refundDoughOnSpots();
    // The automatic cutter works whatever the upgrades say.
    void setAutoCutterForced(bool forced);
    // The boxes use this sheet's folder from now on; `keep` keeps the equipped box's sheet loaded.
    void swapZuzuzBoxSheet(const std::string& sheet, bool keep);
    // Lays this floor under the kitchen instead of the shop's (a visited kitchen has its own).
    void applyFloorSkin(const std::string& floorName) { skins_.applyFloor(floorName); }

    // ---- what the host and the tests read ----
    KitchenDelegate* getDelegate() const { return delegate; }
    const KitchenOptions& getOptions() const { return options; }
    // Pixels per second; positive moves the view toward the trash can.
    float getScrollSpeed() const { return scroll_.speed; }
    float getKitchenScale() const { return parts_.kitchenScale; }
    // The pizza warmer, or null when this kitchen has none.
    ZuzuzWarmer* getWarmer() const { return parts_.warmer; }
    // The prep table's grid: what stands in each cell.
    const KitchenGrid& getTableGrid() const { return parts_.grid; }
    // The sprite folder (and sheet) of the boxes: the forced one, else the equipped pizza box's.
    std::string getZuzuzBoxFolder() const;

protected:
    KitchenLayer();

private:
    // Hint steps: 1 no pizza yet (first time) ... 16 no guidance.
    static constexpr int kNoHint = GuideSteps::kNoHint;
    // Seconds a tap overlay ignores taps when no delay is given, and the longer "mode 2" delay.
    static constexpr float kTapDelay = 1.0f;
    static constexpr float kLongTapDelay = 2.0f;

    // ==== moving the view (KitchenScroll.cpp) ==============================================================
    struct Scroll {
        float speed = 0.0f;  // pixels per second; positive moves the view toward the trash can
        bool edgeActive = false;
        bool panToOvenRunning = false;
    };

    // ==== the guide's pictures (KitchenGuide.cpp, KitchenTutorials.cpp) ===================================
    struct GuideView {
        engine::Node* lesson = nullptr;  // a lesson's overlay or demonstration board
        engine::ClippingNode* spotlight = nullptr;
        engine::Sprite* glow = nullptr;  // the glow under the pizza at step 11
        bool kitchenModeLeft = false;
        int64_t hintTime = 0;  // milliseconds when the guided cutting hint was armed
    };

    // ---- events (KitchenLayer.cpp) ----
    // Listens to the custom events, mouse and keys (after the build).
    void wireEvents();
    void onAutoToppingPlaced(engine::EventCustom* event);
    // The first trash-can half whose bounding box holds the point, or null.
    engine::Sprite* findTrashCanPart(engine::Vec2 point) const;

    // ---- the view (KitchenScroll.cpp) ----
    void onKeyPressed(engine::EventKeyboard::KeyCode key, engine::Event* event);
    void onKeyReleased(engine::EventKeyboard::KeyCode key, engine::Event* event);
    void onMouseWheel(engine::EventMouse* event);
    void onMouseMoved(engine::EventMouse* event);
    // Pans the view so x (layer space) sits in the middle of the window; returns the pan's duration.
    float centreViewOn(float x);

    // ---- toppings, dough and the containers (KitchenToppings.cpp) ----
    // The player tapped a container (or pressed a number key): true when the topping became the selected one.
    bool selectTopping(int toppingId);
    void deselectTopping();
    // Number keys 1 to 8 choose a topping (with Shift, 9 to 13); true when the key was one of them.
    bool selectToppingByKey(engine::EventKeyboard::KeyCode key);
    // The callback every topping container gets.
    void onContainerAction(ToppingContainer* container, ToppingContainer::ContainerAction action);
    // The topping wheel put a topping into the empty container.
    void onToppingChosen(ToppingContainer* container);
    // Shows the topping guide on every pizza (in full with the "ToppingGuide" upgrade or the option), or hides it.
    void setToppingGuideShown(bool show);
    // "NEW_ZUZUZ": a dough has landed; shows the guide or the helper's cut line for the selected topping.
    void onNewZuzuz(engine::EventCustom* event);
    // A new raw pizza on the free spot, charged as one dough.
    void placeDoughOnSpot(ZuzuzSpot* spot, bool wheat);
    // Brings the dough balls back into the container once a row (or all of them) has been used.
    void refillDoughContainer();
    ZuzuzSpot* findFreeSpot() const;
    // The spot's rectangle in layer space; Rect::ZERO for no spot.
    engine::Rect getSpotRect(ZuzuzSpot* spot) const;
    // The free spot (or the pizza's own) nearest to the pizza; null when there is none.
    ZuzuzSpot* findNearestSpot(Zuzuz* pizza) const;
    ZuzuzSpot* findSpotAt(engine::Vec2 point) const;
    void setUndoSelected(bool selected);
    // What one dough costs the day's counter (0 in every other scene).
    int32_t getDoughCharge() const;
    // Slides the equipped pizza board in under a pizza just put on a spot (tag 10).
    void slideBoardUnder(Zuzuz* pizza);

    // ---- the oven (KitchenOven.cpp) ----
    // The oven step of the per-frame update: the booster's countdown, the belt, the golden blink, the pizzas.
    void updateOven(float dt);
    // The belt speed the kitchen is built with: the fixed fast bake time with option bit 7, else the everyday one.
    void applyOvenTiming();
    // The everyday belt speed: the bake time at today's oven condition (or a full one with option bit 14).
    void applyEverydayOvenTiming();
    // The belt runs at `speed` layer units a second.
    void setOvenSpeed(float speed);
    void addHalloweenOvenGauges();
    void swingOvenNeedle(engine::Node* needle);
    // Starts the pan toward the oven when a held pizza crosses the last spot's right edge; true when it did.
    bool checkPanToOven(float negatedSpeed, engine::Vec2 heldPosition);
    // The update's last step: a held pizza may start the pan toward the oven, and stays under the finger
    // while the view moves beneath it.
    void followHeldZuzuz();
    void panToOven(float x, std::function<void()> done);

    // ---- the small controls (KitchenControls.cpp) ----
    // Redraws the oven meter's bars for a condition (10 to 100).
    void drawOvenMeter(int condition);
    // The oven button: opens the booster offer (one at a time).
    void openBoosterChoice();
    void startOvenBooster();
    void moveCutterLeft();
    void moveCutterRight();
    void openWarmerInventory();
    // The offer of more undos, unless one is open already; true when it was opened.
    bool showNotEnoughUndoPopup();
    // Connects what the build made to these controls: the containers' actions, the oven button, the cutter's
    // resting places (the stored hand clicks the left one), the oven meter, the Halloween gauges, the warmer's
    // taps and the undo tool's events. Run once after the build.
    void wireKitchenControls();

    // ---- touch input (KitchenTouch.cpp): dough balls, pizzas, toppings by touch, the cutter, the drops ----
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    // A cancelled touch ends the same way.
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    // Sends the dough ball to the spot, where it becomes a raw pizza (also key 0).
    void dropDoughOnSpot(engine::Sprite* ball, ZuzuzSpot* spot);
    // Key 0: the first idle dough ball (a wheat one with Shift held) goes to the first free spot.
    void sendDoughByKey();
    // The pizza goes into the trash-can half and is removed.
    void throwZuzuzAway(Zuzuz* pizza, engine::Sprite* trashPart);
    // A pizza dropped at the oven entry: its board falls away, then it joins the oven queue.
    void onZuzuzEnteredOven(Zuzuz* pizza);
    void queueZuzuzInOven(Zuzuz* pizza);
    void pressTopping(Zuzuz* pizza, engine::Vec2 worldPoint);
    // A press on the resting cutter (or the laser's handle) while a pizza waits on the cutting table starts a
    // cut; false when the press is not the cutter's.
    bool pressCutter(engine::Touch* touch, engine::Vec2 layerPoint);
    // Cheese, or a topping of the sauce group: brushed rather than placed piece by piece.
    bool isSauceLike(int toppingId) const;
    void glideDoughHome(engine::Sprite* ball);
    // Where a carried pizza goes when it is let go at p (layer space).
    void dropZuzuz(Zuzuz* pizza, engine::Vec2 p);
    // The trash can takes it, or it glides back to its station.
    void settleZuzuz(Zuzuz* pizza, engine::Vec2 p);
    void leaveOvenQueueFront(Zuzuz* pizza);
    // The pizza's board drops out of the picture.
    void dropBoard(Zuzuz* pizza, engine::Node* board, int zOrder);

    // ---- boxing and hand-over (KitchenBoxing.cpp) ----
    // The player cuts by hand: no automatic cutter at work and no laser cutter.
    bool isManualCutting() const;
    // Closes the newest box over the pizza; when the order is complete the boxes leave and the order is rated.
    void boxZuzuz(Zuzuz* pizza, bool moreComing, float frameDelay);
    // A new empty box drops onto the box stack.
    void addNextBox(bool tag);
    // Every idle box shows the current box folder's frames.
    void refreshZuzuzBoxes();
    void removeBoxes();
    // The pizza goes down in the delivery box over the warmer.
    void dropDeliveryBox(Zuzuz* pizza);
    // Empties boxedPizzas and lets its pizzas go.
    void releaseBoxedPizzas();
    // Rates the handed-over pizzas against the order, books statistics and reports to the scene (KitchenFinish.cpp).
    void finishZuzuz(bool fresh);

    // ---- the seal cutscene, the chapter-3 dust and the day's review (KitchenStory.cpp) ----
    // When the kitchen opens for an order: the dust prompt, once per kitchen, while the story offers the vial and
    // the player has not refused it; true when it was shown.
    bool offerVialPrompt();
    // The answer of the dust prompt: stored in the profile; "yes" dusts both halves of the dough container
    // and makes the dough balls sparkle every 3 s from then on.
    void useVial(bool use);
    // Gives back the story sheets this kitchen still holds (its destructor runs it).
    void releaseStorySheets();

    // ---- the guided first orders (KitchenGuide.cpp) ----
    // Works out the hint step from what lies where, and shows the step when it changed.
    void updateGuidedHint();
    // After each sauce or cheese stroke of a guided order: covered enough moves the guide on.
    void checkGuidedCoverage();
    // Dims the kitchen; a touch inside it after `delay` seconds of frame time runs the callback.
    void showTapOverlay(float delay, std::function<void()> onTap);
    void removeTapOverlay();
    void highlightSauceContainer();
    void unhighlightSauceContainer();
    void highlightCheeseContainer();
    void unhighlightCheeseContainer();
    void removeTutorialNode();
    // Sets the step and shows it, with the step's funnel point.
    void moveToHintStep(int step);
    // The HUD goes away for a lesson and comes back after it; each call does something only on a change.
    void leaveKitchenModeOnce();
    void enterKitchenModeOnce();

    // ---- what each step shows and the one-time lessons (KitchenTutorials.cpp) ----
    void showHintStep();
    void showDoughHint();
    void showDoughHintAgain();
    void showCostLesson();
    void startPepperoniTutorial();
    void startHalfHalfTutorial();
    void startComboTutorial();
    // The end of every lesson's tap: overlay, tutorial node, banner, meters and arrow go; the HUD is back.
    void finishTapLesson();
    void showWarmerSpotlight(Zuzuz* pizza);
    void createSpotlightOverlay();
    void showWarmerTapHint();

    // ==== members ==============================================================================================
    KitchenDelegate* delegate = nullptr;  // never null after init
    KitchenOptions options;
    std::set<int> toppingFilter;
    // The furniture the build lays out, which the build and the skins are handed.
    KitchenParts parts_;
    ContainerArrangement arrangement_;
    GuideHand guideHand_;
    DoughDust dust_;  // the chapter-3 dust over the dough
    SealCutscene seal_;
    Scroll scroll_;
    GuideSteps guide_;
    GuideView guideView_;
    ServedZuzuzRecords served_;

    // The pizza lying on the cutting table, and the cutter's state.
    Zuzuz* cuttingZuzuz = nullptr;
    bool cuttingZuzuzLifted = false;
    bool autoCutterForced = false;

    // The delivery box over the warmer.
    engine::Sprite* deliveryBox = nullptr;  // the delivery-app box over the warmer
    bool warmerPressed = false;
    bool deliveryBoxBusy = false;

    // The pizzas, the order and its boxes.
    std::vector<Zuzuz*> pizzas;  // every pizza in the kitchen
    std::vector<ZuzuzOrder> orders;
    std::vector<engine::Node*> zuzuzBoxes;  // boxes on the boxing table, newest last
    std::vector<Zuzuz*> boxedPizzas;        // boxed pizzas of the current order
    // Keeps the pizzas of boxedPizzas alive once their pictures have left the table.
    std::vector<engine::RefPtr<Zuzuz>> boxedPizzaHolds;
    std::string forcedBoxSheet;
    bool helpersAllowed = true;
    bool autoCutAllowed = true;
    bool cutsceneLatch = false;

    // The touch in progress.
    Zuzuz* activeZuzuz = nullptr;      // pizza being topped or brushed by the current touch
    engine::Node* heldNode = nullptr;  // dough ball, pizza or cutter blade under the current touch
    engine::Vec2 grabOffset;
    engine::Vec2 lastTouchLocation;  // window space
    engine::Vec2 lastBrushPoint;     // the active pizza's space; zero when none
    KitchenTimeValue lastActionTime;
    int selectedToppingId = 30;
    bool dragging = false;
    bool buddyPlaced = false;
    bool undoSelected = false;
    bool shiftHeld = false;
    bool touchMoveLocked = false;
    bool zuzuzBoardDropped = false;

    // The drawer and the lessons waiting for the player.
    bool kitchenOpen = false;
    bool kitchenHidden = true;
    bool vialPromptShown = false;
    bool halfHalfTutorialPending = false;
    bool pepperoniTutorialPending = false;

    // Sheets and listeners the kitchen holds while it lives.
    KitchenSkins skins_;  // the equipped looks, with the sheets they hold
    std::string warmerSheet;
    bool duvireBoxSheetLoaded = false;  // "pizzabox_duvire" was loaded at creation (and so is released at destruction)
    engine::EventListenerTouchOneByOne* touchListener = nullptr;
    engine::EventListenerMouse* mouseListener = nullptr;
    engine::EventListenerCustom* autoToppingListener = nullptr;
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
};
