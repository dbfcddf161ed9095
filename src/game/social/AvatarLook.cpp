/*
 * Turns a figure's parts into drawing instructions: picture names, tints and visibility for each
 * layer. layers() walks the parts in slot order and layer() builds each look from the smaller
 * rules. Parts affect one another: a hat changes the hair's pictures, hair can hide the ears, and
 * a linked slot such as the head adds to a picture's name. The object holds its own copies of the
 * parts and the two colour rows and has no way to change them, so a changed figure needs a new
 * AvatarLook.
 */
#include "game/social/AvatarLook.h"

#include <algorithm>

namespace avatar_look_detail {

// Indexed by slot code, so the order must follow the codes and the number of names must match
// kDrawnSlots, which typeName uses as its bound.
const char* const kTypeNames[] = {"BODY",   "HEAD",      "HAIR",     "EYES",     "EYEBROW",    "NOSE",       "EARS",
                                  "CLOTHE", "HEAD_WEAR", "EYE_WEAR", "EAR_WEAR", "NECK_PIECE", "FACIAL_HAIR"};
constexpr int32_t kDrawnSlots = 13;

// Indexed by tone id. The first entry equals kBaseSkin, which is what makes tone 0 tint white.
const engine::Color3B kSkinPalette[] = {{250, 213, 185}, {245, 195, 168}, {228, 166, 142},
                                        {227, 152, 133}, {189, 129, 118}, {162, 98, 98}};

// The factor that turns the base channel into the tone's channel: for tone 162 on base 250 it is
// 255 * 162 / 250 = 165, and 250 * 165 / 255 comes back to about 162. The cap keeps a tone
// brighter than its base from overflowing the byte.
uint8_t ratioByte(uint8_t tone, uint8_t base) {
    if (base == 0) return 255;
    return static_cast<uint8_t>(std::min(255.0f, 255.0f * static_cast<float>(tone) / static_cast<float>(base)));
}

}  // namespace avatar_look_detail

std::string AvatarLook::typeName(int32_t slot) {
    if (slot < 0 || slot >= avatar_look_detail::kDrawnSlots) return {};
    return avatar_look_detail::kTypeNames[slot];
}

engine::Color3B AvatarLook::skinPalette(int32_t tone) {
    // An unknown tone falls back to the lightest one and keeps the index inside the palette.
    if (tone < 0 || tone >= AvatarString::kSkinToneCount) tone = 0;
    return avatar_look_detail::kSkinPalette[tone];
}

AvatarLook::AvatarLook(const AvatarComponents& parts, const AvatarColor& hairColour, const AvatarColor& skinTone)
    : parts_(parts), hairColour_(hairColour), skinTone_(skinTone) {}

AvatarColor AvatarLook::colourFor(const AvatarComponents& parts, int32_t slot,
                                  const std::map<int32_t, AvatarColor>& table) {
    auto entry = parts.find(slot);
    if (entry == parts.end()) return {};
    // A colour slot holds a part like any other slot; its id is the key into the colour table.
    auto found = table.find(entry->second.id);
    return found == table.end() ? AvatarColor() : found->second;
}

bool AvatarLook::hasFlag(const AvatarComponentInfo& part, const std::string& flag) {
    return std::find(part.flags.begin(), part.flags.end(), flag) != part.flags.end();
}

// The pointer leads into parts_, so it is valid no longer than this object. Null means the figure
// leaves the slot empty, which callers must test.
const AvatarComponentInfo* AvatarLook::part(int32_t slot) const {
    auto found = parts_.find(slot);
    return found == parts_.end() ? nullptr : &found->second;
}

