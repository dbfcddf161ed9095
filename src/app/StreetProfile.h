#pragma once
// A chapter-4 profile for the street start scene and its tests, made in memory: day 80, chapter 2 done
// (progress 30, so the last festival's hawaiian poster hangs), chapter 4 at progress 30, the rival's offer
// made, the dog mascot chosen, the star-struck wall, and one decoration of each playful kind placed where
// their slots allow: the claw machine, the capsule machine, the VR pizza boy, the sleepy bears and the seagull
// on the counter, the reindeer lights, the carrot wall light, the oil lamps, the little express, the shop
// snowman, and tables with the neon table lights. Nothing is written to disk.
void seedStreetProfile();
