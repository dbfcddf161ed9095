// The repairs the night shop lists: the list's own order whatever order they fall due in, each priced and drawn
// by its row of the repairs table (the row buying it charges), and left out when the table has no such row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/night/RepairOffers.h"

namespace {

RepairItem row(const std::string& name, Price price, const std::string& picture) {
    RepairItem item;
    item.name = name;
    item.price = std::move(price);
    item.picture = picture;
    return item;
}

TEST(RepairOffers, DueRepairsKeepTheListsOrderAndTakeTheTablesPriceAndIcon) {
    const std::vector<RepairItem> table = {
        row("WindowWash", Price{{Price::kGems, 10}}, "repair_window"),
        row("OvenRepair", Price{{Price::kFunds, 2500}}, "oven_icon_b"),
        row("BugSpray", Price{{Price::kFunds, 900}}, "bugs_icon_b"),
        row("LocksRepair", Price{{Price::kFunds, 3000}}, "upgrade_locks"),
    };
    const std::vector<repair_offers::Offer> offers =
        repair_offers::offersFor({"WindowWash", "BugSpray", "Mystery", "OvenRepair"}, table);
    ASSERT_EQ(offers.size(), 3u);
    EXPECT_EQ(offers[0].name, "OvenRepair");
    EXPECT_EQ(offers[0].price, (Price{{Price::kFunds, 2500}}));
    EXPECT_EQ(offers[0].icon, "oven_icon_b");
    EXPECT_STREQ(offers[0].title, "Oven Repair");
    EXPECT_EQ(offers[1].name, "BugSpray");
    EXPECT_EQ(offers[1].price, (Price{{Price::kFunds, 900}}));
    EXPECT_EQ(offers[2].name, "WindowWash");
    EXPECT_EQ(offers[2].price, (Price{{Price::kGems, 10}}));
    EXPECT_EQ(offers[2].icon, "repair_window");
    EXPECT_TRUE(repair_offers::offersFor({}, table).empty());
}

TEST(RepairOffers, ARepairWithoutATableRowIsNotOffered) {
    const std::vector<RepairItem> table = {row("OvenRepair", Price{{Price::kFunds, 2000}}, "upgrade_ovenfix")};
    const std::vector<repair_offers::Offer> offers = repair_offers::offersFor({"WarmerRepair", "OvenRepair"}, table);
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers[0].name, "OvenRepair");
    EXPECT_TRUE(repair_offers::offersFor({"OvenRepair"}, {}).empty());
}

}  // namespace
