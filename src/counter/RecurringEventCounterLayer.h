#pragma once
// One timed session at the shop's counter: the fixed row of customers a session of the time-attack event names
// comes in one by one, each is served as fast and as well as the player can, and every leaving customer adds
// points for the patience it had left and the rating of its pizzas; the running score turns the HUD's star
// bronze, silver and gold. After the last customer the result popup (TimeAttackCompletePopup) records the best
// and pays the medals, and its exit button wipes back to the scene that opened the session.
//
// The event popup and the no-trials offer open it through screen_links::makeTimeAttackSession. Making it spends
// one trial, writes the day's snapshot and opens the provisional profile session, which is committed at the
// end or when the player quits (never dropped: the session's earnings stay). It is a counter of its own: the
// shop view, the kitchen in its drawer with only the session's toppings (free of charge), its own HUD (score
// and star, happiness, "served / all", menu, meters) and none of the day's clock, walk-ins or closing. The
// counting itself is TimeAttackSessionRun's, the sums TimeAttackScoring's; the parts every session counter
// has (cursor, box drag, big ticket, banner, the kitchen's plain answers) are SessionCounterBase's.
//
//   RecurringEventCounterLayer.cpp           making the scene, the HUD, the kitchen, the intro, the per-frame
//                                            step, the keyboard, the share picture and the kitchen's questions
//   RecurringEventCounterLayerCustomers.cpp  the customers: coming in, ordering, the kitchen's result, the box
//                                            drag, serving, scoring and leaving
//   RecurringEventCounterLayerEnd.cpp        the next customer or the end, the quit question and the way back
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/TimeAttackLevel.h"
#include "counter/CounterSharedSessionBase.h"
#include "engine/events/EventKeyboard.h"
#include "game/CustomerVisit.h"
#include "game/events/TimeAttackSessionRun.h"
#include "game/orders/RatingEntry.h"
#include "game/VisitDefinition.h"
#include "quests/TutorialSystem.h"

namespace engine {
class Event;
class EventListenerCustom;
class Label;
class Scene;
class Sprite;
namespace ui {
class Scale9Sprite;
}
}  // namespace engine
class TimeAttackCompletePopup;

class RecurringEventCounterLayer : public SessionCounterBase, public TutorialSystem::TutorialListener {
public:
    // The next customer comes 0.3 s after the last one has walked out, from an action under this tag.
    static constexpr int kNextCustomerActionTag = 110;
    static constexpr float kNextCustomerDelay = 0.3f;
    // The wipes and the result popup cover everything; the quit question sits under them.
    static constexpr int kOverlayZ = 1000;
    // The tutorial's two steps and the profile flag that marks them seen.
    static constexpr int kFirstTutorialStep = 103;
    static constexpr int kSecondTutorialStep = 104;
    static constexpr const char* kTutorialSeenFlag = "HAS_SEEN_TIME_ATTACK_SESSION_TUTORIAL";
    // The kitchen's switches: no warmer, only the session's toppings, no automatic cutter, no topping
    // helpers, names on the containers, no stock bars and the full topping guide.
    static constexpr uint32_t kKitchenOptions = 71429;
    // The sheets the session holds while it lives.
    static constexpr const char* kCounterSheet = "Counter Sprites";
    static constexpr const char* kZuzuzBoySheet = "ZuzuzBoy";

    // A new scene holding the session of that row; null (with a log line) for a row the table does not have.
    static engine::Scene* createScene(int session, bool returnToTitle);
    static RecurringEventCounterLayer* create(int session, bool returnToTitle);
    bool init(int session, bool returnToTitle);
    ~RecurringEventCounterLayer() override;

    void onEnter() override;
    void update(float dt) override;

    // ---- the HUD, the ticket and the start (RecurringEventCounterLayer.cpp) ----
    // false hides every HUD node (each remembers whether it showed), true brings back those that showed.
    void setHudVisible(bool visible);
    // The session's intro after the opening wipe: the two tutorial banners the first time, then the countdown.
    void startSessionIntro();
    // 3-2-1, then the first customer.
    void startCountdown();
    // The two pictures of the shop (with and without the HUD) for the share dialog.
    void shareInterior();

    // ---- the customers (RecurringEventCounterLayerCustomers.cpp) ----
    // The next customer's visit (an empty one for a customer list that names none); one more customer started.
    CustomerVisit nextVisit();
    // The customer's visit from a session visit's definition, with the line that states its order.
    CustomerVisit makeSessionVisit(const VisitDefinition& definition);
    // The customer walks in; an empty visit brings nobody: it scores nothing and the session moves on.
    void spawnCustomer(CustomerVisit visit);
    // Hands the boxes on the counter to the customer.
    void serveOrder();
    // Scores the leaving customer (0 when it failed) and lets it walk out.
    void scoreCustomer(bool failed);
    // The customer at the counter walks out; then the session goes on.
    void dismissCustomer();

    // ---- the end (RecurringEventCounterLayerEnd.cpp) ----
    // After a customer has left: the next one 0.3 s later, or the end with the result popup.
    void advanceSession();
    // "Quit" or "Resume"; only one question at a time.
    void showQuitPrompt();
    // Back to the scene that opened the session (the title's music again when that was the title).
    void returnFromSession();

