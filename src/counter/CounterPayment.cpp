// What a served order is worth: the order's score from the kitchen's results, the tip and the refund from the
// score table, the delivery app's payment, the line the customer says, and the settlement into the funds and
// the day's accounts.
#include <algorithm>
#include <cmath>
#include <map>

#include "characters/Character.h"
#include "core/AudioManager.h"
#include "core/CSVManager.h"
#include "core/GeneralUtils.h"
#include "core/PlayerProfile.h"
#include "core/StorePlatform.h"
#include "counter/CounterLayer.h"
#include "game/decor/DecorManager.h"
#include "decor/ShopInteriorController.h"
#include "engine/events/EventDispatcher.h"
#include "game/AchievementSystem.h"
#include "game/CurrentPromoAd.h"
#include "game/DeliveryManager.h"
#include "game/GameManager.h"
#include "game/orders/OrderSpecParser.h"

namespace counterpayment_detail {

constexpr float kFullScore = 100.0f;
constexpr float kSuperbScore = 90.0f;
// The judged aspects a customer may complain about, the most pressing first; other aspects are voiced only
// when they are the only one.
constexpr int kAspectOrder[] = {10, 1, 2, 3, 0, 8, 9, 7, 5, 6, 4};
// A judged line of this kind is something the customer may comment on.
constexpr int kCommentKind = 13;
// Once chapter 2 has begun a tenth of the complaints go unsaid.
constexpr int kUnsaidComplaintPercent = 10;
constexpr float kExtraTipBoost = 1.5f;
constexpr float kMascotTipFactor = 1.2f;
constexpr float kMoreTablesTipBonus = 0.1f;
// Patience in whole percent: at most this much wipes the tip, up to kPartialTipPatience shrinks it.
constexpr int kNoTipPatience = 15;
constexpr int kPartialTipPatience = 45;
// A hair under a whole percent (the float's own error) counts as that percent.
constexpr float kPatienceRounding = 0.001f;
// Beginners' days raise every tip by half.
constexpr int kBeginnerDaysBelow = 6;
constexpr float kHouseSpecialFactor = 1.2f;
// A delivery earns this on top of its pizzas.
constexpr float kDeliveryFee = 500.0f;
constexpr int kIrritatedMood = 1;
constexpr int kMadMood = 2;
constexpr int kRefundFromDay = 4;

}  // namespace counterpayment_detail

// ---- prices, score, refund and tip ----------------------------------------------------------------------------

int CounterLayer::computeOrderPrice(const CustomerVisit& visit, bool freeOrder) {
    namespace d = counterpayment_detail;
    if (visit.priceAmount >= 0) return visit.priceAmount;
    if (freeOrder) return 0;
    GameManager* manager = GameManager::getInstance();
    int price = 0;
    for (const ZuzuzOrder& order : visit.orders) {
        const int32_t one = manager->getOrderPrice(order);
        price += order.houseSpecial ? static_cast<int>(static_cast<float>(one) * d::kHouseSpecialFactor) : one;
    }
    return price;
}

float CounterLayer::scoreOf(const RatingEntry& result) {
    return std::min(counterpayment_detail::kFullScore, 100.0f - result.penalty + static_cast<float>(result.bonus));
}

int CounterLayer::computeRefund(float score, float price) {
    const std::map<int32_t, ScoreReference> table = CSVManager::getInstance()->getScoreReference();
    const auto row = table.find(static_cast<int32_t>(std::floor(score)));
    if (row == table.end()) return 0;
    // The row keeps the part of the price the customer does not pay.
    return static_cast<int>(static_cast<float>(row->second.penaltyPercent) * price / 100.0f);
}

