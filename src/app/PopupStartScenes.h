#pragma once
// The start scenes of the gift and offer popups, each over a profile made in memory (a grown-up player on
// day 5 with 125 gems, the intro seen):
//   funds_gift  the title, with a gift of 25 gems arriving in its pizza box half a second in;
//   promo_code  the title with the settings popup open and the promo-code popup over it;
//   final_day   the night menu with the festival's "Final Day" reward, then the account reminder.
// nullptr for any other name.
#include <string>

namespace engine {
class Scene;
}

engine::Scene* createPopupStartScene(const std::string& start);
