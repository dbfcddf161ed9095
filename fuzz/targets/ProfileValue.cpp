// A profile value stored as text under a key, read back by the profile's getter of that key: the lists,
// bit strings, digit strings, offers and packed records a damaged or edited profile may hold. The entry
// "month_day" reads the value as the month-day dates of the season switches instead.
#include <functional>
#include <map>
#include <string>

#include "core/CalendarDates.h"
#include "core/DataBuffer.h"
#include "core/PlayerProfile.h"
#include "core/KeyValueStorage.h"
#include "core/PromoAdInfo.h"
#include "core/SystemInfoUtils.h"
#include "fuzz/targets/FuzzTargets.h"

namespace fuzz_targets {

namespace {

using Reader = std::function<void(PlayerProfile&)>;

// A bit list of `count` entries read from the key must hold exactly that many.
Reader bitsOf(std::function<std::vector<bool>(PlayerProfile&)> read, size_t count) {
    return [read, count](PlayerProfile& profile) {
        fuzz_support::check(read(profile).size() == count, "a bit list has the length asked for");
    };
}

const std::map<std::string, Reader>& readers() {
    static const std::map<std::string, Reader> table = {
        {PlayerProfile::kRecentlyPurchasedKey, [](PlayerProfile& p) { (void)p.getRecentlyPurchasedItems(); }},
        {"zuzuz_news_ids", [](PlayerProfile& p) { (void)p.getZuzuzNewsIds(); }},
        {"garden_store_item0", [](PlayerProfile& p) { (void)p.getGardenStoreInventory(); }},
        {"halloween_23_night_status", [](PlayerProfile& p) { (void)p.getHalloween23NightStatus(); }},
        {"summer_23_session_status", [](PlayerProfile& p) { (void)p.getSummer23SessionStatus(); }},
        {"recurringevent_records", [](PlayerProfile& p) { (void)p.getRecurringEventRecords(); }},
        {"3d_event_task_ids", [](PlayerProfile& p) { (void)p.getThreeDayEventTaskIds(); }},
        {"promo_current_ad", [](PlayerProfile& p) { (void)p.getCurrentPromoAd(); }},
        {"piechart_data", [](PlayerProfile& p) { (void)p.getPiechartData(); }},
        {"player_bdata", [](PlayerProfile& p) { (void)p.getPlayerAge(); }},
        {"recurringevent_progress_claimed", [](PlayerProfile& p) { (void)p.getRecurringEventProgressClaimed(); }},
        {"3d_event_claimed_0", bitsOf([](PlayerProfile& p) { return p.getThreeDayEventClaimed(0, 12); }, 12)},
        {"zuzuz_pass_claimed_reg", bitsOf([](PlayerProfile& p) { return p.getZuzuzPassClaimed(false, 40); }, 40)},
        {"zuzuz_pass_claimed_prem", bitsOf([](PlayerProfile& p) { return p.getZuzuzPassClaimed(true, 40); }, 40)},
        {"recurringevent_taskclaimed_2",
         bitsOf([](PlayerProfile& p) { return p.getRecurringEventTaskClaimed(2, 8); }, 8)},
        {"generic_ev_collect_3", [](PlayerProfile& p) { (void)p.getGenericEventCollected(3, 9); }},
    };
    return table;
}

void readMonthDay(const std::string& date) {
    (void)isTodayInDateWindow(date, date);
    (void)isTodayInDateWindow(date, "12/31");
    (void)isTodayInDateWindowUtc("1/1", date);
    (void)isTodayWithinDaysOf(date, 7);
    (void)getDaysBetweenDates(date, "6/15");
    (void)getNextOccurrenceTime(date);
    (void)getDateTimeThisYearUtc(date);
    (void)getDateTimeLastYear(date);
    fuzz_support::check(getDaysSinceDate(date, 1700000000) >= 0, "days since a date are never negative");
}

}  // namespace

void readProfileValue(const uint8_t* data, size_t size) {
    fuzz_support::prepare();
    std::string key, value;
    fuzz_support::splitNameLine(data, size, key, value);
    if (key == "month_day") {
        readMonthDay(value);
        return;
    }
    const auto reader = readers().find(key);
    if (reader == readers().end()) return;
    PlayerProfile* profile = PlayerProfile::getInstance();
    if (!profile->getActiveStorage()) profile->load();  // a new player's profile in the writable folder
    velmora::KeyValueStorage& stored = *profile->getActiveStorage();
    stored.setString(key, value);
    stored.setInt("garden_store_inventory_size", 1);  // the store reads as many offers as it holds
    reader->second(*profile);
}

}  // namespace fuzz_targets
