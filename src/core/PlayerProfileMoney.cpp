// Profile keys of the player's money and day, the kitchen equipment in use and its upkeep, the owned
// upgrades and toppings, the garden's plants and flower, and the story characters' relationship points.
#include "core/PlayerProfile.h"
#include "engine/base/SaturatingAdd.h"

namespace playerprofilemoney_keys {
using profile_keys::BoolKey;
using profile_keys::IntKey;
using profile_keys::Storage;
using profile_keys::TextKey;
using profile_keys::UIntKey;

// Money is the one group marked Protected; the other keys here are Active or Chosen. Changing the
// mark changes which storage the value is looked for in, so amounts already saved could seem lost.
constexpr IntKey kFunds{"funds", 0, Storage::Protected};
// An unset entry reads as the starting gems, so a new profile has them without a first write.
constexpr IntKey kGems{"gems", PlayerProfile::kStartingGems, Storage::Protected};
// Days count from 1. That leaves 0 free for the upkeep and watering days below, where it can mean
// that nothing has happened yet.
constexpr UIntKey kDay{"day", 1, Storage::Active};

// The Chosen keys are the ones whose setters take a WriteMode: the equipment in use, the upgrades
// and the owned toppings.
constexpr UIntKey kCurrentCutter{"current_cutter", 0, Storage::Chosen};
constexpr UIntKey kCurrentTrashcan{"current_trashcan", 0, Storage::Chosen};
constexpr UIntKey kCurrentToppingBin{"current_toppingbin", 0, Storage::Chosen};
constexpr UIntKey kCurrentDoughBin{"current_doughbin", 0, Storage::Chosen};
constexpr UIntKey kCurrentPrepTable{"current_preptable", 0, Storage::Chosen};
constexpr UIntKey kCurrentZuzuzBoard{"current_pizzaboard", 0, Storage::Chosen};
constexpr UIntKey kCurrentCuttingTable{"current_cuttingtable", 0, Storage::Chosen};
constexpr UIntKey kCurrentBoxingTable{"current_boxingtable", 0, Storage::Chosen};
// The first warmer of the catalogue, so an old profile without the key still shows one.
constexpr UIntKey kCurrentZuzuzWarmer{"current_pizzawarmer", 402, Storage::Chosen};

// Holds the day of the last repair, not a count. The fallback 0 lies before the first day, so on
// day 5 an unset entry gives a gap of 5 - 0 = 5 days.
constexpr UIntKey kLastOvenRepair{"last_oven_repair", 0, Storage::Active};
constexpr UIntKey kLastWarmerRepair{"last_warmer_repair", 0, Storage::Active};
constexpr UIntKey kLastBugsprayUse{"last_bugspray_use", 0, Storage::Active};
constexpr UIntKey kLocksRepairs{"locks_repairs", 0, Storage::Active};
constexpr UIntKey kBreakinsNumber{"breakins_number", 0, Storage::Active};
constexpr BoolKey kZuzuzWarmerUsed{"zuzuz_warmer_used", false, Storage::Active};

// From here on many keys stand for a whole family: the name passed to readKey or writeKey picks
// the entry. Getter and setter must be given the same spelling of the name.
constexpr BoolKey kUpgrade{"ZUZUZ_UPGRADE_", false, Storage::Chosen};
constexpr BoolKey kTopping{"ZUZUZ_TOPPING_", false, Storage::Chosen};
// True by default, so a topping the player has not switched off counts as active. This says
// nothing about owning it, which is kTopping and false by default.
constexpr BoolKey kToppingActive{"ZUZUZ_TOPPING_ACTIVE_", true, Storage::Active};
// Toppings without a stored place all read 100, so they tie with each other and come after those
// given a smaller number, if sorted upwards.
constexpr IntKey kToppingOrder{"ZUZUZ_TOPPING_ORDER_", 100, Storage::Active};
constexpr UIntKey kToppingAmount{"ZUZUZ_TOPPING_AMOUNT_", 0, Storage::Active};
constexpr BoolKey kToppingCanUnlock{"ZUZUZ_TOPPING_CAN_UNLOCK_", false, Storage::Active};

constexpr BoolKey kPlantReceived{"ZUZUZ_PLANT_HAS_RECEIVED_", false, Storage::Active};
constexpr UIntKey kPlantState{"ZUZUZ_PLANT_STATE_", 0, Storage::Active};
constexpr BoolKey kPlantWithered{"ZUZUZ_PLANT_WITHERED_", false, Storage::Active};
constexpr UIntKey kPlantLastWateredDay{"ZUZUZ_PLANT_LAST_WATERED_DAY_", 0, Storage::Active};
constexpr BoolKey kPlantTutorialSeen{"ZUZUZ_PLANT_HAS_SEEN_TUTORIAL_", false, Storage::Active};
constexpr UIntKey kPlantHarvestCount{"ZUZUZ_PLANT_HARVEST_COUNT_", 0, Storage::Active};
constexpr BoolKey kVaseActive{"vase_active", false, Storage::Active};
// No flower is the word "NONE", not an empty text, so code that tests for a flower has to compare
// with that word.
constexpr TextKey kFlowerCurrentType{"FLOWER_CURRENT_TYPE", "NONE", Storage::Active};

constexpr IntKey kRelationshipPoints{"RELATIONSHIP_POINT_", 0, Storage::Active};
}  // namespace playerprofilemoney_keys

