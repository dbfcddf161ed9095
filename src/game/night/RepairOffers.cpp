/*
 * Turns the names of due repairs into rows ready to show, by joining a fixed list of labels with
 * the repairs table. The fixed list drives the loop, so it sets the order, and a name repeated
 * among the due ones still yields one offer.
 */
#include "game/night/RepairOffers.h"

#include <algorithm>

namespace repair_offers_detail {

struct Listed {
    const char* name;
    const char* title;
    const char* comment;
};

// Each name has to equal both the due name and the name of the table row, or the repair drops out
// of the result.
constexpr Listed kListed[] = {
    {"OvenRepair", "Oven Repair", "Button label to purchase the oven repair item"},
    {"LocksRepair", "Locks Repair", "Button label to purchase the locks repair item"},
    {"BugSpray", "Bug Spray", "Button label to purchase the bug spray maintenance item"},
    {"WarmerRepair", "Warmer Repair", "Button label to purchase the warmer repair item"},
    {"WindowWash", "Window Wash", "Button label to purchase the poster removal item"},
};

}  // namespace repair_offers_detail

namespace repair_offers {

std::vector<Offer> offersFor(const std::vector<std::string>& due, const std::vector<RepairItem>& table) {
    std::vector<Offer> offers;
    for (const repair_offers_detail::Listed& listed : repair_offers_detail::kListed) {
        if (std::find(due.begin(), due.end(), listed.name) == due.end()) continue;
        const auto row = std::find_if(table.begin(), table.end(),
                                      [&listed](const RepairItem& item) { return item.name == listed.name; });
        if (row == table.end()) continue;
        offers.push_back(Offer{listed.name, listed.title, listed.comment, row->price, row->picture});
    }
    return offers;
}

}  // namespace repair_offers
