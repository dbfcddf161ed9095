#include "quests/QuestSystem.h"

#include <algorithm>

#include "engine/base/Log.h"

bool QuestSystem::checkConditions(const std::vector<ConditionTerm>& terms,
                                  const std::vector<std::string>& assumedTrue) {
    for (const ConditionTerm& term : terms)
        if (!evaluateCondition(assumedTrue, term)) return false;
    return true;
}

bool QuestSystem::evaluateCondition(const std::vector<std::string>& assumedTrue, const ConditionTerm& term) {
    if (std::find(assumedTrue.begin(), assumedTrue.end(), term.name) != assumedTrue.end()) return true;
    // An unknown name never holds.
    // stand-in: the quests work's registry of named conditions answers here.
    engine::logOnce("quest-condition-" + term.name, "Unknown condition: %s", term.name.c_str());
    return false;
}
