// Profile keys of the owned, switched-on and current shop items.
#include "core/PlayerProfile.h"

namespace playerprofileitems_detail {
// Joins prefix and decimal id, so id 7 gives the prefix followed by "7". The is and set methods
// both build their keys here, which keeps them on the same entry. The id is not checked against a
// catalogue.
std::string itemKey(const char* prefix, int id) { return prefix + std::to_string(id); }
}  // namespace playerprofileitems_detail

// An id with nothing stored reads as locked. The other unlocked and activated queries below use
// the same false fallback.
bool PlayerProfile::isFloorUnlocked(int id) const {
    return getBool(playerprofileitems_detail::itemKey(kUnlockedFloorPrefix, id), false);
}

void PlayerProfile::unlockFloor(int id, WriteMode writeMode) {
    const std::string key = playerprofileitems_detail::itemKey(kUnlockedFloorPrefix, id);
    // The lambda holds the key by reference, so it must run before this method returns. The
    // storage is handed in by writeChosen according to writeMode; the lambda must write to that
    // one and not to a storage of its own choice.
    writeChosen(writeMode, [&](velmora::KeyValueStorage& storage) { storage.setBool(key, true); });
}

bool PlayerProfile::isWallUnlocked(int id) const {
    return getBool(playerprofileitems_detail::itemKey(kUnlockedWallPrefix, id), false);
}

void PlayerProfile::unlockWall(int id, WriteMode writeMode) {
    const std::string key = playerprofileitems_detail::itemKey(kUnlockedWallPrefix, id);
    writeChosen(writeMode, [&](velmora::KeyValueStorage& storage) { storage.setBool(key, true); });
}

bool PlayerProfile::isZuzuzBoxUnlocked(int id) const {
    return getBool(playerprofileitems_detail::itemKey(kUnlockedBoxPrefix, id), false);
}

// Like the other unlock methods, this can only store true. Repeating it for an item already owned
// leaves the same value.
void PlayerProfile::unlockZuzuzBox(int id, WriteMode writeMode) {
    const std::string key = playerprofileitems_detail::itemKey(kUnlockedBoxPrefix, id);
    writeChosen(writeMode, [&](velmora::KeyValueStorage& storage) { storage.setBool(key, true); });
}

bool PlayerProfile::isDecorUnlocked(int id) const {
    return getBool(playerprofileitems_detail::itemKey(kUnlockedDecorPrefix, id), false);
}

void PlayerProfile::unlockDecor(int id, WriteMode writeMode) {
    const std::string key = playerprofileitems_detail::itemKey(kUnlockedDecorPrefix, id);
    writeChosen(writeMode, [&](velmora::KeyValueStorage& storage) { storage.setBool(key, true); });
}

bool PlayerProfile::isExteriorUnlocked(int id) const {
    return getBool(playerprofileitems_detail::itemKey(kUnlockedExteriorPrefix, id), false);
}

void PlayerProfile::unlockExterior(int id) {
    const std::string key = playerprofileitems_detail::itemKey(kUnlockedExteriorPrefix, id);
    // Exteriors take no WriteMode: the unlock goes through writeActive, so a caller cannot choose
    // another target as with floors or walls.
    writeActive([&](velmora::KeyValueStorage& storage) { storage.setBool(key, true); });
}

bool PlayerProfile::isGardenDecorUnlocked(int id) const {
    return getBool(playerprofileitems_detail::itemKey(kUnlockedGardenDecorPrefix, id), false);
}

void PlayerProfile::unlockGardenDecor(int id, WriteMode writeMode) {
    const std::string key = playerprofileitems_detail::itemKey(kUnlockedGardenDecorPrefix, id);
    writeChosen(writeMode, [&](velmora::KeyValueStorage& storage) { storage.setBool(key, true); });
}

bool PlayerProfile::isDialogueBubbleUnlocked(int id) const {
    return getBool(playerprofileitems_detail::itemKey(kUnlockedDialogueBubblePrefix, id), false);
}

