#pragma once
// A picture of what is on screen under a node, for a scene that pushes a popup scene over a frozen image of
// itself (the garden, the title, the pause menu, the visit scenes). Callers hand the result to the scene
// they push.
namespace engine {
class Node;
class RenderTexture;
}  // namespace engine

// Draws the node's parent (normally the scene holding it) with all its children into a new window-sized
// render texture (RGBA, with depth and stencil), over transparent black; areas nothing covers stay
// transparent. A node without a parent is drawn itself. The picture is complete when this returns;
// nullptr for no node or when no picture can be made.
engine::RenderTexture* captureSceneToTexture(engine::Node* node);
