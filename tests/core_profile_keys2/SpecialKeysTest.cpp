// House special, avatar, pizza counters, promotional ads, weather, prices, the robot's help, generic event.
#include <filesystem>

#include "ProfileKeysFixture.h"
#include "core/AvatarComponentInfo.h"
#include "core/KeyValueStorage.h"
#include "core/PromoAdInfo.h"

namespace {

using P = PlayerProfile;
using SpecialKeys = ProfileKeysFixture;

// The second argument of isAvatarPartUnlocked picks the key: 1 the head key, 0 the body key, 5 the
// component key, so one id can be owned in one of them and not in another. getRainingToday returns
// no value until the weather has been written; the row shows that as "none", because it differs
// from a stored false. A missing price reads -1. Rows with nullptr have no getter and check the
// stored text.
TEST_F(SpecialKeys, KeyTable) {
    checkKeyCases(
        *profile,
        {
            {"house_special_order", [](P& p) { return p.getHouseSpecialOrder(); }, "[tms, ch|tms, ch, pe]",
             [](P& p) { p.setHouseSpecialOrder("[pe|ch]"); }, "[pe|ch]", "[pe|ch]"},
            {"house_special_title", [](P& p) { return p.getHouseSpecialTitle(); }, "House Special",
             [](P& p) { p.setHouseSpecialTitle("Mia's Best"); }, "Mia's Best", "Mia's Best"},
            {"house_special_last_changed_day", [](P& p) { return text(p.getHouseSpecialLastChangedDay()); }, "0",
             [](P& p) { p.setHouseSpecialLastChangedDay(12); }, "12", "12"},
            {"avatar_string", [](P& p) { return p.getAvatarString(); }, "", [](P& p) { p.setAvatarString("h1;b2"); },
             "h1;b2", "h1;b2", true},
            {"AVATAR_HEAD_UNLOCKED_4", [](P& p) { return text(p.isAvatarPartUnlocked(4, 1)); }, "false",
             [](P& p) { p.unlockAvatarHead(4); }, "1", "true", true},
            {"AVATAR_BODY_UNLOCKED_7", [](P& p) { return text(p.isAvatarPartUnlocked(7, 0)); }, "false",
             [](P& p) { p.unlockAvatarBody(7); }, "1", "true", true},
            {"AVATAR_COMPONENT_UNLOCKED_9", [](P& p) { return text(p.isAvatarPartUnlocked(9, 5)); }, "false",
             [](P& p) { p.unlockAvatarComponent(9); }, "1", "true", true},
            {"AVATAR_COLOR_UNLOCKED_3", nullptr, "", [](P& p) { p.unlockAvatarColor(3); }, "1", "", true},
            {"AVATAR_ITEM_SEEN_5", [](P& p) { return text(p.isAvatarItemSeen(5)); }, "false",
             [](P& p) { p.setAvatarItemSeen(5); }, "1", "true", true},
            {"AVATAR_COLOR_SEEN_6", [](P& p) { return text(p.isAvatarColorSeen(6)); }, "false",
             [](P& p) { p.setAvatarColorSeen(6); }, "1", "true", true},
            {"avatar_item_ad_watched_2", [](P& p) { return text(p.getAvatarItemAdWatched(2)); }, "0",
             [](P& p) { p.setInt("avatar_item_ad_watched_2", 1, false); }, "1", "1"},
            {"total_pizzas_made", [](P& p) { return text(p.getTotalPizzasMade()); }, "0",
             [](P& p) { p.setTotalPizzasMade(40000u); }, "40000", "40000", true},
            {"organic_pizzas_made", [](P& p) { return text(p.getOrganicPizzasMade()); }, "0",
             [](P& p) { p.setLong("organic_pizzas_made", 8, false); }, "8", "8"},
            {"bodii_waiting_for_100_revenue", [](P& p) { return text(p.isBodiiWaitingFor100Revenue()); }, "false",
             [](P& p) { p.setBodiiWaitingFor100Revenue(true); }, "1", "true"},
            {"bodii_100_revenue_current_amount", [](P& p) { return text(p.getBodii100RevenueCurrentAmount()); }, "0",
             [](P& p) { p.setInt("bodii_100_revenue_current_amount", 60, false); }, "60", "60"},
            {"promo_current_duration", [](P& p) { return text(p.getPromoCurrentDuration()); }, "0",
             [](P& p) { p.setPromoCurrentDuration(31); }, "31", "31"},
            {"promo_ad1_bought", nullptr, "", [](P& p) { p.setPromoAdBought(1, true); }, "1", ""},
            {"is_raining_today",
             [](P& p) { return p.getRainingToday() ? text(*p.getRainingToday()) : std::string("none"); }, "none",
             [](P& p) { p.setRainingToday(true); }, "1", "true"},
            {"drprice_coffee_machine", [](P& p) { return text(p.getDrPrice("coffee_machine")); }, "-1",
             [](P& p) { p.setDrPrice("coffee_machine", 250); }, "250", "250"},
            {"genericevent_task_progress3", [](P& p) { return text(p.getGenericEventTaskProgress(3)); }, "0",
             [](P& p) { p.setGenericEventTaskProgress(3, 17); }, "17", "17"},
            {"generic_ev_reset", [](P& p) { return p.getGenericEventReset(); }, "",
             [](P& p) { p.setGenericEventReset("spring_fair"); }, "spring_fair", "spring_fair"},
            {"generic_ev_finished", nullptr, "", [](P& p) { p.setGenericEventFinished(true); }, "1", ""},
        });
}

// The unlock is made inside a provisional session that is then discarded, so the test passes only
// if the write reaches more than the active state.
TEST_F(SpecialKeys, AvatarOwnershipSurvivesAReplayedDayAndReachesTheBackup) {
    profile->beginProvisionalSession();
    profile->unlockAvatarBody(7);
    profile->endProvisionalSession(false);
    EXPECT_TRUE(profile->isAvatarPartUnlocked(7, 0));
    // Opening the backup as a storage of its own shows what is on disk, not in memory. Its status
    // is checked first, because a storage that failed to load is empty and would answer false for
    // the wrong reason.
    velmora::KeyValueStorage backup("profile.dat.bak");
    ASSERT_EQ(backup.status, velmora::KeyValueStorage::Ok);
    EXPECT_TRUE(backup.getBool("AVATAR_BODY_UNLOCKED_7", false));

    AvatarComponentInfo head;
    head.id = 7;
    head.slot = AvatarComponentInfo::HeadSlot;
    EXPECT_FALSE(profile->isAvatarItemUnlocked(head)) << "a head reads the head key, not the body key";
    head.slot = AvatarComponentInfo::BodySlot;
    EXPECT_TRUE(profile->isAvatarItemUnlocked(head));
    // Negative ids count as seen without any key being written, while item 5 in the key table
    // starts unseen.
    EXPECT_TRUE(profile->isAvatarItemSeen(-1));
    EXPECT_TRUE(profile->isAvatarColorSeen(-3));
}

// The stored text is week, table index and tier joined by "_". The getter looks the row up by that
// index and takes week and tier from the text, so the table must be loaded before it can find an
// ad; tier -1 with an empty key means no ad.
TEST_F(SpecialKeys, CurrentPromoAdRoundTripsAndDamagedValuesReadAsNoAd) {
    table("promoAdData.csv",
          "title#text#effect#g#b#p#y#index#key\n"
          "Tasty#Smell it#none#1#2#3#4#0#smells_good\n"
          "Tips#Tip more#tip#5#10#na#20#1#tip_jar\n");
    CSVManager::getInstance()->loadPromoAds();

    EXPECT_EQ(profile->getCurrentPromoAd().tier, -1) << "a new profile runs no ad";
    // This is a copy, so setting week and tier leaves the loaded table as it was. Rows count from
    // 0, so at(1) is the second one.
    PromoAdInfo chosen = CSVManager::getInstance()->getPromoAds().at(1);
    chosen.week = 3;
    chosen.tier = 2;
    profile->setCurrentPromoAd(chosen);
    EXPECT_EQ(stored("promo_current_ad"), "3_1_2");
    PromoAdInfo running = profile->getCurrentPromoAd();
    EXPECT_EQ(running.key, "tip_jar");
    EXPECT_EQ(running.week, 3);
    EXPECT_EQ(running.tier, 2);
    // The values keep the column order g, b, p, y, and "na" becomes -1.
    EXPECT_EQ(running.values, (std::vector<int32_t>{5, 10, -1, 20}));

    // A row the table lacks, or a tier outside 0-3, is no ad either.
    for (const char* damaged : {"3_7_2", "3_-1_2", "3_1", "3_1_2_4", "a_1_2", "3__2", "", "3_1_4", "3_1_-1"}) {
        SCOPED_TRACE(damaged);
        active().setString("promo_current_ad", damaged);
        // The first two name rows that do not exist, "3_1" and "3_1_2_4" have the wrong number of
        // pieces, and "a_1_2" and "3__2" have a piece that is no number. The last two miss the
        // tier range by one at each end.
        PromoAdInfo none = profile->getCurrentPromoAd();
        EXPECT_EQ(none.tier, -1);
        EXPECT_TRUE(none.key.empty());
    }
    // The key is kept with a marker text, which has only two pieces and so does not have the form
    // of an ad.
    profile->clearCurrentPromoAd();
    EXPECT_EQ(stored("promo_current_ad"), "not_ad");

    PromoAdInfo first = CSVManager::getInstance()->getPromoAds().at(0);
    first.tier = 0;
    PromoAdInfo third = chosen;
    third.tier = 3;
    // Each offer gets a key numbered by its place in the list and stores only table index and
    // tier: the week 3 of the second offer is not written. Tier 0 is a real tier, so "0_0" is an
    // offer too.
    profile->setPromoAvailableAd({first, chosen, third});
    EXPECT_EQ(stored("promo_available_ad0"), "0_0");
    EXPECT_EQ(stored("promo_available_ad1"), "1_2");
    EXPECT_EQ(stored("promo_available_ad2"), "1_3");
}

TEST_F(SpecialKeys, FreeRobotHelpIsGrantedOnlyWhenNoneIsLeft) {
    profile->grantFreeMegabyteHelp();
    EXPECT_EQ(profile->getFreeMegabyteHelp(), 1);
    profile->grantFreeMegabyteHelp();
    EXPECT_EQ(profile->getFreeMegabyteHelp(), 1);
    active().setInt("free_megabyte_help", -2);
    // The grant adds one instead of setting the count to 1, so -2 becomes -1 and there is still no
    // help to use.
    profile->grantFreeMegabyteHelp();
    EXPECT_EQ(profile->getFreeMegabyteHelp(), -1);
}

TEST_F(SpecialKeys, CollectedItemsAreABitString) {
    // The second argument is the last index, not the count, so 9 asks for ten flags.
    EXPECT_EQ(profile->getGenericEventCollected(3, 9), std::vector<bool>(10, false));
    active().setString("generic_ev_collect_3", "101");
    // A short text is not damage: its three characters fill indices 0 to 2 and the rest read
    // false.
    std::vector<bool> bits = profile->getGenericEventCollected(3, 9);
    EXPECT_EQ(bits, (std::vector<bool>{true, false, true, false, false, false, false, false, false, false}));
    bits[9] = true;
    profile->setGenericEventCollected(3, 9, bits);
    EXPECT_EQ(stored("generic_ev_collect_3"), "1010000001");
    // Only the bits up to the last index are written.
    profile->setGenericEventCollected(4, 2, bits);
    // The list holds ten flags, but last index 2 keeps three of them, so the true at index 9 is
    // dropped.
    EXPECT_EQ(stored("generic_ev_collect_4"), "101");
    // A damaged text collects nothing.
    active().setString("generic_ev_collect_3", "1x1");
    EXPECT_EQ(profile->getGenericEventCollected(3, 2), std::vector<bool>(3, false));
}

}  // namespace
