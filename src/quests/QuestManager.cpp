#include "quests/QuestManager.h"

QuestManager* QuestManager::getInstance() {
    static QuestManager instance;
    return &instance;
}

int QuestManager::getSlotCount() const { return 5; }
