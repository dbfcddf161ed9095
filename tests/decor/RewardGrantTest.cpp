// Rewards credited to the profile and shown next to their icons.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/PlayerProfile.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/services/Director.h"
#include "engine/services/FileUtils.h"
#include "game/ToppingStock.h"
#include "game_orders/OrdersFixture.h"
#include "decor/RewardCatalogue.h"
#include "decor/RewardManager.h"

namespace reward_grant_test {
namespace {

// Seconds in a day, 24 * 60 * 60, in 64 bits so that sums with times relative to now can go below
// zero.
constexpr int64_t kDay = 86400;

class RewardGrant : public orders_test::OrdersTest {
protected:
    void SetUp() override {
        OrdersTest::SetUp();
        rewards = RewardManager::getInstance();
        // The profile file exists from here on, so a test about saving has to call forgetSavedFile
        // first.
        profile->save();
    }
    void TearDown() override {
        // The callbacks write through raw pointers into counts_, so the listeners must be off the
        // dispatcher before the fixture and its counters are destroyed.
        for (engine::EventListenerCustom* listener : listeners_)
            engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
        engine::AutoreleasePool::current().drain();
        OrdersTest::TearDown();
    }

    // Counts the custom event `name` from now on.
    int* countEvent(const std::string& name) {
        // Each counter has its own heap allocation, so the pointer caught by the callback and
        // returned to the test stays valid when the vector grows.
        counts_.push_back(std::make_unique<int>(0));
        int* count = counts_.back().get();
        listeners_.push_back(engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            name, [count](engine::EventCustom*) { ++*count; }));
        return count;
    }

    // Removes the saved profile file, so a later save shows up as the file coming back.
    static std::string profileFile() { return engine::FileUtils::getInstance()->getWritablePath() + "profile.dat"; }
    static void forgetSavedFile() { engine::FileUtils::getInstance()->removeFile(profileFile()); }
    // Tells that at least one save has happened since the file was removed, not how many.
    static bool savedSinceForgotten() { return engine::FileUtils::getInstance()->isFileExist(profileFile()); }

