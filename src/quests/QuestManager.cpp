#include "quests/QuestManager.h"

// stand-in: the quests work adds the three extra slots of the pass's truffle season (8 while it runs).
int QuestManager::getSlotCount() const { return 5; }
