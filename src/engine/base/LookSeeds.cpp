/*
 * Draws seeds from one process-wide generator while it is set, otherwise from std::random_device.
 */
#include "engine/base/LookSeeds.h"

#include <random>

namespace engine::look_seeds {

namespace look_seeds_detail {
std::optional<std::mt19937>& sequence() {
    static std::optional<std::mt19937> fixed;
    return fixed;
}
}  // namespace look_seeds_detail

uint32_t next() {
    if (auto& fixed = look_seeds_detail::sequence()) return uint32_t((*fixed)());
    return std::random_device{}();
}

void setSequence(std::optional<uint32_t> start) {
    auto& fixed = look_seeds_detail::sequence();
    // emplace replaces a running generator, so setting the same start again replays the same
    // seeds.
    if (start) fixed.emplace(*start);
    else fixed.reset();
}

}  // namespace engine::look_seeds
