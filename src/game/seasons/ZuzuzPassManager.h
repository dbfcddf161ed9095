#pragma once
// The pizza pass: its seasons, which of them runs now, and the questions the rest of the game asks about it
// (is the pass on, is a reward waiting, may the truffle be bought in bulk). One instance, made on first use.
//
// The seasons come from the pass table ("zuzuzPass.csv", held by the table registry) and the remote
// configuration, which names up to two of them ("ZUZUZ_PASS_1_ID", "ZUZUZ_PASS_2_ID") with their switch and
// dates. loadSeasons() picks them up: the title scene calls it on every entry, the counter when a late
// configuration arrives. The player's tokens and claimed levels live in the profile and outlast seasons.
#include <cstdint>
#include <vector>

#include "core/ZuzuzPassSeason.h"
#include "engine/base/Ref.h"
#include "engine/base/Singleton.h"

class ZuzuzPassManager : public engine::Ref, public engine::Singleton<ZuzuzPassManager> {
public:
    // Only the truffle season switches the pass on for the rest of the game.
    static constexpr const char* kTruffleSeasonId = "truffle01";
    // Every comparison and display of the tokens counts this many on top of the stored count.
    static constexpr int32_t kTokenBonus = 100;
    // The day from which the truffle may be offered in bulk.
    static constexpr int32_t kFirstBulkTruffleDay = 7;
    // The counter shows the pass's button from this day on, like the tablet's.
    static constexpr int32_t kFirstButtonDay = 7;

    ~ZuzuzPassManager() override = default;

    // Rebuilds the configured seasons and the current one from the table and the remote configuration; the
    // current season's story content is switched on in the active profile storage (not saved here).
    void loadSeasons();
    // A copy of the current season; the default season when none is current.
    ZuzuzPassSeason getCurrentSeason() const;
    // A copy of the configured seasons, season 1 before season 2 (the named conditions read them).
    std::vector<ZuzuzPassSeason> getSeasons() const { return seasons_; }
    // Whether the truffle season is current, switched on and within its dates today (asked anew each call).
    bool isTruffleSeasonActive() const;
    // Whether the counter of this day shows the pass's button: the truffle season runs and the day is late enough.
    bool showsCounterButton(int32_t day) const;
    // Whether a reached level still has an unclaimed reward on either track.
    bool hasClaimableReward() const;
    // Whether the truffle may be bought in bulk (the argument is not consulted: the truffle is meant).
    bool canBulkPurchaseTopping(int32_t toppingId) const;
    // The stored tokens plus the bonus.
    int32_t getEffectiveTokens() const;

private:
    friend class engine::Singleton<ZuzuzPassManager>;
    ZuzuzPassManager() = default;

    const ZuzuzPassSeason* currentSeason() const;

    std::vector<ZuzuzPassSeason> seasons_;
    int32_t currentIndex_ = -1;
};
