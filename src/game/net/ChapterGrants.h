#pragma once
// What a server command that moves a player forward through the story writes into the profile: everything a
// player has at the end of chapter 1, 2, 3 or 4 (each grant builds on the one before), and the two single
// grants of an upgrade and an achievement. The grants only write; the command handling saves afterwards.
// Repeating a grant writes the same values again.
#include <cstdint>

namespace chapter_grants {

void grantChapter1Content();
void grantChapter2Content();
void grantChapter3Content();
// Also sets the day to 200, whatever it was.
void grantChapter4Content();
// The upgrade with this numeric id becomes owned and switched on (active and main storage); an id the
// upgrades table lacks changes nothing. False when nothing was granted.
bool grantUpgradeById(int32_t upgradeId);
// Completes the achievement with this id when the achievements table has it. False when it does not.
bool completeAchievementById(int32_t achievementId);

}  // namespace chapter_grants
