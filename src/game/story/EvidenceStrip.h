#pragma once
// The strip of found evidence that slides up in a chapter-5 visit when the host asks to be shown something:
// what it offers, where each button sits, and the player's pick. The pick is the scene's until the dialogue
// takes it (the submit answer): it survives closing and reopening the strip, and taking it clears it. The
// visit scenes (story/VisitingScene) draw the strip from these answers; the rules need no scene.
#include <string>
#include <vector>

#include "core/Ch5Evidence.h"
#include "core/Ch5EvidenceGroup.h"

namespace visits {

class EvidenceStrip {
public:
    // The evidence the submission tutorial points at.
    static constexpr const char* kTutorialEvidence = "security_photo";
    // The space between two buttons, as a part of a button's width.
    static constexpr float kSpacingFactor = 0.2f;

    // Takes what is found and not used up now, in the table's order; the pick is kept.
    void refresh();
    const std::vector<Ch5EvidenceGroup>& offered() const { return offered_; }

    // The strip's inner width for `count` buttons of `cellWidth`: a spacing before, between and after them.
    static float innerWidth(int count, float cellWidth);
    // The x of button `index`'s centre.
    static float buttonCentreX(int index, float cellWidth);
    // The entry a group shows and hands over at an evidence step; an empty entry when the step has none.
    static Ch5Evidence entryAt(const Ch5EvidenceGroup& group, int step);
    // The entry for the evidence's current step in the player profile.
    static Ch5Evidence currentEntry(const Ch5EvidenceGroup& group);
    // The button picture's frame: the evidence folder and the entry's icon.
    static std::string iconFrame(const Ch5EvidenceGroup& group);

    // The player tapped the button of offered group `index` (out of range: nothing).
    void select(int index);
    bool hasSelection() const { return !selected_.name.empty(); }
    const Ch5EvidenceGroup& selection() const { return selected_; }
    // Hands the pick to the dialogue: its entry at the current step (empty when nothing is picked, or when the
    // step has no entry), and clears the pick.
    Ch5Evidence take();
    // Where the submission tutorial's hand points: the index of the tutorial evidence among the offered, or -1.
    int tutorialIndex() const;

private:
    std::vector<Ch5EvidenceGroup> offered_;
    Ch5EvidenceGroup selected_;
};

}  // namespace visits
