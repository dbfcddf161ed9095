#pragma once
// Whether the night shop's toppings tab lists a topping tonight. The base sauce, the cheese and the dough are
// never listed; a topping the story hands over stays hidden until it is the player's; the story-app toppings
// show once the story lets them be unlocked, the garden's once chapter 4 has reached its garden, the truffle
// while the pass lets it be bought in bulk; then the unlock tier (the big counter shows tier 1, and chapter 2's
// fifth step does too) and, last, a permit topping the player owns.
#include <cstdint>

#include "core/ToppingInfo.h"

class PlayerProfile;

namespace topping_listing {

// What the shop knows of the topping besides the profile.
struct Standing {
    bool unlocked = false;          // the player's (PlayerToppings)
    bool bigCounter = false;        // the big-counter upgrade is owned
    bool truffleOnThePass = false;  // the pass lets the truffle be bought in bulk
};

// A permit topping: both permit columns of its row are filled.
bool isPermitTopping(const ToppingInfo& topping);

bool isListed(const ToppingInfo& topping, const PlayerProfile& profile, const Standing& standing);

}  // namespace topping_listing
