#pragma once
// The daily quests of the tablet: a few quest slots, each with a kind of work, a target and a reward.
// One instance, made on first use.
//
// Only the slot count is here so far; the quests work completes this class (and the three extra slots of
// the pass's truffle season with it).
class QuestManager {
public:
    static QuestManager* getInstance();

    // How many daily-quest slots the tablet shows.
    int getSlotCount() const;

private:
    QuestManager() = default;
};
