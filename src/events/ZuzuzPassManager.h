#pragma once
// The pizza pass: its seasons, which of them runs now, and what it grants. One instance, made on first use.
//
// No season is loaded, so none runs; the truffle test answers from the player's ownership alone.
// stand-in: the events work completes this class with the seasons and the rewards.
#include <cstdint>
#include <vector>

#include "core/ZuzuzPassSeason.h"

#include "engine/base/Singleton.h"

class ZuzuzPassManager : public engine::Singleton<ZuzuzPassManager> {
public:
    // Whether the truffle pass season runs now.
    bool isTruffleSeasonActive() const;
    // Whether the truffle may be bought in bulk (the argument is not consulted: the truffle is meant).
    bool canBulkPurchaseTopping(int32_t toppingId) const;
    // A copy of the pass's seasons (the quests' named conditions read them).
    std::vector<ZuzuzPassSeason> getSeasons() const { return seasons_; }

private:
    friend class engine::Singleton<ZuzuzPassManager>;
    ZuzuzPassManager() = default;
    // stand-in: the events work fills the seasons from "zuzuzPass.csv" and the remote configuration.
    std::vector<ZuzuzPassSeason> seasons_;
};
