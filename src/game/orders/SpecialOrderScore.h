#pragma once
// The score a special order level asks for: 92, 92, 80, else 0.
#include <cstdint>

struct SpecialOrderScore {
    static int32_t reference(int level, bool variant);
};
