#pragma once
// Whether the morning's counter introduces the three-day event: on days 2 to 6, while it is switched on remotely
// and today lies in its dates, to a player who has not seen the introduction, is not playing the event and owns
// none of its reward decorations.
class PlayerProfile;
class RemoteConfig;

namespace three_day_intro {

bool isDue(int day, const PlayerProfile& profile, const RemoteConfig& config);

}  // namespace three_day_intro
