#include "app/DecorItemsProfile.h"

#include "core/PlayerProfile.h"
#include "game/decor/DecorManager.h"

namespace decor_items_profile_detail {

constexpr uint32_t kDay = 20;
constexpr uint32_t kPlantStage = 3;
// Register, globe, owl crystal, samba stage, band, telephone, tables and lamps, teddy, rocket lamp, tulips,
// terracotta pot: each in a slot of its own.
constexpr int kPlaced[] = {513, 506, 508, 509, 510, 52, 511, 499, 512, 408, 409, 514};

}  // namespace decor_items_profile_detail

void seedDecorItemsProfile() {
    namespace d = decor_items_profile_detail;
    PlayerProfile* profile = PlayerProfile::getInstance();
    DecorManager* decor = DecorManager::getInstance();
    profile->setDay(d::kDay);
    decor->resetShopSkinsToDefault();
    for (int id : d::kPlaced) {
        profile->unlockDecor(id, WriteMode::Active);
        decor->placeShopItem(id);
    }
    profile->setPlantReceived("eggplant", true);
    profile->setPlantState("eggplant", d::kPlantStage);
    profile->setPlantWithered("eggplant", false);
    profile->setPlantLastWateredDay("eggplant", d::kDay - 1);
}
