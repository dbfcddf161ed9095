#pragma once
// The visit scheduler: which story characters may come today, and the registry of named conditions that
// the tables' condition lists ("valentine22_event_progress>5") are tested against. One instance, made on
// first use. The game-state manager has it read the visit table once at start-up.
//
// Only what the game rules ask of it is here, with the least body that works: no visit table is read, no
// condition is registered (so a non-empty condition list does not hold), and every character is free.
// stand-in: the quests work completes this class (visit table, condition registry, visit counters).
#include <string>
#include <vector>

#include "core/ConditionTerm.h"
#include "engine/base/Singleton.h"

class QuestSystem : public engine::Singleton<QuestSystem> {
public:
    // True when every term holds; an empty list holds. Names in `assumedTrue` count as holding.
    bool checkConditions(const std::vector<ConditionTerm>& terms, const std::vector<std::string>& assumedTrue = {});
    // The registry's test for one term.
    bool evaluateCondition(const std::vector<std::string>& assumedTrue, const ConditionTerm& term);
    // Reads the visit table ("quests.csv").
    void loadVisits(const std::string& tableName);
    // Whether the character may come to the counter now.
    bool isCharacterFree(const std::string& characterName);
    // Forgets how often each known character has visited.
    void resetVisitCounters();

private:
    friend class engine::Singleton<QuestSystem>;
    QuestSystem() = default;
};
