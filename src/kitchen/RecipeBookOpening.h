#pragma once
// Opening the recipe book from another screen, spread over a few frames so that no frame does two heavy things:
// the first frame of the book's scene draws a picture of the screen it was opened from (one extra render, and
// the screen itself is no longer drawn), the next builds the book (its pages start decoding on the side), and the
// book shows once its pages are in, so its first drawing waits for no page.
#include <functional>

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace recipe_book_opening {

// The frames a built book may wait for its pages before it shows all the same (its drawing then takes them in).
constexpr int kMostFramesWaitingForPages = 30;

// A scene to push over the screen the book is opened from. `picture` makes the picture of that screen the book
// lies over (may answer null); it is called on the scene's first frame, when the screen is off stage but still
// held by the Director. A book that cannot be built pops the scene again (the book says why in the log).
engine::Scene* createScene(std::function<engine::Node*()> picture);

}  // namespace recipe_book_opening
