#include "events/ZuzuzPassManager.h"

#include "core/PlayerProfile.h"
#include "game/GameManager.h"

// stand-in: the events work's test of the "truffle01" season against the remote configuration.
bool ZuzuzPassManager::isTruffleSeasonActive() const { return false; }

bool ZuzuzPassManager::canBulkPurchaseTopping(int32_t /*toppingId*/) const {
    const ToppingInfo truffle = GameManager::getInstance()->getToppingById(ToppingInfo::kTruffle);
    if (PlayerProfile::getInstance()->hasTopping(truffle.keyName)) return true;
    // stand-in: the events work asks the running pass season whether it grants the truffle.
    return false;
}
