#pragma once
// Every named sprite frame of the loaded sheets. Scenes load a sheet by its file name ("UI Sprites#0.ccz",
// "Demo.plist"); the frames come from a real .plist + .png pair when one is shipped in the resources, else from
// the sheet's art recipe: its pages baked ahead of time, or drawn into atlas textures (ArtBakedSheet). Looking a frame up by name answers only for
// loaded sheets, so code that walks numbered frames ("coin_1", "coin_2", ...) stops at the first one missing.
// Sprites ask through getSpriteFrameForSprite, which never fails: a frame whose sheet is not loaded is drawn
// alone, and a name no recipe knows gets a placeholder, each logged once. One instance via getInstance().
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Singleton.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

class Node;

class SpriteFrameCache : public Singleton<SpriteFrameCache> {
public:
    ~SpriteFrameCache();

    // Loads a sheet's frames once; later calls for the same file do nothing until it is removed.
    void addSpriteFramesWithFile(const std::string& sheetFile);
    // Drops the frames the sheet added (unless re-registered since) and its textures.
    void removeSpriteFramesFromFile(const std::string& sheetFile);
    bool isSpriteFramesWithFileLoaded(const std::string& sheetFile) const;
    // How many sheet files were loaded (read or drawn) since the cache was made: a sheet asked for again
    // while it is loaded does not count.
    long getSheetLoadCount() const { return sheetLoadCount_; }

    // Registers a frame under a name, replacing any frame of that name.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // The frame of a loaded sheet (or one added by hand); nullptr otherwise. A sheet's page whose pixels were
    // not asked for yet starts coming in (Texture2D::wake).
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    // Puts back to sleep (Texture2D::sleep) every page of a loaded sheet that nothing holds but the caches:
    // none of its frames is held outside this cache and no sprite holds the page itself. A scene change calls
    // it once the old scene is gone, so the pages it alone showed take no memory until asked for again.
    // Answers the bytes let go.
    size_t sleepUnusedPages();
    // Puts back to sleep every page of a loaded sheet that was woken and is still on the way but that a frame of
    // `scene` would not draw from (Renderer::texturesDrawnBy): frames a scene's build asked for and keeps for
    // later (a hidden picture, one it shows once the player does something) cost no memory until drawn, when
    // the page is read at once. A scene change calls it once the new scene is built, before its pages are taken
    // in. Answers the bytes let go.
    size_t sleepComingPagesNotShownBy(Node* scene);
    void removeSpriteFrameByName(const std::string& name);
    // Drops frames nothing but the cache holds; a sheet that loses frames this way counts as not loaded.
    void removeUnusedSpriteFrames();

    // The frame a sprite shows for this name; never nullptr (see the class comment).
    SpriteFrame* getSpriteFrameForSprite(const std::string& name);

private:
    friend class Singleton<SpriteFrameCache>;
    SpriteFrameCache();
    struct LoadedSheet {
        std::vector<std::string> frameNames;
        std::vector<std::string> textureKeys;
    };
    static std::string sheetKey(const std::string& sheetFile);
    bool loadShippedSheet(const std::string& key, LoadedSheet& sheet);
    bool loadRecipeSheet(const std::string& sheetFile, const std::string& key, LoadedSheet& sheet);
    void registerSheetFrame(SpriteFrame* frame, const std::string& name, const std::string& key, LoadedSheet& sheet);
    void dropSheet(const std::string& key);
    SpriteFrame* makeStandIn(const std::string& name);

    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
    std::unordered_map<std::string, std::string> frameSheet_;        // frame name -> key of the sheet that added it
    std::map<std::string, LoadedSheet> sheets_;                      // by sheet file name without extension
    std::unordered_map<std::string, RefPtr<SpriteFrame>> standIns_;  // drawn-alone frames and placeholders
    long sheetLoadCount_ = 0;
};

}  // namespace engine
