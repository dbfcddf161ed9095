#pragma once
// Fills every slot of the game's upward calls (game/ScreenLinks.h) with the scenes, notices and listeners of
// the folders above the rules. The program calls it once at start-up, before the game data loads; every test
// program calls it once through its shared set-up (tests/support/WiredLayers.h), so the code under test opens
// the same scenes as the game does. Calling it again changes nothing.
void wireScreenLinks();