namespace pk_money = playerprofilemoney_keys;

// ---- money and day ----------------------------------------------------------------------------------------

int32_t PlayerProfile::getFunds() const { return readKey(pk_money::kFunds); }
// Gives the same value as getFunds. The reading that goes another way is getSavedFunds, which uses
// readSavedKey.
int32_t PlayerProfile::getStoredFunds() const { return getFunds(); }
// Reads through readSavedKey instead of readKey, so do not take it as equal to getFunds after a
// change.
int32_t PlayerProfile::getSavedFunds() const { return readSavedKey(pk_money::kFunds); }
// Replaces the whole amount, with no lower or upper limit of its own. To change the balance by a
// difference use addFunds.
void PlayerProfile::setFunds(int32_t funds) { writeKey(pk_money::kFunds, funds); }
// Reads, adds and writes back. The saturating sum stops at the end of the 32-bit range: 2147483600
// + 100 stays at 2147483647 instead of turning negative. A negative amount takes money away, and
// 30 with -50 would store -20, so check the balance before spending.
void PlayerProfile::addFunds(int32_t amount) { setFunds(engine::saturatingAdd(getFunds(), amount)); }
void PlayerProfile::addFundsPermanently(int32_t amount) {
    // Does not go through setFunds. addPermanently works with the plain key text, so the key's
    // fallback has to be handed over too, to keep an unset entry meaning the same as in getFunds.
    addPermanently(pk_money::kFunds.text(), amount, pk_money::kFunds.fallback);
}

int32_t PlayerProfile::getGems() const { return readKey(pk_money::kGems); }
int32_t PlayerProfile::getStoredGems() const { return getGems(); }
int32_t PlayerProfile::getSavedGems() const { return readSavedKey(pk_money::kGems); }
void PlayerProfile::setGems(int32_t gems) { writeKey(pk_money::kGems, gems); }
// Same steps as addFunds. On a profile with no stored gems the sum begins at kStartingGems, so a
// first gift of 5 stores kStartingGems + 5.
void PlayerProfile::addGems(int32_t amount) { setGems(engine::saturatingAdd(getGems(), amount)); }
void PlayerProfile::addGemsPermanently(int32_t amount) {
    // The fallback matters more here than for funds, since it is the starting gems: with 0 in its
    // place an unset entry would count as no gems at all.
    addPermanently(pk_money::kGems.text(), amount, pk_money::kGems.fallback);
}

uint32_t PlayerProfile::getDay() const { return readKey(pk_money::kDay); }
uint32_t PlayerProfile::getSavedDay() const { return readSavedKey(pk_money::kDay); }
// Sets the day outright; moving on by one day is up to the caller. Repair, bugspray and watering
// days are not adjusted, so setting an earlier day can put them in the future.
void PlayerProfile::setDay(uint32_t day) { writeKey(pk_money::kDay, day); }

// ---- kitchen equipment in use -----------------------------------------------------------------------------

