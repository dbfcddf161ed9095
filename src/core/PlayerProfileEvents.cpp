// Profile keys of per-event progress, purchases and tokens, the sauce slots, the tablet case, the counters
// that restart every calendar day, the statistics session and the winter-2022 event.
#include "core/PlayerProfile.h"
#include "engine/base/NumberParsing.h"
#include "engine/base/SaturatingAdd.h"

namespace playerprofileevents_keys {
using profile_keys::BoolKey;
using profile_keys::IntKey;
using profile_keys::Storage;
using profile_keys::TextKey;
using profile_keys::UIntKey;

// The event id begins the names of this key and the next four: "fair" gives "fair_event_progress",
// "fair_endday" and "fair_started". A changed id therefore starts with all five at their defaults.
constexpr IntKey kEventProgress{"%s_event_progress", 0, Storage::Active};
constexpr IntKey kEventEndDay{"%s_endday", 0, Storage::Active};
constexpr BoolKey kEventStarted{"%s_started", false, Storage::Active};
constexpr IntKey kEventFails{"%s_fails", 0, Storage::Active};
constexpr IntKey kEventState{"%s_state", 0, Storage::Active};
constexpr BoolKey kStoryAppUnlocked{"story_app_unlocked", false, Storage::Active};

constexpr IntKey kLastToppingBought{"last_topping_bought", 0, Storage::Active};
constexpr IntKey kLastToppingBoughtDay{"last_topping_bought_day", 0, Storage::Active};
constexpr TextKey kRecentlyPurchased{PlayerProfile::kRecentlyPurchasedKey, "", Storage::Active};
constexpr IntKey kRefuseTokenAmount{"refuse_token_amount", 0, Storage::Active};
constexpr IntKey kOilBoosterCoins{"oil_booster_coins", 0, Storage::Protected};

constexpr TextKey kCurrentMyPadCase{"current_mypad_case", "", Storage::Chosen};
constexpr TextKey kCurrentMascotSkin{"current_mascot_skin", "", Storage::Active};
// %d takes the slot number, so slot 1 is stored under "sauce_slot_1".
constexpr TextKey kSauceSlot{"sauce_slot_%d", "tms", Storage::Active};
// Shares its pattern with kSauceSlot and differs in the default alone, so both name the same
// stored value for slot 2. The two patterns have to stay equal, or slot 2 would be written under
// one name and read under another.
constexpr TextKey kSecondSauceSlot{"sauce_slot_%d", "none", Storage::Active};  // slot 2 starts empty

constexpr TextKey kLastPlayedDate{"last_played_date", "", Storage::Active};
constexpr TextKey kLastStoreRefreshedDate{"last_store_refreshed_date", "", Storage::Persistent};
// The ad and deal counters lie in the same kind of storage as the store refresh date above,
// whereas the last played date lies in the active one.
constexpr IntKey kSponsorAdsWatchedToday{"sponsor_ads_watched_times_today", 0, Storage::Persistent};
constexpr IntKey kFreeGemsAdsWatchedToday{"iap_shop_free_gems_ads_watched_today", 0, Storage::Persistent};
constexpr IntKey kDailyDealsGemsToday{"iap_shop_daily_deals_gems_purchased_today", 0, Storage::Persistent};
constexpr IntKey kDailyDealsFundsToday{"iap_shop_daily_deals_funds_purchased_today", 0, Storage::Persistent};
// A profile without this key reads as 5, while a stored 0 means that none are left.
constexpr UIntKey kUndoAmount{"undo_amount", 5, Storage::Persistent};

constexpr TextKey kStatsSessionTmpToken{"stats_session_tmp_token", "", Storage::Active};

constexpr IntKey kWinter2022Candies{"winter_2022_candies", 0, Storage::Protected};
constexpr BoolKey kDuzaderLeft{"duzader_has_left", false, Storage::Active};
constexpr BoolKey kDuzaderExchangedWintermints{"duzader_has_exchanged_wintermints", false, Storage::Active};
constexpr IntKey kWinter2022GiftsClaimed{"winter_2022_gifts_claimed", 0, Storage::Active};
constexpr BoolKey kChapter4GardenReset{"chapter4_garden_reset", false, Storage::Active};

// Used where a stored amount is read or a sum is formed, so that callers do not see a negative
// balance: -3 gives 0, and 7 stays 7.
int32_t notBelowZero(int32_t value) { return value < 0 ? 0 : value; }
}  // namespace playerprofileevents_keys

namespace pk_events = playerprofileevents_keys;

// ---- event progress ---------------------------------------------------------------------------------------------

