#include "game/money/ServedOrderJudge.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "core/CSVManager.h"
#include "core/GeneralUtils.h"
#include "core/PlayerProfile.h"
#include "game/CurrentPromoAd.h"
#include "game/GameManager.h"
#include "game/days/DayRules.h"
#include "game/decor/DecorManager.h"
#include "game/orders/OrderSpecParser.h"
#include "game/StoryRunFlags.h"
#include "game/visits/CustomerReactions.h"
#include "game/PriceFactor.h"
#include "game/orders/OrderPrices.h"
#include "game/upgrades/PlayerUpgrades.h"
#include "game/upgrades/ShopEquipment.h"

namespace served_order_judge_detail {

constexpr float kFullScore = 100.0f;
// The judged aspects a customer may complain about, the most pressing first; other aspects are voiced only
// when they are the only one.
constexpr int kAspectOrder[] = {10, 1, 2, 3, 0, 8, 9, 7, 5, 6, 4};
// A judged line of this kind is something the customer may comment on.
constexpr int kCommentKind = 13;
// Once chapter 2 has begun a tenth of the complaints go unsaid.
constexpr int kUnsaidComplaintPercent = 10;
constexpr float kVialScoreFactor = 1.5f;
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
// A delivery earns this on top of its pizzas.
constexpr float kDeliveryFee = 500.0f;
// A delivery averaging above this is a great one; a cold one says its fourth line only at this or below.
constexpr float kGreatDeliveryAverage = 90.0f;
constexpr float kPoorColdDeliveryAverage = 50.0f;
constexpr int kIrritatedMood = 1;
constexpr int kMadMood = 2;
constexpr int kRefundFromDay = 4;
// The plant lady's third visit is paid for whatever the pizza.
constexpr const char* kNeverRefundedVisit = "Ch4_PlantLady_Visit3";
// A visit whose fixed score is a floor, not the score.
constexpr const char* kScoreFloorVisit = "Truffle_trunk2_Garlan1";

std::string numbered(const char* stem, int number) { return std::string(stem) + std::to_string(number); }

// What the loop over the results gathers.
struct Tally {
    float total = 0;
    float madeTotal = 0;  // the pizzas that were made
    float extraSum = 0;   // the results' extra tip points
    int missingSum = 0;
    int badCount = 0;  // at or below the "Average" band's start
    std::vector<std::string> servedCodes;
    std::string aspectText;  // the complaint about the most pressing aspect; "" for none
};

Tally tally(const std::vector<RatingEntry>& results, float averageFrom, const GameManager& catalogue) {
    Tally t;
    for (const RatingEntry& result : results) {
        const float s = result.score();
        t.total += s;
        t.missingSum += result.missing;
        t.extraSum += static_cast<float>(result.extraTip);
        if (result.missing == 0) {
            t.madeTotal += s;
            t.servedCodes.push_back(result.zuzuzCodes);
        }
        if (s <= averageFrom) ++t.badCount;
    }
    t.aspectText = ServedOrderJudge::complaintAbout(catalogue, results);
    return t;
}

ServedOrderJudge::Verdict judgeDelivery(const ServedOrderJudge& judge, const OrderPrices& prices,
                                        const std::vector<RatingEntry>& results, const Tally& t,
                                        const CustomerVisit& visit, const ServedOrderJudge::Terms& terms,
                                        int friendship) {
    ServedOrderJudge::Verdict verdict;
    const int n = static_cast<int>(results.size());
    if (n == 0) {
        verdict.deliveryPayment = 0;
        return verdict;
    }
    float priceSum = 0;
    for (const RatingEntry& result : results) {
        if (result.missing != 0) continue;
        const std::vector<ZuzuzOrder> ordered = parseOrderSpec(result.orderCodes);
        const float price = ordered.empty() ? 0.0f : static_cast<float>(prices.orderPrice(ordered.front()));
        priceSum += price - static_cast<float>(judge.refund(result.score(), price));
    }

    int payment = 0;
    if (t.missingSum > 0) {
        verdict.reactionLineId = numbered("duvire_missing_zuzuz", randomInt(6) + 1);
        const int delivered = n - t.missingSum;
        if (delivered > 0) {
            verdict.score = t.madeTotal / static_cast<float>(delivered);
            verdict.mood = kIrritatedMood;
        } else {
            verdict.mood = kMadMood;
        }
        payment = static_cast<int>(static_cast<float>(delivered) * kDeliveryFee / static_cast<float>(n) + priceSum);
        // A delivery short of a pizza earns no tip.
    } else {
        const float average = t.total / static_cast<float>(n);
        if (t.badCount == n) {
            verdict.reactionLineId = numbered("duvire_failed_all", randomInt(4) + 1);
            verdict.mood = kMadMood;
        } else if (t.badCount > 0) {
            // The lines go up to four bad pizzas; more than four say the four-pizza lines.
            const int said = std::min(t.badCount, 4);
            const int variant = said == 1 ? randomInt(4) + 1 : randomInt(3) + 1;
            verdict.reactionLineId = "duvire_failed_" + std::to_string(said) + "pizza" + std::to_string(variant);
            payment = static_cast<int>(priceSum + kDeliveryFee);
            verdict.mood = kIrritatedMood;
        } else if (terms.warmerEmpty) {
            int r = randomInt(5) + 1;
            if ((r == 5 && !(average > kGreatDeliveryAverage)) || (r == 4 && !(average <= kPoorColdDeliveryAverage)))
                r = randomInt(3) + 1;
            verdict.reactionLineId = numbered("duvire_cold_pizzas", r);
            payment = static_cast<int>(priceSum * 0.5f + kDeliveryFee);
            verdict.mood = kIrritatedMood;
        } else {
            if (average > kGreatDeliveryAverage) {
                int r = randomInt(8) + 1;
                // The fourth great line is for the second courier only.
                const std::string& name = visit.characterName;
                if (r == 4 && (name.empty() || name.back() != '2')) r = 3;
                verdict.reactionLineId = numbered("duvire_great_all", r);
            } else {
                verdict.reactionLineId = numbered("duvire_good_all", randomInt(9) + 1);
            }
            payment = static_cast<int>(priceSum + kDeliveryFee);
        }
        verdict.score = average;
        // The courier paid what the app offered when the order was taken; its tip goes by that price, and a
        // delivery worth nothing earns none (the draw is made all the same, so later draws stay in step).
        const int tip = judge.tip(average, static_cast<float>(terms.basePrice), friendship);
        verdict.tip = payment >= 1 ? tip : 0;
    }
    verdict.deliveryPayment = payment;
    return verdict;
}

}  // namespace served_order_judge_detail

