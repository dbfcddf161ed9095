#pragma once
// What picking one ripe slot books in the player's progress, apart from the pictures the garden plays: the
// harvest counters (the shop's own, the events' task and the farmer's quest while it runs), the crop into its
// topping stock (what does not fit is lost), the Green Thumb counter and its fertiliser, the harvest statistic,
// the crop's own mark (the first garlic, the chapter-5 harvest counts) and the story milestones that follow.
// The garden's bed close-up calls it when the player picks a slot; the story's walk test harvests through it too.
#include <cstdint>
#include <optional>

#include "core/GardenPlant.h"
#include "game/garden/GardenBedRules.h"

namespace garden_harvest {

// The events' task that counts harvests.
constexpr int32_t kHarvestTask = 11;

struct Booked {
    int32_t yield = 0;
    std::optional<int32_t> topping;  // the crop's topping; none for a crop the topping table does not know
    bool greenThumbOwned = false;
    garden_bed::HarvestOutcome outcome;
};

// Books the harvest of a grown, planted slot. The caller empties the slot and stores the beds.
Booked book(const GardenPlant& plant);

}  // namespace garden_harvest
