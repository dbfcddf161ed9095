// The manager's start-up and reload over the data we ship, and the toppings table making sense as a whole.
#include <gtest/gtest.h>

#include <set>

#include "core/PlayerProfile.h"
#include "core/ScreenHelpers.h"
#include "game/art/CounterScale.h"
#include "game/dialogue/DialogueSystem.h"
#include "engine/render/ArtLibrary.h"
#include "game_manager/GameManagerFixture.h"
#include "game/reviews/ReviewSystem.h"
#include "game/ToppingStock.h"
#include "game/toppings/PlayerToppings.h"
#include "game/toppings/ToppingSkins.h"
#include "game/loading/GameDataLoad.h"

namespace {

class StartOrder : public GameManagerFixture {
protected:
    void SetUp() override {
        GameManagerFixture::SetUp();
        profile->setCurrentLanguage("en");
        ASSERT_NO_THROW(GameDataLoad::getInstance()->load());
    }
};

TEST_F(StartOrder, InitReadsTheShippedTables) {
    EXPECT_TRUE(manager->hasSpriteSheet("UI Sprites"));
    EXPECT_FALSE(CSVManager::getInstance()->getUpgrades().empty());
    EXPECT_EQ(DialogueSystem::getInstance()->getLoadedTable(), "stories.csv");
    EXPECT_EQ(ReviewSystem::getInstance()->getLoadedTable(), "reviews.csv");
    EXPECT_EQ(ToppingSkins::getInstance()->get(3), "pe");
    // A desktop window is a large screen; a diagonal of 6.995 inches rounds up to one.
    EXPECT_TRUE(CounterScale::getInstance().isLargeScreen());
    EXPECT_TRUE(isLargeScreenSize(699.5f, 0.0f, 100.0f));
    EXPECT_FALSE(isLargeScreenSize(699.4f, 0.0f, 100.0f));
}

TEST_F(StartOrder, EveryNamedToppingHasARowAnIconAndBothLookups) {
    const std::map<std::string, int32_t> codes = GameManager::getToppingCodeMap();
    std::set<int32_t> ids;
    for (const ToppingInfo& topping : manager->getToppingList()) {
        ids.insert(topping.id);
        EXPECT_EQ(codes.at(topping.code), topping.id) << topping.keyName;
        EXPECT_EQ(manager->getToppingByCode(topping.code).keyName, topping.keyName);
        if (topping.id == ToppingInfo::kDough) continue;
        EXPECT_NE(engine::ArtLibrary::getInstance()->findFrame(topping.iconFrame), nullptr) << topping.iconFrame;
        EXPECT_NE(engine::ArtLibrary::getInstance()->findFrame("icons/" + topping.iconFrame), nullptr)
            << topping.iconFrame;
    }
    std::set<int32_t> expected = {ToppingInfo::kWheatDough, ToppingInfo::kDough};
    for (int32_t id = 0; id <= 29; ++id) expected.insert(id);
    EXPECT_EQ(ids, expected);
}

TEST_F(StartOrder, ShippedToppingsAddUp) {
    const ToppingInfo dough = manager->getToppingById(ToppingInfo::kDough);
    EXPECT_GT(dough.salePrice, dough.supplyCost);
    for (const ToppingInfo& topping : manager->getToppingList()) {
        SCOPED_TRACE(topping.keyName);
        if (topping.id != ToppingInfo::kWheatDough) {
            EXPECT_GT(topping.salePrice, topping.supplyCost);
        }
        EXPECT_GT(topping.supplyCost, 0);
        // A topping sold in the night shop has a price; the tier-0 starters and stock toppings need none.
        if (topping.unlockTier > 0 && !topping.gardenStock && topping.id != ToppingInfo::kDough) {
            EXPECT_FALSE(topping.purchasePrice.empty());
        }
        EXPECT_EQ(topping.text10.empty(), topping.text11.empty());
        if (topping.gardenStock) {
            log_.clear();
            ToppingStock::getInstance()->setAmount(*PlayerProfile::getInstance(), topping.id, 1);
            EXPECT_FALSE(logged("Useless call"));  // every stock topping has a stock key
        }
    }
    EXPECT_EQ(manager->getToppingById(ToppingInfo::kTruffle).sequence, 0);
    EXPECT_GT(manager->getToppingById(ToppingInfo::kTruffle).column9, 0);
}

TEST_F(StartOrder, ReloadSwitchesLanguageButKeepsTheCatalogue) {
    const size_t toppings = manager->getToppingList().size();
    // The topping catalogue is not read again: a table source that refuses it proves it. The order-option
    // tables are read again and may come back empty.
    manager->setTableSource([](const std::string& member, bool) -> CsvRows {
        if (member.rfind("toppings", 0) == 0) throw std::runtime_error("read again: " + member);
        return {};
    });
    profile->setCurrentLanguage("fr");
    ToppingSkins::getInstance()->set(3, "pe_gold");
    ASSERT_NO_THROW(GameDataLoad::getInstance()->reload());
    EXPECT_EQ(manager->getToppingList().size(), toppings);
    EXPECT_EQ(DialogueSystem::getInstance()->getLoadedTable(), "stories_fr.csv");
    EXPECT_EQ(ReviewSystem::getInstance()->getLoadedTable(), "reviews_fr.csv");
    EXPECT_EQ(ToppingSkins::getInstance()->get(3), "pe");  // skins are worked out again
    EXPECT_FALSE(CSVManager::getInstance()->getUpgrades().empty());
}

TEST_F(StartOrder, UnknownIdsWorkOnAManagerThatWasNeverStarted) {
    GameManager::destroyInstance();
    GameManager* fresh = GameManager::getInstance();
    EXPECT_TRUE(fresh->getToppingList().empty());
    EXPECT_EQ(fresh->getToppingById(3).id, ToppingInfo::kNoTopping);
    EXPECT_FALSE(PlayerToppings(*fresh, *PlayerProfile::getInstance()).isAvailable(3));
    PlayerToppings(*fresh, *PlayerProfile::getInstance()).unlock(3);
    EXPECT_FALSE(profile->hasTopping("PEPPERONI"));
}

}  // namespace
