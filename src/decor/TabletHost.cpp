/*
 * Supplies the host's default answers by asking the quest manager and the tutorial progress
 * directly.
 */
#include "decor/TabletHost.h"

#include "game/TutorialProgress.h"
#include "game/quests/QuestManager.h"

std::vector<uint32_t> TabletHost::rulesQuestAmounts() { return QuestManager::getInstance()->getCurrentAmounts(); }

int TabletHost::rulesTutorialStep() { return TutorialProgress::currentStep(); }