int CounterLayer::computeTip(float score, float price) {
    const std::map<int32_t, ScoreReference> table = CSVManager::getInstance()->getScoreReference();
    const auto row = table.find(static_cast<int32_t>(std::floor(score)));
    if (row == table.end()) return 0;
    int32_t bonus = 0;
    if (shopInterior) {
        Character* customer = shopInterior->getCurrentCustomer();
        const std::string name = customer ? customer->getVisit().characterName : std::string();
        const int32_t points = PlayerProfile::getInstance()->getRelationshipPoints(name);
        const std::map<int32_t, RelationshipReference> friends = CSVManager::getInstance()->getRelationshipReference();
        const auto friendRow = friends.find(points);
        if (friendRow != friends.end()) bonus = friendRow->second.extraTipPercent;
    }
    const int32_t r = randomInt(static_cast<uint32_t>(std::max(row->second.tipRandomRange, 0) + 1));
    return static_cast<int>(static_cast<float>(r + row->second.tipBasePercent + bonus) * price / 100.0f);
}

// ---- judging the order -----------------------------------------------------------------------------------------

void CounterLayer::evaluateOrder(std::vector<RatingEntry> results) {
    namespace d = counterpayment_detail;
    GameManager* manager = GameManager::getInstance();
    PlayerProfile* profile = PlayerProfile::getInstance();
    AchievementSystem* achievements = AchievementSystem::getInstance();
    const auto& bands = CSVManager::getInstance()->getBandThresholds();
    const float averageFrom = static_cast<float>(bands[CSVManager::BandAverage]);
    const float goodFrom = static_cast<float>(bands[CSVManager::BandGood]);
    const bool delivery = currentVisit.hasTag("duvire");
    Character* customer = shopInterior ? shopInterior->getCurrentCustomer() : nullptr;
    const size_t n = results.size();

    float total = 0;
    float madeTotal = 0;
    // stand-in: the kitchen's results carry no extra tip points yet; they add here once they do.
    float extraSum = 0;
    int missingSum = 0;
    int badCount = 0;
    std::map<int, RatingLine> aspects;
    std::vector<std::string> servedCodes;
    for (const RatingEntry& result : results) {
        const float s = scoreOf(result);
        total += s;
        missingSum += result.missing;
        if (result.missing == 0) {
            madeTotal += s;
            servedCodes.push_back(result.zuzuzCodes);
        }
        if (s <= averageFrom) ++badCount;
        if (s >= d::kSuperbScore) addToSteamLeaderboardTotal("Superb Pizzas", 1);
        achievements->addStat(1, true, "total_pizzas");
        if (delivery) {
            if (s >= goodFrom) achievements->addStat(1, true, "deliver_good_pizzas");
            else if (s < averageFrom) achievements->addStat(1, true, "deliver_bad_pizzas");
        }
        for (const RatingLine& line : result.lines) {
            if (line.kind != d::kCommentKind) continue;
            auto held = aspects.find(line.aspect);
            if (held == aspects.end()) aspects.emplace(line.aspect, line);
            else if (line.value > held->second.value) held->second = line;
        }
    }

    std::string aspectText;
    const RatingLine* voiced = nullptr;
    if (aspects.size() == 1) {
        voiced = &aspects.begin()->second;
    } else {
        for (int aspect : d::kAspectOrder) {
            auto found = aspects.find(aspect);
            if (found == aspects.end()) continue;
            voiced = &found->second;
            break;
        }
    }
    if (voiced) aspectText = manager->getReactionLine(voiced->aspect, voiced->toppingId, voiced->wrongHalf);

    if (delivery) {
        evaluateDelivery(results, total, madeTotal, missingSum, badCount);
        return;
    }

    // An order with no results at all scores nothing and earns nothing (no division by zero).
    float score = n > 0 ? total / static_cast<float>(n) : 0.0f;
    if (currentVisit.specialScore >= 0) {
        score = currentVisitId() == "Truffle_trunk2_Garlan1" ? std::max(score, currentVisit.specialScore)
                                                             : currentVisit.specialScore;
    }
    if (manager->chapter3Finalist && profile->isChapter3VialUsed()) score = std::min(score * 1.5f, d::kFullScore);

    int tip = n > 0 ? computeTip(score, static_cast<float>(orderBasePrice)) : 0;
    if (tip > 0) {
        tip = static_cast<int>(extraSum / static_cast<float>(n) + static_cast<float>(tip));
        if (manager->isExtraTipRunning()) tip = static_cast<int>(static_cast<float>(tip) * d::kExtraTipBoost);
    }
    const CurrentPromoAd promo;
    if (promo.ad.tier != PromoAdInfo::kNoTier && promo.ad.effect == "tip" && promo.ad.tier >= 0 &&
        static_cast<size_t>(promo.ad.tier) < promo.ad.values.size()) {
        const float value = static_cast<float>(promo.ad.values[static_cast<size_t>(promo.ad.tier)]);
        tip = static_cast<int>(static_cast<float>(tip) * (1.0f + value * 0.01f));
    }
    if (tip > 0) {
        float factor = DecorManager::getInstance()->hasMascot() ? d::kMascotTipFactor : 1.0f;
        if (manager->hasUpgrade("MoreTables")) factor += d::kMoreTablesTipBonus;
        tip = static_cast<int>(static_cast<float>(tip) * factor);
    }

    std::string complaint;
    if (score < averageFrom) {
        complaint = aspectText;
        if (profile->getChapter2StartedDay() > 0 && randomInt(100) < d::kUnsaidComplaintPercent) complaint.clear();
    }
    reactionLineId = customer ? customer->getServedReactionLine(score, servedCodes, 0, complaint) : std::string();
    if (currentVisit.dialogueId == "Vday22_Flora1_1") {
        reactionLineId = score < averageFrom ? "Vday22_Flora1_8" : "Vday22_Flora1_3";
    } else if (currentVisit.dialogueId == "Vday22_Zariz6_1") {
        // The Valentine answer is the check the Zariz visit set ("do:valentine22_zariz_set_check"), or its order
        // booked ready-made ("do:auto_prepare").
        const bool answered = valentineAnswerGiven || manager->zarizChecked;
        reactionLineId = answered && score >= averageFrom ? "Vday22_Zariz6_3" : "Vday22_Zariz6_5";
    }
    orderScore = score;

    if (tip > 0 && customer) {
        const int p = static_cast<int>(customer->getPatience() * 100.0f + d::kPatienceRounding);
        if (p <= d::kNoTipPatience) {
            tip = 0;
        } else if (p <= d::kPartialTipPatience) {
            const float share = 1.0f - static_cast<float>(52 - p) / 50.0f;
            tip = std::max(0, static_cast<int>(share * static_cast<float>(tip)));
        }
    }
    if (tip > 0 && day < d::kBeginnerDaysBelow) tip = static_cast<int>(static_cast<float>(tip) * 0.5f + tip);
    if (currentVisit.rewardAmount != -1) tip = currentVisit.rewardAmount;
    orderTip = tip;
}

