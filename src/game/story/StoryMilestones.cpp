#include "game/story/StoryMilestones.h"

#include <algorithm>

#include "core/PlayerProfile.h"
#include "game/achievements/AchievementSystem.h"
#include "game/GameManager.h"
#include "game/toppings/PlayerToppings.h"

namespace story_milestones_detail {

// The first week is over when the eighth day opens.
constexpr uint32_t kFirstWeekOverOnDay = 8;
// The festival stewards, the street's new faces, first come on this chapter-2 step.
constexpr uint32_t kStewardsMetStep = 7;
// Keh of the shop across the road comes by on this chapter-3 step.
constexpr uint32_t kRivalMetStep = 10;
// The athlete's chance is over from this chapter-3 step; a passed order took him back from the rival.
constexpr uint32_t kAthleteDecidedStep = 20;
constexpr int32_t kShrimp = 15;
// A regular is a face served on three different days.
constexpr uint32_t kRegularVisits = 3;
// The customers who come back again and again, by their visit counters.
const char* const kRegulars[] = {"Poet", "Math Student", "Hobo1", "Iris", "Peppertiti"};

}  // namespace story_milestones_detail

std::vector<std::string> StoryMilestones::reached(const Facts& facts) {
    namespace d = story_milestones_detail;
    const bool chapter3 = facts.chapter3Progress >= 1 || facts.chapter4Progress >= 1;
    const bool chapter4 = facts.chapter4Progress >= 1;
    std::vector<std::string> variables;
    const auto when = [&variables](bool holds, const char* variable) {
        if (holds) variables.emplace_back(variable);
    };
    when(facts.day >= d::kFirstWeekOverOnDay, "story_first_week");
    when(facts.mostVisitsOfARegular >= d::kRegularVisits, "story_regulars");
    when(facts.chapter2Progress > d::kStewardsMetStep || chapter3, "story_new_neighbours");
    when(facts.criticPraised, "story_word_of_mouth");
    when(facts.stewardsHelped, "story_secret_recipe");
    when(facts.peppertitiHelped, "story_helping_hand");
    when(facts.chapter3Progress >= d::kRivalMetStep || chapter4, "story_rival");
    when(chapter3, "story_chapter_2_done");
    when(facts.shrimpUnlocked && chapter3, "story_shrimp_season");
    when((facts.chapter3Progress >= d::kAthleteDecidedStep || chapter4) && !facts.fitnessGuyFailed,
         "story_saved_by_slice");
    when(facts.paloozaWon, "story_cook_off");
    return variables;
}

StoryMilestones::Facts StoryMilestones::current() {
    namespace d = story_milestones_detail;
    const PlayerProfile* profile = PlayerProfile::getInstance();
    const AchievementSystem* achievements = AchievementSystem::getInstance();
    Facts facts;
    facts.day = profile->getDay();
    facts.chapter2Progress = profile->getChapter2Progress();
    facts.chapter3Progress = profile->getChapter3Progress();
    facts.chapter4Progress = profile->getChapter4Progress();
    facts.fitnessGuyFailed = profile->isChapter3FitnessGuyFailed();
    facts.paloozaWon = profile->isChapter3ZuzuzPaloozaWin();
    facts.shrimpUnlocked =
        PlayerToppings(*GameManager::getInstance(), *PlayerProfile::getInstance()).isUnlockedById(d::kShrimp);
    facts.criticPraised = profile->getLong("last_critic_day", 0) > 0;
    facts.stewardsHelped = achievements->getVariableValue("help_saucesayers") > 0;
    facts.peppertitiHelped = achievements->getVariableValue("help_peppertiti") > 0;
    for (const char* regular : d::kRegulars)
        facts.mostVisitsOfARegular = std::max(facts.mostVisitsOfARegular, profile->getCharacterCounter(regular));
    return facts;
}

void StoryMilestones::recordReached() {
    AchievementSystem* achievements = AchievementSystem::getInstance();
    for (const std::string& variable : reached(current()))
        if (achievements->getVariableValue(variable) < 1) achievements->setStat(1, true, variable);
}
