#pragma once
// The cut-outs and hands the lessons show on the counter: around the tablet device, the avatar button, an event
// button, a button of the pause menu or a customer's dialogue button. Every overlay and hand made here is handed
// to the tutorial system, which takes it away when the next step begins. Nothing is shown without its target.
namespace engine {
class Node;
}  // namespace engine
class PauseMenuLayer;

namespace counter_hints {

// A cut-out over the pause menu around one of its buttons, with the step's hand on the button.
void pointIntoMenu(PauseMenuLayer* menu, engine::Node* button, engine::Node* hand);
// A round cut-out on `parent` around the tablet device, with the hand at the device's middle.
void pointAtTablet(engine::Node* parent, engine::Node* device, engine::Node* hand);
// The avatar button's highlight on `parent`, with a hand of its own tapping it.
void pointAtAvatar(engine::Node* parent, engine::Node* avatar);
// A round cut-out on `parent` around an event button (sized by the button bar's scale), the hand on the button.
void pointAtEventButton(engine::Node* parent, engine::Node* button, float barScale, engine::Node* hand);
// The highlight around a customer's dialogue button, added to `counter`; the refusal lesson's is larger.
void pointAtDialogueButton(engine::Node* counter, engine::Node* button, bool refusalLesson);

// A round cut-out on `scene` around the Halloween button, with a hand sliding in to it.
void pointAtHalloweenButton(engine::Node* scene, engine::Node* button);
// A round cut-out on `scene` around the garden button (placed in `counter`'s space), with a hand sliding in.
void pointAtGardenButton(engine::Node* counter, engine::Node* scene, engine::Node* button);

}  // namespace counter_hints
