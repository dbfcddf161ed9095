// What the kitchen reports to the counter and how an order ends there: every topping unit is charged to the
// day's supplies (a garden topping in stock is taken from the stock instead), the finished order lands on the
// counter as boxes, serving it pays, tips and counts, and an order can also end refused or unserved.
#include <algorithm>
#include <cmath>

#include "characters/Character.h"
#include "core/RemoteConfig.h"
#include "game/dialogue/DialogueSystem.h"
#include "core/CSVManager.h"
#include "core/GeneralUtils.h"
#include "core/LanguageUtils.h"
#include "core/PlayerProfile.h"
#include "core/SystemInfoUtils.h"
#include "counter/CounterLayer.h"
#include "counter/DrawerLayer.h"
#include "decor/ShopInteriorController.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MotionActions.h"
#include "engine/base/Log.h"
#include "game/achievements/AchievementSystem.h"
#include "game/quests/DeliveryManager.h"
#include "game/GameManager.h"
#include "game/seasons/SeasonCalendar.h"
#include "game/ToppingStock.h"
#include "game/money/DayLedger.h"
#include "game/money/ServedOrderJudge.h"
#include "game/orders/ServedOrderExtras.h"
#include "game/quests/ServedOrderStep.h"
#include "kitchen/KitchenLayer.h"
#include "game/net/Analytics.h"
#include "game/reviews/ReviewSystem.h"
#include "ui/AdvButton.h"
#include "game/seasons/EventTaskTracker.h"
#include "game/RestaurantTitle.h"
#include "game/PriceFactor.h"
#include "game/orders/OrderPrices.h"
#include "game/upgrades/PlayerUpgrades.h"

namespace counterresults_detail {

// "none": the plain dough, charged at the dough's cost.
constexpr int kNoTopping = 30;
// A delivery order of which nothing was made costs the shop this much.
constexpr int kMissingDeliveryFine = 700;
constexpr float kCashierDelay = 0.9f;
constexpr const char* kCashierKey = "cashier_serve";
constexpr float kRefusalLeaveDelay = 1.0f;
constexpr int kMadMood = 2;
// The event task an Easter egg feeds.
constexpr int kTaskEasterEgg = 19;
constexpr float kHappyPatience = 0.7f;
constexpr float kEggDelay = 0.8f;
constexpr int kHappyMood = 0;
constexpr float kHappyWithoutMood = 0.5f;
// A refused order leaves an empty pizza with its review among the kitchen's records, baked "refused".
constexpr int kRefusedBakeState = 3;

}  // namespace counterresults_detail

// ---- topping charges ---------------------------------------------------------------------------------------

namespace counterresults_detail {
// A stock-limited topping with stock left gives up one unit instead of money; true when it did.
bool takeFromToppingStock(int toppingId) {
    return ToppingStock::getInstance()->takeOne(*PlayerProfile::getInstance(), toppingId,
                                                GameManager::getInstance()->getToppingById(toppingId).stockLimited);
}
}  // namespace counterresults_detail

void CounterLayer::onToppingUsed(int toppingId) {
    namespace d = counterresults_detail;
    if (toppingId > d::kNoTopping) engine::log("OOPS!");
    if (toppingId != d::kNoTopping && d::takeFromToppingStock(toppingId)) return;
    ledger().chargeSupplies(toppingId, OrderPrices(*GameManager::getInstance(), *PlayerProfile::getInstance(),
                                                   PriceFactor::getInstance()->value())
                                           .toppingCost(toppingId));
    hud_.refreshMoneyMeter();
}

void CounterLayer::onToppingsUsed(int toppingId, int amount) {
    // However large the stroke, a topping in stock loses one unit and costs nothing.
    if (counterresults_detail::takeFromToppingStock(toppingId)) return;
    ledger().chargeSupplies(toppingId, amount);
    hud_.refreshMoneyMeter();
}

// ---- the finished order -------------------------------------------------------------------------------------

