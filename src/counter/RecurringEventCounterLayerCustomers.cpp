// The customers of a timed session: each walks in, states its order, waits (its patience running) while the
// kitchen makes it, takes the boxes dragged onto it (or handed over by the Cashier), says how it liked them and
// leaves; its points float up and the score counts up to them.
#include <algorithm>

#include "characters/Character.h"
#include "core/AudioManager.h"
#include "core/LanguageUtils.h"
#include "core/SystemInfoUtils.h"
#include "counter/CounterEventButtonLayer.h"
#include "counter/CounterSharedTickets.h"
#include "counter/CounterVisitQueue.h"
#include "counter/DrawerLayer.h"
#include "counter/RecurringEventCounterLayer.h"
#include "decor/ShopInteriorController.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MotionActions.h"
#include "engine/base/Log.h"
#include "engine/events/Touch.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "game/GameManager.h"
#include "game/dialogue/DialogueSystem.h"
#include "game/money/DayLedger.h"
#include "game/net/Analytics.h"
#include "game/orders/OrderWords.h"
#include "game/quests/ServedOrderStep.h"
#include "kitchen/KitchenLayer.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"

namespace recurringcustomers_detail {

constexpr float kCustomerScale = 1.05f;
constexpr float kTicketDropSeconds = 0.5f;
// Joined to a visit's dialogue id to form the id of its order line, so a visit with the dialogue
// "abc" gets "abc_time_attack_hint". The visit's own lines point at that id, so changing the
// suffix here alone would break the link.
constexpr const char* kHintLineSuffix = "_time_attack_hint";
constexpr int kOkayAnswer = 4;
constexpr int kSpecialLevel = 3;
constexpr const char* kServedSound = "Audio/Finishing the order positive";
constexpr const char* kDuvireBox = "pizzabox_duvire";
// The "+points" float up from the left of the shop, in the happy colour for a good rating.
const engine::Color3B kGoodPoints(170, 180, 130);
const engine::Color3B kPoorPoints(189, 40, 79);
// Fractions of the visible area. In a 1000 by 600 window the text starts 173 from the left and
// 193.2 from the bottom.
constexpr float kPointsX = 0.173f, kPointsY = 0.322f;
// A fraction of the visible width although the movement is vertical: 80 units in a window 1000
// wide.
constexpr float kPointsRise = 0.08f;
// The delay and the fade add up to 0.8 s, the length of the rise, so the text vanishes just as it
// stops moving. Change the three together.
constexpr float kPointsRiseSeconds = 0.8f, kPointsFadeDelay = 0.4f, kPointsFadeSeconds = 0.4f;
// The HUD score counts up over 0.8 s, 18 steps.
constexpr float kScoreCountSeconds = 0.8f;
// Repeats come after the first call, so 17 of them give the 18 steps.
constexpr unsigned kScoreCountRepeats = 17;
constexpr const char* kScoreCountKey = "time_increment";
// The star's wiggle when the medal changes.
constexpr float kStarRestScale = 0.8f;
constexpr float kStarTurn = 10.0f;
constexpr float kStarTurnSeconds = 0.09375f;
// One turn is a swing to both sides. Seven turns and the return to the middle make 15 moves of
// 0.09375 s, about 1.41 s, which ends just before the two 0.75 s halves of the pulse do.
constexpr int kStarTurns = 7;
constexpr float kStarPulseSeconds = 0.75f;

// Keeps the order of the results and takes over just the penalty and bonus that the rating needs;
// an empty list gives an empty list.
std::vector<TimeAttackScoring::PizzaRating> ratingsOf(const std::vector<RatingEntry>& results) {
    std::vector<TimeAttackScoring::PizzaRating> pizzas;
    for (const RatingEntry& entry : results) pizzas.push_back({entry.penalty, entry.bonus});
    return pizzas;
}

}  // namespace recurringcustomers_detail

// ---- coming in ---------------------------------------------------------------------------------------------------

CustomerVisit RecurringEventCounterLayer::nextVisit() {
    // The last customer's boxing may have left this false through onZuzuzBoxed, and
    // canStartPatience answers with it, so it is set again before the new customer can ask.
    patienceMayStart_ = true;
    const int position = run_->startNextCustomer();
    // Stored even when negative. Otherwise it is an index into sessionVisits_, and onZuzuzFinished
    // reports it to the analytics.
    currentVisitPosition_ = position;
    if (position < 0) {
        // The key holds the session number, so several customers without a visit in one session
        // share a single log line.
        engine::logOnce("time-attack-no-visit-" + std::to_string(session_),
                        "Time attack: session %d names a customer with no visit; it is skipped", session_);
        return CustomerVisit();
    }
    return makeSessionVisit(sessionVisits_[size_t(position)]);
}

