#pragma once
// The software cursor the counter scenes draw in place of the system pointer: an arrow, a pointing hand over
// buttons, a grabbing hand while the boxes are dragged, or the topping the kitchen has in hand. The day's
// counter and the event counters each keep one and hand it their host node; the sprite is the host's child,
// drawn above everything (global z order 6), and a new look appears where the old one was.
#include "engine/base/Geometry.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

class CounterCursor {
public:
    static constexpr int kArrow = 0;
    static constexpr int kHand = 1;
    static constexpr int kGrab = 2;
    static constexpr int kTopping = 3;
    // The "none" topping: a topping cursor for it shows nothing.
    static constexpr int kNoTopping = 30;
    static constexpr float kGlobalZ = 6.0f;

    // Shows the look of `kind` (kTopping: the topping's own cursor picture) on `host`; nothing changes when the
    // look is already shown. A topping cursor for the "none" topping changes nothing either.
    void set(engine::Node* host, int kind, int toppingId);
    // As `set`, except that a topping cursor for the "none" topping takes the cursor away.
    void show(engine::Node* host, int kind, int toppingId);
    // Takes the sprite away; the next look appears where it was.
    void remove();
    // Follows the mouse (window coordinates).
    void moveTo(float x, float y);

    int kind() const { return kind_; }
    int toppingId() const { return toppingId_; }
    engine::Sprite* sprite() const { return sprite_; }

private:
    engine::Sprite* sprite_ = nullptr;
    engine::Node* host_ = nullptr;
    engine::Vec2 lastPosition_;
    bool hasPosition_ = false;
    int kind_ = kArrow;
    int toppingId_ = kNoTopping;
};
