/*
 * Counts the users of a sprite sheet by name, filling the frame cache when the count leaves zero
 * and emptying the caches when it returns there. Day holds and the bubble sheet take their share
 * through the same load and unload as the scenes, so none of them can drop a sheet another still
 * uses. The preload queue works ahead of the counts: runPreload adds frames part by part, and a
 * day hold is counted only when its entry leaves the queue.
 */
#include "game/SheetHolds.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/base/WorkBudget.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/services/FileUtils.h"
#include "game/GameManager.h"

namespace sheet_holds_detail {

// A part's picture is the first of these files that exists.
constexpr const char* kTextureExtensions[] = {".png", ".pvr.ccz", ".dds", ".pkm", ".ccz"};

// The frame cache knows a part by its name with ".ccz" added, so adding, asking and removing must
// all spell it that way.
bool partLoaded(const std::string& part) {
    return engine::SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded(part + ".ccz");
}

std::vector<std::string> partsOf(const std::string& name) {
    return GameManager::getInstance()->getSpriteSheetParts(name);
}

}  // namespace sheet_holds_detail

void SheetHolds::load(const std::string& name) {
    int32_t& count = users_[name];
    if (count > 0) {
        ++count;
        return;
    }
    engine::log("-=-=-Loading spritesheet: %s", name.c_str());
    std::vector<std::string> parts = sheet_holds_detail::partsOf(name);
    for (const std::string& part : parts)
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(part + ".ccz");
    // The list is kept so that unload removes these same parts even if the game data would answer
    // differently by then.
    loadedParts_[name] = std::move(parts);
    count = 1;
}

void SheetHolds::unload(const std::string& name) {
    // Indexing creates an entry at 0 for a name never seen, which is why counts() can list sheets
    // that nobody holds.
    int32_t& count = users_[name];
    if (count < 1) {
        engine::log("Spritesheet doesn't loaded");
        return;
    }
    // With two users the count goes from 2 to 1 and the pictures stay; the next unload reaches 0
    // and goes on to drop them.
    if (--count > 0) return;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::vector<std::string> parts;
    // Swapping leaves an empty list behind, ready for the next first load to fill.
    parts.swap(loadedParts_[name]);
    for (const std::string& part : parts) {
        engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(part + ".ccz");
        for (const char* extension : sheet_holds_detail::kTextureExtensions) {
            if (!files->isFileExist(part + extension)) continue;
            const std::string key = engine::TextureCache::keyForPath(part + extension);
            engine::TextureCache::getInstance()->removeTextureForKey(key);
            break;
        }
    }
    engine::log("-=-=-Unloading spritesheet: %s", name.c_str());
}

bool SheetHolds::isLoaded(const std::string& name) const { return users(name) > 0; }

int32_t SheetHolds::users(const std::string& name) const {
    auto found = users_.find(name);
    return found == users_.end() ? 0 : found->second;
}

const std::vector<std::string>& SheetHolds::daySheets() {
    static const std::vector<std::string> sheets = {
        "UI Sprites",      "Counter Sprites", "Interior Sprites", "Flame Sprites", "Delivery Sprites", "Decor Sprites",
        "Kitchen Sprites", "Zuzuz",           "Night Sprites",    "Portraits",     "DLC Sprites",      "News Sprites",
    };
    return sheets;
}

void SheetHolds::holdForDay(const std::string& name) {
    // The insert fails for a name already in the set, so the day counts as one user however often
    // this is called, matching the single unload in releaseDay.
    if (name.empty() || !dayHeld_.insert(name).second) return;
    load(name);
}

void SheetHolds::holdLoadedForDay() {
    std::vector<std::string> held;
    // Names are gathered first because holdForDay changes the counts this loop reads.
    for (const auto& [name, count] : users_)
        if (count > 0) held.push_back(name);
    for (const std::string& name : held) holdForDay(name);
}

bool SheetHolds::isHeldForDay(const std::string& name) const { return dayHeld_.count(name) > 0; }

void SheetHolds::releaseDay() {
    preloads_.clear();
    std::set<std::string> held;
    // The set is emptied before the unloads, so a later holdForDay counts afresh. A sheet a scene
    // also holds goes from 2 to 1 and stays loaded.
    held.swap(dayHeld_);
    for (const std::string& name : held) unload(name);
}

void SheetHolds::preload(const std::vector<std::string>& names, bool forDay) {
    const GameManager* sheets = GameManager::getInstance();
    for (const std::string& name : names) {
        // A sheet that is loaded but not yet held for the day is still queued, since it needs the
        // day's own count.
        if (forDay ? isHeldForDay(name) : isLoaded(name)) continue;
        if (sheets->hasSpriteSheet(name)) preloads_.push_back(Preload{name, forDay});
    }
}

std::string SheetHolds::firstPartToLoad(const std::string& name) const {
    if (isLoaded(name)) return {};
    for (const std::string& part : sheet_holds_detail::partsOf(name))
        if (!sheet_holds_detail::partLoaded(part)) return part;
    return {};
}

bool SheetHolds::runPreload(double budgetSeconds) {
    const double start = engine::work_budget::now();
    bool loadedPart = false;
    // A part's pages decode on the side (the frames are made at once); what is decoded reaches the graphics
    // card below, within the same slice.
    engine::Texture2D::DeferScope deferPixels;
    while (!preloads_.empty()) {
        // The budget is checked only after a part has been loaded, so even a budget of 0 moves the
        // queue forward.
        if (loadedPart && engine::work_budget::now() - start >= budgetSeconds) break;
        // Copied because pop_front destroys the queued entry while its name is still needed for
        // the hold.
        const Preload next = preloads_.front();
        const std::string part = firstPartToLoad(next.name);
        if (!part.empty()) {
            engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(part + ".ccz");
            loadedPart = true;
            // More parts to go; a part that cannot load at all is left to the sheet's own load, which logs it.
            if (sheet_holds_detail::partLoaded(part) && !firstPartToLoad(next.name).empty()) continue;
        }
        preloads_.pop_front();
        // Every part is in the frame cache now, so the hold itself loads nothing.
        if (next.forDay) holdForDay(next.name);
    }
    // Uploads get only the time that loading left over. With a budget of 0.004 and 0.006 spent,
    // left is -0.002, so nothing is uploaded and the pending count alone decides the answer.
    const double left = budgetSeconds - (engine::work_budget::now() - start);
    const bool uploading =
        left > 0 ? engine::Texture2D::finishPendingTextures(left) : engine::Texture2D::pendingTextureCount() > 0;
    return !preloads_.empty() || uploading;
}

void SheetHolds::useBubbleSheet(const std::string& sheet) {
    // Asking for the sheet already in use must stop here, or its only hold could be dropped and
    // the sheet loaded again.
    if (sheet.empty() || sheet == bubbleSheet_) return;
    if (!bubbleSheet_.empty()) unload(bubbleSheet_);
    bubbleSheet_ = sheet;
    load(sheet);
}
