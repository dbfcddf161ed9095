#pragma once
// The night menu's tutorial hand: a hand that taps a point of its parent (or slides from it to an end point)
// over and over, and the same hand turned on its side that taps every 2.5 s. A parent holds one hand at a
// time: showing a new one takes the old one away. The night scene points it at pepperoni's buy button on the
// first night and at the buttons its tutorial steps name.
#include "engine/base/Geometry.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

class NightTutorialHand {
public:
    static constexpr const char* kName = "boopFinger";

    // A hand that taps `target` (or slides from it to `end`) in `parent`, over and over after `delay` seconds.
    static engine::Sprite* show(engine::Node* parent, const engine::Vec2& target, const engine::Vec2& end, float delay);
    // The hand turned on its side, tapping `target` every 2.5 s.
    static engine::Sprite* showSide(engine::Node* parent, const engine::Vec2& target);

private:
    static void playMotion(engine::Sprite* hand, const engine::Vec2& target, const engine::Vec2& end);
    static void playSideMotion(engine::Sprite* hand, const engine::Vec2& target);
};