// The one place a judge is put together from the game's services.
ServedOrderJudge ServedOrderJudge::ofGame() {
    return ServedOrderJudge(*CSVManager::getInstance(), *GameManager::getInstance(), *PlayerProfile::getInstance(),
                            PriceFactor::getInstance()->value());
}

// ---- score, refund and tip --------------------------------------------------------------------------------------

int ServedOrderJudge::refund(float score, float price) const {
    const std::map<int32_t, ScoreReference> table = tables_.getScoreReference();
    const auto row = table.find(static_cast<int32_t>(std::floor(score)));
    if (row == table.end()) return 0;
    // The row keeps the part of the price the customer does not pay.
    return static_cast<int>(static_cast<float>(row->second.penaltyPercent) * price / 100.0f);
}

int ServedOrderJudge::refundWhenServed(float score, int basePrice, int day, const std::string& dialogueId) const {
    namespace d = served_order_judge_detail;
    if (day < d::kRefundFromDay || dialogueId == d::kNeverRefundedVisit) return 0;
    return refund(score, static_cast<float>(basePrice));
}

int ServedOrderJudge::tip(float score, float price, int friendshipPercent) const {
    const std::map<int32_t, ScoreReference> table = tables_.getScoreReference();
    const auto row = table.find(static_cast<int32_t>(std::floor(score)));
    if (row == table.end()) return 0;
    const int32_t r = randomInt(static_cast<uint32_t>(std::max(row->second.tipRandomRange, 0) + 1));
    return static_cast<int>(static_cast<float>(r + row->second.tipBasePercent + friendshipPercent) * price / 100.0f);
}

int ServedOrderJudge::friendshipTipPercent(const std::string& characterName) const {
    const int32_t points = profile_.getRelationshipPoints(characterName);
    const std::map<int32_t, RelationshipReference> friends = tables_.getRelationshipReference();
    const auto row = friends.find(points);
    return row == friends.end() ? 0 : row->second.extraTipPercent;
}

// ---- the terms of the moment -------------------------------------------------------------------------------------

ServedOrderJudge::Terms ServedOrderJudge::Terms::fromGame(int day, bool delivery) {
    // The one place the terms are read from the game's services.
    const GameManager& manager = *GameManager::getInstance();
    PlayerProfile& profile = *PlayerProfile::getInstance();
    const CSVManager& tables = *CSVManager::getInstance();
    const StoryRunFlags& flags = StoryRunFlags::getInstance();
    Terms terms;
    terms.day = day;
    terms.vialBoost = flags.chapter3Finalist && profile.isChapter3VialUsed();
    terms.extraTipRunning = DayRules(manager, profile).isExtraTipRunning();
    // Only an order paid at the counter looks at the ad (looking ends an ad whose days are over).
    if (!delivery) {
        const CurrentPromoAd promo;
        if (promo.ad.tier != PromoAdInfo::kNoTier && promo.ad.effect == "tip" && promo.ad.tier >= 0 &&
            static_cast<size_t>(promo.ad.tier) < promo.ad.values.size())
            terms.promoTipPercent = promo.ad.values[static_cast<size_t>(promo.ad.tier)];
    }
    terms.mascot = DecorManager::getInstance()->hasMascot();
    terms.moreTables = PlayerUpgrades(tables, profile).has("MoreTables");
    terms.chapter2Started = profile.getChapter2StartedDay() > 0;
    terms.zarizChecked = flags.zarizChecked;
    terms.warmerEmpty = ShopEquipment(tables, profile).warmerCapacity(day) < 1;
    return terms;
}

