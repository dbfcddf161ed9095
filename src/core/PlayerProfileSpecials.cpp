// Profile keys of the house special, the player's avatar, the pizza counters, the promotional ads, the
// day's weather, special prices, the robot's free help and the generic event.
#include "core/AvatarComponentInfo.h"
#include "core/CSVManager.h"
#include "core/I18nUtils.h"
#include "core/PlayerProfile.h"
#include "core/ProfileTextCodec.h"
#include "core/PromoAdInfo.h"

namespace playerprofilespecials_detail {

using namespace profile_keys;

// Each entry in this table gives the name used in the profile, the value a read falls back on and
// the storage it belongs to. Saved profiles contain these names, so renaming one cuts the game off
// from what was stored under the old name.
constexpr TextKey kHouseSpecialOrder{"house_special_order", "[tms, ch|tms, ch, pe]", Storage::Active};
constexpr TextKey kHouseSpecialTitle{"house_special_title", "", Storage::Active};  // default translated
constexpr IntKey kHouseSpecialLastChangedDay{"house_special_last_changed_day", 0, Storage::Active};

// The look and the unlocks use the persistent storage, unlike the house special above, which uses
// the active one.
constexpr TextKey kAvatarString{"avatar_string", "", Storage::Persistent};
// The prefixes are constants of PlayerProfile, so changing one there changes the stored names
// here. An id goes with each read and write, which gives one flag per id.
constexpr BoolKey kAvatarHeadUnlocked{PlayerProfile::kAvatarHeadUnlockedPrefix, false, Storage::Persistent};
constexpr BoolKey kAvatarBodyUnlocked{PlayerProfile::kAvatarBodyUnlockedPrefix, false, Storage::Persistent};
constexpr BoolKey kAvatarComponentUnlocked{PlayerProfile::kAvatarComponentUnlockedPrefix, false, Storage::Persistent};
constexpr BoolKey kAvatarColorUnlocked{PlayerProfile::kAvatarColorUnlockedPrefix, false, Storage::Persistent};
constexpr BoolKey kAvatarItemSeen{PlayerProfile::kAvatarItemSeenPrefix, false, Storage::Persistent};
constexpr BoolKey kAvatarColorSeen{PlayerProfile::kAvatarColorSeenPrefix, false, Storage::Persistent};
constexpr IntKey kAvatarItemAdWatched{"avatar_item_ad_watched_", 0, Storage::Active};  // written by the shop

constexpr UIntKey kTotalPizzasMade{"total_pizzas_made", 0, Storage::Persistent};
constexpr IntKey kOrganicPizzasMade{"organic_pizzas_made", 0, Storage::Active};  // written by the kitchen
constexpr BoolKey kBodiiWaiting{"bodii_waiting_for_100_revenue", false, Storage::Active};
constexpr IntKey kBodiiRevenue{"bodii_100_revenue_current_amount", 0, Storage::Active};  // written by the counter

// This marker is written when an ad is cleared and is also the default, so a cleared profile and
// one that never had an ad read alike.
constexpr const char* kNoAd = "not_ad";
constexpr TextKey kPromoCurrentAd{"promo_current_ad", kNoAd, Storage::Active};
constexpr IntKey kPromoCurrentDuration{"promo_current_duration", 0, Storage::Active};
// Holds "<row>_<tier>" without a week, such as "12_1". parseStoredAd wants three numbers and would
// refuse this shorter form.
constexpr TextKey kPromoAvailableAd{"promo_available_ad%d", "", Storage::Active};
constexpr BoolKey kPromoAdBought{"promo_ad%d_bought", false, Storage::Active};

constexpr BoolKey kRainingToday{"is_raining_today", false, Storage::Active};  // unset: the game rules decide
// The default of -1 keeps "no special price stored" apart from a real price of 0.
constexpr IntKey kDrPrice{"drprice_", -1, Storage::Active};
constexpr IntKey kFreeMegabyteHelp{"free_megabyte_help", 0, Storage::Active};

constexpr IntKey kGenericTaskProgress{"genericevent_task_progress", 0, Storage::Active};
// A string of ten '0' flags, so an untouched list reads as nothing collected.
constexpr TextKey kGenericCollected{"generic_ev_collect_%d", "0000000000", Storage::Active};
constexpr TextKey kGenericReset{"generic_ev_reset", "", Storage::Active};
constexpr BoolKey kGenericFinished{"generic_ev_finished", false, Storage::Active};

// "<week>_<row>_<tier>", each a decimal number; false for anything else.
bool parseStoredAd(const std::string& text, int32_t (&numbers)[3]) {
    // For "3_12_1" the pieces are [0,1), [2,4) and [5,6), giving 3, 12 and 1. The start never
    // passes the end of the text while a piece is cut, so substr cannot throw, even for "3_12_"
    // where the last piece is empty.
    size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        // The last number runs to the end of the text, so a fourth part as in "3_12_1_4" lands in
        // the third piece as "1_4" instead of being dropped unnoticed.
        const size_t stop = i < 2 ? text.find('_', start) : text.size();
        // A missing separator ends the parse. Numbers read before that stay in the array, so
        // callers must not use it after false.
        if (stop == std::string::npos) return false;
        if (!profile_text::parseInt(std::string_view(text).substr(start, stop - start), numbers[i])) return false;
        start = stop + 1;
    }
    return true;
}

}  // namespace playerprofilespecials_detail

