#pragma once
// One reward step of an event task: reached when the task's progress gets to `threshold`; pays `amount`
// of `kind` ("GEMS", "FUNDS", a decoration ...).
#include <cstdint>
#include <string>

struct EventReward {
    int32_t threshold = 0;
    std::string kind;
    int32_t amount = 0;
};
