#pragma once
// The garden rules' tests: the order rules' fixture (fresh manager and profile, the clock set by the test)
// with the garden's tables read from texts, the shared generator seeded, and a small plant table whose rows
// make each growth and weed rule show.
#include <gtest/gtest.h>

#include <string>

#include "core/CSVManager.h"
#include "core/RemoteConfig.h"
#include "core/SharedConstants.h"
#include "game/GardenGadgets.h"
#include "game/garden/GardenGrowth.h"
#include "game/garden/GardenShop.h"
#include "game_orders/OrdersFixture.h"
#include "support/MemoryTables.h"
#include "core/PlayerProfile.h"
#include "game/toppings/PlayerToppings.h"

namespace garden_test {

inline constexpr const char* kPlantHeader =
    "name#crop#enabled#sort#refine#cap#time#yield#interval#chance#reserved#rtime#ryield#rinterval#rchance#pieces#id\n";
// Plant 0 always gathers a weed at a roll; plant 1 only when refined (normal interval 600, refined 900);
// plant 2's table gives it no weed interval at all; the rest fill the fourteen seed types.
inline constexpr const char* kPlantRows =
    "always#pe#TRUE#0#RefinedSoil#3600#3600#10#600#100#0#2000#12#600#100#0#0\n"
    "refinedonly#sg#TRUE#1#RefinedSoil#3600#3600#10#600#0#0#2000#12#900#100#0#1\n"
    "noweeds#mu#TRUE#2#RefinedSoil#3600#3600#10#0#100#0#2000#12#0#100#0#2\n";

inline constexpr const char* kStoreHeader =
    "id#name#label#icon#currency#price#shop#kind#plant#weight#description#amount\n";

class GardenRulesTest : public orders_test::OrdersTest {
protected:
    void SetUp() override {
        OrdersTest::SetUp();
        loadTestToppings();
        CSVManager::getInstance()->setTableSource(gardenTables_.source());
        usePlants(kPlantRows);
        setRandomSeed(7);
    }

    void usePlants(const std::string& rows) {
        std::string text = std::string(kPlantHeader) + rows;
        for (int id = 3; id < GardenBeds::kSeedTypes; ++id)
            text += "filler" + std::to_string(id) + "#bp#FALSE#" + std::to_string(id) +
                    "#RefinedSoil#3600#3600#10#600#0#0#2000#12#600#0#0#" + std::to_string(id) + "\n";
        gardenTables_.members["gardenPrepPlantData.csv"] = text;
        CSVManager::getInstance()->loadGardenPlants();
    }
    // Store rows after the header.
    void useStore(const std::string& rows) {
        gardenTables_.members["gardenPrepStoreItems.csv"] = std::string(kStoreHeader) + rows;
        CSVManager::getInstance()->loadGardenStoreItems();
    }
    void useWeedRewards(const std::string& rows) {
        gardenTables_.members["gardenPrepWeedRewards.csv"] = "kind#amount#chance\n" + rows;
        CSVManager::getInstance()->loadGardenWeedRewards();
    }
    void useGadgets(const std::string& rows) {
        gardenTables_.members["drPriceItems.csv"] = "name#title#from#description#price#picture\n" + rows;
        CSVManager::getInstance()->loadDrPriceItems();
    }
    // The garden's rules over the test's tables and profile.
    GardenShop shop() const {
        return GardenShop(*CSVManager::getInstance(), *manager, *RemoteConfig::getInstance(), *profile);
    }
    GardenGadgets gadgets() const { return GardenGadgets(*CSVManager::getInstance(), *profile); }
    GardenGrowth growth() const { return GardenGrowth(*CSVManager::getInstance(), *profile); }

    // The crop toppings of the test plants, owned, so their seeds count as unlocked.
    void ownCrops() {
        for (const char* code : {"pe", "sg", "mu"})
            PlayerToppings(*manager, *PlayerProfile::getInstance()).unlock(manager->getToppingByCode(code).id);
    }

    test_support::MemoryTables gardenTables_;
};

}  // namespace garden_test