void CounterLayer::onZuzuzFinished(std::vector<RatingEntry> ratings) {
    namespace d = counterresults_detail;
    updateCrowdForHour();
    if (kitchen) {
        kitchen->setOrderActive(false);
        kitchen->clearOrderLeftovers();
    }
    if (drawer && drawer->isOpen()) drawer->close([this] { hud_.refreshEventArrows(); });
    setCursor(0, d::kNoTopping);
    closeBigTicket();
    leaveKitchenView();
    if (hud_.orderTicket && hud_.orderTicket->isVisible()) liftOrderTicket();

    Character* customer = shopInterior ? shopInterior->getCurrentCustomer() : nullptr;
    const bool delivery = order_.isDelivery();
    if (delivery && ratings.size() == 1 && ratings[0].missing == ratings[0].orderCount) {
        // Nothing of the delivery was made: the shop pays for it and the courier leaves without boxes.
        ledger().payRefund(d::kMissingDeliveryFine);
        hud_.refreshMoneyMeter();
        if (shopInterior) shopInterior->playTipJarEffect(-d::kMissingDeliveryFine, false);
        DeliveryManager::getInstance()->completeActiveOrder();
        if (customer) {
            customer->setMood(d::kMadMood, true);
            const std::string line = "duvire_missing_all" + std::to_string(randomInt(5) + 1);
            customer->showDialogue(DialogueSystem::getInstance()->getLine(line));
        }
        return;
    }

    const int made = static_cast<int>(
        std::count_if(ratings.begin(), ratings.end(), [](const RatingEntry& r) { return r.missing == 0; }));
    const std::string boxName = delivery || order_.visitId() == "DuVire Intro" ? kDuvireBoxSkin : std::string();
    if (shopInterior) shopInterior->showCounterBox(made, boxName, true);

    // What analytics hears of every pizza.
    const bool hasOrder = !order_.visit.orders.empty();
    const int slices = hasOrder ? order_.visit.orders.front().slices : 6;
    const int optionByte = hasOrder ? int(order_.visit.orders.front().wellDone) : 0;
    const int perZuzuz =
        ratings.empty() ? 0 : static_cast<int>(order_.sinceOrdered / static_cast<float>(ratings.size()));
    const int repeats = customer ? customer->whatCount + customer->hintCount : 0;
    std::string language = getGameLanguageCode(false);
    if (language.empty()) language = "en";
    for (const RatingEntry& result : ratings) {
        const float score = result.score();
        tally_.ratings.push_back(score);
        Analytics::getInstance()->logZuzuzScore(static_cast<int>(score + 0.5f), order_.visit.orderId, slices,
                                                optionByte, perZuzuz, repeats, normalizeLanguageCode(language),
                                                language);
    }
    // On the first day the opening customer's box shows where it goes.
    if (day == 1 && tally_.firstOrderHints && shopInterior) shopInterior->showBoxToCustomerHint();
    order_.results = std::move(ratings);
    if (PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).isActive("Cashier"))
        scheduleOnce([this](float) { serveOrder(); }, d::kCashierDelay, d::kCashierKey);
    if (const std::optional<int> point = ServedOrderExtras::finishedFunnelPoint(order_.visitId()))
        Analytics::getInstance()->logFunnelPoint(*point);
}

// ---- serving ----------------------------------------------------------------------------------------------------

