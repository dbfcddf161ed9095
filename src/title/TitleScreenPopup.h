#pragma once
// The title screen's offer popup, as far as the core's offer countdowns need it today: a layer that owns a
// countdown label and a clock icon and ticks the matching offer timer on itself once a second (schedule key
// "time_update"). This is the least the title screen must offer.
// stand-in: the title screen's full popup (window, ribbon, bundle contents, prices and the action button)
// replaces this body, keeping the countdown behaviour.
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"

class TitleScreenPopup : public engine::Layer {
public:
    // Which limited-time bundle the popup advertises.
    enum class OfferTimer { StarterBundle, AutobuddyBundle };

    // A popup counting down the given offer; the label shows the time left at once.
    static TitleScreenPopup* createOfferCountdown(OfferTimer timer);

    bool initOfferCountdown(OfferTimer timer);

    engine::Label* getCountdownLabel() const { return countdownLabel_.get(); }
    engine::Node* getClockIcon() const { return clockIcon_.get(); }

    static constexpr const char* kTimerScheduleKey = "time_update";

protected:
    TitleScreenPopup() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    void tick(bool turnClock);

    OfferTimer timer_ = OfferTimer::StarterBundle;
    engine::RefPtr<engine::Label> countdownLabel_;
    engine::RefPtr<engine::Node> clockIcon_;
};
