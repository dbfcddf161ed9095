// The seasonal switches from a fake remote configuration and a set clock, the checks built on them, the
// daily opening of Halloween nights and summer sessions, and the music of the day.
#include <gtest/gtest.h>

#include "core/GeneralUtils.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "game/events/DayMusic.h"
#include "game/seasons/SeasonCalendar.h"
#include "game/events/SeasonNights.h"
#include "game/events/SeasonStories.h"
#include "game_orders/OrdersFixture.h"

namespace {
// The seasonal switches as the running configuration sets them.
SeasonCalendar seasons() { return SeasonCalendar(*RemoteConfig::getInstance()); }
// The event nights and sessions over the running configuration and profile.
SeasonNights nights() { return SeasonNights(*RemoteConfig::getInstance(), *PlayerProfile::getInstance()); }
// The seasonal stories over the running configuration and profile.
SeasonStories stories() { return SeasonStories(*RemoteConfig::getInstance(), *PlayerProfile::getInstance()); }
}  // namespace

namespace {

using orders_test::localTime;
using orders_test::OrdersTest;
using orders_test::utcTime;

using Switch = bool (SeasonCalendar::*)() const;
using TabSwitch = bool (SeasonCalendar::*)(uint32_t day) const;

// Pairs each switch with the prefix its configuration keys are built from. The tests walk this
// table both to turn seasons on and to ask about them, so a new switch is covered only once it has
// a row here.
const struct {
    Switch function;
    const char* prefix;
} kSwitches[] = {
    {&SeasonCalendar::isPieDay22Active, "PIE_DAY_22"},
    {&SeasonCalendar::isSummer23Active, "SUMMER_23"},
    {&SeasonCalendar::isGoldenSetActive, "GOLDEN_SET"},
    {&SeasonCalendar::isWoodenSetActive, "WOODEN_SET"},
    {&SeasonCalendar::isMarbleSetActive, "MARBLE_SET"},
    {&SeasonCalendar::isHalloween23Active, "HALLOWEEN_23"},
    {&SeasonCalendar::isAutumn22Active, "AUTUMN_22"},
    {&SeasonCalendar::isWinter22Active, "WINTER_22"},
    {&SeasonCalendar::isLunar23Active, "LUNAR_23"},
    {&SeasonCalendar::isValentines23Active, "VALENTINES_23"},
    {&SeasonCalendar::isCarnival23Active, "CARNIVAL_23"},
    {&SeasonCalendar::isZuzuzPass1Active, "ZUZUZ_PASS_1"},
    {&SeasonCalendar::isRecurringEventActive, "STEAM_1_RECURRING_EVENT"},
    {&SeasonCalendar::isStPatricks23Active, "ST_PATRICKS_23"},
    {&SeasonCalendar::isEaster23Active, "EASTER_23"},
    {&SeasonCalendar::isEarth23Active, "EARTH_23"},
    {&SeasonCalendar::isMothersDay23Active, "MOTHERS_DAY_23"},
    {&SeasonCalendar::isChildrensDay23Active, "CHILDRENS_DAY_23"},
    {&SeasonCalendar::isArabicEventActive, "ARABIC_EVENT"},
    {&SeasonCalendar::isArabicTitleScreenActive, "ARABIC_TITLE_SCREEN"},
};

class SeasonSwitchTest : public OrdersTest {
protected:
    // Switches the given seasons on with a window around 15 June (today unless a test moves the clock).
    void turnOn(std::initializer_list<const char*> prefixes, engine::ValueMap values = {}) {
        // The map is a copy, so a caller's own values stay as they were. The result replaces the
        // whole configuration: seasons from an earlier call go off again, and an empty list turns
        // every season off.
        for (const char* prefix : prefixes) addSwitch(values, prefix, true, "6/10", "6/20");
        setRemoteConfig(values);
    }
};

TEST_F(SeasonSwitchTest, EachSwitchReadsItsOwnKeys) {
    for (const auto& target : kSwitches) {
        turnOn({target.prefix});
        // With one prefix on, all twenty switches are asked, which makes 400 checks in all. A
        // switch that reads another season's keys shows up twice: it is on for the wrong prefix
        // and off for its own.
        for (const auto& other : kSwitches)
            EXPECT_EQ((seasons().*other.function)(), other.function == target.function)
                << target.prefix << " on, asking " << other.prefix;
    }
}

TEST_F(SeasonSwitchTest, NeedsTheEnabledFlagAndAValidWindowAroundToday) {
    // Today is 15 June. The end day is already outside the window, so 6/1 to 6/15 is off. A start
    // later in the year than the end wraps over New Year, so 12/1 to 6/16 is on. An empty date,
    // day 32 or month 0 switches the season off even when the flag is set.
    const struct {
        bool enabled;
        const char* start;
        const char* end;
        bool on;
    } cases[] = {
        {true, "6/10", "6/20", true}, {false, "6/10", "6/20", false}, {true, "6/16", "6/20", false},
        {true, "6/1", "6/15", false}, {true, "12/1", "6/16", true},   {true, "6/10", "", false},
        {true, "", "6/20", false},    {true, "6/10", "6/32", false},  {true, "0/10", "6/20", false},
    };
    for (const auto& c : cases) {
        engine::ValueMap values;
        addSwitch(values, "EASTER_23", c.enabled, c.start, c.end);
        setRemoteConfig(values);
        EXPECT_EQ(seasons().isEaster23Active(), c.on) << c.enabled << " " << c.start << " to " << c.end;
    }
    // No configuration at all: every season is off.
    setRemoteConfig({});
    for (const auto& s : kSwitches) EXPECT_FALSE((seasons().*s.function)()) << s.prefix;

    // The event is disabled here, yet both dates still read back as they were written: the date
    // getters do not depend on the flag.
    engine::ValueMap values;
    addSwitch(values, "STEAM_1_RECURRING_EVENT", false, "6/1", "6/8");
    setRemoteConfig(values);
    EXPECT_FALSE(seasons().isRecurringEventEnabled());
    EXPECT_EQ(seasons().getRecurringEventStartDate(), "6/1");
    EXPECT_EQ(seasons().getRecurringEventEndDate(), "6/8");
}

TEST_F(SeasonSwitchTest, RecurringEventRunsOnTheUtcCalendar) {
    // POSIX zone strings count westward, so the plus sign means behind UTC.
    setTimeZone("XYZ+7");  // seven hours behind UTC
    engine::ValueMap values;
    addSwitch(values, "STEAM_1_RECURRING_EVENT", true, "6/1", "6/8");
    addSwitch(values, "EASTER_23", true, "6/1", "6/8");
    setRemoteConfig(values);
    // Midnight UTC on 1 June is 17:00 on 31 May local time. The recurring event has reached its
    // start day, which counts as inside the window, while Easter, on the local calendar, has not.
    setNow(utcTime(2023, 6, 1, 0));  // still 31 May here
    EXPECT_TRUE(seasons().isRecurringEventActive());
    EXPECT_FALSE(seasons().isEaster23Active());
    // The same gap at the other end: in UTC it is 8 June, the end day, so the recurring event is
    // over, but locally it is still 7 June and Easter runs on.
    setNow(utcTime(2023, 6, 8, 0));
    EXPECT_FALSE(seasons().isRecurringEventActive());
    EXPECT_TRUE(seasons().isEaster23Active());
}

TEST_F(SeasonSwitchTest, HalloweenStaysOffInArabic) {
    turnOn({"HALLOWEEN_23"});
    // Day 5 is past the day 3 that other season tabs wait for, so the hidden tab below is down to
    // the language and not to an early day.
    profile->setDay(5);
    EXPECT_TRUE(seasons().isHalloween23Active());
    EXPECT_EQ(seasons().getSeasonalArtSuffix(), "_dracula");
    profile->setCurrentLanguage("ar");
    EXPECT_FALSE(seasons().isHalloween23Active());
    EXPECT_FALSE(seasons().isHalloween23ShopTabShown(profile->getDay()));
    EXPECT_EQ(seasons().getSeasonalArtSuffix(), "");
    // Only Halloween is held back by the language; the winter art still shows in Arabic.
    turnOn({"HALLOWEEN_23", "WINTER_22"});
    EXPECT_EQ(seasons().getSeasonalArtSuffix(), "_winter");
}

TEST_F(SeasonSwitchTest, ArtSuffixFollowsTheSeasonsInOrder) {
    // Each row with two seasons sets one against the next in rank, so together they fix the whole
    // order: winter, autumn, Halloween, summer, then the Arabic title screen. The order within a
    // row does not matter, since it only decides which keys are written first.
    const struct {
        std::initializer_list<const char*> seasons;
        const char* suffix;
    } cases[] = {
        {{}, ""},
        {{"ARABIC_TITLE_SCREEN"}, "_arabic"},
        {{"SUMMER_23", "ARABIC_TITLE_SCREEN"}, "_garden"},
        {{"HALLOWEEN_23", "SUMMER_23"}, "_dracula"},
        {{"AUTUMN_22", "HALLOWEEN_23"}, "_autumn"},
        {{"WINTER_22", "AUTUMN_22"}, "_winter"},
    };
    for (const auto& c : cases) {
        turnOn(c.seasons);
        EXPECT_EQ(seasons().getSeasonalArtSuffix(), c.suffix);
    }
}

TEST_F(SeasonSwitchTest, ShopTabsWaitForDayThree) {
    const TabSwitch tabs[] = {&SeasonCalendar::isSummer23ShopTabShown, &SeasonCalendar::isWinter22ShopTabShown,
                              &SeasonCalendar::isMarbleSetShopTabShown, &SeasonCalendar::isChildrensDay23ShopTabShown};
    // All four seasons are on, so between day 2 and day 3 only the day can change the answer.
    turnOn({"SUMMER_23", "WINTER_22", "MARBLE_SET", "CHILDRENS_DAY_23"});
    profile->setDay(2);
    for (TabSwitch tab : tabs) EXPECT_FALSE((seasons().*tab)(profile->getDay()));
    profile->setDay(3);
    for (TabSwitch tab : tabs) EXPECT_TRUE((seasons().*tab)(profile->getDay()));
    EXPECT_FALSE(seasons().isEaster23ShopTabShown(profile->getDay()));  // its season is off
    // The day is still 3, so the tabs now vanish because of their seasons alone.
    turnOn({});
    for (TabSwitch tab : tabs) EXPECT_FALSE((seasons().*tab)(profile->getDay()));
}

TEST_F(SeasonSwitchTest, HalloweenNightsOpenTwoADayAndKeysFillByTheHour) {
    engine::ValueMap values;
    // Only the start date is given, with no enabled flag and no end date: opening the nights needs
    // nothing more.
    values["HALLOWEEN_23_START_DATE"] = engine::Value("10/15");
    setRemoteConfig(values);
    setNow(localTime(2023, 10, 18, 14, 30));  // the event's fourth day

    // From 10/15 to 10/18 is four days counting both ends, so eight nights open, indexes 0 to 7.
    // The result is the index of the last night opened by this call.
    EXPECT_EQ(nights().updateHalloweenNights(), 7);
    EXPECT_EQ(profile->getHalloween23NightStatus(), (std::vector<int32_t>{1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(profile->getHalloweenKeyCount(), 50);  // never counted before: a full set

    // Later the same day: no night opens, and keys come only for the clock hours begun since.
    profile->setHalloweenKeyCount(10);
    setNow(localTime(2023, 10, 18, 16, 10));
    // The result is -1 when no night opens. The hours 15 and 16 have begun since 14:30, which
    // gives two keys, 10 to 12, though only one full hour has passed.
    EXPECT_EQ(nights().updateHalloweenNights(), -1);
    EXPECT_EQ(profile->getHalloweenKeyCount(), 12);
    // A clock set back takes no keys away.
    setNow(localTime(2023, 10, 18, 11, 0));
    EXPECT_EQ(nights().updateHalloweenNights(), -1);
    EXPECT_EQ(profile->getHalloweenKeyCount(), 12);

    // Next day: two more nights; a night the event screens marked keeps its mark.
    std::vector<int32_t> marked = profile->getHalloween23NightStatus();
    // Status 0 is closed and 1 is open. A value of 2 stands for a mark, and the update must not
    // put it back to 1.
    marked[3] = 2;
    profile->setHalloween23NightDone(marked, WriteMode::Active);
    setNow(localTime(2023, 10, 19, 9));
    // The fifth day brings the total to ten nights. Indexes 8 and 9 are new and the higher one is
    // returned.
    EXPECT_EQ(nights().updateHalloweenNights(), 9);
    EXPECT_EQ(profile->getHalloween23NightStatus(), (std::vector<int32_t>{1, 1, 1, 2, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0}));
    EXPECT_TRUE(nights().hasMarkedHalloweenNight());

    // The start date moves later: nights whose day lies ahead again close, marked or not.
    values["HALLOWEEN_23_START_DATE"] = engine::Value("10/19");
    setRemoteConfig(values);
    setNow(localTime(2023, 10, 20, 9));
    // Counted from 10/19, the 20th is only the second day, so four nights stay open. Night 3 is
    // among them and keeps its mark, while 4 to 9 go back to 0. Closing nights is not an opening,
    // so the result is -1.
    EXPECT_EQ(nights().updateHalloweenNights(), -1);
    EXPECT_EQ(profile->getHalloween23NightStatus(), (std::vector<int32_t>{1, 1, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(SeasonSwitchTest, SummerSessionsOpenOneADayAndAPeekChangesNothing) {
    engine::ValueMap values;
    values["SUMMER_23_START_DATE"] = engine::Value("7/1");
    setRemoteConfig(values);
    setNow(localTime(2023, 7, 4, 10));
    // The state of all fourteen sessions before any has opened.
    const std::vector<int32_t> closed(14, 0);

    // The argument true asks for a peek: it reports the session that would open, while the
    // statuses and the unlock date stay untouched. The real call below therefore still finds
    // everything to do.
    EXPECT_EQ(nights().updateSummerSessions(true), 0);
    EXPECT_EQ(profile->getSummer23SessionStatus(), closed);
    EXPECT_EQ(profile->getSummer23SessionUnlockDate(), "");
    EXPECT_FALSE(nights().hasSummerSessionInState(1));

    // 7/4 is the fourth day, so sessions 0 to 3 open at once. The result is the first of them, 0,
    // whereas the Halloween update returns its last.
    EXPECT_EQ(nights().updateSummerSessions(false), 0);
    EXPECT_EQ(profile->getSummer23SessionStatus(), (std::vector<int32_t>{1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(profile->getSummer23SessionUnlockDate(), "7/4");
    EXPECT_TRUE(nights().hasSummerSessionInState(1));
    EXPECT_FALSE(nights().hasSummerSessionInState(2));
    // The sessions due by today are already open, so a second call on the same day finds nothing
    // new.
    EXPECT_EQ(nights().updateSummerSessions(false), -1);

    setNow(localTime(2023, 7, 5, 10));
    // One day later a single session opens, index 4.
    EXPECT_EQ(nights().updateSummerSessions(false), 4);
}

TEST_F(SeasonSwitchTest, MusicFollowsTheDay) {
    // With no season on, 1, 2 and 3 each name a tune of their own. The rest of the test asks for
    // 0, the choice that follows the day, the season and the shop.
    EXPECT_EQ(DayMusic(*manager, *RemoteConfig::getInstance(), *PlayerProfile::getInstance()).track(1),
              "Audio/Halloween Theme");
    EXPECT_EQ(DayMusic(*manager, *RemoteConfig::getInstance(), *PlayerProfile::getInstance()).track(2),
              "Audio/Beach Theme");
    EXPECT_EQ(DayMusic(*manager, *RemoteConfig::getInstance(), *PlayerProfile::getInstance()).track(3),
              "Audio/Festival Theme");
    EXPECT_EQ(DayMusic(*manager, *RemoteConfig::getInstance(), *PlayerProfile::getInstance()).track(0),
              "Audio/Day Theme");

    // The rows with two seasons show who wins: Valentine's and Earth Day both come before Easter.
    // Halloween as a season changes nothing here; its theme comes from the decorations, as shown
    // further down.
    const struct {
        std::initializer_list<const char*> seasons;
        const char* music;
    } cases[] = {
        {{"VALENTINES_23", "EASTER_23"}, "Audio/Valentines Theme"},
        {{"ST_PATRICKS_23"}, "Audio/Spring Theme"},
        {{"EARTH_23", "EASTER_23"}, "Audio/Spring Theme"},
        {{"EASTER_23"}, "Audio/EasterTheme"},
        {{"HALLOWEEN_23"}, "Audio/Day Theme"},
    };
    for (const auto& c : cases) {
        turnOn(c.seasons);
        EXPECT_EQ(DayMusic(*manager, *RemoteConfig::getInstance(), *PlayerProfile::getInstance()).track(0), c.music);
    }

    // Rain comes first of the daily tunes.
    turnOn({"VALENTINES_23"});
    // Valentine's is on at the same time, so the rainy tune has to beat a season and not just the
    // plain day theme.
    profile->setRainingToday(true);
    EXPECT_EQ(DayMusic(*manager, *RemoteConfig::getInstance(), *PlayerProfile::getInstance()).track(0),
              "Audio/Rainy Day Theme");
    profile->setRainingToday(false);

    // The Halloween set in the shop plays its theme whatever the season.
    for (int id = 127; id <= 132; ++id) profile->activateDecor(id, WriteMode::Active);
    // Six decorations and the wall are still not the whole set, so the Valentine's tune goes on.
    // The floor set next completes it, and the Halloween theme then beats the season.
    profile->setCurrentWall(18, WriteMode::Active);
    EXPECT_EQ(DayMusic(*manager, *RemoteConfig::getInstance(), *PlayerProfile::getInstance()).track(0),
              "Audio/Valentines Theme");
    profile->setCurrentFloor(17, WriteMode::Active);
    EXPECT_EQ(DayMusic(*manager, *RemoteConfig::getInstance(), *PlayerProfile::getInstance()).track(0),
              "Audio/Halloween Theme");
    // Taking out a single piece breaks the set; otherwise its theme would hide the checks that
    // follow.
    profile->deactivateDecor(130, WriteMode::Active);

    // The chapter-5 fig challenge plays the festival tune, except in the winter window, even with the
    // winter event switched off.
    turnOn({});
    profile->setCh5FigStartDay(40);
    EXPECT_EQ(DayMusic(*manager, *RemoteConfig::getInstance(), *PlayerProfile::getInstance()).track(0),
              "Audio/Festival Theme");
    engine::ValueMap values;
    // The window covers 15 June while the flag is false. The dates alone hold back the festival
    // tune, and the plain day theme is left.
    addSwitch(values, "WINTER_22", false, "6/1", "7/1");
    setRemoteConfig(values);
    EXPECT_EQ(DayMusic(*manager, *RemoteConfig::getInstance(), *PlayerProfile::getInstance()).track(0),
              "Audio/Day Theme");
}

TEST_F(SeasonSwitchTest, MothersDaySetCountsItsEightPieces) {
    EXPECT_EQ(stories().getMothersDaySetPieceCount(), 0);
    // Five decorations, one wall and one floor make seven pieces; decoration 310 below is the
    // eighth. Unlocking is enough, as nothing is placed in the shop.
    for (int id : {440, 445, 441, 444, 313}) profile->unlockDecor(id, WriteMode::Active);
    profile->unlockWall(42, WriteMode::Active);
    profile->unlockFloor(33, WriteMode::Active);
    EXPECT_EQ(stories().getMothersDaySetPieceCount(), 7);
    EXPECT_FALSE(stories().isMothersDaySetReady());
    profile->unlockDecor(310, WriteMode::Active);
    EXPECT_EQ(stories().getMothersDaySetPieceCount(), 8);
    EXPECT_TRUE(stories().isMothersDaySetReady());
    // Just bought: the set waits until the new piece has left the recently-bought list.
    profile->addRecentlyPurchasedUpgrade(441);
    // Upgrade 441 shares its number with a decoration of the set but sits on another list, so the
    // set stays ready.
    EXPECT_TRUE(stories().isMothersDaySetReady());
    profile->addRecentlyPurchasedDecor(441);
    EXPECT_TRUE(profile->isDecorRecentlyPurchased(441));
    EXPECT_FALSE(profile->isDecorRecentlyPurchased(440));
    // All eight pieces are still owned. One of them being on the recently bought decorations list
    // is enough to hold the set back.
    EXPECT_FALSE(stories().isMothersDaySetReady());

    EXPECT_FALSE(stories().isMothersDayVaseFrozen());
    profile->setBool("MOTHERS_DAY_23_VASE_FREEZE", true, false);
    EXPECT_TRUE(stories().isMothersDayVaseFrozen());
}

TEST_F(SeasonSwitchTest, MothersDayFlowerOfferNeedsEveryCondition) {
    // The tab shows with the season on, event progress at 4, no current flower, the failed flag
    // set and the plant at state 3. The steps below then spoil the plant, the flower and the
    // season in turn, restoring the plant and the flower after each so that one cause is tested at
    // a time.
    turnOn({"MOTHERS_DAY_23"});
    profile->setEventProgress("MOTHERS_DAY_23_EVENT", 4);
    profile->setFlowerCurrentType("NONE");
    profile->setBool("MOTHERS_DAY_23_EVENT_FAILED_FLOWER", true, false);
    profile->setPlantState("flower", 3);
    EXPECT_TRUE(stories().isMothersDayFlowerTabShown());
    profile->setPlantState("flower", 2);
    EXPECT_FALSE(stories().isMothersDayFlowerTabShown());
    profile->setPlantState("flower", 3);
    // Any real flower type will do here; what matters is that it differs from NONE.
    profile->setFlowerCurrentType(getFlowerTypeName(3));
    EXPECT_FALSE(stories().isMothersDayFlowerTabShown());
    profile->setFlowerCurrentType("NONE");
    turnOn({});
    EXPECT_FALSE(stories().isMothersDayFlowerTabShown());
}

TEST_F(SeasonSwitchTest, ResetValentineEventClearsItsKeys) {
    // Every value starts away from its cleared state, so the zeros read afterwards can only come
    // from the reset. Two character counters and five fields of one event have to go together.
    profile->setCharacterCounter("Valentine_Girl", 3);
    profile->setCharacterCounter("Valentine_Man", 2);
    profile->setEventProgress("ZUZUZ_MY_HEART", 5);
    profile->setEventEndDay("ZUZUZ_MY_HEART", 30);
    profile->setEventStarted("ZUZUZ_MY_HEART", true);
    profile->setEventFails("ZUZUZ_MY_HEART", 1);
    profile->setEventState("ZUZUZ_MY_HEART", 2);
    stories().resetValentineEvent();
    EXPECT_EQ(profile->getCharacterCounter("Valentine_Girl"), 0u);
    EXPECT_EQ(profile->getCharacterCounter("Valentine_Man"), 0u);
    EXPECT_EQ(profile->getEventProgress("ZUZUZ_MY_HEART"), 0);
    EXPECT_EQ(profile->getEventEndDay("ZUZUZ_MY_HEART"), 0);
    EXPECT_FALSE(profile->isEventStarted("ZUZUZ_MY_HEART"));
    EXPECT_EQ(profile->getEventFails("ZUZUZ_MY_HEART"), 0);
    EXPECT_EQ(profile->getEventState("ZUZUZ_MY_HEART"), 0);
}

}  // namespace