void CounterLayer::evaluateDelivery(const std::vector<RatingEntry>& results, float total, float madeTotal,
                                    int missingSum, int badCount) {
    namespace d = counterpayment_detail;
    GameManager* manager = GameManager::getInstance();
    Character* customer = shopInterior ? shopInterior->getCurrentCustomer() : nullptr;
    const int n = static_cast<int>(results.size());
    if (n == 0) {
        orderScore = 0;
        orderTip = 0;
        currentVisit.priceAmount = 0;
        return;
    }
    const auto numbered = [](const char* stem, int number) { return std::string(stem) + std::to_string(number); };

    float priceSum = 0;
    for (const RatingEntry& result : results) {
        if (result.missing != 0) continue;
        const std::vector<ZuzuzOrder> ordered = parseOrderSpec(result.orderCodes);
        const float price = ordered.empty() ? 0.0f : static_cast<float>(manager->getOrderPrice(ordered.front()));
        priceSum += price - static_cast<float>(computeRefund(scoreOf(result), price));
    }

    int mood = -1;
    int payment = 0;
    if (missingSum > 0) {
        reactionLineId = numbered("duvire_missing_zuzuz", randomInt(6) + 1);
        const int delivered = n - missingSum;
        if (delivered > 0) {
            orderScore = madeTotal / static_cast<float>(delivered);
            mood = d::kIrritatedMood;
        } else {
            orderScore = 0;
            mood = d::kMadMood;
        }
        payment = static_cast<int>(static_cast<float>(delivered) * d::kDeliveryFee / static_cast<float>(n) + priceSum);
        // A delivery short of a pizza earns no tip (an earlier order's tip must not ride along).
        orderTip = 0;
    } else {
        const float average = total / static_cast<float>(n);
        if (badCount == n) {
            reactionLineId = numbered("duvire_failed_all", randomInt(4) + 1);
            payment = 0;
            mood = d::kMadMood;
        } else if (badCount > 0) {
            // The lines go up to four bad pizzas; more than four say the four-pizza lines.
            const int said = std::min(badCount, 4);
            const int variant = said == 1 ? randomInt(4) + 1 : randomInt(3) + 1;
            reactionLineId = "duvire_failed_" + std::to_string(said) + "pizza" + std::to_string(variant);
            payment = static_cast<int>(priceSum + d::kDeliveryFee);
            mood = d::kIrritatedMood;
        } else if (manager->getWarmerCapacity(day) < 1) {
            int r = randomInt(5) + 1;
            if ((r == 5 && !(average > 90.0f)) || (r == 4 && !(average <= 50.0f))) r = randomInt(3) + 1;
            reactionLineId = numbered("duvire_cold_pizzas", r);
            payment = static_cast<int>(priceSum * 0.5f + d::kDeliveryFee);
            mood = d::kIrritatedMood;
        } else {
            if (average > 90.0f) {
                int r = randomInt(8) + 1;
                const std::string& name = currentVisit.characterName;
                if (r == 4 && (name.empty() || name.back() != '2')) r = 3;
                reactionLineId = numbered("duvire_great_all", r);
            } else {
                reactionLineId = numbered("duvire_good_all", randomInt(9) + 1);
            }
            payment = static_cast<int>(priceSum + d::kDeliveryFee);
        }
        orderScore = average;
        orderTip = computeTip(average, static_cast<float>(payment));
    }
    currentVisit.priceAmount = payment;
    if (customer && mood >= 0) customer->setMood(mood, true);
}