std::string AvatarLook::frameName(const AvatarComponentInfo& row, bool front) const {
    const std::string& name = front ? row.spriteName : row.backSpriteName;
    const std::string folder = "AvatarComponents/" + typeName(row.slot) + "/";
    if (row.flags.empty() && !row.hasSecondSlot) return folder + name;
    // The folder bears the front picture's name for the back picture too: a flagged hair "x" with
    // the back "x_back" gives "AvatarComponents/HAIR/x/x_back".
    std::string frame = folder + row.spriteName + "/" + name;
    if (!row.hasSecondSlot) return frame;
    if (row.secondSlot == AvatarComponentInfo::EarsSlot) {
        const AvatarComponentInfo* head = part(AvatarComponentInfo::HeadSlot);
        // A figure without a head takes the normal ears as well.
        return frame + "_" + (head && hasFlag(*head, "special_ear") ? head->spriteName : std::string("normal"));
    }
    // A part whose linked slot the figure leaves empty keeps its plain picture.
    const AvatarComponentInfo* linked = part(row.secondSlot);
    return linked ? frame + "_" + linked->spriteName : frame;
}

engine::Color3B AvatarLook::componentColour(const AvatarComponentInfo& row) const {
    if (!hasFlag(row, "skin_tone")) return engine::Color3B::WHITE;
    // The tone's id picks the colour from the palette; the colour stored in the skin tone row is
    // not used here.
    const engine::Color3B tone = skinPalette(skinTone_.id);
    using avatar_look_detail::ratioByte;
    return {ratioByte(tone.r, kBaseSkin.r), ratioByte(tone.g, kBaseSkin.g), ratioByte(tone.b, kBaseSkin.b)};
}

std::string AvatarLook::hairCropSuffix() const {
    const AvatarComponentInfo* hat = part(AvatarComponentInfo::HeadWearSlot);
    if (!hat) return {};
    // A hat with both flags crops by the first.
    if (hasFlag(*hat, "crop_hair_1")) return "_cropped_1";
    if (hasFlag(*hat, "crop_hair_2")) return "_cropped_2";
    return {};
}

bool AvatarLook::earsVisible() const {
    const AvatarComponentInfo* hair = part(AvatarComponentInfo::HairSlot);
    return !hair || !hasFlag(*hair, "no_ear");
}

engine::Color3B AvatarLook::mouthTint() const { return skinTone_.dark ? kDarkTint : engine::Color3B::WHITE; }

AvatarLayerLook AvatarLook::layer(int32_t slot) const {
    AvatarLayerLook look;
    look.slot = slot;
    const AvatarComponentInfo* row = part(slot);
    if (!row) {
        // A missing part yields a hidden look with empty picture names, so the caller needs no
        // test of its own beforehand.
        look.visible = false;
        return look;
    }
    const bool hair = slot == AvatarComponentInfo::HairSlot;
    const std::string suffix = hair ? hairCropSuffix() : std::string();
    look.frame = frameName(*row, true) + suffix;
    look.tint = componentColour(*row);
    // A part without a back picture shows its front alone (hair too).
    if (!row->backSpriteName.empty()) {
        look.backFrame = frameName(*row, false) + suffix;
        look.backTint = look.tint;
    }
    if (slot == AvatarComponentInfo::EarsSlot || slot == AvatarComponentInfo::EarWearSlot) look.visible = earsVisible();
    // Comes after the skin tint and replaces it, so a part carrying both flags ends up in the hair
    // colour. The flag decides, not the slot, so parts other than hair can be coloured and
    // outlined as well.
    if (hasFlag(*row, "hair_color")) {
        look.tint = hairColour_.color;
        // The outline mark goes before the crop suffix: cropped hair asks for
        // "..._outline_cropped_1".
        look.outlineFrame = frameName(*row, true) + kOutlineSuffix + suffix;
        look.outlineTint = hairColour_.dark ? kDarkTint : engine::Color3B::WHITE;
        if (!look.backFrame.empty()) {
            look.backTint = hairColour_.color;
            look.backOutlineFrame = frameName(*row, false) + kOutlineSuffix + suffix;
        }
    }
    return look;
}

std::vector<AvatarLayerLook> AvatarLook::layers() const {
    std::vector<AvatarLayerLook> looks;
    // The bound leaves out the colour slots (14 and 15), which sit in the same map but have no
    // picture.
    for (const auto& [slot, row] : parts_)
        if (slot < avatar_look_detail::kDrawnSlots) looks.push_back(layer(slot));
    return looks;
}
