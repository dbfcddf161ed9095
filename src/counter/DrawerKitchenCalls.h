#pragma once
// The few kitchen operations the drawer calls that the kitchen does not have yet: its container touches (a
// touch on a topping container, the arrangement drag, a tap) and the tutorials that may start when the kitchen
// opens for an order. The drawer calls these instead of the kitchen so it builds and runs today.
// stand-in: each function becomes the one KitchenLayer call it names (containerTouchBegan/Moved/Ended,
// checkOrderTutorials) once the kitchen's container and tutorial work lands; this file then goes.
#include <functional>
#include <string>

#include "engine/base/Geometry.h"

class KitchenLayer;

namespace drawer_kitchen {

// Whether the kitchen takes the touch (a topping container was hit); no container takes one yet.
bool containerTouchBegan(KitchenLayer* kitchen, const engine::Vec2& location);
void containerTouchMoved(KitchenLayer* kitchen, const engine::Vec2& location, const engine::Vec2& delta);
// A touch that ended without panning the drawer: a tap on the kitchen.
void containerTouchEnded(KitchenLayer* kitchen, const engine::Vec2& location);
void checkOrderTutorials(KitchenLayer* kitchen);

// Tests watch the calls while the kitchen cannot answer them: the name of the call ("began", "moved",
// "ended", "tutorials") and its location. An empty function stops watching.
void watchCallsForTests(std::function<void(const std::string& call, const engine::Vec2& location)> watcher);

}  // namespace drawer_kitchen
