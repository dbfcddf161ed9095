#include "game/GameManager.h"

bool GameManager::isSpriteSheetLoaded(const std::string& name) const {
    auto found = loadedSpriteSheets.find(name);
    return found != loadedSpriteSheets.end() && found->second > 0;
}
