#pragma once
// One way a customer asks for a different sauce: a row of the per-language "sauceOptions.csv", read by the
// visits and the order sentences.
#include <string>

struct SauceOption {
    std::string text0;
    std::string text1;
    std::string text2;
    bool single = false;  // the phrase suits a visit with one pizza only ("Single")
};
