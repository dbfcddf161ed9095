// A topping the kitchen uses comes out of the counted stock, one unit a time, while there is any; a topping that
// is not stock-limited, or whose stock is empty, is paid for instead. The profile is a separate one in memory.
#include <gtest/gtest.h>

#include "core/PlayerProfile.h"
#include "game/ToppingStock.h"
#include "support/FreshSingletons.h"

namespace {

TEST(ToppingStockTakeTest, OneUnitComesOutWhileThereIsStockOfALimitedTopping) {
    test_support::FreshSingletons fresh;
    ASSERT_TRUE(fresh.begin("stock-take"));
    PlayerProfile::Separate profile = PlayerProfile::makeSeparate();
    profile->useMemoryStorage();
    constexpr int32_t kGarlic = 18;
    ToppingStock* stock = ToppingStock::getInstance();
    stock->setAmount(*profile, kGarlic, 2);
    EXPECT_FALSE(stock->takeOne(*profile, kGarlic, false)) << "not stock-limited: paid for, the stock kept";
    EXPECT_EQ(ToppingStock::amount(*profile, kGarlic), 2);
    EXPECT_TRUE(stock->takeOne(*profile, kGarlic, true));
    EXPECT_TRUE(stock->takeOne(*profile, kGarlic, true));
    EXPECT_EQ(ToppingStock::amount(*profile, kGarlic), 0);
    EXPECT_FALSE(stock->takeOne(*profile, kGarlic, true)) << "an empty stock is paid for";
    EXPECT_EQ(ToppingStock::amount(*profile, kGarlic), 0);
}

}  // namespace
