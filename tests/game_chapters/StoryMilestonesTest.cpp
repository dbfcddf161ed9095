// The story achievements of the first three chapters, by the moment the story has reached: each variable comes
// once its moment has passed, and none before.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/story/StoryMilestones.h"

namespace {

using Facts = StoryMilestones::Facts;

bool has(const std::vector<std::string>& variables, const char* variable) {
    return std::find(variables.begin(), variables.end(), variable) != variables.end();
}

TEST(StoryMilestones, EachAchievementComesAtItsMoment) {
    struct Case {
        const char* variable;
        std::function<void(Facts&)> before;  // the story just short of the moment
        std::function<void(Facts&)> at;      // the moment itself
    };
    const Case cases[] = {
        {"story_first_week", [](Facts& f) { f.day = 7; }, [](Facts& f) { f.day = 8; }},
        {"story_regulars", [](Facts& f) { f.mostVisitsOfARegular = 2; }, [](Facts& f) { f.mostVisitsOfARegular = 3; }},
        {"story_new_neighbours", [](Facts&) {}, [](Facts& f) { f.chapter2Progress = 1; }},
        {"story_word_of_mouth", [](Facts&) {}, [](Facts& f) { f.criticPraised = true; }},
        {"story_secret_recipe", [](Facts& f) { f.chapter2Progress = 29; }, [](Facts& f) { f.stewardsHelped = true; }},
        {"story_helping_hand", [](Facts& f) { f.chapter2Progress = 29; }, [](Facts& f) { f.peppertitiHelped = true; }},
        {"story_rival", [](Facts& f) { f.chapter3Progress = 9; }, [](Facts& f) { f.chapter3Progress = 10; }},
        {"story_chapter_2_done", [](Facts& f) { f.chapter2Progress = 30; }, [](Facts& f) { f.chapter3Progress = 1; }},
        {"story_shrimp_season", [](Facts& f) { f.chapter3Progress = 7; },
         [](Facts& f) {
             f.chapter3Progress = 8;
             f.shrimpUnlocked = true;
         }},
        // The athlete is won back only by a passed order, once his days are over.
        {"story_saved_by_slice",
         [](Facts& f) {
             f.chapter3Progress = 21;
             f.fitnessGuyFailed = true;
         },
         [](Facts& f) {
             f.chapter3Progress = 20;
             f.fitnessGuyFailed = false;
         }},
        {"story_cook_off", [](Facts& f) { f.chapter3Progress = 31; }, [](Facts& f) { f.paloozaWon = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variable);
        Facts facts;
        c.before(facts);
        EXPECT_FALSE(has(StoryMilestones::reached(facts), c.variable));
        c.at(facts);
        EXPECT_TRUE(has(StoryMilestones::reached(facts), c.variable));
    }
}

TEST(StoryMilestones, ALaterChapterHasPassedTheEarlierMoments) {
    Facts facts;
    facts.day = 90;
    facts.chapter2Progress = 30;
    facts.chapter3Progress = 33;
    facts.chapter4Progress = 1;
    facts.shrimpUnlocked = true;
    const std::vector<std::string> reached = StoryMilestones::reached(facts);
    for (const char* variable :
         {"story_first_week", "story_new_neighbours", "story_rival", "story_chapter_2_done", "story_shrimp_season"})
        EXPECT_TRUE(has(reached, variable)) << variable;
    // What depends on the player's own choices does not come with the chapter.
    for (const char* variable : {"story_saved_by_slice", "story_cook_off", "story_helping_hand"})
        EXPECT_FALSE(has(reached, variable)) << variable;
}

}  // namespace
