#pragma once
// The dimming overlay of the tutorial hints: it darkens the whole screen except a cut-out around the control
// the player should press (a button-shaped rectangle or a circle), and catches every other touch. Scenes that
// take part in tutorials add one over their content together with a hand (TutorialHints.h) and register it
// with TutorialSystem::addOverlayNodes; it lives until the scene or the next tutorial step removes it.
//
// Touches: for the first half second the overlay takes every touch, so a tap meant for what was on screen
// before does not press the highlighted control by accident. After that a touch that begins inside the
// cut-out goes through to the control below; any other touch is taken, and lifting it calls the callback
// (when one is set).
#include <functional>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {
class ClippingNode;
class LayerColor;
class Touch;
}  // namespace engine

class TutorialOverlay : public engine::Node {
public:
    using Callback = std::function<void()>;

    // The dim layer's opacity once shown.
    static constexpr uint8_t kDimOpacity = 127;
    // How long after its creation the overlay takes every touch.
    static constexpr float kTouchGuardMs = 500.0f;
    // The pictures that shape the cut-outs.
    static constexpr const char* kCircleFrame = "ui/hudbutton_circle";
    static constexpr const char* kRectangleFrame = "ui/greenbutton_normal";

    // A rectangular cut-out of `size` centred on `position` (overlay space). nullptr when it cannot be made.
    static TutorialOverlay* create(const engine::Vec2& position, const engine::Size& size, Callback onTouchOutside);
    // A circular cut-out of `radius` around `position`.
    static TutorialOverlay* createSimple(const engine::Vec2& position, float radius, Callback onTouchOutside);

    bool init() override;
    virtual bool init(const engine::Vec2& position, const engine::Size& size, Callback onTouchOutside);
    virtual bool initSimple(const engine::Vec2& position, float radius, Callback onTouchOutside);

    void update(float dt) override;

    engine::LayerColor* getDimLayer() const { return dimLayer_.get(); }
    engine::ClippingNode* getClipper() const { return clipper_.get(); }
    // The shape cut out of the dim layer.
    engine::Node* getCutOut() const { return cutOut_.get(); }
    // Frame time since the overlay was made, in milliseconds.
    float getAgeMs() const { return ageMs_; }

protected:
    TutorialOverlay() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    // The parts both shapes share, around the cut-out shape `shape` of scale `scale`.
    bool build(engine::Node* shape, float scaleX, float scaleY, Callback onTouchOutside);
    bool isInsideCutOut(const engine::Touch* touch) const;

    engine::RefPtr<engine::LayerColor> dimLayer_;
    engine::RefPtr<engine::ClippingNode> clipper_;
    engine::RefPtr<engine::Node> cutOut_;
    Callback onTouchOutside_;
    float ageMs_ = 0;
};
