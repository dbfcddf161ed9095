#pragma once
// One row of the visit table ("quests.csv"): who comes, on which days and in which part of the day, under which
// story and named conditions, with which opening line and which pizzas. The visit scheduler (QuestSystem) reads
// every row once at start-up and hands out copies; the counter turns each copy into the CustomerVisit of a
// character. A plain value, copied freely.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/ConditionTerm.h"
#include "game/ZuzuzOrder.h"

// The part of the day a visit belongs to (column 8: a word, optionally ",first").
enum VisitTiming : int {
    kVisitBeforeOpening = 0,  // "pre"
    kVisitDuringDay = 1,      // any other word
    kVisitAfterClosing = 2,   // "post"
    kVisitFirst = 3,          // "first": the first of the day
    kVisitFirstAmongDay = 4,  // "<word>,first": first among the day's timed visits
    kVisitOnRequest = 5,      // "tbd": only reached by id or number
    kVisitAnySlot = 6,        // a request for every slot (search by condition name)
};

struct VisitDefinition {
    // How column 2 tests the day: a range first..last (0..0: every day), or above / below `dayFirst`.
    enum DayTest : int { kDayGreater = 0, kDayRange = 1, kDayLess = 2 };

    std::string id;  // also the key of the visit's counter in the profile
    int visitCountComparison = ConditionTerm::Equal;
    int visitCountValue = 0;  // -1: no test
    int dayTest = kDayRange;
    int dayFirst = 0;
    int dayLast = 0;
    int chance = 0;  // percent; 100 for a visit that always comes when its tests hold
    std::string storyKey;
    std::string storyValue;
    std::string lockCondition;  // story locks, "a&&!b"
    std::vector<ConditionTerm> conditions;
    int timing = kVisitDuringDay;
    std::string character;  // the figure, or a group ("*PCJudges"); may hold a bracketed count ("f00[3]")
    int voice = 0;          // 0 male, 1 female, 2 child, 3 other
    std::vector<std::pair<std::string, int>> companions;  // (figure, voice) of whoever comes along
    std::string dialogue;                                 // the opening line, or "standard" for a generated order
    int standardOrderRow = 0;
    int standardOrderOption = -1;
    bool standardOrderFlag = false;  // a generated order asked well done
    std::vector<ZuzuzOrder> orders;  // the fixed orders of a scripted visit
    int customerValue1 = 0;
    int customerValue2 = 0;
    int customerValue3 = 0;
    std::string reactionBad;
    std::string reactionMediocre;
    std::string reactionGood;
    bool customerFlag = false;
    int number = 0;
    bool randomCharacter = false;  // `character` was drawn from the customer looks at load
};
