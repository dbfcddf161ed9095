// The customers of an event session: each walks in, states its order, waits while the kitchen makes it, takes
// the boxes dragged onto it (or handed over by the Cashier), says how it liked them and either leaves (the
// clock steps on) or, below the pass mark, stops the session in the retry popup.
#include <algorithm>
#include <cstdio>

#include "characters/Character.h"
#include "core/AudioManager.h"
#include "core/I18nUtils.h"
#include "core/PlayerProfile.h"
#include "counter/BigTicketLayer.h"
#include "counter/CounterEventButtonLayer.h"
#include "counter/CounterSharedTickets.h"
#include "counter/CounterVisitQueue.h"
#include "counter/DrawerLayer.h"
#include "counter/EventCounterLayer.h"
#include "decor/ShopInteriorController.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "game/GameManager.h"
#include "game/dialogue/DialogueSystem.h"
#include "game/money/Affordability.h"
#include "game/money/DayLedger.h"
#include "game/net/Analytics.h"
#include "game/orders/ServedOrderStep.h"
#include "kitchen/KitchenLayer.h"
#include "ui/AdvButton.h"
#include "ui/CustomizedPopupLayer.h"
#include "ui/FloatingTextLayer.h"

namespace eventcustomers_detail {

constexpr float kCustomerScale = 1.05f;
constexpr int kGemsCurrency = 1;
constexpr const char* kServedSound = "Audio/Finishing the order positive";
constexpr const char* kDuvireBox = "pizzabox_duvire";

}  // namespace eventcustomers_detail

// ---- coming in ---------------------------------------------------------------------------------------------------

void EventCounterLayer::scheduleNextCustomer() {
    // The wait and the step run as one tagged action on this layer, so nextCustomerOrEnd and
    // quitSession can cancel a customer still on the way with stopActionByTag.
    auto* next = engine::Sequence::create(engine::DelayTime::create(kArrivalDelay),
                                          engine::CallFunc::create([this] { nextCustomerStep(); }), nullptr);
    next->setTag(kNextCustomerActionTag);
    runAction(next);
}

// An empty queue goes through nextCustomerOrEnd, so the session ends in one place. currentVisit_
// must be set before spawnCustomer, because ordering, scoring and the clock step later read the
// visit from there and not from the customer.
void EventCounterLayer::nextCustomerStep() {
    CustomerVisit visit;
    if (!takeNextVisit(visit)) {
        nextCustomerOrEnd(false);
        return;
    }
    currentVisit_ = visit;
    spawnCustomer(visit);
}

bool EventCounterLayer::takeNextVisit(CustomerVisit& visit) {
    const std::optional<EventCounterSession::Taken> taken = session_->takeNext();
    if (!taken) return false;
    visit = CounterVisitQueue::visitFromDefinition(taken->row, day_);
    // Only the session's own customers carry the castle's flag (they stop losing patience once served).
    visit.castleNight = session_->rules().withIntro && taken->sessionVisit;
    currentIsSessionVisit_ = taken->sessionVisit;
    // Boxes left from the previous visit must not reach the new customer; finishOrder does nothing
    // while this list is empty.
    servedPizzas_.clear();
    // The hook runs before nextCustomerStep stores the new visit, so during this call
    // currentVisit_ still holds the previous one.
    onVisitTaken(taken->sessionVisit);
    if (hud_.servedLabel) hud_.servedLabel->setString(session_->servedText());
    return true;
}

void EventCounterLayer::spawnCustomer(const CustomerVisit& visit) {
    namespace d = eventcustomers_detail;
    customerLeaving_ = false;
    // The interior's own scale is divided out so that the customer's size doesn't depend on it: at
    // an interior scale of 0.5 the customer is created at 2.1, and 2.1 * 0.5 gives 1.05 again. A
    // missing interior or a scale of zero or less counts as 1.
    const float interiorScale = interior_ && interior_->getScale() > 0 ? interior_->getScale() : 1.0f;
    Character* customer =
        interior_ ? Character::createWithVisit(visit, this, d::kCustomerScale / interiorScale) : nullptr;
    // This also covers a missing interior. The visit is skipped without stepping the clock, and
    // the session moves on instead of waiting for a customer that never appears.
    if (!customer) {
        engine::logOnce("event-counter-customer-" + visit.characterName,
                        "Event counter: the customer \"%s\" could not be made; the next one comes",
                        visit.characterName.c_str());
        hasCustomer_ = false;
        nextCustomerOrEnd(false);
        return;
    }
    hasCustomer_ = true;
    customer->setBubbleLayer(interior_);
    customer->patienceRate = patienceSpeed();
    customer->computePatienceLimit();
    customer->staysAtClosing = visit.castleNight;
    interior_->placeQueuedCustomer(customer, false, false, 0);
    fitBubbleRect(customer);
    walkIn(customer);
}

