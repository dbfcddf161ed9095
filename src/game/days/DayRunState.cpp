// Which visits count as special for the day.
#include "game/days/DayRunState.h"

#include <vector>

#include "core/ConditionTerm.h"

// One matching term is enough, wherever it stands in the list. Only the term's name is compared,
// as a whole and with its case, and the rest of the term plays no part; an empty list gives false.
bool hasSpecialVisitCondition(const std::vector<ConditionTerm>& conditions) {
    // A condition for a new special visit has to be added here by its exact name, or visits that
    // depend on it count as ordinary ones.
    static const char* const kSpecialVisits[] = {"day_zeviz_dazod_visit",
                                                 "day_botanist_visit",
                                                 "day_zeviz_dazod_winter_visit",
                                                 "day_zeviz_dazod_lunar_visit",
                                                 "orrin_blenk_unlocked",
                                                 "dorvan_unlocked",
                                                 "penwick_unlocked",
                                                 "harrowdeen_unlocked",
                                                 "lurette_unlocked",
                                                 "quillfeather_unlocked",
                                                 "tobin_ratch_unlocked",
                                                 "has_different_wall",
                                                 "no_special_content_today"};
    for (const ConditionTerm& term : conditions)
        for (const char* name : kSpecialVisits)
            if (term.name == name) return true;
    return false;
}
