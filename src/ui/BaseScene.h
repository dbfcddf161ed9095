#pragma once
// The layer most full-screen scenes derive from (title, night menu, news show, pause menu, splash, the
// social hub, the tablet's full-screen apps, the chapter scenes). It adds the software cursor: an arrow that
// follows the pointer and turns into a hand over hoverable widgets, drawn above everything (global Z order
// 2) and kept the same size on screen whatever the scene's scale. The cursor appears with the first hover
// call or resetMouseCursor, which scenes call when they are entered. Put one in an engine::Scene, or derive
// a scene's main layer from it.
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "ui/MouseHoverEventListener.h"

namespace engine {
class Sprite;
}

class BaseScene : public engine::Layer, public MouseHoverEventListener {
public:
    // The cursor frames, and the points of the pictures that sit on the pointer.
    static constexpr const char* ARROW_FRAME = "ui/mouse_arrow";
    static constexpr const char* HAND_FRAME = "ui/mouse_hand";
    static constexpr float ARROW_ANCHOR_X = 0.17f, ARROW_ANCHOR_Y = 0.95f;
    static constexpr float HAND_ANCHOR_X = 0.06f, HAND_ANCHOR_Y = 0.93f;
    // Above every popup and every scene-graph order.
    static constexpr float CURSOR_GLOBAL_Z = 2.0f;

    static BaseScene* create();
    bool init() override;

    // Shows the arrow in the middle of the scene.
    void resetMouseCursor();

    // The hand.
    void onHoverStart() override;
    // The arrow.
    void onHoverEnd() override;
    // Moves the cursor to the pointer.
    void onMouseMove(float x, float y) override;

    // The cursor sprite shown now, or nullptr.
    engine::Sprite* getCursorSprite() const;

protected:
    BaseScene() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    void showCursor(const char* frameName, float anchorX, float anchorY);

    // A child of the scene; held so that a scene that empties itself never leaves it dangling.
    engine::RefPtr<engine::Sprite> cursor_;
    const char* cursorFrame_ = nullptr;
};
