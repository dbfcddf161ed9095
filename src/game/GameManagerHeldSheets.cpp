// Who holds a sheet: the scenes' own counted loads, the day's holds across its scene changes, and the queue
// that loads the next scene's sheets a part at a time while the previous scene closes.
#include "engine/base/WorkBudget.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "game/GameManager.h"

namespace gamemanager_held_sheets_detail {

bool partLoaded(const std::string& part) {
    return engine::SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded(part + ".ccz");
}

}  // namespace gamemanager_held_sheets_detail

bool GameManager::isSpriteSheetLoaded(const std::string& name) const {
    auto found = loadedSpriteSheets.find(name);
    return found != loadedSpriteSheets.end() && found->second > 0;
}

const std::vector<std::string>& GameManager::daySheets() {
    static const std::vector<std::string> sheets = {
        "UI Sprites",      "Counter Sprites", "Interior Sprites", "Flame Sprites", "Delivery Sprites", "Decor Sprites",
        "Kitchen Sprites", "Zuzuz",           "Night Sprites",    "Portraits",     "DLC Sprites",      "News Sprites",
    };
    return sheets;
}

void GameManager::holdSheetForDay(const std::string& name) {
    if (name.empty() || !dayHeldSheets_.insert(name).second) return;
    loadSpriteSheet(name);
}

void GameManager::holdLoadedSheetsForDay() {
    std::vector<std::string> held;
    for (const auto& [name, users] : loadedSpriteSheets)
        if (users > 0) held.push_back(name);
    for (const std::string& name : held) holdSheetForDay(name);
}

bool GameManager::isSheetHeldForDay(const std::string& name) const { return dayHeldSheets_.count(name) > 0; }

void GameManager::releaseDaySheets() {
    sheetPreloads_.clear();
    std::set<std::string> held;
    held.swap(dayHeldSheets_);
    for (const std::string& name : held) unloadSpriteSheet(name);
}

void GameManager::preloadSheets(const std::vector<std::string>& names, bool forDay) {
    for (const std::string& name : names) {
        if (forDay ? isSheetHeldForDay(name) : isSpriteSheetLoaded(name)) continue;
        if (hasSpriteSheet(name)) sheetPreloads_.push_back(SheetPreload{name, forDay});
    }
}

std::string GameManager::firstPartToLoad(const std::string& name) const {
    if (isSpriteSheetLoaded(name)) return {};
    for (const std::string& part : getSpriteSheetParts(name))
        if (!gamemanager_held_sheets_detail::partLoaded(part)) return part;
    return {};
}

bool GameManager::runSheetPreload(double budgetSeconds) {
    namespace d = gamemanager_held_sheets_detail;
    const double start = engine::work_budget::now();
    bool loadedPart = false;
    // A part's pages decode on the side (the frames are made at once); what is decoded reaches the graphics
    // card below, within the same slice.
    engine::Texture2D::DeferScope deferPixels;
    while (!sheetPreloads_.empty()) {
        if (loadedPart && engine::work_budget::now() - start >= budgetSeconds) break;
        const SheetPreload next = sheetPreloads_.front();
        const std::string part = firstPartToLoad(next.name);
        if (!part.empty()) {
            engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(part + ".ccz");
            loadedPart = true;
            // More parts to go; a part that cannot load at all is left to the sheet's own load, which logs it.
            if (d::partLoaded(part) && !firstPartToLoad(next.name).empty()) continue;
        }
        sheetPreloads_.pop_front();
        // Every part is in the frame cache now, so the hold itself loads nothing.
        if (next.forDay) holdSheetForDay(next.name);
    }
    const double left = budgetSeconds - (engine::work_budget::now() - start);
    const bool uploading =
        left > 0 ? engine::Texture2D::finishPendingTextures(left) : engine::Texture2D::pendingTextureCount() > 0;
    return !sheetPreloads_.empty() || uploading;
}
