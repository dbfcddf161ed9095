// Festival days and the local notifications handed to the registry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/PlayerProfile.h"
#include "core/SystemInfoUtils.h"
#include "game/events/FestivalSchedule.h"
#include "game/events/LocalNotificationRegistry.h"
#include "game/events/NotificationSchedule.h"
#include "game_days/DaysFixture.h"

namespace days_test {
namespace {

// Runs the festival and notification schedulers against the test profile and clock, then reads
// back the days and entries they leave behind. Each festival question goes to a new
// FestivalSchedule, so a scheduled day has to survive outside that object. Notifications end up in
// the registry singleton, which keeps its entries until it is flushed, so a test that schedules
// more than once has to empty it in between.
class Schedules : public DaysTest {
protected:
    GameManager::LocalNotification note(const std::string& identifier, int64_t fireIn, int32_t dayCount = 0,
                                        const std::string& condition = "") {
        GameManager::LocalNotification row;
        row.number = 1;
        row.identifier = identifier;
        // A negative fireIn gives a time already gone by, which is how the "past" note below is
        // made.
        row.fireTime = static_cast<uint32_t>(now_ + fireIn);
        row.hour = 18;
        row.dayCount = dayCount;
        row.condition = condition;
        row.firstText = "Fornalia";
        row.secondText = identifier;
        row.thirdText = "body of " + identifier;
        return row;
    }
    const std::map<std::string, LocalNotification>& scheduled() const {
        return LocalNotificationRegistry::getInstance()->getEntries();
    }
};

TEST_F(Schedules, FestivalsTakeTheFreeWeeklySlots) {
    // Festivals 8 and 10 already have days 50 and 57; today is day 51 and the first festival day is 43.
    own({9, 10, 11, 12, 13, ToppingInfo::kWheatDough});
    profile->setChapter2FestValue("WHEAT", 50);
    profile->setChapter2FestValue("HAWAIIAN", 57);
    profile->setDay(51);
    FestivalSchedule(*manager, *PlayerProfile::getInstance()).scheduleFestivals();
    // Slots lie a week apart from day 43: 43, 50, 57, 64 and so on. On day 51 the next one, 57, is
    // already taken, so the first free slot is 64. Festivals 5, 6, 7 and 9 then take 64, 71, 78
    // and 85 in the order of their numbers.
    EXPECT_EQ(FestivalSchedule(*manager, *PlayerProfile::getInstance()).scheduledDay(5), 64u);
    EXPECT_EQ(FestivalSchedule(*manager, *PlayerProfile::getInstance()).scheduledDay(6), 71u);
    EXPECT_EQ(FestivalSchedule(*manager, *PlayerProfile::getInstance()).scheduledDay(7), 78u);
    EXPECT_EQ(FestivalSchedule(*manager, *PlayerProfile::getInstance()).scheduledDay(9), 85u);
    // A day that was already stored stays as it is, even though day 50 has passed by day 51.
    EXPECT_EQ(FestivalSchedule(*manager, *PlayerProfile::getInstance()).scheduledDay(8), 50u);
    EXPECT_TRUE(log_.contains("BASIL Festival scheduled to 64 day"));
    EXPECT_EQ(FestivalSchedule(*manager, *PlayerProfile::getInstance()).scheduledDay(11), 0u);
}

TEST_F(Schedules, ASlotTooCloseMovesAWeekAndMissingToppingsWait) {
    struct Case {
        int32_t today;
        uint32_t basilDay;
    };
    // First festival day 43: day 43 itself and day 48 are too close to their slots; day 40 is not.
    for (const Case& c : {Case{43, 50}, Case{48, 57}, Case{40, 43}, Case{44, 50}}) {
        // Clears the day given by the previous case, since a stored day would be kept and the new
        // value of today would not show.
        profile->setChapter2FestValue("BASIL", 0);
        profile->setDay(uint32_t(c.today));
        own({13});
        FestivalSchedule(*manager, *PlayerProfile::getInstance()).scheduleFestivals();
        // Two days ahead is too close and three is enough: from day 48 the slot at 50 is passed
        // over for 57, while from day 40 the slot at 43 is taken.
        EXPECT_EQ(FestivalSchedule(*manager, *PlayerProfile::getInstance()).scheduledDay(5), c.basilDay) << c.today;
        EXPECT_EQ(FestivalSchedule(*manager, *PlayerProfile::getInstance()).scheduledDay(6), 0u)
            << "no anchovies, no anchovy festival";
    }
}

TEST_F(Schedules, NotificationsWithinTwoWeeksOrByTheirDayCount) {
    // Now plus this value is the coming midnight. For a day count of 2, one more day and 18 hours
    // lead to 18:00 two days from today, the time expected below.
    const int64_t endOfDay = getSecondsUntilEndOfDay();
    std::vector<GameManager::LocalNotification> notes = {note("soon", 10 * kDaySeconds), note("far", 15 * kDaySeconds),
                                                         note("farWithDayCount", 15 * kDaySeconds, 2),
                                                         note("past", -60), note("blocked", kDaySeconds, 0, "day>1")};
    GameManager::LocalNotification disabled = note("disabled", kDaySeconds);
    disabled.disabled = true;
    notes.push_back(disabled);
    NotificationSchedule(notes, *PlayerProfile::getInstance()).scheduleInto(*LocalNotificationRegistry::getInstance());

    // Six notes go in. Those that are past, blocked by their condition, disabled or 15 days off
    // without a day count leave no entry.
    ASSERT_EQ(scheduled().size(), 2u);
    EXPECT_EQ(scheduled().at("soon").fireTime, uint32_t(now_ + 10 * kDaySeconds));
    EXPECT_EQ(scheduled().at("soon").thirdText, "body of soon");
    // Only its day-count reminder: at 18:00 two days from today.
    EXPECT_EQ(scheduled().at("farWithDayCount").fireTime,
              uint32_t(now_ + endOfDay + 2 * kDaySeconds + 18 * 3600 - kDaySeconds));
    LocalNotificationRegistry::getInstance()->flush();
    EXPECT_TRUE(scheduled().empty());
}

TEST_F(Schedules, OneNotificationOfEachGroup) {
    const std::vector<GameManager::LocalNotification> notes = {
        note("g_0/a", kDaySeconds), note("g_0/b", kDaySeconds), note("g_0/c", kDaySeconds),
        note("g_1/garden", 2 * kDaySeconds), note("g_x/unnumbered", kDaySeconds)};
    // The pick within a group is random, so one seed could pass by luck; twenty seeds must each
    // leave exactly one of the three.
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        setRandomSeed(seed);
        // Without this, a different pick under the next seed would join the earlier one and the
        // count would reach 2.
        LocalNotificationRegistry::getInstance()->flush();
        NotificationSchedule(notes, *PlayerProfile::getInstance())
            .scheduleInto(*LocalNotificationRegistry::getInstance());
        int group0 = 0;
        for (const auto& [id, entry] : scheduled()) group0 += id.rfind("g_0/", 0) == 0 ? 1 : 0;
        EXPECT_EQ(group0, 1) << seed;
        // No plant grows, so the garden reminder keeps its own time.
        ASSERT_TRUE(scheduled().count("g_1/garden"));
        EXPECT_EQ(scheduled().at("g_1/garden").fireTime, uint32_t(now_ + 2 * kDaySeconds));
        // The part after "g_" must be a number; this note is dropped and its identifier logged
        // instead.
        EXPECT_FALSE(scheduled().count("g_x/unnumbered"));
    }
    EXPECT_TRUE(log_.contains("g_x/unnumbered"));
}

}  // namespace
}  // namespace days_test
