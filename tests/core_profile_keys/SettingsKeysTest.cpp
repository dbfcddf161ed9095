// Settings, account, analytics, age and tutorial keys.
#include <ctime>
#include <limits>

#include "KeyTable.h"
#include "core/RemoteConfig.h"
#include "core/SharedConstants.h"

using keytable::Row;
using keytable::Where;

// Checks settings, account, analytics, age and tutorial keys, and the getters that do more than
// return a stored value. The table rows go through checkRows; the other tests cover the experiment
// group that is drawn on first reading, volumes brought into range when read, and ages worked out
// from a birth date and today's date. For the ages, setToday freezes the clock at a date made by
// dateSeconds, and TearDown takes that clock away again. setToday must therefore come before the
// age getters are called.
class SettingsKeysTest : public keytable::KeyTableTest {
protected:
    void TearDown() override {
        // GoogleTest calls TearDown after a failed assertion too, so a date frozen by setToday
        // does not outlast its test. The clock is cleared before the base class takes down its own
        // part.
        setLocalClock(nullptr);
        KeyTableTest::TearDown();
    }
    // Seconds of a local calendar date at noon (the tests run with TZ=UTC).
    static int64_t dateSeconds(int year, int month, int day) {
        // std::tm counts years from 1900 and months from 0, so 10 May 2000 is held as 100, 4 and
        // 10. Clearing the structure first also sets tm_isdst to 0, which mktime reads as no
        // daylight saving time. Noon leaves twelve hours on either side before the calendar day
        // would change.
        std::tm calendar{};
        calendar.tm_year = year - 1900;
        calendar.tm_mon = month - 1;
        calendar.tm_mday = day;
        calendar.tm_hour = 12;
        return int64_t(std::mktime(&calendar));
    }
    void setToday(int year, int month, int day) {
        const int64_t now = dateSeconds(year, month, day);
        // The lambda copies `now`, because the clock is still called after this function has
        // returned. Each call gives the same second, so the date cannot change between two
        // getters.
        setLocalClock([now] { return now; });
        setServerClockOffset(0);
    }
};

TEST_F(SettingsKeysTest, KeyTable) {
    // Floats are stored with six decimals but shown with %g, so 0.25 is "0.250000" under the key
    // and "0.25" from the getter. An unset player_bdata reads as -2147483648, the smallest
    // int32_t. The two player_age rows share one key but differ without it: getPlayerAge gives -1,
    // getPlayerMinimumAge gives 0. abtest_group has no getter in its row because reading the group
    // draws one, which leaves no fixed default to list.
    checkRows({
        // Switching music or effects off must stick.
        {"music_enabled", KT_GET(isMusicEnabled()), KT_SET(setMusicEnabled(false)), "true", "0", "false",
         Where::Persistent},
        {"sfx_enabled", KT_GET(isSfxEnabled()), KT_SET(setSfxEnabled(false)), "true", "0", "false", Where::Persistent},
        {"music_volume", KT_GET(getMusicVolume()), KT_SET(setMusicVolume(0.25f)), "1", "0.250000", "0.25",
         Where::Persistent},
        {"sfx_volume", KT_GET(getSfxVolume()), KT_SET(setSfxVolume(0.5f)), "1", "0.500000", "0.5", Where::Persistent},
        {"haptics_enabled", KT_GET(isHapticsEnabled()), KT_SET(setHapticsEnabled(true)), "false", "1", "true",
         Where::Persistent},
        {"tried_haptics", KT_GET(hasTriedHaptics()), KT_SET(setTriedHaptics(true)), "false", "1", "true",
         Where::Persistent},
        {"notify_enabled", KT_GET(isNotifyEnabled()), nullptr, "true", "0", "false", Where::ReadOnly},
        {"cutter_lefthand", KT_GET(isCutterLeftHand()), KT_SET(setCutterLeftHand(true)), "false", "1", "true",
         Where::Persistent},
        {"current_language", KT_GET(getCurrentLanguage()), KT_SET(setCurrentLanguage("de")), "", "de", "de",
         Where::Active},
        {"analytics_id", KT_GET(getAnalyticsId()), KT_SET(setAnalyticsId(777)), "0", "777", "777", Where::Persistent},
        {"analytics_last_api_version", KT_GET(getAnalyticsLastApiVersion()), KT_SET(setAnalyticsLastApiVersion(3)), "0",
         "3", "3", Where::Persistent},
        {"abtest_group", nullptr, KT_SET(setAbTestGroup("B")), "", "B", "", Where::Persistent},
        {"app_version", KT_GET(getAppVersion()), KT_SET(setAppVersion("1.4.2")), "N/A", "1.4.2", "1.4.2",
         Where::Active},
        {"install_date", KT_GET(getInstallDate()), nullptr, "0", "1600000000", "1600000000", Where::ReadOnly},
        {"fresh_install", KT_GET(isFreshInstall()), KT_SET(setFreshInstall(false)), "true", "0", "false",
         Where::Active},
        {"iap_purchased_amount", KT_GET(getIapPurchasedAmount()), KT_SET(setIapPurchasedAmount(2)), "0", "2", "2",
         Where::Persistent},
        {"unlock_all", KT_GET(isUnlockAll()), nullptr, "false", "1", "true", Where::ReadOnly},
        {"exterior_changed", KT_GET(isExteriorChanged()), nullptr, "false", "1", "true", Where::ReadOnly},
        {"player_bdata", KT_GET(getPlayerBirthDate()), KT_SET(setPlayerBirthDate(946684800)), "-2147483648",
         "946684800", "946684800", Where::Active},
        {"player_age", KT_GET(getPlayerAge()), nullptr, "-1", "17", "17", Where::ReadOnly},
        {"player_age", KT_GET(getPlayerMinimumAge()), nullptr, "0", "17", "17", Where::ReadOnly},
        {"tutorial_completed", KT_GET(isTutorialCompleted()), KT_SET(setTutorialCompleted(true)), "false", "1", "true",
         Where::Active},
        {"tutorial_active", KT_GET(isTutorialActive()), KT_SET(setTutorialActive(true)), "false", "1", "true",
         Where::Active},
        {"intro_completed", KT_GET(isIntroCompleted()), KT_SET(setIntroCompleted(true)), "false", "1", "true",
         Where::Active},
    });
}

