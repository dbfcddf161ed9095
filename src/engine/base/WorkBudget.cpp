/*
 * Provides the replaceable seconds clock and the process-wide waiting flag that loaders consult.
 * The flag is only stored here; acting on it is up to the callers.
 */
#include "engine/base/WorkBudget.h"

#include <chrono>
#include <utility>

namespace engine::work_budget {

namespace work_budget_detail {
std::function<double()>& clock() {
    static std::function<double()> source;
    return source;
}
bool g_waitsForSideWork = false;
}  // namespace work_budget_detail

double now() {
    // An empty function tests false, so clearing the source brings back the steady clock.
    if (const auto& source = work_budget_detail::clock()) return source();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void setClock(std::function<double()> clock) { work_budget_detail::clock() = std::move(clock); }

bool waitsForSideWork() { return work_budget_detail::g_waitsForSideWork; }

void setWaitsForSideWork(bool wait) { work_budget_detail::g_waitsForSideWork = wait; }

}  // namespace engine::work_budget
