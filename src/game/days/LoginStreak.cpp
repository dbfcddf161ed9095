// The login streak and its streak-break histories.
#include "game/days/LoginStreak.h"

#include <cstdint>
#include <string>

#include "core/CalendarDates.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "core/SystemInfoUtils.h"
#include "game/achievements/AchievementSystem.h"

namespace loginstreak_detail {

// A login counts as the next day of a streak up to this many days after the last one (a date a year back
// reads as no day at all).
constexpr int kLongestLoginGap = 363;
// The streak-break histories keep slots -1 to 5.
constexpr int kHistorySlots = 5;

}  // namespace loginstreak_detail

bool LoginStreak::update() const {
    namespace d = loginstreak_detail;
    PlayerProfile* profile = &profile_;
    const uint32_t now = getServerTime();
    const std::string today = formatMonthDay(now);
    const std::string lastDate = profile->getLastPlayedDateOffline();
    if (lastDate.empty()) {
        profile->setCurrentLoginStreak(1);
        profile->setLastPlayedDateOffline(today);
        AchievementSystem::getInstance()->setStat(1, true, "login_streak");
        AchievementSystem::getInstance()->addStat(1, true, "days_in_game");
        return true;
    }
    const int gap = getDaysSinceDate(lastDate, now);
    if (gap < 1 || gap > d::kLongestLoginGap) return false;

    profile->setLoginStreakPreBreakAchievement(0, profile->getLoginStreakPreBreakAchievement(-1));
    profile->setLoginStreakPreBreakAchievement(-1, now);
    const uint32_t oldStreak = profile->getCurrentLoginStreak();
    const uint32_t streak = gap == 1 ? oldStreak + 1 : 1;
    if (gap != 1 || oldStreak == 0) {
        profile->setLoginStreakPostBreak(0, now);
        for (int slot = d::kHistorySlots; slot >= 1; --slot) {
            profile->setLoginStreakPostBreak(slot, profile->getLoginStreakPostBreak(slot - 1));
            profile->setLoginStreakPreBreakIntro(slot, profile->getLoginStreakPreBreakIntro(slot - 1));
            profile->setLoginStreakPreBreakNews(slot, profile->getLoginStreakPreBreakNews(slot - 1));
            profile->setLoginStreakPreBreakAchievement(slot, profile->getLoginStreakPreBreakAchievement(slot - 1));
        }
    }
    if (oldStreak > 3 && gap > 1) profile->setLastLoginStreak(oldStreak);
    profile->setCurrentLoginStreak(streak);
    profile->setLastPlayedDateOffline(today);
    AchievementSystem::getInstance()->setStat(streak, true, "login_streak");
    AchievementSystem::getInstance()->addStat(1, true, "days_in_game");
    return true;
}
