#pragma once
// The chapter-3 dust over the dough: it pours over a half of the dough container (when the player used the vial,
// and again over every refill), and makes three random dough balls sparkle at a time. It holds the dust's sheet
// from its first pour until the kitchen goes.
#include "kitchen/KitchenParts.h"

namespace engine {
class Node;
}

class DoughDust {
public:
    DoughDust(engine::Node& layer, KitchenParts& parts) : layer_(layer), parts_(parts) {}
    DoughDust(const DoughDust&) = delete;
    DoughDust& operator=(const DoughDust&) = delete;
    ~DoughDust() { releaseSheet(); }

    // Dust pours over one half (0 or 1) of the dough container.
    void pour(int half);
    // Three random dough balls sparkle; nothing with fewer than three balls.
    void sparkle();
    // Loads "Dust Sprites" once; releaseSheet gives it back (a second run does nothing).
    void holdSheet();
    void releaseSheet();

private:
    void addShine(float delay, int index);

    engine::Node& layer_;
    KitchenParts& parts_;
    bool sheetHeld_ = false;
};
