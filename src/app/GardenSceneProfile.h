#pragma once
// The garden start scene's profile, made in memory over the garden-ready one (GardenReadyProfile.h): the
// back beds still locked, the first front bed with six plants at several stages (one of them a moment from
// its next growth picture, one ready to pick, one withered), the other front bed bare, the wooden fence, the
// tree row, the ferny bushes and the rainbow elephant placed, and the first-visit pan already seen.
void seedGardenSceneProfile();
