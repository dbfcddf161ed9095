#include "social/AvatarEditState.h"

#include <string>

#include "core/PlayerProfile.h"
#include "social/AvatarCharacter.h"

namespace avatar_edit_state_detail {

// stand-in: the server API's own-avatar getter replaces this read of the profile's avatar.
std::string ownAvatarString() { return PlayerProfile::getInstance()->getAvatarString(); }

}  // namespace avatar_edit_state_detail

AvatarEditState::AvatarEditState() {
    for (const auto& [slot, part] : AvatarString::parse(avatar_edit_state_detail::ownAvatarString()))
        setComponent(nullptr, part);
}

void AvatarEditState::setComponent(AvatarCharacter* figure, const AvatarComponentInfo& part) {
    parts_[part.slot] = part;
    if (!figure) return;
    figure->setComponent(part);
    figure->refreshTints();
}

AvatarComponentInfo AvatarEditState::getComponent(int32_t slot) const {
    auto found = parts_.find(slot);
    if (found != parts_.end()) return found->second;
    AvatarComponentInfo empty;
    empty.id = -1;
    empty.slot = slot;
    return empty;
}

void AvatarEditState::removeComponent(int32_t slot, AvatarCharacter* figure) {
    parts_.erase(slot);
    if (!figure) return;
    figure->removeComponent(slot);
    figure->refreshTints();
}
