#include "quests/QuestSystem.h"

// checkConditions and evaluateCondition live with the condition registry (QuestConditions.cpp).

// stand-in: the quests work reads the visit table.
void QuestSystem::loadVisits(const std::string& /*tableName*/) {}

// stand-in: the quests work's visit rules; every character is free until then.
bool QuestSystem::isCharacterFree(const std::string& /*characterName*/) { return true; }

// stand-in: the quests work resets the visit counters of the characters it knows.
void QuestSystem::resetVisitCounters() {}
