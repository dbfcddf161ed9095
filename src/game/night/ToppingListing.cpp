/*
 * Answers whether a topping is listed through a chain of early returns in which the first matching
 * test decides. The order matters: special ids are settled before the unlock tier is looked at, so
 * their tier has no effect.
 */
#include "game/night/ToppingListing.h"

#include "core/PlayerProfile.h"

namespace topping_listing_detail {
constexpr int32_t kChapter4GardenToppings = 49;
constexpr int32_t kFirstStoryAppTopping = 14, kLastStoryAppTopping = 17;
}  // namespace topping_listing_detail

namespace topping_listing {

bool isPermitTopping(const ToppingInfo& topping) { return !topping.text10.empty() && !topping.text11.empty(); }

bool isListed(const ToppingInfo& topping, const PlayerProfile& profile, const Standing& standing) {
    namespace d = topping_listing_detail;
    const int32_t id = topping.id;
    if (id == ToppingInfo::kTomatoSauce || id == ToppingInfo::kCheese || id == ToppingInfo::kDough) return false;
    if (!topping.column12Off && !standing.unlocked) return false;  // hidden until the story hands it over
    if (id >= d::kFirstStoryAppTopping && id <= d::kLastStoryAppTopping)
        return profile.canUnlockTopping(topping.keyName);
    if (id >= ToppingInfo::kGarlic && id <= ToppingInfo::kJalapeno)
        return profile.getChapter4Progress() >= d::kChapter4GardenToppings;
    if (id == ToppingInfo::kTruffle) return standing.truffleOnThePass;
    // Matches step 5 exactly, and lets tier 1 through without the big counter.
    if (topping.unlockTier == 1 && profile.getChapter2Progress() == 5) return true;
    // Tier 0 passes for everyone, tier 1 needs the big counter, and tier 2 falls through to the
    // permit test.
    if (topping.unlockTier <= (standing.bigCounter ? 1 : 0)) return true;
    return isPermitTopping(topping) && standing.unlocked;
}

}  // namespace topping_listing
