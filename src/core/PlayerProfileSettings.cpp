// Profile keys of the settings, the account and analytics identity, the A/B test group, purchases, age and
// the first-run tutorials. Most of them survive a new game (see resetProgress).
#include <algorithm>
#include <cmath>
#include <ctime>

#include "core/GeneralUtils.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"

namespace playerprofilesettings_keys {
using profile_keys::BoolKey;
using profile_keys::FloatKey;
using profile_keys::IntKey;
using profile_keys::Storage;
using profile_keys::TextKey;
using profile_keys::UIntKey;

// The second value of each key is the answer for a profile that never stored it, so music, sound
// effects and notifications start switched on and both volumes start at full.
constexpr BoolKey kMusicEnabled{"music_enabled", true, Storage::Persistent};
constexpr BoolKey kSfxEnabled{"sfx_enabled", true, Storage::Persistent};
constexpr FloatKey kMusicVolume{"music_volume", 1.0f, Storage::Persistent};
constexpr FloatKey kSfxVolume{"sfx_volume", 1.0f, Storage::Persistent};
constexpr BoolKey kHapticsEnabled{"haptics_enabled", false, Storage::Persistent};
constexpr BoolKey kTriedHaptics{"tried_haptics", false, Storage::Persistent};
constexpr BoolKey kNotifyEnabled{"notify_enabled", true, Storage::Persistent};
constexpr BoolKey kCutterLeftHand{"cutter_lefthand", false, Storage::Persistent};
// Storage::Active, while the other settings of this group are Storage::Persistent, so the language
// does not have to share their lifetime.
constexpr TextKey kCurrentLanguage{"current_language", "", Storage::Active};

constexpr UIntKey kAnalyticsId{"analytics_id", 0, Storage::Persistent};
constexpr UIntKey kAnalyticsLastApiVersion{"analytics_last_api_version", 0, Storage::Persistent};
constexpr TextKey kAbTestGroup{"abtest_group", "", Storage::Persistent};
// "N/A" instead of a version number tells callers that no version has been recorded yet.
constexpr TextKey kAppVersion{"app_version", "N/A", Storage::Active};
constexpr UIntKey kInstallDate{"install_date", 0, Storage::Active};
// True by default, so a profile counts as fresh until setFreshInstall(false) is called.
constexpr BoolKey kFreshInstall{"fresh_install", true, Storage::Active};
constexpr UIntKey kIapPurchasedAmount{"iap_purchased_amount", 0, Storage::Persistent};
constexpr BoolKey kUnlockAll{"unlock_all", false, Storage::Active};
constexpr BoolKey kExteriorChanged{"exterior_changed", false, Storage::Active};

// The default lies below 0, and both age getters take a birth date of 0 or less as not given, so a
// profile without one falls back to the stated age.
constexpr IntKey kPlayerBirthDate{"player_bdata", INT32_MIN, Storage::Active};
// The stated age answers -1 ("unknown") for the age and 0 for the minimum age.
constexpr IntKey kPlayerAge{"player_age", -1, Storage::Active};
// Shares the stored entry "player_age" with kPlayerAge and differs in the default alone. A new
// name for the entry has to go into both keys, or the two getters would read different values.
constexpr IntKey kPlayerAgeAtLeast{"player_age", 0, Storage::Active};

constexpr BoolKey kTutorialCompleted{"tutorial_completed", false, Storage::Active};
constexpr BoolKey kTutorialActive{"tutorial_active", false, Storage::Active};
constexpr BoolKey kIntroCompleted{"intro_completed", false, Storage::Active};

// Breaks seconds since the epoch down into the device's local calendar. tm_year counts from 1900
// and tm_mon from 0, which does no harm here, since the age getters just compare and subtract two
// such values.
std::tm localCalendarOf(int64_t seconds) {
    const std::time_t time = std::time_t(seconds);
    // Zeroed first, so the fields have defined values even if the conversion fails. localtime_r
    // fills this local object, while localtime would hand out a shared static one.
    std::tm calendar{};
    localtime_r(&time, &calendar);
    return calendar;
}
}  // namespace playerprofilesettings_keys

namespace pk_settings = playerprofilesettings_keys;

// ---- settings -------------------------------------------------------------------------------------------------