// ---- the order ---------------------------------------------------------------------------------------------------

void EventCounterLayer::startOrder() {
    // A first order and a bought retry both come through here. The orders are read from
    // currentVisit_, so a retry cooks the same ones again.
    if (!currentCustomer() || !kitchen_) return;
    // True when the visit has no orders or the first one has an empty cookOption; the empty check
    // must come first because front() on an empty list is undefined.
    const bool plainFirst = currentVisit_.orders.empty() || currentVisit_.orders.front().cookOption.empty();
    kitchen_->setCurrentOrder(currentVisit_.orders, false, plainFirst, true);
    // Once the kitchen fills the screen the view behind it is put away, so nothing of it takes the kitchen's
    // touches.
    if (drawer_)
        drawer_->open(false, [this] {
            if (interior_) interior_->setVisible(false);
        });
    if (hud_.eventButtons) hud_.eventButtons->hideAll();
    counter_tickets::dropSmallTicket(hud_.ticket, getContentSize().height, getContentSize().height);
    // Restarting here makes the time cover only the latest attempt, so a retry does not include
    // the failed one.
    orderTimer_ = 0.0f;
}

// A served visit passes here twice, from onZuzuzFinished and again from afterOrder, so the drawer
// and ticket steps check their state first. The event buttons return only from the drawer's close
// callback, which undoes the hideAll in startOrder.
void EventCounterLayer::putKitchenAway() {
    // startOrder hides the interior once the drawer is open, so it has to be shown again before
    // the drawer slides away from it.
    if (interior_) interior_->setVisible(true);
    if (kitchen_) {
        kitchen_->setOrderActive(false);
        kitchen_->clearOrderLeftovers();
    }
    if (drawer_ && drawer_->isOpen())
        drawer_->close([this] {
            if (hud_.eventButtons) hud_.eventButtons->showAll();
        });
    setCursor(CounterCursor::kArrow, CounterCursor::kNoTopping);
    hideBigTicket();
    if (hud_.ticket && hud_.ticket->isVisible()) counter_tickets::liftSmallTicket(hud_.ticket, getContentSize().height);
}

void EventCounterLayer::onZuzuzFinished(std::vector<RatingEntry> ratings) {
    namespace d = eventcustomers_detail;
    putKitchenAway();
    // Pizzas came back boxed: from now on customers' patience may run (the kitchen tells only its warmer's boxing).
    onZuzuzBoxed(true);
    // Only pizzas with nothing missing count as boxes on the counter, but every record is kept for
    // scoring. With three records, one of them with missing = 2, two boxes are shown and the score
    // is still divided by three.
    const int made = static_cast<int>(
        std::count_if(ratings.begin(), ratings.end(), [](const RatingEntry& r) { return r.missing == 0; }));
    if (interior_) interior_->showCounterBox(made, "", true);
    // The report must come before the move into servedPizzas_ below, which empties ratings.
    onPizzasReported(ratings);
    if (firstOrder_ && day_ == 1 && interior_) interior_->showBoxToCustomerHint();
    servedPizzas_ = std::move(ratings);
    // servedPizzas_ has to be filled by now, since finishOrder returns at once on an empty list.
    letTheCashierServe([this] { finishOrder(); });
}