CustomerVisit RecurringEventCounterLayer::makeSessionVisit(const VisitDefinition& definition) {
    namespace d = recurringcustomers_detail;
    CustomerVisit visit = CounterVisitQueue::visitFromDefinition(definition, GameManager::getInstance()->getDay());
    if (!definition.orders.empty()) {
        // The line that states the order; the visit's own lines lead to it by its id.
        const std::string sentence = OrderWords(*GameManager::getInstance()).orderSentence(definition.orders);
        // The line's first answer carries "do:place_order", the command that ends in takeOrder, so
        // this line is the way from the talk into the kitchen. A visit without orders skips it and
        // gets no such line.
        DialogueSystem::getInstance()->addLine(sentence, definition.dialogue + d::kHintLineSuffix,
                                               DialogueOption(d::kOkayAnswer, "do:place_order", ""), DialogueOption());
    }
    return visit;
}

void RecurringEventCounterLayer::spawnCustomer(CustomerVisit visit) {
    namespace d = recurringcustomers_detail;
    // Still true from the customer before. Left so, serveOrder and scoreCustomer would both return
    // early and the new customer could be neither served nor scored.
    customerLeaving_ = false;
    servedResults_.clear();
    // This exit and the one for a failed creation below do the same three things: count the
    // customer as skipped, refresh the HUD's count and move the session on. Returning without
    // advanceSession would leave the session waiting for a customer that is not there.
    if (visit.characterName.empty() || !interior_) {
        // Nobody comes for a customer that names no visit: it scores nothing and the session moves on.
        run_->skipCustomer();
        if (hud_.customersLabel) hud_.customersLabel->setString(run_->customersText());
        advanceSession();
        return;
    }
    // The customer's scale is divided by the shop view's to cancel it out: at a view scale of 0.5
    // the customer is made at 1.05 / 0.5 = 2.1. A scale of zero or less counts as 1, which keeps
    // the division valid.
    const float interiorScale = interior_->getScale() > 0 ? interior_->getScale() : 1.0f;
    Character* customer = Character::createWithVisit(visit, this, d::kCustomerScale / interiorScale);
    if (!customer) {
        run_->skipCustomer();
        if (hud_.customersLabel) hud_.customersLabel->setString(run_->customersText());
        advanceSession();
        return;
    }
    customer->setBubbleLayer(interior_);
    customer->patienceRate = 1.0f;
    customer->computePatienceLimit();
    interior_->placeQueuedCustomer(customer, false, false, 0);
    // Has to follow the placing, because the limit is worked out in world coordinates and these
    // depend on where the customer stands in the shop view.
    keepBubbleBelowHud(customer);
    walkIn(customer);
    // The happiness panel starts afresh here, since its label may still show what was left of the
    // last customer's patience.
    onMoodChanged(0);
    if (hud_.happinessLabel) hud_.happinessLabel->setString("100%");
}

void RecurringEventCounterLayer::keepBubbleBelowHud(Character* customer) {
    // The shop view's top is cut where the window is wider than the view: the bubble is lowered to stay under
    // the HUD's panels.
    float limit = getContentSize().height;
    // The limit is the lower of the two panels' bottom edges. A panel that was not built is passed
    // over, and with neither the limit stays at the layer's full height.
    for (const engine::Node* panel :
         {static_cast<engine::Node*>(hud_.scorePanel), static_cast<engine::Node*>(hud_.customersPanel)})
        if (panel) limit = std::min(limit, panel->getBoundingBox().getMinY());
    engine::Rect rect = customer->bubbleRect;
    const engine::Vec2 top = customer->convertToWorldSpace(engine::Vec2(rect.origin.x, rect.getMaxY()));
    // The world length of one unit upwards in the customer's own space, which turns an overshoot
    // on screen into the customer's units.
    const engine::Vec2 unit =
        customer->convertToWorldSpace(engine::Vec2(0, 1)) - customer->convertToWorldSpace(engine::Vec2::ZERO);
    // With the limit at 500, the bubble's top at 530 and a unit of 0.5, the height shrinks by 30 /
    // 0.5 = 60. The bottom edge stays put, the height stops at zero, and the test on the unit
    // prevents a division by zero.
    if (top.y > limit && unit.y > 0) rect.size.height = std::max(0.0f, rect.size.height - (top.y - limit) / unit.y);
    customer->setDialogueBubbleRect(rect);
}

