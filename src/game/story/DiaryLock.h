#pragma once
// The diary's combination lock: three number wheels, 0 to 9, all at 0 when the puzzle opens (nothing is
// remembered between openings). A touch turns one wheel on by one, 9 going round to 0; the wheels showing
// 9, 2, 0 open the lock, once, and from then on touches change nothing.
#include <array>
#include <cstddef>

class DiaryLock {
public:
    static constexpr int kWheels = 3;
    static constexpr std::array<int, kWheels> kCombination = {9, 2, 0};

    // Turns wheel 0, 1 or 2 on by one. True only for the turn that opens the lock; an open lock, or a wheel
    // outside 0 to 2, is not turned.
    bool turn(int wheel);
    int digit(int wheel) const { return wheel >= 0 && wheel < kWheels ? digits_[std::size_t(wheel)] : 0; }
    bool isOpen() const { return open_; }

private:
    std::array<int, kWheels> digits_ = {0, 0, 0};
    bool open_ = false;
};
