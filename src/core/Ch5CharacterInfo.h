#pragma once
// One row of "ch5CharacterInfo.csv": a chapter-5 character's texts (column 1 is the display name).
#include <cstdint>
#include <string>

struct Ch5CharacterInfo {
    std::string name;  // column 0
    std::string text1;
    std::string text2;
    std::string text3;
    std::string text4;
    std::string text5;
    std::string text6;
    int32_t number7 = 0;
    std::string text8;
};
