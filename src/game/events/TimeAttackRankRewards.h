#pragma once
// What a claimed time-attack rank reward does: places 1 to 3 ("d341", "d342", "d343") put their trophy stand
// (shop items 341 to 343) on the counter, unlock emblem 1 and make it the stands' emblem. The title asks the
// server for the rewards, claims them and, once the claim is confirmed, applies them here and shows each place.
#include <cstdint>
#include <vector>

#include "game/net/ServerAPI.h"

class TimeAttackRankRewards {
public:
    // Applies the rewards of a confirmed claim (saved at once); returns the places to show, in order. Codes
    // that do not match their place give nothing.
    static std::vector<int32_t> apply(const std::vector<ServerAPI::RankReward>& rewards);
};
