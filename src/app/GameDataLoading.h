#pragma once
// The start-up step that reads the game's data tables and rules. Without its tables the game cannot run at
// all, so a broken or missing data archive is shown to the player in a message box before the program ends.
// stand-in: the splash scene's loading sequence takes this step over.

// Loads the data archive and starts the game-state manager. False (after the message box) when the data
// cannot be read.
bool loadGameDataOrExplain();
