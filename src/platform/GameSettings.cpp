#include "platform/GameSettings.h"

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <sstream>

#include "SettingsDefaults.h"
#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"

namespace platform {

namespace game_settings_detail {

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

std::optional<uint32_t> parseUint32(const std::string& text, int base) {
    std::string value = trim(text);
    if (value.empty() || value[0] == '-' || value[0] == '+') return std::nullopt;
    errno = 0;
    char* end = nullptr;
    unsigned long long parsed = std::strtoull(value.c_str(), &end, base);
    if (errno != 0 || end == value.c_str() || *end != '\0' || parsed > 0xFFFFFFFFull) return std::nullopt;
    return static_cast<uint32_t>(parsed);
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

bool isServerUrl(const std::string& value) {
    return value.empty() || value.rfind("http://", 0) == 0 || value.rfind("https://", 0) == 0;
}

// Looks a setting up: the environment first, then the settings file. `accept` checks a candidate; a refused
// one is reported by name only (never by value) and the next source is tried.
class SettingSources {
public:
    // Without `useEnvironment` only the file entries are looked at.
    SettingSources(std::map<std::string, std::string> fileEntries, bool useEnvironment)
        : file_(std::move(fileEntries)), useEnvironment_(useEnvironment) {}

    std::optional<std::string> find(const std::string& name,
                                    const std::function<bool(const std::string&)>& accept) const {
        if (const char* env = useEnvironment_ ? std::getenv(name.c_str()) : nullptr) {
            if (accept(env)) return std::string(env);
            engine::logOnce("settings-env-" + name, "Settings: ignoring the environment's %s (not a valid value)",
                            name.c_str());
        }
        auto it = file_.find(name);
        if (it != file_.end()) {
            if (accept(it->second)) return it->second;
            engine::logOnce("settings-file-" + name, "Settings: ignoring %s in %s (not a valid value)", name.c_str(),
                            GameSettings::kFileName);
        }
        return std::nullopt;
    }

private:
    std::map<std::string, std::string> file_;
    bool useEnvironment_ = true;
};

}  // namespace game_settings_detail

// Nothing is read here: a new instance holds the build-time defaults until load().
GameSettings::GameSettings() { apply(game_settings_detail::SettingSources({}, false)); }

void GameSettings::load() {
    namespace detail = game_settings_detail;

    const std::string filePath = engine::FileUtils::getInstance()->getWritablePath() + kFileName;
    const std::string fileText = engine::FileUtils::getInstance()->getStringFromFile(filePath);
    apply(detail::SettingSources(detail::parseSettingsFile(fileText), true));
}

void GameSettings::apply(const game_settings_detail::SettingSources& sources) {
    namespace detail = game_settings_detail;

    auto nonEmpty = [](const std::string& value) { return !value.empty(); };
    auto textSetting = [&](const char* name, const char* buildDefault) {
        return sources.find(name, nonEmpty).value_or(buildDefault);
    };
    archivePassword_ = textSetting("FORNALIA_ARCHIVE_PASSWORD", FORNALIA_DEFAULT_ARCHIVE_PASSWORD);
    profileFileKey_ = textSetting("FORNALIA_PROFILE_FILE_KEY", FORNALIA_DEFAULT_PROFILE_FILE_KEY);
    profileBodyKey_ = textSetting("FORNALIA_PROFILE_BODY_KEY", FORNALIA_DEFAULT_PROFILE_BODY_KEY);
    protectedValueKey_ = textSetting("FORNALIA_PROTECTED_VALUE_KEY", FORNALIA_DEFAULT_PROTECTED_VALUE_KEY);
    cacheKey_ = textSetting("FORNALIA_CACHE_KEY", FORNALIA_DEFAULT_CACHE_KEY);
    messageCipherKey_ = textSetting("FORNALIA_MESSAGE_CIPHER_KEY", FORNALIA_DEFAULT_MESSAGE_CIPHER_KEY);

    // An address set to empty text is a valid choice: it switches that server off.
    serverUrl_ = sources.find("FORNALIA_SERVER_URL", detail::isServerUrl).value_or(FORNALIA_DEFAULT_SERVER_URL);
    secondaryServerUrl_ = sources.find("FORNALIA_SECONDARY_SERVER_URL", detail::isServerUrl)
                              .value_or(FORNALIA_DEFAULT_SECONDARY_SERVER_URL);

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
}

}  // namespace platform
