/*
 * Answers through a chain of tests in which the first failure ends with false. It only reads the
 * profile and the settings, so asking does not mark the introduction as seen.
 */
#include "game/events/ThreeDayIntro.h"

#include "core/CalendarDates.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"

namespace three_day_intro {

namespace {
constexpr int kFirstIntroDay = 2;
constexpr int kLastIntroDay = 6;
constexpr const char* kThreeDayEventId = "3Day_1";
constexpr const char* kIntroSeenKey = "3d_event_has_seen";
// The decorations that mean the event was played before.
constexpr int kRewardDecorations[] = {350, 351};
}  // namespace

bool isDue(int day, const PlayerProfile& profile, const RemoteConfig& config) {
    if (day < kFirstIntroDay || day > kLastIntroDay) return false;
    if (profile.getBool(kIntroSeenKey, false)) return false;
    // Only this one event id blocks the introduction; a different stored id passes.
    if (profile.getThreeDayEventId() == kThreeDayEventId) return false;
    if (!isTodayInDateWindow(config.getString("3D_EVENT_NEW_START_DATE"), config.getString("3D_EVENT_NEW_END_DATE")))
        return false;
    if (!config.getBool("3D_EVENT_NEW_ENABLED")) return false;
    // Owning either one of the decorations is enough to refuse.
    for (int decoration : kRewardDecorations)
        if (profile.isDecorUnlocked(decoration)) return false;
    return true;
}

}  // namespace three_day_intro
