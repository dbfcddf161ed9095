#pragma once
// The avatar editor's working copy of the player's own look: one part per slot, filled once from the
// player's avatar string on first use and kept while the game runs. The editor changes it part by part and
// passes the figure on screen so the figure follows at once.
#include <cstdint>

#include "engine/base/Singleton.h"
#include "game/social/AvatarString.h"

class AvatarCharacter;

class AvatarEditState : public engine::Singleton<AvatarEditState> {
public:
    // Stores the part under its slot; with a figure, shows it there and tints the figure again.
    void setComponent(AvatarCharacter* figure, const AvatarComponentInfo& part);
    // The stored part; a row with id -1 and the asked slot when the slot is empty.
    AvatarComponentInfo getComponent(int32_t slot) const;
    // Empties the slot; with a figure, takes the part off it too.
    void removeComponent(int32_t slot, AvatarCharacter* figure);

private:
    friend class engine::Singleton<AvatarEditState>;
    AvatarEditState();
    AvatarComponents parts_;
};
