/*
 * Reads facts about the machine and the user's session from sysconf, the proc file system, the
 * engine's locale name and SDL. The functions share no state; the memory functions work as a pair,
 * one finding the byte count and the other rounding it, and so do the locale functions. A source
 * that gives no answer leads to a fallback value, not an error: 0, false or the language "en".
 */
#include "platform/SystemInfo.h"

#include <SDL.h>
#include <unistd.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>

#include "engine/services/Application.h"

namespace platform {

// At 8 GiB neighbouring floats lie 1024 bytes apart, so 8 GiB plus 100 bytes still gives 8.
uint32_t SystemInfo::memoryBytesToGiB(uint64_t bytes) {
    const float gib = float(bytes) / 1073741824.0f;
    return uint32_t(std::ceil(gib));
}

uint32_t SystemInfo::installedMemoryGiB() {
    long pages = sysconf(_SC_PHYS_PAGES);
    long pageSize = sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0) return memoryBytesToGiB(uint64_t(pages) * uint64_t(pageSize));
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    uint64_t kib = 0;
    while (meminfo >> key) {
        if (key == "MemTotal:" && (meminfo >> kib)) return memoryBytesToGiB(kib * 1024);
        meminfo.ignore(4096, '\n');
    }
    return 0;
}

SystemInfo::Locale SystemInfo::userLocale() { return parseLocale(engine::Application::getLocaleName()); }

SystemInfo::Locale SystemInfo::parseLocale(const std::string& name) {
    // language[_COUNTRY][.codeset][@modifier]
    std::string base = name.substr(0, name.find_first_of(".@"));
    std::string language = base.substr(0, base.find('_'));
    std::string country = base.find('_') == std::string::npos ? "" : base.substr(base.find('_') + 1);
    // "C" is too short and "POSIX" too long, so both end as English.
    bool plausible = language.size() >= 2 && language.size() <= 3;
    for (char c : language) plausible = plausible && std::isalpha(static_cast<unsigned char>(c));
    if (!plausible) return {"en", ""};
    for (char& c : language) c = char(std::tolower(static_cast<unsigned char>(c)));
    for (char& c : country) c = char(std::toupper(static_cast<unsigned char>(c)));
    // The region in "es_419" is dropped here while its language stays.
    bool countryOk = country.size() == 2;
    for (char c : country) countryOk = countryOk && std::isalpha(static_cast<unsigned char>(c));
    return {language, countryOk ? country : ""};
}

bool SystemInfo::isDebuggerPresent() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // The number follows the label's 10 characters; atol skips the blank before it.
        if (line.rfind("TracerPid:", 0) == 0) return std::atol(line.c_str() + 10) != 0;
    }
    return false;
}

int SystemInfo::screenHeight() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return 0;
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return 0;
    return mode.h;
}

}  // namespace platform
