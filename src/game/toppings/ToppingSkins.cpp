/*
 * Fills one shared map from topping id to sprite set in a base pass over codes and chosen
 * decorations, which the castle variant then partly overwrites, so a single entry changed through
 * set() lasts until the next load that covers its id.
 */
#include "game/toppings/ToppingSkins.h"

#include "core/PlayerProfile.h"
#include "core/ToppingInfo.h"
#include "game/GameManager.h"
#include "game/decor/DecorManager.h"
#include "game/toppings/PlayerToppings.h"

namespace topping_skins_detail {

// The sprite set a "TOPPING_SKIN" decoration gives its topping; empty when the catalogue has no such item.
std::string skinOfItem(int itemNumber) {
    return DecorManager::getInstance()->getItemOfSubtype("TOPPING_SKIN", itemNumber).spriteName;
}

}  // namespace topping_skins_detail

void ToppingSkins::load(const GameManager& catalogue, PlayerProfile& profile) {
    const PlayerToppings toppings(catalogue, profile);
    for (int32_t id = 3; id <= 29; ++id) {
        std::string skin = catalogue.getToppingById(id).code;
        const int32_t item = toppings.itemSkinId(id);
        if (item != 0) skin = topping_skins_detail::skinOfItem(item);
        skins_[id] = skin;
    }
}

void ToppingSkins::loadCastle(const GameManager& catalogue, PlayerProfile& profile) {
    load(catalogue, profile);
    // These come after load(), which would otherwise overwrite them. They replace the player's own
    // decoration too: with item 1 missing from the catalogue, topping 7 falls back to its plain
    // code, not to the chosen skin.
    applyOverride(catalogue, 7, 1);
    applyOverride(catalogue, 5, 2);
    applyOverride(catalogue, 14, 3);
}

void ToppingSkins::applyOverride(const GameManager& catalogue, int32_t toppingId, int itemNumber) {
    const std::string skin = topping_skins_detail::skinOfItem(itemNumber);
    skins_[toppingId] = skin.empty() ? catalogue.getToppingById(toppingId).code : skin;
}

void ToppingSkins::set(int32_t id, const std::string& name) { skins_[id] = name; }

std::string ToppingSkins::get(int32_t id) { return skins_[id]; }