// ---- the order ---------------------------------------------------------------------------------------------------

void RecurringEventCounterLayer::takeOrder(bool) {
    namespace d = recurringcustomers_detail;
    if (!interior_ || !interior_->getCurrentCustomer()) return;
    // The empty check comes first because front() on an empty list is undefined. A visit without
    // orders counts as plain.
    const bool plainFirst = currentVisit_.orders.empty() || currentVisit_.orders.front().cookOption.empty();
    if (kitchen_) kitchen_->setCurrentOrder(currentVisit_.orders, false, plainFirst, true);
    // Once the kitchen fills the screen the shop behind it is put away, so nothing of it takes the kitchen's
    // touches.
    if (drawer_)
        drawer_->open(false, [this] {
            if (interior_) interior_->setVisible(false);
        });
    // putKitchenAway brings these buttons back from the drawer's close callback.
    if (hud_.eventButtons) hud_.eventButtons->hideAll();
    counter_tickets::dropSmallTicket(hud_.orderTicket, getContentSize().height, getContentSize().height);
    // The time for the order counts from here; onZuzuzFinished shares it out among the pizzas.
    orderTimer_ = 0.0f;
}

// Can run twice for one customer, when the kitchen finishes and again at scoring, so whatever is
// added here must bear repeating. The shop view is shown before the drawer starts to close, so
// that it is there behind the moving kitchen.
void RecurringEventCounterLayer::putKitchenAway() {
    if (interior_) interior_->setVisible(true);
    if (kitchen_) {
        kitchen_->setOrderActive(false);
        kitchen_->clearOrderLeftovers();
    }
    if (drawer_)
        drawer_->close([this] {
            if (hud_.eventButtons) hud_.eventButtons->showAll();
        });
    setCursor(CounterCursor::kArrow, CounterCursor::kNoTopping);
    if (hud_.orderTicket && hud_.orderTicket->isVisible())
        counter_tickets::liftSmallTicket(hud_.orderTicket, getContentSize().height);
}

void RecurringEventCounterLayer::onZuzuzFinished(std::vector<RatingEntry> ratings) {
    namespace d = recurringcustomers_detail;
    putKitchenAway();
    hideBigTicket();
    // Pizzas with something missing get no box but stay in the ratings: of three entries with one
    // incomplete, two are counted for the counter while all three go into the order's rating.
    const int made = static_cast<int>(
        std::count_if(ratings.begin(), ratings.end(), [](const RatingEntry& r) { return r.missing == 0; }));
    if (interior_) interior_->showCounterBox(made, "", true);

    const bool hasOrder = !currentVisit_.orders.empty();
    const int slices = hasOrder ? currentVisit_.orders.front().slices : 6;
    const int optionByte = hasOrder ? int(currentVisit_.orders.front().wellDone) : 0;
    // Average whole seconds per pizza: 45 s for two gives 22. An empty list gives 0 instead of a
    // division by zero.
    const int perZuzuz = ratings.empty() ? 0 : static_cast<int>(orderTimer_ / static_cast<float>(ratings.size()));
    Character* customer = interior_ ? interior_->getCurrentCustomer() : nullptr;
    const int repeats = customer ? customer->whatCount + customer->hintCount : 0;
    const std::string rawLanguage = getGameLanguageCode(false);
    std::string language = normalizeLanguageCode(rawLanguage);
    if (language.empty()) language = "en";
    // One analytics entry per pizza, with its score rounded to a whole number. The visit at
    // position 0 is reported as 1001, the next as 1002.
    for (const RatingEntry& entry : ratings)
        Analytics::getInstance()->logZuzuzScore(static_cast<int>(std::lround(entry.score())),
                                                1001 + currentVisitPosition_, slices, optionByte, perZuzuz, repeats,
                                                language, rawLanguage);
    // The move has to come after the loop, which still reads the ratings, and before the Cashier
    // is asked, because serveOrder works from servedResults_.
    servedResults_ = std::move(ratings);

    letTheCashierServe([this] { serveOrder(); });
}

