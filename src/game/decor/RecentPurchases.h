#pragma once
// What the shop's recent purchases mean for the counter's morning: whether a big decoration was bought since the
// tablet was (the tablet's own delivery brought everything bought before it), so the delivery man comes with it.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace recent_purchases {

// The items in the order they were bought: "D" decorations and "U" upgrades by id; `decorSize` gives a
// decoration's size class (2 is big).
bool hasBigDecorSinceTablet(const std::vector<std::pair<std::string, int32_t>>& items,
                            const std::function<int(int32_t)>& decorSize);

}  // namespace recent_purchases
