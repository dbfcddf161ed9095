#pragma once
// One row of "AvatarColors.csv": a hair colour or skin tone of the avatar editor.
#include <cstdint>
#include <string>

#include "engine/base/Color.h"

struct AvatarColor {
    // Column 2: "HAIR_COLOR" 14, "SKIN_TONE" 15, anything else 0.
    enum Kind { Other = 0, HairColor = 14, SkinTone = 15 };

    int32_t id = 0;
    std::string text1;
    int32_t kind = Other;
    std::string previewName;         // column 3: the swatch picture's name
    engine::Color3B color{0, 0, 0};  // black unless column 4 holds "r,g,b"
    bool dark = false;
};
