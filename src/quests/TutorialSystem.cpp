#include "quests/TutorialSystem.h"

TutorialSystem* TutorialSystem::getInstance() {
    static TutorialSystem instance;
    return &instance;
}
