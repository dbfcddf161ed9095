// Whether the shop's recent purchases bring the delivery man: a big decoration bought since the tablet was.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/decor/RecentPurchases.h"

namespace {

TEST(RecentPurchasesTest, ABigDecorationBoughtSinceTheTabletIsForTheDeliveryMan) {
    constexpr int kJukebox = 44;    // big
    constexpr int kPizzaBoard = 1;  // small
    constexpr int kTablet = 24;
    const std::map<int32_t, int> sizes = {{kJukebox, 2}, {kPizzaBoard, 1}};
    // Ids outside the map get size 0, so neither the tablet nor upgrade 3 can pass for a big
    // decoration by its size.
    const auto sizeOf = [&sizes](int32_t id) {
        const auto found = sizes.find(id);
        return found == sizes.end() ? 0 : found->second;
    };
    const struct {
        const char* what;
        // Each purchase is a tag and an id. Decorations and upgrades are told apart by the tag
        // alone: 44 under D is the jukebox, while 44 under U is some upgrade and does not count.
        std::vector<std::pair<std::string, int32_t>> bought;
        bool big;
    } cases[] = {
        {"nothing bought", {}, false},
        {"a small one", {{"D", kPizzaBoard}}, false},
        {"a big one", {{"D", kPizzaBoard}, {"D", kJukebox}}, true},
        {"the tablet after it", {{"D", kJukebox}, {"U", kTablet}}, false},
        {"the tablet first ends the walk", {{"U", kTablet}, {"D", kJukebox}}, false},
        {"another upgrade does not", {{"D", kJukebox}, {"U", 3}}, true},
        {"an upgrade with a big decoration's id is no decoration", {{"U", kJukebox}}, false},
    };
    // Size 2 is enough to count as big and size 1 is not, so the board alone brings nobody.
    for (const auto& c : cases) EXPECT_EQ(recent_purchases::hasBigDecorSinceTablet(c.bought, sizeOf), c.big) << c.what;
}

}  // namespace
