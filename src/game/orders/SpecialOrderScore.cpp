/*
 * Looks up the score by level alone; the variant changes nothing.
 */
#include "game/orders/SpecialOrderScore.h"

int32_t SpecialOrderScore::reference(int level, bool /*variant*/) {
    switch (level) {
    case 1:
    case 2: return 92;
    case 3: return 80;
    default: return 0;
    }
}
