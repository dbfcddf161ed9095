/*
 * Turns a served order's results into points, counts and a complaint, and works out the couples'
 * flags and the sun's light. Floors::fromTable supplies the limits scoreOrder compares with, and
 * scoreOrder sends its average through pointsFor. Nothing is stored between calls, though
 * scoreOrder may draw a random number.
 */
#include "game/calm/CalmModeRules.h"

#include <cmath>

#include "core/CSVManager.h"
#include "core/GeneralUtils.h"
#include "game/money/ServedOrderJudge.h"
#include "game/orders/ServedOrderExtras.h"

CalmModeRules::Floors CalmModeRules::Floors::fromTable(const CSVManager& tables) {
    const auto& bands = tables.getBandThresholds();
    Floors floors;
    floors.average = static_cast<float>(bands[CSVManager::BandAverage]);
    floors.ok = static_cast<float>(bands[CSVManager::BandOk]);
    floors.good = static_cast<float>(bands[CSVManager::BandGood]);
    return floors;
}

CalmModeRules::OrderScore CalmModeRules::scoreOrder(const GameManager& catalogue,
                                                    const std::vector<RatingEntry>& results, float fixedScore,
                                                    bool delivery, bool chapter2Started, const Floors& floors) {
    OrderScore score;
    float sum = 0;
    for (const RatingEntry& result : results) {
        const float s = result.score();
        sum += s;
        ++score.pizzas;
        if (s >= kSuperbPizza) ++score.superbPizzas;
        if (delivery && s >= floors.good) ++score.goodDeliveries;
        if (delivery && s < floors.average) ++score.badDeliveries;
    }
    // Every order brings one result per ordered pizza; an empty list scores nothing rather than dividing by 0.
    score.average = score.pizzas > 0 ? sum / static_cast<float>(score.pizzas) : 0.0f;
    // Replaces the average, and with it points and complaint, but the counts above still come from
    // the individual pizzas.
    if (fixedScore >= 0) score.average = fixedScore;
    score.points = pointsFor(score.average);
    if (score.average < floors.average) {
        score.reactionText = ServedOrderJudge::complaintAbout(catalogue, results);
        if (chapter2Started && randomInt(100) < kUnsaidComplaintPercent) score.reactionText.clear();
    }
    return score;
}

int32_t CalmModeRules::pointsFor(float average) {
    // Written as a negation so that NaN also earns 0; 59.9 gives 0 and 60.7 gives 60.
    if (!(average >= kPassingAverage)) return 0;
    return static_cast<int32_t>(std::floor(average));
}

int32_t CalmModeRules::datersFlagsAfter(int32_t flags, int32_t orderNumber) {
    // Bits are numbered from 1: flags 5 with bit 2 become 5 | 2 = 7.
    if (flags >= kAllDaters) return flags;
    const int bit = ServedOrderExtras::datersBit(orderNumber);
    return bit > 0 ? flags | (1 << (bit - 1)) : flags;
}

CalmModeRules::Sun CalmModeRules::sunAt(float elapsed, float cycleLength) {
    Sun sun;
    if (!(cycleLength > 0) || !(elapsed >= 0)) return sun;
    const float cycles = std::floor(elapsed / cycleLength);
    // The part of the current cycle already run: 150 elapsed with length 100 gives cycle 1 and f
    // 0.5, an odd cycle, so light climbs through 0.5.
    const float f = (elapsed - cycles * cycleLength) / cycleLength;
    const bool sinking = std::fmod(cycles, 2.0f) == 0.0f;
    sun.light = sinking ? 1.0f - f : f;
    sun.reversed = sinking;
    return sun;
}
