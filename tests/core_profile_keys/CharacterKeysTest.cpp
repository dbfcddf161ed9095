// Characters, side stories, shop titles, scores and daily-quest keys.
#include "KeyTable.h"

using keytable::Row;
using keytable::Where;

// Pins down how the player profile stores its values, so that a renamed key or a changed text
// format shows up as a failure. The table test pairs a storage key with the getter and setter that
// use it and compares both the raw stored text and the value read back. The second test covers
// what a single row cannot express: a sequence of calls whose outcome depends on the day and on
// what the previous call left.
class CharacterKeysTest : public keytable::KeyTableTest {};

// A row holds the key, the getter, the setter, the value read before anything is stored, the raw
// stored text, the value read afterwards and the place of storage. A null getter leaves both read
// values empty, so just the stored text counts. ReadOnly rows have no setter, and their stored
// text is the input for the getter. KT_SET supplies the profile for its first call, so a second
// call in the same row has to spell out p. itself.
TEST_F(CharacterKeysTest, KeyTable) {
    // Several rows fix a calculation as well as a key. Scores 80 and 90 store the sum 170 and read
    // back as the average 85; 50, then 70 and 90, store the count 3 and read as 210 / 3 = 70.
    // Setting a daily quest zeroes its current amount, so the 4 planted first must become 0. A
    // quest state of 7 is stored as 0, and a stored 5 is read as 0, so unknown states are dropped
    // in both directions. A stored flag of 7 still reads as true.
    checkRows({
        {"ZUZUZ_CHARACTER_COUNTER_FOR_Hobo1", KT_GET(getCharacterCounter("Hobo1")),
         KT_SET(incrementCharacterCounter("Hobo1")), "0", "1", "1", Where::Active},
        {"ZUZUZ_CHARACTER_COUNTER_FOR_Hobo1", KT_GET(isHobo1CounterAboveFive()),
         KT_SET(setCharacterCounter("Hobo1", 6)), "false", "6", "true", Where::Active},
        {"ZUZUZ_CHARACTER_COUNTER_FOR_Lida", KT_GET(getCharacterCounter("Lida")),
         KT_SET(setCharacterCounter("Lida", 4); p.resetCharacterCounter("Lida")), "0", "0", "0", Where::Active},
        {"collectible_character_counter", KT_GET(getCollectibleCharacterCounter()), nullptr, "0", "3", "3",
         Where::ReadOnly},
        {"prev_collectible_character_counter", KT_GET(getPrevCollectibleCharacterCounter()), nullptr, "0", "2", "2",
         Where::ReadOnly},
        {"special_character_unlocked_Cat", KT_GET(getSpecialCharacterUnlocked("Cat")),
         KT_SET(setSpecialCharacterUnlocked("Cat", true)), "false", "1", "true", Where::Active},
        {"special_character_unlocked_Dog", KT_GET(getSpecialCharacterUnlocked("Dog")), nullptr, "false", "7", "true",
         Where::ReadOnly},
        {"special_character_mark", KT_GET(getSpecialCharacterMark()), nullptr, "", "star", "star", Where::ReadOnly},
        {"last_critic_score", nullptr, KT_SET(setLastCriticScore(87.5f)), "", "87.500000", "", Where::Active},
        // A day without the critic is stored negated and must read back negative.
        {"last_critic_day", KT_GET(getInt("last_critic_day", 0)), KT_SET(setLastCriticDay(false, 12)), "0", "-12",
         "-12", Where::Active},
        {"last_critic_day", KT_GET(getInt("last_critic_day", 0)), KT_SET(setLastCriticDay(true, 12)), "0", "12", "12",
         Where::Active},
        {"stewards_failed", nullptr, KT_SET(setStewardsFailed(true)), "", "1", "", Where::Active},
        {"gala_stewards_trials", KT_GET(getStewardsTrials("gala")),
         KT_SET(incrementStewardsTrials("gala"); p.incrementStewardsTrials("gala")), "0", "2", "2", Where::Persistent},
        {"peppertiti_failed", nullptr, KT_SET(setPeppertitiFailed(true)), "", "1", "", Where::Active},
        {"peppertiti_win_day", nullptr, KT_SET(setPeppertitiWinDay(40)), "", "40", "", Where::Active},
        {"autumn_quest_failed", nullptr, KT_SET(setAutumnQuestFailed(true)), "", "1", "", Where::Active},
        {"pizzeria_sold", KT_GET(isPizzeriaSold()), KT_SET(setPizzeriaSold(true)), "false", "1", "true", Where::Active},
        {"revovure_offer", KT_GET(getRevovureOffer()), KT_SET(setRevovureOffer(3)), "0", "3", "3", Where::Active},
        {"daters_flags", KT_GET(getDatersFlags()), KT_SET(setDatersFlags(5)), "0", "5", "5", Where::Active},
        {"piechart_has_new_review", nullptr, KT_SET(setPiechartHasNewReview(true)), "", "1", "", Where::Active},
        {"ZUZUZ_CHAPTER2_FEST_votes", nullptr, KT_SET(setChapter2FestValue("votes", 9)), "", "9", "", Where::Active},
        {"hobo_2_invest_story_started", nullptr, KT_SET(setHobo2InvestStoryStarted()), "", "1", "", Where::Active},
        {"hobo_2_data_collected", nullptr, KT_SET(setHobo2DataCollected(true)), "", "1", "", Where::Active},
        {"hobo_2_vividavide_invested", nullptr, KT_SET(setHobo2VividavideInvested()), "", "1", "", Where::Active},
        {"hobo_2_vividavide_invest_half_returned", KT_GET(isHobo2VividavideInvestHalfReturned()),
         KT_SET(setHobo2VividavideInvestHalfReturned(true)), "false", "1", "true", Where::Active},
        {"hobo_2_duvire_invested", nullptr, KT_SET(setHobo2DuvireInvested()), "", "1", "", Where::Active},
        {"duvire_has_seen_tutorial", nullptr, KT_SET(setDuvireHasSeenTutorial()), "", "1", "", Where::Active},
        {"shop_title", KT_GET(getShopTitle()), nullptr, "", "Golden Crust", "Golden Crust", Where::ReadOnly},
        {"competitor_shop_title_2", KT_GET(getCompetitorShopTitle(2)), KT_SET(setCompetitorShopTitle(2, "Slice Inn")),
         "", "Slice Inn", "Slice Inn", Where::Active},
        {"today_average_score_sum", KT_GET(getTodayAverageScore()), KT_SET(addTodayScores({80.0f, 90.0f})), "0",
         "170.000000", "85", Where::Active},
        {"today_average_score_count", KT_GET(getTodayAverageScore()),
         KT_SET(addTodayScores({50.0f}); p.addTodayScores({70.0f, 90.0f})), "0", "3", "70", Where::Active},
        {"average_score_sum", nullptr, KT_SET(addAverageScores({60.0f, 70.0f})), "", "130.000000", "", Where::Active},
        {"average_score_count", KT_GET(getInt("average_score_count", 0)),
         KT_SET(addAverageScores({60.0f, 70.0f}); p.resetAverageScore()), "0", "0", "0", Where::Active},
        {"mascot_reviews_amount", KT_GET(getMascotReviewsAmount()), KT_SET(setMascotReviewsAmount(3)), "0", "3", "3",
         Where::Active},
        {"overall_rating", KT_GET(getOverallRating()), KT_SET(setOverallRating(4)), "0", "4", "4", Where::Active},
        {"daily_quest_rarity_3", KT_GET(getDailyQuestRarity(3)), KT_SET(setDailyQuest(3, 2, "LOG_IN", 10)), "0", "2",
         "2", Where::Active},
        {"daily_quest_type_3", KT_GET(getDailyQuestType(3)), KT_SET(setDailyQuest(3, 2, "LOG_IN", 10)), "NONE",
         "LOG_IN", "LOG_IN", Where::Active},
        {"daily_quest_total_amount_3", KT_GET(getDailyQuestTotalAmount(3)), KT_SET(setDailyQuest(3, 2, "LOG_IN", 10)),
         "0", "10", "10", Where::Active},
        {"daily_quest_current_amount_0", KT_GET(getDailyQuestCurrentAmount(0)),
         KT_SET(setInt("daily_quest_current_amount_0", 4, false); p.setDailyQuest(0, 1, "LOG_IN", 5)), "0", "0", "0",
         Where::Active},
        // States 1 and 2 are stored swapped.
        {"daily_quest_state_1", KT_GET(getDailyQuestState(1)), KT_SET(setDailyQuestState(1, 1)), "0", "2", "1",
         Where::Active},
        {"daily_quest_state_1", KT_GET(getDailyQuestState(1)), KT_SET(setDailyQuestState(1, 2)), "0", "1", "2",
         Where::Active},
        {"daily_quest_state_1", KT_GET(getDailyQuestState(1)), KT_SET(setDailyQuestState(1, 7)), "0", "0", "0",
         Where::Active},
        {"daily_quest_state_2", KT_GET(getDailyQuestState(2)), nullptr, "0", "5", "0", Where::ReadOnly},
    });
}

TEST_F(CharacterKeysTest, MascotReviewIsSpentDownToZeroAndRecordsTheDay) {
    PlayerProfile* profile = freshProfile();
    profile->setDay(9);
    // One review is the smallest stock that lets the first call spend something and the second
    // find nothing left.
    profile->setMascotReviewsAmount(1);
    profile->consumeMascotReview();
    EXPECT_EQ(profile->getMascotReviewsAmount(), 0u);
    // The day moves on between the calls so that the recorded day shows which of them wrote last.
    profile->setDay(10);
    profile->consumeMascotReview();
    // The amount is unsigned, so a plain decrement at zero would wrap round to a huge number
    // instead of going negative.
    EXPECT_EQ(profile->getMascotReviewsAmount(), 0u) << "never below zero";
    // Day 10 belongs to the second call, which had no review to spend: the day is recorded even
    // when the amount stays at 0.
    EXPECT_EQ(profile->getInt("mascot_review_day", 0), 10);
}
