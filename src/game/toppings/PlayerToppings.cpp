#include "game/toppings/PlayerToppings.h"

#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "core/ToppingInfo.h"
#include "engine/base/NumberParsing.h"
#include "game/achievements/AchievementSystem.h"
#include "game/GameManager.h"
#include "game/seasons/SeasonCalendar.h"
#include "game/seasons/ZuzuzPassManager.h"
#include "game/ToppingStock.h"
#include "game/upgrades/PlayerUpgrades.h"

namespace player_toppings_detail {

// Profile flags that tell a garden topping was harvested at least once.
const char* harvestFlag(int32_t id) {
    switch (id) {
    case ToppingInfo::kGarlic: return "HAS_HARVESTED_GARLIC";
    case ToppingInfo::kSlicedTomato: return "HAS_HARVESTED_SLICED_TOMATO";
    case ToppingInfo::kJalapeno: return "HAS_HARVESTED_JALAPENO";
    case ToppingInfo::kAvocado: return "HAS_HARVESTED_AVOCADO";
    default: return nullptr;
    }
}

// Whether the lookup of `id` found a row of the catalogue, not the "none" record every unknown id answers.
bool isListed(const ToppingInfo& found, int32_t id) {
    if (found.id != id) return false;
    return id != ToppingInfo::kNoTopping || !found.keyName.empty() || !found.code.empty();
}

constexpr const char* kStackedCounter = "StackedCounter";
constexpr const char* kToppingsStat = "toppings_unlocked";

// Stores the topping's code in the slot; a topping the catalogue does not know is not stored.
void storeSauce(const GameManager& catalogue, PlayerProfile& profile, int32_t slot, int32_t toppingId) {
    const ToppingInfo topping = catalogue.getToppingById(toppingId);
    // The fall-back record for an unknown id has no code; storing its empty text would wipe the slot.
    if (topping.id == toppingId && !topping.code.empty()) profile.setSauceSlotCode(slot, topping.code);
}

}  // namespace player_toppings_detail

// ---- ownership and availability ----------------------------------------------------------------------------

bool PlayerToppings::isUnlocked(const std::string& keyName) const {
    const bool switchedOn = profile_.isToppingActive(keyName);
    if (profile_.hasTopping(keyName)) return switchedOn;
    return profile_.isUnlockAll() && switchedOn;
}

bool PlayerToppings::isUnlockedById(int32_t id) const {
    const ToppingInfo topping = catalogue_.getToppingById(id);
    return player_toppings_detail::isListed(topping, id) && isUnlocked(topping.keyName);
}

bool PlayerToppings::isOwned(int32_t id) const {
    if (id == ToppingInfo::kNoTopping || id == ToppingInfo::kSauceGroup) return true;
    return isUnlockedById(id);
}

bool PlayerToppings::isAvailable(int32_t id) const {
    if (id == ToppingInfo::kNoTopping || id == ToppingInfo::kSauceGroup) return true;
    // The summer event's avocado is there all summer, whatever the stock.
    if (id == ToppingInfo::kAvocado && SeasonCalendar(*RemoteConfig::getInstance()).isSummer23Active() &&
        profile_.hasSummer23ReceivedAvocado())
        return true;
    const ToppingInfo topping = catalogue_.getToppingById(id);
    if (topping.gardenStock) {
        if (ToppingStock::amount(profile_, id) > 0) return true;
        if (topping.freshProduce && topping.stockLimited)
            return profile_.isChapter4GardenGarlicTutorialDone() && isUnlockedById(id);
    }
    if (topping.id == ToppingInfo::kNoTopping) return false;
    return isUnlocked(topping.keyName);
}

bool PlayerToppings::hasEverHad(int32_t id) const {
    if (isAvailable(id)) return true;
    // Garden toppings count once harvested, even with the stock used up.
    if (const char* flag = player_toppings_detail::harvestFlag(id)) return profile_.getBool(flag, false);
    if (id == ToppingInfo::kTruffle)
        return ZuzuzPassManager::getInstance()->canBulkPurchaseTopping(ToppingInfo::kTruffle);
    return false;
}

// ---- unlocking ---------------------------------------------------------------------------------------------

int32_t PlayerToppings::countOwned() const {
    // Toppings whose unlock tier reaches this are never counted as owned.
    constexpr int32_t kUncountedTier = 99;
    int32_t count = 0;
    for (const ToppingInfo& topping : catalogue_.getToppingList()) {
        if (topping.id == ToppingInfo::kCheese || topping.id == ToppingInfo::kWheatDough ||
            topping.id == ToppingInfo::kDough)
            continue;
        if (topping.hasGroup(ToppingInfo::kSauceGroup)) continue;
        if (topping.unlockTier >= kUncountedTier) continue;
        if (hasEverHad(topping.id)) ++count;
    }
    return count;
}

