#pragma once
// The badge on the gem meter's add button that marks a store sale the player has not looked at yet: the pie-day
// sale while it runs, else the summer items from day 3. Pressing the meter marks the running sale as seen.
#include <string>

class PlayerProfile;
class SeasonCalendar;

namespace gem_sale_badge {

// The flag that remembers the running sale was seen; empty when no sale runs.
std::string seenKey(const SeasonCalendar& seasons);
// Whether the badge shows on `day`.
bool shows(const SeasonCalendar& seasons, const PlayerProfile& profile, int day);

}  // namespace gem_sale_badge
