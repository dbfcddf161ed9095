// Event, purchase, sauce-slot, daily-counter, account and winter-event keys.
#include "KeyTable.h"
#include "game/GameManager.h"

using keytable::Row;
using keytable::Where;

class EventKeysTest : public keytable::KeyTableTest {
protected:
    // A small topping catalogue: the two sauces, two toppings and no "none" row.
    void SetUp() override {
        KeyTableTest::SetUp();
        GameManager::getInstance()->setTableSource([](const std::string&, bool) {
            auto row = [](const char* key, const char* code, const char* groups) {
                CsvRow cells(21);
                cells[0] = key;
                cells[1] = code;
                cells[19] = groups;
                return cells;
            };
            return CsvRows{row("TOMATO_SAUCE", "tms", "sa"), row("PESTO_SAUCE", "pes", "sa"),
                           row("PEPPERONI", "pe", "meats"), row("SAUSAGE", "sg", "meats")};
        });
        GameManager::getInstance()->loadToppings("toppings.csv");
    }
};

TEST_F(EventKeysTest, KeyTable) {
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
        {"pe_skin_id", KT_GET(getItemSkinId(3)), KT_SET(setItemSkinId(3, 2, mode)), "0", "2", "2", Where::Chosen},
        {"sauce_slot_2", KT_GET(getSauceSlot(2)), KT_SET(setSauceSlot(2, 1)), "30", "pes", "1", Where::Active},
    });
}

// Whatever the list text holds, reading it never fails: only whole entries with a numeric id come back.
TEST_F(EventKeysTest, RecentlyPurchasedListSkipsDamagedEntries) {
    using Items = std::vector<std::pair<std::string, int32_t>>;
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
        profile->setString("RECENTLY_PURCHASED_ITEMS", c.stored, false);
        EXPECT_EQ(profile->getRecentlyPurchasedItems(), c.expected) << '"' << c.stored << '"';
    }
}

// A slot read converts what older versions stored and keeps a code from then on.
TEST_F(EventKeysTest, SauceSlotsReadCodesAndConvertOldIds) {
    const struct {
        int32_t slot;
        const char* stored;  // nullptr: the key is missing
        int32_t sauce;
        const char* storedAfter;
    } cases[] = {
        {1, nullptr, 0, nullptr},                        // a new profile: tomato sauce in slot 1
        {2, nullptr, 30, nullptr},                       // and nothing in slot 2 (no code for "none" in this catalogue)
        {1, "pes", 1, "pes"},      {1, "1", 1, "pes"},   // an old id of a sauce
        {1, "3", 1, "pes"},                              // an old id of a topping that is not a sauce
        {2, "30", 30, "30"},                             // the old "none" id, which has no code here
        {2, "", 30, ""},                                 // damaged texts mean no sauce
        {2, "pe#x", 30, "pe#x"},   {1, "99", 1, "pes"},  // an id the catalogue does not know
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("slot ") + std::to_string(c.slot) + " holding " + (c.stored ? c.stored : "nothing"));
        PlayerProfile* profile = freshProfile();
        const std::string key = "sauce_slot_" + std::to_string(c.slot);
        if (c.stored) profile->setString(key, c.stored, false);
        EXPECT_EQ(profile->getSauceSlot(c.slot), c.sauce);
        EXPECT_EQ(profile->getString(key, "<missing>"), c.storedAfter ? c.storedAfter : "<missing>");
        EXPECT_EQ(profile->getSauceSlot(c.slot), c.sauce) << "a second read agrees";
    }
    // A topping the catalogue does not know is never stored, and has no skin of its own.
    PlayerProfile* profile = freshProfile();
    profile->setSauceSlot(1, 12);
    EXPECT_EQ(profile->getSauceSlot(1), 0);
    profile->setItemSkinId(12, 4, WriteMode::Active);
    EXPECT_FALSE(profile->getActiveStorage()->hasKey("_skin_id"));
    EXPECT_EQ(profile->getItemSkinId(12), 0);
}
