#pragma once
// The order in which the delivery man's box puts the recent purchases into the shop, worked out from the
// profile's purchase list and the shop catalogue before anything moves on screen.
//
// The list may come from a cloud save, so it is read with suspicion: only so many entries are looked at, a
// decoration must be a shop item of the catalogue, the only upgrade that arrives by box is the tablet, and
// anything else is skipped (and said once). Of several decorations for the same slot only the last bought one
// comes; table pieces come after everything else, so they land on tables already standing.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/DecorItemInfo.h"

struct DeliveryStep {
    bool tablet = false;  // the tablet itself (the "MyPad" upgrade), else `item`
    DecorItemInfo item;
};

class DeliveryPlan {
public:
    // Entries past this many are left in the box (a real list holds a handful).
    static constexpr size_t kMaxEntries = 64;
    // The upgrade number of the tablet.
    static constexpr int32_t kTabletUpgrade = 24;

    // `purchases`: (kind letter, id) pairs in purchase order; `shopItems`: the catalogue's "0_SHOP_ITEM" rows.
    static std::vector<DeliveryStep> plan(const std::vector<std::pair<std::string, int32_t>>& purchases,
                                          const std::vector<DecorItemInfo>& shopItems);
};
