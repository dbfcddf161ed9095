#include "platform/GameSettings.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <sstream>

#include "SettingsDefaults.h"
#include "engine/base/Log.h"
#include "engine/base/NumberParsing.h"
#include "engine/services/FileUtils.h"

namespace platform {

namespace game_settings_detail {

// A settings file is a handful of "NAME=value" lines; one far larger is not read at all.
constexpr size_t kMaxSettingsFileSize = 64 * 1024;

std::string trim(const std::string& text) {
    const char* blanks = " \t\r\n";
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return "";
    size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

// "FORNALIA_X=value" lines of the settings file; later lines win over earlier ones.
std::map<std::string, std::string> parseSettingsFile(const std::string& text) {
    std::map<std::string, std::string> entries;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::string stripped = trim(line);
        if (stripped.empty() || stripped[0] == '#' || stripped[0] == ';') continue;
        size_t equals = stripped.find('=');
        if (equals == std::string::npos) continue;
        std::string key = trim(stripped.substr(0, equals));
        if (key.empty()) continue;
        entries[key] = trim(stripped.substr(equals + 1));
    }
    return entries;
}

// A whole setting value (blanks around it allowed) that is an unsigned 32-bit number in `base` (0: a
// "0x" prefix means hexadecimal, a leading 0 octal).
std::optional<uint32_t> parseUint32(const std::string& text, int base) {
    uint32_t value = 0;
    if (!engine::parseIntegerStrict(trim(text), value, base)) return std::nullopt;
    return value;
}

// Four hexadecimal parts separated by commas, colons or blanks ("4f0bd0c2,591e2a5d,...").
bool parseTextureKey(const std::string& text, uint32_t out[4]) {
    std::string normalised = text;
    for (char& c : normalised) {
        if (c == ',' || c == ':') c = ' ';
    }
    std::istringstream parts(normalised);
    std::string part;
    uint32_t parsed[4];
    int count = 0;
    while (parts >> part) {
        if (count == 4) return false;
        auto value = parseUint32(part, 16);
        if (!value) return false;
        parsed[count++] = *value;
    }
    if (count != 4) return false;
    for (int i = 0; i < 4; ++i) out[i] = parsed[i];
    return true;
}

// A host of this machine: "localhost", "[::1]" or an address of 127.0.0.0/8.
bool isLoopbackHost(std::string host) {
    for (char& c : host) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (host == "localhost" || host == "[::1]") return true;
    int parts = 0;
    size_t at = 0;
    while (at <= host.size()) {
        size_t dot = host.find('.', at);
        std::string part = host.substr(at, dot == std::string::npos ? std::string::npos : dot - at);
        if (part.empty() || part.size() > 3 || part.find_first_not_of("0123456789") != std::string::npos ||
            std::stoi(part) > 255)
            return false;
        if (parts == 0 && part != "127") return false;
        ++parts;
        if (dot == std::string::npos) break;
        at = dot + 1;
    }
    return parts == 4;
}

// Empty (no server), https, or plain http to this machine only (the tests' loopback servers): the game's
// messages and the player's progress never cross a network in the clear.
bool isServerUrl(const std::string& value) {
    if (value.empty() || value.rfind("https://", 0) == 0) return true;
    if (value.rfind("http://", 0) != 0) return false;
    std::string authority = value.substr(7, value.find_first_of("/?#", 7) - 7);
    if (authority.find('@') != std::string::npos) return false;  // no user part: it hides the real host
    if (!authority.empty() && authority.front() == '[')
        return isLoopbackHost(authority.substr(0, authority.find(']') + 1));
    return isLoopbackHost(authority.substr(0, authority.find(':')));
}

// The cipher keys and the archive password have one fixed length; any other is a mistake that would make
// every save or the data archive unreadable.
std::function<bool(const std::string&)> hasLength(size_t length) {
    return [length](const std::string& value) { return value.size() == length; };
}

// Looks a setting up: the environment first, then the settings file. `accept` checks a candidate; a refused
// one is reported by name only (never by value) and the next source is tried.
class SettingSources {
public:
    // Without `useEnvironment` only the file entries are looked at.
    SettingSources(std::map<std::string, std::string> fileEntries, bool useEnvironment)
        : file_(std::move(fileEntries)), useEnvironment_(useEnvironment) {}

