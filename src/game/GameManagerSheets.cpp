// Sprite sheets by name, with a count of the scenes holding each, and two small input and table helpers.
#include "core/GeneralUtils.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/services/Director.h"
#include "engine/services/FileUtils.h"
#include "game/GameManager.h"
#include "game/decor/DecorManager.h"

namespace gamemanager_sheets_detail {

constexpr const char* kSheetCountsFile = "spritesheetCounts.csv";
// A part's picture is the first of these files that exists.
constexpr const char* kTextureExtensions[] = {".png", ".pvr.ccz", ".dds", ".pkm", ".ccz"};
// Pixels of window width per pixel of drag threshold.
constexpr float kDragThresholdDivisor = 106.0f;
// A sheet is cut into parts only to keep each picture within what a graphics card takes; ours have one or
// two. A count beyond this is a damaged cell, and the sheet is read as having no parts.
constexpr int kMostSheetParts = 64;

}  // namespace gamemanager_sheets_detail

void GameManager::readSpriteSheetTable() {
    spriteSheetCounts = loadCsvFromFile(",", false, gamemanager_sheets_detail::kSheetCountsFile);
}

bool GameManager::hasSpriteSheet(const std::string& name) const {
    for (const CsvRow& row : spriteSheetCounts)
        if (!row.empty() && row.front() == name) return true;
    return false;
}

std::vector<std::string> GameManager::getSpriteSheetParts(const std::string& name) const {
    std::vector<std::string> parts;
    for (const CsvRow& row : spriteSheetCounts) {
        if (row.empty() || row.front() != name) continue;
        const int count = stringToInt(row.back());
        if (count > gamemanager_sheets_detail::kMostSheetParts) {
            engine::logOnce("sheet-parts-" + name, "%s: sheet \"%s\" counts %d parts, more than a sheet has; none read",
                            gamemanager_sheets_detail::kSheetCountsFile, name.c_str(), count);
            break;
        }
        for (int part = 0; part < count; ++part) parts.push_back(name + "#" + std::to_string(part));
        break;
    }
    return parts;
}

void GameManager::loadSpriteSheet(const std::string& name) {
    auto found = loadedSpriteSheets.find(name);
    if (found != loadedSpriteSheets.end() && found->second > 0) {
        ++found->second;
        return;
    }
    engine::log("-=-=-Loading spritesheet: %s", name.c_str());
    for (const std::string& part : getSpriteSheetParts(name))
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(part + ".ccz");
    loadedSpriteSheets[name] = 1;
}

void GameManager::unloadSpriteSheet(const std::string& name) {
    int32_t& count = loadedSpriteSheets[name];
    if (count < 1) {
        engine::log("Spritesheet doesn't loaded");
        return;
    }
    if (--count > 0) return;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    for (const std::string& part : getSpriteSheetParts(name)) {
        engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(part + ".ccz");
        for (const char* extension : gamemanager_sheets_detail::kTextureExtensions) {
            if (!files->isFileExist(part + extension)) continue;
            const std::string key = engine::TextureCache::keyForPath(part + extension);
            engine::TextureCache::getInstance()->removeTextureForKey(key);
            break;
        }
    }
    engine::log("-=-=-Unloading spritesheet: %s", name.c_str());
}

void GameManager::updateDecorSpriteSheet(int bubbleSkinId) {
    const std::string sheet = DecorManager::getInstance()->getDialogueBubbleItem(bubbleSkinId).extraSheet;
    if (sheet.empty() || sheet == keptBubbleSheet_) return;
    if (!keptBubbleSheet_.empty()) unloadSpriteSheet(keptBubbleSheet_);
    keptBubbleSheet_ = sheet;
    loadSpriteSheet(sheet);
}

float GameManager::getDragThreshold() const {
    const float width = engine::Director::getInstance()->getWinSizeInPixels().width;
    return width / gamemanager_sheets_detail::kDragThresholdDivisor;
}
