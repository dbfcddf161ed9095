#pragma once
// The small offer the time-attack popup shows instead of a session when the player has no trial left: one
// more session for 3 gems. Paying takes the gems, grants exactly one trial (the session spends it as it
// opens), closes the offer, tells the event popup ("ENTERING_SESSION") and wipes the screen into the session.
// Without enough gems a toast says so and the offer stays; its close button leaves without a charge.
// The caller adds it to the running scene.
#include <cstdint>

#include "engine/base/RefPtr.h"
#include "ui/PopupView.h"

class TimeAttackNoTrialsPopup : public PopupView {
public:
    static constexpr int32_t PRICE_GEMS = 3;
    static constexpr const char* SIZE_FRAME = "ui/frames/time_attack_no_trial";
    static constexpr const char* ENTERING_SESSION_EVENT = "ENTERING_SESSION";

    static TimeAttackNoTrialsPopup* create(int session, bool returnToTitle);
    using PopupView::init;
    virtual bool init(int session, bool returnToTitle);

    AdvButton* getPayButton() const { return payButton_.get(); }

protected:
    TimeAttackNoTrialsPopup() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

    void buildBody();
    // The pay button's release: pays and enters, or says the gems are too few.
    void onPayClicked(int32_t price);
    void enterSession();

private:
    int session_ = 0;
    bool returnToTitle_ = false;
    bool entering_ = false;
    engine::RefPtr<AdvButton> payButton_;
};
