#pragma once
// The calm mode's counter: the player's own shop and kitchen without money and without an end of day. One
// customer comes after another, each served order is worth points (CalmModeRules) that add up to the run's
// score beside the best ever, which is stored the moment it is passed; the sun of the day panel sinks and rises
// for ever. The title's Calm Mode button opens it (screen_links::zenCounterScene); Escape asks whether to
// leave and the menu button opens the pause menu, both lead back to the title. Nothing is paid, booked or
// snapshotted: toppings cost nothing and the day number never moves. The parts every session counter has
// (cursor, box drag, big ticket, banner, the kitchen's plain answers) are SessionCounterBase's.
//
//   ZenCounterLayer.cpp           making the scene, the HUD, the kitchen, the two tutorial taps, the endless
//                                 clock, music, the keyboard, the pause menu, the photo and the kitchen's questions
//   ZenCounterLayerCustomers.cpp  the customers: coming in, ordering, the kitchen's result, the box drag,
//                                 scoring and leaving, and the next one
#include <cstdint>
#include <string>
#include <vector>

#include "counter/CounterSharedSessionBase.h"
#include "engine/events/EventKeyboard.h"
#include "game/CustomerVisit.h"
#include "game/garden/GardenDelegate.h"
#include "game/orders/RatingEntry.h"
#include "quests/TutorialSystem.h"
#include "ui/PhotoDelegate.h"

namespace engine {
class Event;
class EventCustom;
class EventListenerCustom;
class Label;
class LayerColor;
class ProgressTimer;
class Scene;
class Sprite;
class Touch;
namespace ui {
class Button;
}
}  // namespace engine

