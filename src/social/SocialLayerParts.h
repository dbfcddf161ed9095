#pragma once
// Small pieces the social hub, its profile card, the username popup and the avatar panel build alike: the
// dark text colour, frame sizes, labels, toasts of misc lines, custom events and release-only callbacks.
#include <functional>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "game/net/SocialPlayerInfo.h"
#include "ui/AdvButton.h"

class AdvLabel;

namespace social_parts {

const engine::Color3B& textColour();
const engine::Color4B& captionColour();
// The untrimmed size of a sprite frame; `fallback` when the frame is missing.
engine::Size frameSize(const std::string& frame, const engine::Size& fallback = engine::Size(100, 100));
// A label in the language's font at `height`, in `colour`.
AdvLabel* makeLabel(const std::string& text, float height, const engine::Color3B& colour);
// Toasts a misc line / the translated text.
void toastLine(const std::string& key);
void toastTooShort();
void dispatch(const char* event, void* payload = nullptr);
// A click callback that runs `action` when the button is let go over itself.
AdvButton::ClickCallback onRelease(const std::function<void()>& action);
// A nine-slice button of `size` with the frames, anchor, click sound and an optional misc-line caption.
AdvButton* makeButton(const std::string& normal, const std::string& pressed, const engine::Size& size,
                      const std::string& caption, const std::string& sound, const std::function<void()>& action);

}  // namespace social_parts

namespace social_parts {
// Pushes the visit of a player's shop (the Easter garden for the special account 3) through the fade.
void visitPlayer(const SocialPlayerInfo& player);
}  // namespace social_parts
