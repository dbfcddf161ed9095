/*
 * Works through the rewards in the order given; one whose code and place map to an item gets it
 * equipped, the emblem unlocked and made active, and its place noted.
 */
#include "game/events/TimeAttackRankRewards.h"

#include "core/PlayerProfile.h"
#include "game/decor/DecorManager.h"
#include "game/events/TimeAttackBoards.h"

std::vector<int32_t> TimeAttackRankRewards::apply(const std::vector<ServerAPI::RankReward>& rewards) {
    std::vector<int32_t> places;
    PlayerProfile* profile = PlayerProfile::getInstance();
    for (const ServerAPI::RankReward& reward : rewards) {
        const int32_t item = TimeAttackBoards::rankRewardItem(reward.code, reward.rank);
        if (item == 0) continue;
        DecorManager::getInstance()->equipItem(item);
        profile->unlockEmblem(int(TimeAttackBoards::kRankRewardEmblem));
        profile->setActiveTrophyEmblem(TimeAttackBoards::kRankRewardEmblem);
        places.push_back(reward.rank);
    }
    // One save covers the whole batch, and a batch that gave nothing writes nothing.
    if (!places.empty()) profile->save();
    return places;
}
