#pragma once
// The game's settings and secrets in one place: the data-archive password, the profile cipher keys, the
// texture key, the message cipher key, the checksum constant and the server addresses. Build-time defaults
// come from CMake cache variables; the environment (FORNALIA_<NAME>) and the file "settings.ini" in the
// writable folder override them, the environment winning over the file. The file holds one
// "FORNALIA_<NAME>=value" per line (blank lines and lines starting with '#' or ';' are skipped). A value that
// does not fit (a key or password of the wrong length, a malformed number, a server address that is neither
// https:// nor http:// to this machine) is ignored with a log line that names the setting and the rule, and
// the next source is used. No value here is ever logged. With no server address set the game runs offline.
#include <cstdint>
#include <string>

#include "engine/base/Singleton.h"

namespace platform {

namespace game_settings_detail {
class SettingSources;
}

class GameSettings : public engine::Singleton<GameSettings> {
public:
    static GameSettings& getInstance() { return *Singleton::getInstance(); }

    const std::string& archivePassword() const { return archivePassword_; }
    // 20-character keys of the profile file, of the packed body and of protected values.
    const std::string& profileFileKey() const { return profileFileKey_; }
    const std::string& profileBodyKey() const { return profileBodyKey_; }
    const std::string& protectedValueKey() const { return protectedValueKey_; }
    // 20-character key of the remote-configuration cache and of hidden values in data readers.
    const std::string& cacheKey() const { return cacheKey_; }
    // The texture archive key: four 32-bit parts.
    const uint32_t* textureKey() const { return textureKey_; }
    const std::string& messageCipherKey() const { return messageCipherKey_; }
    // The checksum's per-byte mixing constant: XORed into the running value after every byte of the
    // zero-seeded reflected CRC-32 (polynomial 0xEDB88320). Every writer and reader, and the server, must
    // use the same value.
    uint32_t checksumConstant() const { return checksumConstant_; }
    // Empty when not configured.
    const std::string& serverUrl() const { return serverUrl_; }
    const std::string& secondaryServerUrl() const { return secondaryServerUrl_; }
    // False when FORNALIA_STORE is "off" (or "0", "false", "no"): the store client then reports that it
    // is not running.
    bool storeEnabled() const { return storeEnabled_; }
    // The store's application-page address that an add-on's numeric id completes: https only, empty when none
    // is set (FORNALIA_STORE_PAGE_URL).
    const std::string& storePageUrl() const { return storePageUrl_; }
    // The store's product number of the winter festival's add-on content (FORNALIA_FESTIVAL_ADDON_ID); 0: none.
    uint32_t festivalAddOnId() const { return festivalAddOnId_; }
    // Pages the player opens in the browser: the merchandise shop, the community chat and the social-network
    // page. http or https only, empty when none is set (the button that opens it is then left out).
    const std::string& merchShopUrl() const { return merchShopUrl_; }
    const std::string& communityUrl() const { return communityUrl_; }
    const std::string& socialNetworkUrl() const { return socialNetworkUrl_; }
    // The settings' other community pages (friends page, video page, forum), the same rule.
    const std::string& friendsPageUrl() const { return friendsPageUrl_; }
    const std::string& videoPageUrl() const { return videoPageUrl_; }
    const std::string& forumUrl() const { return forumUrl_; }
    // The help page (its query follows), the privacy policy and the terms: the game's own site unless set.
    const std::string& helpPageUrl() const { return helpPageUrl_; }
    const std::string& privacyPageUrl() const { return privacyPageUrl_; }
    const std::string& termsPageUrl() const { return termsPageUrl_; }
    // The fixed text the promo-code request carries beside the code (FORNALIA_PROMO_FIXED_TEXT).
    const std::string& promoFixedText() const { return promoFixedText_; }

    // Reads the settings file and the environment over the build-time defaults, which are all a new instance
    // holds. The start-up calls it before anything else (the files read after it need its keys); tests call
    // it again after changing either.
    void load();

    // The settings file's name inside the writable folder.
    static constexpr const char* kFileName = "settings.ini";

    // ---- the account's session (GameSettingsSession.cpp) -----------------------------------------------
    // The session signs the player in to the game server, so it is kept like a password: enciphered and
    // sealed (AES-256-GCM under a key drawn from the protected-value key) in a file only the player's user may
    // read, never in the engine's user defaults and never in a log. Every copy of the game carries that key, so
    // the owner-only file is the real protection. A session an older build left in the user defaults under
    // "session" is moved here on the first read and blanked there once it is kept.
    static constexpr const char* kSessionFileName = "session.key";
    static constexpr const char* kOldSessionDefaultKey = "session";
    // The kept session; empty when there is none or its file is damaged (a damaged file is as good as none:
    // the player signs in again).
    std::string session();
    // Keeps `session` (empty: forgets it and removes the file); false when it could not be written.
    bool storeSession(const std::string& session);
    // For a development start scene that signs in with a demo account: from now on this run keeps the session
    // in memory only, so the player's own kept session stays as it was. There is no way back within the run.
    void keepSessionInMemory();

private:
    friend class engine::Singleton<GameSettings>;
    GameSettings();
    void apply(const game_settings_detail::SettingSources& sources);
    std::string archivePassword_, profileFileKey_, profileBodyKey_, protectedValueKey_, cacheKey_, messageCipherKey_,
        serverUrl_, secondaryServerUrl_;
    uint32_t textureKey_[4] = {0, 0, 0, 0};
    uint32_t checksumConstant_ = 0;
    uint32_t festivalAddOnId_ = 0;
    std::string storePageUrl_, merchShopUrl_, communityUrl_, socialNetworkUrl_, promoFixedText_;
    std::string friendsPageUrl_, videoPageUrl_, forumUrl_, helpPageUrl_, privacyPageUrl_, termsPageUrl_;
    bool storeEnabled_ = true;
    // The session as last read or stored, and the writable folder it belongs to (a test moves the folder).
    std::string session_;
    std::string sessionFolder_;
    bool sessionRead_ = false;
    bool sessionInMemory_ = false;
};

}  // namespace platform
