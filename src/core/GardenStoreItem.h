#pragma once
// One row of "gardenPrepStoreItems.csv": an offer of the garden shop, a seed bag or a single item. The
// seed sale draws its offers by `weight`, leaving out rows marked "store" and goods (not seeds) marked "ad";
// rows marked "regular" are the regular seed stock.
#include <cstdint>
#include <string>

struct GardenStoreItem {
    int32_t id = 0;
    std::string name;       // the shop limits repeats of a name
    std::string label;      // column 2 filled with `amount`
    std::string text3;      // the row's icon, drawn as "icons/" + text3
    std::string adMark;     // the currency: "gem", "ad" (paid by watching an advertisement), else funds
    int32_t number5 = 0;    // the price in the currency
    std::string storeMark;  // "store": not in the random draw; "regular": the regular stock
    std::string itemKind;   // "seed" or "Item"
    std::string plantName;  // seeds: the plant's name in the plant table
    int32_t weight = 0;     // 0 keeps it out of the draw
    std::string description;
    int32_t amount = 0;
};
