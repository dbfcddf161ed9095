#pragma once
// The notice a counter day opens with after a steward's pizza challenge failed: the steward's line ended the
// attempt, the day was thrown away and started again, and this window explains why, with a medallion and one
// "Okay" button. The counter makes it when it finds the "stewards_failed" mark (and clears the mark), adds it
// over itself and fades it in; the button is the only way out (no close button, Escape does nothing).
#include <functional>

#include "ui/PopupView.h"

class StewardsFailLayer : public PopupView {
public:
    static constexpr const char* SIZE_FRAME = "ui/frames/stewards_frame";
    static constexpr const char* MEDALLION = "stewardfail_medallion.ccz";
    // Seconds of the fade-out after the button is released.
    static constexpr float FADE_OUT_SECONDS = 0.5f;

    // Null when the window cannot be made. `onConfirm` (may be empty) runs on the first release of the button.
    static StewardsFailLayer* create(const std::function<void()>& onConfirm);
    using PopupView::init;
    virtual bool init(const std::function<void()>& onConfirm);

    AdvButton* getOkayButton() const { return okayButton_.get(); }
    AdvLabel* getTextLabel() const { return textLabel_.get(); }

protected:
    StewardsFailLayer() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    void build();
    // The button's release: the callback once, then the fade-out and removal (again on a later release).
    void onOkayReleased();

    std::function<void()> onConfirm_;
    engine::RefPtr<AdvButton> okayButton_;
    engine::RefPtr<AdvLabel> textLabel_;
};
