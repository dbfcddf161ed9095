#pragma once
// Pictures of the screen without the game's own mouse pointer. The scenes that draw a pointer of their own
// name its node "cursor"; a photo, a frozen backdrop or a screenshot shows the shop, not where the mouse
// happened to be, so the pointer is left out of every picture taken of the screen.
#include <functional>

namespace engine {
class Node;
class Renderer;
struct AffineTransform;
}  // namespace engine

// Runs `draw` with every shown "cursor" node under `root` hidden for the while.
void withCursorHidden(engine::Node* root, const std::function<void()>& draw);

// Draws `subject` (under `parentToWorld`) into the picture being taken, with every shown "cursor" node under it
// hidden for the while.
void drawWithoutCursor(engine::Renderer* renderer, engine::Node* subject, const engine::AffineTransform& parentToWorld);
