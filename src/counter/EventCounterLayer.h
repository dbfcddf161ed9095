#pragma once
// What the two event counters share: the summer food truck (FoodTruckLayer) and the Halloween castle night
// (DraculaCastleLayer). Each serves one session's customers one at a time at a counter of its own venue, with
// the kitchen in its drawer (free toppings, nothing paid for orders); a clock steps on with every satisfied
// customer, a customer below the pass mark stops the session in a popup that sells a retry for gems or lets
// the player leave. The counting is EventCounterSession's; this class carries the scene's steps under their own
// names (takeNextVisit, spawnCustomer, startOrder, onZuzuzFinished, finishOrder, scorePizzas, afterOrder,
// retryWithGems, advanceAndDismiss, nextCustomerOrEnd, updateClock, setHudVisible) and the answers both give
// the kitchen and the customers beyond those every session counter gives alike (SessionCounterBase). The venue
// scenes add their set-up, HUD differences and endings.
//
//   EventCounterLayer.cpp           the shared HUD, the kitchen's and the pointer's answers, the quit question
//   EventCounterLayerCustomers.cpp  the customers: coming in, ordering, the box drag, scoring, retry, leaving
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "counter/CounterSharedSessionBase.h"
#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "game/CustomerVisit.h"
#include "game/events/EventCounterSession.h"
#include "game/orders/RatingEntry.h"
#include "ui/CustomizedPopupLayer.h"

namespace engine {
class EventListenerCustom;
class Label;
class ProgressTimer;
class Sprite;
}  // namespace engine

class EventCounterLayer : public SessionCounterBase {
public:
    // The next customer comes after the arrival pause, from an action under this tag.
    static constexpr int kNextCustomerActionTag = 110;
    static constexpr float kArrivalDelay = 1.0f;
    static constexpr int kPopupZ = 1000;
    static constexpr int kBadgeTag = 42;

    ~EventCounterLayer() override;
    void update(float dt) override;

    // ---- the session's steps ----
    // The next customer (intro guests first); false when none is left.
    bool takeNextVisit(CustomerVisit& visit);
    void spawnCustomer(const CustomerVisit& visit);
    void startOrder();
    void finishOrder();
    void scorePizzas(const std::vector<RatingEntry>& served);
    void afterOrder(bool forceFail);
    void retryWithGems();
    void advanceAndDismiss();
    void nextCustomerOrEnd(bool stop);
    void updateClock(float remaining);
    // false hides every HUD node and the ticket (each remembers in its tag whether it showed); true brings back
    // the ones that showed. A second hide in a row keeps what the first remembered.
    void setHudVisible(bool visible);
    void showQuitConfirmation();
    void shareInterior();

    // ---- narrow views ----
    const EventCounterSession& getSession() const { return *session_; }
    float getScore() const { return score_; }
    int getSessionIndex() const { return session_->sessionIndex(); }
    // What the time label shows now.
    std::string getTimeText() const;
    bool isRetryPopupOpen() const;

    // ==== KitchenDelegate ==========================================================================================
    void onZuzuzFinished(std::vector<RatingEntry> ratings) override;
    bool canShowKitchenHints() override { return firstOrder_; }
    // Once a pizza has been boxed, customers' patience may run.
    void onZuzuzBoxed(bool boxed) override { patienceSwitch_ = patienceSwitch_ || boxed; }
    void enterKitchenMode() override { setHudVisible(true); }
    void leaveKitchenMode() override { setHudVisible(false); }
    engine::Vec2 getMeterPositionA() override;
    engine::Vec2 getMoneyMeterPosition() override;

    // ==== CharacterDelegate ========================================================================================
    void takeOrder(bool) override { startOrder(); }
    // The visit is over (its talk ended, or its patience ran out before the hand-over).
    bool dismissCharacter(bool served) override;
    bool canStartPatience() override { return patienceSwitch_; }
    void giveFunds(int amount) override;
    void autoPrepareOrder() override;

protected:
    EventCounterLayer() = default;
    engine::Node* orderTicketButton() const override;

