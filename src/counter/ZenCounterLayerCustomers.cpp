// The calm mode's customers: one at a time, each generated for the profile's day, walks in, orders, waits
// while the kitchen makes it, takes the boxes (dragged onto it, or handed over by the Cashier), says how it
// liked them and leaves; its points join the score and the next customer comes after the day's interval.
#include <algorithm>

#include "characters/Character.h"
#include "core/AudioManager.h"
#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "core/StorePlatform.h"
#include "counter/CounterEventButtonLayer.h"
#include "counter/CounterSharedTickets.h"
#include "counter/CounterVisitQueue.h"
#include "counter/DrawerLayer.h"
#include "counter/ZenCounterLayer.h"
#include "decor/ShopInteriorController.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MotionActions.h"
#include "engine/base/Log.h"
#include "engine/events/Touch.h"
#include "engine/scene/Label.h"
#include "game/achievements/AchievementSystem.h"
#include "game/GameManager.h"
#include "game/calm/CalmModeRules.h"
#include "game/days/DayRules.h"
#include "game/dialogue/DialogueSystem.h"
#include "game/quests/ServedOrderStep.h"
#include "kitchen/KitchenLayer.h"
#include "ui/AdvButton.h"

namespace zencustomers_detail {

constexpr float kCustomerScale = 1.05f;
constexpr float kAfterCallSeconds = 0.5f;
// A customer stepping up from the line has already waited a little.
constexpr float kSteppedUpWait = 0.19f;
constexpr const char* kDuvireBox = "duvire_pizzabox";
constexpr const char* kDuvireSkin = "pizzabox_duvire";
// Patience left that makes a well-served customer count as a happy one.
constexpr float kHappyPatience = 0.7f;
constexpr const char* kPositiveSound = "Audio/Finishing the order positive";
constexpr const char* kNegativeSound = "Audio/Finishing the order negative";

// Also matches the intro customer by name, for a visit without the tag. It only picks the box art;
// placing the customer and scoring the order test the "duvire" tag alone.
bool isDelivery(const CustomerVisit& visit) { return visit.hasTag("duvire") || visit.characterName == "DuVire Intro"; }

}  // namespace zencustomers_detail

// ---- coming in ---------------------------------------------------------------------------------------------------

void ZenCounterLayer::startCustomers() {
    // The customer cycle keeps itself going, since each departure brings the next arrival, so a
    // second start would run two cycles side by side. The flag turns repeated calls into no-ops.
    if (customersStarted_) return;
    customersStarted_ = true;
    const float delay = DayRules(*GameManager::getInstance(), *PlayerProfile::getInstance()).getCustomerInterval(day_);
    auto* start = engine::Sequence::create(engine::DelayTime::create(delay),
                                           engine::CallFunc::create([this] { callNextCustomer(); }),
                                           engine::DelayTime::create(zencustomers_detail::kAfterCallSeconds), nullptr);
    start->setTag(kCustomerActionTag);
    runAction(start);
}

CustomerVisit ZenCounterLayer::makeNextVisit() { return CounterVisitQueue::generatedVisit(day_); }

void ZenCounterLayer::callNextCustomer() {
    // The visit is stored before the customer is made, because the order, scoring and leaving
    // steps all read currentVisit_ rather than being handed a visit.
    currentVisit_ = makeNextVisit();
    spawnCustomer(currentVisit_);
}

void ZenCounterLayer::scheduleNextCustomer() {
    // Runs as a delayed action, not a direct call. When spawnCustomer fails and comes back here,
    // the retry waits for the customer interval instead of recursing on the spot.
    auto* next = engine::Sequence::create(
        engine::DelayTime::create(
            DayRules(*GameManager::getInstance(), *PlayerProfile::getInstance()).getCustomerInterval(day_)),
        engine::CallFunc::create([this] { callNextCustomer(); }), nullptr);
    next->setTag(kCustomerActionTag);
    runAction(next);
}

