#pragma once
// What a served pizza counts for once its order is finished: the pizza counters by topping (which the store
// achievements follow), the daily quests of putting cheese or sauce, the progress of the achievement of its main
// topping, and the chapter goals that watch for good shrimp pizzas and paid fig pizzas. Plain rules over what the
// kitchen hands in; the kitchen books what they decide.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class PlayerProfile;

namespace pizza_tallies {

// What the kitchen knows of one made pizza.
struct MadePizza {
    std::function<bool(int32_t topping)> hasTopping;
    bool wheatDough = false;
    // It answered an ordered pizza of two halves.
    bool halfAndHalf = false;
    int mainTopping = -1;
    // The order was the house special and its average went past the start of the average band.
    bool wellRatedSpecial = false;
};

struct Tally {
    // The counters that go up by one, in the order they are counted.
    std::vector<std::string> counters;
    // The daily-quest types that make one step of progress.
    std::vector<int32_t> quests;
};

Tally tallyOf(const MadePizza& pizza);

// The store achievement of pizzas of one main topping and its progress in percent (the counter behind it out of
// 25 pizzas, read from the profile); none for a main topping without one.
struct AchievementProgress {
    std::string achievement;
    float percent = 0;
};
std::optional<AchievementProgress> mainToppingProgress(const PlayerProfile& profile, int mainTopping);

// Chapter 3: a shrimp pizza of nine pieces or more in an order averaging above 80 lifts the contest ranking.
bool isGoodShrimpPizza(size_t shrimpPieces, float orderAverage);
// The shrimp's topping id, whose pieces the kitchen counts for the check above.
int32_t shrimpTopping();
// Chapter 5 counts a paid pizza matched to an ordered pizza with figs.
int32_t figTopping();

}  // namespace pizza_tallies
