#pragma once
// The repairs the night shop lists, in the list's order: each with its title (and the translator's note), its
// price in funds and its icon. The window wash is the one repair whose price and icon come from the repairs
// table; the others are fixed here.
#include <cstdint>
#include <string>
#include <vector>

namespace repair_offers {

struct Offer {
    const char* name;
    const char* title;
    const char* comment;
    int32_t funds;
    const char* icon;
    // The price and icon are the repairs table's row of that name.
    bool fromTable;
};

// The offers for the repairs due (names as DecorListRules::dueRepairs gives them), in the list's order whatever
// the order of `due`; names that are no repair of the list are left out.
std::vector<Offer> offersFor(const std::vector<std::string>& due);

}  // namespace repair_offers
