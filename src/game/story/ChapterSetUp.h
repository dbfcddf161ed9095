#pragma once
// The set-up of a chapter's start: everything a player who just reached a story chapter would have, written into
// the profile when the server moves the player's progress there. A plain object over the game's catalogues (for
// the toppings, upgrades and recipes it hands out) and the profile it writes; make one where needed.
class GameManager;
class PlayerProfile;

class ChapterSetUp {
public:
    ChapterSetUp(GameManager& game, PlayerProfile& profile) : game_(game), profile_(profile) {}

    // Writes what a player who just reached the chapter (1-5) has, chapter n on top of chapter n - 1, opens the
    // chapters' recipes, gives three lock repairs and saves. Any other number writes nothing. A server command:
    // only the handling of the server's answer (and tests) calls it, never a key or a switch.
    void setUp(int chapter) const;

private:
    GameManager& game_;
    PlayerProfile& profile_;
};
