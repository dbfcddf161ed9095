#pragma once
// One piece of evidence of the chapter-5 investigation ("ch5Investigation.csv"): what each of the seven
// suspects says about it, kept under its number within its group.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct Ch5Evidence {
    // The suspects, in the order of their column pairs in the table.
    static constexpr const char* kSuspects[] = {"revovure", "keh", "cicero", "flash", "octavia", "N", "N_hint"};
    static constexpr int kSuspectCount = 7;

    std::string group;
    int32_t number = 0;
    std::string text1;
    std::map<std::string, std::pair<std::string, int32_t>> suspects;
    std::vector<std::string> list17;  // column 17 split at ":"
    std::string text19;
    std::string text18;
};
