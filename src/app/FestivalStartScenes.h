#pragma once
// The seasonal festivals' start scenes over profiles made in memory: "summer_event" (the night with the summer
// hub open), "three_day_event" and "winter_festival" (their popups over the day's counter). nullptr for any
// other name.
#include <string>

namespace engine {
class Scene;
}

engine::Scene* makeFestivalStartScene(const std::string& name);