void ZenCounterLayer::spawnCustomer(CustomerVisit visit) {
    namespace d = zencustomers_detail;
    // Results of the previous order go first, so nothing left over can be scored for the new
    // customer.
    madePizzas_.clear();
    Character* customer = nullptr;
    if (interior_ && !visit.characterName.empty()) {
        // Dividing by the room's scale cancels it out: in a room scaled to 0.5 the customer gets
        // 1.05 / 0.5 = 2.1, which shows as 1.05 again. A zero or negative scale counts as 1, which
        // also avoids a division by zero.
        const float interiorScale = interior_->getScale() > 0 ? interior_->getScale() : 1.0f;
        customer = Character::createWithVisit(visit, this, d::kCustomerScale / interiorScale);
    }
    // Reached when there is no interior, when the visit has no character name, or when creation
    // returns null. Past this point both customer and interior_ are known to be set, so the code
    // below uses them unchecked.
    if (!customer) {
        // A customer that cannot be made must not end the run: the next one is on its way.
        engine::log("Calm mode: the customer \"%s\" could not be made; the next one comes",
                    visit.characterName.c_str());
        scheduleNextCustomer();
        return;
    }
    // The patience limit has to be computed before the friend bonus, which is a share of it: a
    // secondPercent of 20 on a limit of 50 adds 10 to pausedTime.
    customer->setBubbleLayer(interior_);
    customer->computePatienceLimit();
    // Friends wait longer: the relationship row of the player's points gives a patience bonus in percent.
    const int32_t points = PlayerProfile::getInstance()->getRelationshipPoints(visit.characterName);
    const std::map<int32_t, RelationshipReference> friends = CSVManager::getInstance()->getRelationshipReference();
    // The lookup wants an exact key; points without a row of their own leave pausedTime as it was.
    if (const auto row = friends.find(points); row != friends.end())
        customer->pausedTime += static_cast<float>(row->second.secondPercent) * 0.01f * customer->patienceLimit;
    const std::string& id = visit.auxText;
    // Only these visits change the music; for any other auxText the current track plays on.
    if (id == "Revovure" || id == "Revovure_Ch4") AudioManager::getInstance()->playMusic("Audio/Revovure Theme");
    else if (id == "Zuvoruve") AudioManager::getInstance()->playMusic("Audio/Zuvoruve Theme");
    else if (id == "Zarazuvu") AudioManager::getInstance()->playMusic("Audio/Zarazuvu Theme");
    // A delivery customer is placed in its own way and skips both the queue and the walk-in.
    if (visit.hasTag("duvire")) {
        interior_->placeDuvireCustomer(customer);
        return;
    }
    interior_->placeQueuedCustomer(customer, false, false, 0);
    walkIn(customer);
}

// ---- the order ---------------------------------------------------------------------------------------------------

void ZenCounterLayer::takeOrder(bool) { startOrder(); }

void ZenCounterLayer::startOrder() {
    Character* customer = interior_ ? interior_->getCurrentCustomer() : nullptr;
    // Without a customer at the counter or with an empty order the kitchen stays shut, so it is
    // never given an order with nothing to make.
    if (!customer || currentVisit_.orders.empty()) return;
    // Both switches start on and only two characters turn one off. For Valentine_Girl the event
    // progress decides: 4 drops the helpers, 1 drops the second option, and any other value leaves
    // both on.
    bool helpers = true;
    bool secondOption = true;
    if (currentVisit_.characterName == "Weird") helpers = false;
    if (currentVisit_.characterName == "Valentine_Girl") {
        const int progress = PlayerProfile::getInstance()->getEventProgress("ZUZUZ_MY_HEART");
        if (progress == 4) helpers = false;
        if (progress == 1) secondOption = false;
    }
    if (kitchen_) kitchen_->setCurrentOrder(currentVisit_.orders, false, helpers, secondOption);
    // The room is hidden in the callback given to the drawer, not here, so it is still there as
    // the drawer starts to open. putKitchenAway makes it visible again.
    if (drawer_)
        drawer_->open(false, [this] {
            if (interior_) interior_->setVisible(false);
            if (hud_.eventButtons) hud_.eventButtons->showAll();
        });
    counter_tickets::dropSmallTicket(hud_.ticket, getContentSize().height, getContentSize().height);
    // Until the ticket tutorial has been seen, the small ticket draws attention to itself: 10
    // seconds of rest, then two beats of four 0.35 second steps, so one round takes 11.4 seconds.
    // It repeats until putKitchenAway stops it.
    if (hud_.ticket && !PlayerProfile::getInstance()->getBool("HAS_SEEN_KITCHEN_TICKET_TUTORIAL", false)) {
        hud_.ticket->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::DelayTime::create(10.0f), engine::ScaleTo::create(0.35f, 1.5f),
                                     engine::ScaleTo::create(0.35f, 1.0f), engine::ScaleTo::create(0.35f, 1.5f),
                                     engine::ScaleTo::create(0.35f, 1.0f), nullptr)));
    }
}