void EventCounterLayer::autoPrepareOrder() {
    namespace d = eventcustomers_detail;
    const size_t count = currentVisit_.orders.size();
    // Ready boxes: one perfect pizza per order, nothing booked.
    servedPizzas_.assign(std::max<size_t>(count, 1), RatingEntry());
    // Either the tag or the intro's text selects the special box picture; otherwise the empty name
    // is passed.
    const bool duvire = currentVisit_.hasTag("duvire") || currentVisit_.auxText == "DuVire Intro";
    if (interior_) interior_->showCounterBox(static_cast<int>(count), duvire ? d::kDuvireBox : "", true);
}

void EventCounterLayer::giveFunds(int amount) {
    // The gift, times the price factor, goes into the funds and the receipt's other income.
    DayLedger::getInstance().takeGift(amount);
    if (interior_) interior_->playTipJarEffect(amount, false);
}

// ---- the hand-over -------------------------------------------------------------------------------------------------

void EventCounterLayer::finishOrder() {
    namespace d = eventcustomers_detail;
    Character* customer = currentCustomer();
    // Boxes handed over twice (the Cashier and a drag) serve once.
    if (!customer || customerLeaving_ || servedPizzas_.empty()) return;
    if (firstOrder_ && day_ == 1) PlayerProfile::getInstance()->setTutorialCompleted(true);
    const std::vector<RatingEntry> served = std::move(servedPizzas_);
    // A moved-from vector has no guaranteed content, so it is cleared explicitly. The check above
    // relies on that emptiness to ignore a second hand-over.
    servedPizzas_.clear();
    // Scoring comes first because it sets both reactionLineId_ for the spoken line and score_ for
    // the booked record. The visit does not end here: the pass check waits for dismissCharacter.
    scorePizzas(served);
    clearCounter();
    customer->showDialogue(DialogueSystem::getInstance()->getLine(reactionLineId_));
    ServedOrderStep::Served record;
    record.pizzas = static_cast<int>(served.size());
    record.score = score_;
    ServedOrderStep::book(record, ServedOrderStep::Effects::eventSession());
    AudioManager::getInstance()->playEffect(d::kServedSound);
}

// The score is the plain average of the pizzas: 5 and 4 give 4.5. It is stored in score_, where
// the booking and the later pass check both read it.
void EventCounterLayer::scorePizzas(const std::vector<RatingEntry>& served) {
    float sum = 0.0f;
    std::vector<std::string> codes;
    for (const RatingEntry& entry : served) {
        sum += entry.score();
        codes.push_back(entry.zuzuzCodes);
    }
    // The kitchen always hands back at least one record; an empty list scores nothing rather than dividing by 0.
    score_ = served.empty() ? 0.0f : sum / float(served.size());
    // A specialScore of zero or more replaces the average, so 0 is a real override and only a
    // negative value means there is none.
    if (currentVisit_.specialScore >= 0) score_ = currentVisit_.specialScore;
    if (Character* customer = currentCustomer())
        reactionLineId_ = customer->getServedReactionLine(score_, codes, 0, "");
}

void EventCounterLayer::clearCounter() {
    hideBigTicket();
    if (interior_) interior_->fadeOutCounterBoxes();
}

// ---- the end of a visit --------------------------------------------------------------------------------------------

bool EventCounterLayer::dismissCharacter(bool served) {
    // While the kitchen holds something the visit stays exactly as it was, and false tells the
    // caller that it has not ended.
    if (kitchen_ && kitchen_->isHoldingSomething()) return false;
    // A customer whose patience ran out before a hand-over fails, whatever the last order scored.
    afterOrder(!served);
    return true;
}

void EventCounterLayer::afterOrder(bool forceFail) {
    // A visit may be reported as over more than once. customerLeaving_ is set as soon as a
    // customer passes, so a second report during the walk out cannot step the clock again.
    if (customerLeaving_ || ended_) return;
    clearCounter();
    // The first order is over whether it passed or failed, so a retry no longer gets kitchen hints
    // or the box hint.
    firstOrder_ = false;
    putKitchenAway();
    if (!currentCustomer()) return;
    onVisitBookkeeping();
    if (hud_.servedLabel) hud_.servedLabel->setString(session_->servedText());
    if (!session_->passes(score_, forceFail, currentIsSessionVisit_)) {
        openRetryPopup();
        return;
    }
    onCustomerPassed(currentIsSessionVisit_);
    advanceAndDismiss();
}