int32_t PlayerProfile::getEventProgress(const std::string& eventId) const {
    return readKey(pk_events::kEventProgress, eventId);
}
void PlayerProfile::setEventProgress(const std::string& eventId, int32_t progress) {
    writeKey(pk_events::kEventProgress, progress, eventId);
}
int32_t PlayerProfile::getEventEndDay(const std::string& eventId) const {
    return readKey(pk_events::kEventEndDay, eventId);
}
void PlayerProfile::setEventEndDay(const std::string& eventId, int32_t day) {
    writeKey(pk_events::kEventEndDay, day, eventId);
}
bool PlayerProfile::isEventStarted(const std::string& eventId) const {
    return readKey(pk_events::kEventStarted, eventId);
}
void PlayerProfile::setEventStarted(const std::string& eventId, bool started) {
    writeKey(pk_events::kEventStarted, started, eventId);
}
int32_t PlayerProfile::getEventFails(const std::string& eventId) const {
    return readKey(pk_events::kEventFails, eventId);
}
void PlayerProfile::setEventFails(const std::string& eventId, int32_t fails) {
    writeKey(pk_events::kEventFails, fails, eventId);
}
int32_t PlayerProfile::getEventState(const std::string& eventId) const {
    return readKey(pk_events::kEventState, eventId);
}
void PlayerProfile::setEventState(const std::string& eventId, int32_t state) {
    writeKey(pk_events::kEventState, state, eventId);
}
bool PlayerProfile::isStoryAppUnlocked() const { return readKey(pk_events::kStoryAppUnlocked); }
// Stores true and has no argument to lock the app again.
void PlayerProfile::setStoryAppUnlocked() { writeKey(pk_events::kStoryAppUnlocked, true); }

// ---- purchases, tickets and tokens ------------------------------------------------------------------------------

int32_t PlayerProfile::getLastToppingBought() const { return readKey(pk_events::kLastToppingBought); }
void PlayerProfile::setLastToppingBought(int32_t toppingId) { writeKey(pk_events::kLastToppingBought, toppingId); }
int32_t PlayerProfile::getLastToppingBoughtDay() const { return readKey(pk_events::kLastToppingBoughtDay); }
void PlayerProfile::setLastToppingBoughtDay(int32_t day) { writeKey(pk_events::kLastToppingBoughtDay, day); }

// Entries are a kind letter, a decimal id and ";": "D12;U24;".
void PlayerProfile::addRecentlyPurchasedDecor(int32_t decorId) {
    // The letter keeps decor and upgrades with equal ids apart, and the closing ";" is needed
    // because the reader ignores an entry without it. Repeats are not checked, so an item bought
    // twice appears twice.
    writeKey(pk_events::kRecentlyPurchased,
             readKey(pk_events::kRecentlyPurchased) + "D" + std::to_string(decorId) + ";");
}
void PlayerProfile::addRecentlyPurchasedUpgrade(int32_t upgradeId) {
    writeKey(pk_events::kRecentlyPurchased,
             readKey(pk_events::kRecentlyPurchased) + "U" + std::to_string(upgradeId) + ";");
}
// Returns the entries in the order they were added, as a kind letter and an id. From "D12;;U24;D7"
// it yields D with 12 and U with 24: the empty entry is skipped, and D7 has no closing ";".
std::vector<std::pair<std::string, int32_t>> PlayerProfile::getRecentlyPurchasedItems() const {
    std::vector<std::pair<std::string, int32_t>> items;
    const std::string list = readKey(pk_events::kRecentlyPurchased);
    size_t start = 0;
    // Only entries closed by ";" count; an empty entry or one whose id is not a number is skipped.
    for (size_t end = list.find(';'); end != std::string::npos; start = end + 1, end = list.find(';', start)) {
        // The view points into list and copies nothing, so list has to outlive the loop.
        const std::string_view entry(list.data() + start, end - start);
        int32_t id = 0;
        // The length is tested first because substr(1) on an empty entry would throw. A lone
        // letter such as "D" has no id and is skipped here too. The continue still runs the loop's
        // step, so the scan moves on to the next entry.
        if (entry.size() < 2 || !engine::parseIntegerStrict(entry.substr(1), id)) continue;
        // The letter is passed on unchecked, so callers have to compare the kind themselves and
        // ignore those they do not know.
        items.emplace_back(std::string(1, entry[0]), id);
    }
    return items;
}

// Both kind and id have to match: "U12;" does not make decor 12 recently purchased. The stored
// text is parsed afresh on each call, so a caller with many ids to test does better to fetch the
// list once.
bool PlayerProfile::isDecorRecentlyPurchased(int32_t decorId) const {
    for (const auto& [kind, id] : getRecentlyPurchasedItems())
        if (kind == "D" && id == decorId) return true;
    return false;
}

int32_t PlayerProfile::getRefuseTokenAmount() const { return readKey(pk_events::kRefuseTokenAmount); }
void PlayerProfile::setRefuseTokenAmount(int32_t tokens) { writeKey(pk_events::kRefuseTokenAmount, tokens); }
int32_t PlayerProfile::getOilBoosterCoins() const {
    // The limit is applied on reading, since the setter stores the number as given: a stored -3 is
    // reported as 0.
    return pk_events::notBelowZero(readKey(pk_events::kOilBoosterCoins));
}
void PlayerProfile::setOilBoosterCoins(int32_t coins) { writeKey(pk_events::kOilBoosterCoins, coins); }

// ---- equipment and interface ------------------------------------------------------------------------------------

