// The restaurant's title and the made-up names, the story placeholders and the in-game clock.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "core/CSVManager.h"
#include "core/SharedConstants.h"
#include "game_days/DaysFixture.h"
#include "game/quests/DeliveryManager.h"
#include "game/days/ClockText.h"
#include "game/days/DayRules.h"
#include "game/StoryPlaceholders.h"
#include "game/dialogue/TextMacros.h"
#include "game/events/FestivalSchedule.h"
#include "game/RestaurantTitle.h"

namespace days_test {
namespace {

// Checks the texts built from the profile: restaurant titles, made-up names, festival code names,
// filled-in placeholders and the clock. The objects under test are mostly temporaries made anew
// for each question, so a title or festival day that has to last must come from the profile. Tests
// therefore set the profile first, language included, and then compare the finished text.
class TitlesAndClock : public DaysTest {};

TEST_F(TitlesAndClock, AMadeUpTitleKeepsItsWordsInEveryLanguage) {
    // The first request draws the words and stores their indexes, which the two reads below find.
    const std::string title = RestaurantTitle(*profile).get();
    // The fallback of -1 stands for an index that was not stored.
    const int32_t name = profile->getInt("title_shop_name", -1);
    const int32_t kind = profile->getInt("title_shop_kind", -1);
    ASSERT_GE(name, 0);
    ASSERT_GE(kind, 0);
    for (uint32_t seed = 1; seed <= 5; ++seed) {
        // A title drawn again instead of read from the stored indexes would change under one of
        // these seeds.
        setRandomSeed(seed);
        EXPECT_EQ(RestaurantTitle(*profile).get(), title);
    }
    // Japanese shows the same two words joined without the blank between them.
    profile->setCurrentLanguage("ja");
    const std::string japanese = RestaurantTitle(*profile).get();
    bool sameWordsJoined = false;
    // A word may itself contain a blank, so each blank is tried in turn as the one between the two
    // words. "Hot Pizzeria" would match "HotPizzeria".
    for (size_t at = title.find(' '); at != std::string::npos; at = title.find(' ', at + 1))
        sameWordsJoined = sameWordsJoined || std::string(title).erase(at, 1) == japanese;
    EXPECT_TRUE(sameWordsJoined) << title << " / " << japanese;
    // Changing the language translates the stored choice and does not draw a new one.
    EXPECT_EQ(profile->getInt("title_shop_name", -1), name);
}

TEST_F(TitlesAndClock, StoredIndexesAreCappedButKept) {
    // An index beyond the list of words: the title shows "Hot", while the profile keeps 57.
    profile->setInt("title_shop_name", 57, false);
    profile->setInt("title_shop_kind", 1, false);
    EXPECT_EQ(RestaurantTitle(*profile).get(), "Hot Pizzeria");
    EXPECT_EQ(profile->getInt("title_shop_name", -1), 57);
    // A typed title wins.
    RestaurantTitle(*profile).set("Luigi's");
    EXPECT_EQ(RestaurantTitle(*profile).get(), "Luigi's");
}

TEST_F(TitlesAndClock, RandomNamesAreTwoWordsAndANumber) {
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        setRandomSeed(seed);
        const std::string name = RestaurantTitle::makeRandomPlayerName();
        EXPECT_EQ(name.find(' '), std::string::npos) << name;
        // Walks back from the end to where the number begins: for a name like "RedFox42" it stops
        // at 6, and the rest is "42".
        size_t digits = name.size();
        while (digits > 0 && std::isdigit(static_cast<unsigned char>(name[digits - 1]))) --digits;
        // A name without a number at its end would make stoi throw on the empty text, which also
        // fails the test.
        const int number = std::stoi(name.substr(digits));
        EXPECT_GE(number, 1) << name;
        EXPECT_LE(number, 99) << name;
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(name[0]))) << name;
    }
}

