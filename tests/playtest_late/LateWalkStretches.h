#pragma once
// The stretches the late walk (LateWalkPlayTest.cpp) plays chapters 4 and 5 in, in order, and what each must have
// reached by the morning after its last night. The first starts from chapter 4's first day as the game's chapter
// start writes it (ChapterSetUp, rebuilt by every run); each later one starts on the morning after the one before
// ends, from the folder it left (tests/data/playtest/late/day-<N>, written anew by `make playtest-starts`). CTest
// runs each as "playtest_late_walk_<n>" (n from 1, in this order); CMakeLists.txt's FORNALIA_LATE_STRETCHES counts
// them, and the walk fails when the two disagree. The table can follow the chapter 1-3 walk's once that one
// reaches chapter 4: its first stretch then starts from the folder the chapter-3 walk leaves.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/PlayerProfile.h"
#include "story_walk/StoryWalkStretches.h"

namespace late_walk {

// The stretches and milestones are those of the chapter 1-3 walk.
using story_walk::inChapter;
using story_walk::Milestone;
using story_walk::WalkStretch;

// Chapter 4's first day in the chapter start's state.
constexpr int kChapterFourStartDay = 151;

// Chapter 4 has reached at least `step`.
inline Milestone chapterFourAt(uint32_t step) {
    return {"chapter 4 reaches step " + std::to_string(step),
            [step](PlayerProfile& profile) { return profile.getChapter4Progress() >= step; }};
}

// The story's last step, "completed" once the finale's choice is taken.
inline Milestone chapterFiveAt(const std::string& step) {
    return {"chapter 5 reaches \"" + step + "\"",
            [step](PlayerProfile& profile) { return profile.getStoryProgress("Ch5") == step; }};
}

// Chapter 5's steps in the order the played road passes them.
inline const std::vector<std::string>& chapterFiveRoad() {
    static const std::vector<std::string> road = {"act1_peppertiti_conv1",
                                                  "act1_revovure_conv1",
                                                  "act1_octavia_conv1",
                                                  "act1_cicero_conv1",
                                                  "act1_cicero_conv2",
                                                  "act1_octavia_conv2",
                                                  "act1_octavia_conv3",
                                                  "act1_fig_pizzas1",
                                                  "act1_peppertiti_conv2",
                                                  "act1_fig_pizzas2",
                                                  "act1_octavia_n_conv1",
                                                  "act2_revovure_request",
                                                  "act2_cicero_request",
                                                  "act2_keh_request",
                                                  "act2_flash_request",
                                                  "act2_octavia_conv5",
                                                  "act2_lockpick_not_found",
                                                  "act2_lockpick_found",
                                                  "act2_zuzuz_cutter_not_found",
                                                  "act2_zuzuz_cutter_found",
                                                  "act3_peppertiti_conv1",
                                                  "act3_hobo_bear1_conv1",
                                                  "act3_hobo_bear2_conv1",
                                                  "act3_hobo_polar_bear_conv1",
                                                  "act3_stone_tablet",
                                                  "act3_dough_not_found",
                                                  "act3_peppertiti_conv4",
                                                  "act3_sealing_process",
                                                  "act3_finale1",
                                                  "completed"};
    return road;
}

// Chapter 5 stands at `step` or a later step of the road: a stretch may play a little faster than the one that
// wrote its table when the starts are written anew.
inline Milestone chapterFiveAtLeast(const std::string& step) {
    return {"chapter 5 reaches \"" + step + "\" or a later step", [step](PlayerProfile& profile) {
                const std::vector<std::string>& road = chapterFiveRoad();
                const auto at = [&road](const std::string& point) {
                    return std::find(road.begin(), road.end(), point);
                };
                const auto now = at(profile.getStoryProgress("Ch5"));
                return now != road.end() && at(step) <= now;
            }};
}

inline const std::vector<WalkStretch>& stretches() {
    static const std::vector<WalkStretch> table = {
        {kChapterFourStartDay, kChapterFourStartDay + 8, {inChapter(4), chapterFourAt(10)}},
        {kChapterFourStartDay + 9, kChapterFourStartDay + 17, {inChapter(4), chapterFourAt(18)}},
        {kChapterFourStartDay + 18, kChapterFourStartDay + 25, {inChapter(4), chapterFourAt(26)}},
    };
    return table;
}

// Chapter 5's first day on the played road: the morning after the story walk's last night, whose folder
// (tests/data/playtest/story/day-<N>) the finale's walk starts from.
constexpr int kChapterFiveStartDay = 124;

// The finale's day on the played road: its morning's folder is the last stretch's start.
constexpr int kFinaleDay = kChapterFiveStartDay + 57;

// The stretches of the finale's walk (FinalWalkPlayTest.cpp), "playtest_final_walk_<n>", counted by
// CMakeLists.txt's FORNALIA_FINAL_STRETCHES; the later ones' starts live in tests/data/playtest/late/final.
inline const std::vector<WalkStretch>& chapterFiveStretches() {
    static const std::vector<WalkStretch> table = {
        {kChapterFiveStartDay, kChapterFiveStartDay + 7, {inChapter(5), chapterFiveAtLeast("act1_cicero_conv2")}},
        {kChapterFiveStartDay + 8, kChapterFiveStartDay + 15, {inChapter(5), chapterFiveAtLeast("act1_fig_pizzas1")}},
        {kChapterFiveStartDay + 16, kChapterFiveStartDay + 23, {inChapter(5), chapterFiveAtLeast("act1_fig_pizzas2")}},
        // The three requests of crops, grown in the garden.
        {kChapterFiveStartDay + 24,
         kChapterFiveStartDay + 31,
         {inChapter(5), chapterFiveAtLeast("act2_cicero_request")}},
        {kChapterFiveStartDay + 32,
         kChapterFiveStartDay + 39,
         {inChapter(5), chapterFiveAtLeast("act2_flash_request")}},
        {kChapterFiveStartDay + 40,
         kChapterFiveStartDay + 47,
         {inChapter(5), chapterFiveAtLeast("act3_hobo_bear2_conv1")}},
        {kChapterFiveStartDay + 48,
         kChapterFiveStartDay + 52,
         {inChapter(5), chapterFiveAtLeast("act3_peppertiti_conv4")}},
        // Keh's sealing pizzas.
        {kChapterFiveStartDay + 53, kChapterFiveStartDay + 56, {inChapter(5), chapterFiveAtLeast("act3_finale1")}},
        // The finale's day and its choice (FinaleSalePlayTest.cpp takes the other answer from the same morning).
        {kFinaleDay, kFinaleDay, {inChapter(5), chapterFiveAt("completed")}},
    };
    return table;
}

}  // namespace late_walk
