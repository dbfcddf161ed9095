#pragma once
// Who holds a sprite sheet over the run: the scenes' own counted loads, the day's holds across its scene
// changes, the queue that loads the next scene's sheets a part at a time while the previous scene closes, and
// the sheet of the dialogue-bubble decoration in use. Nothing here is saved; the registry's reset drops it all.
// Which parts a sheet has is the game data's sheet list (GameManager::getSpriteSheetParts), asked when a
// sheet is first loaded; the last unload drops exactly the parts that load brought in.
#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Singleton.h"

class SheetHolds : public engine::Singleton<SheetHolds> {
public:
    // Counted: the first user loads the frames of every part, later users only add one to the count.
    void load(const std::string& name);
    // The last user's unload drops the frames and textures; unloading a sheet nobody holds only logs.
    void unload(const std::string& name);
    // Whether someone holds the sheet now (loaded and not yet unloaded by its last user).
    bool isLoaded(const std::string& name) const;
    // How many users hold the sheet now (0 when nobody does).
    int32_t users(const std::string& name) const;
    // Every sheet held now (and every sheet once held, at 0) with its users.
    const std::map<std::string, int32_t>& counts() const { return users_; }

    // The sheets the day's scenes share: the HUD, the counter, the kitchen, the night shop and the news.
    static const std::vector<std::string>& daySheets();
    // The day's own hold on a sheet, taken once (loading the sheet when nobody holds it) and kept across the
    // day's scene changes, so a scene built again every day loads and draws nothing.
    void holdForDay(const std::string& name);
    bool isHeldForDay(const std::string& name) const;
    // The day's hold on every sheet someone holds now: a day scene calls it once it is built (its shop, kitchen,
    // figures and decorations are what the next scenes of the day show again) and the counter at the day's end.
    void holdLoadedForDay();
    // Gives back every day hold and forgets what was queued: the player left the day's road.
    void releaseDay();

    // Queues sheets to be loaded a part at a time over the next frames (runPreload), each then held for the day
    // (`forDay`) or only left in the frame cache for the scene that is about to load it. A sheet the sheet list
    // does not name is never queued.
    void preload(const std::vector<std::string>& names, bool forDay);
    // Loads queued parts until `budgetSeconds` of work are spent (at least one part a call): their pages decode
    // on the side and reach the graphics card in the slices that follow. Scenes call it every frame of a closing
    // animation; answers whether parts are still queued or pictures still on the way.
    bool runPreload(double budgetSeconds);
    bool hasPreloads() const { return !preloads_.empty(); }

    // Swaps the sheet of the dialogue-bubble decoration in use for `sheet` (the bubble decoration's extra sheet);
    // an empty sheet keeps the one in use.
    void useBubbleSheet(const std::string& sheet);

private:
    friend class engine::Singleton<SheetHolds>;
    SheetHolds() = default;

    // The first part of a sheet that nobody holds still missing from the frame cache; "" when none is.
    std::string firstPartToLoad(const std::string& name) const;

    struct Preload {
        std::string name;
        bool forDay = false;
    };
    std::map<std::string, int32_t> users_;
    std::map<std::string, std::vector<std::string>> loadedParts_;  // what a sheet's first load brought in
    std::set<std::string> dayHeld_;
    std::deque<Preload> preloads_;
    std::string bubbleSheet_;
};
