#pragma once
// The player's way through one pizza-pass season: which levels the tokens reach, the span of the bar to the
// next level, claiming a level's reward on either track, and buying the tokens that are missing to the next
// level with gems. The pass screen makes one for the season it copied when it opened; the tokens and the
// claimed marks live in the player profile, so a reload finds them.
//
// Crediting a reward is the caller's (the reward code lives with the screens): it hands in a function that
// credits one level's reward. A claim writes its mark first and saves after the credit, so a crash in
// between can never pay the same level twice; a purchase saves at once.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/DecorItemInfo.h"
#include "core/ZuzuzPassSeason.h"

class ZuzuzPassProgress {
public:
    // Credits the reward of `level` (the season's topping for a story reward); true when something was given.
    using Grant = std::function<bool(const ZuzuzPassLevel& level, const std::string& toppingCode)>;

    // A level's progress costs this many gems per missing token.
    static constexpr int32_t kGemsPerToken = 4;

    enum class Track { Free, Chef };

    // The bar above the tracks: tokens gathered since the previous level out of the tokens between it and the
    // next one; `full` once every level is reached.
    struct Span {
        int32_t done = 0;
        int32_t needed = 0;
        bool full = false;
    };
    // What buying progress offers: the tokens missing to the next level and their price. Nothing is offered
    // once every level is reached.
    struct Offer {
        bool offered = false;
        int32_t missingTokens = 0;
        int32_t gemPrice = 0;
    };
    enum class Purchase { Bought, NotEnoughGems, NothingToBuy };

    ZuzuzPassProgress(ZuzuzPassSeason season, Grant grant);

    const ZuzuzPassSeason& season() const { return season_; }
    int32_t levelCount() const;
    // The stored tokens with the pass's bonus, as every comparison and display counts them.
    int32_t effectiveTokens() const;
    // The first level whose threshold the tokens have not reached; the last level once all are reached; -1
    // for a season without levels.
    int32_t currentLevelIndex() const;
    bool isReached(int32_t level) const;
    bool isClaimed(Track track, int32_t level) const;
    // Reached and not yet claimed on that track.
    bool isClaimable(Track track, int32_t level) const;
    bool hasClaimable() const;
    bool isPastLastLevel() const;
    // Level 0's span starts at no tokens.
    Span span() const;
    Offer offer() const;

    // Claims one level's reward: false (and nothing changes) when the level is not reached, already claimed or
    // not in the season.
    bool claim(Track track, int32_t level);
    // Claims every claimable level, free before chef at each level; the number of rewards claimed.
    int claimAll();
    // Buys the missing tokens of the next level; saved at once.
    Purchase buyNextLevel();

    // Why a won decoration cannot be used yet: the "item_required" line naming what is missing, or empty when
    // it can be put to use now.
    static std::string activationBlocker(const DecorItemInfo& item);

private:
    const std::vector<ZuzuzPassLevel>& levels(Track track) const;
    std::vector<bool> claimedBits(Track track) const;

    ZuzuzPassSeason season_;
    Grant grant_;
};
