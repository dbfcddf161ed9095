#pragma once
// Small picture helpers the story scenes and cutscenes share: a sprite of a named frame that keeps the layout
// when the frame is missing, and switching a sprite's frame by name, at once or as a step of an action sequence.
#include <string>

namespace engine {
class CallFunc;
class Sprite;
}  // namespace engine

namespace story_sprites {

// A sprite of the frame, or an empty sprite when no sheet or recipe knows the name.
engine::Sprite* frameSprite(const std::string& name);
// Shows the named frame on the sprite; nothing when the frame is missing.
void showFrame(engine::Sprite* sprite, const std::string& name);
// The same as a step of an action sequence.
engine::CallFunc* frameStep(engine::Sprite* sprite, const std::string& name);

}  // namespace story_sprites
