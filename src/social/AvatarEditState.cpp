/*
 * Keeps the edited look in parts_, filled with no figure at hand, and repeats each change on a
 * figure when one is passed; tints follow last, as colours are stored as parts too.
 */
#include "social/AvatarEditState.h"

#include <string>

#include "game/net/ServerAPI.h"
#include "social/AvatarCharacter.h"

AvatarEditState::AvatarEditState() {
    for (const auto& [slot, part] : AvatarString::parse(ServerAPI::getInstance()->getOwnAvatarString()))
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
    // Id -1 is what AvatarSubPanel::selectComponent reads as removal, so this row can restore an
    // empty slot.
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
