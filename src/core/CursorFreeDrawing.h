#pragma once
// Pictures of the screen without the game's own mouse pointer. The scenes that draw a pointer of their own
// name its node "cursor"; a photo, a frozen backdrop or a screenshot shows the shop, not where the mouse
// happened to be, so the pointer is left out of every picture taken of the screen. So is the drop-down notice
// passing over the screen: it belongs to no scene's picture, and when a scene is frozen under a pushed one the
// notice carries on over the pushed scene instead.
#include <functional>

namespace engine {
class Node;
class Renderer;
struct AffineTransform;
}  // namespace engine

// The notice passing over the screen now, left out of every picture; nullptr when none passes. Not held: the
// caller clears it before the notice goes.
void setPassingNotice(engine::Node* notice);

// Runs `draw` with every shown "cursor" node under `root`, and the passing notice, hidden for the while.
void withCursorHidden(engine::Node* root, const std::function<void()>& draw);

// Draws `subject` (under `parentToWorld`) into the picture being taken, with every shown "cursor" node under it,
// and the passing notice, hidden for the while.
void drawWithoutCursor(engine::Renderer* renderer, engine::Node* subject, const engine::AffineTransform& parentToWorld);
