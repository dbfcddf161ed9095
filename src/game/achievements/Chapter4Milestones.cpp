/*
 * Checks four progress facts and calls setStat for each one that holds while its story variable
 * still reads below 1, which lets repeated calls pass over milestones already recorded.
 */
#include "game/achievements/Chapter4Milestones.h"

#include "core/PlayerProfile.h"
#include "game/achievements/AchievementSystem.h"

namespace story_milestones {

void record(const PlayerProfile& profile) {
    const int step = static_cast<int>(profile.getChapter4Progress());
    const bool reached[] = {
        profile.getBool("HAS_HARVESTED_GARLIC", false),
        profile.hasChapter4GotMegabyte(),
        step >= kAfterFarmerQuest,
        step >= kChapter4LastStep,
    };
    // Paired with reached by index, so both lists must keep the same order and length.
    const char* variables[] = {kGardenGarlic, kRobotCook, kFarmerHarvest, kChapter4Done};
    AchievementSystem* achievements = AchievementSystem::getInstance();
    for (size_t i = 0; i < sizeof reached / sizeof reached[0]; ++i)
        if (reached[i] && profile.getStoryVariable(variables[i]) < 1) achievements->setStat(1, true, variables[i]);
}

}  // namespace story_milestones