    // `rule` says in the log line what a valid value looks like (never what the refused one was).
    std::optional<std::string> find(const std::string& name, const std::function<bool(const std::string&)>& accept,
                                    const char* rule = "not a valid value") const {
        if (const char* env = useEnvironment_ ? std::getenv(name.c_str()) : nullptr) {
            if (accept(env)) return std::string(env);
            engine::logOnce("settings-env-" + name, "Settings: ignoring the environment's %s (%s)", name.c_str(), rule);
        }
        auto it = file_.find(name);
        if (it != file_.end()) {
            if (accept(it->second)) return it->second;
            engine::logOnce("settings-file-" + name, "Settings: ignoring %s in %s (%s)", name.c_str(),
                            GameSettings::kFileName, rule);
        }
        return std::nullopt;
    }

private:
    std::map<std::string, std::string> file_;
    bool useEnvironment_ = true;
};

// The text every copy of the game sends with a promo code unless the settings name another.
constexpr const char* kDefaultPromoFixedText = "iyaq_jca_zkgefr_mpdpvmhss";
// The game's own pages when no other is set; the help page's query follows its "?".
constexpr const char* kDefaultHelpPageUrl = "https://fornalia.example.org/help?";
constexpr const char* kDefaultPrivacyUrl = "https://fornalia.example.org/privacy";
constexpr const char* kDefaultTermsUrl = "https://fornalia.example.org/terms";

// A page the browser may open: http:// or https:// with a host, no blanks, quotes or control characters
// (the address is handed to the system whole), and of a sensible length.
bool isWebPage(const std::string& value) {
    const size_t schemeEnd = value.rfind("https://", 0) == 0 ? 8 : value.rfind("http://", 0) == 0 ? 7 : 0;
    if (schemeEnd == 0 || value.size() <= schemeEnd || value.size() > 512) return false;
    for (unsigned char c : value)
        if (c <= ' ' || c >= 0x7f || c == '"' || c == '\\' || c == '`' || c == '<' || c == '>') return false;
    return value[schemeEnd] != '/';
}

}  // namespace game_settings_detail

// Nothing is read here: a new instance holds the build-time defaults until load().
GameSettings::GameSettings() { apply(game_settings_detail::SettingSources({}, false)); }

void GameSettings::load() {
    namespace detail = game_settings_detail;

    const std::string filePath = engine::FileUtils::getInstance()->getWritablePath() + kFileName;
    const std::string fileText =
        engine::FileUtils::getInstance()->getStringFromFileWithLimit(filePath, detail::kMaxSettingsFileSize);
    apply(detail::SettingSources(detail::parseSettingsFile(fileText), true));
}

void GameSettings::apply(const game_settings_detail::SettingSources& sources) {
    namespace detail = game_settings_detail;

    // The build defaults have the right lengths (checked when the build is configured).
    auto secretSetting = [&](const char* name, size_t length, const char* rule, const char* buildDefault) {
        return sources.find(name, detail::hasLength(length), rule).value_or(buildDefault);
    };
    archivePassword_ =
        secretSetting("FORNALIA_ARCHIVE_PASSWORD", 32, "must be 32 characters", FORNALIA_DEFAULT_ARCHIVE_PASSWORD);
    const char* keyRule = "must be 20 characters";
    profileFileKey_ = secretSetting("FORNALIA_PROFILE_FILE_KEY", 20, keyRule, FORNALIA_DEFAULT_PROFILE_FILE_KEY);
    profileBodyKey_ = secretSetting("FORNALIA_PROFILE_BODY_KEY", 20, keyRule, FORNALIA_DEFAULT_PROFILE_BODY_KEY);
    protectedValueKey_ =
        secretSetting("FORNALIA_PROTECTED_VALUE_KEY", 20, keyRule, FORNALIA_DEFAULT_PROTECTED_VALUE_KEY);
    cacheKey_ = secretSetting("FORNALIA_CACHE_KEY", 20, keyRule, FORNALIA_DEFAULT_CACHE_KEY);
    messageCipherKey_ = secretSetting("FORNALIA_MESSAGE_CIPHER_KEY", 20, keyRule, FORNALIA_DEFAULT_MESSAGE_CIPHER_KEY);

    // An address set to empty text is a valid choice: it switches that server off. A build default that
    // breaks the address rule is refused too: the game then runs offline.
    const char* urlRule = "must be https, or http to this machine only";
    auto serverSetting = [&](const char* name, const char* buildDefault) {
        if (auto found = sources.find(name, detail::isServerUrl, urlRule)) return *found;
        if (detail::isServerUrl(buildDefault)) return std::string(buildDefault);
        engine::logOnce(std::string("settings-default-") + name, "Settings: ignoring the built-in %s (%s)", name,
                        urlRule);
        return std::string();
    };
    serverUrl_ = serverSetting("FORNALIA_SERVER_URL", FORNALIA_DEFAULT_SERVER_URL);
    secondaryServerUrl_ = serverSetting("FORNALIA_SECONDARY_SERVER_URL", FORNALIA_DEFAULT_SECONDARY_SERVER_URL);

    uint32_t parts[4];
    auto isTextureKey = [&](const std::string& value) { return detail::parseTextureKey(value, parts); };
    std::string textureText = sources.find("FORNALIA_TEXTURE_KEY", isTextureKey).value_or(FORNALIA_DEFAULT_TEXTURE_KEY);
    if (!detail::parseTextureKey(textureText, textureKey_)) {
        for (uint32_t& part : textureKey_) part = 0;
    }

    auto isNumber = [](const std::string& value) { return detail::parseUint32(value, 0).has_value(); };
    std::string checksumText =
        sources.find("FORNALIA_CHECKSUM_CONSTANT", isNumber).value_or(FORNALIA_DEFAULT_CHECKSUM_CONSTANT);
    checksumConstant_ = detail::parseUint32(checksumText, 0).value_or(0);

    auto isSwitch = [](const std::string& value) {
        return value == "on" || value == "off" || value == "1" || value == "0" || value == "true" || value == "false" ||
               value == "yes" || value == "no";
    };
    std::string store = sources.find("FORNALIA_STORE", isSwitch).value_or("on");
    storeEnabled_ = !(store == "off" || store == "0" || store == "false" || store == "no");

    // The add-on pages open in the player's browser: only an https address of the store will do.
    auto isStorePage = [](const std::string& value) { return value.rfind("https://", 0) == 0 && value.size() > 8; };
    storePageUrl_ = sources.find("FORNALIA_STORE_PAGE_URL", isStorePage, "must be an https address").value_or("");
    festivalAddOnId_ =
        detail::parseUint32(sources.find("FORNALIA_FESTIVAL_ADDON_ID", isNumber).value_or("0"), 0).value_or(0);

    // Pages for the browser: a web address and nothing else (no other scheme, no blanks or control characters).
    const char* pageRule = "must be an http or https address";
    merchShopUrl_ = sources.find("FORNALIA_MERCH_SHOP_URL", detail::isWebPage, pageRule).value_or("");
    communityUrl_ = sources.find("FORNALIA_COMMUNITY_URL", detail::isWebPage, pageRule).value_or("");
    socialNetworkUrl_ = sources.find("FORNALIA_SOCIAL_NETWORK_URL", detail::isWebPage, pageRule).value_or("");
    friendsPageUrl_ = sources.find("FORNALIA_FRIENDS_PAGE_URL", detail::isWebPage, pageRule).value_or("");
    videoPageUrl_ = sources.find("FORNALIA_VIDEO_PAGE_URL", detail::isWebPage, pageRule).value_or("");
    forumUrl_ = sources.find("FORNALIA_FORUM_URL", detail::isWebPage, pageRule).value_or("");
    helpPageUrl_ =
        sources.find("FORNALIA_HELP_PAGE_URL", detail::isWebPage, pageRule).value_or(detail::kDefaultHelpPageUrl);
    privacyPageUrl_ =
        sources.find("FORNALIA_PRIVACY_PAGE_URL", detail::isWebPage, pageRule).value_or(detail::kDefaultPrivacyUrl);
    termsPageUrl_ =
        sources.find("FORNALIA_TERMS_PAGE_URL", detail::isWebPage, pageRule).value_or(detail::kDefaultTermsUrl);

    // Every copy of the game sends the same text, so the built-in one is no secret; a server may ask for another.
    auto isFixedText = [](const std::string& value) {
        if (value.empty() || value.size() > 64) return false;
        for (unsigned char c : value)
            if (!std::isalnum(c) && c != '_' && c != '-') return false;
        return true;
    };
    promoFixedText_ =
        sources.find("FORNALIA_PROMO_FIXED_TEXT", isFixedText, "must be 1 to 64 letters, digits, '_' or '-'")
            .value_or(detail::kDefaultPromoFixedText);
}

}  // namespace platform