// ---- settlement and sound ---------------------------------------------------------------------------------------

void CounterLayer::settlePayment() {
    namespace d = counterpayment_detail;
    DayReceipt& receipt = GameManager::getInstance()->dayReceipt;
    if (currentVisit.hasTag("duvire")) {
        int payment = currentVisit.priceAmount;
        if (payment >= 1) {
            if (orderTip >= 1) {
                payment += orderTip;
                orderTip = 0;
            }
            addFunds(payment);
            if (shopInterior) shopInterior->playTipJarEffect(payment, false);
            receipt.revenue += payment;
        }
        DeliveryManager::getInstance()->completeActiveOrder();
        return;
    }
    getEventDispatcher()->dispatchCustomEvent("REGISTER_RECIEVE");
    if (GameManager::getInstance()->getDay() >= d::kRefundFromDay &&
        currentVisit.dialogueId != "Ch4_PlantLady_Visit3") {
        const int refund = computeRefund(orderScore, static_cast<float>(orderBasePrice));
        if (refund >= 1) {
            addFunds(-refund);
            receipt.refunds += refund;
            if (shopInterior) shopInterior->playTipJarEffect(-refund, false);
        }
    }
    receipt.customersServed += 1;
}

void CounterLayer::playFinishingSound() {
    const bool earned = currentVisit.hasTag("duvire") ? currentVisit.priceAmount > 0 : orderTip > 0;
    AudioManager::getInstance()->playEffect(earned ? "Audio/Finishing the order positive"
                                                   : "Audio/Finishing the order negative");
}
