/*
 * Keeps one clamped level in memory and in the profile: the constructor loads it, adjustAfterDay
 * moves it through setLevel, and getStrength turns it into a factor from 0 to 1.
 */
#include "game/DynamicDifficultySystem.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>

#include "core/PlayerProfile.h"
#include "game/GameManager.h"

namespace dynamicdifficulty_detail {
constexpr const char* kKey = "difficulty";
constexpr int32_t kBadDayStep = -20;
constexpr int32_t kGoodDayStep = 10;
}  // namespace dynamicdifficulty_detail

DynamicDifficultySystem::DynamicDifficultySystem() {
    if (GameManager::getInstance()->getDay() < kFirstDay) return;
    // Read as text: the key is unsigned, and a damaged or hand-edited value must not turn into a wild level.
    const std::string stored = PlayerProfile::getInstance()->getString(dynamicdifficulty_detail::kKey, "0");
    const int64_t value = std::atoll(stored.c_str());
    level_ = static_cast<int32_t>(std::clamp<int64_t>(value, kMinLevel, kMaxLevel));
}

void DynamicDifficultySystem::setLevel(int32_t level) {
    level_ = std::clamp(level, kMinLevel, kMaxLevel);
    PlayerProfile::getInstance()->setDifficulty(static_cast<uint32_t>(level_));
}

void DynamicDifficultySystem::adjustAfterDay(int32_t netTotal) {
    namespace d = dynamicdifficulty_detail;
    if (GameManager::getInstance()->getDay() < kFirstDay) return;
    // Both limits are exclusive: a total of exactly 500 or 2000 changes nothing. Near the ends
    // setLevel clamps, so level 10 drops to 0 and 95 rises to 100.
    if (netTotal < kBadDayTotal) setLevel(level_ + d::kBadDayStep);
    else if (netTotal > kGoodDayTotal) setLevel(level_ + d::kGoodDayStep);
}

float DynamicDifficultySystem::getStrength() const {
    // Level 50 gives sin(pi / 4), about 0.71, well over half strength.
    return std::sin(static_cast<float>(level_) * 0.01f * std::numbers::pi_v<float> / 2.0f);
}