bool PlayerProfile::isMusicEnabled() const { return readKey(pk_settings::kMusicEnabled); }
void PlayerProfile::setMusicEnabled(bool enabled) { writeKey(pk_settings::kMusicEnabled, enabled); }
bool PlayerProfile::isSfxEnabled() const { return readKey(pk_settings::kSfxEnabled); }
void PlayerProfile::setSfxEnabled(bool enabled) { writeKey(pk_settings::kSfxEnabled, enabled); }
// A volume runs from 0 (silent) to 1 (full). A stored value outside (a damaged file, an old build's write, a
// cloud copy) is read as the nearest end, and one that is no number as full, its default.
float PlayerProfile::volumeOf(float stored) {
    // Has to come before the clamp: comparisons with NaN are false, so std::clamp would pass it on
    // unchanged. Infinite values need no such test and end up at 0 or 1.
    if (std::isnan(stored)) return 1.0f;
    return std::clamp(stored, 0.0f, 1.0f);
}
float PlayerProfile::getMusicVolume() const { return volumeOf(readKey(pk_settings::kMusicVolume)); }
// Limited on writing as well as on reading, so 1.7 is stored as 1 and -0.2 as 0, and a getter
// returns what the setter kept.
void PlayerProfile::setMusicVolume(float volume) { writeKey(pk_settings::kMusicVolume, volumeOf(volume)); }
float PlayerProfile::getSfxVolume() const { return volumeOf(readKey(pk_settings::kSfxVolume)); }
void PlayerProfile::setSfxVolume(float volume) { writeKey(pk_settings::kSfxVolume, volumeOf(volume)); }
bool PlayerProfile::isHapticsEnabled() const { return readKey(pk_settings::kHapticsEnabled); }
// Leaves the tried flag alone; a caller that wants it set has to call setTriedHaptics too.
void PlayerProfile::setHapticsEnabled(bool enabled) { writeKey(pk_settings::kHapticsEnabled, enabled); }
bool PlayerProfile::hasTriedHaptics() const { return readKey(pk_settings::kTriedHaptics); }
void PlayerProfile::setTriedHaptics(bool tried) { writeKey(pk_settings::kTriedHaptics, tried); }
bool PlayerProfile::isNotifyEnabled() const { return readKey(pk_settings::kNotifyEnabled); }
bool PlayerProfile::isCutterLeftHand() const { return readKey(pk_settings::kCutterLeftHand); }
void PlayerProfile::setCutterLeftHand(bool leftHand) { writeKey(pk_settings::kCutterLeftHand, leftHand); }
std::string PlayerProfile::getCurrentLanguage() const { return readKey(pk_settings::kCurrentLanguage); }
void PlayerProfile::setCurrentLanguage(const std::string& languageCode) {
    writeKey(pk_settings::kCurrentLanguage, languageCode);
}

// ---- account, analytics and purchases -------------------------------------------------------------------------

uint32_t PlayerProfile::getAnalyticsId() const { return readKey(pk_settings::kAnalyticsId); }
// Calls save() right after the write, unlike setAnalyticsLastApiVersion, which leaves saving to
// its caller.
void PlayerProfile::setAnalyticsId(uint32_t id) {
    writeKey(pk_settings::kAnalyticsId, id);
    save();
}
uint32_t PlayerProfile::getAnalyticsLastApiVersion() const { return readKey(pk_settings::kAnalyticsLastApiVersion); }
void PlayerProfile::setAnalyticsLastApiVersion(uint32_t version) {
    writeKey(pk_settings::kAnalyticsLastApiVersion, version);
}

// Not const, because the first call may assign the group. Without an active storage it answers "N"
// and neither draws nor stores anything, so a later call with a storage can still make the
// assignment.
std::string PlayerProfile::getAbTestGroup() {
    if (!active_) return "N";
    std::string group = readKey(pk_settings::kAbTestGroup);
    // An empty group counts as not assigned yet. A draw of 1 gives "B" and any other result "A".
    if (group.empty()) {
        group = randomInt(2) == 1 ? "B" : "A";
        setAbTestGroup(group);
        // setAbTestGroup doesn't save by itself. Without this call a lost write would lead to a
        // new draw, and the player could change groups between two runs.
        save();
    }
    return group;
}
void PlayerProfile::setAbTestGroup(const std::string& group) { writeKey(pk_settings::kAbTestGroup, group); }

