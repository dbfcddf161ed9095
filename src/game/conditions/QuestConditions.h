#pragma once
// The named conditions: the table of every name a condition text of the data tables may use ("is_easter",
// "chapter3_progress>4", "decor_unlocked=162") with the test each name stands for. evaluateCondition (NamedConditions.h)
// looks a term's name up here and runs its test; nothing else runs a test.
//
// The table is made once, on the first evaluation, and never changes: it holds plain functions, and every
// test reads the profile, the rules, the remote configuration and the clock when it runs. What a test may
// use besides is the evaluation's context: the term (its comparison and value) and the winter switch
// read once per evaluation.
//
// The entries are filled in by area, one source file each:
//   QuestConditionsStory.cpp    chapters, characters and special visitors
//   QuestConditionsSeasons.cpp  seasonal date windows, event stories and the pizza pass
//   QuestConditionsShop.cpp     constants, money, toppings, upgrades, decorations, garden, language, platform
#include <string>
#include <unordered_map>
#include <vector>

#include "core/ConditionTerm.h"
#include "core/DecorItemInfo.h"
#include "core/ZuzuzPassSeason.h"
#include "game/NamedConditions.h"

// What one evaluation hands its test: the term, and the winter switch of this evaluation.
class NamedConditionContext {
public:
    explicit NamedConditionContext(const ConditionTerm& evaluated) : term(evaluated) {}
    // GameManager::isWinter22Active, read once per evaluation. It reads only the remote configuration and the
    // calendar, which no test changes, so reading it on first use answers as reading it when the evaluation
    // began would, and spares the calendar work to the many terms that never ask.
    bool winter() const;

    const ConditionTerm& term;

private:
    mutable int winter_ = -1;  // -1 not read yet, else 0 or 1
};

using NamedConditionTest = bool (*)(const NamedConditionContext& context);

class NamedConditionTable {
public:
    // Registers a name; a name given twice keeps its first test and is remembered in duplicates().
    void add(const std::string& name, NamedConditionTest test);
    // The test of the name (exact, case-sensitive); nullptr for a name the table does not hold.
    NamedConditionTest find(const std::string& name) const;
    // Every name, in the order registered.
    const std::vector<std::string>& names() const { return order_; }
    const std::vector<std::string>& duplicates() const { return duplicates_; }

private:
    std::unordered_map<std::string, NamedConditionTest> tests_;
    std::vector<std::string> order_;
    std::vector<std::string> duplicates_;
};

// The one table, made on first use.
const NamedConditionTable& namedConditionTable();

// Each area's entries.
void addStoryConditions(NamedConditionTable& table);
void addSeasonConditions(NamedConditionTable& table);
void addShopConditions(NamedConditionTable& table);

// ---- queries of the conditions that are plain functions of what they are given (tested on their own) ----

// The decorations of the winter set the player still lacks: of the set's rows, those not owned, leaving out
// garden items and the three winter prizes (275, 276, 277).
std::vector<DecorItemInfo> missingWinter22Items(const std::vector<DecorItemInfo>& setItems);

// The pass season a term's value names: the season at position (n + 1) mod 2 of the list, when that season
// carries the number n and is switched on; nullptr otherwise.
const ZuzuzPassSeason* findPassSeason(const std::vector<ZuzuzPassSeason>& seasons, int number);
