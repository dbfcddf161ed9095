#pragma once
// The avatar string: the one short text that stores a player's look and travels to the server and back. It
// is either a ready-made portrait ("premium:<name>") or a list of numbers joined by "," (head position, body
// position, skin tone, hair colour, then component ids). This class reads it into the parts of a figure and
// writes a figure back; the figure node (social/AvatarCharacter) and the local friends' generator use it.
//
// Other players' strings come from the server and are read with care: a head, body or skin tone outside the
// tables takes the first entry, an unknown component falls back to the base of its group or is dropped, and
// an overlong text or list reads no further than the game's own strings ever go.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/AvatarColor.h"
#include "core/AvatarComponentInfo.h"

// A figure's parts by slot: slots 0 to 12 hold their table rows; the colour slots 14 (hair colour) and 15
// (skin tone) hold the colour's id in `id` and their own code in `slot`.
using AvatarComponents = std::map<int32_t, AvatarComponentInfo>;

// The avatar tables as one snapshot: the head and body lists (ids equal positions), every other part by id,
// and the colours by id.
struct AvatarTables {
    std::vector<AvatarComponentInfo> heads;
    std::vector<AvatarComponentInfo> bodies;
    std::map<int32_t, AvatarComponentInfo> components;
    std::map<int32_t, AvatarColor> colours;

    // The tables the registry holds now.
    static AvatarTables fromRegistry();
};

class AvatarString {
public:
    // Slot codes beyond the drawn parts.
    static constexpr int32_t kHairColorSlot = 14;
    static constexpr int32_t kSkinToneSlot = 15;
    // Skin tones have ids 0 to 5 (the palette of the figure).
    static constexpr int32_t kSkinToneCount = 6;
    // The longest string and the most numbers read; the game's own strings stay far below both.
    static constexpr size_t kMaxLength = 512;
    static constexpr size_t kMaxNumbers = 32;
    // Numbers a component list needs; fewer read as the default look.
    static constexpr size_t kLeastNumbers = 10;

    // The portrait name of "premium:<name>"; empty for any other string (also "Premium:x" and "premium:").
    static std::string parsePremiumName(const std::string& avatar);
    // The numbers of a component list as read (the default list when fewer than ten, or the text is too
    // long); an empty or unreadable number reads as 0.
    static std::vector<int32_t> readNumbers(const std::string& avatar);
    // The parts of a component list against the tables.
    static AvatarComponents parse(const std::string& avatar, const AvatarTables& tables);
    static AvatarComponents parse(const std::string& avatar) { return parse(avatar, AvatarTables::fromRegistry()); }
    // Head id, body id, skin tone id, hair colour id, then every other part of id 1000 or more in slot order.
    static std::string write(const AvatarComponents& parts);
    // The default look's numbers.
    static const std::vector<int32_t>& defaultNumbers();
};
