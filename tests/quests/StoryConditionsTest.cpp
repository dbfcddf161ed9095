// The named conditions on the chapters, the characters and the special visitors: chapter gates, the
// profile's defaults, the special-visit flag of the day and the winter switch.
#include "game/days/DayRunState.h"
#include "game/StoryRunFlags.h"
#include "quests/ConditionsFixture.h"

namespace {

using conditions_test::ConditionCase;
using conditions_test::ConditionsTest;
using P = PlayerProfile;
using G = GameManager;

// Leaves the profile and the run flags as they are, for rows about defaults.
void storyNothing(P&, G&) {}

using StoryConditionsTest = ConditionsTest;

// The rows test both sides of each gate. Chapter 3 counts as started from step 1 to step 32, so 0
// and 33 both fail. Several rows also rely on starting clean: "flash delay unset" expects false
// right after two rows that made the same condition true, one by the delay and one by the story
// progress.
TEST_F(StoryConditionsTest, ChapterGates) {
    checkCases({
        {"chapter 2 not started", [](P& p, G&) { p.setInt("chapter_2_progress", 5, false); }, "chapter2_progress>0",
         false},
        {"chapter 2 started",
         [](P& p, G&) {
             p.setInt("chapter_2_progress", 5, false);
             // Progress alone does not open the chapter: the row before has the same progress of 5
             // and fails for want of a started day.
             p.setInt("chapter_2_started_day", 3, false);
         },
         "chapter2_progress>0", true},
        {"chapter 4 not started", [](P& p, G&) { p.setInt("chapter_4_progress", 5, false); }, "chapter4_progress<100",
         false},
        {"chapter 3 step 0", storyNothing, "chapter3_started", false},
        {"chapter 3 step 1", [](P& p, G&) { p.setInt("chapter_3_progress", 1, false); }, "chapter3_started", true},
        {"chapter 3 step 32", [](P& p, G&) { p.setInt("chapter_3_progress", 32, false); }, "chapter3_started", true},
        {"chapter 3 step 33", [](P& p, G&) { p.setInt("chapter_3_progress", 33, false); }, "chapter3_started", false},
        {"before the final, ranked 2",
         [](P& p, G&) {
             p.setInt("chapter_3_progress", 30, false);
             // Despite its name, the condition holds for rank 2 and fails for rank 3, as the next
             // row shows. The finalist row below it sets only a run flag and leaves the profile
             // untouched.
             p.setInt("chapter_3_ranking", 2, false);
         },
         "zuzuz_palooza_before_and_no_2", true},
        {"before the final, ranked 3",
         [](P& p, G&) {
             p.setInt("chapter_3_progress", 30, false);
             p.setInt("chapter_3_ranking", 3, false);
         },
         "zuzuz_palooza_before_and_no_2", false},
        {"finalist flag", [](P&, G& g) { StoryRunFlags::getInstance().chapter3Finalist = true; },
         "zuzuz_palooza_and_no_2", true},
        {"funds given are whole", [](P& p, G&) { p.setInt("chapter_4_gave_zaror_funds_amount", 500, false); },
         "gave_zaror_funds_amount>5", false},
        {"funds given above 5.00", [](P& p, G&) { p.setInt("chapter_4_gave_zaror_funds_amount", 501, false); },
         "gave_zaror_funds_amount>5", true},
        {"chapter 4 over", [](P& p, G&) { p.setInt("chapter_4_progress", 49, false); }, "chapter4_over", true},
        {"garden tutorial day 21", [](P& p, G&) { p.setInt("chapter_4_progress", 21, false); },
         "chapter4_garden_tutorial_day", true},
        {"fig challenge without a start", [](P& p, G&) { p.setDay(9); }, "ch5_fig_challenge>1", false},
        {"fig challenge running",
         [](P& p, G&) {
             p.setDay(9);
             // The parameter is compared with the days since the start: 9 - 4 = 5, which is above
             // 4. Without a start day, as in the row before, even >1 fails.
             p.setCh5FigStartDay(4);
         },
         "ch5_fig_challenge>4", true},
        {"fig challenge done",
         [](P& p, G&) {
             p.setDay(9);
             p.setCh5FigStartDay(4);
             // Thirty pizzas finish the challenge. Five days have passed, so >1 would hold if the
             // challenge were still running.
             p.setInt("chapter_5_fig_pizzas_made", 30, false);
         },
         "ch5_fig_challenge>1", false},
        {"flash delay 0", [](P& p, G&) { p.setInt("chapter_5_flash_delay", 0, false); }, "flash_3_day_delay", true},
        {"flash delay, story at the sealing", [](P& p, G&) { p.setStoryProgress("Ch5", "act3_sealing_process"); },
         "flash_3_day_delay", true},
        {"flash delay unset", storyNothing, "flash_3_day_delay", false},
        {"chapter 5 done", [](P& p, G&) { p.setStoryProgress("Ch5", "completed"); }, "chapter5_over", true},
        {"stone pieces wait for chapter 5", [](P& p, G&) { p.setInt("CH5_ZUCCHINI_HARVEST", 9, false); },
         "ch5_garden_has_stone", false},
    });
}

// No row here sets anything, so the test pins down what a new profile answers. Some conditions are
// true or carry a number from the start: coins are the investment, the chapter 3 ranking is 30 and
// chapter 1 stands at step 1. Changing a default in the profile can therefore change which
// conditions hold.
TEST_F(StoryConditionsTest, FreshProfileDefaults) {
    checkCases({
        {"fresh", storyNothing, "invested_in_coins&&investigate_BDP&&investigate_HQ&&chapter3_ranking=30", true},
        {"fresh", storyNothing, "invested_in_rockets", false},
        {"fresh", storyNothing, "investigate_Zuvoruve", false},
        {"fresh", storyNothing, "chapter1_progress=1", true},
        {"fresh", storyNothing, "what_never_pressed&&rizevad_pnn_not_seen&&!rizevad_unlock_day", true},
        {"fresh", storyNothing, "ch5_autobuddy_iap_available", false},
        {"fresh", storyNothing, "revovure_poster_active", false},
        {"fresh", storyNothing, "zariz_check_this_session", false},
    });
}

// A booked special visitor holds back some conditions and leaves others alone. The flag lives in
// the shared DayRunState, outside the profile, and has to be cleared between rows as well: "Tobin
// unlocked" expects true directly after a row that booked a visitor and expected false.
TEST_F(StoryConditionsTest, CharactersAndTheDaysSpecialVisit) {
    checkCases({
        {"day 6", [](P& p, G&) { p.setDay(6); }, "day_zeviz_dazod_visit", true},
        {"day 6, special booked",
         [](P& p, G& g) {
             p.setDay(6);
             // Day 6 alone is enough for this visit, as the row before shows, but the booking
             // takes the day.
             DayRunState::getInstance().specialVisitorPending = true;
         },
         "day_zeviz_dazod_visit", false},
        {"day 3, special booked",
         [](P& p, G& g) {
             p.setDay(3);
             // The two day 3 conditions hold in spite of the booking.
             DayRunState::getInstance().specialVisitorPending = true;
         },
         "day_half_half&&day_hobo_1st_visit", true},
        {"special booked", [](P&, G& g) { DayRunState::getInstance().specialVisitorPending = true; },
         "no_special_content_today", false},
        {"special booked, Tobin unlocked",
         [](P& p, G& g) {
             DayRunState::getInstance().specialVisitorPending = true;
             // The unlock is stored, yet the condition stays false while a special visitor is
             // booked. The next row has the same unlock without the booking and passes.
             p.setInt("special_character_unlocked_Tobin Ratch", 1, false);
         },
         "tobin_ratch_unlocked", false},
        {"Tobin unlocked", [](P& p, G&) { p.setInt("special_character_unlocked_Tobin Ratch", 1, false); },
         "tobin_ratch_unlocked", true},
        {"music on", [](P& p, G&) { p.setDay(20); }, "penwick_unlocked", false},
        {"botanist, eggplant received",
         [](P& p, G&) {
             p.setDay(5);
             p.setBool("ZUZUZ_PLANT_HAS_RECEIVED_eggplant", true, false);
         },
         "day_botanist_visit", false},
        {"botanist", [](P& p, G&) { p.setDay(4); }, "day_botanist_visit", true},
        {"poster offered for day 5, day 5",
         [](P& p, G&) {
             p.setDay(5);
             // The offer holds a day number, and the poster is active when that is the current
             // day. The value -1 stands for a removed poster, and the two conditions exclude each
             // other in both rows.
             p.setInt("revovure_offer", 5, false);
         },
         "revovure_poster_active&&!revovure_poster_removed", true},
        {"poster removed", [](P& p, G&) { p.setInt("revovure_offer", -1, false); },
         "revovure_poster_removed&&!revovure_poster_active", true},
        {"iris two days ago",
         [](P& p, G&) {
             p.setDay(7);
             // The condition compares the days gone by and not the stored day: 7 - 5 = 2.
             p.setInt("iris_last_visit", 5, false);
         },
         "iris_last_visit=2", true},
        {"refuse token", [](P& p, G&) { p.setInt("refuse_token_amount", 1, false); }, "get_reject_first_time", true},
        {"autobuddy offer ahead", [](P& p, G&) { p.setCh5AutobuddyBundleTime(getServerTime() + 1000); },
         "ch5_autobuddy_iap_available", true},
        {"autobuddy offer a day and a second ago",
         [](P& p, G&) { p.setCh5AutobuddyBundleTime(getServerTime() - 86401); }, "ch5_autobuddy_iap_available", false},
    });
}

// Three checks on the same day 9: without the season, with it, and with a special visitor booked
// on top. Only the middle one allows the visit.
TEST_F(StoryConditionsTest, TheWinterVisitNeedsTheWinterSwitch) {
    profile->setDay(9);
    EXPECT_FALSE(holds("day_zeviz_dazod_winter_visit"));
    engine::ValueMap values;
    addSeason(values, "WINTER_22", true, "6/1", "7/1");
    // The map is only a local value until it is handed over here, so this has to come before the
    // check that expects the visit.
    setRemoteConfig(values);
    EXPECT_TRUE(holds("day_zeviz_dazod_winter_visit&&duzader_appear_1st"));
    // The season stays switched on, so the booking alone turns the answer back to false.
    DayRunState::getInstance().specialVisitorPending = true;
    EXPECT_FALSE(holds("day_zeviz_dazod_winter_visit"));
}

}  // namespace
