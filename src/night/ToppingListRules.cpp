#include "night/ToppingListRules.h"

namespace topping_list_rules_detail {

// Basic toppings that open on a later day: (topping id, the first day they can be bought).
constexpr int32_t kUnlockDays[][2] = {{4, 4}, {5, 6}, {6, 9}, {7, 12}, {8, 16}};

constexpr int32_t kBacon = 9, kPineapple = 10, kAnchovy = 11, kHam = 12, kBasil = 13, kWheatDough = 32;

// Each chapter-2 topping's own steps (its note and top priority), and its two medallions.
struct StoryTopping {
    int32_t id;
    int32_t first, last;
    const char* medallion;
};
constexpr StoryTopping kStoryToppings[] = {
    {kAnchovy, 6, 9, "medallion_anchovy"},    {kBasil, 10, 13, "medallion_basil"},
    {kBacon, 14, 17, "medallion_pork"},       {kHam, 14, 17, "medallion_pork"},
    {kWheatDough, 18, 21, "medallion_wheat"}, {kPineapple, 22, 25, "medallion_pineapple"},
};

// The locked line a topping shows before its window, by the step's band (5, 6-9, 10-13, 14-17, 18-21): the
// story's nearest topping reads line 1 or 2, the far ones line 3.
int32_t lockedLine(int32_t id, int32_t progress) {
    struct Row {
        int32_t id;
        int32_t lines[5];  // P = 5, 6-9, 10-13, 14-17, 18-21
    };
    static constexpr Row kRows[] = {
        {kAnchovy, {1, 0, 0, 0, 0}}, {kBasil, {2, 2, 0, 0, 0}},      {kBacon, {3, 3, 2, 0, 0}},
        {kHam, {3, 3, 2, 0, 0}},     {kWheatDough, {3, 3, 3, 2, 0}}, {kPineapple, {3, 3, 3, 3, 2}},
    };
    int band = -1;
    if (progress == 5) band = 0;
    else if (progress >= 6 && progress <= 9) band = 1;
    else if (progress >= 10 && progress <= 13) band = 2;
    else if (progress >= 14 && progress <= 17) band = 3;
    else if (progress >= 18 && progress <= 21) band = 4;
    if (band < 0) return 0;
    for (const Row& row : kRows)
        if (row.id == id) return row.lines[band];
    return 0;
}

const StoryTopping* storyTopping(int32_t id) {
    for (const StoryTopping& topping : kStoryToppings)
        if (topping.id == id) return &topping;
    return nullptr;
}

}  // namespace topping_list_rules_detail

int32_t ToppingListRules::unlockDay(int32_t toppingId) {
    for (const auto& pair : topping_list_rules_detail::kUnlockDays)
        if (pair[0] == toppingId) return pair[1];
    return 0;
}

std::string ToppingListRules::noteLineKey(int32_t line) {
    return "night_menu_ch2_topping_description_" + std::to_string(line);
}

ToppingListRules::StoryNote ToppingListRules::chapter2Note(int32_t toppingId, int32_t progress, bool unlocked,
                                                           bool baconUnlocked, bool hamUnlocked) {
    namespace d = topping_list_rules_detail;
    StoryNote note;
    const d::StoryTopping* story = d::storyTopping(toppingId);
    if (!story) return note;
    if (const int32_t line = d::lockedLine(toppingId, progress)) {
        note.kind = StoryNote::Kind::Locked;
        note.line = line;
        return note;
    }
    const std::string grey = std::string(story->medallion) + "_gray";
    if (progress >= story->first && progress <= story->last) {
        note.kind = StoryNote::Kind::Note;
        if (!unlocked) {
            note.line = 4;
            return note;
        }
        note.medallion = grey;
        // Bacon and ham share the pork medallion: it is whole only once both are in the shop.
        if (toppingId == d::kBacon && !hamUnlocked) note.line = 7;
        else if (toppingId == d::kHam && !baconUnlocked) note.line = 8;
        else note.line = 6;
        return note;
    }
    if (progress > story->last && progress < kMedallionsUntil) {
        note.kind = StoryNote::Kind::Note;
        note.medallion = story->medallion;
    }
    return note;
}

int ToppingListRules::chapter2Priority(int32_t toppingId, int32_t progress) {
    const auto* story = topping_list_rules_detail::storyTopping(toppingId);
    if (!story) return 0;
    if (progress >= story->first && progress <= story->last) return kPriorityStoryRunning;
    if (progress > story->last && progress < kMedallionsUntil) return kPriorityStoryDone;
    return 0;
}
