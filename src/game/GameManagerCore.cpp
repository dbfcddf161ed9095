// The game-state manager's table source and its reader.
#include <cstdint>
#include <utility>

#include "core/SystemInfoUtils.h"
#include "core/PlayerProfile.h"
#include "game/GameManager.h"

GameManager::GameManager() = default;
GameManager::~GameManager() = default;

void GameManager::setTableSource(TableSource source) { tableSource_ = std::move(source); }

// Each call builds a new reader from the sources set at that moment. Without a language source of
// the manager's own, the reader asks getGameLanguageCode(false) through the lambda instead of
// having no language source.
TableReader GameManager::tableReader() const {
    TableReader reader;
    reader.setSource(tableSource_);
    if (languageCodeSource_) reader.setLanguageCodeSource(languageCodeSource_);
    else reader.setLanguageCodeSource([] { return getGameLanguageCode(false); });
    return reader;
}

int32_t GameManager::getDay() const { return static_cast<int32_t>(PlayerProfile::getInstance()->getDay()); }
