// What solving the puzzles gives: the diary used up, the photo inside it found (shown when new), N's story
// moved on; the slab whole (the arrested story's own step), and every count once.
#include <string>
#include <vector>

#include "StoryAppFixture.h"
#include "engine/scene/Scene.h"
#include "game/achievements/AchievementSystem.h"
#include "game/story/PuzzleRewards.h"

namespace {

using story_app_test::StoryAppTest;

// Calls the reward functions directly, without a puzzle scene, and compares evidence steps, N's
// story step and achievement counts. SetUp swaps the got-item link for a recorder, so a request
// for the screen becomes a "name|icon" entry in shown_. Each case sets again the profile values it
// depends on, while the counts go on growing through a test and are compared with a running or
// saved number.
class PuzzleRewards : public StoryAppTest {
protected:
    void SetUp() override {
        StoryAppTest::SetUp();
        links_.slots.gotItemScene = [this](const std::string& name, const std::string&, const std::string& icon,
                                           const screen_links::CloseCallback&) {
            shown_.push_back(name + "|" + icon);
            // No scene is handed back, so no screen has to be closed between cases.
            return static_cast<engine::Scene*>(nullptr);
        };
        // The slot has to be filled before this call, so that the recorder is among the links
        // applied.
        links_.apply();
    }
    static int32_t statistic(const char* name) { return AchievementSystem::getInstance()->getVariableValue(name); }

    std::vector<std::string> shown_;
    // Members are destroyed in reverse order, so this goes before the shown_ that its recorder
    // writes to.
    test_support::ScopedScreenLinks links_;
};

TEST_F(PuzzleRewards, TheDiaryGivesItsPhotoOnceAndMovesNOn) {
    struct Case {
        const char* name;
        // -1 is not found, 0 is found and -2 is used up. Only -1 changes, to 0; a used photo must
        // not become available again.
        int photoBefore;
        std::vector<std::string> shown;
        int photoAfter;
    };
    const Case cases[] = {
        {"a new photo", -1, {"Old photo|CollectionIconSprites/Evidence/pomperonii_photo"}, 0},
        {"a photo already found", 0, {}, 0},
        {"a photo already used", -2, {}, -2},
    };
    int solvedBefore = 0;
    for (const Case& c : cases) {
        shown_.clear();
        profile->setCh5EvidenceStep(0, "diary_entry");
        profile->setCh5EvidenceStep(c.photoBefore, "pomperonii_photo");
        // Set again for each case, or the "submit_no_hint" left by the case before would satisfy
        // the check.
        profile->setCh5CallCharacterStep("N", "request");
        investigation::rewardDiarySolved();
        EXPECT_EQ(profile->getCh5EvidenceStep("diary_entry"), -2) << c.name;
        EXPECT_EQ(profile->getCh5EvidenceStep("pomperonii_photo"), c.photoAfter) << c.name;
        EXPECT_EQ(shown_, c.shown) << c.name;
        EXPECT_EQ(profile->getCh5CallCharacterStep("N"), "submit_no_hint") << c.name;
        // Expects 1, 2 and 3 over the cases: the solved count does not depend on whether the photo
        // was new.
        EXPECT_EQ(statistic("solve_diary"), ++solvedBefore) << c.name;
    }
}

TEST_F(PuzzleRewards, TheSlabBecomesWholeOnceWithTheStorysStep) {
    struct Case {
        const char* name;
        bool arrested;
        int step;
    };
    for (const Case& c : {Case{"Cicero free", false, 111111}, Case{"Cicero arrested", true, 9111111}}) {
        profile->setCh5EvidenceStep(0, "stone_slab");
        profile->setStoryContentLocked("cicero_arrested", c.arrested);
        // Saved for each case, because the second one starts with what the first has counted.
        const int32_t tablets = statistic("solve_tablet");
        const int32_t clues = statistic("total_clues");
        EXPECT_TRUE(investigation::rewardStoneSlabSolved()) << c.name;
        EXPECT_EQ(profile->getCh5EvidenceStep("stone_slab"), c.step) << c.name;
        // The puzzle reports a whole slab again on a later drag: nothing more is counted.
        EXPECT_FALSE(investigation::rewardStoneSlabSolved()) << c.name;
        // The flag is flipped after the slab is whole. A step worked out afresh would turn 111111
        // into 9111111 here; the stored one has to stay.
        profile->setStoryContentLocked("cicero_arrested", !c.arrested);
        EXPECT_FALSE(investigation::rewardStoneSlabSolved()) << c.name;
        EXPECT_EQ(profile->getCh5EvidenceStep("stone_slab"), c.step) << c.name;
        EXPECT_EQ(statistic("solve_tablet"), tablets + 1) << c.name;
        EXPECT_EQ(statistic("total_clues"), clues + 1) << c.name;
    }
}

}  // namespace