void PlayerProfile::unlockDialogueBubble(int id, WriteMode writeMode) {
    const std::string key = playerprofileitems_detail::itemKey(kUnlockedDialogueBubblePrefix, id);
    writeChosen(writeMode, [&](velmora::KeyValueStorage& storage) { storage.setBool(key, true); });
}

// Owning and being switched on are separate entries under separate prefixes. Neither this query
// nor activateDecor looks at the unlocked entry, so a caller that needs both must ask both.
bool PlayerProfile::isDecorActivated(int id) const {
    return getBool(playerprofileitems_detail::itemKey(kActivatedDecorPrefix, id), false);
}

// Adds one more id to those switched on and leaves the others as they are; several decors can be
// active at once, unlike the single current floor or wall.
void PlayerProfile::activateDecor(int id, WriteMode writeMode) {
    const std::string key = playerprofileitems_detail::itemKey(kActivatedDecorPrefix, id);
    writeChosen(writeMode, [&](velmora::KeyValueStorage& storage) { storage.setBool(key, true); });
}

bool PlayerProfile::isExteriorActivated(int id) const {
    return getBool(playerprofileitems_detail::itemKey(kActivatedExteriorPrefix, id), false);
}

void PlayerProfile::activateExterior(int id) {
    const std::string key = playerprofileitems_detail::itemKey(kActivatedExteriorPrefix, id);
    // Goes to the active storage, as unlockExterior does, so both marks of an exterior travel the
    // same way.
    writeActive([&](velmora::KeyValueStorage& storage) { storage.setBool(key, true); });
}

bool PlayerProfile::isGardenDecorActivated(int id) const {
    return getBool(playerprofileitems_detail::itemKey(kActivatedGardenDecorPrefix, id), false);
}

// Garden decor has prefixes of its own, so an id used here does not clash with the same id among
// the other decors.
void PlayerProfile::activateGardenDecor(int id, WriteMode writeMode) {
    const std::string key = playerprofileitems_detail::itemKey(kActivatedGardenDecorPrefix, id);
    writeChosen(writeMode, [&](velmora::KeyValueStorage& storage) { storage.setBool(key, true); });
}

// A current item is one number under one fixed key, so choosing a new one replaces the old.
// Without a stored value the id is 0.
uint32_t PlayerProfile::getCurrentFloor() const { return uint32_t(getLong("current_floor", 0)); }

// The id is stored without asking isFloorUnlocked; the caller has to make sure the floor is owned.
void PlayerProfile::setCurrentFloor(uint32_t id, WriteMode writeMode) {
    writeChosen(writeMode, [&](velmora::KeyValueStorage& storage) { storage.setUInt("current_floor", id); });
}

uint32_t PlayerProfile::getCurrentWall() const { return uint32_t(getLong("current_wall", 0)); }

void PlayerProfile::setCurrentWall(uint32_t id, WriteMode writeMode) {
    writeChosen(writeMode, [&](velmora::KeyValueStorage& storage) { storage.setUInt("current_wall", id); });
}

// The key says "current_pizzabox". Getter and setter must keep this exact spelling, or a choice
// already saved would no longer be found.
uint32_t PlayerProfile::getCurrentZuzuzBox() const { return uint32_t(getLong("current_pizzabox", 0)); }

void PlayerProfile::setCurrentZuzuzBox(uint32_t id, WriteMode writeMode) {
    writeChosen(writeMode, [&](velmora::KeyValueStorage& storage) { storage.setUInt("current_pizzabox", id); });
}

// The fallback is 1 here, while the floor, the wall and the box fall back to 0.
uint32_t PlayerProfile::getCurrentDialogueBox() const { return uint32_t(getLong("current_dialogue_box", 1)); }

void PlayerProfile::setCurrentDialogueBox(uint32_t id, WriteMode writeMode) {
    writeChosen(writeMode, [&](velmora::KeyValueStorage& storage) { storage.setUInt("current_dialogue_box", id); });
}

// Takes no WriteMode and writes through writeActive, unlike the four setters above it.
void PlayerProfile::setCurrentOvenSkin(uint32_t id) {
    writeActive([&](velmora::KeyValueStorage& storage) { storage.setUInt("current_oven_skin", id); });
}
