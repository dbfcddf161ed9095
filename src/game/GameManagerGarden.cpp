// The garden's share of the game-state manager: the counted stock of limited toppings with its listeners,
// the owned-toppings and owned-upgrades counts, the garden stores as the night shop reads them, the beds'
// attention test and the gadgets' rows. The beds' growth is in GameManagerGardenGrowth.cpp, the draws of
// the shops and the gadgets' state in GameManagerGardenShop.cpp.
#include <algorithm>

#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "game/GameManager.h"

namespace gamemanager_garden_detail {

// The name a limited topping's stock is kept under ("ZUZUZ_TOPPING_AMOUNT_" + name); empty for the others.
const char* stockName(int32_t toppingId) {
    switch (toppingId) {
    case 0: return "tomato_sauce";
    case 1: return "pesto_sauce";
    case 6: return "olive";
    case 7: return "onion";
    case 8: return "pepper";
    case 13: return "basil";
    case 14: return "eggplant";
    case 18: return "garlic";
    case 19: return "sliced_tomato";
    case 20: return "jalapeno";
    case 25: return "avocado";
    case 26: return "truffle";
    case 27: return "figs";
    case 28: return "zucchini";
    case 29: return "artichoke";
    default: return "";
    }
}

constexpr const char* kStockKeyPrefix = "ZUZUZ_TOPPING_AMOUNT_";
constexpr const char* kMissingGadget = "notItem";
// Toppings whose unlock tier reaches this are never counted as owned.
constexpr int32_t kUncountedTier = 99;

}  // namespace gamemanager_garden_detail

// ---- limited stock -----------------------------------------------------------------------------------------

int32_t GameManager::getToppingAmount(int32_t toppingId) const {
    const std::string key =
        std::string(gamemanager_garden_detail::kStockKeyPrefix) + gamemanager_garden_detail::stockName(toppingId);
    return PlayerProfile::getInstance()->getLong(key, 0);
}

void GameManager::setToppingAmount(int32_t toppingId, int32_t amount) {
    const std::string name = gamemanager_garden_detail::stockName(toppingId);
    if (name.empty()) {
        engine::log("Useless call");
        return;
    }
    // The stock is kept unsigned: a negative amount would come back as a huge stock, so it is kept as none.
    if (amount < 0) {
        engine::log("Negative stock %d for topping %d kept as 0", amount, toppingId);
        amount = 0;
    }
    PlayerProfile::getInstance()->setToppingAmount(name, static_cast<uint32_t>(amount));
    // Told from a copy of the list, so a listener may add or remove listeners (itself included) while it is
    // told: every listener still listed when its turn comes is told once, one removed before its turn is not
    // told, and one added meanwhile waits for the next change.
    const std::vector<ToppingAmountListener*> listeners = toppingAmountListeners_;
    for (ToppingAmountListener* listener : listeners) {
        const auto& live = toppingAmountListeners_;
        if (std::find(live.begin(), live.end(), listener) != live.end()) listener->onToppingAmountChanged(toppingId);
    }
}

void GameManager::addToppingAmountListener(ToppingAmountListener* listener) {
    if (listener) toppingAmountListeners_.push_back(listener);
}

void GameManager::removeToppingAmountListener(ToppingAmountListener* listener) {
    auto& list = toppingAmountListeners_;
    list.erase(std::remove(list.begin(), list.end(), listener), list.end());
}

// ---- owned counts ------------------------------------------------------------------------------------------

int32_t GameManager::countOwnedToppings() const {
    int32_t count = 0;
    for (const auto& entry : toppingsById_) {
        const ToppingInfo& topping = *entry.second;
        if (topping.id == ToppingInfo::kCheese || topping.id == ToppingInfo::kWheatDough ||
            topping.id == ToppingInfo::kDough)
            continue;
        if (topping.hasGroup(ToppingInfo::kSauceGroup)) continue;
        if (topping.unlockTier >= gamemanager_garden_detail::kUncountedTier) continue;
        if (hasEverHadTopping(topping.id)) ++count;
    }
    return count;
}

int32_t GameManager::countOwnedUpgrades() const {
    const std::vector<UpgradeInfo> upgrades = CSVManager::getInstance()->getUpgrades();
    if (PlayerProfile::getInstance()->isUnlockAll()) return static_cast<int32_t>(upgrades.size());
    auto owned = [this](const UpgradeInfo& upgrade) { return hasUpgrade(upgrade.name); };
    return static_cast<int32_t>(std::count_if(upgrades.begin(), upgrades.end(), owned));
}

// ---- stores, beds and gadgets ------------------------------------------------------------------------------

namespace gamemanager_garden_detail {

using Stock = PlayerProfile::GardenStoreStock;

// A store without a stock it can show draws one first, and the draw is saved at once.
Stock shownStock(GameManager& manager, bool (PlayerProfile::*stocked)() const, void (GameManager::*draw)(),
                 Stock (PlayerProfile::*stored)() const) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    if (!(profile->*stocked)()) {
        (manager.*draw)();
        profile->save();
    }
    return (profile->*stored)();
}

}  // namespace gamemanager_garden_detail

PlayerProfile::GardenStoreStock GameManager::getGardenStoreInventory() {
    return gamemanager_garden_detail::shownStock(*this, &PlayerProfile::hasGardenStoreStock,
                                                 &GameManager::refreshGardenStore,
                                                 &PlayerProfile::getGardenStoreInventory);
}

PlayerProfile::GardenStoreStock GameManager::getGardenRegularStoreInventory() {
    return gamemanager_garden_detail::shownStock(*this, &PlayerProfile::hasGardenRegularStoreStock,
                                                 &GameManager::refreshGardenRegularStore,
                                                 &PlayerProfile::getGardenRegularStoreInventory);
}

// A bed (0-3, or -1 for any) needs attention when a planted slot of it is neither growing (1) nor healthy (5);
// read from the stored beds.
bool GameManager::gardenBedNeedsAttention(int bed) const {
    if (bed < -1 || bed >= GardenBeds::kBeds) return false;
    const GardenBeds garden = PlayerProfile::getInstance()->loadCounterGarden();
    for (size_t i = 0; i < garden.slots.size(); ++i) {
        if (bed != -1 && static_cast<int>(i) / GardenBeds::kSlotsPerBed != bed) continue;
        const GardenPlant& plant = garden.slots[i];
        if (plant.seedType != -1 && plant.plantState != 1 && plant.plantState != 5) return true;
    }
    return false;
}

DrPriceItem GameManager::getDrPriceItem(const std::string& name) const {
    for (const DrPriceItem& item : CSVManager::getInstance()->getDrPriceItems())
        if (item.name == name) return item;
    DrPriceItem missing;
    missing.name = gamemanager_garden_detail::kMissingGadget;
    return missing;
}
