/*
 * Brings a running shop view in line with the player's profile. It reads the chosen wall, floor,
 * box and decorations first, swaps only the textures whose names differ from the host's, then
 * clears and rebuilds the decorations through the factory. Flames, events, quest progress and the
 * tablet follow last, because they depend on the rebuilt shop.
 */
#include "decor/InteriorReload.h"

#include <optional>

#include "core/GeneralUtils.h"
#include "core/PlayerProfile.h"
#include "game/SheetHolds.h"
#include "game/decor/DecorManager.h"
#include "decor/CounterPlant.h"
#include "decor/DecorNodeFactory.h"
#include "decor/DecorViewHost.h"
#include "decor/InteriorFlames.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/TextureCache.h"
#include "engine/services/Director.h"
#include "game/quests/QuestManager.h"

namespace {

void post(const char* event) { engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event); }

// A rebuilt shop counts for the daily quest of redecorating.
void countShopChange() { QuestManager::getInstance()->addProgress(questTypeFromName("REDECOR_SHOP"), 1); }

}  // namespace

void reloadInterior(DecorViewHost& host, DecorNodeFactory& factory, InteriorFlames& flames, engine::Size streetSize) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    DecorManager* decor = DecorManager::getInstance();
    const DecorItemInfo wall = decor->getItemInCategory("1_SHOP_WALL", static_cast<int32_t>(profile->getCurrentWall()));
    const DecorItemInfo floor =
        decor->getItemInCategory("2_SHOP_FLOOR", static_cast<int32_t>(profile->getCurrentFloor()));
    const DecorItemInfo box =
        decor->getItemInCategory("3_KITCHEN_PIZZABOX", static_cast<int32_t>(profile->getCurrentZuzuzBox()));
    std::vector<DecorItemInfo> inUse;
    for (DecorItemInfo& item : decor->getAvailableItemsInCategory("0_SHOP_ITEM"))
        if (item.inUse) inUse.push_back(std::move(item));

    // A record without a sprite name leaves the present floor alone. The host keeps the file name
    // with its ending, so "floor3" is compared as "floor3.ccz".
    if (!floor.spriteName.empty() && floor.spriteName + ".ccz" != host.getFloorTextureFile()) {
        host.setFloorTexture(floor.spriteName + ".ccz");
        post("FLOOR_TEXTURE_CHANGED");
    }
    if (!wall.spriteName.empty() && wall.spriteName + ".ccz" != host.getWallTextureFile())
        host.setWallTexture(wall.spriteName + ".ccz");

    // What the counter's tutorial waits for on the old pot goes over to the rebuilt one.
    std::optional<CounterPlant::PendingSteps> plantSteps;
    // Must run before the decorations are cleared, while the old pot still stands. The cast gives
    // null for a missing pot or one of another type, and plantSteps then stays empty.
    if (auto* pot = dynamic_cast<CounterPlant*>(factory.getPlantPot())) plantSteps = pot->getPendingSteps();
    factory.clearPlacedDecorations();
    for (DecorItemInfo& item : inUse) factory.createDecorNode(std::move(item), true);

    if (!box.spriteName.empty() && box.spriteName != host.getBoxSheet()) {
        SheetHolds* holds = SheetHolds::getInstance();
        // The host's box sheet names the hold to give back, so it is read here before setBoxSheet
        // overwrites it.
        if (!host.getBoxSheet().empty()) holds->unload(host.getBoxSheet());
        holds->load(box.spriteName);
        host.setBoxSheet(box.spriteName);
        post("PIZZABOX_TEXTURE_CHANGED");
    }

    host.applyWeatherTint();
    engine::log("%s", engine::TextureCache::getInstance()->getCachedTextureInfo().c_str());

    // Runs after the rebuild, since the fireplace flames hang on the lamppost the factory has just
    // made. A set that is no longer complete loses its flames.
    if (decor->isCandleSetPlaced()) flames.addCandleFlames(host.getDecorView(), streetSize);
    else flames.removeCandleFlames();
    if (decor->isFireplaceSetPlaced())
        flames.addFireplace(host.getDecorView(), streetSize, factory.getFestiveLamppost());
    else flames.removeFireplace();

    post("BGM_CHECK");
    // Adds one step per reload, even when floor, wall and box all stayed the same.
    countShopChange();
    host.refreshTablet();
    // The steps are handed over only if the old pot had given some and the new pot is a
    // CounterPlant too.
    if (auto* pot = dynamic_cast<CounterPlant*>(factory.getPlantPot()); pot && plantSteps)
        pot->takeOverSteps(*plantSteps);
}
