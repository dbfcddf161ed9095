#pragma once
// Chapter 5's collection: the items, evidence and stone-slab pieces the player finds, the collection app's list of
// new entries, the day-by-day investigation log, which of the three bear friends the story waits on, and putting
// the whole chapter back to its start. A plain object over the profile that keeps all of it; make one where needed.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/Ch5EvidenceGroup.h"

class GameManager;
class PlayerProfile;

class Chapter5Progress {
public:
    explicit Chapter5Progress(PlayerProfile& profile) : profile_(profile) {}

    // Copies of the evidence groups found so far (step 0 or more), by name.
    std::vector<Ch5EvidenceGroup> activeEvidenceGroups() const;
    // Records a collected item once: shows it, marks it, counts it for the character ("zarena", "revovure",
    // "cicero", "keh") and lists it as new in the collection app. `onClose` runs when its scene closes.
    void collectItem(int32_t number, std::function<void()> onClose, const std::string& characterName) const;
    // Records the first finding of an evidence group; true when it was new. An unknown group records nothing.
    bool collectEvidence(const std::string& groupId, std::function<void()> onClose = {}) const;
    // Records a found stone piece once; the seventh lists the whole slab as new.
    void collectStonePiece(int32_t piece) const;
    // Adds "kind:id" to the collection app's new entries once.
    void addCollectionAppNotification(const std::string& kind, const std::string& id) const;
    // Adds "kind:id" to today's investigation log once, and today to the list of investigated days.
    void logInvestigation(const std::string& kind, const std::string& id) const;
    // Which of the three bear friends the story is waiting on now.
    bool isFirstHoboBearActive() const;
    bool isSecondHoboBearActive() const;
    bool isThirdHoboBearActive() const;
    // Puts chapter 5 back to its start and refunds its toppings and seeds into the game's funds and stock. A
    // server command: only the handling of the server's answer (and tests) calls it, never a key or a switch.
    void resetProgress(GameManager& game) const;

private:
    PlayerProfile& profile_;
};
