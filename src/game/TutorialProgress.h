#pragma once
// Where the player is in the tutorials: the step on now and whether a sequence runs. This is the scene-free
// half of the tutorial machine: the machine (quests/TutorialSystem) is made of it and does everything
// visible, and the rules read the step through currentStep() without knowing the scenes. There is one
// machine at a time; nothing of it is saved, so a restart begins with no tutorial running.
class TutorialProgress {
public:
    // 1 to 127, or 0 when no tutorial step is on.
    int step = 0;
    // A tutorial sequence runs: scenes block other input and popups while it holds.
    bool active = false;

    // The tutorial machine's step; 0 while there is no machine.
    static int currentStep();

protected:
    TutorialProgress();
    ~TutorialProgress();
    TutorialProgress(const TutorialProgress&) = delete;
    TutorialProgress& operator=(const TutorialProgress&) = delete;
};
