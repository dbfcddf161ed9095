#pragma once
// How a figure's parts are drawn: the picture of each layer, its tint, whether it shows, and the outline of
// coloured hair. A plain reading of the parts (AvatarString's map) and the colour table, so the rules are
// tested without a scene; the figure node (social/AvatarCharacter) applies what it says to its sprites.
//
// Pictures live under "AvatarComponents/<TYPE>/". A plain part is "<TYPE>/<sprite>"; a part with flags or a
// linked slot has a folder of its own ("<TYPE>/<sprite>/<sprite>"), and a part linked to the ears takes the
// ear variant of the head ("_normal", or the head's own name for a head with special ears). Hair under a hat
// that crops it takes its "_cropped_1"/"_cropped_2" pictures; hair that hides the ears hides them and any
// ear wear; skin parts are tinted by the skin tone (drawn in the lightest tone, which tints white).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/AvatarColor.h"
#include "engine/base/Color.h"
#include "game/social/AvatarString.h"

// One drawn layer of a figure.
struct AvatarLayerLook {
    int32_t slot = 0;
    std::string frame;
    engine::Color3B tint;
    bool visible = true;
    // The picture behind the head; empty when the part has none (the back layer is hidden).
    std::string backFrame;
    engine::Color3B backTint;
    // Outlines of coloured parts; empty when none is shown.
    std::string outlineFrame;
    std::string backOutlineFrame;
    engine::Color3B outlineTint;
};

class AvatarLook {
public:
    // Names of the slots, the pictures' folders ("BODY" ... "FACIAL_HAIR"); empty for another code.
    static std::string typeName(int32_t slot);
    // The skin tones' colours, by tone id 0 to 5, and the tone the skin pictures are drawn in.
    static engine::Color3B skinPalette(int32_t tone);
    static constexpr engine::Color3B kBaseSkin{250, 213, 185};
    // The tint of outlines and the mouth on a dark colour.
    static constexpr engine::Color3B kDarkTint{50, 50, 50};
    static constexpr const char* kMouthFrame = "AvatarComponents/MOUTH/mouth";
    static constexpr const char* kOutlineSuffix = "_outline";

    // The parts (slots 0 to 12; colour slots are ignored here) with their hair colour and skin tone rows.
    AvatarLook(const AvatarComponents& parts, const AvatarColor& hairColour, const AvatarColor& skinTone);
    // The colour row of a colour slot (14, 15) of `parts`; a default row (black, not dark) when the slot is
    // empty or its id is not in the table.
    static AvatarColor colourFor(const AvatarComponents& parts, int32_t slot,
                                 const std::map<int32_t, AvatarColor>& table);

    // The picture of a part, front or back (without the crop suffix of hair).
    std::string frameName(const AvatarComponentInfo& part, bool front) const;
    // White, or the skin tone's tint for a part drawn in skin.
    engine::Color3B componentColour(const AvatarComponentInfo& part) const;
    // "_cropped_1", "_cropped_2" or "" by the hat the figure wears.
    std::string hairCropSuffix() const;
    // Whether the ears (and ear wear) show: not under hair that hides them.
    bool earsVisible() const;
    engine::Color3B mouthTint() const;
    const AvatarColor& hairColour() const { return hairColour_; }
    const AvatarColor& skinTone() const { return skinTone_; }

    // The look of one drawn slot the figure has.
    AvatarLayerLook layer(int32_t slot) const;
    // Every drawn slot, in slot order.
    std::vector<AvatarLayerLook> layers() const;

private:
    static bool hasFlag(const AvatarComponentInfo& part, const std::string& flag);
    const AvatarComponentInfo* part(int32_t slot) const;

    AvatarComponents parts_;
    AvatarColor hairColour_;
    AvatarColor skinTone_;
};
