// What a served order brings besides its judging: the stewards' bonus by tries, the Easter egg's chance and
// when it may fall, the dating couples' bits and the tutorial's funnel points. The profile is one in memory.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/GeneralUtils.h"
#include "core/PlayerProfile.h"
#include "core/SharedConstants.h"
#include "game/orders/ServedOrderExtras.h"
#include "support/FreshSingletons.h"

namespace {

class ServedOrderExtrasTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fresh_.begin("extras"));
        // Keeps the profile in memory, so the test neither reads nor writes a stored one.
        profile->useMemoryStorage();
    }
    void TearDown() override { fresh_.end(); }

    PlayerProfile::Separate profile = PlayerProfile::makeSeparate();

private:
    test_support::FreshSingletons fresh_;
};

// The bonus halves with each earlier try, 2000, 1000, then 500, and the fourth try gets nothing.
// An order below OK, or a visit without a challenge, earns nothing even at the first try.
TEST_F(ServedOrderExtrasTest, AStewardsBonusShrinksWithEveryEarlierTry) {
    const struct {
        const char* what;
        const char* dialogue;
        int tries;  // earlier tries at the visit's challenge
        bool ok;
        int bonus;
    } cases[] = {
        {"first try", "steward_come1", 0, true, 2000},
        {"second try", "steward_come3", 1, true, 1000},
        {"third try", "steward_come7", 2, true, 500},
        {"fourth try earns nothing", "steward_come4", 3, true, 0},
        {"below OK earns nothing", "steward_come1", 0, false, 0},
        {"a visit with no challenge", "steward_come2", 0, true, 0},
        {"anyone else", "m001", 0, true, 0},
    };
    // The tries are added to every challenge, so a row need not say which one its dialogue belongs
    // to.
    const char* challengeOf[] = {"first", "basil", "pineapple", "wheat", "anchovy", "pork"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Tries add up in the profile, so each row needs a new one, and each new one must be
        // switched to memory storage again.
        profile = PlayerProfile::makeSeparate();
        profile->useMemoryStorage();
        for (const char* challenge : challengeOf)
            for (int i = 0; i < c.tries; ++i) profile->incrementStewardsTrials(challenge);
        EXPECT_EQ(ServedOrderExtras::stewardBonus(*profile, c.dialogue, c.ok), c.bonus);
    }
}

TEST_F(ServedOrderExtrasTest, AnEasterEggFallsOneGoodOrderInTwoFromDayThree) {
    int eggs = 0;
    // A fixed seed makes the 400 draws the same on every run. A chance of one in two gives about
    // 200 eggs, and the bounds leave 50 either way.
    setRandomSeed(5);
    for (int i = 0; i < 400; ++i) eggs += ServedOrderExtras::dropsEasterEgg(true, true, 3) ? 1 : 0;
    EXPECT_GT(eggs, 150);
    EXPECT_LT(eggs, 250);
    // One call could miss by luck. Were a condition ignored, fifty misses in a row at even odds
    // would be next to impossible.
    for (int i = 0; i < 50; ++i) {
        EXPECT_FALSE(ServedOrderExtras::dropsEasterEgg(false, true, 9)) << "no Easter";
        EXPECT_FALSE(ServedOrderExtras::dropsEasterEgg(true, false, 9)) << "below OK";
        EXPECT_FALSE(ServedOrderExtras::dropsEasterEgg(true, true, 2)) << "before day 3";
    }
    // The draw is made for a good order during Easter even on the first days, and only then.
    setRandomSeed(5);
    ServedOrderExtras::dropsEasterEgg(false, true, 9);
    ServedOrderExtras::dropsEasterEgg(true, false, 9);
    // Neither call above may use up a random number, so this has to be the first draw after seed
    // 5. The last check of the test compares it with exactly that.
    const int untouched = randomInt(1000);
    setRandomSeed(5);
    ServedOrderExtras::dropsEasterEgg(true, true, 1);
    setRandomSeed(5);
    // Stands in for the egg's own draw. If the call on day 1 also draws once, the next number
    // after it matches the one taken here.
    randomInt(2);
    const int afterOneDraw = randomInt(1000);
    setRandomSeed(5);
    ServedOrderExtras::dropsEasterEgg(true, true, 1);
    EXPECT_EQ(randomInt(1000), afterOneDraw);
    setRandomSeed(5);
    EXPECT_EQ(randomInt(1000), untouched);
}

TEST_F(ServedOrderExtrasTest, CouplesBitsAndTutorialFunnelPoints) {
    const struct {
        int number;
        int bit;
    } couples[] = {{118, 1}, {206, 2}, {207, 3}, {208, 4}, {205, 0}, {0, 0}};
    // Numbers that belong to no couple, such as 205 and 0, give 0.
    for (const auto& c : couples) EXPECT_EQ(ServedOrderExtras::datersBit(c.number), c.bit) << c.number;
    const struct {
        const char* visit;
        std::optional<int> point;
    } funnel[] = {{"New D1 1st Customer", 13},
                  {"What Tutorial", 39},
                  {"New D2 5th Customer", 45},
                  {"New D2 6th Customer", std::nullopt},
                  {"", std::nullopt}};
    // Visits outside the funnel give an empty optional, not a point of 0.
    for (const auto& f : funnel) EXPECT_EQ(ServedOrderExtras::finishedFunnelPoint(f.visit), f.point) << f.visit;
}

}  // namespace
