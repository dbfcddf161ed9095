#pragma once
// The start scenes of the gift and offer popups, each over a profile made in memory (a grown-up player on
// day 5 with 125 gems, the intro seen):
//   funds_gift  the title, with a gift of 25 gems arriving in its pizza box half a second in;
//   promo_code  the title with the settings popup open and the promo-code popup over it;
//   final_day   the night menu with the festival's "Final Day" reward, then the account reminder.
// nullptr for any other name.
#include <string>

#include "engine/scene/Scene.h"

engine::Scene* createPopupStartScene(const std::string& start);

class PlayerProfile;
// Makes the seeded player a grown-up (born thirty years ago), so the start scenes show the full layouts.
void seedGrownUpBirthDate(PlayerProfile* profile);

// The first child of the scene of that kind; nullptr when the scene holds none (or there is no scene).
template <class T>
T* firstLayerOf(engine::Scene* scene) {
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (T* layer = dynamic_cast<T*>(child)) return layer;
    return nullptr;
}
