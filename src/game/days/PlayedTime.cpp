// The played time, added up from the stored time stamp.
#include "game/days/PlayedTime.h"

#include <cstdint>
#include <string>

#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "engine/base/NumberParsing.h"
#include "game/achievements/AchievementSystem.h"

namespace playedtime_detail {

constexpr const char* kPlayedTimeStamp = "PLAYED_TIME_LAST_TIME_STAMP";
constexpr const char* kPlayedTimeTotal = "PLAYED_TIME_TOTAL";

// A stored time in seconds; `fallback` when the key holds none.
uint32_t readSeconds(const PlayerProfile& profile, const char* key, uint32_t fallback) {
    uint32_t value = 0;
    return engine::parseIntegerStrict(profile.getString(key, std::string()), value) ? value : fallback;
}

}  // namespace playedtime_detail

void PlayedTime::update(bool report) const {
    namespace d = playedtime_detail;
    const uint32_t now = getServerTime();
    const uint32_t last = d::readSeconds(profile_, d::kPlayedTimeStamp, now);
    // A clock set back adds nothing.
    const uint32_t total = d::readSeconds(profile_, d::kPlayedTimeTotal, 0) + (now > last ? now - last : 0);
    profile_.setUInt(d::kPlayedTimeStamp, now, true);
    profile_.setUInt(d::kPlayedTimeTotal, total, true);
    profile_.save();
    if (report) AchievementSystem::getInstance()->setStat(total / 3600, true, "played_hours");
}
