/*
 * Turns pizza ratings and patience into customer points, and points into medals, texts and
 * count-up steps. The functions keep no state: orderRating averages what pizzaRating gives, its
 * result is meant as the rating of customerPoints, and medalFor places a score among a row's
 * thresholds.
 */
#include "game/events/TimeAttackScoring.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace time_attack_scoring_detail {
// Enough to lift a float product such as 0.29 x 100 over the hundredth it stands for, far too little to
// reach the next one.
constexpr double kCutNudge = 1e-6;
}  // namespace time_attack_scoring_detail

float TimeAttackScoring::cutToHundredths(float value) {
    if (!std::isfinite(value)) return 0.0f;
    // trunc cuts towards zero, so the nudge has to point away from zero on either side.
    const double nudged =
        double(value) + (value < 0 ? -time_attack_scoring_detail::kCutNudge : time_attack_scoring_detail::kCutNudge);
    return float(std::trunc(nudged * 100.0) / 100.0);
}

float TimeAttackScoring::pizzaRating(const PizzaRating& pizza) {
    // A penalty of 5 with a bonus of 20 stops at 100, while a penalty of 120 without bonus gives
    // -20.
    return std::min(100.0f - pizza.penalty + float(pizza.bonus), 100.0f);
}

float TimeAttackScoring::orderRating(const std::vector<PizzaRating>& pizzas, float fixedRating) {
    if (fixedRating >= 0.0f) return fixedRating;
    if (pizzas.empty()) return 0.0f;
    float sum = 0.0f;
    for (const PizzaRating& pizza : pizzas) sum += pizzaRating(pizza);
    return sum / float(pizzas.size());
}

float TimeAttackScoring::customerPoints(bool served, float patience, float rating) {
    if (!served) return 0.0f;
    return cutToHundredths(patience * kPointsPerPatience + rating);
}

std::string TimeAttackScoring::pointsText(float points) {
    std::ostringstream text;
    text << '+' << points;
    return text.str();
}

TimeAttackScoring::Medal TimeAttackScoring::medalFor(float score, const TimeAttackLevel& level) {
    // The tests climb from bronze to gold, so they rely on thresholds that rise from tier 3 to
    // tier 1. With 100, 200 and 300, a score of 200 is silver.
    if (score < float(level.tier3Threshold)) return Medal::None;
    if (score < float(level.tier2Threshold)) return Medal::Bronze;
    if (score < float(level.tier1Threshold)) return Medal::Silver;
    return Medal::Gold;
}

std::string TimeAttackScoring::starFrame(Medal medal) {
    return medal == Medal::None ? "ui/star_silhouette" : "ui/star_" + medalName(medal);
}

std::string TimeAttackScoring::medalName(Medal medal) {
    switch (medal) {
    case Medal::Bronze: return "bronze";
    case Medal::Silver: return "silver";
    case Medal::Gold: return "gold";
    case Medal::None: break;
    }
    return "none";
}

float TimeAttackScoring::countUpStep(float target, float seconds) {
    // Written as a negation so that NaN is caught too; the count-up then arrives in a single step.
    if (!(seconds > 0.0f)) return target;
    // For 135.67 in 2 seconds the step is 4.52; thirty steps make 135.60, and countUpNext stops
    // the next one at the target.
    return cutToHundredths(target / seconds / 15.0f);
}

float TimeAttackScoring::countUpNext(float shown, float step, float target) { return std::min(shown + step, target); }

int TimeAttackScoring::visitPositionFor(const std::vector<int32_t>& customer, size_t visitCount) {
    // The empty test must come first, because front() on an empty vector is undefined.
    if (customer.empty() || customer.front() < 0 || size_t(customer.front()) >= visitCount) return -1;
    return customer.front();
}
