#pragma once
// The calm mode's start scenes. `calm_mode`: a day-40 chapter-2 player made in memory with the starting kit,
// the calm mode's two tutorial taps already seen and a best score of 240; the calm counter opens at once and
// its first customer is on the way. `proposal`: the Valentine proposal's day at the day's counter, with the
// visitor who asks to hide the ring first in line.
#include <string>

namespace engine {
class Scene;
}

// The start scene of that name; null for other names.
engine::Scene* createCalmStartScene(const std::string& start);
