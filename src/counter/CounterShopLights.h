#pragma once
// The shop's lights going down at the day's end: the room and its figures sink to a dark grey, the customer at the
// counter with them; the lamps flicker out, the lights switched off by hand go out with them and the glow of the
// windows only dims.
namespace engine {
class Node;
}  // namespace engine
class ShopInteriorController;

namespace counter_lights {

// The lamps have finished flickering by then.
constexpr float kLampsDoneWait = 2.4f;

// Dims `shop` (may be null) and `customer` (may be null); true when lamps flicker out, which takes kLampsDoneWait.
bool dimShop(ShopInteriorController* shop, engine::Node* customer);

}  // namespace counter_lights
