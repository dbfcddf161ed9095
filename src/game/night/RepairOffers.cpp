#include "game/night/RepairOffers.h"

#include <algorithm>

namespace repair_offers_detail {

constexpr repair_offers::Offer kOffers[] = {
    {"OvenRepair", "Oven Repair", "Button label to purchase the oven repair item", 2000, "upgrade_ovenfix", false},
    {"LocksRepair", "Locks Repair", "Button label to purchase the locks repair item", 3000, "upgrade_locks", false},
    {"BugSpray", "Bug Spray", "Button label to purchase the bug spray maintenance item", 1500, "upgrade_bugs", false},
    {"WarmerRepair", "Warmer Repair", "Button label to purchase the warmer repair item", 3000, "upgrade_warmerfix",
     false},
    {"WindowWash", "Window Wash", "Button label to purchase the poster removal item", 0, "", true},
};

}  // namespace repair_offers_detail

namespace repair_offers {

std::vector<Offer> offersFor(const std::vector<std::string>& due) {
    std::vector<Offer> offers;
    for (const Offer& offer : repair_offers_detail::kOffers)
        if (std::find(due.begin(), due.end(), offer.name) != due.end()) offers.push_back(offer);
    return offers;
}

}  // namespace repair_offers