class ZenCounterLayer : public SessionCounterBase,
                        public GardenDelegate,
                        public TutorialSystem::TutorialListener,
                        public PhotoDelegate {
public:
    // The child tag of the menu button's badge.
    static constexpr int kBadgeTag = 42;
    // The pending next customer runs under this tag on the scene; the music's fades under the other.
    static constexpr int kCustomerActionTag = 110;
    static constexpr int kMusicActionTag = 56;
    // The kitchen's switches in the calm mode.
    static constexpr uint32_t kKitchenOptions = 0x22081;
    static constexpr const char* kTutorialSeenFlag = "HAS_SEEN_ZEN_MODE_TUTORIAL";

    // A new scene holding the calm counter (an empty scene when the layer cannot be made).
    static engine::Scene* createScene();
    static ZenCounterLayer* create();
    bool init() override;
    ~ZenCounterLayer() override;

    void onEnter() override;
    // The endless clock: the sun, the room's light, the event column's fade under the kitchen.
    void update(float dt) override;

    // ---- the HUD, the tutorial and the menu (ZenCounterLayer.cpp) ----
    // false hides every HUD node (each remembers whether it showed), true brings back those that showed.
    void setHudVisible(bool visible);
    // The first-entry tutorial's second tap: a mock of the opened menu pointing at its home button.
    void showMenuTutorialStep();
    void finishTutorial();
    // A dark overlay that takes every touch and runs `onTap` on a tap (not before `minimumSeconds`).
    void showTapOverlay(engine::Node* parent, std::function<void()> onTap, float minimumSeconds);
    void openPauseMenu();
    // "Leave calm mode?": Quit goes to the title, Resume closes the question; one at a time.
    void showQuitPrompt();
    bool isQuitPromptOpen() const;
    void playBackgroundMusic(bool jingle);
    void onBgmCheck();
    void refreshMenuBadge();
    void hideMenuBadge();

    // ---- the customers (ZenCounterLayerCustomers.cpp) ----
    // The customer cycle begins: the first customer after the day's customer interval.
    void startCustomers();
    CustomerVisit makeNextVisit();
    void callNextCustomer();
    // Makes the visit's customer and lets it walk in; a customer that cannot be made is logged and the next
    // one scheduled, so the run never stalls.
    void spawnCustomer(CustomerVisit visit);
    void startOrder();
    void finishOrder();
    void scorePizzas(const std::vector<RatingEntry>& results);
    void addScore(int32_t points);
    void clearCounter();
    void sendCustomerAway();
    void onCustomerGone();

    // ---- narrow views ----
    int32_t getScoreTotal() const { return scoreTotal_; }
    int32_t getServedCount() const { return servedCount_; }
    float getCycleLength() const { return cycleLength_; }

    // ==== what the kitchen asks (KitchenDelegate) ==================================================================
    // No money is booked.
    void addFunds(int) override {}
    void onZuzuzFinished(std::vector<RatingEntry> ratings) override;
    void refreshMypadDevice() override;
    bool canShowKitchenHints() override { return false; }
    void onZuzuzBoxed(bool) override {}
    // The kitchen's lesson steps hide the HUD (leave) and bring it back (enter), once each way.
    void enterKitchenMode() override;
    void leaveKitchenMode() override;
    engine::Vec2 getMeterPositionA() override { return engine::Vec2(); }
    int getExtraOption() override { return 4; }

    // ==== what the customers ask (CharacterDelegate) ===============================================================
    void takeOrder(bool freeOrder) override;
    // The visit ends: refused (false) while the kitchen holds the order, else the customer walks out.
    bool dismissCharacter(bool served) override;
    bool canStartPatience() override { return true; }
    // "do:tap_mypad": the customer's line moves a running lesson on; the calm mode hides its tablet, so no
    // quests lesson begins here.
    void nextTutorialStep() override;
    void setDiscountMode(int price) override { currentVisit_.priceAmount = price; }
    void setPendingVisit(const CustomerVisit& visit) override { currentVisit_ = visit; }
    // "do:auto_prepare": one ready result per ordered pizza and their boxes on the counter; nothing is booked.
    void autoPrepareOrder() override;
    int getDepartedCustomerCount() override { return departedCount_; }

    // ==== the garden (nothing comes back from it in the calm mode) ================================================
    void onBackFromGarden() override {}

    // ==== the photo (PhotoDelegate) ================================================================================
    void onPhotoTaken() override;

    // ==== the tutorial (TutorialListener) ==========================================================================
    engine::Node* openPauseMenuShareButton() override;
    engine::Node* openPauseMenuRecipeBookButton() override;
    void showCustomerLine(const std::string& lineId) override;
    engine::Node* getTabletButton() override;
    void showTabletButtonHint(engine::Node* hint) override;
    void sendDuvireIntroToKitchen() override;
    void openOrderDrawer() override;
    void closeOrderDrawer() override;
    void bringNextCustomer() override { sendCustomerAway(); }

protected:
    ZenCounterLayer() = default;
    engine::Node* orderTicketButton() const override;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    // ---- the build (ZenCounterLayer.cpp) ----
    void buildInterior();
    void buildHud();
    void buildDayPanel(float scale, float left, float top);
    void buildMenuAndScores(float scale, float margin, float top);
    void buildKitchen();
    void registerListeners();
    void listen(const char* name, const std::function<void(engine::EventCustom*)>& handler);
    void onKeyPressed(engine::EventKeyboard::KeyCode key, engine::Event* event);
    void startTutorial();
    void removeTapOverlay();
    // The waiting crowd of story stages 4 and 8 follows the hour of the endless day.
    void updateCrowdForHour();
    // The pause menu over a picture of the counter; its node, or null.
    engine::Node* pushPauseMenu(int mode);

    // ---- the customers (ZenCounterLayerCustomers.cpp) ----
    void putKitchenAway();
    void scheduleNextCustomer();

    // ---- the run ----
    std::vector<RatingEntry> madePizzas_;
    std::string musicName_;
    int32_t day_ = 1;
    int32_t closingHour_ = 0;
    int32_t servedCount_ = 0;
    int32_t departedCount_ = 0;
    int32_t lastPoints_ = 0;
    int32_t scoreTotal_ = 0;
    float lastAverage_ = 0;
    float elapsed_ = 0;
    float cycleLength_ = 1;
    bool customersStarted_ = false;
    bool hudShown_ = true;
    bool sheetsHeld_ = false;
    bool loadTimeLogged_ = false;
    uint64_t loadStartMs_ = 0;
    std::string tabletCaseSheet_;

    // ---- the scene's parts ----
    struct Hud {
        engine::Sprite* dayPanel = nullptr;
        engine::ProgressTimer* sun = nullptr;
        AdvButton* menu = nullptr;
        engine::Sprite* bestPanel = nullptr;
        engine::Sprite* currentPanel = nullptr;
        engine::Label* bestLabel = nullptr;
        engine::Label* currentLabel = nullptr;
        CounterEventButtonLayer* eventButtons = nullptr;
        engine::ui::Button* ticket = nullptr;
        AdvButton* closeButton = nullptr;
        std::vector<engine::Node*> nodes;
    } hud_;
    // The first entry's tutorial: the tap overlay and the mock menu's sprites.
    engine::LayerColor* tapOverlay_ = nullptr;
    std::vector<engine::Node*> tutorialSprites_;
    std::vector<engine::EventListenerCustom*> listeners_;
};
