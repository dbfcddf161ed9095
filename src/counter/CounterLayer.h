#pragma once
// The counter, where one shop day is played: the shop interior with the counter and the line of customers,
// the HUD with the day panel, the clock and the meters, and the kitchen that slides in a drawer for every
// order. DayScenes::goToCounterScene makes it (after the news show, after "Next Day", or when a failed
// challenge is retried) and the night scene replaces it at the end of the day. Building the scene starts the
// day at once: the provisional profile session opens and the snapshot "last_day.dat" is written, and the clock
// shows "12:00" "PM" until the first customer sets it running.
//
// Other scenes, the kitchen and the customers reach the counter through the delegates it implements
// (KitchenDelegate, CharacterDelegate, the tutorial's listener, the delivery app's listener). Its state is its
// own, kept in small named parts: the day's clock (CounterDayClock), the visitors in waiting (CounterVisitQueue),
// the order at the counter (CounterOrder) and the day's counts (CounterDayTally), each a plain class tested
// without the scene, and the HUD's nodes, the box drag and the stages of the day's end.
//
// The class is large, so its members live in several files:
//   CounterLayer.cpp          creation, the set-up and the build, entering, the custom events, tear-down
//   CounterClock.cpp          the per-frame update, the time-of-day displays and the clock's text
//   CounterDay.cpp            the day's start
//   CounterDayEnd.cpp         closing time, the closing visits, the lights going down and the day's end
//   CounterMenus.cpp          the HUD (CounterHud) built, what its buttons open, the quit question, the cursor, money
//   CounterTicket.cpp         the small order ticket opening the big one (BigTicketLayer)
//   CounterKitchen.cpp        the kitchen drawer, the kitchen view and the kitchen's simple questions
//   CounterResults.cpp        topping charges, the finished order, serving, refusing, leaving
//   CounterPayment.cpp        the order judged and the settlement
//   CounterPhoto.cpp          the photo and the shop's recent purchases
//   CounterArrivals.cpp       who comes next and when, walking in and out
//   CounterOrders.cpp         taking the order, handing it to the kitchen and dragging the box to the customer
//   CounterCallbacks.cpp      the customer's small questions and the delivery man's hand-over
//   CounterStoryHooks.cpp     the tutorial highlight, scripted visits, the avatar button, the three-day event
//   CounterGifts*.cpp         the contest prize, money and gems handed over or taken, a failed challenge's replay
//   CounterTutorialAnswers.cpp, CounterDeliveryApp.cpp   the tutorial steps' answers, orders booked without the
//                             kitchen, the delivery reminder and the delivery-app introduction
//   CounterPreparationLayer   the preparation stage that starts the day during the build
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "characters/CharacterDelegate.h"
#include "counter/CounterDayClock.h"
#include "counter/CounterDayTally.h"
#include "counter/CounterGiftPopups.h"
#include "counter/CounterHud.h"
#include "counter/CounterMusic.h"
#include "counter/CounterOrder.h"
#include "counter/CounterProposal.h"
#include "counter/CounterShopProps.h"
#include "counter/CounterSharedBoxDrag.h"
#include "counter/CounterSharedCursor.h"
#include "counter/CounterTutorialHints.h"
#include "counter/CounterVisitQueue.h"
#include "counter/DeliveryEventListener.h"
#include "decor/TabletHost.h"
#include "engine/base/Geometry.h"
#include "engine/events/EventKeyboard.h"
#include "engine/scene/Layer.h"
#include "game/CustomerVisit.h"
#include "game/garden/GardenBeats.h"
#include "game/garden/GardenDelegate.h"
#include "kitchen/KitchenDelegate.h"
#include "quests/TutorialSystem.h"
#include "game/VisitDefinition.h"
#include "ui/MouseHoverEventListener.h"
#include "ui/PauseMenuLayer.h"
#include "ui/PhotoDelegate.h"

namespace engine {
class Action;
class Event;
class EventCustom;
class EventListenerCustom;
class EventListenerTouchOneByOne;
class Label;
class LayerColor;
class ProgressTimer;
class Scene;
class Sprite;
class Touch;
}  // namespace engine
class AdvButton;
class BigTicketLayer;
class Character;
class CoinMeter;
class CounterEventButtonLayer;
class CounterPreparationLayer;
class EvidenceSubmissionPanel;
class CustomizedPopupLayer;
class DayLedger;
class DrawerLayer;
class KitchenLayer;
class MoneyMeter;
class PopupView;
class ShopInteriorController;
class SocialAvatarViewItem;
class WinterCandyMeter;

