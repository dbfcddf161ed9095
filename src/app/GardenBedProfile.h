#pragma once
// The bed close-up start scene's profile, made in memory over the garden start scene's (GardenSceneProfile.h):
// in the first front bed (bed 2) a ripe garlic, a tomato with three hours to go and two weeds, a jalapeno
// grown in refined soil and an empty slot beside the onion and tomato already there; 5 garlic, 120 tomato,
// 3 eggplant, 4 onion and 6 basil seeds, two bags of fertiliser, and the Green Thumb owned at 30 of its 48
// harvests.
void seedGardenBedProfile();
