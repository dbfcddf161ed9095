#pragma once
// The stretches the story walk (StoryWalkPlayTest.cpp) is played in, in order, and what each must have reached
// by the morning after its last night. A stretch starts where the one before ends: its first day is the last
// one's last day + 1. CTest runs each as "story_walk_<n>" (n from 1, in this order); CMakeLists.txt's
// FORNALIA_STORY_STRETCHES counts them, and the walk fails when the two disagree. The later chapters continue
// the table from the contest's final on day 70.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/PlayerProfile.h"
#include "core/CSVManager.h"
#include "game/achievements/AchievementSystem.h"
#include "game/upgrades/PlayerUpgrades.h"

namespace story_walk {

// Something of the story a stretch must have reached, told by the saved profile.
struct Milestone {
    std::string what;
    std::function<bool(PlayerProfile&)> holds;
};

struct WalkStretch {
    int firstDay;
    int lastDay;
    std::vector<Milestone> reached;
};

// The profile stands in `chapter` (its current chapter).
inline Milestone inChapter(int chapter) {
    return {"the story stands in chapter " + std::to_string(chapter),
            [chapter](PlayerProfile& profile) { return profile.getCurrentChapter() == chapter; }};
}
// The chapter's story has come at least to that step.
inline Milestone atStep(int chapter, uint32_t step) {
    return {"chapter " + std::to_string(chapter) + "'s story is at step " + std::to_string(step) + " or later",
            [chapter, step](PlayerProfile& profile) {
                const uint32_t steps[] = {profile.getChapter1Progress(), profile.getChapter2Progress(),
                                          profile.getChapter3Progress(), profile.getChapter4Progress()};
                return chapter >= 1 && chapter <= 4 && steps[chapter - 1] >= step;
            }};
}
// The profile holds the flag set (a lesson seen, a story beat passed).
inline Milestone flagged(const std::string& key) {
    return {"the profile holds " + key, [key](PlayerProfile& profile) { return profile.getBool(key, false); }};
}
// The shop has climbed the contest's ranking into the final (ranked first or second).
inline Milestone aFinalist() {
    return {"the shop is a finalist of the contest",
            [](PlayerProfile& profile) { return profile.getChapter3Ranking() < 3; }};
}
// The shop has won the contest's final: "Cook-Off Champion" earned, the shop ranked first.
inline Milestone wonTheContest() {
    return {"the shop won the contest", [](PlayerProfile& profile) {
                return profile.isChapter3ZuzuzPaloozaWin() && profile.getChapter3Ranking() == 1 &&
                       AchievementSystem::getInstance()->getVariableValue("story_cook_off") == 1;
            }};
}
// Chapter 5's story stands at that point.
inline Milestone chapterFiveAt(const std::string& point) {
    return {"chapter 5's story stands at " + point,
            [point](PlayerProfile& profile) { return profile.getStoryProgress("Ch5") == point; }};
}
// The shop owns the upgrade.
inline Milestone owns(const std::string& upgrade) {
    return {"the shop owns " + upgrade, [upgrade](PlayerProfile& profile) {
                return PlayerUpgrades(*CSVManager::getInstance(), profile).has(upgrade);
            }};
}

// The day of the contest's final; from it on the later chapters' hands play too (support/PlayDriverLate.h).
constexpr int kContestFinalDay = 70;

inline const std::vector<WalkStretch>& stretches() {
    static const std::vector<WalkStretch> table = {
        {1, 4, {inChapter(1)}},
        {5, 14, {inChapter(1), owns("MyPad")}},
        {15, 24, {inChapter(2), atStep(1, 22), atStep(2, 7)}},
        {25, 34, {inChapter(2), atStep(2, 20)}},
        {35, 44, {inChapter(3), atStep(2, 30), atStep(3, 1)}},
        {45, 54, {inChapter(3), atStep(3, 11), owns("ZuzuzWarmer"), flagged("duvire_has_seen_tutorial")}},
        {55, 64, {inChapter(3), atStep(3, 25)}},
        // The next day is the contest's final.
        {65, 69, {inChapter(3), atStep(3, 31), aFinalist()}},
        {kContestFinalDay, 76, {wonTheContest(), inChapter(4), atStep(4, 5)}},
        {77, 85, {inChapter(4), atStep(4, 13)}},
        {86, 94, {inChapter(4), atStep(4, 22)}},
        // The farmer's twelve harvests come from the garden, tended by hand.
        {95, 103, {inChapter(4), atStep(4, 31)}},
        {104, 113, {inChapter(4), atStep(4, 41)}},
        // Chapter 4 ends on the night of day 122; day 123 is chapter 5's first.
        {114, 123, {inChapter(5), atStep(4, 49), chapterFiveAt("act1_revovure_conv1")}},
    };
    return table;
}

}  // namespace story_walk
