#pragma once
// What one row of a friends list in the social screens shows: two texts and a number. A plain value, copied
// freely; a row made without values has empty texts and the number 1.
#include <cstdint>
#include <string>

struct FriendRowData {
    std::string firstText;
    std::string secondText;
    int32_t number = 1;
};
