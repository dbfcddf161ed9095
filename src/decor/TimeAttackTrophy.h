#pragma once
// The trophy stand won in the time attack: a gold, silver or bronze stand (places 1, 2, 3), wearing the trophy
// emblem the player chose ("active_trophy_emblem", an item of sub-type "TROPHY"; 0 for none). The shop's
// decoration factory makes it for the counter's trophy items and the title's rank-reward popup shows it.
#include <string>

#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

class TimeAttackTrophy : public engine::Sprite {
public:
    // nullptr for a place outside 1 to 3 or when the sprite cannot be made.
    static TimeAttackTrophy* create(int place);
    // "gold", "silver" or "bronze"; empty for any other place.
    static std::string placeName(int place);
    // The place of a catalogue sprite name ("trophy_stand_gold" is 1); 0 for any other name.
    static int placeOfItem(const std::string& spriteName);

    using engine::Sprite::init;
    bool init(int place);

protected:
    TimeAttackTrophy() = default;
    ~TimeAttackTrophy() override = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);
};
