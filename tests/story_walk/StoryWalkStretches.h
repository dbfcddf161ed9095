#pragma once
// The stretches the story walk (StoryWalkPlayTest.cpp) is played in, in order, and what each must have reached
// by the morning after its last night. A stretch starts where the one before ends: its first day is the last
// one's last day + 1. CTest runs each as "story_walk_<n>" (n from 1, in this order); CMakeLists.txt's
// FORNALIA_STORY_STRETCHES counts them, and the walk fails when the two disagree. The later chapters continue
// the table below chapter 4's first morning.
#include <functional>
#include <string>
#include <vector>

#include "core/PlayerProfile.h"
#include "core/CSVManager.h"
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
// The shop owns the upgrade.
inline Milestone owns(const std::string& upgrade) {
    return {"the shop owns " + upgrade, [upgrade](PlayerProfile& profile) {
                return PlayerUpgrades(*CSVManager::getInstance(), profile).has(upgrade);
            }};
}

inline const std::vector<WalkStretch>& stretches() {
    static const std::vector<WalkStretch> table = {
        {1, 4, {inChapter(1)}},
    };
    return table;
}

}  // namespace story_walk
