// Profile keys of the settings, the account and analytics identity, purchases, age and the first-run
// tutorials.
#include "core/PlayerProfile.h"

float PlayerProfile::getMusicVolume() const { return active_ ? active_->getFloat("music_volume", 1.0f) : 1.0f; }

void PlayerProfile::setMusicVolume(float volume) {
    writePersistent([&](velmora::KeyValueStorage& storage) { storage.setFloat("music_volume", volume); });
}

float PlayerProfile::getSfxVolume() const { return active_ ? active_->getFloat("sfx_volume", 1.0f) : 1.0f; }

void PlayerProfile::setSfxVolume(float volume) {
    writePersistent([&](velmora::KeyValueStorage& storage) { storage.setFloat("sfx_volume", volume); });
}

bool PlayerProfile::isHapticsEnabled() const { return getBool("haptics_enabled", false); }

void PlayerProfile::setHapticsEnabled(bool enabled) {
    writePersistent([&](velmora::KeyValueStorage& storage) { storage.setBool("haptics_enabled", enabled); });
}

bool PlayerProfile::hasTriedHaptics() const { return getBool("tried_haptics", false); }

void PlayerProfile::setTriedHaptics(bool tried) {
    writePersistent([&](velmora::KeyValueStorage& storage) { storage.setBool("tried_haptics", tried); });
}

bool PlayerProfile::isNotifyEnabled() const { return getBool("notify_enabled", true); }

std::string PlayerProfile::getCurrentLanguage() const { return getString("current_language", std::string()); }

void PlayerProfile::setCurrentLanguage(const std::string& languageCode) {
    writeActive([&](velmora::KeyValueStorage& storage) { storage.setString("current_language", languageCode); });
}

uint32_t PlayerProfile::getAnalyticsId() const { return uint32_t(getLong("analytics_id", 0)); }

void PlayerProfile::setAnalyticsId(uint32_t id) {
    writePersistent([&](velmora::KeyValueStorage& storage) { storage.setUInt("analytics_id", id); });
    save();
}

uint32_t PlayerProfile::getAnalyticsLastApiVersion() const { return uint32_t(getLong("analytics_last_api_version", 0)); }

void PlayerProfile::setAnalyticsLastApiVersion(uint32_t version) {
    writePersistent([&](velmora::KeyValueStorage& storage) { storage.setUInt("analytics_last_api_version", version); });
}

std::string PlayerProfile::getAppVersion() const { return getString("app_version", "N/A"); }

void PlayerProfile::setAppVersion(const std::string& version) {
    writeActive([&](velmora::KeyValueStorage& storage) { storage.setString("app_version", version); });
}

uint32_t PlayerProfile::getInstallDate() const { return uint32_t(getLong("install_date", 0)); }

bool PlayerProfile::isFreshInstall() const { return getBool("fresh_install", true); }

void PlayerProfile::setFreshInstall(bool fresh) {
    writeActive([&](velmora::KeyValueStorage& storage) { storage.setBool("fresh_install", fresh); });
}

uint32_t PlayerProfile::getIapPurchasedAmount() const { return uint32_t(getLong("iap_purchased_amount", 0)); }

void PlayerProfile::setIapPurchasedAmount(uint32_t amount) {
    writePersistent([&](velmora::KeyValueStorage& storage) { storage.setUInt("iap_purchased_amount", amount); });
}

int32_t PlayerProfile::getPlayerBirthDate() const { return getLong("player_bdata", INT32_MIN); }

void PlayerProfile::setPlayerBirthDate(int32_t birthDate) {
    writeActive([&](velmora::KeyValueStorage& storage) { storage.setLong("player_bdata", birthDate); });
}

bool PlayerProfile::isTutorialCompleted() const { return getBool("tutorial_completed", false); }

void PlayerProfile::setTutorialCompleted(bool completed) {
    writeActive([&](velmora::KeyValueStorage& storage) { storage.setBool("tutorial_completed", completed); });
}

bool PlayerProfile::isIntroCompleted() const { return getBool("intro_completed", false); }

void PlayerProfile::setIntroCompleted(bool completed) {
    writeActive([&](velmora::KeyValueStorage& storage) { storage.setBool("intro_completed", completed); });
}
