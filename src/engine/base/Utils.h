#pragma once
// Small engine utilities that scenes reach as engine::utils::... .
//
// getTimeInMilliseconds() is the engine's millisecond clock for measuring durations (how long a loading
// sequence took). It reads the monotonic clock; the test harness replaces it with its own stepped frame time,
// so a duration measured in a test is exact.
#include <cstdint>
#include <functional>

namespace engine::utils {

// Milliseconds of a clock that never goes back; only differences mean anything.
int64_t getTimeInMilliseconds();
// Where getTimeInMilliseconds() reads from; an empty function restores the monotonic clock.
void setTimeSource(std::function<int64_t()> source);

// The cores this process may run on (at least 1): a process held to a few cores of a larger machine counts
// those, so work on the side starts no more threads than can run at once.
unsigned usableCores();

}  // namespace engine::utils
