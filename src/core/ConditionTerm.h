#pragma once
// Conditions of the data tables: terms of the form key=value, key>value or key<value joined by "&&"
// (event tasks, tablet quests, decoration unlocks). This file only parses them; the quest system's
// condition registry decides whether a list holds. Story-lock conditions ("a&&!b") are the exception:
// they are answered here from the profile's story-content locks.
#include <string>
#include <vector>

struct ConditionTerm {
    enum Comparison { Greater = 0, Equal = 1, Less = 2 };

    std::string name;
    int comparison = Equal;
    int value = -1;
};

// One term. The first operator found in the order "=", ">", "<" splits name and value, so "level>=5"
// parses as name "level>" equal to 5. Without an operator the whole text is the name and its number
// (0 for a word) the value.
ConditionTerm parseConditionTerm(const std::string& text);

// The terms of a "&&"-joined list, in order; an empty text gives no terms.
std::vector<ConditionTerm> parseConditionTerms(const std::string& text);

// True when every lock named in the "&&"-joined list is set and every lock named with a leading "!" is not;
// empty pieces are skipped and an empty condition holds.
bool evaluateStoryLockCondition(const std::string& condition);
