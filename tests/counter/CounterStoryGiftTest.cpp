// The visitors' story gifts without a scene (the game's rules over the shipped tables): what each story key gives
// and shows in the gift popup's row, and what granting it books into the profile and the shop's look.
#include <gmock/gmock.h>

#include <map>
#include <tuple>

#include "core/PlayerProfile.h"
#include "counter/CounterStoryGift.h"
#include "support/FreshCounterGame.h"

namespace {

using ::testing::ElementsAreArray;

// Looks a gift up by its story key with CounterStoryGift::forKey(), checks what it holds, then
// calls grant() and compares the profile before and after. No counter is opened: the profile is
// the only place where the effects are read. The value grant() returns is checked too, as it tells
// whether the shop's look has changed.
class CounterStoryGiftTest : public test_support::FreshCounterRules {
protected:
    CounterStoryGiftTest() : FreshCounterRules("counterstorygift") {}
    void SetUp() override {
        FreshCounterRules::SetUp();
        profile->resetProgress(true);
    }
    // Keyed by seed id: 8 is garlic, 1 tomato and 9 jalapeno. The tests compare two of these
    // snapshots, so the stock a new game starts with does not matter.
    std::map<int, int> seeds() const {
        return {{8, profile->getCounterGardenSeed(8)},
                {1, profile->getCounterGardenSeed(1)},
                {9, profile->getCounterGardenSeed(9)}};
    }
};

TEST_F(CounterStoryGiftTest, EachKeyGivesItsSeedsBoxAndRow) {
    struct Case {
        const char* key;
        int garlic, tomato, jalapeno;  // seeds added
        bool zarorBox;
        std::vector<std::pair<std::string, int>> row;
    };
    const std::string g = "icons/garden_garlic", t = "icons/garden_tomato", j = "icons/garden_jalapeno",
                      box = "icons/pizzabox_zaror";
    // The row is compared in order, with the box ahead of the seeds. An unknown key yields an
    // empty gift, and granting it changes nothing and returns false.
    const Case cases[] = {
        {"plantlady_dust", 5, 0, 0, false, {{g, 5}}},
        {"zaror_50", 3, 3, 3, false, {{g, 3}, {t, 3}, {j, 3}}},
        {"zaror_100", 1, 1, 1, true, {{box, 1}, {g, 1}, {t, 1}, {j, 1}}},
        {"zaror_150", 3, 3, 3, true, {{box, 1}, {g, 3}, {t, 3}, {j, 3}}},
        {"zaror_200", 5, 5, 5, true, {{box, 1}, {g, 5}, {t, 5}, {j, 5}}},
        {"zaror_250", 5, 5, 5, true, {{box, 1}, {g, 5}, {t, 5}, {j, 5}}},
        {"no_such_gift", 0, 0, 0, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Box 32 stays unlocked once granted. Without a reset for each case, the unknown key at
        // the end would still find the box of zaror_250 and fail.
        profile->resetProgress(true);
        const CounterStoryGift gift = CounterStoryGift::forKey(c.key);
        EXPECT_THAT(gift.icons, ElementsAreArray(c.row));
        EXPECT_EQ(gift.sheets.empty(), c.row.empty()) << "the night's sheet holds the icons";
        const std::map<int, int> before = seeds();
        EXPECT_EQ(gift.grant(), c.zarorBox) << "only a new box changes the shop's look";
        const std::map<int, int> after = seeds();
        EXPECT_EQ(after.at(8) - before.at(8), c.garlic);
        EXPECT_EQ(after.at(1) - before.at(1), c.tomato);
        EXPECT_EQ(after.at(9) - before.at(9), c.jalapeno);
        EXPECT_EQ(profile->getCurrentZuzuzBox() == 32u, c.zarorBox);
        EXPECT_EQ(profile->isZuzuzBoxUnlocked(32), c.zarorBox);
    }
}

TEST_F(CounterStoryGiftTest, TheDecorationGiftsAreEquipped) {
    // The two gifts use different decorations, so the second needs no reset after the first. With
    // no seeds in the gift, the true from grant() comes with the decoration alone.
    for (const auto& [key, decoration, icon] :
         {std::tuple{"zuvoruve", 229, "icons/record_player"}, std::tuple{"vozar", 244, "icons/ziv_plaque"}}) {
        SCOPED_TRACE(key);
        const CounterStoryGift gift = CounterStoryGift::forKey(key);
        EXPECT_EQ(gift.decoration, decoration);
        EXPECT_THAT(gift.icons, ElementsAreArray({std::pair<std::string, int>{icon, 1}}));
        EXPECT_TRUE(gift.seeds.empty());
        EXPECT_TRUE(gift.grant()) << "the shop shows it";
        EXPECT_TRUE(profile->isDecorActivated(decoration));
    }
}

}  // namespace
