/*
 * Keeps a snapshot of the evidence groups on offer and a separate copy of the picked one, so a
 * refresh cannot disturb the pick. The entry shown or handed over is looked up afresh from the
 * step in the profile. Callers refresh first, then select by an index into that snapshot, and
 * take() turns the pick into an entry.
 */
#include "game/story/EvidenceStrip.h"

#include "core/PlayerProfile.h"
#include "game/GameManager.h"
#include "game/story/Chapter5Progress.h"

namespace visits {

namespace evidence_strip_detail {
constexpr const char* kIconFolder = "CollectionIconSprites/Evidence/";
}  // namespace evidence_strip_detail

void EvidenceStrip::refresh() { offered_ = Chapter5Progress(*PlayerProfile::getInstance()).activeEvidenceGroups(); }

// Three buttons 100 wide need 4 * 20 + 3 * 100 = 380.
float EvidenceStrip::innerWidth(int count, float cellWidth) {
    if (count < 0) count = 0;
    const float spacing = kSpacingFactor * cellWidth;
    return float(count + 1) * spacing + float(count) * cellWidth;
}

// With a width of 100, button 1 is centred at 150 + 40 = 190.
float EvidenceStrip::buttonCentreX(int index, float cellWidth) {
    const float spacing = kSpacingFactor * cellWidth;
    return (float(index) + 0.5f) * cellWidth + float(index + 1) * spacing;
}

Ch5Evidence EvidenceStrip::entryAt(const Ch5EvidenceGroup& group, int step) {
    const auto found = group.evidence.find(step);
    return found == group.evidence.end() ? Ch5Evidence() : found->second;
}

Ch5Evidence EvidenceStrip::currentEntry(const Ch5EvidenceGroup& group) {
    return entryAt(group, PlayerProfile::getInstance()->getCh5EvidenceStep(group.name));
}

std::string EvidenceStrip::iconFrame(const Ch5EvidenceGroup& group) {
    return evidence_strip_detail::kIconFolder + currentEntry(group).text18;
}

void EvidenceStrip::select(int index) {
    if (index < 0 || index >= int(offered_.size())) return;
    selected_ = offered_[size_t(index)];
}

Ch5Evidence EvidenceStrip::take() {
    if (!hasSelection()) return Ch5Evidence();
    // Read before the pick is cleared, because the lookup needs the group's name.
    Ch5Evidence entry = currentEntry(selected_);
    selected_ = Ch5EvidenceGroup();
    return entry;
}

int EvidenceStrip::tutorialIndex() const {
    for (size_t i = 0; i < offered_.size(); ++i)
        if (offered_[i].name == kTutorialEvidence) return int(i);
    return -1;
}

}  // namespace visits
