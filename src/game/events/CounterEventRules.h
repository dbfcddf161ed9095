#pragma once
// The scene-free rules of the counter's event column: whether the three-day event's button still belongs on
// the counter, whether one of its tasks has a reward waiting (its badge), the farmer's basket on the garden
// button, and the egg count on the egg hunt's button. CounterEventButtonLayer's builders ask these.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/ThreeDayEventTask.h"

namespace counter_event_rules {

// The three-day event lasts three days from its start.
constexpr int64_t kThreeDaySeconds = 259200;
constexpr int32_t kThreeDayFirstDay = 2;
// The farmer's quest asks for twelve baskets.
constexpr int32_t kFarmerBaskets = 12;
// The day's egg hunt has five eggs.
constexpr int32_t kEggsPerDay = 5;

// True while the event started on `start` (server seconds) is under three days old at `now`; a start in the
// future does not count.
bool isThreeDayEventRunning(int32_t day, int64_t now, int64_t start);

// True when some task of `taskIds` has a reward the player can take: a level whose threshold the progress
// reached and whose claim flag is clear, or the last reward once the goal is reached.
bool hasClaimableThreeDayReward(const std::map<int32_t, ThreeDayEventTask>& tasks, const std::vector<int32_t>& taskIds,
                                const std::function<int32_t(int32_t task)>& progressOf,
                                const std::function<std::vector<bool>(int32_t group, int32_t count)>& claimedOf);

// The farmer's basket on the garden button: how many of the twelve are brought, and its "n/12" text.
struct FarmerBar {
    int32_t brought = 0;
    float fill = 0.0f;  // 0..1
    std::string text;
};
FarmerBar farmerBar(int32_t amount);

// The egg hunt button's count: the eggs found today out of five.
std::string eggCountText(int32_t claimableEggs);

}  // namespace counter_event_rules
