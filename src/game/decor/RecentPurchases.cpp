#include "game/decor/RecentPurchases.h"

namespace recent_purchases {

namespace {
// The tablet is upgrade 24; what was bought before it came with it.
constexpr int32_t kTabletUpgrade = 24;
constexpr int kBigDecor = 2;
}  // namespace

bool hasBigDecorSinceTablet(const std::vector<std::pair<std::string, int32_t>>& items,
                            const std::function<int(int32_t)>& decorSize) {
    bool big = false;
    for (const auto& [kind, id] : items) {
        if (kind == "U" && id == kTabletUpgrade) return false;
        if (kind == "D" && decorSize(id) == kBigDecor) big = true;
    }
    return big;
}

}  // namespace recent_purchases
