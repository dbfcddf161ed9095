#include "events/ZuzuzPassManager.h"

#include "core/PlayerProfile.h"
#include "game/GameManager.h"

bool ZuzuzPassManager::isTruffleSeasonActive() const { return false; }

bool ZuzuzPassManager::canBulkPurchaseTopping(int32_t /*toppingId*/) const {
    const ToppingInfo truffle = GameManager::getInstance()->getToppingById(ToppingInfo::kTruffle);
    if (PlayerProfile::getInstance()->hasTopping(truffle.keyName)) return true;
    // No pass season runs yet, so no season can grant the truffle.
    return false;
}
