#pragma once
// The rules of the night menu's toppings tab that need no scene: the day a basic topping opens, the story
// note a chapter-2 topping shows at the running chapter-2 step (a lock, a note, a medallion), and the row
// priorities that order the list. The night's toppings list builder asks these for every listed topping;
// tests check them as plain tables.
#include <cstdint>
#include <string>

class ToppingListRules {
public:
    // Row priorities, highest first on screen.
    static constexpr int kPriorityBadge = 10;
    static constexpr int kPriorityStoryRunning = 5;
    static constexpr int kPriorityStoryDone = 4;
    static constexpr int kPriorityNotOwned = 3;
    static constexpr int kPriorityOwned = 1;
    // The chapter-2 step from which a finished topping no longer shows its medallion.
    static constexpr int32_t kMedallionsUntil = 30;

    // What a chapter-2 topping's row shows besides its price.
    struct StoryNote {
        enum class Kind { None, Locked, Note };
        Kind kind = Kind::None;
        // 1 to 8: the "night_menu_ch2_topping_description_<n>" line (0 for none, as for a finished medallion).
        int32_t line = 0;
        // A medallion frame drawn with the note ("" for none).
        std::string medallion;
    };

    // The first game day a basic topping can be bought (0: no day lock).
    static int32_t unlockDay(int32_t toppingId);
    // The note of a chapter-2 topping (anchovy 11, basil 13, bacon 9, ham 12, wheat dough 32, pineapple 10) at
    // chapter-2 step `progress`; `unlocked` is the topping's own state, the two pork flags say whether bacon
    // and ham are unlocked. Any other topping has none.
    static StoryNote chapter2Note(int32_t toppingId, int32_t progress, bool unlocked, bool baconUnlocked,
                                  bool hamUnlocked);
    // 5 while the topping's chapter-2 step runs, 4 once it is done (until step 30), else 0.
    static int chapter2Priority(int32_t toppingId, int32_t progress);
    // The miscellaneous-lines key of note line 1 to 8.
    static std::string noteLineKey(int32_t line);
};
