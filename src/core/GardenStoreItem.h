#pragma once
// One row of "gardenPrepStoreItems.csv": an offer of the garden shop, a seed bag or a single item. The
// shop draws its offers by `weight`, leaving out rows marked "ad" or "store".
#include <cstdint>
#include <string>

struct GardenStoreItem {
    int32_t id = 0;
    std::string name;       // the shop limits repeats of a name
    std::string label;      // column 2 filled with `amount`
    std::string text3;      // the offer's picture
    std::string adMark;     // "ad": not in the random draw
    int32_t number5 = 0;    // the price in funds
    std::string storeMark;  // "store": not in the random draw
    std::string itemKind;   // "seed" or "Item"
    std::string plantName;  // seeds: the plant's name in the plant table
    int32_t weight = 0;     // 0 keeps it out of the draw
    int32_t amount = 0;
};
