#pragma once
// One row of "ch5CharacterDescriptions.csv": a description of a chapter-5 character, by name.
#include <string>

struct Ch5CharacterDescription {
    std::string name;       // column 0
    std::string character;  // column 1
    std::string text2;
    std::string text5;
    std::string text6;
};
