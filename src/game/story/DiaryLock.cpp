/*
 * Moves one wheel per accepted touch, then compares all digits with the combination.
 */
#include "game/story/DiaryLock.h"

bool DiaryLock::turn(int wheel) {
    if (open_ || wheel < 0 || wheel >= kWheels) return false;
    int& digit = digits_[std::size_t(wheel)];
    digit = (digit + 1) % 10;
    open_ = digits_ == kCombination;
    return open_;
}
