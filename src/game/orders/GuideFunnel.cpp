/*
 * Finds a guide step in a short table by exact match, so step 6 gives 4 but step 7 gives 0.
 */
#include "game/orders/GuideFunnel.h"

#include <utility>

namespace guide_funnel_detail {
constexpr std::pair<int, int> kPoints[] = {{3, 3}, {6, 4}, {9, 5}, {12, 6}, {14, 7}, {16, 8}};
}  // namespace guide_funnel_detail

namespace guide_funnel {

int pointOf(int step) {
    for (const auto& [at, point] : guide_funnel_detail::kPoints)
        if (step == at) return point;
    return 0;
}

}  // namespace guide_funnel
