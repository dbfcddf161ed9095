#include "game/orders/ServedOrderExtras.h"

#include <iterator>
#include <utility>

#include "core/GeneralUtils.h"
#include "core/PlayerProfile.h"

namespace served_order_extras_detail {

// The stewards' visits and their challenge names.
constexpr std::pair<const char*, const char*> kStewardChallenges[] = {
    {"steward_come1", "first"}, {"steward_come3", "basil"},   {"steward_come4", "pineapple"},
    {"steward_come5", "wheat"}, {"steward_come6", "anchovy"}, {"steward_come7", "pork"}};
// The bonus by the number of earlier tries.
constexpr int32_t kStewardBonus[] = {2000, 1000, 500};
constexpr int kEasterEggFromDay = 3;
// The dating couples' character numbers and their bit in "daters_flags".
constexpr std::pair<int, int> kDaterBits[] = {{118, 1}, {206, 2}, {207, 3}, {208, 4}};
// The tutorial visits and the funnel point each marks when its order is finished.
constexpr std::pair<const char*, int> kFinishedFunnel[] = {
    {"New D1 1st Customer", 13}, {"New D1 2nd Customer", 16}, {"New D1 3rd Customer", 19}, {"New D2 1st Customer", 33},
    {"New D2 2nd Customer", 36}, {"What Tutorial", 39},       {"New D2 4rd Customer", 42}, {"New D2 5th Customer", 45}};

}  // namespace served_order_extras_detail

int32_t ServedOrderExtras::stewardBonus(const PlayerProfile& profile, const std::string& dialogueId, bool okOrBetter) {
    namespace d = served_order_extras_detail;
    if (!okOrBetter) return 0;
    for (const auto& [dialogue, challenge] : d::kStewardChallenges) {
        if (dialogueId != dialogue) continue;
        const int32_t tries = profile.getStewardsTrials(challenge);
        return tries >= 0 && tries < int32_t(std::size(d::kStewardBonus)) ? d::kStewardBonus[tries] : 0;
    }
    return 0;
}

bool ServedOrderExtras::dropsEasterEgg(bool easterRunning, bool okOrBetter, int day) {
    // The draw comes before the day's check, as it always has, so later draws stay in step.
    return easterRunning && okOrBetter && randomInt(2) == 0 && day >= served_order_extras_detail::kEasterEggFromDay;
}

int ServedOrderExtras::datersBit(int visitNumber) {
    for (const auto& [number, bit] : served_order_extras_detail::kDaterBits)
        if (visitNumber == number) return bit;
    return 0;
}

std::optional<int> ServedOrderExtras::finishedFunnelPoint(const std::string& visitId) {
    for (const auto& [visit, point] : served_order_extras_detail::kFinishedFunnel)
        if (visitId == visit) return point;
    return std::nullopt;
}
