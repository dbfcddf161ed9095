#pragma once
// What the calm counter sets right as it opens, as the day's counter does on its mornings: a save from an
// older version may lack toppings the story has given since, the stacked counter that comes with chicken, or
// the tablet that the second day brings. ZenCounterLayer calls it once while it builds.
#include <cstdint>

class GameManager;
class PlayerProfile;

class CalmCounterOpening {
public:
    // Chicken, the topping that brings the stacked counter along.
    static constexpr int32_t kChicken = 17;

    static void repairOlderSave(GameManager& manager, PlayerProfile& profile, uint32_t day);
};
