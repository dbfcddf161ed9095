// The named conditions on the shop, the garden, the language and the news: constants, parameterised entries,
// the recounted topping count, time spans on the game's clock and the language entries.
#include "engine/services/UserDefault.h"
#include "game/net/ServerAPI.h"
#include "quests/ConditionsFixture.h"

namespace {

using conditions_test::ConditionCase;
using conditions_test::ConditionsTest;
using P = PlayerProfile;
using G = GameManager;

// A set-up that changes nothing, for rows that ask what an untouched profile answers.
void shopNothing(P&, G&) {}

// The names in the loop must answer false even with money and an upgrade in the profile, so a
// condition that started to read either value would show up here.
TEST_F(ConditionsTest, ConstantsIgnoreTheProfile) {
    // Funds are counted in hundredths, so this is 1000.00.
    profile->setFunds(100000);
    profile->setBool("ZUZUZ_UPGRADE_BigCounter", true, false);
    for (const char* name : {"disabled", "inactive", "has_different_wall", "not_steam", "oven_could_break",
                             "store_could_be_robbed", "store_could_be_infested", "warmer_could_break",
                             "summer_event_end", "haptics_available", "has_camera_button", "ad_tickets_available"})
        EXPECT_FALSE(holds(name)) << name;
    // A joined text holds only if both of its parts hold, so one check covers two names that must
    // be true.
    EXPECT_TRUE(holds("is_steam&&can_show_famous_character"));
}

// Each row gives a label, a set-up, a condition text and the expected answer. In the text, &&
// joins conditions, ! negates one, and a trailing comparison carries its parameter. The rows
// expecting false ask a single condition, so it is clear which one failed to hold.
TEST_F(ConditionsTest, ParameterisedShopEntries) {
    // A parameter left out is read as 0: plain decor_unlocked finds decoration 0 and plain
    // has_seen_pnn finds episode 0. Whether the sign counts depends on the condition:
    // decor_unlocked>162 still finds 162, while garden_seed_available accepts 8 only with =. The
    // funds row compares in hundredths, 50000 lying between 49999 and 50001, yet funds<-1 holds as
    // well, so -1 is not compared like an ordinary amount.
    checkCases({
        {"decoration 162 owned", [](P& p, G&) { p.setBool("ZUZUZ_UNLOCKED_DECOR_162", true, false); },
         "decor_unlocked>162", true},  // the comparison is not looked at
        {"decoration 162 owned", [](P& p, G&) { p.setBool("ZUZUZ_UNLOCKED_DECOR_162", true, false); },
         "decor_unlocked=161", false},
        {"decoration 0 owned", [](P& p, G&) { p.setBool("ZUZUZ_UNLOCKED_DECOR_0", true, false); }, "decor_unlocked",
         true},
        {"episode 12 seen", [](P& p, G&) { p.setBool("HAS_SEEN_PNN_12", true, false); },
         "has_seen_pnn=12&&has_not_seen_pnn&&!has_seen_pnn<3", true},
        {"episode 0 seen", [](P& p, G&) { p.setBool("HAS_SEEN_PNN_0", true, false); }, "has_seen_pnn", true},
        {"seed 8 by the garlic tutorial", [](P& p, G&) { p.setBool("CHAPTER4_GARLIC_TUTORIAL_STARTED", true, false); },
         "garden_seed_available=8", true},
        {"seed 8, asked with >", [](P& p, G&) { p.setBool("CHAPTER4_GARLIC_TUTORIAL_STARTED", true, false); },
         "garden_seed_available>8", false},
        {"seed 8, asked with <", [](P& p, G&) { p.setBool("CHAPTER4_GARLIC_TUTORIAL_STARTED", true, false); },
         "garden_seed_available<8", false},
        {"funds 500.00", [](P& p, G&) { p.setFunds(50000); }, "funds>49999&&funds<50001&&funds<-1", true},
        {"bodii at 99.99",
         [](P& p, G&) {
             p.setBool("bodii_waiting_for_100_revenue", true, false);
             // One hundredth short of the goal of 10000.
             p.setInt("bodii_100_revenue_current_amount", 9999, false);
         },
         "bodii_100_revenue_done", false},
        {"bodii at 100.00",
         [](P& p, G&) {
             p.setBool("bodii_waiting_for_100_revenue", true, false);
             // Reaching the goal exactly is enough, because the limit is inclusive.
             p.setInt("bodii_100_revenue_current_amount", 10000, false);
         },
         "bodii_100_revenue_done", true},
        {"fresh", shopNothing, "oven_never_repaired&&not_used_speed_up&&has_not_tried_haptics&&!tutorial_active", true},
        {"fresh", shopNothing, "plant_needs_water", false},
        {"fresh", shopNothing, "garden_needs_attention", false},
        {"fresh", shopNothing, "pesto_event_timer_finish", false},
        {"fresh", shopNothing, "not_visit_garden>0", false},
        {"fresh", shopNothing, "starter_bundle_available", false},
        {"fresh", shopNothing, "internet_connection", false},
        {"a planted slot not yet watered", [](P& p, G&) { p.setInt("garden_bed_21_seedType", 3, false); },
         "plant_needs_water&&garden_needs_attention", true},
        {"a growing slot",
         [](P& p, G&) {
             // The seed type alone marks a slot as planted and in need of water, as the row before
             // shows. It is the plant state of 1 that ends the need for attention.
             p.setInt("garden_bed_21_seedType", 3, false);
             p.setInt("garden_bed_21_plantState", 1, false);
         },
         "garden_needs_attention", false},
        {"eggplant received, growing",
         [](P& p, G&) {
             p.setBool("ZUZUZ_PLANT_HAS_RECEIVED_eggplant", true, false);
             // The received flag is the same in this row and the next; only the state differs.
             // State 2 allows the pot decorations and state 1 does not yet.
             p.setInt("ZUZUZ_PLANT_STATE_eggplant", 2, false);
         },
         "can_show_pot_decors&&has_received_eggplant", true},
        {"eggplant received, just planted",
         [](P& p, G&) {
             p.setBool("ZUZUZ_PLANT_HAS_RECEIVED_eggplant", true, false);
             p.setInt("ZUZUZ_PLANT_STATE_eggplant", 1, false);
         },
         "can_show_pot_decors", false},
        {"eggplant harvested but not received",
         [](P& p, G&) { p.setInt("ZUZUZ_PLANT_HARVEST_COUNT_eggplant", 3, false); }, "can_show_pot_decors", false},
        {"eggplant grown, watered before today",
         [](P& p, G&) {
             p.setDay(5);
             p.setInt("ZUZUZ_PLANT_STATE_eggplant", 4, false);
             // The last watering has to lie on an earlier day: 4 is before day 5, so the plant is
             // ready. In the next row the watering is on day 5 itself and the same plant has to
             // wait.
             p.setInt("ZUZUZ_PLANT_LAST_WATERED_DAY_eggplant", 4, false);
         },
         "eggplant_ready", true},
        {"eggplant grown, watered today",
         [](P& p, G&) {
             p.setDay(5);
             p.setInt("ZUZUZ_PLANT_STATE_eggplant", 4, false);
             p.setInt("ZUZUZ_PLANT_LAST_WATERED_DAY_eggplant", 5, false);
         },
         "eggplant_ready", false},
        {"eggplant grown, vase in use",
         [](P& p, G&) {
             p.setDay(5);
             p.setInt("ZUZUZ_PLANT_STATE_eggplant", 4, false);
             p.setBool("vase_active", true, false);
         },
         "eggplant_ready", false},
        {"garden neglected",
         [](P& p, G&) {
             p.setBool("counter_garden_days_since_harvest", true, false);
             // Three days away is the first count that qualifies; the next row stops at 2 with the
             // same counter switched on.
             p.setInt("counter_garden_not_visited_days", 3, false);
         },
         "plant_ready_3_days", true},
        {"garden not yet neglected",
         [](P& p, G&) {
             p.setBool("counter_garden_days_since_harvest", true, false);
             p.setInt("counter_garden_not_visited_days", 2, false);
         },
         "plant_ready_3_days", false},
    });
}

TEST_F(ConditionsTest, TimeSpansOnTheGamesClock) {
    // Read once, so that all rows are measured from the same moment. The rows at the edges are
    // exact to the second and hold only while the clock still shows this second when the condition
    // is asked.
    const int32_t now = static_cast<int32_t>(getServerTime());
    // Visits are counted in whole days: 259199 seconds are still 2 days, and one second more makes
    // 3. The pesto timer ends only after more than 86400 seconds. The starter bundle is open
    // strictly between its ends, so ages of 1 and 172799 seconds qualify, but 0 and 172800 do not.
    const struct {
        const char* key;
        int32_t stored;
        const char* text;
        bool expected;
    } cases[] = {
        {"counter_garden_last_visit", now - 3 * 86400 + 1, "not_visit_garden=2", true},
        {"counter_garden_last_visit", now - 3 * 86400, "not_visit_garden=3", true},
        {"PESTO_EVENT_TIMER_STARTED", now - 86400, "pesto_event_timer_finish", false},
        {"PESTO_EVENT_TIMER_STARTED", now - 86401, "pesto_event_timer_finish", true},
        {"starter_bundle_time", now, "starter_bundle_available", false},
        {"starter_bundle_time", now - 1, "starter_bundle_available", true},
        {"starter_bundle_time", now - 172799, "starter_bundle_available", true},
        {"starter_bundle_time", now - 172800, "starter_bundle_available", false},
    };
    for (const auto& c : cases) {
        // The profile is not reset between rows; a row replaces the value that an earlier one left
        // under the same key.
        profile->setInt(c.key, c.stored, false);
        // The message gives the age in seconds, for example 259199 for the first row.
        EXPECT_EQ(holds(c.text), c.expected) << c.text << " with " << c.key << " = now - " << (now - c.stored);
    }
}

// A new game owns its open sign and pizza wheel from the start: they are not the starter bundle's, so the
// offer still stands for its two days.
TEST_F(ConditionsTest, TheStarterBundleIsOfferedToANewGameWithItsStartingPieces) {
    const int32_t now = static_cast<int32_t>(getServerTime());
    for (int32_t starting : {26, 7}) profile->unlockDecor(starting, WriteMode::Active);
    // One minute old is well inside the two days, so the answers below turn on the owned pieces
    // and the purchase, not on the time.
    profile->setInt("starter_bundle_time", now - 60, false);
    EXPECT_TRUE(holds("starter_bundle_available"));
    // The start time stays as it was, so only the purchase can end the offer here.
    profile->setBool("starter_bundle_purchased", true, false);
    EXPECT_FALSE(holds("starter_bundle_available")) << "bought once, offered no more";
}

TEST_F(ConditionsTest, TheToppingCountFollowsEveryUnlock) {
    loadToppings();
    EXPECT_TRUE(holds("number_toppings_unlocked=0"));
    unlockTopping("PEPPERONI");
    unlockTopping("SAUSAGE");
    EXPECT_TRUE(holds("number_toppings_unlocked=2&&pepperoni_unlocked&&sausage_unlocked&&!mushroom_unlocked"));
    // The count must also be found in the profile itself. The default of -1 cannot be mistaken for
    // a real count if nothing was stored.
    EXPECT_EQ(profile->getInt("number_toppings_unlocked", -1), 2);
    // This unlock comes after the count has been read and stored as 2. A condition that trusted
    // the stored number would fail the next check, since 2 is not above 2.
    unlockTopping("MUSHROOM");
    EXPECT_TRUE(holds("number_toppings_unlocked>2"));
}

TEST_F(ConditionsTest, LanguageEntries) {
    // Both zh-hk and zh-CN count as Chinese, but only zh-hk may show the rainbow, so that
    // condition cannot go by the first two letters alone.
    const struct {
        const char* stored;
        bool notChinese, notKorean, notArabic, rainbow;
    } cases[] = {
        {"en", true, true, true, true},  {"zh-hk", false, true, true, true}, {"zh-CN", false, true, true, false},
        {"ko", true, false, true, true}, {"ar", true, true, false, false},   {"pt", true, true, true, true},
        {"ru", true, true, true, false}, {"es", true, true, true, false},
    };
    for (const auto& c : cases) {
        // The same profile is switched from language to language, so the answers have to follow
        // the current setting and not one remembered from an earlier row.
        profile->setCurrentLanguage(c.stored);
        EXPECT_EQ(holds("not_chinese_language"), c.notChinese) << c.stored;
        EXPECT_EQ(holds("not_korean_language"), c.notKorean) << c.stored;
        EXPECT_EQ(holds("not_arabic_language"), c.notArabic) << c.stored;
        EXPECT_EQ(holds("can_show_rainbow"), c.rainbow) << c.stored;
    }
}

TEST_F(ConditionsTest, TheConnectionIsTheServerSession) {
    EXPECT_FALSE(holds("internet_connection"));
    // Writing this one stored value is enough to turn the answer; the test itself opens no
    // connection. It goes to the shared UserDefault instance and not to the profile, and the test
    // does not remove it afterwards.
    engine::UserDefault::getInstance()->setStringForKey(ServerAPI::kSessionDefaultKey, "a-session");
    EXPECT_TRUE(holds("internet_connection&&!early_access"));
}

}  // namespace
