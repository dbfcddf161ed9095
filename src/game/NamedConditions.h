#pragma once
// Asking the named conditions: whether the condition lists of the data tables ("valentine22_event_progress>5",
// "!is_easter") hold now. Every rule that reads a table with a condition column asks through these functions;
// the names and the test behind each (which may read any part of the game) are the table of game/conditions
// (QuestConditions.h), which also defines these functions.
#include <string>
#include <vector>

#include "core/ConditionTerm.h"

// True when every term holds, tested in order up to the first that fails; an empty list holds. Names in
// `assumedTrue` count as holding without a test.
bool checkConditions(const std::vector<ConditionTerm>& terms, const std::vector<std::string>& assumedTrue = {});
// One term: an empty name holds; a leading "!" negates; an assumed-true name holds; any other name runs its
// entry of the condition table, and a name the table lacks fails.
bool evaluateCondition(const std::vector<std::string>& assumedTrue, const ConditionTerm& term);
// The comparison of numeric conditions and visit counts: a negative value always holds; otherwise greater,
// equal and less compare `actual` with `value`; an unknown comparison never holds.
bool compareConditionValue(int actual, int value, int comparison);
