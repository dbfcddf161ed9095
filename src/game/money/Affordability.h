#pragma once
// Whether the player can pay a price: the funds or gems of the profile against the price's amounts. A plain
// object over the profile; what pays is the Wallet or the DayLedger.
#include <cstdint>

class PlayerProfile;
struct Price;

class Affordability {
public:
    explicit Affordability(const PlayerProfile& profile) : profile_(profile) {}

    // Whether the player has the first funds (or gems) amount of the price; true when it has none.
    bool canAffordFunds(const Price& prices) const;
    bool canAffordGems(const Price& prices) const;
    bool hasEnoughGems(int32_t amount) const;

private:
    const PlayerProfile& profile_;
};
