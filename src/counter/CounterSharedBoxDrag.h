#pragma once
// The finished pizza boxes dragged from the counter onto the customer, as every counter scene lets the player
// do. A touch on a resting box picks them all up; once the finger has gone past the drag threshold they follow
// it together; let go over the middle of the customer at the counter and the order is handed over, anywhere
// else (or with nobody there) they slide back onto the counter and nothing is lost. The scene owns the touch
// listener and the cursor and asks this what the touch did.
#include "engine/base/Geometry.h"

namespace engine {
class Node;
class Touch;
}  // namespace engine
class ShopInteriorController;

class CounterBoxDrag {
public:
    enum class Drop {
        None,        // no drag happened (a tap, or no boxes were picked up)
        OnCustomer,  // the boxes reached the customer: the scene serves the order
        SlidBack,    // dropped elsewhere: the boxes are sliding back
    };

    // A touch at `at` (window coordinates) picks the boxes up when it lies on a visible box and none of them is
    // moving; true when it did (the scene then claims the touch and shows the grabbing hand).
    bool began(const ShopInteriorController* interior, const engine::Vec2& at);
    // The boxes follow the finger once it has moved past the drag threshold.
    void moved(const ShopInteriorController* interior, const engine::Touch* touch);
    // The touch ends: where the boxes went. The drag is over in every case.
    Drop ended(ShopInteriorController* interior);

    bool isHolding() const { return holding_; }

    // A node's box in window coordinates (the boxes and customers sit in the scaled shop view).
    static engine::Rect worldBox(const engine::Node* node);
    // Whether the first or the last box overlaps the middle of the customer at the counter.
    static bool boxesReachCustomer(const ShopInteriorController* interior);

private:
    engine::Vec2 start_;
    bool holding_ = false;
    bool dragged_ = false;
};
