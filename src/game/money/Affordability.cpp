// The price checks against the profile's funds and gems.
#include "game/money/Affordability.h"

#include "core/PlayerProfile.h"
#include "core/Price.h"

// Looks no further than the first funds entry, so later ones are neither added up nor checked;
// funds equal to the amount are enough.
bool Affordability::canAffordFunds(const Price& prices) const {
    for (const auto& [kind, amount] : prices)
        if (kind == Price::kFunds) return profile_.getFunds() >= amount;
    return true;
}

bool Affordability::canAffordGems(const Price& prices) const {
    for (const auto& [kind, amount] : prices)
        if (kind == Price::kGems) return profile_.getGems() >= amount;
    return true;
}

// A balance of exactly the amount passes.
bool Affordability::hasEnoughGems(int32_t amount) const { return profile_.getGems() >= amount; }
