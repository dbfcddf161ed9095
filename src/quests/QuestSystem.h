#pragma once
// The visit scheduler: which story characters may come today, and the registry of named conditions that
// the tables' condition lists ("valentine22_event_progress>5") are tested against. One instance, made on
// first use. The game-state manager has it read the visit table once at start-up.
//
// The named conditions are complete (QuestConditions.h holds their table). Of the visits only what the game
// rules ask is here, with the least body that works: no visit table is read and every character is free.
// stand-in: the quests work completes this class (visit table, visit counters).
#include <string>
#include <vector>

#include "core/ConditionTerm.h"
#include "engine/base/Singleton.h"

class QuestSystem : public engine::Singleton<QuestSystem> {
public:
    // ---- named conditions (QuestConditions.cpp) ----
    // True when every term holds, tested in order up to the first that fails; an empty list holds. Names in
    // `assumedTrue` count as holding without a test.
    bool checkConditions(const std::vector<ConditionTerm>& terms, const std::vector<std::string>& assumedTrue = {});
    // One term: an empty name holds; a leading "!" negates; an assumed-true name holds; any other name runs
    // its entry of the condition table, and a name the table lacks fails.
    bool evaluateCondition(const std::vector<std::string>& assumedTrue, const ConditionTerm& term);
    // ---- end of named conditions ----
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
