#pragma once
// What the avatar tables offer the player now: the slots a look never leaves empty, which parts are
// available (owned, free, or released by their date), the colours of a kind, the release dates that have
// passed, and whether something new came out that the player has not looked at (the title raises the social
// notification for it). Free functions over the table registry, the profile, the remote configuration and
// the game's clock.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "core/AvatarColor.h"
#include "core/AvatarComponentInfo.h"

// {BODY, HEAD, HAIR, EYES, EYEBROW, NOSE, EARS, CLOTHE, HAIR_COLOR}.
std::set<int32_t> getRequiredAvatarTypes();
// Owned (the profile's unlock), not restricted, or restricted with a release date already passed.
bool isAvatarComponentAvailable(const AvatarComponentInfo& part);
// The available parts of a slot: heads and bodies from their lists, the rest in id order.
std::vector<AvatarComponentInfo> getAvailableAvatarComponents(int32_t slot);
// The colours of a kind (AvatarColor::HairColor or SkinTone), in id order.
std::vector<AvatarColor> getAvatarColoursOfType(int32_t kind);
// The release keys whose date ("month/day" in the remote configuration, this year at local midnight; an
// absent or unreadable date counts as long past) lies before now.
std::vector<std::string> getPassedAvatarReleaseKeys();
// Whether a released part exists that the player has not seen yet.
bool hasNewAvatarItems();
