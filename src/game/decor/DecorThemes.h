#pragma once
// The decoration themes the shop offers now, by the season's events and the story, and the colour words of
// the decoration boxes.
#include <cstdint>
#include <set>
#include <string>

class PlayerProfile;
class RemoteConfig;

class DecorThemes {
public:
    DecorThemes(const PlayerProfile& profile, const RemoteConfig& config) : profile_(profile), config_(config) {}

    // The themes on offer now.
    std::set<std::string> available() const;
    // "WHITE" 1 ... "PINK" 11; 0 for any other word.
    static int32_t colorCode(const std::string& word);

private:
    const PlayerProfile& profile_;
    const RemoteConfig& config_;
};
