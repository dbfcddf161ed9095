#pragma once
// What the story's named conditions and the kitchen ask of the run (not saved): chapter 3's finale day, the
// Valentine check of the Zariz visit and the chapter-3 dust vial. One instance (StoryRunFlags::getInstance).
#include "engine/base/Singleton.h"

class StoryRunFlags : public engine::Singleton<StoryRunFlags> {
public:
    static StoryRunFlags& getInstance() { return *Singleton::getInstance(); }

    // The counter sets it up each day: "chapter_3_progress" is 31 and "chapter_3_ranking" at most 2.
    bool chapter3Finalist = false;
    // Set by the dialogue action "do:valentine22_zariz_set_check"; stays on until the program ends.
    bool zarizChecked = false;
    // True while the story offers the vial in the kitchen: the kitchen then asks once whether to use it, and its
    // dough container is dusted on every refill while the profile says the vial is in use.
    bool vialAvailable = false;

private:
    friend class engine::Singleton<StoryRunFlags>;
    StoryRunFlags() = default;
};
