#pragma once
// The story achievements of the first three chapters: each completes when the story reaches its moment (the
// first week behind the counter, the stewards and Peppertiti helped, the rival met, the contest won...). The
// moments are read from the saved story, so the day advance asks once a night and a save from before these
// achievements catches up on its first night. Raising an achievement that is already complete does nothing.
#include <cstdint>
#include <string>
#include <vector>

class PlayerProfile;

class StoryMilestones {
public:
    // What the story has already reached, told by the saved profile and the achievement variables.
    struct Facts {
        uint32_t day = 0;
        uint32_t chapter2Progress = 0;
        uint32_t chapter3Progress = 0;
        uint32_t chapter4Progress = 0;
        bool fitnessGuyFailed = true;
        bool paloozaWon = false;
        bool shrimpUnlocked = false;
        bool criticPraised = false;     // the food critic's verdict was a good one
        bool stewardsHelped = false;    // the stewards' grand festival was won
        bool peppertitiHelped = false;  // Peppertiti's recipe was baked for him
        uint32_t mostVisitsOfARegular = 0;
    };

    // The achievement variables whose moment has come, in the order the story meets them.
    static std::vector<std::string> reached(const Facts& facts);
    // The facts of the running game.
    static Facts current();
    // Raises every variable whose moment has come to 1.
    static void recordReached();
};