void PlayerToppings::unlock(int32_t id) const {
    const ToppingInfo topping = catalogue_.getToppingById(id);
    if (!player_toppings_detail::isListed(topping, id) || isUnlockedById(id)) return;
    profile_.setHasTopping(topping.keyName, true, WriteMode::Active);
    profile_.setLastToppingBought(id);
    profile_.setLastToppingBoughtDay(static_cast<int32_t>(profile_.getDay()));
    // Buying chicken brings the stacked counter along.
    const PlayerUpgrades upgrades(*CSVManager::getInstance(), profile_);
    if (id == ToppingInfo::kChicken && !upgrades.has(player_toppings_detail::kStackedCounter))
        upgrades.buy(WriteMode::Active, player_toppings_detail::kStackedCounter);
    applyStoryStep(id);
    // Last, once the topping and the story step are stored, so the count includes this topping.
    AchievementSystem::getInstance()->setStat(countOwned(), false, player_toppings_detail::kToppingsStat);
}

void PlayerToppings::applyStoryStep(int32_t id) const {
    const uint32_t chapter2 = profile_.getChapter2Progress();
    const uint32_t chapter3 = profile_.getChapter3Progress();
    auto chapter2In = [chapter2](uint32_t a, uint32_t b) { return chapter2 == a || chapter2 == b; };
    auto chapter3In = [chapter3](uint32_t a, uint32_t b) { return chapter3 == a || chapter3 == b; };
    switch (id) {
    case 1: setSauceSlot(2, ToppingInfo::kPestoSauce); break;
    case 4:
    case 5:
    case 6:
    case 7:
    case 8: {
        bool allBasics = true;
        for (int32_t basic = 3; basic <= 8; ++basic) allBasics = allBasics && isUnlockedById(basic);
        if (chapter2In(2, 3) && allBasics) profile_.setChapter2Progress(4);
        break;
    }
    case 9:
    case 12:
        if (isUnlockedById(12) && isUnlockedById(9) && chapter2In(13, 14)) profile_.setChapter2Progress(15);
        break;
    case 10:
        if (chapter2In(21, 22)) profile_.setChapter2Progress(23);
        break;
    case 11:
        if (chapter2In(5, 6)) profile_.setChapter2Progress(7);
        break;
    case 13:
        if (chapter2In(9, 10)) profile_.setChapter2Progress(11);
        break;
    case 15:
        if (chapter3In(6, 7)) profile_.setChapter3Progress(8);
        break;
    case 16:
        if (chapter3In(17, 13)) profile_.setChapter3Progress(14);
        break;
    case 17:
        if (chapter3In(15, 13)) profile_.setChapter3Progress(16);
        break;
    case ToppingInfo::kWheatDough:
        if (chapter2In(17, 18)) profile_.setChapter2Progress(19);
        break;
    default: break;
    }
}

// ---- skins and sauce slots ---------------------------------------------------------------------------------

int32_t PlayerToppings::itemSkinId(int32_t toppingId) const {
    return profile_.getToppingSkinId(catalogue_.getToppingById(toppingId).code);
}

void PlayerToppings::setItemSkinId(int32_t toppingId, int32_t skinId, WriteMode writeMode) const {
    profile_.setToppingSkinId(catalogue_.getToppingById(toppingId).code, skinId, writeMode);
}

int32_t PlayerToppings::sauceSlot(int32_t slot) const {
    const std::string stored = profile_.getSauceSlotText(slot);
    const int32_t byCode = catalogue_.getToppingByCode(stored).id;
    if (byCode != ToppingInfo::kNoTopping) return byCode;

    // Older profiles stored the topping id itself. Anything that is neither a known code nor a number
    // means no sauce; a number that is not a sauce falls back to the second sauce, as old versions did.
    int32_t sauce = ToppingInfo::kNoTopping;
    int32_t oldId = 0;
    if (engine::parseIntegerStrict(stored, oldId)) {
        sauce = oldId;
        if (oldId != ToppingInfo::kNoTopping && !catalogue_.getToppingById(oldId).hasGroup(ToppingInfo::kSauceGroup))
            sauce = ToppingInfo::kPestoSauce;
    }
    player_toppings_detail::storeSauce(catalogue_, profile_, slot, sauce);
    return sauce;
}

void PlayerToppings::setSauceSlot(int32_t slot, int32_t toppingId) const {
    player_toppings_detail::storeSauce(catalogue_, profile_, slot, toppingId);
}
