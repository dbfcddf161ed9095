// The sprite-sheet list: each sheet by name with the number of parts it is cut into.
#include "core/GeneralUtils.h"
#include "engine/base/Log.h"
#include "game/GameManager.h"

namespace gamemanager_sheets_detail {

constexpr const char* kSheetCountsFile = "spritesheetCounts.csv";
// A sheet is cut into parts only to keep each picture within what a graphics card takes; ours have one or
// two. A count beyond this is a damaged cell, and the sheet is read as having no parts.
constexpr int kMostSheetParts = 64;

}  // namespace gamemanager_sheets_detail

void GameManager::readSpriteSheetTable() {
    spriteSheetCounts_ = loadCsvFromFile(",", false, gamemanager_sheets_detail::kSheetCountsFile);
}

bool GameManager::hasSpriteSheet(const std::string& name) const {
    for (const CsvRow& row : spriteSheetCounts_)
        if (!row.empty() && row.front() == name) return true;
    return false;
}

std::vector<std::string> GameManager::getSpriteSheetParts(const std::string& name) const {
    std::vector<std::string> parts;
    for (const CsvRow& row : spriteSheetCounts_) {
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
