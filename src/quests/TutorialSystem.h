#pragma once
// The tutorial step machine: the number of the tutorial step the player is on, and whether a tutorial runs.
// Scenes set and read both fields directly and call nextStep() when the player has done what the step asked.
// One instance, made on first use.
//
// Everything visible is done by the scenes, figures and popups that derive from TutorialListener: each
// listener joins a process-wide list when it is made and leaves it when it is destroyed, and the machine
// tells the listeners, oldest first, what a step needs.
//
// Only the refusal tutorial's two steps are here so far: 111 (a character's refuse button) and 112.
// stand-in: the tutorial work completes the step table, the starters, the overlay nodes and the listener's
// other operations.
#include <vector>

#include "engine/base/Singleton.h"

class TutorialSystem : public engine::Singleton<TutorialSystem> {
public:
    // Steps of the refusal tutorial: the character's second answer page, then its refuse button.
    static constexpr int kRefuseSwapStep = 111;
    static constexpr int kRefuseButtonStep = 112;
    // The tag of the refuse answer button.
    static constexpr int kRefuseButtonTag = 16;

    // What the machine asks of a scene or figure. Every operation does nothing unless overridden.
    class TutorialListener {
    public:
        TutorialListener();
        virtual ~TutorialListener();
        TutorialListener(const TutorialListener&) = delete;
        TutorialListener& operator=(const TutorialListener&) = delete;

        // Point the tutorial hand at the answer button with that tag.
        virtual void highlightCharacterButton(int /*tag*/) {}
        // Point the tutorial hand at the button that turns to the second answer page.
        virtual void showSwapButtonHint() {}

        // The listeners alive now, oldest first.
        static const std::vector<TutorialListener*>& getListeners();
    };

    int step = 0;
    bool active = false;

    // Performs the transition of the current step and returns the new step; a step the machine does not know
    // is left as it is.
    int nextStep();

private:
    friend class engine::Singleton<TutorialSystem>;
    TutorialSystem() = default;
};