// ---- house special ----------------------------------------------------------------------------------------

void PlayerProfile::setHouseSpecialOrder(const std::string& code) {
    // Stored as it comes, without a check here, so the caller is responsible for passing a
    // well-formed code.
    writeKey(playerprofilespecials_detail::kHouseSpecialOrder, code);
}
std::string PlayerProfile::getHouseSpecialOrder() const {
    return readKey(playerprofilespecials_detail::kHouseSpecialOrder);
}
void PlayerProfile::setHouseSpecialTitle(const std::string& title) {
    writeKey(playerprofilespecials_detail::kHouseSpecialTitle, title);
}

// Bypasses readKey because the fallback has to be translated when asked for, which a constexpr
// default cannot be. With no active profile the translated name is returned too.
std::string PlayerProfile::getHouseSpecialTitle() const {
    const std::string key = playerprofilespecials_detail::kHouseSpecialTitle.text();
    // Tests for the key and not for empty text, so a title deliberately stored as "" comes back as
    // "".
    if (active_ && active_->hasKey(key)) return active_->getString(key, std::string());
    return I18N::translate("House Special", "Default house special pizza name");
}

int32_t PlayerProfile::getHouseSpecialLastChangedDay() const {
    return readKey(playerprofilespecials_detail::kHouseSpecialLastChangedDay);
}
// Setting the order or the title does not touch this day; the caller has to record it separately.
void PlayerProfile::setHouseSpecialLastChangedDay(int32_t day) {
    writeKey(playerprofilespecials_detail::kHouseSpecialLastChangedDay, day);
}

// ---- avatar -----------------------------------------------------------------------------------------------

void PlayerProfile::setAvatarString(const std::string& avatar) {
    writeKey(playerprofilespecials_detail::kAvatarString, avatar);
}
std::string PlayerProfile::getAvatarString() const { return readKey(playerprofilespecials_detail::kAvatarString); }

// The flag is written before the backup copy is made, so that the copy is taken after the unlock.
// The other unlock and seen setters below keep the same order.
void PlayerProfile::unlockAvatarHead(int id) {
    writeKey(playerprofilespecials_detail::kAvatarHeadUnlocked, true, id);
    saveCopyAs("profile.dat.bak");
}
void PlayerProfile::unlockAvatarBody(int id) {
    writeKey(playerprofilespecials_detail::kAvatarBodyUnlocked, true, id);
    saveCopyAs("profile.dat.bak");
}
void PlayerProfile::unlockAvatarComponent(int id) {
    writeKey(playerprofilespecials_detail::kAvatarComponentUnlocked, true, id);
    saveCopyAs("profile.dat.bak");
}
// Colours have their own flags and are not covered by isAvatarPartUnlocked.
void PlayerProfile::unlockAvatarColor(int id) {
    writeKey(playerprofilespecials_detail::kAvatarColorUnlocked, true, id);
    saveCopyAs("profile.dat.bak");
}

// Heads, bodies and the remaining components have separate flags, so the same id can be unlocked
// as a head and still locked as a body. The kind picks which flag is read.
bool PlayerProfile::isAvatarPartUnlocked(int id, int kind) const {
    namespace d = playerprofilespecials_detail;
    if (kind == AvatarComponentInfo::BodySlot) return readKey(d::kAvatarBodyUnlocked, id);
    if (kind == AvatarComponentInfo::HeadSlot) return readKey(d::kAvatarHeadUnlocked, id);
    // Any kind other than body or head ends up here, including values that name no slot.
    return readKey(d::kAvatarComponentUnlocked, id);
}