class CounterLayer : public engine::Layer,
                     public KitchenDelegate,
                     public CharacterDelegate,
                     public GardenDelegate,
                     public TutorialSystem::TutorialListener,
                     public DeliveryEventListener,
                     public TabletHost,
                     public PhotoDelegate,
                     public MouseHoverEventListener {
public:
    // The child tag of the notification badges on HUD buttons, and the one the story hooks use.
    static constexpr int kBadgeTag = CounterHud::kBadgeTag;
    // Actions under this tag on the scene are pending customer arrivals; closing time stops them at once.
    static constexpr int kArrivalActionTag = 110;
    // The day's snapshot, restored by the night scene's "Restart Day".
    static constexpr const char* kDaySnapshotFile = "last_day.dat";
    // The reminder banner's tag; a touch on a banner with this tag closes it early.
    static constexpr int kReminderTag = 142;
    // The box skin of the delivery app's orders on the counter.
    static constexpr const char* kDuvireBoxSkin = "pizzabox_duvire";
    // Where the popups of a failed challenge sit over the counter.
    static constexpr int kChallengePopupZ = 100;
    static constexpr int kRetryFadeZ = 3;
    static constexpr int kRetryPopupZ = 1000;

    // A new scene holding a new counter; `robbed` and `infested` say what the night before brought.
    static engine::Scene* createScene(bool robbed, bool infested);
    static CounterLayer* create(bool robbed, bool infested);
    bool init(bool robbed, bool infested);
    ~CounterLayer() override;

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void update(float dt) override;

    // The day's end: the books close, the day advances and the night opens; once per scene.
    void endDay();
    // Fades the music out (2 s, or 1 s at the start of the day) and plays the day's tune, or the shop's own
    // decoration music; the start of the day also plays its jingle. restoreMusic fades for `fadeSeconds` and
    // plays the stored tune again.
    void changeMusic(bool startOfDay) { music_.change(startOfDay); }
    void restoreMusic(float fadeSeconds = 1.0f) { music_.restore(fadeSeconds); }
    // A music decoration started, stopped or went away: when that changes the choice of music (the playing
    // piece's track, else the day's tune), the music fades over 1 s into the new choice.
    void onBgmCheck() { music_.check(); }
    // The clock's text with its AM/PM mark (none with a 24-hour clock), as the tablet shows it.
    std::string getClockText() const override;
    // The player took a photo: a white flash, the camera sound, a picture with the HUD and a clean one (with
    // the promotional box during the share tutorial), then the share dialog with the clean one first. The pause
    // menu's photo button asks for it.
    void onPhotoTaken() override;
    // The HUD's menu button: the pause menu, its column open at once, over a picture of the counter without the
    // button; mode 1 before the day starts, else 0.
    void onMenuButton();
    // The player's own portrait at the top-left corner, made on first use; it opens the player's profile. The HUD
    // shows it once the social app is open.
    void showAvatarButton();
    // Pushes the tablet over a picture of the counter on `startPage` ("" the home screen, "Quests",
    // "Achievement", "Events"); the counter stays alive until the tablet closes, which refreshes the tablet
    // button. False when the tablet could not be made.
    bool openTablet(const std::string& startPage) override;
    // The tablet on its home screen with the story timeline over it, so closing the timeline lands on the
    // tablet (the Valentine button and the event's start line).
    void openTabletTimeline() override;
    // The achievements app over the counter (the shop's "OPEN_MYPAD_ACHIEVEMENT").
    void openAchievementsApp() override;

    // ---- rules of the counter that need no scene ----
    // Whether the customer at the counter goes home at closing time: not when it has ordered, stays by its
    // visit, came from the delivery app ("duvire"), or a tutorial runs.
    static bool leavesAtClosing(const Character* customer);

    // ---- narrow views of the counter's state ----
    ShopInteriorController* getShopInterior() const { return shopInterior; }
    DrawerLayer* getDrawer() const { return drawer; }
    KitchenLayer* getKitchen() const { return kitchen; }
    bool isDayStarted() const { return clock_.hasBegun(); }
    bool isClockRunning() const { return clock_.isRunning(); }
    // The order at the counter and the verdict of the last one judged.
    const CounterOrder& getOrder() const { return order_; }
    // What the day has counted so far.
    const CounterDayTally& getDayTally() const { return tally_; }
    // The visitors the day still has in waiting.
    const CounterVisitQueue& getVisitQueue() const { return visits_; }

    // ==== what the kitchen asks (KitchenDelegate) ==================================================================
    // (CounterMenus.cpp, CounterKitchen.cpp, CounterResults.cpp)
    void setCursor(int cursorKind, int toppingId) override;
    int getCursorKind() override { return cursor_.kind(); }
    void addFunds(int amount) override;
    void refreshMypadDevice() override;
    void enterKitchenMode() override { hud_.setShownForKitchen(true); }
    void leaveKitchenMode() override { hud_.setShownForKitchen(false); }
    void showDialogBanner(std::string text) override;
    void hideDialogBanner() override { hud_.hideDialogBanner(); }
    void showMoneyMeter() override { hud_.showExtraMoneyMeter(); }
    void showCoinMeter() override { hud_.showExtraCoinMeter(); }
    void hideMoneyMeter() override { hud_.hideExtraMoneyMeter(); }
    void hideCoinMeter() override { hud_.hideExtraCoinMeter(); }
    void showRedArrow() override { hud_.showRedArrow(); }
    void hideRedArrow() override { hud_.hideRedArrow(); }
    // Topping charges and the finished order.
    void onToppingsUsed(int toppingId, int amount) override;
    void onToppingUsed(int toppingId) override;
    void onZuzuzFinished(std::vector<RatingEntry> ratings) override;
    bool canShowKitchenHints() override { return tally_.firstOrderHints; }
    int getExtraOption() override { return 0; }
    engine::RenderTexture* captureScreen() override;
    int getInteriorKind() override;
    void onZuzuzBoxed(bool fromWarmer) override { order_.boxedFromWarmer = fromWarmer; }
    // A boxed pizza carried the Valentine ring: the ring visit counts as answered.
    void onDeliveryBoxClosed(bool ringBoxed) override {
        ringBoxClosed_ = ringBoxed;
        if (ringBoxed) tally_.valentineAnswerGiven = true;
    }
    int getCurrentCustomerKind() override;
    CustomerVisit getCurrentVisit() override;
    void unlockKitchenInput() override;
    void resetKitchenFlags() override;
    engine::Vec2 getMeterPositionA() override { return hud_.gemMeterPosition(); }
    engine::Vec2 getMoneyMeterPosition() override { return hud_.moneyMeterPosition(); }
    engine::Vec2 getMeterPositionB() override { return hud_.seasonalMeterPosition(); }
    void shakeEventProp() override;
    bool isKeyboardEnabled() override;

    // ==== what the customers ask (CharacterDelegate) ===============================================================
    // The customer is about to leave; false (nothing done) while the kitchen still works on its order. An
    // unserved customer who paid when ordering gets the price back.
    bool dismissCharacter(bool served) override;
    // The player turns the order down: one refusal fewer, and the customer leaves a second later unrefunded.
    void onOrderRefused(bool keepReview) override;
    bool canRefuseOrder() override { return tally_.canRefuse(); }
    // The day's counter: the bubble offers Refuse, the helper and the Valentine's free pizza here.
    bool isMainCounter() override { return true; }
    // The price of the coming order (a story discount), charged when it is 0 or more.
    void setDiscountMode(int price) override;
    // The customer's "do:place_order": the register prints and the kitchen opens on the next frame.
    void takeOrder(bool freeOrder) override;
    bool canStartPatience() override { return clock_.isRunning(); }
    // "do:tap_mypad": the customer's line moves a running lesson on, or begins the quests lesson at the tablet.
    void nextTutorialStep() override;
    // The HUD face for the customer's mood; moods without a face leave it.
    void onMoodChanged(int mood) override;
    void setPendingVisit(const CustomerVisit& visit) override { order_.visit = visit; }
    // The delivery man hands over the purchases; afterwards he leaves, or says goodbye first.
    void showPurchasedItems(bool tabletDelivered, bool secondFlag) override;
    // Shows the event column and the arrow that closes it when it holds more than one visible button.
    void refreshEventButtons() override { hud_.refreshEventButtons(); }

    // The customers' story services (CounterCallbacks.cpp).
    // The served customer's verdict goes onto the newest pizza the kitchen recorded.
    void postReview(int stars, const std::string& characterName, int gender, int variant) override {
        props_.postReview(stars, characterName, gender, variant);
    }
    // The special pizza boxes, one per ordered pizza, slide onto the counter.
    void showMegabyteZuzuzBox() override;
    // The front customer leaves the line; for Zarazuvu's visit the box hint points at who stands there now.
    void dismissMegabyte() override;
    // Arm the kitchen's one-time lessons for the coming order.
    void startHalfAndHalfTutorial() override { props_.startHalfAndHalfLesson(); }
    void setPepperoniTutorial(bool on) override { props_.setPepperoniLesson(on); }
    void showNotePopup(const std::string& title, const std::string& text,
                       const std::function<void()>& onClose) override {
        props_.showNote(title, text, onClose);
    }
    // The title popup of that id in a scene of its own over a picture of the counter (the chapter's end).
    void showTitlePopup(const std::string& id) override { gifts_.showTitlePopup(id); }
    // Keh's shop as the day's interlude, faded in over the counter, which waits below until it pops.
    void goToKehScene() override;
    // Chapter 5's evidence strip at the bottom of the counter (CounterChapter5.cpp): the visitor asks to be shown
    // something, the player picks, the dialogue takes the pick.
    void showEvidenceSubmission(const std::string& text) override;
    void hideSubmit() override;
    bool hasSelectedEvidence() override;
    Ch5Evidence getSelectedEvidence() override;
    // The arena flies off; the next customer comes once it is gone.
    void zarenaFly() override;
    void hideCounterPlantStatus() override { props_.hidePlantStatus(); }
    void waterCounterPlant(const std::function<void()>& onDone) override { props_.waterPlant(onDone); }
    void harvestCounterPlant(const std::function<void()>& onDone) override { props_.harvestPlant(onDone); }
    void markCounterPlantReady() override { props_.markPlantReady(); }
    void celebrateFlowerVase() override { props_.celebrateVase(); }
    // A plant for the counter, or a new pizza box for the shop; the giver leaves once it is shown.
    void unlockCounterDecor(int decorationId) override;
    void unlockAndUseZuzuzBox(int boxId) override;

    // The garden lessons the visitors send the player to, and the return from them (CounterGardenBeats.cpp).
    void startGarlicGardenTutorial() override { pointAtGarden(static_cast<int>(garden_beats::Lesson::Garlic)); }
    void startTomatoGardenTutorial() override { pointAtGarden(static_cast<int>(garden_beats::Lesson::Tomato)); }
    void startJalapenoGardenTutorial() override { pointAtGarden(static_cast<int>(garden_beats::Lesson::Jalapeno)); }
    void startSummerGardenTutorial() override { pointAtGarden(static_cast<int>(garden_beats::Lesson::Summer)); }
    void startFarmerHarvestQuest() override;
    void giveFarmerJalapenos() override;
    void onBackFromGarden() override;

    // Gifts of the visitors, each shown in a gift popup over a picture of the counter (CounterGiftPopups).
    void showItemGiftPopup(const std::string& itemKey) override { gifts_.showItemGift(itemKey); }
    void giveGardenSeeds(int plant, int count) override { gifts_.giveGardenSeeds(plant, count); }
    void giveFertilizer(int count) override { gifts_.giveFertilizer(count); }
    void giveToppingStock(int toppingId, int amount) override { gifts_.giveToppingStock(toppingId, amount); }
    void showAutumnGiftbox() override { gifts_.showAutumnGiftbox(); }
    void unlockDecorWithPreview(int decorationId) override { gifts_.unlockDecorWithPreview(decorationId); }
    // A decoration the story has already granted, shown as a gift over a picture of the counter.
    void showDecorRewardPopup(const DecorItemInfo& item) override { gifts_.showDecorReward(item); }
    void unlockToppingForever(int toppingId) override { gifts_.unlockToppingForever(toppingId); }
    void unlockToppingForStory(int toppingId) override { gifts_.unlockToppingForStory(toppingId); }
    void showPassStoryLocked() override { gifts_.showPassStoryLocked(); }

    // Story services and HUD hooks (CounterStoryHooks.cpp).
    void openPickupOrder() override;
    void openEventTimeline() override;
    void replaceCounterPlant(int decorationId) override { props_.replacePlant(decorationId); }
    void showPromoAdPopup(int kind, bool closeButton, const std::function<void()>& onDone) override;
    void pointTutorialAt(engine::Node* node) override;
    int getDepartedCustomerCount() override { return tally_.customersGone; }
    // The visit with that number is the next to come; an unknown number changes nothing.
    void setupVisitChain(int visitNumber) override;
    void dismissCastleGuest() override;

    // Money, gems and retries (CounterGifts*.cpp).
    // A character's money gift: times the price factor (truncated), into the funds and the day's other income.
    void giveFunds(int amount) override;
    // A character's tip, booked exactly as an order's tip.
    void giveTips(int amount) override;
    // Gems for the player; a negative amount is paid as takeGems pays it.
    void giveGems(int amount) override;
    // The player pays a character's offer (an investment); not multiplied.
    void takeFunds(int amount) override;
    // The player pays gems; with fewer gems than asked nothing is taken and the player is told.
    void takeGems(int amount) override;
    void showNotEnoughGems(const Price& price) override;
    // The bug spray's fine of 3000, set (not added) in the day's accounts.
    void chargeBugSpray() override;
    // The winter candies become money (100 each); the exchange is marked done even with none.
    void exchangeWintermints() override;
    // The seasonal beats of the event column (CounterEventBeats.cpp): the Halloween button with the lesson's
    // pointer, the Valentine button, the egg hunt's button, and the oats request that closes the hunt.
    void showHalloweenButtonTutorial() override;
    void refreshValentineButton() override;
    void startEggHunt() override;
    void sendOatsRequest() override;
    // The winter visitor's beats: the winter button with its lesson, the festival's gifts (the plain popup, and
    // his own opening that answers "duzader_wintermint_fail" when it closes), his start and his leaving.
    void refreshWinterButton() override;
    void openSkinsMenu() override;
    void startWinterEvent() override;
    void setDuzaderLeft() override;
    void openDuzaderRewards() override;
    // The Valentine proposal and the story's last beats (CounterValentine.cpp): the cut scene (fade, the shop's
    // proposal, cinema bars, the flash and the keepsake photo; a touch after the moment ends it), the final gift
    // (shop item 416), the story's quit question, the winning couple and the visits taken out of the day.
    void playValentineProposal() override { proposal_.play(); }
    void finishValentine22Story() override;
    void showValentineQuitPrompt() override;
    void bringValentinesWinner() override;
    void showValentinesResult(const std::vector<std::string>& names) override;
    // The ORDER_UP button pops in, then pulses around its own scale; the last visitor buys the pizzeria.
    void revealRiderIdButton() override;
    void sellPizzeria() override;
    // The ring box beside the tablet button while the kitchen is open and the proposal's cut scene.
    CounterProposal& proposal() { return proposal_; }
    // The pizza contest's prize: 20000 and decorations 116 and 117 once the player collects it.
    void showPaloozaReward() override;
    // Oil booster coins with the gift popup; the coins are granted whatever the player does with the popup.
    void giveOilBoosterCoins(int count) override { gifts_.giveOilBoosterCoins(count); }
    // The autumn game-makers' gift: shop item 365 is equipped (again, if it already is) and the gift popup shows.
    void giveGamedevGift() override { gifts_.giveGamedevGift(); }
    // The counter's autumn gift box goes to the current customer: only the right stranger takes it.
    void tryGiveAutumnGiftbox() override { gifts_.tryGiveAutumnGiftbox(); }
    // The "Try Again!" popup of a failed challenge; its "Okay" replays the day.
    void showSpecialChallengeFailed() override;
    // The same popup for the autumn quest; its replay marks the quest as failed.
    void showRestartDayFailedPopup() override;
    // A steward's or Peppertiti's challenge failed: the day is replayed without a popup, leaving its mark for the
    // next counter.
    void onStewardChallengeFailed() override;
    void onChallengeFailedExit() override;

    // ==== what the tutorial steps ask (TutorialListener, CounterTutorialAnswers.cpp) ===============================
    // Steps 1 and 81 point into the pause menu, which the counter opens for them: its share and recipe-book
    // buttons, each shown through a cut-out with the step's hand on it.
    engine::Node* openPauseMenuShareButton() override;
    void showShareButtonHint(engine::Node* hand) override;
    engine::Node* openPauseMenuRecipeBookButton() override;
    void showRecipeBookButtonHint(engine::Node* hand) override;
    // The customer at the counter says this line; dropped when nobody stands there.
    void showCustomerLine(const std::string& lineId) override;
    // The tablet device on the counter (none without one) and its cut-out with the machine's hand on it.
    engine::Node* getTabletButton() override { return findTabletDevice(); }
    void showTabletButtonHint(engine::Node* hint) override {
        counter_hints::pointAtTablet(hintParent(), getTabletButton(), hint);
    }
    // The avatar button's position (the zero point without one); its highlight makes its own hand.
    engine::Vec2 getCounterButtonPosition() override;
    void showCounterButtonHint(engine::Node*) override {
        counter_hints::pointAtAvatar(hintParent(), getChildByName("own_avatar"));
    }
    // Step 16 ends by sending the customer at the counter away.
    void bringNextCustomer() override { sendCustomerAway(); }
    // The "WINTER_22" button of the event row (none without the row or the button) and its cut-out.
    engine::Node* getWinterEventButton() override;
    void showWinterEventButtonHint(engine::Node* hint) override {
        counter_hints::pointAtEventButton(hintParent(), getWinterEventButton(),
                                          hud_.topButtonBar ? hud_.topButtonBar->getScale() : 1.0f, hint);
    }
    // "do:auto_prepare": the visit's whole order is paid at once and its boxes appear on the counter.
    void autoPrepareOrder() override;
    // "do:request_help": the order is paid at once and a courier brings it ready-made.
    void requestHelper() override;
    // The player gives up the delivery-app order the courier at the counter came for (its ticket's "Turn down"):
    // the app's order is missed, the courier leaves and its payment goes back, as for anyone who leaves
    // unserved. False (nothing done) when the customer at the counter is no courier.
    bool turnDownDelivery();
    // The delivery-app introduction: the customer sends the player to the kitchen (step 7), the drawer opens
    // on the prepared lesson pizza (step 8), the drawer closes and the customer asks to be served (step 10).
    void sendDuvireIntroToKitchen() override;
    void openOrderDrawer() override;
    void closeOrderDrawer() override;
    // The courier of the introduction served (step 11): the lesson is over and not offered again.
    void finishDuvireIntroOnServe();

    // ==== the delivery app (DeliveryEventListener) and the pointer (MouseHoverEventListener) =======================
    // The accepted delivery is due soon: a banner at the bottom for 4.6 s.
    void onDeliveryReminder(int) override { hud_.showDeliveryReminder(kReminderTag); }
    void onHoverStart() override;
    void onHoverEnd() override;
    void onMouseMove(float x, float y) override;

protected:
    CounterLayer() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

    // ---- where counters of other kinds (and test hosts) build differently ----
    // The closing visitor walks in as any customer does; its leaving comes back to onClosingTime.
    virtual void bringClosingVisitor(const VisitDefinition& visit);
    // The closing sequence's first stage, at closing time with nobody at the counter and again after each
    // closing visitor has left: prepares the closing visits once (the tablet's delivery man on day 1, the tag
    // for a shop short of its rent, the scheduler's after-hours visits) and brings the next; with none left it
    // books the day's achievements, fades the music out and closes the drawer, then the lights go down.
    void onClosingTime();
    // The first evening's tablet lesson, opened after closing time (the delivery man who brought the tablet
    // still at the counter, or the lights already going down): the counter waits under the tablet and none of
    // its closing runs there. Once the lesson is over (the Story app is open), the day ends from under the
    // tablet as it would at the counter; a player who puts the tablet away before that finds the counter's
    // closing going on.
    void watchTabletLessonAfterClosing();
    void endDayAfterTabletLesson();
    // The column of event buttons beside the HUD.
    virtual CounterEventButtonLayer* makeEventRow();
    // The pause menu pushed over the counter for a tutorial step, its column open at once; returns the menu
    // (nullptr when none could be made).
    virtual engine::Node* openPauseMenuForTutorial(bool dayNotStarted);
    // The tablet device on the counter.
    virtual engine::Node* findTabletDevice() const;
    // Pushes the share dialog with the clean picture, over the one with the HUD.
    virtual void pushShareScene(engine::RenderTexture* clean, engine::RenderTexture* withHud);
    // While the kitchen runs a step the counter must not interrupt, the customer cannot be dismissed; the kitchen
    // clears it with its latch. stand-in: the kitchen's uninterruptible steps set it once they exist.
    void setKitchenBusy(bool busy) { kitchenBusy_ = busy; }

private:
    friend class CounterPreparationLayer;

    // ---- the stages of the day's end, each taken once (CounterDayEnd.cpp, CounterGiftsRetry.cpp) ----
    struct DayEndStages {
        bool closingPrepared = false;
        bool closingVisitRunning = false;
        // The day's achievements and scores are booked once, when the last closing visit is over.
        bool booksClosed = false;
        bool ended = false;
        // A failed challenge replays the day once.
        bool replayStarted = false;
    };
    // ---- what the scene holds for its life (CounterLayer.cpp) ----
    struct SceneHold {
        std::vector<engine::EventListenerCustom*> customListeners;
        engine::EventListenerCustom* kitchenPreparationListener = nullptr;
        engine::EventListenerCustom* avatarListener = nullptr;
        // Sheets this scene holds, released when it goes.
        std::vector<std::string> heldSheets;
        // The preparation stage, kept for the scene's life.
        CounterPreparationLayer* preparation = nullptr;
        engine::Action* firstCustomerAction = nullptr;
        uint64_t loadStartMs = 0;
        bool loadTimeLogged = false;
        bool rainingToday = false;
        bool challengePopupShown = false;
    };

    // ---- the build and the day (CounterLayer.cpp, CounterDay.cpp, CounterClock.cpp) ----
    void build();
    void dressShopStreetAndWall();
    void startWeather();
    void logMorningFunnelPoint();
    void holdSheet(const std::string& sheet);
    void scheduleDayVisits(bool robbed, bool infested);
    void checkFailedChallenges();
    void addCustomListeners();
    void listen(const char* eventName, const std::function<void(engine::EventCustom*)>& handler);
    void runEntryChecks();
    // Step 84: the House Special lesson ends at the counter, with the asking customer's thanks.
    void finishHouseSpecialLesson();
    void answerChapter5Lessons();
    // Back from the garden at a lesson's last step: the step machine moves on and the visitor goes on.
    void finishGardenLesson();
    void pointAtGarden(int lesson);
    // Opens the provisional session, writes the snapshot and shows the full day; once per scene.
    void startDay();
    void bringFirstCustomer();
    // Every time-of-day display for the remaining part of the day r (clamped to 0..1): the room's light, the
    // sun meter, the clock text and, in the last in-game hour, the blinking red clock.
    void showTimeOfDay(float remaining);
    // The AM/PM mark; empty with a language's 24-hour clock.
    void setClockMeridiem(bool pm);
    void fadeDrawerEdgeColumn();
    // Escape asks whether to quit the day.
    void onKeyPressed(engine::EventKeyboard::KeyCode key, engine::Event* event);
    // "Quit" in the confirmation: the day's writes are dropped (the snapshot stays) and the title opens.
    void quitDay();

    // ---- the HUD (CounterHud, built and answered in CounterMenus.cpp) ----
    void buildHud();
    // The running day's books, where the counter's money is booked.
    static DayLedger ledger();
    // Books a tip (times the price factor) into the funds and the day's accounts and fills the tip jar.
    void addTip(int amount);
    // The street crowd for the hour the clock shows (the shop stages that have one).
    void updateCrowdForHour();
    void refreshMenuBadge();
    void reloadTabletButton();
    void openShareDialog();
    void openDeepLink();
    void onStarterBundlePurchased(engine::EventCustom* event);
    // The pause menu over a picture of the counter, pushed; the menu, or nullptr when none could be made.
    PauseMenuLayer* pushPauseMenu(bool dayNotStarted);
    void onTabletButton();
    void onAddCoinBadge();

    // ---- the big order ticket (CounterTicket.cpp) ----
    // Opens the sheet with the customer's order lines; nothing without a customer or while one is open.
    void showBigTicket();
    void closeBigTicket();
    // A delivery's sheet: the "Turn down" button under it.
    void addTurnDownButton(BigTicketLayer* ticket);
    // The small ticket rises out of sight and hides.
    void liftOrderTicket();

    // ---- the kitchen drawer and the kitchen view (CounterKitchen.cpp) ----
    // Makes the kitchen with this scene as its delegate and the drawer that carries it (z-order 2), and the
    // event column on the drawer's edge; once, from init.
    void createKitchen();
    // The drawer has opened for an order: the tablet button, the ring box and the drawer-edge column show,
    // the shop interior hides. leaveKitchenView switches back.
    void enterKitchenView();
    void leaveKitchenView();
    // The tablet button wiggles and shows its badge exactly while there is news on the tablet.
    void refreshTabletButton();
    // "kitchen_preparation": the kitchen opens for arranging, with the button back to the counter.
    void openKitchenDrawer();
    // The counter's "Kitchen" button, which posts "kitchen_preparation": shown while no order is being made
    // and the drawer is closed, in the place of the drawer's Close button.
    void addKitchenPreparationButton();

    // ---- customers: arrivals, orders (CounterArrivals.cpp, CounterOrders.cpp) ----
    // Makes the visit's customer and lets it walk in and join the line.
    void arriveCustomer(CustomerVisit visit);
    // The next visit of the queue; the first that is not a story visit of the opening starts the clock.
    CustomerVisit pickNextVisit(bool allowDeliveryApp);
    // "DELIVERY_SCHEDULED": the delivery man comes before opening (once) or after closing (once).
    void onDeliveryScheduled();
    // The customer at the counter walks out; its order, ticket and kitchen are cleared first.
    void sendCustomerAway();
    // The leaving customer's walk-out has finished: the clock of the first days moves, and the next customer
    // steps up, is scheduled, or the closing starts.
    void onCustomerGone(bool lastOfDay);
    // Picks the next visit and lets its customer walk in. Not named bringNextCustomer: that name is the tutorial
    // listener's step-16 answer, which sends the customer at the counter away.
    void callNextCustomer();
    void clearCurrentOrder();
    // While the clock runs in some story phases a customer may walk in and queue behind the one served.
    void rollWalkIn();
    // On the contest final's day: a finalist judge is still to come or stands in the line, and fewer than the
    // contest's six have judged. The shop does not close before them.
    bool contestJudgesToCome() const;
    // The shop view's top is cut where the window is wider than the view: a customer's bubble is lowered to
    // stay below the HUD's top row.
    void keepBubbleOnScreen(Character* customer);
    // The analytics funnel point of the tutorial visits, on ordering and on leaving; -1 for others.
    static int orderFunnelPoint(const std::string& visitId);
    static int leaveFunnelPoint(const CustomerVisit& visit);
    // Hands the order to the kitchen, opens the drawer, drops the ticket in and rings up the price.
    void openKitchenForOrder(bool freeOrder);
    void dropOrderTicket();
    // The box drag on the counter; once, from init.
    void addCounterListeners();
    bool onBoxTouchBegan(engine::Touch* touch);
    void onBoxTouchMoved(engine::Touch* touch);
    void onBoxTouchEnded(engine::Touch* touch);

    // ---- results, payment and photos (CounterResults.cpp, CounterPayment.cpp, CounterPhoto.cpp) ----
    // The boxed order reaches the customer: the order is judged, paid or refunded, the tip booked, the day's
    // counters move and the customer says its reaction. Called when a box is dropped onto the customer, and
    // 0.9 s after the kitchen finished when "Cashier" is switched on.
    void serveOrder();
    // Judges the kitchen's results (ServedOrderJudge) and applies the verdict: the order's score, tip and
    // reaction line and the customer's mood; for a delivery order also its payment (the visit's fixed price).
    // Each pizza counts towards the statistics. No results: score 0 and no tip.
    void evaluateOrder(std::vector<RatingEntry> results);
    // Step 3 of serving: a delivery order is paid, any other refunded from day 4 by its score.
    void settlePayment();
    void playFinishingSound();
    // The counter is cleared for the next customer after serving (ticket, kitchen view, boxes, price).
    void clearServedOrder();
    // The two pictures of the photo, then the share dialog.
    void capturePhotos(bool promoBox);

    // ---- the day's end (CounterDayEnd.cpp) ----
    // Closing time: the waiting customers who have not ordered go home, and so does the one at the counter when
    // it may (leavesAtClosing); otherwise the closing sequence starts once nobody stands at the counter. A
    // customer still stepping up to the counter goes home with the waiting ones: whoever is left in the line
    // steps up in turn, and with nobody left the shop closes.
    void closeShopAtClosingTime();
    void prepareClosingVisits();
    void bookDayAchievements();
    // The second stage: the HUD hides and the shop goes dark, then endDay.
    void dimShopLights();

    // ---- story hooks and gifts (CounterStoryHooks.cpp, CounterGifts*.cpp) ----
    // The three-day event's introduction, once, on days 2 to 6 while the event's window is open.
    void showThreeDayIntroPopup();
    // After the interior's `delay` the customer at the counter, if any, is sent away.
    void sendCustomerAwayAfter(float delay);
    // The popup of a failed challenge or quest, added over the counter.
    void showRetryPopup(const std::string& body, bool autumnQuestFailed);
    // Fades to black, drops the day's provisional session, opens the replayed day's session and the counter again
    // as the day began; the popup closes at once. Only the first call of a counter acts, so two presses never
    // stack two fades.
    void retryDayAfterChallenge(PopupView* popup, bool autumnQuestFailed = false);
    // The fade to black, then the day dropped, `failedMark` (may be null) set and the counter entered again.
    void replayDay(const char* failedMark);
    // The notice of a challenge the previous attempt failed (the stewards' popup); null for marks without one.
    engine::Node* showFailedChallengeNotice(const std::string& mark);

    // ---- tutorial answers and orders booked without the kitchen (CounterTutorialAnswers.cpp,
    // CounterDeliveryApp.cpp) ----
    // The counter's part of the scene the hints are added to (the scene, or the counter without one).
    engine::Node* hintParent();
    // Steps 1 to 5 of an order booked without the kitchen; returns the price booked.
    int bookOrderWithoutKitchen(bool countFigPizzas);

    // ---- the scene's parts ----
    ShopInteriorController* shopInterior = nullptr;
    DrawerLayer* drawer = nullptr;
    KitchenLayer* kitchen = nullptr;
    // Today's number.
    int day = 0;
    CounterDayClock clock_;
    CounterVisitQueue visits_;
    CounterOrder order_;
    CounterDayTally tally_;
    CounterHud hud_;
    CounterCursor cursor_;
    // The finished boxes dragged from the counter onto the customer (CounterOrders.cpp).
    CounterBoxDrag boxDrag_;
    engine::EventListenerTouchOneByOne* boxListener_ = nullptr;
    DayEndStages end_;
    SceneHold hold_;
    // Chapter 5's evidence strip, made on first use.
    EvidenceSubmissionPanel* submissionPanel_ = nullptr;
    BigTicketLayer* bigTicket_ = nullptr;
    // The last pause menu the counter opened, whose buttons the tutorial's hints point at.
    engine::RefPtr<PauseMenuLayer> pauseMenu_;
    bool kitchenBusy_ = false;
    bool ringBoxClosed_ = false;
    // Cleared as the counter goes (the day has ended): a chooser that goes with it lets its visitor be.
    std::shared_ptr<bool> onStage_ = std::make_shared<bool>(true);
    CounterProposal proposal_;
    CounterGiftPopups gifts_;
    CounterShopProps props_;
    CounterMusic music_;
    void onStoryQuitAnswer(bool quit);
    void startRiderIdPulse(engine::Node* button, float scale);
};
