#pragma once
// The start-up steps that read what the game needs: first the settings and the player's own files (the
// launch, before the splash scene), then the game's data tables and rules (the splash scene's loading step).
// Without its tables the game cannot run at all, so a broken or missing data archive is shown to the player
// in a message box before the program ends.

// Reads, in the order each needs the one before: the settings (they hold the keys of the files below and
// of the data archive), the player profile, and the cached remote configuration.
void loadSettingsAndSaves();

// Loads the data archive and starts the game-state manager. False (after the message box) when the data
// cannot be read. The tables follow the profile's language, so loadSettingsAndSaves() runs first.
bool loadGameDataOrExplain();