uint32_t PlayerProfile::getCurrentCutter() const { return readKey(pk_money::kCurrentCutter); }
void PlayerProfile::setCurrentCutter(uint32_t id, WriteMode writeMode) {
    // This key has no name or number to fill in. The empty part is there only to reach the
    // writeMode argument behind it, and the other equipment setters do the same.
    writeKey(pk_money::kCurrentCutter, id, "", writeMode);
}
void PlayerProfile::setCurrentTrashcan(uint32_t id, WriteMode writeMode) {
    writeKey(pk_money::kCurrentTrashcan, id, "", writeMode);
}
void PlayerProfile::setCurrentToppingBin(uint32_t id, WriteMode writeMode) {
    writeKey(pk_money::kCurrentToppingBin, id, "", writeMode);
}
uint32_t PlayerProfile::getCurrentDoughBin() const { return readKey(pk_money::kCurrentDoughBin); }
void PlayerProfile::setCurrentDoughBin(uint32_t id, WriteMode writeMode) {
    writeKey(pk_money::kCurrentDoughBin, id, "", writeMode);
}
void PlayerProfile::setCurrentPrepTable(uint32_t id, WriteMode writeMode) {
    writeKey(pk_money::kCurrentPrepTable, id, "", writeMode);
}
uint32_t PlayerProfile::getCurrentZuzuzBoard() const { return readKey(pk_money::kCurrentZuzuzBoard); }
// Stores the id without checking that it exists or is owned. The same goes for the other equipment
// setters.
void PlayerProfile::setCurrentZuzuzBoard(uint32_t id, WriteMode writeMode) {
    writeKey(pk_money::kCurrentZuzuzBoard, id, "", writeMode);
}
void PlayerProfile::setCurrentCuttingTable(uint32_t id, WriteMode writeMode) {
    writeKey(pk_money::kCurrentCuttingTable, id, "", writeMode);
}
void PlayerProfile::setCurrentBoxingTable(uint32_t id, WriteMode writeMode) {
    writeKey(pk_money::kCurrentBoxingTable, id, "", writeMode);
}
// An unset warmer reads as 402, not as 0 like the rest of the equipment, so 0 cannot be used here
// as a test for nothing chosen.
uint32_t PlayerProfile::getCurrentZuzuzWarmer() const { return readKey(pk_money::kCurrentZuzuzWarmer); }
void PlayerProfile::setCurrentZuzuzWarmer(uint32_t id, WriteMode writeMode) {
    writeKey(pk_money::kCurrentZuzuzWarmer, id, "", writeMode);
}

// ---- upkeep -----------------------------------------------------------------------------------------------

uint32_t PlayerProfile::getLastOvenRepair() const { return readKey(pk_money::kLastOvenRepair); }
// Expects the current day from the caller, as it does not read getDay itself. The warmer and
// bugspray setters work in the same way.
void PlayerProfile::setLastOvenRepair(uint32_t day) { writeKey(pk_money::kLastOvenRepair, day); }
uint32_t PlayerProfile::getLastWarmerRepair() const { return readKey(pk_money::kLastWarmerRepair); }
void PlayerProfile::setLastWarmerRepair(uint32_t day) { writeKey(pk_money::kLastWarmerRepair, day); }
void PlayerProfile::setLastBugsprayUse(uint32_t day) { writeKey(pk_money::kLastBugsprayUse, day); }
uint32_t PlayerProfile::getLastBugsprayUse() const { return readKey(pk_money::kLastBugsprayUse); }
uint32_t PlayerProfile::getLocksRepairs() const { return readKey(pk_money::kLocksRepairs); }
// Reads the count and writes it back one higher; an unset count reads 0, so the first call stores
// 1. Each call counts, so make it once for each repair.
void PlayerProfile::incrementLocksRepairs() { writeKey(pk_money::kLocksRepairs, readKey(pk_money::kLocksRepairs) + 1); }
void PlayerProfile::incrementBreakinsNumber() {
    // Same pattern as the lock repairs but a separate count: a break-in does not change the number
    // of repairs, nor the other way round.
    writeKey(pk_money::kBreakinsNumber, readKey(pk_money::kBreakinsNumber) + 1);
}
bool PlayerProfile::isZuzuzWarmerUsed() const { return readKey(pk_money::kZuzuzWarmerUsed); }
void PlayerProfile::setZuzuzWarmerUsed(bool used) { writeKey(pk_money::kZuzuzWarmerUsed, used); }

// ---- upgrades and toppings --------------------------------------------------------------------------------

bool PlayerProfile::hasUpgrade(const std::string& upgradeName) const {
    // With no active storage the answer is false at once and the key is not read.
    return active_ && readKey(pk_money::kUpgrade, upgradeName);
}
// Can also take an upgrade away, since owned may be false; the shop items' unlock methods can only
// store true.
void PlayerProfile::setHasUpgrade(const std::string& upgradeName, bool owned, WriteMode writeMode) {
    writeKey(pk_money::kUpgrade, owned, upgradeName, writeMode);
}

bool PlayerProfile::hasTopping(const std::string& toppingName) const {
    return readKey(pk_money::kTopping, toppingName);
}
// Changes ownership alone. The active mark, the order, the amount and the permission to unlock are
// separate entries under the same topping name and stay as they were.
void PlayerProfile::setHasTopping(const std::string& toppingName, bool owned, WriteMode writeMode) {
    writeKey(pk_money::kTopping, owned, toppingName, writeMode);
}
// Can be true for a topping that is not owned, because the fallback is true. Ask hasTopping as
// well when only owned ones should count.
bool PlayerProfile::isToppingActive(const std::string& toppingName) const {
    return readKey(pk_money::kToppingActive, toppingName);
}
void PlayerProfile::setToppingActive(const std::string& toppingName, bool active) {
    writeKey(pk_money::kToppingActive, active, toppingName);
}
int32_t PlayerProfile::getToppingOrder(const std::string& toppingName) const {
    return readKey(pk_money::kToppingOrder, toppingName);
}
// Other toppings are not renumbered, so two can end up with the same place unless the caller
// writes a full new order.
void PlayerProfile::setToppingOrder(const std::string& toppingName, int32_t order) {
    writeKey(pk_money::kToppingOrder, order, toppingName);
}
// Replaces the amount, so a caller using up or adding stock has to pass the new total.
void PlayerProfile::setToppingAmount(const std::string& toppingName, uint32_t amount) {
    writeKey(pk_money::kToppingAmount, amount, toppingName);
}
bool PlayerProfile::canUnlockTopping(const std::string& toppingName) const {
    return readKey(pk_money::kToppingCanUnlock, toppingName);
}
// Marks that the topping may be unlocked, which is not the same as owning it: hasTopping stays
// false until setHasTopping is called.
void PlayerProfile::setCanUnlockTopping(const std::string& toppingName, bool canUnlock) {
    writeKey(pk_money::kToppingCanUnlock, canUnlock, toppingName);
}