std::string PlayerProfile::getAppVersion() const { return readKey(pk_settings::kAppVersion); }
void PlayerProfile::setAppVersion(const std::string& version) { writeKey(pk_settings::kAppVersion, version); }
uint32_t PlayerProfile::getInstallDate() const { return readKey(pk_settings::kInstallDate); }
bool PlayerProfile::isFreshInstall() const { return readKey(pk_settings::kFreshInstall); }
void PlayerProfile::setFreshInstall(bool fresh) { writeKey(pk_settings::kFreshInstall, fresh); }
uint32_t PlayerProfile::getIapPurchasedAmount() const { return readKey(pk_settings::kIapPurchasedAmount); }
// Replaces the stored amount and doesn't add to it, so callers that count purchases have to pass
// the new total.
void PlayerProfile::setIapPurchasedAmount(uint32_t amount) { writeKey(pk_settings::kIapPurchasedAmount, amount); }
bool PlayerProfile::isUnlockAll() const { return readKey(pk_settings::kUnlockAll); }
bool PlayerProfile::isExteriorChanged() const { return readKey(pk_settings::kExteriorChanged); }

// ---- age ------------------------------------------------------------------------------------------------------

int32_t PlayerProfile::getPlayerBirthDate() const { return readKey(pk_settings::kPlayerBirthDate); }
// In seconds since the epoch, the form localCalendarOf expects. The value is stored unchecked; the
// age getters are the ones that treat 0 and below as no birth date.
void PlayerProfile::setPlayerBirthDate(int32_t birthDate) { writeKey(pk_settings::kPlayerBirthDate, birthDate); }

// Works out the age from the birth date if there is one and otherwise returns the stated age, -1
// when that is unknown too. Without an active storage the answer is 0, so 0 does not prove that an
// age was given.
int32_t PlayerProfile::getPlayerAge() const {
    if (!active_) return 0;
    const int32_t birthDate = getPlayerBirthDate();
    if (birthDate <= 0) return readKey(pk_settings::kPlayerAge);
    const std::tm birth = pk_settings::localCalendarOf(birthDate);
    // Takes the time from getServerTime() and runs it through the same local calendar as the birth
    // date, so both are compared in one time zone.
    const std::tm now = pk_settings::localCalendarOf(getServerTime());
    // The day matters only within the birth month. On the birthday itself neither comparison
    // holds, so the new year of age counts from that day on.
    const bool beforeBirthday =
        now.tm_mon < birth.tm_mon || (now.tm_mon == birth.tm_mon && now.tm_mday < birth.tm_mday);
    // A clock set before the birth date gives 0, never a negative age.
    if (now.tm_year < birth.tm_year || (now.tm_year == birth.tm_year && beforeBirthday)) return 0;
    // With tm_year 110 at birth and 124 now the difference is 14: the answer is 13 while the
    // birthday is still ahead and 14 from the birthday on.
    return now.tm_year - birth.tm_year - (beforeBirthday ? 1 : 0);
}

// A lower bound that looks at the years alone: the difference minus 1 holds even if this year's
// birthday is still to come. For the years 110 and 124 it gives 13 all year long, where
// getPlayerAge moves from 13 to 14.
int32_t PlayerProfile::getPlayerMinimumAge() const {
    if (!active_) return 0;
    const int32_t birthDate = getPlayerBirthDate();
    if (birthDate <= 0) return readKey(pk_settings::kPlayerAgeAtLeast);
    const std::tm birth = pk_settings::localCalendarOf(birthDate);
    const std::tm now = pk_settings::localCalendarOf(getServerTime());
    return now.tm_year - birth.tm_year - 1;
}

// ---- first-run tutorials --------------------------------------------------------------------------------------

bool PlayerProfile::isTutorialCompleted() const { return readKey(pk_settings::kTutorialCompleted); }
// Completed and active are independent flags. Setting this one does not end an active tutorial, so
// the caller has to clear the other flag itself.
void PlayerProfile::setTutorialCompleted(bool completed) { writeKey(pk_settings::kTutorialCompleted, completed); }
bool PlayerProfile::isTutorialActive() const { return readKey(pk_settings::kTutorialActive); }
void PlayerProfile::setTutorialActive(bool active) { writeKey(pk_settings::kTutorialActive, active); }
bool PlayerProfile::isIntroCompleted() const { return readKey(pk_settings::kIntroCompleted); }
void PlayerProfile::setIntroCompleted(bool completed) { writeKey(pk_settings::kIntroCompleted, completed); }
