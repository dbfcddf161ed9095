#pragma once
// A node that first shows whole. A popup built in one go would otherwise wait, in its first frame, for the pages
// it asked for (still decoding on the side) and for the graphics driver, which builds the drawing code of each
// new way of drawing the first time it meets it (a software driver spends about 10 ms on a popup's).
// showWhenReady hides the node; from the next frame on it runs the build steps it has left (engine::BuiltInSteps),
// then takes decoded pages in, a slice a frame; once they are in (or after kMostFramesWaiting frames all the same)
// the next frame draws the node out of sight, and the frame after that shows it. Under a test, whose side work is
// waited for, the steps run and the pages are taken in at once.
//   addChild(popup, z);
//   engine::showWhenReady(popup);
// drawWhenReady does the same for a picture a popup draws of something once: the drawing waits, in the picture's
// own steps, for the pages the drawn node asked for, so the popup's build draws nothing in its frame.
//   { engine::Texture2D::DeferScope defer; pizza = Zuzuz::createFromRecipe(record, true); }
//   engine::drawWhenReady(picture, pizza);
// addWhenReady builds a popup that opens on a tap the same way: its pictures decode on the side while it is built,
// and it shows (fading in when asked) once they are in, so the tap's frame neither decodes nor uploads a page. A
// popup that builds in steps (engine::BuiltInSteps) builds only its first step in the tap's frame; the rest run a
// slice a frame while it is hidden, before its pages are waited for.
//   engine::addWhenReady(this, kPopupZ, [] { return PromoCodePopup::create(); }, 0.2f);

#include <functional>

namespace engine {

class Node;
class RenderTexture;

namespace show_when_ready {
// Work a frame may spend taking decoded pages in.
constexpr double kSliceSeconds = 0.006;
// The frames a node waits for its pages at most.
constexpr int kMostFramesWaiting = 30;
}  // namespace show_when_ready

// The steps run on `node`'s own scheduler, from when it enters the tree, and end with it. `onShown`, when given,
// runs in the frame it shows.
void showWhenReady(Node* node, std::function<void()> onShown = nullptr);

// Draws `content` (held until then) into `picture` once its pages are in, or after kMostFramesWaiting frames all
// the same; the picture stays transparent until then. Its steps run from when the picture enters the tree, and
// of all the pictures waiting, one takes a step a frame. Under a test it draws at once.
void drawWhenReady(RenderTexture* picture, Node* content);

// Builds a node with `build` while its pictures decode on the side, adds it to `parent` at `z` and shows it once
// its pages are in (showWhenReady), fading it in over `fadeSeconds` from then when that is above 0 (its children
// with it when it cascades its opacity). While it is on stage its name names a view in the frame readout, over the
// view it opened in. Returns the
// node (in the tree, still hidden), or nullptr when there is no parent or nothing was built.
Node* addWhenReady(Node* parent, int z, const std::function<Node*()>& build, float fadeSeconds = 0.0f);

}  // namespace engine