// ---- garden plants and the flower vase ----------------------------------------------------------------------

bool PlayerProfile::isPlantReceived(const std::string& plantName) const {
    return readKey(pk_money::kPlantReceived, plantName);
}
// A plant is spread over six entries under its name: received, state, withered, last watered day,
// tutorial and harvest count. Each setter writes one of them, so a plant that starts afresh needs
// the others reset by the caller.
void PlayerProfile::setPlantReceived(const std::string& plantName, bool received) {
    writeKey(pk_money::kPlantReceived, received, plantName);
}
uint32_t PlayerProfile::getPlantState(const std::string& plantName) const {
    return readKey(pk_money::kPlantState, plantName);
}
// The state is a plain number that is not checked here. It is also independent of the withered
// mark, so a change that concerns both needs two calls.
void PlayerProfile::setPlantState(const std::string& plantName, uint32_t state) {
    writeKey(pk_money::kPlantState, state, plantName);
}
bool PlayerProfile::isPlantWithered(const std::string& plantName) const {
    return readKey(pk_money::kPlantWithered, plantName);
}
void PlayerProfile::setPlantWithered(const std::string& plantName, bool withered) {
    writeKey(pk_money::kPlantWithered, withered, plantName);
}
// Returns 0 for a plant with no stored watering. As days begin at 1, that differs from a plant
// watered on the first day.
uint32_t PlayerProfile::getPlantLastWateredDay(const std::string& plantName) const {
    return readKey(pk_money::kPlantLastWateredDay, plantName);
}
// Does not clear the withered mark; reviving a plant takes a call to setPlantWithered too.
void PlayerProfile::setPlantLastWateredDay(const std::string& plantName, uint32_t day) {
    writeKey(pk_money::kPlantLastWateredDay, day, plantName);
}
bool PlayerProfile::isPlantTutorialSeen(const std::string& plantName) const {
    return readKey(pk_money::kPlantTutorialSeen, plantName);
}
void PlayerProfile::setPlantTutorialSeen(const std::string& plantName, bool seen) {
    writeKey(pk_money::kPlantTutorialSeen, seen, plantName);
}
uint32_t PlayerProfile::getPlantHarvestCount(const std::string& plantName) const {
    return readKey(pk_money::kPlantHarvestCount, plantName);
}
// Takes the new total, unlike incrementLocksRepairs, which adds by itself. After a harvest the
// caller passes getPlantHarvestCount plus one.
void PlayerProfile::setPlantHarvestCount(const std::string& plantName, uint32_t count) {
    writeKey(pk_money::kPlantHarvestCount, count, plantName);
}
bool PlayerProfile::isVaseActive() const { return readKey(pk_money::kVaseActive); }
// Leaves the flower type alone, so a vase switched off and on again still has the flower it had
// before.
void PlayerProfile::setVaseActive(bool active) { writeKey(pk_money::kVaseActive, active); }
std::string PlayerProfile::getFlowerCurrentType() const { return readKey(pk_money::kFlowerCurrentType); }
// Stores the text as it comes. To empty the vase pass "NONE", so that it reads the same as a
// profile in which no flower was ever stored.
void PlayerProfile::setFlowerCurrentType(const std::string& flowerType) {
    writeKey(pk_money::kFlowerCurrentType, flowerType);
}

// ---- relationship -------------------------------------------------------------------------------------------

int32_t PlayerProfile::getRelationshipPoints(const std::string& characterName) const {
    return readKey(pk_money::kRelationshipPoints, characterName);
}
// Replaces the points and sets no limits. They are signed, so a relationship can be stored below
// zero; adding to them means reading getRelationshipPoints first, with 0 for a character not
// stored yet.
void PlayerProfile::setRelationshipPoints(const std::string& characterName, int32_t points) {
    writeKey(pk_money::kRelationshipPoints, points, characterName);
}
