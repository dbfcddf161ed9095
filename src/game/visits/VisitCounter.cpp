/*
 * Works out the key a visit is counted under and reads, raises or overwrites the profile's number
 * for that key. Reading, counting and setting share one key lookup, so they meet on the same
 * counter. A separate pass, guarded by a profile flag, copies counts stored under looks to row
 * ids.
 */
#include "game/visits/VisitCounter.h"

#include <map>
#include <set>

#include "core/PlayerProfile.h"
#include "game/visits/QuestSystem.h"

namespace visitcounter_detail {

// The empty check comes first, so a visit without a second text can't match a row whose id is
// blank.
bool isVisitId(const std::string& id) {
    if (id.empty()) return false;
    for (const auto& list : QuestSystem::getInstance()->visitLists)
        for (const VisitDefinition& row : list)
            if (row.id == id) return true;
    return false;
}

}  // namespace visitcounter_detail

std::string VisitCounter::keyOf(const CustomerVisit& visit) {
    // Text that is no row's id is ignored, and the name is used instead.
    return visitcounter_detail::isVisitId(visit.auxText) ? visit.auxText : visit.characterName;
}

uint32_t VisitCounter::countOf(const CustomerVisit& visit) {
    return PlayerProfile::getInstance()->getCharacterCounter(keyOf(visit));
}

void VisitCounter::count(const CustomerVisit& visit) {
    PlayerProfile::getInstance()->incrementCharacterCounter(keyOf(visit));
}

void VisitCounter::set(const CustomerVisit& visit, uint32_t visits) {
    PlayerProfile::getInstance()->setCharacterCounter(keyOf(visit), visits);
}

void VisitCounter::carryOverStoredCounters() {
    PlayerProfile* profile = PlayerProfile::getInstance();
    if (profile->getBool(kCarriedOverFlag, false)) return;
    // Which ids each look stands for. Drawn looks ("*PCJudges", random customers) were never counted.
    std::map<std::string, std::set<std::string>> idsByLook;
    for (const VisitDefinition& row : QuestSystem::getInstance()->visitLists[QuestSystem::kOrdinaryVisits]) {
        if (row.randomCharacter || row.character.empty() || row.character.front() == '*') continue;
        idsByLook[row.character].insert(row.id);
    }
    for (const auto& [look, ids] : idsByLook) {
        if (ids.size() != 1 || *ids.begin() == look) continue;
        const std::string& id = *ids.begin();
        // A look that is itself some row's id keeps counting for that row.
        if (visitcounter_detail::isVisitId(look)) continue;
        const uint32_t stored = profile->getCharacterCounter(look);
        // With 5 under the look, an id at 0 becomes 5, while an id already at 2 stays 2.
        if (stored > 0 && profile->getCharacterCounter(id) == 0) profile->setCharacterCounter(id, stored);
    }
    profile->setBool(kCarriedOverFlag, true, false);
}
