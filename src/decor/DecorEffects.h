#pragma once
// The small motions and effects the shop view puts on its decorations: the frame animation of an animated
// decoration, the gold sparkle of golden items, the shared bobbing wave of floating decorations, the drop-in
// of a newly placed decoration and its puff of smoke. Stateless: each call starts actions on the nodes it is
// given, with the view's sizes and clock passed in by the shop view.
#include <string>
#include <vector>

#include "core/DecorItemInfo.h"
#include "engine/base/Geometry.h"

namespace engine {
class Node;
class Sprite;
class SpriteFrame;
}  // namespace engine

namespace decor_effects {

// base + "01", base + "02", ... while the sprite-frame cache holds them (numbers with "%02d").
std::vector<engine::SpriteFrame*> numberedFrames(const std::string& base, int first = 1);

// Loops the record's frames (its sprite path + "01", "02"...) at its frame delay with its pause after each
// loop, forever; on the child "Animation" for placements 1 and 4, else on the node. Nothing without frames.
void playDecorAnimation(const DecorItemInfo& record, engine::Node* node);

// The gold sparkle: the node and each sprite child get, 0.5 s apart, a sparkle emitter over their picture
// emitting `emissionRate` particles a second; `interiorHeight` sets how dense a picture's sparkles are.
void startGoldSparkle(engine::Node* node, float emissionRate, float interiorHeight);

// Floats the node on the shared 4-second wave (up 2 % of the interior width and back), `index` × 0.4 s behind
// the wave's start, in step with the view clock `clock`.
void startBobbing(engine::Node* node, int index, float clock, float interiorWidth);

// Drops the node from a tenth of the interior height above `target` after `delay` seconds with a puff of
// smoke, then squashes it; with `reanchor` a sprite is first anchored at the bottom centre of its visible
// pixels (without moving). Returns delay + 1.19 s.
float dropInDecoration(engine::Node* node, engine::Vec2 target, bool reanchor, float delay, float interiorHeight);

// The delivery smoke ("Delivery Sprites/smoke1".."5" at 0.1 s) at `position` in `parent`, scaled to about
// 1.5 × `width` (at most 2.5 times its size); removes itself. Returns its duration.
float playSmokePuff(engine::Node* parent, engine::Vec2 position, int z, float width);

// The watering can of the counter's plants: it fades in, tips while its stream of water runs 3 s, tips back and
// fades away. `streamFrames` loop on `stream` at 0.1 s.
void playWateringCan(engine::Sprite* can, engine::Sprite* stream,
                     const std::vector<engine::SpriteFrame*>& streamFrames);

}  // namespace decor_effects