void RecurringEventCounterLayer::autoPrepareOrder() {
    namespace d = recurringcustomers_detail;
    const size_t count = currentVisit_.orders.size();
    // Ready boxes rate 100 each.
    servedResults_.assign(count, RatingEntry());
    const bool duvire = currentVisit_.hasTag("duvire") || currentVisit_.characterName == "DuVire Intro";
    if (interior_) interior_->showCounterBox(static_cast<int>(count), duvire ? d::kDuvireBox : "", true);
}

void RecurringEventCounterLayer::giveFunds(int amount) {
    const int32_t tip = DayLedger::getInstance().takeTip(amount);
    if (interior_) interior_->playTipJarEffect(amount, false);
    (void)tip;
}

// ---- serving -----------------------------------------------------------------------------------------------------

void RecurringEventCounterLayer::serveOrder() {
    namespace d = recurringcustomers_detail;
    Character* customer = interior_ ? interior_->getCurrentCustomer() : nullptr;
    // Boxes handed over twice (the Cashier and a drag) serve once.
    if (!customer || customer->served || customerLeaving_) return;
    // Goes first because it sets reactionLineId_ and lastRating_, which the dialogue and the
    // booking below read.
    evaluateServedPizzas(servedResults_);
    clearCounterAfterServe();
    // Serving gives no points yet. They come when the customer leaves, through dismissCharacter
    // and scoreCustomer, which use the rating kept in lastRating_.
    customer->showDialogue(DialogueSystem::getInstance()->getLine(reactionLineId_));
    ServedOrderStep::Served served;
    served.pizzas = static_cast<int>(servedResults_.size());
    served.score = lastRating_;
    ServedOrderStep::book(served, ServedOrderStep::Effects::timedSession());
    AudioManager::getInstance()->playEffect(d::kServedSound);
}

void RecurringEventCounterLayer::evaluateServedPizzas(const std::vector<RatingEntry>& results) {
    namespace d = recurringcustomers_detail;
    const float rating = TimeAttackScoring::orderRating(d::ratingsOf(results), currentVisit_.specialScore);
    // One code string per pizza, in the order of the results, from which the customer picks its
    // reaction.
    std::vector<std::string> codes;
    for (const RatingEntry& entry : results) codes.push_back(entry.zuzuzCodes);
    Character* customer = interior_ ? interior_->getCurrentCustomer() : nullptr;
    if (customer) reactionLineId_ = customer->getServedReactionLine(rating, codes, d::kSpecialLevel, "");
    lastRating_ = rating;
}

// Called at serving and again at scoring, since a customer that runs out of patience may leave
// boxes or an open ticket behind.
void RecurringEventCounterLayer::clearCounterAfterServe() {
    hideBigTicket();
    if (interior_) interior_->fadeOutCounterBoxes();
}

// ---- leaving -------------------------------------------------------------------------------------------------------

bool RecurringEventCounterLayer::dismissCharacter(bool served) {
    // The flag turns round here: the caller says whether the customer was served, scoreCustomer
    // wants to know whether it failed.
    scoreCustomer(!served);
    return true;
}

void RecurringEventCounterLayer::scoreCustomer(bool failed) {
    // A customer leaves once: its reaction's answer and its patience running out may both ask.
    if (customerLeaving_) return;
    customerLeaving_ = true;
    clearCounterAfterServe();
    kitchenHintsAllowed_ = false;
    // Patience can run out while the player is still cooking, so the kitchen may be open at this
    // point.
    putKitchenAway();
    Character* customer = interior_ ? interior_->getCurrentCustomer() : nullptr;
    if (customer) {
        // Read before the run adds the points, so the label can start from the old total. With 120
        // before and 35 points it is set to 120, even if an earlier count was still under way, and
        // climbs from there.
        const float before = run_->score();
        const float points = run_->scoreCustomer(!failed, customer->getPatience(), lastRating_);
        shownScore_ = before;
        floatPoints(points);
        refreshStar();
        countScoreUp(points);
    } else {
        run_->skipCustomer();
    }
    dismissCustomer();
    if (hud_.customersLabel) hud_.customersLabel->setString(run_->customersText());
}