// The group is drawn once, kept in the saved profile at once, and never drawn again.
TEST_F(SettingsKeysTest, AbTestGroupIsDrawnOnceAndSaved) {
    setRandomSeed(7);
    PlayerProfile* profile = freshProfile();
    const std::string group = profile->getAbTestGroup();
    EXPECT_TRUE(group == "A" || group == "B") << group;

    profile = restartGame();
    // The storage is read before getAbTestGroup is called again, since that call could draw and
    // store a group itself and hide a missing save. Nothing here saves explicitly, so the first
    // draw has to do it.
    EXPECT_EQ(profile->getMainStorage()->getString("abtest_group", ""), group) << "saved with the draw";
    // With two groups, a second draw could match the first by chance. Eight seeds make it unlikely
    // that repeated drawing goes unnoticed.
    for (uint32_t seed = 0; seed < 8; ++seed) {
        setRandomSeed(seed);
        EXPECT_EQ(profile->getAbTestGroup(), group);
    }
}

TEST_F(SettingsKeysTest, VolumesReadWithinTheirRangeWhateverTheFileHolds) {
    struct Case {
        float stored;
        float read;
    };
    constexpr float kHuge = std::numeric_limits<float>::infinity();
    // Values beyond either end, infinities included, read as the nearer limit, so 2 gives 1 and -1
    // gives 0. NaN needs a rule of its own, as every ordered comparison with it is false and a
    // plain clamp may let it through; it reads as full volume. 0.4 shows that a value in range is
    // left alone.
    const Case cases[] = {{0.4f, 0.4f}, {kHuge, 1.0f},  {-1.0f, 0.0f},
                          {2.0f, 1.0f}, {-kHuge, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 1.0f}};
    PlayerProfile* profile = freshProfile();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // As a damaged file or a cloud copy would hold them, past the setters.
        profile->getMainStorage()->setFloat("music_volume", c.stored, false);
        profile->getMainStorage()->setFloat("sfx_volume", c.stored, false);
        EXPECT_FLOAT_EQ(profile->getMusicVolume(), c.read);
        EXPECT_FLOAT_EQ(profile->getSfxVolume(), c.read);
    }
}

TEST_F(SettingsKeysTest, AgeFromTheBirthDate) {
    PlayerProfile* profile = freshProfile();
    // The birth date is held as 32-bit seconds. Noon on 10 May 2000 is 957960000, which fits;
    // dates after January 2038 would not.
    profile->setPlayerBirthDate(int32_t(dateSeconds(2000, 5, 10)));
    profile->setInt("player_age", 99, false);  // a stated age counts only without a birth date
    struct Case {
        int year, month, day;
        int32_t age, minimumAge;
    } cases[] = {
        {2017, 5, 9, 16, 16},                                                // the day before the birthday
        {2017, 5, 10, 17, 16},                                               // the birthday
        {2017, 4, 30, 16, 16}, {2017, 12, 31, 17, 16}, {2000, 5, 9, 0, -1},  // before birth in the birth year
        {1999, 8, 1, 0, -2},                                                 // a clock set before the birth year
    };
    // The age is the difference in years, less one before the birthday, and never below 0: on 9
    // May 2017 that is 17 - 1 = 16. The minimum age takes one off whatever the day and has no
    // floor, so all the 2017 dates give 16, 2000 gives -1 and 1999 gives -2. The stated age of 99
    // must not show in either.
    for (const Case& c : cases) {
        setToday(c.year, c.month, c.day);
        EXPECT_EQ(profile->getPlayerAge(), c.age) << c.year << "-" << c.month << "-" << c.day;
        EXPECT_EQ(profile->getPlayerMinimumAge(), c.minimumAge) << c.year << "-" << c.month << "-" << c.day;
    }
}
