#pragma once
// Connects the game's layers once at start-up. Core lies below the other game folders and never includes
// them; what it asks of them goes through hooks (CoreHooks), and this one function fills them in: the topping
// and decoration catalogues, the daily quests, the story chapter and the statistics client.
//
// The program calls it before the game data loads. Every test program calls it once through its shared
// set-up (tests/support/WiredLayers.h), so the code under test asks the same neighbours as the game does.
// Calling it again changes nothing.
void connectLayers();
