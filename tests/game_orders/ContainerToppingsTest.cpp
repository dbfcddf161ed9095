// Which toppings get a container on the prep table: the scene's own set always, today's offer unless an option
// bars it, sauces (and the stacked counter's cheese) apart from the rows, the first day's locked pepperoni; the
// spots the rows make room for; and the story toppings that show before the day offers them. The profile is one
// in memory.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "core/PlayerProfile.h"
#include "game/orders/ContainerToppings.h"
#include "support/FreshSingletons.h"

namespace {

using Kitchen = container_toppings::Setup;
using container_toppings::Topping;

// Sauces 0 and 1, the cheese 2, and the toppings 3 to 29 offered when listed.
std::vector<Topping> dayOffering(const std::set<int>& offered) {
    // Every topping gets an entry, offered or not, so a setup can still bring in one that the day
    // leaves out. The third field carries the offer: with {0, 3} listed, topping 3 reads {3,
    // false, true} and topping 4 reads {4, false, false}.
    std::vector<Topping> day;
    for (int t = 0; t <= container_toppings::kLastRealTopping; ++t) day.push_back({t, t <= 1, offered.count(t) > 0});
    return day;
}

// All rows share one offering, so any difference comes from the setup alone. The row count is
// checked apart from the list because the two can differ: the barred setup shows 3 toppings but
// counts 5, as 14 leaves the count while 18 and 20 stay in it, and the first day shows 7 but
// counts 8.
TEST(ContainerToppings, TheScenesSetAndTodaysOfferFillTheColumnAndTheRows) {
    const std::vector<Topping> day = dayOffering({0, 1, 2, 3, 5, 14, 18, 20});
    struct Case {
        const char* what;
        Kitchen setup;
        std::vector<int> sauces;
        std::vector<int> toppings;
        int rowCount;
    };
    Kitchen plain;
    Kitchen stacked;
    // Cheese moves out of the rows here, so the count falls from 6 to 5 and the sauce list comes
    // back reversed, as {2, 1, 0}.
    stacked.stackedCounter = true;
    Kitchen barred;
    barred.noEggplant = true;
    barred.noToppingsFrom18 = true;
    Kitchen given;
    given.onlyGiven = true;
    // Topping 7 is not in today's offer and still shows, while sauce 1 must land in the sauce list
    // rather than in the rows.
    given.given = {1, 7};
    Kitchen firstDay;
    firstDay.firstDay = true;
    firstDay.given = {4};
    Kitchen from14;
    // Unlike the bar from 18 up, this one lowers the count as well: 14, 18 and 20 go, which leaves
    // 3.
    from14.noToppingsFrom14 = true;
    const Case cases[] = {
        {"today's offer", plain, {0, 1}, {2, 3, 5, 14, 18, 20}, 6},
        {"stacked: cheese with the sauces, top first", stacked, {2, 1, 0}, {3, 5, 14, 18, 20}, 5},
        {"eggplant and 18 up barred (18 up still counted)", barred, {0, 1}, {2, 3, 5}, 5},
        {"only the given set", given, {1}, {7}, 1},
        {"first day: the locked pepperoni, an asked-for topping", firstDay, {0, 1}, {2, 3, 4, 5, 14, 18, 20}, 8},
        {"nothing from 14 up", from14, {0, 1}, {2, 3, 5}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const container_toppings::Choice choice = container_toppings::chooseContainers(day, c.setup);
        EXPECT_EQ(choice.sauces, c.sauces);
        EXPECT_EQ(choice.toppings, c.toppings);
        EXPECT_EQ(container_toppings::countRowContainers(day, c.setup), c.rowCount);
    }
}

// The cases sit on both sides of each step: 3 and 4 row containers on the plain counter, 2 and 3
// on the big one, 6 and 7 on the stacked one. The high counts, 12 and 20, show that the gain stays
// at one spot there.
TEST(ContainerToppings, TheRowsMakeRoomForMoreSpots) {
    struct Case {
        int rowContainers;
        bool stacked;
        bool bigCounter;
        int spots;
    };
    const Case cases[] = {
        {2, false, true, 0}, {3, false, false, 0}, {4, false, false, 1}, {12, false, false, 1},
        {3, false, true, 2}, {6, true, false, 0},  {7, true, false, 1},  {20, true, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rowContainers);
        EXPECT_EQ(container_toppings::extraSpots(c.rowContainers, c.stacked, c.bigCounter), c.spots);
    }
}

class StoryToppingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here leaves SetUp at once and googletest skips the test body, but
        // TearDown still runs.
        ASSERT_TRUE(fresh_.begin("containers"));
        profile->useMemoryStorage();
    }
    void TearDown() override { fresh_.end(); }

    PlayerProfile::Separate profile = PlayerProfile::makeSeparate();

private:
    test_support::FreshSingletons fresh_;
};

TEST_F(StoryToppingsTest, StoryToppingsShowAsTheStoryHandsThemOver) {
    using container_toppings::isStoryUnlocked;
    for (int t : {18, 19, 20, 27, 28, 29, 14, 3}) EXPECT_FALSE(isStoryUnlocked(t, *profile)) << t;
    // The steps build on one profile, so their order matters: 21 hands over 18 and 19 while 20 has
    // to wait for the later value.
    profile->setChapter4Progress(21);
    EXPECT_TRUE(isStoryUnlocked(18, *profile));
    EXPECT_TRUE(isStoryUnlocked(19, *profile));
    EXPECT_FALSE(isStoryUnlocked(20, *profile));
    profile->setChapter4Progress(26);
    EXPECT_TRUE(isStoryUnlocked(20, *profile));
    profile->setStoryProgress("Ch5_Revovure", "act2_revovure_conv4");
    EXPECT_TRUE(isStoryUnlocked(28, *profile));
    // Moving on by one conversation takes topping 28 away again, so its unlock is a window in the
    // story and not a lasting threshold.
    profile->setStoryProgress("Ch5_Revovure", "act2_revovure_conv5");
    EXPECT_FALSE(isStoryUnlocked(28, *profile));
    profile->setStoryProgress("Ch5_Cicero", "act2_cicero_conv6");
    EXPECT_TRUE(isStoryUnlocked(29, *profile));
    // Topping 3 stays false even after all this progress.
    EXPECT_FALSE(isStoryUnlocked(3, *profile));
}

}  // namespace
