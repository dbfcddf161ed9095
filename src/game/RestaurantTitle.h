#pragma once
// The restaurant's title as the player sees it: the one they typed, else a made-up one of two words drawn once
// and remembered by their places in the word lists (so it follows the language), plus the made-up player-style
// names the reviews sign with. A plain object over the profile that keeps the title; make one where needed.
#include <cstdint>
#include <string>

class PlayerProfile;

class RestaurantTitle {
public:
    explicit RestaurantTitle(PlayerProfile& profile) : profile_(profile) {}

    // The typed title, else the made-up one (its two words remembered on first use).
    std::string get() const;
    void set(const std::string& title);
    // A title from the two word lists; an index of 0 or more picks the word (capped at the list's end), a
    // missing or negative one is drawn. Both indexes used are written back.
    static std::string build(int32_t* nameIndex, int32_t* kindIndex);
    // "Cheeseyum42": two words and a number from 1 to 99, run together.
    static std::string makeRandomPlayerName();

private:
    PlayerProfile& profile_;
};
