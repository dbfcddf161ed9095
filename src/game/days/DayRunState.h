#pragma once
// What the running day remembers while the game runs (nothing of it is saved): which reviews the day's news
// showed, whether a character of the day has a special visit booked, what the counter found at the day's start
// and whom it brought in last. The counter, the news, the night, the visits and the conditions share the one
// instance (DayRunState::getInstance); the day advance clears what belongs to the day that ended.
#include <string>
#include <vector>

#include "engine/base/Singleton.h"

struct ConditionTerm;

class DayRunState : public engine::Singleton<DayRunState> {
public:
    static DayRunState& getInstance() { return *Singleton::getInstance(); }

    bool localReviewShown = false;       // set by the day's news, cleared by the day advance
    bool criticReviewShown = false;      // likewise
    bool specialVisitorPending = false;  // a character of the day has a special-visit condition
    // Set by the counter when it builds a day; read by the order texts: avocados could be used when the day began.
    bool avocadoAvailableAtDayStart = false;
    // The character name of the customer the counter brought in last ("" until one came); the collection app
    // disables that character's visit button.
    std::string lastCounterCustomer;

private:
    friend class engine::Singleton<DayRunState>;
    DayRunState() = default;
};

// Whether a condition list names one of the special visits (a character of the day with content of its own).
bool hasSpecialVisitCondition(const std::vector<ConditionTerm>& conditions);
