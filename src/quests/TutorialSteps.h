#pragma once
// The tutorial step table: for each step 1 to 127, the step that follows it, what happens to the "a tutorial
// runs" flag, and what the move tells the listeners. Only TutorialSystem reads it; the hint helpers the rows
// use live with the machine (TutorialSystem.cpp).
#include <functional>

#include "quests/TutorialSystem.h"

struct TutorialStepRow {
    enum class Active { Unchanged, Set, Cleared };
    // A step with no move: nextStep leaves it as it is.
    static constexpr int kUnchanged = -1;

    int next = kUnchanged;
    Active active = Active::Unchanged;
    // The listener calls of the move, made after the step and the flag changed; empty for none.
    std::function<void()> calls;
};

// The row of `step` (1 to 127); a step outside the table has no move.
const TutorialStepRow& tutorialStepRow(int step);

// The hints the rows give, built as the machine builds the starters' hints.
namespace tutorial_steps {
// Every listener with a share path gets a hand that taps along it.
void tapAlongSharePath();
// Every listener gets a tapping hand at the position it answers.
void tapAt(engine::Vec2 (TutorialSystem::TutorialListener::*query)(),
           void (TutorialSystem::TutorialListener::*show)(engine::Node*));
// Only the first listener that answers a position other than the zero point gets a hand.
void tapAtFirst(engine::Vec2 (TutorialSystem::TutorialListener::*query)(),
                void (TutorialSystem::TutorialListener::*show)(engine::Node*));
// A smaller sliding hand beside the house-special button, for every listener.
void slideToHouseSpecial();
// A smaller tapping hand on the middle of the create-recipe button, for every listener.
void tapCreateRecipe();
void announceSocialTutorialFinished();
}  // namespace tutorial_steps
