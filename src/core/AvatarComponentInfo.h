#pragma once
// One row of "AvatarComponents.csv": a part of the player's avatar (a head, a body, hair, clothes, an
// accessory), the editor tab it is listed under, the slot it fills, and what it costs.
#include <cstdint>
#include <string>
#include <vector>

#include "core/Price.h"

struct AvatarComponentInfo {
    // Column 2: the editor tab.
    enum Category { Head = 0, Genetics = 1, Hair = 2, Clothes = 3, Accessories = 4, NoCategory = 5 };
    // Columns 3 and 13: the slot on the figure.
    enum Slot {
        BodySlot = 0,
        HeadSlot,
        HairSlot,
        EyesSlot,
        EyebrowSlot,
        NoseSlot,
        EarsSlot,
        ClotheSlot,
        HeadWearSlot,
        EyeWearSlot,
        EarWearSlot,
        NeckPieceSlot,
        FacialHairSlot
    };

    int32_t id = 0;
    std::string text1;
    int32_t category = Head;
    int32_t slot = BodySlot;
    // Column 5: the remote-configuration key whose month/day value releases the part; empty for a part
    // that is always out.
    std::string name;
    PriceList price;             // gems when column 7 is above 0, else funds from column 8
    bool restricted = false;     // column 6 is 1: offered only once unlocked or released
    std::string spriteName;      // column 9: the front picture
    std::string backSpriteName;  // column 11: the picture behind the head; empty for none
    int32_t zOrder = 0;          // column 10
    int32_t backZOrder = 0;      // column 12
    bool hasSecondSlot = false;
    int32_t secondSlot = BodySlot;   // column 13: the slot whose part picks this part's picture variant
    int32_t onTop = 0;               // 1 when column 4 is "TOP"
    std::vector<int32_t> linkedIds;  // column 14
    // Column 15: "skin_tone", "hair_color" (tinted), "crop_hair_1"/"crop_hair_2" (a hat that crops the
    // hair), "no_ear" (a hair that hides the ears), "special_ear" (a head with its own ears).
    std::vector<std::string> flags;
    std::string sheetName;  // column 16: the sheet held while the part is shown
};

// Slot and category numbers of their names; 0 for an unknown name.
int32_t avatarSlotFromName(const std::string& name);
int32_t avatarCategoryFromName(const std::string& name);
