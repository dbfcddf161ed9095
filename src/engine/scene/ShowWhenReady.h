#pragma once
// A node that first shows whole. A popup built in one go would otherwise wait, in its first frame, for the pages
// it asked for (still decoding on the side) and for the graphics driver, which builds the drawing code of each
// new way of drawing the first time it meets it (a software driver spends about 10 ms on a popup's).
// showWhenReady hides the node; from the next frame on it takes decoded pages in, a slice a frame; once they are
// in (or after kMostFramesWaiting frames all the same) the next frame draws the node out of sight, and the frame
// after that shows it. Under a test, whose side work is waited for, the pages are taken in at once.
//   addChild(popup, z);
//   engine::showWhenReady(popup);

#include <functional>

namespace engine {

class Node;

namespace show_when_ready {
// Work a frame may spend taking decoded pages in.
constexpr double kSliceSeconds = 0.006;
// The frames a node waits for its pages at most.
constexpr int kMostFramesWaiting = 30;
}  // namespace show_when_ready

// The steps run on `node`'s own scheduler, from when it enters the tree, and end with it. `onShown`, when given,
// runs in the frame it shows.
void showWhenReady(Node* node, std::function<void()> onShown = nullptr);

}  // namespace engine
