#pragma once
// The scale the counter and the kitchen are drawn at for the window's shape, and whether the screen counts as
// large (from a 7-inch diagonal), which the start-up works out once. One instance for the run
// (CounterScale::getInstance).
#include "engine/base/Singleton.h"

class GameManager;

class CounterScale : public engine::Singleton<CounterScale> {
public:
    static CounterScale& getInstance() { return *Singleton::getInstance(); }

    bool isLargeScreen() const { return largeScreen_; }
    void setLargeScreen(bool large) { largeScreen_ = large; }
    // 1 for a 13:6 window, less for squarer windows; 1 on a large screen with the stacked counter switched on.
    float scale(const GameManager& game) const;

private:
    friend class engine::Singleton<CounterScale>;
    CounterScale() = default;

    bool largeScreen_ = false;
};
