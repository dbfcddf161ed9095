#include "game/visits/QuestSystem.h"

// checkConditions and evaluateCondition live with the condition registry (QuestConditions.cpp), the visits with
// the scheduler (QuestSystemVisits.cpp).
