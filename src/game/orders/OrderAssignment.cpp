/*
 * Tries the ordered pizzas in each distinct order against the made ones and keeps the pairing with
 * the highest average score. The caller's list is sorted first and the permutations then run over
 * its positions, so the list must stay unchanged while the search runs. Ratings come from the
 * caller's function through a cache keyed by position and made index, and the scores of each new
 * best pairing are turned into stars.
 */
#include "game/orders/OrderAssignment.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <utility>

namespace order_assignment {

int starGrade(float score) {
    if (score >= 95) return 5;
    if (score >= 90) return 4;
    if (score >= 80) return 3;
    if (score >= 70) return 2;
    return 1;
}

uint32_t orderingKey(const ZuzuzOrder& order) {
    // Unsigned arithmetic keeps the low 32 bits, as the key is defined.
    uint32_t sum = 0;
    for (int32_t id : order.firstHalf) sum += uint32_t(1) << (uint32_t(id) % 32);
    // Topping 2 here adds bit (2 + 30) % 32 = 0, the same one topping 0 adds in a first half, so
    // different pizzas can share a key.
    for (int32_t id : order.secondHalf) sum += uint32_t(1) << (uint32_t(id + 30) % 32);
    return sum * (order.slices == 0 ? 1u : uint32_t(order.slices));
}

Assignment findBestAssignment(std::vector<ZuzuzOrder>& orders, size_t madeCount, const RateFn& rate,
                              const ZuzuzOrder::ToppingCodeOf& codeOf) {
    const auto byKey = [](const ZuzuzOrder& a, const ZuzuzOrder& b) { return orderingKey(a) < orderingKey(b); };
    std::stable_sort(orders.begin(), orders.end(), byKey);
    const size_t orderCount = orders.size();
    const size_t rated = std::min(orderCount, madeCount);

    // The orderings run over positions in the sorted list with the same comparison, so they visit exactly the
    // orderings the list itself would, and each (ordered, made) pair is rated only once.
    std::vector<size_t> ordering(orderCount);
    std::iota(ordering.begin(), ordering.end(), 0);
    const auto byOrderKey = [&](size_t a, size_t b) { return byKey(orders[a], orders[b]); };
    std::map<std::pair<size_t, size_t>, RatingEntry> ratings;
    // The returned reference stays valid while later pairs are added, since std::map does not move
    // its elements.
    const auto ratingOf = [&](size_t orderIndex, size_t made) -> const RatingEntry& {
        auto it = ratings.find({orderIndex, made});
        if (it != ratings.end()) return it->second;
        const ZuzuzOrder& order = orders[orderIndex];
        RatingEntry entry = rate(order, made);
        entry.orderCodes = order.toCodeString(codeOf);
        entry.orderCount = int(orderCount);
        entry.bonus = order.percent;
        return ratings.emplace(std::make_pair(orderIndex, made), std::move(entry)).first->second;
    };

    Assignment best;
    bool haveBest = false;
    // The body runs at least once, so without orders the result is still set, with empty lists and
    // average 0.
    do {
        Assignment current;
        float sum = 0;
        for (size_t i = 0; i < orderCount; ++i) {
            const ZuzuzOrder& order = orders[ordering[i]];
            if (i < rated) {
                const RatingEntry& entry = ratingOf(ordering[i], i);
                sum += entry.score();
                current.entries.push_back(entry);
            } else {
                RatingEntry missing;
                missing.penalty = 100;
                missing.missing = 1;
                missing.orderCount = int(orderCount);
                missing.orderCodes = order.toCodeString(codeOf);
                current.entries.push_back(std::move(missing));
            }
            current.matchedOrders.push_back(order);
            current.halfAndHalf.push_back(i < rated && !order.secondHalf.empty());
        }
        // Unmade pizzas add nothing to the sum but count in the divisor: two ordered and one made
        // at 90 average 45.
        current.average = orderCount == 0 ? 0.0f : sum / float(orderCount);
        // The flag lets the first ordering in even when its average is 0, which would not beat the
        // initial 0.
        if (!haveBest || current.average > best.average) {
            for (size_t i = 0; i < rated; ++i) current.stars.push_back(starGrade(current.entries[i].score()));
            best = std::move(current);
            haveBest = true;
        }
    } while (std::next_permutation(ordering.begin(), ordering.end(), byOrderKey));
    return best;
}

}  // namespace order_assignment
