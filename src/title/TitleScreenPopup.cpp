#include "title/TitleScreenPopup.h"

#include "core/NumberFormat.h"

TitleScreenPopup* TitleScreenPopup::createOfferCountdown(OfferTimer timer) {
    return engine::autoreleaseIfInit(new TitleScreenPopup(),
                                     [&](TitleScreenPopup* popup) { return popup->initOfferCountdown(timer); });
}

bool TitleScreenPopup::initOfferCountdown(OfferTimer timer) {
    if (!engine::Layer::init()) return false;
    timer_ = timer;
    countdownLabel_ = engine::Label::create();
    clockIcon_ = engine::Node::create();
    if (!countdownLabel_ || !clockIcon_) return false;
    countdownLabel_->setName("countdownLabel");
    clockIcon_->setName("clockIcon");
    addChild(countdownLabel_.get());
    addChild(clockIcon_.get());
    // The label shows the time left from the start; the icon turns only with the ticks.
    tick(false);
    schedule([this](float) { tick(true); }, 1.0f, kTimerScheduleKey);
    return true;
}

void TitleScreenPopup::tick(bool turnClock) {
    engine::Node* icon = turnClock ? clockIcon_.get() : nullptr;
    if (timer_ == OfferTimer::StarterBundle) {
        starterBundleCountdownTick(countdownLabel_.get(), icon);
    } else {
        autobuddyBundleCountdownTick(countdownLabel_.get(), icon);
    }
}
