#include "quests/QuestManager.h"

int QuestManager::getSlotCount() const { return 5; }
