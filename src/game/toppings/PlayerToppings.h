#pragma once
// The player's toppings over the game's topping catalogue: which are owned and switched on, which are to hand
// now (garden stock, season and ownership), unlocking one with the story step it brings, the topping-skin
// decorations chosen per topping and the two sauce slots. A plain object over the catalogue and the profile
// that keeps what the player has; make one where needed.
#include <cstdint>
#include <string>

#include "core/ProfileWriteMode.h"

class GameManager;
class PlayerProfile;

class PlayerToppings {
public:
    PlayerToppings(const GameManager& catalogue, PlayerProfile& profile) : catalogue_(catalogue), profile_(profile) {}

    // Owned (or everything unlocked) and switched on.
    bool isUnlocked(const std::string& keyName) const;
    bool isUnlockedById(int32_t id) const;
    // Whether the kitchen sets out a container for it; "none" and the generic sauce always count.
    bool isOwned(int32_t id) const;
    // Whether it may be ordered and used now (garden stock, season and ownership).
    bool isAvailable(int32_t id) const;
    // Available now, or once harvested or given by the pizza pass.
    bool hasEverHad(int32_t id) const;
    // Makes the topping the player's, runs its story step and updates the toppings achievement.
    void unlock(int32_t id) const;
    // Toppings the player has (sauces, cheese, the doughs and tier 99+ left out), for the achievement.
    int32_t countOwned() const;
    // The topping-skin decoration chosen for a topping (0: its own look). The profile keeps it by the topping's
    // code, so a topping the catalogue does not know has none (reads 0, stores nothing).
    int32_t itemSkinId(int32_t toppingId) const;
    void setItemSkinId(int32_t toppingId, int32_t skinId, WriteMode writeMode) const;
    // The sauce in slot 1 or 2 as a topping id (30: none). A slot still holding an old numeric id is
    // converted and stored as a code from then on.
    int32_t sauceSlot(int32_t slot) const;
    // Stores the topping's code; a topping the catalogue does not know is not stored.
    void setSauceSlot(int32_t slot, int32_t toppingId) const;

private:
    // The story moves on when the player buys the topping a chapter is waiting for.
    void applyStoryStep(int32_t id) const;

    const GameManager& catalogue_;
    PlayerProfile& profile_;
};
