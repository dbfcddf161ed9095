/*
 * Resolves the purchases into entries that are either the tablet or a catalogue row, then notes
 * the last entry index of each slot, then copies the surviving entries out as steps. Entries keep
 * purchase order, so a higher index means a later purchase. The steps hold copies of the rows and
 * do not depend on the caller's catalogue afterwards.
 */
#include "decor/DeliveryPlan.h"

#include <algorithm>
#include <map>

#include "engine/base/Log.h"

std::vector<DeliveryStep> DeliveryPlan::plan(const std::vector<std::pair<std::string, int32_t>>& purchases,
                                             const std::vector<DecorItemInfo>& shopItems) {
    // The item pointer aims into shopItems and is null exactly when tablet is set.
    struct Entry {
        bool tablet = false;
        const DecorItemInfo* item = nullptr;
    };
    std::vector<Entry> entries;
    const size_t count = std::min(purchases.size(), kMaxEntries);
    if (purchases.size() > kMaxEntries)
        engine::logOnce("delivery_plan_long", "Delivery: only the first %zu of %zu purchases come in the box",
                        kMaxEntries, purchases.size());
    for (size_t i = 0; i < count; ++i) {
        const auto& [kind, id] = purchases[i];
        if (kind == "U" && id == kTabletUpgrade) {
            entries.push_back(Entry{true, nullptr});
            continue;
        }
        const DecorItemInfo* item = nullptr;
        if (kind == "D") {
            // The id is captured by initialiser because a structured binding cannot be captured
            // directly before C++20.
            const auto found = std::find_if(shopItems.begin(), shopItems.end(),
                                            [id = id](const DecorItemInfo& row) { return row.id == id; });
            if (found != shopItems.end()) item = &*found;
        }
        if (!item) {
            engine::logOnce("delivery_plan_skip", "Delivery: a purchase that is no shop item is left out");
            continue;
        }
        entries.push_back(Entry{false, item});
    }

    // Only the last decoration bought for a slot comes.
    std::map<std::string, size_t> lastForSlot;
    // Later indices overwrite earlier ones: if entries 0 and 2 share a slot, the map holds 2 and
    // the loop below drops entry 0.
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].item) lastForSlot[entries[i].item->slot] = i;

    std::vector<DeliveryStep> steps;
    std::vector<DeliveryStep> tablePieces;
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries[i];
        if (entry.tablet) {
            steps.push_back(DeliveryStep{true, DecorItemInfo()});
            continue;
        }
        if (lastForSlot[entry.item->slot] != i) continue;
        (entry.item->subType == "T_ITEM" ? tablePieces : steps).push_back(DeliveryStep{false, *entry.item});
    }
    steps.insert(steps.end(), tablePieces.begin(), tablePieces.end());
    return steps;
}
