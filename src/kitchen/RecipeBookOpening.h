#pragma once
// Opening the recipe book from another screen, spread over a few frames so that no frame does two heavy things:
// the first frames of the book's scene show the screen it was opened from as it stands, and one of them is copied
// as the picture the book lies over (the screen is never drawn a second time for it), the next builds the book
// (its pages start decoding on the side), and once its pages are in the book is drawn once out of sight, then
// shows, so its first showing waits for no page and meets no way of drawing for the first time.
#include <functional>

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace recipe_book_opening {

// A scene to push over `screen`, the screen the book is opened from (its scene or its main layer, held until
// used). The scene's first frames draw `screen` as it stands, under its parent's place on screen and without the
// mouse pointer or a passing notice; the first once the memory for the copy is warm (a frame or two) is copied as
// the picture the book lies over, which a renderer that draws no pixels leaves blank. A book that cannot be built
// pops the scene again (the book says why in the log).
engine::Scene* createSceneOver(engine::Node* screen);

// The same over a picture `picture` makes instead (may answer null); it is called on the scene's first frame,
// when the screen is off stage but still held by the Director.
engine::Scene* createScene(std::function<engine::Node*()> picture);

}  // namespace recipe_book_opening
