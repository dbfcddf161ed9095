#pragma once
#include <cstdint>

// The option bits a scene passes at creation. Bits not named here are never read.
struct KitchenOptions {
    enum Bit : int {
        NoWarmer = 0,              // neither the warmer's sheet nor the warmer
        NoEggplant = 1,            // no container for topping 14
        OnlyGivenToppings = 2,     // only the creation set gets containers; positions are not saved
        NoDough = 3,               // no dough container, no dough balls
        NoToppingsFrom14 = 4,      // no containers for ids 14 and above
        NoToppingsFrom18 = 5,      // no containers for ids 18 and above (when created, not counted)
        VintageOven = 6,           // "oven_vintage", its booster frames, meter always full
        FastOven = 7,              // the fast bake time
        NoAutoCutter = 8,          // no automatic cutter even with the upgrade
        NoToppingBuddies = 9,      // every topping by hand
        ContainerNames = 10,       // a container shows its name when it opens on selection
        HalloweenContainers = 11,  // every container is a "halloween_tray"
        NoStockBars = 12,          // no stock bars on containers
        NoBooster = 13,            // no speed timer or oven button; meter always full
        IgnoreOvenCondition = 14,  // meter shows 100; repairs do not matter
        OvenSkin467 = 15,          // oven skin is item 467 instead of the player's
        FullToppingGuide = 16,     // every pizza shows the full topping guide
        UnlockedToppings = 17,     // containers follow the unlocked toppings, not today's
        FreezerOven = 18,          // "oven_freezer"; pizzas entering the oven freeze
        KehShop = 19,              // chapter-5 shop: laser cutter, decor, fixed equipment
        SealCutscene = 20,         // a well-rated pizza on the boxing table starts the seal cutscene
        NoTrashCan = 21,           // no trash can
    };
    uint32_t bits = 0;

    constexpr KitchenOptions(uint32_t mask = 0) : bits(mask) {}  // NOLINT: a mask converts freely
    constexpr bool has(int bit) const { return (bits >> bit) & 1u; }
    constexpr KitchenOptions with(int bit) const { return KitchenOptions(bits | (1u << bit)); }
};
