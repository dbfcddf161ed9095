// A purchase the store reports: the starter bundle's goods are the player's and on disk before the game hears
// of them, once, however often the store tells of it, and through a day that is then dropped; a product the
// store does not sell is refused and brings nothing.
#include <string>
#include <vector>

#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/services/Director.h"
#include "engine/services/Scheduler.h"
#include "game/decor/DecorManager.h"
#include "game/money/StorePurchases.h"
#include "game/upgrades/PlayerUpgrades.h"
#include "game_money/MoneyFixture.h"
#include "platform/StoreProducts.h"

namespace money_test {
namespace {

class StorePurchasesTest : public MoneyTest {
protected:
    void SetUp() override {
        MoneyTest::SetUp();
        profile->setFunds(1000);
        profile->setGems(10);
        ASSERT_TRUE(profile->save());
        store = platform::StoreProducts::getInstance();
        store->setSoldProducts({StorePurchases::kStarterProduct});
        StorePurchases::listenToTheStore(*CSVManager::getInstance(), *profile, *DecorManager::getInstance());
        heard = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            StorePurchases::kStarterBundleEvent, [this](engine::EventCustom* event) {
                told.push_back(*static_cast<const std::string*>(event->getUserData()));
            });
    }
    void TearDown() override {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(heard);
        store->setPurchaseHandler(nullptr);
        store->setSoldProducts({});
        MoneyTest::TearDown();
    }
    // The store's answers arrive with the next frame.
    static void nextFrame() { engine::Director::getInstance()->getScheduler()->update(0.016f); }
    // The game ends here without another save, and starts again from the disk.
    void restart() {
        PlayerProfile::destroyInstance();
        profile = PlayerProfile::getInstance();
        profile->load();
        StorePurchases::listenToTheStore(*CSVManager::getInstance(), *profile, *DecorManager::getInstance());
    }
    bool ownsLongerDays() { return PlayerUpgrades(*CSVManager::getInstance(), *profile).owns("LongerDays"); }

    platform::StoreProducts* store = nullptr;
    engine::EventListenerCustom* heard = nullptr;
    std::vector<std::string> told;
};

TEST_F(StorePurchasesTest, TheStarterBundleArrivesOnceAndOutlivesTheGame) {
    // The tables' starter bundle: 200.00 in funds, 20 gems and the Longer Days upgrade (id 2).
    ASSERT_FALSE(ownsLongerDays());
    ASSERT_TRUE(store->startPurchase(StorePurchases::kStarterProduct));
    EXPECT_EQ(profile->getGems(), 10) << "nothing before the store's answer";
    nextFrame();
    EXPECT_EQ(told, std::vector<std::string>{StorePurchases::kStarterItem});
    EXPECT_EQ(profile->getFunds(), 21000);
    EXPECT_EQ(profile->getGems(), 30);

    restart();
    EXPECT_EQ(profile->getFunds(), 21000);
    EXPECT_EQ(profile->getGems(), 30);
    EXPECT_TRUE(ownsLongerDays());
    EXPECT_TRUE(profile->isStarterBundlePurchased());

    // The store tells of the same purchase again, and of a new one: nothing comes twice.
    store->reportPurchase(StorePurchases::kStarterProduct, "local-1-starterpack");
    ASSERT_TRUE(store->startPurchase(StorePurchases::kStarterProduct));
    nextFrame();
    EXPECT_EQ(told.size(), 1u);
    EXPECT_EQ(profile->getFunds(), 21000);
    EXPECT_EQ(profile->getGems(), 30);
}

TEST_F(StorePurchasesTest, ABundleBoughtDuringADayIsKeptWhenTheDayIsDropped) {
    profile->beginProvisionalSession();
    ASSERT_TRUE(store->startPurchase(StorePurchases::kStarterProduct));
    nextFrame();
    profile->endProvisionalSession(false);
    EXPECT_EQ(profile->getGems(), 30);
    EXPECT_TRUE(ownsLongerDays());
    EXPECT_TRUE(profile->isStarterBundlePurchased());
    restart();
    EXPECT_EQ(profile->getFunds(), 21000);
    EXPECT_TRUE(profile->isStarterBundlePurchased());
}

TEST_F(StorePurchasesTest, WhatTheStoreDoesNotSellBringsNothing) {
    // Another product, a state other than bought, and the starter bundle once the store sells nothing.
    EXPECT_FALSE(store->startPurchase("chapter5autobuddybundle"));
    EXPECT_EQ(StorePurchases(*CSVManager::getInstance(), *profile, *DecorManager::getInstance())
                  .deliver(StorePurchases::kStarterProduct, 0),
              "");
    store->setSoldProducts({});
    EXPECT_FALSE(store->startPurchase(StorePurchases::kStarterProduct));
    nextFrame();
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(profile->getFunds(), 1000);
    EXPECT_EQ(profile->getGems(), 10);
    EXPECT_FALSE(profile->isStarterBundlePurchased());
}

}  // namespace
}  // namespace money_test
