#pragma once
// The guide's pictures over the kitchen that come and go with its steps: the demonstration hand (a tap, a drag
// or a brushing sweep over the painted preview, passing again every 5 seconds while the order is guided) and
// the dimming tap overlay that waits for the player's tap. The kitchen holds one; the lessons make the painted
// previews it brushes over.
#include <functional>

#include "engine/base/Geometry.h"

namespace engine {
class LayerColor;
class Node;
class Sprite;
}  // namespace engine

class GuideHand {
public:
    // `scale` is the kitchen's; the hand passes only while `guided` holds, and a pass starts only while
    // `handFree` does (the kitchen is open and nothing is held).
    GuideHand(engine::Node& layer, const float& scale, std::function<bool()> guided, std::function<bool()> handFree);

    // A demonstration: sweep true with topping 0 or 2 brushes; false with 30 taps (from == to) or drags (bend -1
    // for a straight drag). Only a guided order's hand makes passes, one at once and then every 5 s.
    void show(bool sweep, int toppingId, engine::Vec2 from, engine::Vec2 to, float bendX, float bendY);
    // The hand fades out and its preview's paint goes.
    void remove();
    // The hand goes at once (the player took over).
    void drop();
    // Dims the kitchen; a touch inside it after `delay` seconds of frame time runs the callback.
    void showTapOverlay(float delay, std::function<void()> onTap);
    void removeTapOverlay();
    bool hasTapOverlay() const { return tapOverlay_ != nullptr; }
    // The tap overlay's age and the hand's passes.
    void update(float dt);
    // The painted preview (and its stencil) under the brushing hand of topping 0 (sauce) or 2 (cheese).
    engine::Node*& previewFor(int toppingId) { return toppingId == 0 ? demoSauce_ : demoCheese_; }
    engine::Node*& stencilFor(int toppingId) { return toppingId == 0 ? demoSauceStencil_ : demoCheeseStencil_; }

private:
    // One pass of the demonstration hand (does nothing when the hand may not show now).
    void runPass(bool sweep, int toppingId, engine::Vec2 from, engine::Vec2 to, float bendX, float bendY);

    engine::Node& layer_;
    const float& scale_;
    std::function<bool()> guided_;
    std::function<bool()> handFree_;
    engine::Sprite* hand_ = nullptr;
    float passTimer_ = 0.0f;      // frame time to the next pass of the hand
    std::function<void()> pass_;  // the running hand's pass
    engine::LayerColor* tapOverlay_ = nullptr;
    float tapOverlayAge_ = 0.0f;  // frame time since the tap overlay was shown
    float tapOverlayDelay_ = 0.0f;
    std::function<void()> tapOverlayCallback_;
    engine::Node* demoSauce_ = nullptr;
    engine::Node* demoCheese_ = nullptr;
    engine::Node* demoSauceStencil_ = nullptr;
    engine::Node* demoCheeseStencil_ = nullptr;
};
