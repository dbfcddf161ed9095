#pragma once
// The repairs the night shop lists, in the list's order: each with its title (and the translator's note), and
// the price and icon of its row in the repairs table, the same row buying it charges.
#include <string>
#include <vector>

#include "core/Price.h"
#include "core/RepairItem.h"

namespace repair_offers {

struct Offer {
    std::string name;
    const char* title;
    const char* comment;
    Price price;
    std::string icon;
};

// The offers for the repairs due (names as DecorListRules::dueRepairs gives them), in the list's order whatever
// the order of `due`. Names that are no repair of the list, and repairs the table has no row for (they could
// not be bought), are left out.
std::vector<Offer> offersFor(const std::vector<std::string>& due, const std::vector<RepairItem>& table);

}  // namespace repair_offers
