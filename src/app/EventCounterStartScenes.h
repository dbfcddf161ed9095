#pragma once
// The event counters' start scenes, each over a profile made in memory with its event switched on:
// `castle_night` (Halloween: nights 1-4 won, 10 gems, night 5 with its countdown pushed over the night map, its
// first guest coming in) and `food_truck` (summer: session 3 open and served at the truck).
#include <string>

namespace engine {
class Scene;
}

// The scene for one of the names above; nullptr for any other name.
engine::Scene* makeEventCounterStartScene(const std::string& name);
