// Owning and buying shop upgrades. The rest of the upgrade rules (catalogue lookups, switching, equipment
// condition, helpers) join this file with the upgrades work.
#include "core/PlayerProfile.h"
#include "game/GameManager.h"
#include "game/GameManagerLinks.h"

bool GameManager::hasUpgrade(const std::string& name) const {
    return PlayerProfile::getInstance()->hasUpgrade(name) || PlayerProfile::getInstance()->isUnlockAll();
}

void GameManager::buyUpgrade(WriteMode writeMode, const std::string& name) {
    PlayerProfile::getInstance()->setHasUpgrade(name, true, writeMode);
    gm_links::setAchievementStat("total_upgrades_unlocked", countOwnedUpgrades(), writeMode == WriteMode::Persistent);
}
