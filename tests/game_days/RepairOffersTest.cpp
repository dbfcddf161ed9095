// The repairs the night shop lists: the list's own order whatever order they fall due in, their fixed prices, and
// the window wash priced by the repairs table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/night/RepairOffers.h"

namespace {

TEST(RepairOffers, DueRepairsKeepTheListsOrderAndPrices) {
    const std::vector<repair_offers::Offer> offers =
        repair_offers::offersFor({"WindowWash", "BugSpray", "Mystery", "OvenRepair"});
    ASSERT_EQ(offers.size(), 3u);
    EXPECT_STREQ(offers[0].name, "OvenRepair");
    EXPECT_EQ(offers[0].funds, 2000);
    EXPECT_FALSE(offers[0].fromTable);
    EXPECT_STREQ(offers[1].name, "BugSpray");
    EXPECT_EQ(offers[1].funds, 1500);
    EXPECT_STREQ(offers[2].name, "WindowWash");
    EXPECT_TRUE(offers[2].fromTable);
    EXPECT_TRUE(repair_offers::offersFor({}).empty());
}

}  // namespace
