#pragma once
// The welcome letter in the box that brings the tablet: the pizza association's logo, a greeting, a few
// words about the tablet and a signature, on a letter tied with a knot. It closes on its close button or
// Escape and then runs the callback once.
//
// The shop view pushes it in a scene of its own (createScene) when the delivery box opens; closing pops it.
#include <functional>

#include "ui/PopupView.h"

namespace engine {
class Scene;
}

class SpecialDeliveryLayer : public PopupView {
public:
    // Null when the popup cannot be made. `background` may be null.
    static engine::Scene* createScene(engine::Node* background, const std::function<void()>& onClosed);
    static SpecialDeliveryLayer* create(engine::Node* background, const std::function<void()>& onClosed);
    using PopupView::init;
    virtual bool initWithLetter(engine::Node* background, const std::function<void()>& onClosed);
    void onPopupClosed() override;

    AdvLabel* getGreeting() const { return greeting_; }
    AdvLabel* getBody() const { return body_; }
    AdvLabel* getSignature() const { return signature_; }

protected:
    SpecialDeliveryLayer() = default;

private:
    engine::Node* background_ = nullptr;
    std::function<void()> onClosed_;
    AdvLabel* greeting_ = nullptr;
    AdvLabel* body_ = nullptr;
    AdvLabel* signature_ = nullptr;
};
