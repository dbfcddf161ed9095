#pragma once
// The visit counters of the visit table's rows. A row's count test reads the counter kept under the row's id,
// so a visit that happens counts itself there too: a visitor whose rows share one id (the CEO's four visits,
// the hobo's second story under the hobo's own look) walks through them in turn, whoever they look like. A
// visit made by hand, with no row behind it, counts under its character's name.
//
// Older saves counted every visit under the visitor's look; carryOverStoredCounters() moves those counts to
// the rows' ids once, where a look stands for the rows of one id only.
#include <cstdint>
#include <string>

#include "game/CustomerVisit.h"

class VisitCounter {
public:
    // The profile flag set once the counts of an older save were carried over (or found nothing to carry).
    static constexpr const char* kCarriedOverFlag = "visit_counters_by_visit_id";

    // The counter a visit counts under: the id of its row of the visit table (the counter keeps it as the
    // visit's second text), else its character's name.
    static std::string keyOf(const CustomerVisit& visit);
    // How often that visit has happened; count() adds one, set() stores a number.
    static uint32_t countOf(const CustomerVisit& visit);
    static void count(const CustomerVisit& visit);
    static void set(const CustomerVisit& visit, uint32_t visits);
    // Once per profile: for every id of the table whose rows' look no other id uses, a counter still 0 under
    // the id takes the count stored under the look. Looks shared by several ids (or the look of an id that is
    // also some row's id) are left alone: their counts cannot be told apart.
    static void carryOverStoredCounters();
};
