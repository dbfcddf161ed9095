// Profile keys of the decoration shop's items: which are owned and switched on, which one of each kind is
// current. The ones a new game's default shop needs live in PlayerProfileItems.cpp.
#include "core/PlayerProfile.h"

namespace playerprofileshop_keys {
using profile_keys::BoolKey;
using profile_keys::Storage;
using profile_keys::UIntKey;

// The prefixes are constants of PlayerProfile, so code elsewhere that builds the same keys stays
// in step with this table. Changing the text of one would leave the entries already stored under
// the old name unread.
constexpr BoolKey kUnlockedDecor{PlayerProfile::kUnlockedDecorPrefix, false, Storage::Chosen};
constexpr BoolKey kUnlockedExterior{PlayerProfile::kUnlockedExteriorPrefix, false, Storage::Active};
constexpr BoolKey kUnlockedEmblem{PlayerProfile::kUnlockedEmblemPrefix, false, Storage::Active};
constexpr BoolKey kUnlockedToppingSkin{PlayerProfile::kUnlockedToppingSkinPrefix, false, Storage::Chosen};
constexpr BoolKey kUnlockedMascot{PlayerProfile::kUnlockedMascotPrefix, false, Storage::Chosen};
constexpr BoolKey kActivatedUpgrade{PlayerProfile::kActivatedUpgradePrefix, false, Storage::Chosen};
constexpr BoolKey kActivatedDecor{PlayerProfile::kActivatedDecorPrefix, false, Storage::Chosen};
constexpr BoolKey kActivatedGardenDecor{PlayerProfile::kActivatedGardenDecorPrefix, false, Storage::Chosen};
constexpr UIntKey kCurrentMascot{"current_mascot", 0, Storage::Chosen};
constexpr UIntKey kActiveTrophyEmblem{"active_trophy_emblem", 0, Storage::Active};
constexpr profile_keys::IntKey kItemSkinId{"%s_skin_id", 0, Storage::Chosen};  // %s: the topping's code
}  // namespace playerprofileshop_keys

namespace pk_shop = playerprofileshop_keys;

// The storage is Chosen, but the mode is fixed to Active here, so callers can't direct a lock
// elsewhere. lockExterior needs no mode, as its key is Storage::Active.
void PlayerProfile::lockDecor(int id) { writeKey(pk_shop::kUnlockedDecor, false, id, WriteMode::Active); }
void PlayerProfile::lockExterior(int id) { writeKey(pk_shop::kUnlockedExterior, false, id); }

bool PlayerProfile::isEmblemUnlocked(int id) const { return readKey(pk_shop::kUnlockedEmblem, id); }
void PlayerProfile::unlockEmblem(int id) { writeKey(pk_shop::kUnlockedEmblem, true, id); }

bool PlayerProfile::isToppingSkinUnlocked(int id) const { return readKey(pk_shop::kUnlockedToppingSkin, id); }
// The key is Storage::Chosen, so the caller's write mode goes along with the write. Emblems are
// Storage::Active, and unlockEmblem therefore has no such parameter.
void PlayerProfile::unlockToppingSkin(int id, WriteMode writeMode) {
    writeKey(pk_shop::kUnlockedToppingSkin, true, id, writeMode);
}

bool PlayerProfile::isMascotUnlocked(int id) const { return readKey(pk_shop::kUnlockedMascot, id); }
void PlayerProfile::unlockMascot(int id, WriteMode writeMode) {
    writeKey(pk_shop::kUnlockedMascot, true, id, writeMode);
}

bool PlayerProfile::isUpgradeActivated(const std::string& upgradeName) const {
    return readKey(pk_shop::kActivatedUpgrade, upgradeName);
}
// The write mode comes first here but last in deactivateUpgrade, which is easy to mix up when one
// call is turned into the other.
void PlayerProfile::activateUpgrade(WriteMode writeMode, const std::string& upgradeName) {
    writeKey(pk_shop::kActivatedUpgrade, true, upgradeName, writeMode);
}
void PlayerProfile::deactivateUpgrade(const std::string& upgradeName, WriteMode writeMode) {
    writeKey(pk_shop::kActivatedUpgrade, false, upgradeName, writeMode);
}

// Switches the item off without touching kUnlockedDecor, so it stays owned and can be activated
// again. The entry is set to false and not removed.
void PlayerProfile::deactivateDecor(int id, WriteMode writeMode) {
    writeKey(pk_shop::kActivatedDecor, false, id, writeMode);
}
void PlayerProfile::deactivateGardenDecor(int id, WriteMode writeMode) {
    writeKey(pk_shop::kActivatedGardenDecor, false, id, writeMode);
}

uint32_t PlayerProfile::getCurrentMascot() const { return readKey(pk_shop::kCurrentMascot); }
void PlayerProfile::setCurrentMascot(uint32_t id, WriteMode writeMode) {
    // This key has no id part. The blank suffix is spelled out just because the write mode follows
    // it in the argument list.
    writeKey(pk_shop::kCurrentMascot, id, "", writeMode);
}
uint32_t PlayerProfile::getActiveTrophyEmblem() const { return readKey(pk_shop::kActiveTrophyEmblem); }
void PlayerProfile::setActiveTrophyEmblem(uint32_t id) { writeKey(pk_shop::kActiveTrophyEmblem, id); }

// The key is the topping's code + "_skin_id"; an empty code would make one shared "_skin_id" key that hands
// one unknown topping's skin to every other.
int32_t PlayerProfile::getToppingSkinId(const std::string& toppingCode) const {
    // The 0 for an empty code equals the key's default, so callers see an unknown topping just
    // like one without a stored skin.
    return toppingCode.empty() ? 0 : readKey(pk_shop::kItemSkinId, toppingCode);
}
void PlayerProfile::setToppingSkinId(const std::string& toppingCode, int32_t skinId, WriteMode writeMode) {
    // An empty code is ignored without any sign to the caller. Together with the test in the
    // getter this keeps the shared key from being written or read through these two methods.
    if (!toppingCode.empty()) writeKey(pk_shop::kItemSkinId, skinId, toppingCode, writeMode);
}