void RecurringEventCounterLayer::floatPoints(float points) {
    namespace d = recurringcustomers_detail;
    AdvLabel* label =
        AdvLabel::create(getFontName(getGameLanguageCode(false), false), TimeAttackScoring::pointsText(points));
    if (!label) return;
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    label->setName("floatingPoints");
    label->setColor(lastRating_ >= TimeAttackScoring::kGoodRating ? d::kGoodPoints : d::kPoorPoints);
    label->setScale(1.5f);
    // Anchored at its left edge, so a longer text grows to the right and the start stays in place.
    label->setAnchorPoint(engine::Vec2(0, 0.5f));
    label->setPosition(origin.x + d::kPointsX * visible.width, origin.y + d::kPointsY * visible.height);
    // One layer below the quit question, which therefore covers the floating text.
    addChild(label, kQuitPromptZ - 1);
    label->runAction(engine::Sequence::create(
        engine::Spawn::create(
            engine::MoveBy::create(d::kPointsRiseSeconds, engine::Vec2(0, d::kPointsRise * visible.width)),
            engine::Sequence::create(engine::DelayTime::create(d::kPointsFadeDelay),
                                     engine::FadeOut::create(d::kPointsFadeSeconds), nullptr),
            nullptr),
        engine::RemoveSelf::create(), nullptr));
}

void RecurringEventCounterLayer::refreshStar() {
    namespace d = recurringcustomers_detail;
    if (!hud_.star) return;
    // The star changes only with the medal; its name says which medal it shows.
    const TimeAttackScoring::Medal medal = run_->medal();
    const std::string name = "star_" + TimeAttackScoring::medalName(medal);
    // The node's name serves as the memory of the medal on show. Without this return the wiggle
    // would start again after customers who did not change the medal.
    if (hud_.star->getName() == name) return;
    hud_.star->setSpriteFrame(TimeAttackScoring::starFrame(medal));
    hud_.star->setName(name);
    // Stops a wiggle or pulse still running from the last medal, which would otherwise fight with
    // the new one over rotation and scale.
    hud_.star->stopAllActions();
    hud_.star->setScale(d::kStarRestScale);
    hud_.star->setOpacity(255);
    const float r = hud_.star->getRotation();
    std::vector<engine::FiniteTimeAction*> wiggle;
    // For an upright star the angles run 10, -10, 10, -10 and so on, and the move added after the
    // loop brings it back to 0.
    for (int i = 0; i < d::kStarTurns; ++i) {
        wiggle.push_back(engine::RotateTo::create(d::kStarTurnSeconds, r + d::kStarTurn));
        wiggle.push_back(engine::RotateTo::create(d::kStarTurnSeconds, r - d::kStarTurn));
    }
    wiggle.push_back(engine::RotateTo::create(d::kStarTurnSeconds, r));
    hud_.star->runAction(engine::Spawn::create(
        engine::Sequence::create(wiggle),
        engine::Sequence::create(
            engine::EaseCubicActionOut::create(engine::ScaleTo::create(d::kStarPulseSeconds, 1.0f)),
            engine::EaseCubicActionIn::create(engine::ScaleTo::create(d::kStarPulseSeconds, d::kStarRestScale)),
            nullptr),
        nullptr));
}

void RecurringEventCounterLayer::countScoreUp(float points) {
    namespace d = recurringcustomers_detail;
    const float step = TimeAttackScoring::countUpStep(points, d::kScoreCountSeconds);
    // A second customer scored while the count runs takes the count over under the same key.
    unschedule(d::kScoreCountKey);
    // The target is read from the run at each tick and not captured, so the count heads for the
    // score as it stands at that moment. The shown value advances even when there is no label.
    schedule(
        [this, step](float) {
            shownScore_ = TimeAttackScoring::countUpNext(shownScore_, step, run_->score());
            if (!hud_.scoreLabel) return;
            char text[32];
            std::snprintf(text, sizeof text, "%.2f", shownScore_);
            hud_.scoreLabel->setString(text);
        },
        1.0f / 15.0f, d::kScoreCountRepeats, 0.0f, d::kScoreCountKey);
}

void RecurringEventCounterLayer::dismissCustomer() {
    namespace d = recurringcustomers_detail;
    Character* customer = interior_ ? interior_->getCurrentCustomer() : nullptr;
    if (!customer) {
        // With nobody to walk out there is no animation to wait for, so the session moves on at
        // once.
        advanceSession();
        return;
    }
    customer->playExitAnimation(
        [this] {
            onMoodChanged(0);
            // The old customer has to leave the front of the queue before the session advances;
            // otherwise getCurrentCustomer could still return it when the next one is due.
            // customerLeaving_ stays true during the walk, which blocks a late serve or a second
            // scoring.
            if (interior_) interior_->dismissFrontCustomer();
            advanceSession();
        },
        kWalkSeconds);
}

void RecurringEventCounterLayer::onMoodChanged(int mood) { showMoodFace(hud_.happinessFace, mood); }
