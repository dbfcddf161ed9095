#pragma once
// A version number read from a version text such as "1.4.2 (57)": major, minor and patch before the first
// blank, the build number in parentheses. Parts the text lacks stay 0. The title compares the stored
// "app_version" with the running game's to tell whether the game was updated since the last run.
#include <cstdint>
#include <string>

struct AppVersion {
    int32_t major = 0;
    int32_t minor = 0;
    int32_t patch = 0;
    int32_t build = 0;

    AppVersion() = default;
    explicit AppVersion(const std::string& text);

    // Higher by major, then minor, then patch (the build number is not compared).
    bool isHigherThan(const AppVersion& other) const;
};
