// The garden stores as the night shop reads them through the rules: a store without a stock it can show has a
// new one drawn, and the draw is saved at once; a stock it can show is only read.
#include <gtest/gtest.h>

#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "game/garden/GardenShop.h"
#include "game_manager/GameManagerFixture.h"

namespace {

using Stock = PlayerProfile::GardenStoreStock;

class GardenStores : public GameManagerFixture {};

TEST_F(GardenStores, AStoreWithoutAStockItCanShowDrawsAndSavesAtOnce) {
    forgetProfileFile();
    GardenShop(*CSVManager::getInstance(), *manager, *RemoteConfig::getInstance(), *PlayerProfile::getInstance())
        .saleStock();
    EXPECT_TRUE(profileSaved()) << "an empty special store";
    forgetProfileFile();
    GardenShop(*CSVManager::getInstance(), *manager, *RemoteConfig::getInstance(), *PlayerProfile::getInstance())
        .regularStock();
    EXPECT_TRUE(profileSaved()) << "an empty regular store";

    profile->setGardenStoreInventory({{false, 5}, {true, 6}, {false, 7}, {false, 8}, {false, 9}});
    forgetProfileFile();
    EXPECT_EQ(
        GardenShop(*CSVManager::getInstance(), *manager, *RemoteConfig::getInstance(), *PlayerProfile::getInstance())
            .saleStock()
            .size(),
        4u);
    EXPECT_TRUE(profileSaved()) << "more offers than the special store shows";

    profile->setGardenStoreInventory({{false, 5}});
    profile->setGardenRegularStoreInventory({{true, 3}});
    forgetProfileFile();
    EXPECT_EQ(
        GardenShop(*CSVManager::getInstance(), *manager, *RemoteConfig::getInstance(), *PlayerProfile::getInstance())
            .saleStock(),
        (Stock{{false, 5}}));
    EXPECT_EQ(
        GardenShop(*CSVManager::getInstance(), *manager, *RemoteConfig::getInstance(), *PlayerProfile::getInstance())
            .regularStock(),
        (Stock{{true, 3}}));
    EXPECT_FALSE(profileSaved()) << "a stock the store can show is only read";
}

}  // namespace
