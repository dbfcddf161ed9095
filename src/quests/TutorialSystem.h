#pragma once
// The tutorial step machine: the number of the tutorial step the player is on, and whether a tutorial runs.
// Scenes set and read both fields directly. One instance, made on first use.
//
// Only the two fields are here.
// stand-in: the tutorial work completes this class with its steps, overlay and listeners.
#include "engine/base/Singleton.h"

class TutorialSystem : public engine::Singleton<TutorialSystem> {
public:
    int step = 0;
    bool active = false;

private:
    friend class engine::Singleton<TutorialSystem>;
    TutorialSystem() = default;
};
