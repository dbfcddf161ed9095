#pragma once
// Plays the player's hands in tests. Points are world points (y up, scene space); each one is turned into a
// window point and fed through WindowInput, so the game receives exactly what the real window would send:
// a touch is the left mouse button (touch events plus mouse button events), a click of another button is a
// mouse event only. Nothing here advances time; tests step frames between inputs when the game needs it.
// The pointer does not travel on its own: call mouseMove first when a test needs hover effects.
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventMouse.h"
#include "engine/events/WindowInput.h"

namespace engine {

class Node;

class InputSimulator {
public:
    void touchDown(const Vec2& worldPoint);
    void touchMove(const Vec2& worldPoint);
    void touchUp(const Vec2& worldPoint);
    void touchCancel() { input_.cancelTouch(); }
    // Down and up at the same point.
    void tap(const Vec2& worldPoint);
    // Down at the first point, a move to each following point, up at the last; nothing for an empty path.
    void drag(const std::vector<Vec2>& worldPath);
    // Taps the centre of the node's content, converted to world space. False (and no tap) for a null node.
    bool tapNode(const Node* node);
    // The centre of the node's content in world space.
    static Vec2 nodeCentre(const Node* node);

    void mouseMove(const Vec2& worldPoint);
    // Press and release of one button at the point (the left button also taps).
    void click(const Vec2& worldPoint, EventMouse::MouseButton button = EventMouse::MouseButton::BUTTON_LEFT);
    void rightClick(const Vec2& worldPoint) { click(worldPoint, EventMouse::MouseButton::BUTTON_RIGHT); }
    // A wheel turn at the current pointer position; positive y rolls towards the player.
    void wheel(float scrollY, float scrollX = 0);

    void keyDown(EventKeyboard::KeyCode key) { input_.keyDown(key); }
    void keyUp(EventKeyboard::KeyCode key) { input_.keyUp(key); }
    // Pressed then released.
    void pressKey(EventKeyboard::KeyCode key);

    bool isTouchActive() const { return input_.isTouchActive(); }

    // Plays a window of another size than the scene's: world points are turned into window points through
    // the fit, as the real window's input comes in.
    void setWindowFit(const ViewFit& fit) { input_.setFit(fit); }
    const ViewFit& getWindowFit() const { return input_.getFit(); }
    // Down and up at a point of the window as it is (x right, y down from its top-left).
    void tapWindowPoint(const Vec2& windowPoint);

private:
    // World point -> the window point that shows it.
    Vec2 toView(const Vec2& worldPoint) const;

    WindowInput input_;
};

}  // namespace engine
