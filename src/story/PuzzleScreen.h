#pragma once
// What the two evidence puzzles' screens share: the window's notch inset, the back button in the top-left
// corner that leaves the puzzle, and the tablet's patterned background behind everything.
#include <functional>
#include <string>

namespace engine {
class Node;
}
class AdvButton;

namespace puzzle_screen {

// The larger of the window's left and right notch insets; 0 without any.
float leftInset();
// The back button (one frame for all its looks) in the top-left corner, added to `layer` at z-order 2; its
// release calls `leave`.
AdvButton* addBackButton(engine::Node* layer, const std::string& frame, float inset, std::function<void()> leave);
// Tiles of "MyPad_Apps/innerbg" behind everything (z-order -1), overlapping by a point.
void addTiledBackground(engine::Node* layer);

}  // namespace puzzle_screen
