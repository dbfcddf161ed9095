#pragma once
// One achievement: a row of "achievement.csv" with the player's state of it. Copied by value to the tablet's
// achievements app, which lists, counts and pays them out. The gem reward is held enciphered in memory (under the
// settings' protected-value key) and read only through getGems(), so it does not sit in memory as a plain number.
#include <cstdint>
#include <string>

struct AchievementInfo {
    // The state column of the profile's "ach_cmp_<id>".
    static constexpr int32_t kOpen = 0;
    static constexpr int32_t kCompleted = 1;
    static constexpr int32_t kClaimed = 2;  // completed and its reward taken

    int32_t id = 0;
    std::string title;
    std::string description;
    std::string variable;   // the achievement variable that drives it
    std::string icon;       // the list shows "achievements/icons/" + icon
    std::string storeName;  // the internal store-platform name ("ACH_..."); empty when not on the store
    std::string category;   // "STORY", "PROGRESSION", "EVENT" or "OTHER": the app's tabs
    int32_t target = 0;
    int32_t progress = 0;      // the variable's value, capped at the target once completed
    int32_t prerequisite = 0;  // id of the achievement that must come first; 0 for none
    int32_t linkedId = 0;      // id of the achievement whose prerequisite this one is; 0 for none
    int32_t state = kOpen;
    int32_t chapter = 0;  // the story chapter from which it is listed
    int32_t sortOrder = 0;
    bool hiddenDescription = false;  // the list shows "Hidden" until completed
    bool secret = false;             // listed only once completed

    // The gem reward paid when the player claims it.
    int32_t getGems() const;
    void setGems(int32_t gems);

private:
    std::string protectedGems_;  // empty: no reward
};
