#pragma once
// What the game asks of the operating system at start-up: the installed memory (to pick the asset set),
// the user-interface language and country (to pick the game language and the data-consent rules), whether
// a debugger watches the process (no crash reports then) and the screen's height. Static functions only;
// every answer is read fresh on each call.
#include <cstdint>
#include <string>

namespace platform {

class SystemInfo {
public:
    struct Locale {
        std::string language;  // "pt" — lower case
        std::string country;   // "BR" — upper case, "" when the locale names none
    };

    // Total physical memory in whole GiB, rounded up (16.5 GiB gives 17). The byte count goes through a
    // single-precision float, so a few bytes above a whole GiB still count as that whole number.
    static uint32_t installedMemoryGiB();
    static uint32_t memoryBytesToGiB(uint64_t bytes);

    // From LC_ALL, else LC_MESSAGES, else LANG (the first that is set and not empty).
    static Locale userLocale();
    // "pt_BR.UTF-8" -> {"pt", "BR"}; "C", "POSIX", "" -> {"en", ""}; "de@euro" -> {"de", ""}.
    static Locale parseLocale(const std::string& name);

    // True when another process traces this one (TracerPid in /proc/self/status is not 0).
    static bool isDebuggerPresent();

    // The desktop's height in pixels when SDL video is up; 0 otherwise.
    static int screenHeight();
};

}  // namespace platform