bool PlayerProfile::isAvatarItemUnlocked(const AvatarComponentInfo& component) const {
    return isAvatarPartUnlocked(component.id, component.slot);
}

void PlayerProfile::setAvatarItemSeen(int id) {
    writeKey(playerprofilespecials_detail::kAvatarItemSeen, true, id);
    saveCopyAs("profile.dat.bak");
}
// A negative id counts as already seen and no key is read for it. isAvatarColorSeen follows the
// same rule.
bool PlayerProfile::isAvatarItemSeen(int id) const {
    return id < 0 || readKey(playerprofilespecials_detail::kAvatarItemSeen, id);
}
void PlayerProfile::setAvatarColorSeen(int id) {
    writeKey(playerprofilespecials_detail::kAvatarColorSeen, true, id);
    saveCopyAs("profile.dat.bak");
}
bool PlayerProfile::isAvatarColorSeen(int id) const {
    return id < 0 || readKey(playerprofilespecials_detail::kAvatarColorSeen, id);
}
int32_t PlayerProfile::getAvatarItemAdWatched(int item) const {
    return readKey(playerprofilespecials_detail::kAvatarItemAdWatched, item);
}

// ---- pizza counters and the revenue task -----------------------------------------------------------------

void PlayerProfile::setTotalPizzasMade(uint32_t count) {
    // Replaces the total and does not add to it; to count one more pizza, the caller reads the
    // total, adds one and writes it back.
    writeKey(playerprofilespecials_detail::kTotalPizzasMade, count);
}
uint32_t PlayerProfile::getTotalPizzasMade() const { return readKey(playerprofilespecials_detail::kTotalPizzasMade); }
int32_t PlayerProfile::getOrganicPizzasMade() const {
    return readKey(playerprofilespecials_detail::kOrganicPizzasMade);
}
void PlayerProfile::setBodiiWaitingFor100Revenue(bool waiting) {
    writeKey(playerprofilespecials_detail::kBodiiWaiting, waiting);
}
bool PlayerProfile::isBodiiWaitingFor100Revenue() const { return readKey(playerprofilespecials_detail::kBodiiWaiting); }
int32_t PlayerProfile::getBodii100RevenueCurrentAmount() const {
    return readKey(playerprofilespecials_detail::kBodiiRevenue);
}

// ---- promotional ads --------------------------------------------------------------------------------------

void PlayerProfile::setCurrentPromoAd(const PromoAdInfo& ad) {
    // Week 3, row 12 and tier 1 become "3_12_1", the form parseStoredAd takes apart. Only these
    // three numbers are saved; the other details are looked up again on reading.
    writeKey(playerprofilespecials_detail::kPromoCurrentAd,
             std::to_string(ad.week) + "_" + std::to_string(ad.index) + "_" + std::to_string(ad.tier));
}

void PlayerProfile::clearCurrentPromoAd() {
    writeKey(playerprofilespecials_detail::kPromoCurrentAd, std::string(playerprofilespecials_detail::kNoAd));
}

// Rebuilds the ad from its three stored numbers and the table row. Whatever fails on the way, the
// caller gets a default PromoAdInfo and no error.
PromoAdInfo PlayerProfile::getCurrentPromoAd() const {
    namespace d = playerprofilespecials_detail;
    const std::string stored = readKey(d::kPromoCurrentAd);
    if (stored == d::kNoAd) return PromoAdInfo();
    int32_t numbers[3] = {0, 0, 0};
    if (!d::parseStoredAd(stored, numbers)) return PromoAdInfo();
    // A row the table lacks, or a tier that is none of the four, is no ad at all.
    if (numbers[2] < 0 || numbers[2] >= PromoAdInfo::kTierCount) return PromoAdInfo();
    // The row supplies the ad's details, so an edit to the table also changes an ad that was saved
    // earlier.
    PromoAdInfo ad = CSVManager::getInstance()->getPromoAd(numbers[1]);
    if (ad.index < 0) return PromoAdInfo();  // the empty record: no row of that number
    // Week and tier belong to the running ad and come from the profile, so they are set over
    // whatever the looked-up record holds.
    ad.week = numbers[0];
    ad.tier = numbers[2];
    return ad;
}

