#pragma once
// The arithmetic of a timed session at the counter: what one pizza rates, what a leaving customer scores,
// which medal (and star) a running score has reached, how the HUD and the result popup count a score up,
// and which of the session's visits a customer stands for. No scene: the session scene and the result popup
// call these, and the plain tests check them.
//
// Scores are kept in hundredths, always cut towards zero, never rounded: 0.45678 of patience and a rating of
// 90 make 135.67. Every cut goes through cutToHundredths, which first adds a millionth so that a value the
// float cannot hold exactly (0.29 x 100 is 28.999...) is not cut one hundredth short.
#include <cstdint>
#include <string>
#include <vector>

#include "core/TimeAttackLevel.h"

class TimeAttackScoring {
public:
    enum class Medal { None, Bronze, Silver, Gold };

    // One finished pizza as the kitchen rates it: points off 100, and extra points.
    struct PizzaRating {
        float penalty = 0.0f;
        int32_t bonus = 0;
    };

    // A served customer's patience counts this many points per whole patience.
    static constexpr float kPointsPerPatience = 100.0f;
    // The rating at which a customer's points float up in the happy colour.
    static constexpr float kGoodRating = 80.0f;

    // The value cut towards zero to two decimals, a millionth added first.
    static float cutToHundredths(float value);
    // min(100 - penalty + bonus, 100); no lower bound.
    static float pizzaRating(const PizzaRating& pizza);
    // The average rating of an order's pizzas; a visit's fixed rating (0 or more) replaces it. No pizzas and
    // no fixed rating rate 0.
    static float orderRating(const std::vector<PizzaRating>& pizzas, float fixedRating);
    // The points of a leaving customer: 0 when it went unserved, else patience x 100 + rating, cut.
    static float customerPoints(bool served, float patience, float rating);
    // "+" and the points as the game writes a plain number: up to six digits, no trailing zeros ("+135.67",
    // "+200", "+0").
    static std::string pointsText(float points);

    // The medal a score has reached: a threshold counts once the score reaches it.
    static Medal medalFor(float score, const TimeAttackLevel& level);
    // The HUD star for a medal: "ui/star_silhouette", "ui/star_bronze", "ui/star_silver", "ui/star_gold".
    static std::string starFrame(Medal medal);
    // "none", "bronze", "silver" or "gold".
    static std::string medalName(Medal medal);

    // The step of a count-up that reaches `target` in about `seconds` at 15 steps a second, cut.
    static float countUpStep(float target, float seconds);
    // One step of a count-up: never past the target.
    static float countUpNext(float shown, float step, float target);

    // The position among the session's visits that a customer list names (its first entry), or -1 when the
    // list is empty, negative or past the last visit: such a customer never shows and scores nothing.
    static int visitPositionFor(const std::vector<int32_t>& customer, size_t visitCount);
};
