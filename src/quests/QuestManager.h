#pragma once
// The daily quests of the tablet: a few quest slots, each with a kind of work, a target and a reward.
// One instance, made on first use.
//
// Only the slot count is here.
// stand-in: the quests work completes this class with the daily quests themselves.
#include "engine/base/Singleton.h"

class QuestManager : public engine::Singleton<QuestManager> {
public:
    // How many daily-quest slots the tablet shows.
    int getSlotCount() const;

private:
    friend class engine::Singleton<QuestManager>;
    QuestManager() = default;
};
