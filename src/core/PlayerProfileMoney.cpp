// Profile keys of the player's money and day, the owned toppings and the kitchen equipment in use.
#include "core/PlayerProfile.h"

namespace playerprofilemoney_detail {
int32_t clampedSum(int32_t value, int32_t amount) {
    int64_t sum = int64_t(value) + amount;
    if (sum > INT32_MAX) return INT32_MAX;
    if (sum < INT32_MIN) return INT32_MIN;
    return int32_t(sum);
}
}  // namespace playerprofilemoney_detail

int32_t PlayerProfile::getFunds() const { return active_ ? active_->getLong("funds", 0) : 0; }
int32_t PlayerProfile::getStoredFunds() const { return getFunds(); }
int32_t PlayerProfile::getSavedFunds() const { return main_ ? main_->getLong("funds", 0) : 0; }

void PlayerProfile::setFunds(int32_t funds) {
    writeActive([&](velmora::KeyValueStorage& storage) { storage.setLong("funds", funds, true); });
}

void PlayerProfile::addFunds(int32_t amount) { setFunds(playerprofilemoney_detail::clampedSum(getFunds(), amount)); }

void PlayerProfile::addFundsPermanently(int32_t amount) { addPermanently("funds", amount, 0); }

int32_t PlayerProfile::getGems() const { return active_ ? active_->getLong("gems", kStartingGems) : kStartingGems; }
int32_t PlayerProfile::getStoredGems() const { return getGems(); }
int32_t PlayerProfile::getSavedGems() const { return main_ ? main_->getLong("gems", kStartingGems) : kStartingGems; }

void PlayerProfile::setGems(int32_t gems) {
    writeActive([&](velmora::KeyValueStorage& storage) { storage.setLong("gems", gems, true); });
}

void PlayerProfile::addGems(int32_t amount) { setGems(playerprofilemoney_detail::clampedSum(getGems(), amount)); }

void PlayerProfile::addGemsPermanently(int32_t amount) { addPermanently("gems", amount, kStartingGems); }

uint32_t PlayerProfile::getDay() const { return active_ ? uint32_t(active_->getLong("day", 1)) : 1; }
uint32_t PlayerProfile::getSavedDay() const { return main_ ? uint32_t(main_->getLong("day", 1)) : 1; }

void PlayerProfile::setDay(uint32_t day) {
    writeActive([&](velmora::KeyValueStorage& storage) { storage.setUInt("day", day); });
}

bool PlayerProfile::hasTopping(const std::string& toppingName) const {
    return getBool("ZUZUZ_TOPPING_" + toppingName, false);
}

void PlayerProfile::setHasTopping(const std::string& toppingName, bool owned, int writeMode) {
    writeChosen(writeMode, [&](velmora::KeyValueStorage& storage) { storage.setBool("ZUZUZ_TOPPING_" + toppingName, owned); });
}

void PlayerProfile::setCurrentCutter(uint32_t id, int writeMode) {
    writeChosen(writeMode, [&](velmora::KeyValueStorage& storage) { storage.setUInt("current_cutter", id); });
}

void PlayerProfile::setCurrentTrashcan(uint32_t id, int writeMode) {
    writeChosen(writeMode, [&](velmora::KeyValueStorage& storage) { storage.setUInt("current_trashcan", id); });
}

void PlayerProfile::setCurrentToppingBin(uint32_t id, int writeMode) {
    writeChosen(writeMode, [&](velmora::KeyValueStorage& storage) { storage.setUInt("current_toppingbin", id); });
}

void PlayerProfile::setCurrentDoughBin(uint32_t id, int writeMode) {
    writeChosen(writeMode, [&](velmora::KeyValueStorage& storage) { storage.setUInt("current_doughbin", id); });
}

void PlayerProfile::setCurrentPrepTable(uint32_t id, int writeMode) {
    writeChosen(writeMode, [&](velmora::KeyValueStorage& storage) { storage.setUInt("current_preptable", id); });
}

void PlayerProfile::setCurrentZuzuzBoard(uint32_t id, int writeMode) {
    writeChosen(writeMode, [&](velmora::KeyValueStorage& storage) { storage.setUInt("current_pizzaboard", id); });
}

void PlayerProfile::setCurrentCuttingTable(uint32_t id, int writeMode) {
    writeChosen(writeMode, [&](velmora::KeyValueStorage& storage) { storage.setUInt("current_cuttingtable", id); });
}

void PlayerProfile::setCurrentBoxingTable(uint32_t id, int writeMode) {
    writeChosen(writeMode, [&](velmora::KeyValueStorage& storage) { storage.setUInt("current_boxingtable", id); });
}
