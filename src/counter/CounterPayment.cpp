// What a served order is worth: the counter hands the kitchen's results to the judging of the order and takes
// back the score, the tip, the delivery app's payment and the line the customer says; the settlement books the
// payment or the refund into the day's ledger.
#include <optional>
#include <string>
#include <vector>

#include "characters/Character.h"
#include "core/AudioManager.h"
#include "core/CSVManager.h"
#include "core/StorePlatform.h"
#include "counter/CounterLayer.h"
#include "decor/ShopInteriorController.h"
#include "engine/events/EventDispatcher.h"
#include "game/achievements/AchievementSystem.h"
#include "game/quests/DeliveryManager.h"
#include "game/GameManager.h"
#include "game/money/DayLedger.h"
#include "game/money/ServedOrderJudge.h"

namespace counterpayment_detail {

constexpr float kSuperbScore = 90.0f;

// The customer at the counter, as the judging of its order sees it.
class CounterCustomer : public ServedOrderJudge::Customer {
public:
    explicit CounterCustomer(Character* character) : character_(character) {}
    std::string name() const override { return character_->getVisit().characterName; }
    float patience() const override { return character_->getPatience(); }
    std::string reactionLine(float score, const std::vector<std::string>& servedCodes,
                             const std::string& complaint) override {
        return character_->getServedReactionLine(score, servedCodes, 0, complaint);
    }

private:
    Character* character_;
};

// The statistics every judged pizza counts towards: the superb-pizza board, the pizzas made, and a delivery's
// good and bad pizzas.
void countJudgedPizzas(const std::vector<RatingEntry>& results, bool delivery) {
    namespace d = counterpayment_detail;
    AchievementSystem* achievements = AchievementSystem::getInstance();
    const auto& bands = CSVManager::getInstance()->getBandThresholds();
    const float averageFrom = static_cast<float>(bands[CSVManager::BandAverage]);
    const float goodFrom = static_cast<float>(bands[CSVManager::BandGood]);
    for (const RatingEntry& result : results) {
        const float s = result.score();
        if (s >= d::kSuperbScore) addToSteamLeaderboardTotal("Superb Pizzas", 1);
        achievements->addStat(1, true, "total_pizzas");
        if (!delivery) continue;
        if (s >= goodFrom) achievements->addStat(1, true, "deliver_good_pizzas");
        else if (s < averageFrom) achievements->addStat(1, true, "deliver_bad_pizzas");
    }
}

}  // namespace counterpayment_detail

// ---- judging the order -----------------------------------------------------------------------------------------

void CounterLayer::evaluateOrder(std::vector<RatingEntry> results) {
    namespace d = counterpayment_detail;
    const bool delivery = order_.isDelivery();
    d::countJudgedPizzas(results, delivery);

    Character* customer = shopInterior ? shopInterior->getCurrentCustomer() : nullptr;
    std::optional<d::CounterCustomer> judged;
    if (customer) judged.emplace(customer);
    ServedOrderJudge::Terms terms = ServedOrderJudge::Terms::fromGame(day, delivery);
    terms.basePrice = order_.basePrice;
    terms.valentineAnswerGiven = tally_.valentineAnswerGiven;
    terms.friendshipTips = shopInterior != nullptr;
    const ServedOrderJudge::Verdict verdict =
        ServedOrderJudge::ofGame().judge(results, order_.visit, terms, judged ? &*judged : nullptr);

    order_.score = verdict.score;
    order_.tip = verdict.tip;
    if (verdict.reactionLineId) order_.reactionLineId = *verdict.reactionLineId;
    if (verdict.deliveryPayment >= 0) order_.visit.priceAmount = verdict.deliveryPayment;
    if (customer && verdict.mood >= 0) customer->setMood(verdict.mood, true);
}

// ---- settlement and sound ---------------------------------------------------------------------------------------

void CounterLayer::settlePayment() {
    if (order_.isDelivery()) {
        // The courier paid the offer the tablet showed when the order was taken; that is the one payment. A
        // delivery it cannot hand on (every pizza bad) gets exactly that payment back, and nothing else moves.
        if (order_.visit.priceAmount < 1 && order_.price >= 1) {
            ledger().giveBackOrderPayment(order_.price);
            hud_.refreshMoneyMeter();
            if (shopInterior) shopInterior->playTipJarEffect(-order_.price, false);
        }
        DeliveryManager::getInstance()->completeActiveOrder();
        // The courier took the boxes: one more customer served, on the receipt as any other.
        ledger().countServedCustomer();
        return;
    }
    getEventDispatcher()->dispatchCustomEvent("REGISTER_RECIEVE");
    const int refund = ServedOrderJudge::ofGame().refundWhenServed(
        order_.score, order_.basePrice, GameManager::getInstance()->getDay(), order_.visit.dialogueId);
    if (refund >= 1) {
        ledger().payRefund(refund);
        hud_.refreshMoneyMeter();
        if (shopInterior) shopInterior->playTipJarEffect(-refund, false);
    }
    ledger().countServedCustomer();
}

void CounterLayer::playFinishingSound() {
    const bool earned = order_.isDelivery() ? order_.visit.priceAmount > 0 : order_.tip > 0;
    AudioManager::getInstance()->playEffect(earned ? "Audio/Finishing the order positive"
                                                   : "Audio/Finishing the order negative");
}
