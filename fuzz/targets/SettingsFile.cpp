// The bytes as "settings.ini" in the writable folder, read by the settings' own load. Whatever the file says,
// the keys and the password keep their lengths and a server address is https, or http to this machine.
#include <cctype>
#include <fstream>
#include <string>

#include "fuzz/targets/FuzzTargets.h"
#include "platform/GameSettings.h"

namespace fuzz_targets {

namespace {

// Plain http only to this machine: the host (before any port or path) is localhost, [::1] or 127.x.x.x, with no
// user part in front of it that could hide another host.
bool isAllowedAddress(const std::string& url) {
    if (url.empty() || url.rfind("https://", 0) == 0) return true;
    if (url.rfind("http://", 0) != 0) return false;
    const std::string authority = url.substr(7, url.find_first_of("/?#", 7) - 7);
    if (authority.find('@') != std::string::npos) return false;
    const bool bracketed = authority.rfind("[", 0) == 0;
    std::string host = authority.substr(0, bracketed ? authority.find(']') + 1 : authority.find(':'));
    for (char& c : host) c = char(std::tolower(static_cast<unsigned char>(c)));
    return host == "localhost" || host == "[::1]" ||
           (host.rfind("127.", 0) == 0 && host.find_first_not_of("0123456789.") == std::string::npos);
}

}  // namespace

void readSettingsFile(const uint8_t* data, size_t size) {
    fuzz_support::prepare();
    {
        std::ofstream file(fuzz_support::writableFolder() + platform::GameSettings::kFileName,
                           std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    platform::GameSettings& settings = platform::GameSettings::getInstance();
    settings.load();
    fuzz_support::check(settings.archivePassword().size() == 32, "the archive password keeps its length");
    for (const std::string* key : {&settings.profileFileKey(), &settings.profileBodyKey(),
                                   &settings.protectedValueKey(), &settings.cacheKey(), &settings.messageCipherKey()})
        fuzz_support::check(key->size() == 20, "a cipher key keeps its length");
    fuzz_support::check(isAllowedAddress(settings.serverUrl()) && isAllowedAddress(settings.secondaryServerUrl()),
                        "a server address is https, or http to this machine");
    fuzz_support::check(settings.storePageUrl().empty() || settings.storePageUrl().rfind("https://", 0) == 0,
                        "the store page is https");
}

}  // namespace fuzz_targets
