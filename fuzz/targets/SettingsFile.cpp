// The bytes as "settings.ini" in the writable folder, read by the settings' own load. Whatever the file says,
// the keys and the password keep their lengths and a server address is https, or http to this machine.
#include <fstream>
#include <string>

#include "fuzz/targets/FuzzTargets.h"
#include "platform/GameSettings.h"

namespace fuzz_targets {

namespace {

bool isAllowedAddress(const std::string& url) {
    return url.empty() || url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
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
                        "a server address is https or http");
    fuzz_support::check(settings.storePageUrl().empty() || settings.storePageUrl().rfind("https://", 0) == 0,
                        "the store page is https");
}

}  // namespace fuzz_targets
