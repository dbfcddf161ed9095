#pragma once
// Pieces the smaller popups build alike: a nine-slice button with a caption and the click sound, and the
// 0.2 s fade-in with which one popup opens another over itself.
#include <functional>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {
class Node;
}
class AdvButton;

namespace popup_parts {

// The popups' dark caption colour.
const engine::Color4B& darkCaption();
// The regular font of the game's language.
std::string regularFont();

// A nine-slice button of `size` (a zero width or height takes the frame's), captioned in `font` at
// `sizeFraction` of its height in a box of (boxWidth, boxHeight) of its size, clicking with the popups' sound.
// The disabled look is the normal frame unless one is given. nullptr when the frames cannot be made.
AdvButton* makeButton(const std::string& normalFrame, const std::string& pressedFrame, engine::Size size,
                      const std::string& caption, const engine::Color4B& captionColor, float sizeFraction,
                      float boxWidth, float boxHeight, const std::string& disabledFrame = "");

// Adds `popup` to `parent` at `z` and fades it in over 0.2 s.
void openOver(engine::Node* parent, engine::Node* popup, int z);
// The same for a popup `build` makes, its pictures decoding on the side: it fades in once they are in
// (engine::addWhenReady), so the frame that opens it waits for none.
void openWhenReady(engine::Node* parent, const std::function<engine::Node*()>& build, int z);

}  // namespace popup_parts
