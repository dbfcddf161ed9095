// What the oven booster offer's answers cost: funds when bought, nothing for the free offer, a coin when paid
// with one, and no boost for a coin the player lacks or an answer the offer does not give.
#include <gtest/gtest.h>

#include "game/orders/OvenBooster.h"

namespace {

TEST(OvenBooster, EachAnswerSettlesItsOwnWay) {
    const struct {
        const char* what;
        int choice;
        int coins;
        bool starts;
        int funds;
        bool coin;
        bool logged;
    } cases[] = {
        {"bought", oven_booster::kBuyWithFunds, 0, true, 700, false, true},
        {"free offer", oven_booster::kTakeFree, 0, true, 0, false, true},
        {"one coin", oven_booster::kSpendCoin, 1, true, 0, true, false},
        {"no coin", oven_booster::kSpendCoin, 0, false, 0, false, false},
        {"a debt of coins", oven_booster::kSpendCoin, -2, false, 0, false, false},
        {"offer closed", 0, 5, false, 0, false, false},
        {"unknown answer", 4, 5, false, 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto settled = oven_booster::settle(c.choice, c.coins);
        ASSERT_EQ(settled.has_value(), c.starts);
        if (!settled) continue;
        EXPECT_EQ(settled->funds, c.funds);
        EXPECT_EQ(settled->spendsCoin, c.coin);
        EXPECT_EQ(settled->logsPurchase, c.logged);
    }
    EXPECT_FLOAT_EQ(oven_booster::seconds(), 120.0f);
}

}  // namespace
