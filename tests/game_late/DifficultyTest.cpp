// The dynamic difficulty: what it reads at start, how a day moves it, and its bounds.
#include <cmath>
#include <string>

#include "game/DynamicDifficultySystem.h"
#include "game_late/LateRulesFixture.h"

namespace {

class DifficultyTest : public late_test::LateRulesTest {
protected:
    // A fresh difficulty object over the profile's day and stored level.
    DynamicDifficultySystem* startWith(uint32_t day, const std::string& stored) {
        // The old object goes first and the profile is filled before getInstance builds a new one,
        // so it starts from these values. Pointers from an earlier call are no longer valid.
        DynamicDifficultySystem::destroyInstance();
        profile->setDay(day);
        profile->setString("difficulty", stored, false);
        return DynamicDifficultySystem::getInstance();
    }
};

TEST_F(DifficultyTest, TheStoredLevelCountsFromDayEightAndIsClampedWhenRead) {
    struct Case {
        uint32_t day;
        const char* stored;
        int32_t level;
    };
    // 4294967295 does not fit a signed 32-bit number. It must end at 100, not wrap round to -1 and
    // be clamped to 0. Empty text reads as 0.
    for (const Case& c : {Case{7, "50", 0}, Case{8, "50", 50}, Case{20, "250", 100}, Case{20, "-30", 0},
                          Case{20, "4294967295", 100}, Case{20, "", 0}})
        EXPECT_EQ(startWith(c.day, c.stored)->getLevel(), c.level) << "day " << c.day << ", stored " << c.stored;
}

TEST_F(DifficultyTest, BadDaysLowerItGoodDaysRaiseItWithinZeroToHundred) {
    struct Case {
        int32_t level;
        int32_t total;
        int32_t after;
    };
    // Totals from 500 to 2000 leave the level alone. Below that 50 falls to 30, above it 50 rises
    // to 60; 95 after 2001 stops at 100 and 10 after 499 at 0.
    for (const Case& c : {Case{10, 499, 0}, Case{95, 2001, 100}, Case{50, 500, 50}, Case{50, 2000, 50},
                          Case{50, -300, 30}, Case{50, 5000, 60}}) {
        DynamicDifficultySystem* difficulty = startWith(9, std::to_string(c.level));
        difficulty->adjustAfterDay(c.total);
        EXPECT_EQ(difficulty->getLevel(), c.after) << c.level << " after " << c.total;
        // The new level must also reach the profile, as text, for the next start to read.
        EXPECT_EQ(profile->getString("difficulty", ""), std::to_string(c.after)) << "stored";
    }
    DynamicDifficultySystem* early = startWith(7, "0");
    early->adjustAfterDay(5000);
    EXPECT_EQ(early->getLevel(), 0) << "nothing moves before day 8";
}

TEST_F(DifficultyTest, TheStrengthRisesFastestAtLowLevels) {
    DynamicDifficultySystem* difficulty = startWith(9, "0");
    EXPECT_FLOAT_EQ(difficulty->getStrength(), 0.0f);
    difficulty->setLevel(50);
    // Strength is the square root of level / 100, so half the level already gives about 0.707 of
    // full strength.
    EXPECT_NEAR(difficulty->getStrength(), std::sqrt(0.5f), 1e-6f);
    // setLevel clamps as well: 130 becomes 100.
    difficulty->setLevel(130);
    EXPECT_EQ(difficulty->getLevel(), 100);
    EXPECT_FLOAT_EQ(difficulty->getStrength(), 1.0f);
}

}  // namespace
