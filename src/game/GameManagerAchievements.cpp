// The game-state manager's share of the achievements: which table the achievement system reads.
#include "core/LanguageUtils.h"
#include "core/SystemInfoUtils.h"
#include "game/AchievementSystem.h"
#include "game/GameManager.h"

void GameManager::loadAchievements() {
    AchievementSystem::getInstance()->load(
        getLocalizedFileName(AchievementSystem::kTableName, getGameLanguageCode(false)));
}
