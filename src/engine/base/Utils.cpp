#include "engine/base/Utils.h"

#include <chrono>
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

}  // namespace engine::utils