void EventCounterLayer::openRetryPopup() {
    if (isRetryPopupOpen()) return;
    CustomizedPopupLayer* popup = CustomizedPopupLayer::create();
    if (!popup) return;
    popup->setName("retryPopup");
    // Without a close button the player has to choose retry or leave; closing the popup any other
    // way would leave the customer at the counter with no next step.
    popup->hideCloseButton();
    popup->setTitle(I18N::translate("Oops...", "Title for popup for when customer is unsatisfied with the order"));
    popup->addText(engine::TextHAlignment::CENTER,
                   I18N::translate("Seems like the guest is not satisfied. Would you like to retry?",
                                   "Halloween failed order popup description"));
    char caption[32];
    std::snprintf(caption, sizeof caption, "%d [gem]", session_->retryPrice());
    popup->addGreenAndRedButtons(
        caption, [this] { retryWithGems(); }, I18N::translate("Leave", "Button Label to leave the current game night"),
        [this] {
            // A second tap after the popup has closed must not report the leave or end the session
            // again. onLeaveChosen runs first, before endSession starts to change scenes.
            if (!isRetryPopupOpen()) return;
            onLeaveChosen();
            closeRetryPopup();
            nextCustomerOrEnd(true);
        });
    decorateRetryPopup(popup);
    popup->layout();
    addChild(popup, kPopupZ);
    retryPopup_ = popup;
}

// retryPopup_ holds a reference, so the pointer stays valid even after the popup has left the
// scene; a missing parent then means closed.
bool EventCounterLayer::isRetryPopupOpen() const { return retryPopup_ && retryPopup_->getParent(); }

void EventCounterLayer::closeRetryPopup() {
    if (!isRetryPopupOpen()) return;
    retryPopup_->close(nullptr, engine::ui::Widget::TouchEventType::ENDED);
    retryPopup_ = nullptr;
}

void EventCounterLayer::retryWithGems() {
    namespace d = eventcustomers_detail;
    if (!isRetryPopupOpen()) return;
    // The price is read before buyRetry, so the amount taken and logged is the one from before the
    // purchase changes the session.
    const int price = session_->retryPrice();
    // buyRetry runs only if the first check passes. If either refuses, no gems are taken and the
    // popup stays open, so the player can still leave.
    if (!Affordability(*PlayerProfile::getInstance()).hasEnoughGems(price) ||
        !session_->buyRetry(PlayerProfile::getInstance()->getGems())) {
        FloatingTextLayer::show(
            I18N::translate("Not enough Zuzuz Gems.",
                            "text appears when player wants to buy something, but there's not enough Zuzuz Gems."));
        return;
    }
    takeGems(price);
    Analytics::getInstance()->logCurrencySpent(d::kGemsCurrency, price);
    Character* customer = currentCustomer();
    closeRetryPopup();
    if (!customer) return;
    customer->pendingAction.clear();
    restartAfterRetry(customer);
}

void EventCounterLayer::advanceAndDismiss() {
    namespace d = eventcustomers_detail;
    // The clock is told whether the visit had orders, so a guest who only came to talk passes
    // false.
    session_->advanceClock(!currentVisit_.orders.empty());
    Character* customer = currentCustomer();
    if (!customer) {
        nextCustomerOrEnd(false);
        return;
    }
    // Set before the walk starts, so that finishOrder and afterOrder ignore this customer until
    // spawnCustomer clears the flag for the next one. The next arrival is scheduled only once the
    // exit animation has finished.
    customerLeaving_ = true;
    customer->playExitAnimation(
        [this] {
            if (interior_) interior_->dismissFrontCustomer();
            hasCustomer_ = false;
            nextCustomerOrEnd(false);
        },
        kWalkSeconds);
}

// Passing, leaving, a skipped customer and an empty queue all meet here. ended_ is set before
// endSession, so the ending runs once even if another callback arrives afterwards.
void EventCounterLayer::nextCustomerOrEnd(bool stop) {
    if (ended_) return;
    if (session_->hasNextCustomer(stop)) {
        scheduleNextCustomer();
        return;
    }
    ended_ = true;
    stopActionByTag(kNextCustomerActionTag);
    endSession(stop);
}