void ZenCounterLayer::putKitchenAway() {
    // Shared by a finished order and a departing customer, so each part is checked first and the
    // call does no harm when the drawer is already closed or the ticket already hidden.
    if (kitchen_) {
        kitchen_->setOrderActive(false);
        kitchen_->clearOrderLeftovers();
    }
    if (drawer_ && drawer_->isOpen()) drawer_->close(nullptr);
    if (interior_) interior_->setVisible(true);
    if (hud_.eventButtons) hud_.eventButtons->showAll();
    setCursor(CounterCursor::kArrow, CounterCursor::kNoTopping);
    if (hud_.ticket && hud_.ticket->isVisible()) {
        // The endless pulse must end before the lift starts, or it would keep scaling the ticket
        // while it moves away.
        hud_.ticket->stopAllActions();
        counter_tickets::liftSmallTicket(hud_.ticket, getContentSize().height);
    }
}

void ZenCounterLayer::onZuzuzFinished(std::vector<RatingEntry> ratings) {
    namespace d = zencustomers_detail;
    updateCrowdForHour();
    putKitchenAway();
    hideBigTicket();
    // Only pizzas with nothing missing go into the boxes shown, yet all results are kept for
    // scoring: three ratings, one of them with missing at 1, show two boxes but score three
    // entries. The count is taken before the move empties ratings.
    const int made = static_cast<int>(
        std::count_if(ratings.begin(), ratings.end(), [](const RatingEntry& r) { return r.missing == 0; }));
    if (interior_) interior_->showCounterBox(made, d::isDelivery(currentVisit_) ? d::kDuvireBox : "", true);
    madePizzas_ = std::move(ratings);
    // Comes last because finishOrder reads madePizzas_, which has to be filled by the time the
    // Cashier hands the order over.
    letTheCashierServe([this] { finishOrder(); });
}

void ZenCounterLayer::autoPrepareOrder() {
    namespace d = zencustomers_detail;
    // One default RatingEntry stands for each ordered pizza. Nothing is scored here; that waits
    // until finishOrder runs.
    const size_t count = currentVisit_.orders.size();
    madePizzas_.assign(count, RatingEntry());
    if (interior_)
        interior_->showCounterBox(static_cast<int>(count), d::isDelivery(currentVisit_) ? d::kDuvireSkin : "", true);
}

// ---- serving and scoring -------------------------------------------------------------------------------------------

void ZenCounterLayer::finishOrder() {
    namespace d = zencustomers_detail;
    Character* customer = interior_ ? interior_->getCurrentCustomer() : nullptr;
    // Boxes handed over twice (the Cashier and a drag) serve once.
    if (!customer || customer->served) return;
    // Goes first, as it sets lastAverage_, lastPoints_ and reactionLineId_, which the steps below
    // use for the booking, the spoken line, the score and the sound.
    scorePizzas(madePizzas_);
    ServedOrderStep::Served served;
    served.pizzas = static_cast<int>(madePizzas_.size());
    served.score = lastAverage_;
    // The couple's bit, as the calm rules place it.
    const int32_t mark = CalmModeRules::datersFlagsAfter(0, currentVisit_.orderId);
    // Turns a single-bit mask into a number counted from 1: a mark of 4 is bit 2 and gives
    // datersBit 3. A mark of 0 matches no bit and leaves the field at its default.
    for (int bit = 0; bit < 4; ++bit)
        if (mark == (1 << bit)) served.datersBit = bit + 1;
    // Both conditions must hold: a customer with 0.65 patience left does not count, however good
    // the average is.
    served.okAndPatient = lastAverage_ >= CalmModeRules::Floors::fromTable(*CSVManager::getInstance()).ok &&
                          customer->getPatience() >= d::kHappyPatience;
    clearCounter();
    customer->showDialogue(DialogueSystem::getInstance()->getLine(reactionLineId_));
    addScore(lastPoints_);
    ++servedCount_;
    ServedOrderStep::book(served, ServedOrderStep::Effects::calmShop());
    refreshMypadDevice();
    AudioManager::getInstance()->playEffect(lastPoints_ >= 1 ? d::kPositiveSound : d::kNegativeSound);
}

