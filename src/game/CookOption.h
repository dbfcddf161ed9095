#pragma once
// One way a customer asks for a well-done bake: a row of the per-language "cookOptions.csv", read by the
// visits and the order sentences.
#include <string>

struct CookOption {
    std::string text0;
    std::string text1;
    std::string text2;
    bool multiple = false;  // the phrase suits visits with more than one pizza ("Multiple")
};
