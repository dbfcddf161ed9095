/*
 * Answers questions about a single order dialog by scanning its lists, and reduces an order to the
 * set of topping ids that isRealTopping lets through.
 */
#include "game/OrderDialog.h"

#include <algorithm>

#include "game/GameManager.h"  // ToppingInfo

bool OrderDialog::hasCondition(const std::string& marker) const {
    return std::find(conditions.begin(), conditions.end(), marker) != conditions.end();
}

bool OrderDialog::hasHalfAndHalf() const {
    return std::any_of(orders.begin(), orders.end(), [](const ZuzuzOrder& order) { return !order.secondHalf.empty(); });
}

bool isRealTopping(int32_t id) {
    switch (id) {
    case ToppingInfo::kTomatoSauce:
    case ToppingInfo::kPestoSauce:
    case ToppingInfo::kCheese:
    case 21:  // the chili bean sauce
    case ToppingInfo::kNoTopping:
    case ToppingInfo::kWheatDough:
    case ToppingInfo::kSauceGroup:
    case ToppingInfo::kDough: return false;
    default: return true;
    }
}

std::set<int32_t> orderToppingSet(const ZuzuzOrder& order) {
    std::set<int32_t> toppings;
    for (const std::vector<int32_t>* half : {&order.firstHalf, &order.secondHalf})
        for (int32_t id : *half)
            if (isRealTopping(id)) toppings.insert(id);
    // The id goes in directly because isRealTopping rejects it, so the result is never empty: an
    // order of nothing but kCheese gives {kNoTopping}. An id on both halves counts once.
    if (toppings.empty()) toppings.insert(ToppingInfo::kNoTopping);
    return toppings;
}