// Setting or clearing the current ad leaves this value alone, so it has to be updated along with
// the ad.
void PlayerProfile::setPromoCurrentDuration(int32_t day) {
    writeKey(playerprofilespecials_detail::kPromoCurrentDuration, day);
}
int32_t PlayerProfile::getPromoCurrentDuration() const {
    return readKey(playerprofilespecials_detail::kPromoCurrentDuration);
}

void PlayerProfile::setPromoAvailableAd(const std::vector<PromoAdInfo>& ads) {
    // There are three slots, numbered 0 to 2. Entries after the third are ignored, and a shorter
    // list writes only the slots it fills.
    for (size_t i = 0; i < ads.size() && i < 3; ++i)
        writeKey(playerprofilespecials_detail::kPromoAvailableAd,
                 std::to_string(ads[i].index) + "_" + std::to_string(ads[i].tier), int(i));
}

void PlayerProfile::setPromoAdBought(int number, bool bought) {
    writeKey(playerprofilespecials_detail::kPromoAdBought, bought, number);
}

// ---- weather, special prices, the robot's help ------------------------------------------------------------

void PlayerProfile::setRainingToday(bool raining) { writeKey(playerprofilespecials_detail::kRainingToday, raining); }

// Has three answers: rain, no rain, or nothing decided yet. A plain readKey would turn the last
// into false, and the caller could not tell it from a dry day.
std::optional<bool> PlayerProfile::getRainingToday() const {
    namespace d = playerprofilespecials_detail;
    const std::string key = d::kRainingToday.text();
    // The value is first read as text because an empty string marks "not set"; only then is it
    // read as a bool.
    if (active_ && !active_->getString(key, std::string()).empty()) return active_->getBool(key, false);
    return std::nullopt;
}

void PlayerProfile::setDrPrice(const std::string& itemName, int32_t price) {
    writeKey(playerprofilespecials_detail::kDrPrice, price, itemName);
}
// Returns -1 for an item without a stored price, so check for that before charging the result.
int32_t PlayerProfile::getDrPrice(const std::string& itemName) const {
    return readKey(playerprofilespecials_detail::kDrPrice, itemName);
}

// Tops the help up and never stacks it: a count of 0 becomes 1, while 1 or more stays as it is, so
// repeated grants give nothing extra.
void PlayerProfile::grantFreeMegabyteHelp() {
    const int32_t uses = getFreeMegabyteHelp();
    if (uses <= 0) writeKey(playerprofilespecials_detail::kFreeMegabyteHelp, uses + 1);
}
int32_t PlayerProfile::getFreeMegabyteHelp() const { return readKey(playerprofilespecials_detail::kFreeMegabyteHelp); }

// ---- generic event ----------------------------------------------------------------------------------------

void PlayerProfile::setGenericEventTaskProgress(int task, int32_t progress) {
    writeKey(playerprofilespecials_detail::kGenericTaskProgress, progress, task);
}
int32_t PlayerProfile::getGenericEventTaskProgress(int task) const {
    return readKey(playerprofilespecials_detail::kGenericTaskProgress, task);
}

void PlayerProfile::setGenericEventCollected(int list, int lastIndex, const std::vector<bool>& collected) {
    // Must come before the cast: -2 turned into size_t would make the length below enormous.
    if (lastIndex < 0) return;
    // The index is inclusive, so a last index of 4 means five flags.
    writeKey(playerprofilespecials_detail::kGenericCollected, profile_text::writeBits(collected, size_t(lastIndex) + 1),
             list);
}

// Use the same last index as when writing, since the stored text is cut into flags by position. A
// negative index gives an empty list.
std::vector<bool> PlayerProfile::getGenericEventCollected(int list, int lastIndex) const {
    if (lastIndex < 0) return {};
    return profile_text::readBits(readKey(playerprofilespecials_detail::kGenericCollected, list),
                                  size_t(lastIndex) + 1);
}

void PlayerProfile::setGenericEventReset(const std::string& eventId) {
    writeKey(playerprofilespecials_detail::kGenericReset, eventId);
}
std::string PlayerProfile::getGenericEventReset() const { return readKey(playerprofilespecials_detail::kGenericReset); }
// The finished flag, the reset id and the task progress are separate keys, so starting an event
// afresh means resetting each of them.
void PlayerProfile::setGenericEventFinished(bool finished) {
    writeKey(playerprofilespecials_detail::kGenericFinished, finished);
}