void ZenCounterLayer::scorePizzas(const std::vector<RatingEntry>& results) {
    namespace d = zencustomers_detail;
    const bool delivery = currentVisit_.hasTag("duvire");
    const bool chapter2 = PlayerProfile::getInstance()->getLong("chapter_2_started_day", 0) > 0;
    const CalmModeRules::OrderScore score =
        CalmModeRules::scoreOrder(*GameManager::getInstance(), results, currentVisit_.specialScore, delivery, chapter2,
                                  CalmModeRules::Floors::fromTable(*CSVManager::getInstance()));
    // Zero counts are skipped here and for the deliveries below, while the pizza total is always
    // reported.
    if (score.superbPizzas > 0) addToSteamLeaderboardTotal("Superb Pizzas", score.superbPizzas);
    AchievementSystem* achievements = AchievementSystem::getInstance();
    achievements->addStat(score.pizzas, true, "total_pizzas");
    if (score.goodDeliveries > 0) achievements->addStat(score.goodDeliveries, true, "deliver_good_pizzas");
    if (score.badDeliveries > 0) achievements->addStat(score.badDeliveries, true, "deliver_bad_pizzas");
    lastPoints_ = score.points;
    std::vector<std::string> codes;
    for (const RatingEntry& entry : results) codes.push_back(entry.zuzuzCodes);
    Character* customer = interior_ ? interior_->getCurrentCustomer() : nullptr;
    // The line is only chosen here and kept in reactionLineId_; finishOrder speaks it once the
    // counter has been cleared.
    if (customer) reactionLineId_ = customer->getServedReactionLine(score.average, codes, 0, score.reactionText);
    lastAverage_ = score.average;
}

void ZenCounterLayer::addScore(int32_t points) {
    scoreTotal_ += points;
    const std::string text = std::to_string(scoreTotal_);
    if (hud_.currentLabel) hud_.currentLabel->setString(text);
    if (interior_) interior_->playTipJarNumber(points);
    PlayerProfile* profile = PlayerProfile::getInstance();
    // The best score and the profile are written only when the running total passes the old best.
    // With a best of 120, going from 110 to 118 saves nothing, and going on to 123 stores 123 and
    // updates both labels.
    if (!CalmModeRules::isNewBest(scoreTotal_, profile->getZenModeHighestScore())) return;
    profile->setZenModeHighestScore(scoreTotal_);
    if (hud_.bestLabel) hud_.bestLabel->setString(text);
    profile->save();
}

void ZenCounterLayer::clearCounter() {
    hideBigTicket();
    if (hud_.ticket) hud_.ticket->setVisible(false);
    if (interior_) interior_->setVisible(true);
    if (hud_.eventButtons) hud_.eventButtons->showAll();
    if (kitchen_) kitchen_->setCutsceneLatch(false);
    if (interior_) interior_->fadeOutCounterBoxes();
}

// ---- leaving -------------------------------------------------------------------------------------------------------

bool ZenCounterLayer::dismissCharacter(bool) {
    // While the latch is set the visit cannot end. This has to be tested before sendCustomerAway,
    // whose clearCounter call releases the latch.
    if (kitchen_ && kitchen_->isCutsceneLatched()) return false;
    sendCustomerAway();
    hideMenuBadge();
    refreshMypadDevice();
    return true;
}

void ZenCounterLayer::sendCustomerAway() {
    namespace d = zencustomers_detail;
    clearCounter();
    putKitchenAway();
    Character* customer = interior_ ? interior_->getCurrentCustomer() : nullptr;
    // A customer already walking out is left alone. A second exit would run onCustomerGone twice,
    // counting the departure double and scheduling an extra customer.
    if (!customer || customer->leaving) return;
    currentVisit_.characterName.clear();
    customer->playExitAnimation([this] { onCustomerGone(); }, kWalkSeconds);
}

void ZenCounterLayer::onCustomerGone() {
    namespace d = zencustomers_detail;
    ++departedCount_;
    // The departed customer must be taken out first; otherwise getCurrentCustomer would not give
    // the one behind it.
    if (interior_) interior_->dismissFrontCustomer();
    Character* next = interior_ ? interior_->getCurrentCustomer() : nullptr;
    if (next) {
        interior_->advanceQueue();
        currentVisit_ = next->getVisit();
        // The wait starts partly used up, on top of the paused time: with a limit of 100 and a
        // pausedTime of 10 it becomes 19 + 10 + 1 = 30.
        next->waited = d::kSteppedUpWait * next->patienceLimit + next->pausedTime + 1.0f;
        return;
    }
    // Reached only when nobody is left in line. Scheduling while someone steps up would bring a
    // further customer during that visit.
    scheduleNextCustomer();
}