    // ---- what each venue says ----
    // How much faster than usual the customers' patience runs out.
    virtual float patienceSpeed() const = 0;
    virtual std::string clockText(float elapsed) const = 0;
    // Which kitchen skin and toppings, and how the view is built.
    virtual ShopInteriorController* buildVenue() = 0;
    virtual void buildVenueKitchen() = 0;
    // The frames of the HUD: the clock frame, its meter, the served frame and the menu.
    struct HudLook {
        std::string clockFrame, meterBack, meterSprite, servedFrame, menuNormal, menuPressed, dropdown, sessionText;
        bool barMeter = false;
        // The meter's tint: a white picture takes its colour from it.
        engine::Color3B meterTint = engine::Color3B::WHITE;
    };
    virtual HudLook hudLook() const = 0;
    // A customer was taken (sessionVisit: one of the session's own).
    virtual void onVisitTaken(bool /*sessionVisit*/) {}
    // The kitchen's pizzas came back (the truck reports them).
    virtual void onPizzasReported(const std::vector<RatingEntry>&) {}
    // A passing customer of the session, before it walks out.
    virtual void onCustomerPassed(bool /*sessionVisit*/) {}
    // After a customer's visit ended, before the pass check (the truck notes whom it met).
    virtual void onVisitBookkeeping() {}
    // The player's gems and taking them for a bought retry.
    virtual void takeGems(int amount) = 0;
    // The customer gets its patience back and its order starts again.
    virtual void restartAfterRetry(Character* customer) = 0;
    // "Leave" in the retry popup, before the session ends.
    virtual void onLeaveChosen() {}
    // The retry popup's extras (the castle's gem meter).
    virtual void decorateRetryPopup(CustomizedPopupLayer*) {}
    // The end of the session: stop = the player left.
    virtual void endSession(bool stop) = 0;
    // "Quit" in the quit question.
    virtual void quitSession() = 0;
    // The venue's own touches before the boxes (the truck's shaved ice); true claims the touch.
    virtual bool venueTouchBegan(engine::Touch*) { return false; }
    virtual bool venueTouchMoved(engine::Touch*) { return false; }
    virtual bool venueTouchEnded(engine::Touch*) { return false; }
    // The clock or countdown every frame.
    virtual void updateTimeDisplay(float dt);
    // Once the customer stands at the counter: the venue may narrow its speech bubble's rectangle to keep a
    // prop of its room in view.
    virtual void fitBubbleRect(Character* /*customer*/) {}

    // The shared set-up after the venue's own first steps.
    bool initSession(const EventCounterSession::Rules& rules, const std::vector<VisitDefinition>& rows, int session);
    void buildHud();
    void placeKitchen(const std::set<int>& toppings, uint32_t options, const std::string& floorSkin);
    void registerTouchListener();
    void scheduleNextCustomer();
    void nextCustomerStep();
    void clearCounter();
    void putKitchenAway();
    void openRetryPopup();
    void closeRetryPopup();
    engine::Label* makeHudLabel(const std::string& text, float size) const;

    std::unique_ptr<EventCounterSession> session_;
    struct Hud : HudCorner {
        engine::Sprite* clockFrame = nullptr;
        engine::ProgressTimer* meter = nullptr;
        engine::Label* sessionLabel = nullptr;
        engine::Label* timeLabel = nullptr;
        engine::Label* pmLabel = nullptr;
        engine::Sprite* servedFrame = nullptr;
        engine::Label* servedLabel = nullptr;
        AdvButton* ticket = nullptr;
        std::vector<engine::Node*> nodes;
        bool hidden = false;
    } hud_;
    engine::RefPtr<CustomizedPopupLayer> retryPopup_;
    bool currentIsSessionVisit_ = false;
    bool hasCustomer_ = false;
    std::vector<RatingEntry> servedPizzas_;
    float score_ = 0.0f;
    float orderTimer_ = 0.0f;
    float margin_ = 0.0f;
    bool firstOrder_ = true;
    bool patienceSwitch_ = false;
    bool customerLeaving_ = false;
    bool ended_ = false;
    int day_ = 1;
    uint64_t loadStart_ = 0;
    bool loadTimeLogged_ = false;
    std::vector<std::string> heldSheets_;
    engine::EventListenerCustom* shareListener_ = nullptr;
};