std::string PlayerProfile::getCurrentMyPadCase(bool withSlash) const {
    std::string caseName = readKey(pk_events::kCurrentMyPadCase);
    // The slash is for callers that build a path: "gold" becomes "gold/". An empty name stays
    // empty, so such a path does not gain a stray slash.
    if (withSlash && !caseName.empty()) caseName += "/";
    return caseName;
}
void PlayerProfile::setCurrentMyPadCase(const std::string& caseName, WriteMode writeMode) {
    // The third argument is the name part, not needed for this key and given just so that
    // writeMode can follow.
    writeKey(pk_events::kCurrentMyPadCase, caseName, "", writeMode);
}
std::string PlayerProfile::getCurrentMascotSkin() const { return readKey(pk_events::kCurrentMascotSkin); }

// ---- sauce slots ------------------------------------------------------------------------------------------------

std::string PlayerProfile::getSauceSlotText(int32_t slot) const {
    // The slot picks the default and also completes the key: an unwritten slot 2 reads as "none",
    // and other unwritten slots read as "tms".
    return readKey(slot == 2 ? pk_events::kSecondSauceSlot : pk_events::kSauceSlot, slot);
}
void PlayerProfile::setSauceSlotCode(int32_t slot, const std::string& toppingCode) {
    // kSauceSlot serves slot 2 as well, because a write does not involve the default and both keys
    // give the same name.
    writeKey(pk_events::kSauceSlot, toppingCode, slot);
}

// ---- daily counters ---------------------------------------------------------------------------------------------

std::string PlayerProfile::getLastPlayedDate() const { return readKey(pk_events::kLastPlayedDate); }
std::string PlayerProfile::getLastStoreRefreshedDate() const { return readKey(pk_events::kLastStoreRefreshedDate); }
void PlayerProfile::setLastStoreRefreshedDate(const std::string& date) {
    writeKey(pk_events::kLastStoreRefreshedDate, date);
}
int32_t PlayerProfile::getSponsorAdsWatchedTimesToday() const { return readKey(pk_events::kSponsorAdsWatchedToday); }
void PlayerProfile::setSponsorAdsWatchedTimesToday(int32_t times) {
    // The number is the new total for the day, not an increase. No date is compared here, so the
    // caller has to write 0 when a new day begins; the same holds for the three shop counters
    // below.
    writeKey(pk_events::kSponsorAdsWatchedToday, times);
}
void PlayerProfile::setIapShopFreeGemsAdsWatchedToday(int32_t times) {
    writeKey(pk_events::kFreeGemsAdsWatchedToday, times);
}
void PlayerProfile::setIapShopDailyDealsGemsPurchasedToday(int32_t count) {
    writeKey(pk_events::kDailyDealsGemsToday, count);
}
void PlayerProfile::setIapShopDailyDealsFundsPurchasedToday(int32_t count) {
    writeKey(pk_events::kDailyDealsFundsToday, count);
}
uint32_t PlayerProfile::getUndoAmount() const { return readKey(pk_events::kUndoAmount); }
void PlayerProfile::setUndoAmount(uint32_t amount) { writeKey(pk_events::kUndoAmount, amount); }

// ---- statistics session -----------------------------------------------------------------------------------------

std::string PlayerProfile::getStatsSessionTmpToken() const { return readKey(pk_events::kStatsSessionTmpToken); }
void PlayerProfile::setStatsSessionTmpToken(const std::string& token) {
    writeKey(pk_events::kStatsSessionTmpToken, token);
}

// ---- winter 2022 event and the chapter-4 garden -----------------------------------------------------------------

int32_t PlayerProfile::getWinter2022Candies() const {
    // Limited on reading like the oil booster coins, so the sum in addWinter2022Candies starts
    // from zero or more.
    return pk_events::notBelowZero(readKey(pk_events::kWinter2022Candies));
}
void PlayerProfile::setWinter2022Candies(int32_t candies) { writeKey(pk_events::kWinter2022Candies, candies); }
void PlayerProfile::addWinter2022Candies(int32_t amount) {
    // A negative amount takes candies away, and the balance stops at 0: 5 and -8 make -3, which is
    // stored as 0. The saturating sum keeps a large gain at the top of the int32_t range, where a
    // plain addition would overflow.
    setWinter2022Candies(pk_events::notBelowZero(engine::saturatingAdd(getWinter2022Candies(), amount)));
}
bool PlayerProfile::hasDuzaderLeft() const { return readKey(pk_events::kDuzaderLeft); }
void PlayerProfile::setDuzaderLeft(bool left) { writeKey(pk_events::kDuzaderLeft, left); }
bool PlayerProfile::hasDuzaderExchangedWintermints() const { return readKey(pk_events::kDuzaderExchangedWintermints); }
void PlayerProfile::setDuzaderExchangedWintermints(bool exchanged) {
    writeKey(pk_events::kDuzaderExchangedWintermints, exchanged);
}
int32_t PlayerProfile::getWinter2022GiftsClaimed() const { return readKey(pk_events::kWinter2022GiftsClaimed); }
bool PlayerProfile::isChapter4GardenReset() const { return readKey(pk_events::kChapter4GardenReset); }
