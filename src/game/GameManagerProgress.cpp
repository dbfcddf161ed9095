// Small rules the scenes ask at the start, end and during a day: the closing hour, the day's receipt, the played
// time, the counter's scale and the special orders' score thresholds.
#include <string>

#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "core/ScreenHelpers.h"
#include "engine/base/NumberParsing.h"
#include "engine/services/Director.h"
#include "game/AchievementSystem.h"
#include "game/GameManager.h"

namespace gamemanager_progress_detail {

constexpr const char* kPlayedTimeStamp = "PLAYED_TIME_LAST_TIME_STAMP";
constexpr const char* kPlayedTimeTotal = "PLAYED_TIME_TOTAL";

// A stored time in seconds; `fallback` when the key holds none.
uint32_t readSeconds(const PlayerProfile& profile, const char* key, uint32_t fallback) {
    uint32_t value = 0;
    return engine::parseIntegerStrict(profile.getString(key, std::string()), value) ? value : fallback;
}

}  // namespace gamemanager_progress_detail

int32_t GameManager::getClosingHour() const { return isUpgradeActive("LongerDays") ? 10 : 9; }

void GameManager::resetDayStats() { dayLedger_.startDay(); }

void GameManager::updatePlayedTime(bool report) {
    namespace d = gamemanager_progress_detail;
    PlayerProfile* profile = PlayerProfile::getInstance();
    const uint32_t now = getServerTime();
    const uint32_t last = d::readSeconds(*profile, d::kPlayedTimeStamp, now);
    // A clock set back adds nothing.
    const uint32_t total = d::readSeconds(*profile, d::kPlayedTimeTotal, 0) + (now > last ? now - last : 0);
    profile->setUInt(d::kPlayedTimeStamp, now, true);
    profile->setUInt(d::kPlayedTimeTotal, total, true);
    profile->save();
    if (report) AchievementSystem::getInstance()->setStat(total / 3600, true, "played_hours");
}

float GameManager::getCounterScale() const {
    if (isLargeScreen() && isUpgradeActive("StackedCounter")) return 1.0f;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    if (window.height <= 0.0f) return 1.0f;
    // The counter is laid out for a 13:6 window; squarer windows shrink it.
    return 1.0f - (2.1666667f - window.width / window.height) * 0.3f / 0.8333334f;
}

int32_t GameManager::getSpecialScoreReference(int level, bool /*variant*/) {
    switch (level) {
    case 1:
    case 2: return 92;
    case 3: return 80;
    default: return 0;
    }
}
