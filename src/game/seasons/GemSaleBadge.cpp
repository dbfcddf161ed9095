/*
 * Chooses the profile flag of the running sale and shows the badge while such a flag is unset.
 * Both functions only read; setting the flag is left to the caller.
 */
#include "game/seasons/GemSaleBadge.h"

#include "core/PlayerProfile.h"
#include "game/seasons/SeasonCalendar.h"

namespace gem_sale_badge {

namespace {
constexpr const char* kPieDaySaleSeen = "HAS_SEEN_PIE_DAY_2022_SALE";
constexpr const char* kSummerItemsSeen = "HAS_SEEN_SUMMER_2022_IAP_ITEMS";
constexpr int kFirstSummerBadgeDay = 3;
}  // namespace

std::string seenKey(const SeasonCalendar& seasons) {
    if (seasons.isPieDay22Active()) return kPieDaySaleSeen;
    if (seasons.isSummer23Active()) return kSummerItemsSeen;
    return "";
}

bool shows(const SeasonCalendar& seasons, const PlayerProfile& profile, int day) {
    // This sale has no day limit, so its badge can show before day 3.
    if (seasons.isPieDay22Active() && !profile.getBool(kPieDaySaleSeen, false)) return true;
    return seasons.isSummer23Active() && !profile.getBool(kSummerItemsSeen, false) && day >= kFirstSummerBadgeDay;
}

}  // namespace gem_sale_badge
