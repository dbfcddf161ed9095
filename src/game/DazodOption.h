#pragma once
// One way a customer asks for custom slices: a row of the per-language "dazodOptions.csv". The visit adds
// `text0` and `text1` to its dialog's two texts, the order sentence uses `text2`.
#include <cstdint>
#include <string>

struct DazodOption {
    std::string text0;
    std::string text1;
    std::string text2;
    int32_t slices = 0;     // the slice count the phrase asks for
    bool multiple = false;  // the phrase suits visits with more than one pizza ("Multiple")
};