    RewardManager* rewards = nullptr;
    // A member and not a local of the test, because DecorManager goes on using this source after
    // the load has returned.
    test_support::MemoryTables catalogue_;

private:
    std::vector<std::unique_ptr<int>> counts_;
    std::vector<engine::EventListenerCustom*> listeners_;
};

TEST_F(RewardGrant, FundsAreHundredthsShownAsWholeUnits) {
    const int32_t before = profile->getFunds();
    forgetSavedFile();
    EXPECT_TRUE(rewards->grantReward("FUNDS", 2550, true));
    EXPECT_EQ(profile->getFunds(), before + 2550);
    EXPECT_TRUE(savedSinceForgotten());
    // 2550 hundredths are 25.5 units; the half is dropped, not rounded up.
    EXPECT_EQ(rewards->getDisplayAmount("FUNDS", 2550, false), 25);
}

TEST_F(RewardGrant, DisplayAmountsAndIconNames) {
    struct Amount {
        const char* kind;
        int32_t amount;
        bool itemFlag;
        int32_t shown;
    };
    // A tip boost's amount is in seconds, so 86400 shows as 1 day, or as 0 with the item flag set.
    // A wall's amount is its id, so number 18 shows as a quantity of 1.
    for (const Amount& c :
         {Amount{"GEMS", 7, false, 7}, Amount{"AD_TICKET", 3, true, 3}, Amount{"TIP_BOOST", 86400, false, 1},
          Amount{"TIP_BOOST", 86400, true, 0}, Amount{"WALL", 18, false, 1}})
        EXPECT_EQ(rewards->getDisplayAmount(c.kind, c.amount, c.itemFlag), c.shown) << c.kind << " " << c.amount;

    struct Icon {
        const char* kind;
        int32_t amount;
        const char* category;
        const char* frame;
    };
    // Gems have a picture of their own and ignore the category passed in. A topping's name is
    // built from category and code, without the amount, while a wall's name ends in the amount
    // because that is its id.
    for (const Icon& c : {Icon{"GEMS", 5, "TOPPING", "GenericEvent/UI_gems"},
                          Icon{"pe", 3, "TOPPING", "GenericEvent/rewardIcons/TOPPING-pe"},
                          Icon{"WALL", 18, "DECOR", "GenericEvent/rewardIcons/WALL-18"}})
        EXPECT_EQ(rewards->getIconPath(c.amount, c.kind, "GenericEvent/", c.category), c.frame) << c.kind;
}

TEST_F(RewardGrant, TipBoostLengthensARunningBoosterElseRunsFromNow) {
    // The end times below are compared exactly, so the server clock must give the same second here
    // and inside the grants.
    const uint32_t now = getServerTime();
    struct Case {
        int64_t endBefore;  // relative to now
        int64_t endAfter;
    };
    // A boost with 1000 seconds left ends 1000 + 86400 = 87400 seconds from now. One that ended 5
    // seconds ago ends 86400 from now, not 86395: the lapsed time is not taken off.
    for (const Case& c : {Case{1000, 1000 + kDay}, Case{-5, kDay}}) {
        profile->setExtraTipEndedTime(uint32_t(now + c.endBefore));
        // Started after the end time is set, so that just the grant's events count. Each round
        // takes a new counter and therefore expects 1, not a running total.
        int* told = countEvent("TIP_UPDATE_STATUS");
        EXPECT_TRUE(rewards->grantReward("TIP_BOOST", int32_t(kDay), false));
        EXPECT_EQ(int64_t(profile->getExtraTipEndedTime()), now + c.endAfter) << c.endBefore;
        EXPECT_EQ(*told, 1);
    }
}

TEST_F(RewardGrant, UnknownAvatarPartOrToppingCodeCreditsNothing) {
    forgetSavedFile();
    EXPECT_FALSE(rewards->grantCategorizedReward("AVATAR", "HAT", 4));
    EXPECT_FALSE(savedSinceForgotten());
    // Onions grow in the garden, so they have a limited stock.
    const int32_t onion = GameManager::getToppingCodeMap().at("on");
    const int32_t stock = ToppingStock::amount(*PlayerProfile::getInstance(), onion);
    // Topping 0 is watched because a failed lookup that fell back to zero would put the reward
    // there.
    const int32_t sauceStock = ToppingStock::amount(*PlayerProfile::getInstance(), 0);
    // An unknown topping code still returns true, unlike the unknown avatar part above, so the
    // return value alone does not tell whether stock was added.
    EXPECT_TRUE(rewards->grantCategorizedReward("TOPPING", "no-such-code", 5));
    EXPECT_EQ(ToppingStock::amount(*PlayerProfile::getInstance(), 0), sauceStock) << "an unknown code is not topping 0";
    EXPECT_TRUE(rewards->grantCategorizedReward("TOPPING", "on", 5));
    EXPECT_EQ(ToppingStock::amount(*PlayerProfile::getInstance(), onion), stock + 5);
}

TEST_F(RewardGrant, SeedGoesToAPlantableSeedOrNowhere) {
    forgetSavedFile();
    // No seed may be planted yet, so the grant has nowhere to put the 3 seeds: it reports false
    // and writes no file.
    EXPECT_FALSE(rewards->grantReward("SEED", 3, false));
    EXPECT_FALSE(savedSinceForgotten());
    for (int seed : {8, 0, 5, 9, 1}) EXPECT_EQ(profile->getCounterGardenSeed(seed), 0) << seed;
    profile->setBool("CHAPTER4_GARLIC_TUTORIAL_STARTED", true, true);  // garlic, and garlic only, may be planted
    EXPECT_TRUE(rewards->grantReward("SEED", 3, false));
    // With a single kind allowed the choice is fixed, and the whole amount must land on seed 8.
    EXPECT_EQ(profile->getCounterGardenSeed(8), 3);
    EXPECT_TRUE(savedSinceForgotten());
}

TEST_F(RewardGrant, DecorationsAreUnlockedByTheirCategoryUnknownOnesCreditNothing) {
    reward_catalogue::load(catalogue_);
    forgetSavedFile();
    // Id 999 is not in the small catalogue, whose rows run from 500 to 504.
    EXPECT_FALSE(rewards->grantReward("WALL", 999, false));
    EXPECT_FALSE(rewards->grantReward("LAMP", 504, false)) << "504 is a wall, not a lamp";
    // The file was removed before both refused grants, so this one check covers the two of them.
    EXPECT_FALSE(savedSinceForgotten());
    EXPECT_TRUE(rewards->grantReward("WALL", 504, false));
    EXPECT_TRUE(profile->isWallUnlocked(504));
    // Walls and other decorations are unlocked in separate lists; 504 must enter the wall list
    // alone, or a decoration with the same number would be unlocked with it.
    EXPECT_FALSE(profile->isDecorUnlocked(504));
    EXPECT_TRUE(rewards->grantReward("LAMP", 501, false));
    EXPECT_TRUE(profile->isDecorUnlocked(501));
    EXPECT_TRUE(savedSinceForgotten());
}

}  // namespace
}  // namespace reward_grant_test
