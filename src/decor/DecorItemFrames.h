#pragma once
// What every moving decoration of the shop shares: looking up its numbered frames, the tap test against the
// painted part of a frame, and playing a frame list. Stateless helpers; the decoration classes (the register,
// the globe, the fan, the telephone ...) call them from their init and touch handlers.
//
// Frame lists are gathered from the sprite-frame cache: a list stops at the first number the cache does not
// hold, unless the caller asks to skip missing numbers. An empty list plays nothing: callers check
// playFrames's answer before running it.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {
class ActionInterval;
class EventListenerTouchOneByOne;
class Node;
class SpriteFrame;
class Touch;
}  // namespace engine

namespace decor_item {

engine::SpriteFrame* frameNamed(const std::string& name);
// base + "%02d" of each number in order; stops at the first missing frame, or skips it with `skipMissing`.
std::vector<engine::SpriteFrame*> numbered(const std::string& base, const std::vector<int>& numbers,
                                           bool skipMissing = false);
// base + "%02d" for first..last.
std::vector<engine::SpriteFrame*> numberedRange(const std::string& base, int first, int last, bool skipMissing = false);
// The painted rectangle of a frame in the space of a sprite showing it: the trimmed size, placed at half the
// difference between untrimmed and trimmed sizes plus the frame's offset. Empty (zero size) when missing.
engine::Rect opaqueRect(const std::string& frameName);
engine::Rect opaqueRect(const engine::SpriteFrame* frame);
// The touch lies on the painted part of the frame, in the node's space. A missing frame never counts.
bool touchOnFrame(const engine::Node* node, const std::string& frameName, const engine::Touch* touch);
bool pointOnFrame(const std::string& frameName, const engine::Vec2& nodePoint);
// The frames once at `delay` seconds each; nullptr for an empty list.
engine::ActionInterval* playFrames(const std::vector<engine::SpriteFrame*>& frames, float delay);
using TouchBegan = std::function<bool(engine::Touch*)>;
using TouchStep = std::function<void(engine::Touch*)>;
// A one-by-one touch listener registered on the node with its scene-graph priority; `began` answers whether
// the node takes the touch. The listener goes with the node.
engine::EventListenerTouchOneByOne* listenForTouches(engine::Node* node, bool swallow, TouchBegan began,
                                                     TouchStep moved = nullptr, TouchStep ended = nullptr);
// Colour and opacity of the node reach its children.
void cascade(engine::Node* node);

}  // namespace decor_item