// ---- judging ------------------------------------------------------------------------------------------------------

std::string ServedOrderJudge::complaintAbout(const GameManager& catalogue, const std::vector<RatingEntry>& results) {
    namespace d = served_order_judge_detail;
    // Each aspect keeps its worst line; on a tie the first stays.
    std::map<int, RatingLine> aspects;
    for (const RatingEntry& result : results)
        for (const RatingLine& line : result.lines) {
            if (line.kind != d::kCommentKind) continue;
            auto held = aspects.find(line.aspect);
            if (held == aspects.end()) aspects.emplace(line.aspect, line);
            else if (line.value > held->second.value) held->second = line;
        }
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
    if (!voiced) return std::string();
    return CustomerReactions::of(catalogue).complaint(voiced->aspect, voiced->toppingId, voiced->wrongHalf);
}

ServedOrderJudge::Verdict ServedOrderJudge::judge(const std::vector<RatingEntry>& results, const CustomerVisit& visit,
                                                  const Terms& terms, Customer* customer) const {
    namespace d = served_order_judge_detail;
    const auto& bands = tables_.getBandThresholds();
    const float averageFrom = static_cast<float>(bands[CSVManager::BandAverage]);
    const d::Tally t = d::tally(results, averageFrom, catalogue_);
    const int friendship = terms.friendshipTips ? friendshipTipPercent(customer ? customer->name() : std::string()) : 0;
    if (visit.hasTag("duvire"))
        return d::judgeDelivery(*this, OrderPrices(catalogue_, profile_, priceFactor_), results, t, visit, terms,
                                friendship);

    const size_t n = results.size();
    Verdict verdict;
    // An order with no results at all scores nothing and earns nothing (no division by zero).
    float score = n > 0 ? t.total / static_cast<float>(n) : 0.0f;
    if (visit.specialScore >= 0)
        score = visit.auxText == d::kScoreFloorVisit ? std::max(score, visit.specialScore) : visit.specialScore;
    if (terms.vialBoost) score = std::min(score * d::kVialScoreFactor, d::kFullScore);

    int tip = n > 0 ? this->tip(score, static_cast<float>(terms.basePrice), friendship) : 0;
    if (tip > 0) {
        tip = static_cast<int>(t.extraSum / static_cast<float>(n) + static_cast<float>(tip));
        if (terms.extraTipRunning) tip = static_cast<int>(static_cast<float>(tip) * d::kExtraTipBoost);
    }
    if (terms.promoTipPercent) {
        const float value = static_cast<float>(*terms.promoTipPercent);
        tip = static_cast<int>(static_cast<float>(tip) * (1.0f + value * 0.01f));
    }
    if (tip > 0) {
        float factor = terms.mascot ? d::kMascotTipFactor : 1.0f;
        if (terms.moreTables) factor += d::kMoreTablesTipBonus;
        tip = static_cast<int>(static_cast<float>(tip) * factor);
    }

    std::string complaint;
    if (score < averageFrom) {
        complaint = t.aspectText;
        if (terms.chapter2Started && randomInt(100) < d::kUnsaidComplaintPercent) complaint.clear();
    }
    std::string line = customer ? customer->reactionLine(score, t.servedCodes, complaint) : std::string();
    if (visit.dialogueId == "Vday22_Flora1_1") {
        line = score < averageFrom ? "Vday22_Flora1_8" : "Vday22_Flora1_3";
    } else if (visit.dialogueId == "Vday22_Zariz6_1") {
        // The Valentine answer is the check the Zariz visit set ("do:valentine22_zariz_set_check"), or its order
        // booked ready-made ("do:auto_prepare").
        const bool answered = terms.valentineAnswerGiven || terms.zarizChecked;
        line = answered && score >= averageFrom ? "Vday22_Zariz6_3" : "Vday22_Zariz6_5";
    }
    verdict.reactionLineId = line;
    verdict.score = score;

    if (tip > 0 && customer) {
        const int p = static_cast<int>(customer->patience() * 100.0f + d::kPatienceRounding);
        if (p <= d::kNoTipPatience) {
            tip = 0;
        } else if (p <= d::kPartialTipPatience) {
            const float share = 1.0f - static_cast<float>(52 - p) / 50.0f;
            tip = std::max(0, static_cast<int>(share * static_cast<float>(tip)));
        }
    }
    if (tip > 0 && terms.day < d::kBeginnerDaysBelow) tip = static_cast<int>(static_cast<float>(tip) * 0.5f + tip);
    if (visit.rewardAmount != -1) tip = visit.rewardAmount;
    verdict.tip = tip;
    return verdict;
}
