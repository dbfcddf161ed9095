/*
 * Supplies a replaceable millisecond clock and a count of usable cores. An installed time source
 * takes precedence over the steady clock.
 */
#include "engine/base/Utils.h"

#include <sched.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

namespace engine::utils {

namespace utils_detail {
std::function<int64_t()>& timeSource() {
    static std::function<int64_t()> source;
    return source;
}
}  // namespace utils_detail

int64_t getTimeInMilliseconds() {
    if (const auto& source = utils_detail::timeSource()) return source();
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}

void setTimeSource(std::function<int64_t()> source) { utils_detail::timeSource() = std::move(source); }

unsigned usableCores() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    // The affinity mask reflects limits put on this process. If it cannot be read, the hardware
    // count is used, raised to 1 because the library may report 0.
    if (sched_getaffinity(0, sizeof(allowed), &allowed) == 0) {
        const int count = CPU_COUNT(&allowed);
        if (count > 0) return unsigned(count);
    }
    return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace engine::utils
