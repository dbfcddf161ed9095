#pragma once
// The chapter-3 dust prompt: a small modal popup with the dust bottle, the question "Use the dust to enhance
// your pizza?" and the answers "Yes" and "No". The kitchen shows it at most once per kitchen when its drawer
// opens while the vial is on offer (KitchenLayer::checkOrderTutorials), adds it to the running scene at
// z-order 100 and fades it in; the popup only asks. The first answer goes to the callback (true for "Yes")
// and the popup leaves at once. The answers appear, and can be pressed, 1.75 s after the popup was made.
#include <functional>

#include "engine/base/RefPtr.h"
#include "ui/PopupView.h"

class VialUseLayer : public PopupView {
public:
    using AnswerCallback = std::function<void(bool use)>;
    static constexpr const char* SIZE_FRAME = "ui/frames/settings_frame";
    static constexpr const char* BOTTLE_FRAME = "ui/dust_bottle";
    // The buttons wait this long, hidden, so the question is read before it is answered.
    static constexpr float ANSWERS_DELAY = 1.75f;

    // An autoreleased popup; null when the popup cannot be made. The callback may be empty.
    static VialUseLayer* create(AnswerCallback onAnswer);
    using PopupView::init;
    bool initWithCallback(AnswerCallback onAnswer);

    AdvButton* getYesButton() const { return yesButton.get(); }
    AdvButton* getNoButton() const { return noButton.get(); }

protected:
    VialUseLayer() = default;

private:
    void buildContents();
    AdvButton* makeAnswerButton(bool yes);
    // Reports the answer (once) and leaves the scene without a closing animation.
    void answer(bool use);

    AnswerCallback onAnswer_;
    bool answered_ = false;
    engine::RefPtr<AdvButton> yesButton;
    engine::RefPtr<AdvButton> noButton;
};