    // ---- narrow views of the session ----
    const TimeAttackSessionRun& getRun() const { return *run_; }
    const TimeAttackLevel& getLevel() const { return level_; }
    // The visits the session's customer numbers name, in table order.
    const std::vector<VisitDefinition>& getSessionVisits() const { return sessionVisits_; }
    bool isQuitPromptOpen() const;
    // What the HUD's score label shows now (it counts up to the score).
    float getShownScore() const { return shownScore_; }

    // ==== what the kitchen asks (KitchenDelegate) ==================================================================
    void onZuzuzFinished(std::vector<RatingEntry> ratings) override;
    bool canShowKitchenHints() override { return kitchenHintsAllowed_; }
    void onZuzuzBoxed(bool fromWarmer) override { patienceMayStart_ = fromWarmer; }
    // The kitchen's lesson steps hide the HUD (leave) and bring it back (enter).
    void enterKitchenMode() override { setHudVisible(true); }
    void leaveKitchenMode() override { setHudVisible(false); }
    engine::Vec2 getMeterPositionA() override;
    int getExtraOption() override { return 2; }

    // ==== what the customers ask (CharacterDelegate) ===============================================================
    // "do:place_order": the kitchen opens with the customer's order.
    void takeOrder(bool freeOrder) override;
    // The customer leaves (served, or out of patience): it is scored and walks out.
    bool dismissCharacter(bool served) override;
    bool canStartPatience() override { return patienceMayStart_; }
    void onMoodChanged(int mood) override;
    // A customer's money: into the funds and the tip jar, booked as tips.
    void giveFunds(int amount) override;
    // "do:auto_prepare": the order's boxes appear on the counter ready (each rates 100).
    void autoPrepareOrder() override;
    bool isEventCounter() override { return true; }

    // ==== the tutorial (TutorialListener) ==========================================================================
    void showTimeAttackSessionHint1() override;
    void showTimeAttackSessionHint2() override;
    // The delivery lesson's end brings the HUD back.
    void finishDuvireIntro() override { setHudVisible(true); }

protected:
    RecurringEventCounterLayer() = default;
    engine::Node* orderTicketButton() const override;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    // ---- the build (RecurringEventCounterLayer.cpp) ----
    void buildInterior();
    void buildHud();
    void buildScorePanel(float scale, float margin);
    void buildHappinessPanel(float scale, float margin);
    void buildCustomersPanel(float scale, float margin);
    void buildMenuAndMeters(float scale, float margin);
    void buildKitchen();
    void registerTouchListener();
    void onKeyPressed(engine::EventKeyboard::KeyCode key, engine::Event* event);
    // One tutorial banner with its cut-out around `target`; its tap hides the banner and moves the step on.
    void showSessionTutorial(const std::string& text, engine::Node* target, int step);

    // ---- the customers (RecurringEventCounterLayerCustomers.cpp) ----
    void keepBubbleBelowHud(Character* customer);
    // The rating of the served pizzas and the customer's reaction line.
    void evaluateServedPizzas(const std::vector<RatingEntry>& results);
    void clearCounterAfterServe();
    // The small ticket rises away and the kitchen is put away.
    void putKitchenAway();
    // The "+points" that float up over the shop.
    void floatPoints(float points);
    // The star follows the medal the score has reached, with a wiggle when it changes.
    void refreshStar();
    // The score label counts up to the score.
    void countScoreUp(float points);

    // ---- the end (RecurringEventCounterLayerEnd.cpp) ----
    void endSession();
    void quitSession();

    // ---- the session ----
    int session_ = 0;
    bool returnToTitle_ = false;
    TimeAttackLevel level_;
    std::vector<VisitDefinition> sessionVisits_;
    std::unique_ptr<TimeAttackSessionRun> run_;
    int currentVisitPosition_ = -1;
    float orderTimer_ = 0.0f;
    float shownScore_ = 0.0f;
    float lastRating_ = 0.0f;
    std::vector<RatingEntry> servedResults_;
    bool patienceMayStart_ = true;
    // The customer at the counter has been scored and is walking out.
    bool customerLeaving_ = false;
    bool kitchenHintsAllowed_ = true;
    bool sheetsHeld_ = false;
    uint64_t loadStartMs_ = 0;
    bool loadTimeLogged_ = false;

    // ---- the scene's parts ----
    struct Hud : HudCorner {
        engine::Sprite* scorePanel = nullptr;
        engine::Sprite* star = nullptr;
        engine::Label* scoreLabel = nullptr;
        engine::Sprite* happinessPanel = nullptr;
        engine::Sprite* happinessFace = nullptr;
        engine::Label* happinessLabel = nullptr;
        // Sliced, so the well at its left keeps its round shape at the panel's narrower width.
        engine::ui::Scale9Sprite* customersPanel = nullptr;
        engine::Label* customersLabel = nullptr;
        AdvButton* orderTicket = nullptr;
        // The nodes setHudVisible hides and restores.
        std::vector<engine::Node*> nodes;
    } hud_;
    // Quit was chosen: the session is on its way to the title.
    bool quitting_ = false;
    TimeAttackCompletePopup* resultPopup_ = nullptr;
    engine::EventListenerCustom* shareListener_ = nullptr;
};
