// Event, purchase, sauce-slot, daily-counter, account and winter-event keys.
#include "KeyTable.h"

using keytable::Row;
using keytable::Where;

// Checks how event progress, recent purchases, daily counters, sauce slots and winter candies are
// kept in the player profile: key text, default, stored text and storage class. The table goes to
// checkRows, which restarts the game for each run of a row, writes during a provisional day, looks
// into both storages and then discards the day. A second test bypasses that runner and puts raw
// list text under RECENTLY_PURCHASED_ITEMS. It covers the reading side of the list, as the table
// row for that key checks only the text the adders write.
class EventKeysTest : public keytable::KeyTableTest {};

// A row runs once with WriteMode::Active, and a Where::Chosen row runs again with Persistent, so a
// setter that takes a mode must pass on `mode` rather than a fixed value. For pe_skin_id the first
// run expects 2 to fall back to 0 after the discarded day, the second expects 2 to stay. Rows that
// share a key, such as the two for current_mypad_case, rely on the restart to bring the default
// back.
TEST_F(EventKeysTest, KeyTable) {
    // Lower limits apply at different points. oil_booster_coins keeps "-5" as written and the
    // getter shows 0, while winter_2022_candies is floored on writing: 4 minus 10 leaves "0" under
    // the key. The purchase list appends in call order and keeps duplicates, hence "D7;D7;U24;".
    // KT_SET puts `p.` before the first call only, so further calls in a row spell it out. Where
    // the getter is null, the fresh and after texts are not compared.
    checkRows({
        {"SUMMER_21_EVENT_event_progress", KT_GET(getEventProgress("SUMMER_21_EVENT")),
         KT_SET(setEventProgress("SUMMER_21_EVENT", 4)), "0", "4", "4", Where::Active},
        {"SUMMER_21_EVENT_endday", KT_GET(getEventEndDay("SUMMER_21_EVENT")),
         KT_SET(setEventEndDay("SUMMER_21_EVENT", 30)), "0", "30", "30", Where::Active},
        {"SUMMER_21_EVENT_started", KT_GET(isEventStarted("SUMMER_21_EVENT")),
         KT_SET(setEventStarted("SUMMER_21_EVENT", true)), "false", "1", "true", Where::Active},
        {"SUMMER_21_EVENT_fails", KT_GET(getEventFails("SUMMER_21_EVENT")), KT_SET(setEventFails("SUMMER_21_EVENT", 2)),
         "0", "2", "2", Where::Active},
        {"SUMMER_21_EVENT_state", KT_GET(getEventState("SUMMER_21_EVENT")), KT_SET(setEventState("SUMMER_21_EVENT", 3)),
         "0", "3", "3", Where::Active},
        {"story_app_unlocked", KT_GET(isStoryAppUnlocked()), KT_SET(setStoryAppUnlocked()), "false", "1", "true",
         Where::Active},
        {"last_topping_bought", KT_GET(getLastToppingBought()), KT_SET(setLastToppingBought(11)), "0", "11", "11",
         Where::Active},
        {"last_topping_bought_day", KT_GET(getLastToppingBoughtDay()), KT_SET(setLastToppingBoughtDay(14)), "0", "14",
         "14", Where::Active},
        {"RECENTLY_PURCHASED_ITEMS", nullptr,
         KT_SET(addRecentlyPurchasedDecor(7); p.addRecentlyPurchasedDecor(7); p.addRecentlyPurchasedUpgrade(24)), "",
         "D7;D7;U24;", "", Where::Active},
        {"ad_tickets", KT_GET(getAdTickets()), KT_SET(setAdTickets(3)), "0", "3", "3", Where::Active},
        {"refuse_token_amount", KT_GET(getRefuseTokenAmount()), KT_SET(setRefuseTokenAmount(2)), "0", "2", "2",
         Where::Active},
        {"oil_booster_coins", KT_GET(getOilBoosterCoins()), KT_SET(setOilBoosterCoins(40)), "0", "40", "40",
         Where::Protected},
        {"oil_booster_coins", KT_GET(getOilBoosterCoins()), KT_SET(setOilBoosterCoins(-5)), "0", "-5", "0",
         Where::Protected},
        {"current_mypad_case", KT_GET(getCurrentMyPadCase(true)), KT_SET(setCurrentMyPadCase("case_wood", mode)), "",
         "case_wood", "case_wood/", Where::Chosen},
        {"current_mypad_case", KT_GET(getCurrentMyPadCase(false)), KT_SET(setCurrentMyPadCase("case_wood", mode)), "",
         "case_wood", "case_wood", Where::Chosen},
        {"current_mascot_skin", KT_GET(getCurrentMascotSkin()), nullptr, "", "party", "party", Where::ReadOnly},
        {"data_collection_opt_out", KT_GET(isDataCollectionOptOut()), KT_SET(setDataCollectionOptOut(true)), "false",
         "1", "true", Where::Persistent},
        {"last_played_date", KT_GET(getLastPlayedDate()), nullptr, "", "03-14", "03-14", Where::ReadOnly},
        {"last_store_refreshed_date", KT_GET(getLastStoreRefreshedDate()), KT_SET(setLastStoreRefreshedDate("03-14")),
         "", "03-14", "03-14", Where::Persistent},
        {"sponsor_ads_watched_times_today", KT_GET(getSponsorAdsWatchedTimesToday()),
         KT_SET(setSponsorAdsWatchedTimesToday(2)), "0", "2", "2", Where::Persistent},
        {"iap_shop_free_gems_ads_watched_today", nullptr, KT_SET(setIapShopFreeGemsAdsWatchedToday(1)), "", "1", "",
         Where::Persistent},
        {"iap_shop_daily_deals_gems_purchased_today", nullptr, KT_SET(setIapShopDailyDealsGemsPurchasedToday(1)), "",
         "1", "", Where::Persistent},
        {"iap_shop_daily_deals_funds_purchased_today", nullptr, KT_SET(setIapShopDailyDealsFundsPurchasedToday(0)), "",
         "0", "", Where::Persistent},
        {"undo_amount", KT_GET(getUndoAmount()), KT_SET(setUndoAmount(2)), "5", "2", "2", Where::Persistent},
        {"brindlex_id", KT_GET(getBrindlexId()), KT_SET(setBrindlexId("acc-77")), "", "acc-77", "acc-77",
         Where::Persistent},
        {"stats_session_tmp_token", KT_GET(getStatsSessionTmpToken()), KT_SET(setStatsSessionTmpToken("t0k")), "",
         "t0k", "t0k", Where::Active},
        {"winter_2022_candies", KT_GET(getWinter2022Candies()),
         KT_SET(setWinter2022Candies(4); p.addWinter2022Candies(-10)), "0", "0", "0", Where::Protected},
        {"winter_2022_candies", KT_GET(getWinter2022Candies()),
         KT_SET(addWinter2022Candies(6); p.addWinter2022Candies(-2)), "0", "4", "4", Where::Protected},
        {"duzader_has_left", KT_GET(hasDuzaderLeft()), KT_SET(setDuzaderLeft(true)), "false", "1", "true",
         Where::Active},
        {"duzader_has_exchanged_wintermints", KT_GET(hasDuzaderExchangedWintermints()),
         KT_SET(setDuzaderExchangedWintermints(true)), "false", "1", "true", Where::Active},
        {"winter_2022_gifts_claimed", KT_GET(getWinter2022GiftsClaimed()), nullptr, "0", "2", "2", Where::ReadOnly},
        {"chapter4_garden_reset", KT_GET(isChapter4GardenReset()), nullptr, "false", "1", "true", Where::ReadOnly},
        // The topping skin key goes by the topping's code.
        {"pe_skin_id", KT_GET(getToppingSkinId("pe")), KT_SET(setToppingSkinId("pe", 2, mode)), "0", "2", "2",
         Where::Chosen},
        {"sauce_slot_1", KT_GET(getSauceSlotText(1)), KT_SET(setSauceSlotCode(1, "pes")), "tms", "pes", "pes",
         Where::Active},
        {"sauce_slot_2", KT_GET(getSauceSlotText(2)), KT_SET(setSauceSlotCode(2, "pes")), "none", "pes", "pes",
         Where::Active},
    });
}

