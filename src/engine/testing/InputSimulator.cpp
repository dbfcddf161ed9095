/*
 * Turns test gestures given in world points into window events on one WindowInput, which holds the
 * button state and the fit between gestures. The touch, click and move methods pass their point
 * through toView() first, while tapWindowPoint() hands its point over as it is. Larger gestures
 * are built from the small ones: tapNode() finds a centre and taps it, and a tap is touchDown()
 * then touchUp().
 */
#include "engine/testing/InputSimulator.h"

#include "engine/events/ViewCoordinates.h"
#include "engine/scene/Node.h"
#include "engine/services/Director.h"

namespace engine {

// World to view uses the Director's visible size, then the fit maps view to window, so a changed
// fit affects the very next point.
Vec2 InputSimulator::toView(const Vec2& worldPoint) const {
    return input_.getFit().viewToWindow(worldToView(worldPoint, Director::getInstance()->getVisibleSize()));
}

void InputSimulator::tapWindowPoint(const Vec2& windowPoint) {
    input_.mouseDown(EventMouse::MouseButton::BUTTON_LEFT, windowPoint);
    input_.mouseUp(EventMouse::MouseButton::BUTTON_LEFT, windowPoint);
}

void InputSimulator::touchDown(const Vec2& worldPoint) {
    input_.mouseDown(EventMouse::MouseButton::BUTTON_LEFT, toView(worldPoint));
}

void InputSimulator::touchMove(const Vec2& worldPoint) { input_.mouseMove(toView(worldPoint)); }

void InputSimulator::touchUp(const Vec2& worldPoint) {
    input_.mouseUp(EventMouse::MouseButton::BUTTON_LEFT, toView(worldPoint));
}

void InputSimulator::tap(const Vec2& worldPoint) {
    touchDown(worldPoint);
    touchUp(worldPoint);
}

void InputSimulator::drag(const std::vector<Vec2>& worldPath) {
    if (worldPath.empty()) return;
    touchDown(worldPath.front());
    // A path of one point skips this loop and plays as a tap.
    for (size_t i = 1; i < worldPath.size(); ++i) touchMove(worldPath[i]);
    touchUp(worldPath.back());
}

Vec2 InputSimulator::nodeCentre(const Node* node) {
    const Size& size = node->getContentSize();
    return node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
}

bool InputSimulator::tapNode(const Node* node) {
    if (!node) return false;
    tap(nodeCentre(node));
    return true;
}

void InputSimulator::mouseMove(const Vec2& worldPoint) { input_.mouseMove(toView(worldPoint)); }

void InputSimulator::click(const Vec2& worldPoint, EventMouse::MouseButton button) {
    input_.mouseDown(button, toView(worldPoint));
    input_.mouseUp(button, toView(worldPoint));
}

// The arguments swap places here: WindowInput takes x first.
void InputSimulator::wheel(float scrollY, float scrollX) { input_.mouseWheel(scrollX, scrollY); }

void InputSimulator::pressKey(EventKeyboard::KeyCode key) {
    input_.keyDown(key);
    input_.keyUp(key);
}

}  // namespace engine
