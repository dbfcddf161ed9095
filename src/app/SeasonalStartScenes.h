#pragma once
// The seasonal events' start scenes, each over a profile made in memory with the event switched on:
// `egg_hunt` (the hunt running, its lesson already seen), `halloween` (the night map with nights in every
// state: claimed, won, open, missed and locked), `easter_visit` (the Easter garden of the special local
// friend) and `counter_events` (a day-8 counter in Easter with the egg hunt and the garden on).
#include <string>

namespace engine {
class Scene;
}

// The scene for one of the names above; nullptr for any other name.
engine::Scene* makeSeasonalStartScene(const std::string& name);