// Whatever the list text holds, reading it never fails: only whole entries with a numeric id come back.
TEST_F(EventKeysTest, RecentlyPurchasedListSkipsDamagedEntries) {
    using Items = std::vector<std::pair<std::string, int32_t>>;
    // Each expected pair holds the entry's letter and its id, in stored order. An id must be a
    // number to its last character: "U24z" is dropped whole instead of being read as 24, yet "D-3"
    // gives -3 because a minus sign is allowed. 99999999999 is above 2147483647, the largest
    // int32_t, so that entry goes while the "U1" after it is still read.
    const struct {
        const char* stored;
        Items expected;
    } cases[] = {
        {"", {}},
        {"D12;U24;", {{"D", 12}, {"U", 24}}},
        {"D12;U2", {{"D", 12}}},                     // text after the last ";" is ignored
        {";;D;U;", {}},                              // empty entries and entries without an id
        {"Dx;D-3;U24z;D5;", {{"D", -3}, {"D", 5}}},  // ids that are not numbers
        {"D99999999999;U1;", {{"U", 1}}},            // an id too large for the field
    };
    PlayerProfile* profile = freshProfile();
    for (const auto& c : cases) {
        // The text goes in directly because addRecentlyPurchasedDecor and
        // addRecentlyPurchasedUpgrade could not produce these damaged forms. One profile serves
        // all the cases, since each write replaces the previous text.
        profile->setString("RECENTLY_PURCHASED_ITEMS", c.stored, false);
        // The stored text is added to the message because all the cases fail on this same line.
        EXPECT_EQ(profile->getRecentlyPurchasedItems(), c.expected) << '"' << c.stored << '"';
    }
}
