#pragma once
// The start scenes of the title's extras, each over a profile made in memory:
//   first_play  a fresh grown-up player (birth date given, data sharing on) whose intro has started: the
//               banner hangs wrapped with the hand showing the swipe;
//   street_car  a day-60 chapter-2 player whose delivery car sets off across the street at once, "Day 60"
//               beside the chapter-3 teaser;
//   returning   a grown-up player coming back on day 3 (intro done, data sharing allowed).
// nullptr for any other name.
#include <string>

namespace engine {
class Scene;
}

engine::Scene* createTitleStartScene(const std::string& start);
