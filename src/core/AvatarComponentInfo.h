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
    std::string name;  // column 5
    PriceList price;   // gems when column 7 is above 0, else funds from column 8
    bool flag6 = false;
    std::string text9;
    std::string text11;
    int32_t number10 = 0;
    int32_t number12 = 0;
    bool hasSecondSlot = false;
    int32_t secondSlot = BodySlot;
    int32_t onTop = 0;  // 1 when column 4 is "TOP"
    std::vector<int32_t> list14;
    std::vector<std::string> list15;
    std::string text16;
};

// Slot and category numbers of their names; 0 for an unknown name.
int32_t avatarSlotFromName(const std::string& name);
int32_t avatarCategoryFromName(const std::string& name);
