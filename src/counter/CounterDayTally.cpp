/*
 * Turns a refusal into a one-time delay, merges made pizzas into the history by code, and counts
 * the day's high scores.
 */
#include "counter/CounterDayTally.h"

#include <algorithm>
#include <string>

namespace counterdaytally_detail {

constexpr float kRefusalExtraDelay = 2.0f;
constexpr float kBestDayPizzaScore = 90.0f;

}  // namespace counterdaytally_detail

void CounterDayTally::refuse() {
    --refusalsLeft_;
    refusedLastOrder_ = true;
}

float CounterDayTally::takeArrivalDelay() {
    if (!refusedLastOrder_) return 0.0f;
    // Clearing the flag spends the delay: after a refusal the first call gives 2 seconds, the next
    // 0.
    refusedLastOrder_ = false;
    return counterdaytally_detail::kRefusalExtraDelay;
}

void CounterDayTally::countMadePizzas(const std::vector<ZuzuzOrder>& orders, const ZuzuzOrder::ToppingCodeOf& codeOf) {
    for (ZuzuzOrder order : orders) {
        // Only the loop's copy is changed; with equal slices, two cuts of one pizza share an
        // entry, its count going from 1 to 2.
        order.slices = ZuzuzOrder::kDefaultSlices;
        const std::string code = order.toCodeString(codeOf);
        auto entry = std::find_if(madePizzas.begin(), madePizzas.end(),
                                  [&code](const MadePizzaEntry& e) { return e.code == code; });
        if (entry != madePizzas.end()) ++entry->count;
        else madePizzas.push_back(MadePizzaEntry{code, 1});
    }
}

int CounterDayTally::countBestDayPizzas(const std::vector<float>& ratings) {
    // An empty list gives 0.
    return static_cast<int>(std::count_if(ratings.begin(), ratings.end(), [](float score) {
        return score >= counterdaytally_detail::kBestDayPizzaScore;
    }));
}