void CounterLayer::serveOrder() {
    namespace d = counterresults_detail;
    PlayerProfile* profile = PlayerProfile::getInstance();
    CSVManager* tables = CSVManager::getInstance();
    const auto& bands = tables->getBandThresholds();
    const float okFrom = static_cast<float>(bands[CSVManager::BandOk]);
    const float perfectFrom = static_cast<float>(bands[CSVManager::BandPerfect]);
    const int resultCount = static_cast<int>(order_.results.size());

    // A box dropped onto the customer before the cashier got to it: the order is served once.
    unschedule(d::kCashierKey);
    if (day == 1 && tally_.firstOrderHints) profile->setTutorialCompleted(true);
    evaluateOrder(order_.results);
    settlePayment();

    Character* customer = shopInterior ? shopInterior->getCurrentCustomer() : nullptr;
    const bool okAndPatient = order_.score >= okFrom && customer && customer->getPatience() >= d::kHappyPatience;

    finishDuvireIntroOnServe();
    clearServedOrder();
    if (customer && !order_.reactionLineId.empty())
        customer->showDialogue(DialogueSystem::getInstance()->getLine(order_.reactionLineId));

    order_.tip += ServedOrderExtras::stewardBonus(*profile, order_.visit.dialogueId, order_.score >= okFrom);

    addTip(order_.tip);

    if (ServedOrderExtras::dropsEasterEgg(SeasonCalendar(*RemoteConfig::getInstance()).isEaster23Active(),
                                          order_.score >= okFrom, day)) {
        scheduleOnce(
            [this](float) {
                if (shopInterior) shopInterior->playTipJarItem("[egg]");
                EventTaskTracker::addProgress(d::kTaskEasterEgg, 1);
            },
            d::kEggDelay, "give_egg");
    }

    ++tally_.ordersFinished;
    ServedOrderStep::Served served;
    served.pizzas = resultCount;
    served.score = order_.score;
    served.tip = order_.tip;
    served.basePrice = order_.basePrice;
    served.datersBit = ServedOrderExtras::datersBit(order_.visitNumber());
    served.okAndPatient = okAndPatient;
    if (customer)
        served.happy = customer->forcedMood == Character::NoMood && customer->currentMood == Character::NoMood
                           ? customer->getPatience() > d::kHappyWithoutMood
                           : customer->getCurrentMood() == d::kHappyMood;
    served.perfect = order_.score >= perfectFrom;
    ServedOrderStep::book(served, ServedOrderStep::Effects::shop());

    // The recipe book counts the pizzas a customer paid for in full.
    if (ServedOrderJudge::ofGame().refund(order_.score, static_cast<float>(order_.basePrice)) == 0)
        tally_.countMadePizzas(order_.visit.orders, GameManager::getInstance()->toppingCodeOf());

    refreshMypadDevice();
    playFinishingSound();
}

void CounterLayer::clearServedOrder() {
    closeBigTicket();
    leaveKitchenView();
    kitchenBusy_ = false;
    if (shopInterior) shopInterior->fadeOutCounterBoxes();
    order_.price = 0;
}

// ---- refusing and leaving ---------------------------------------------------------------------------------------

void CounterLayer::onOrderRefused(bool keepReview) {
    namespace d = counterresults_detail;
    if (keepReview) {
        const ReviewEntry review = ReviewSystem::getInstance()->drawRejectReview();
        if (!review.text.empty() && kitchen) {
            // The refused order is remembered as an empty pizza carrying the customer's review.
            ZuzuzRecipe record;
            record.stars = review.score;
            record.reviewId = review.index;
            record.reviewerName = RestaurantTitle(*PlayerProfile::getInstance()).get();
            record.voiceClass = getCurrentCustomerKind();
            record.bakeState = d::kRefusedBakeState;
            record.extraFlag = true;
            kitchen->addServedZuzuz(record);
        }
    }
    tally_.refuse();
    scheduleOnce([this](float) { dismissCharacter(true); }, d::kRefusalLeaveDelay, "customer-refused");
}

bool CounterLayer::dismissCharacter(bool served) {
    if (kitchenBusy_) return false;
    if (!served && order_.price >= 1) {
        // The customer paid when ordering and leaves without a pizza: the money goes back.
        ledger().giveBackOrderPayment(order_.price);
        hud_.refreshMoneyMeter();
        if (shopInterior) shopInterior->playTipJarEffect(-order_.price, false);
    }
    sendCustomerAway();
    return true;
}

void CounterLayer::setDiscountMode(int price) { order_.visit.priceAmount = price; }