TEST_F(TitlesAndClock, FestivalCodeNamesAndTheFirstFestivalDay) {
    EXPECT_EQ(FestivalSchedule::codeName(0), "HALFHALF");
    // Index 10 is the last with a name; 11 and -1 give an empty text instead of reading outside
    // the list.
    EXPECT_EQ(FestivalSchedule::codeName(10), "HAWAIIAN");
    EXPECT_EQ(FestivalSchedule::codeName(11), "");
    EXPECT_EQ(FestivalSchedule::codeName(-1), "");
    EXPECT_EQ(FestivalSchedule(*manager, *profile).firstFestivalDay(), 43);
    profile->setChapter2StartedDay(22);
    // Once chapter 2 has a starting day, the first festival follows from it: 22 gives 34, twelve
    // days later. Without one it was 43 above.
    EXPECT_EQ(FestivalSchedule(*manager, *profile).firstFestivalDay(), 34);
}

TEST_F(TitlesAndClock, StoryPlaceholders) {
    RestaurantTitle(*profile).set("Luigi's");
    // The three price placeholders take their numbers from these items, so they are loaded before
    // any text is filled.
    CSVManager::getInstance()->loadDrPriceItems();
    struct Case {
        const char* text;
        const char* expected;
    };
    // The first apostrophe is the curly one in UTF-8, so the three spellings of the restaurant's
    // name must all be recognised.
    const Case cases[] = {
        {"No placeholders here.", "No placeholders here."},
        {"[Player\xE2\x80\x99s Restaurant Name] and [Player's Restaurant Name] and [Player Restaurant Name]",
         "Luigi's and Luigi's and Luigi's"},
        {"[Player's Restaurant Name], [Player's Restaurant Name]!", "Luigi's, Luigi's!"},
        {"[Vividavide Invest Fund] / [DuVire Invest Fund]", "100.00 / 150.00"},
        {"[Car Invest Fund] [Second Invest Fund] [Help Zaror Fund] [Zaror Primo Ad Fee]", "200 250 50 150"},
        {"glue [Price Glue Price], lock [Price Lock Price], rain [Price Water Price]", "glue 25, lock 20, rain 30"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StoryPlaceholders(*CSVManager::getInstance(), *profile).fill(c.text), c.expected) << c.text;
    // The text macros run the placeholders first.
    EXPECT_EQ(
        TextMacros(*manager, *CSVManager::getInstance(), *profile, DeliveryManager::getInstance()->getRunningOrder())
            .fill("Welcome to [Player's Restaurant Name]![newline]"),
        "Welcome to Luigi's!\n");
}

TEST_F(TitlesAndClock, ClockText) {
    struct Case {
        const char* language;
        int closingHour;
        float fraction;
        bool pmMark;
        const char* expected;
    };
    // The fraction runs from noon to the closing hour. Half of 9 hours is 4:30; 0.99 of 10 hours
    // is about 9:54 and shows as 9:45, the quarter hour below. German and Russian use the 24-hour
    // form, so 5 hours after noon is 17:00 and the PM mark is left out even when asked for.
    const Case cases[] = {
        {"en", 9, 0.0f, true, "12:00PM"}, {"de", 9, 0.0f, true, "12:00"},    {"en", 9, 0.5f, true, "4:30PM"},
        {"en", 9, 1.0f, true, "9:00PM"},  {"en", 10, 0.99f, true, "9:45PM"}, {"en", 9, 0.5f, false, "4:30"},
        {"ru", 10, 0.5f, true, "17:00"},
    };
    for (const Case& c : cases) {
        profile->setCurrentLanguage(c.language);
        EXPECT_EQ(ClockText::format(c.fraction, c.closingHour, c.pmMark), c.expected)
            << c.language << " " << c.closingHour << " " << c.fraction;
    }
    // The day closes at 9, an hour later with the longer days switched on.
    EXPECT_EQ(DayRules(*manager, *PlayerProfile::getInstance()).getClosingHour(), 9);
}

}  // namespace
}  // namespace days_test
