/*
 * Turns a solved puzzle into profile steps, found evidence and achievement counts. The two rewards
 * differ on repeats: the slab's reads its stored state first and backs out when the work is done,
 * while the diary's has no such check and writes and counts on each call.
 */
#include "game/story/PuzzleRewards.h"

#include "core/PlayerProfile.h"
#include "game/achievements/AchievementSystem.h"
#include "game/GameManager.h"
#include "game/story/InvestigationRules.h"
#include "game/story/Chapter5Progress.h"

namespace investigation {

namespace puzzlerewards_detail {
constexpr const char* kN = "N";
constexpr const char* kNSubmitStep = "submit_no_hint";
constexpr const char* kArrestLock = "cicero_arrested";
}  // namespace puzzlerewards_detail

void rewardDiarySolved(const std::function<void()>& onGotItemClosed) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setCh5EvidenceStep(kDiaryUsedStep, kDiaryKey);
    Chapter5Progress(*PlayerProfile::getInstance()).collectEvidence(kPhotoAfterDiary, onGotItemClosed);
    profile->setCh5CallCharacterStep(puzzlerewards_detail::kN, puzzlerewards_detail::kNSubmitStep);
    AchievementSystem::getInstance()->addStat(1, true, "solve_diary");
}

bool rewardStoneSlabSolved() {
    PlayerProfile* profile = PlayerProfile::getInstance();
    const int32_t step = profile->getCh5EvidenceStep(kStoneSlabKey);
    // Either whole step or the finished icon is enough to stop here, before the statistics, so a
    // repeated report cannot count the slab twice.
    if (step == kSlabWholeStep || step == kSlabWholeAfterArrestStep ||
        currentEvidence(kStoneSlabKey).text18 == kSlabCompleteIcon)
        return false;
    // The arrest entry alone picks the step: 9111111 when the profile holds it as locked,
    // otherwise 111111.
    profile->setCh5EvidenceStep(
        profile->isStoryContentLocked(puzzlerewards_detail::kArrestLock) ? kSlabWholeAfterArrestStep : kSlabWholeStep,
        kStoneSlabKey);
    AchievementSystem* achievements = AchievementSystem::getInstance();
    achievements->addStat(1, true, "solve_tablet");
    achievements->addStat(1, true, "total_clues");
    return true;
}

}  // namespace investigation
