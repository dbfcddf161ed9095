#include "ui/CounterEventButton.h"

#include <algorithm>
#include <cmath>

#include "core/LanguageUtils.h"
#include "core/NumberFormat.h"
#include "core/RemoteConfig.h"
#include "core/SystemInfoUtils.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/MotionActions.h"
#include "ui/AdvLabel.h"
#include "ui/LayoutMarks.h"
#include "ui/TextFit.h"

namespace counter_event_button_detail {

constexpr const char* kClickSound = "Audio/Button Forward";
constexpr float kClickVolume = 0.75f;
// A button without countdown ignores touches this long after a click, so one tap opens one popup.
constexpr float kReenableDelay = 0.5f;
constexpr int kPressGrows = 1;
// The pulse: two beats up to CounterEventButton::kPulseScale and back, then a rest.
constexpr float kPulseScale = CounterEventButton::kPulseScale;
constexpr float kBeatSeconds = 0.15f;
constexpr float kPulseRestSeconds = 1.4f;
// The countdown label: a fifth of the button's height, so it grows with the button on a larger screen, and a
// little wider than the button at most.
constexpr float kLabelHeightShare = 0.2f;
constexpr float kLabelWidthFactor = 1.05f;
// It hangs over the disc's rim and the floor, pale or dark: its letters carry a dark edge that reads on either.
const engine::Color4B kLabelEdge(79, 23, 29, 255);
constexpr float kLabelEdgeShare = 0.025f;

}  // namespace counter_event_button_detail

CounterEventButton* CounterEventButton::create(const std::string& iconFrame) {
    CounterEventButton* button = engine::autoreleaseIfInit(
        new CounterEventButton(), [&](CounterEventButton* b) { return b->initWithIcon(iconFrame); });
    if (button) button->autoReleaseDelay = counter_event_button_detail::kReenableDelay;
    return button;
}

CounterEventButton* CounterEventButton::createWithCountdown(const std::string& iconFrame, int64_t endTime) {
    CounterEventButton* button = engine::autoreleaseIfInit(
        new CounterEventButton(), [&](CounterEventButton* b) { return b->initWithIcon(iconFrame); });
    if (button) button->setupCountdown(endTime);
    return button;
}

CounterEventButton::~CounterEventButton() { unschedule(kCountdownKey); }

bool CounterEventButton::initWithIcon(const std::string& iconFrame) {
    namespace d = counter_event_button_detail;
    if (!AdvButton::init(iconFrame, iconFrame, iconFrame, 0.03f)) return false;
    setClickSound(d::kClickSound, d::kClickVolume);
    pressEffect = d::kPressGrows;
    // The pointer leaving the button must not stop a pulse or reset its scale.
    hoverScaleEnabled = false;
    return true;
}

void CounterEventButton::setupCountdown(int64_t endTime) {
    namespace d = counter_event_button_detail;
    endTime_ = endTime;
    if (!countdownLabel_) {
        countdownLabel_ =
            AdvLabel::create(getFontName(getGameLanguageCode(false), true), "", engine::TextHAlignment::CENTER);
        if (!countdownLabel_) return;
        countdownLabel_->setName("countdownLabel");
        countdownLabel_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        TextFit::setFontSize(countdownLabel_, d::kLabelHeightShare * getContentSize().height);
        TextFit::keepReadable(countdownLabel_);
        countdownLabel_->enableOutline(
            d::kLabelEdge, std::max(2, static_cast<int>(std::lround(d::kLabelEdgeShare * getContentSize().height))));
        countdownLabel_->setMaxLineWidth(getContentSize().width * d::kLabelWidthFactor);
        countdownLabel_->enableWrap(false);
        countdownLabel_->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
        countdownLabel_->setOverflow(engine::Label::Overflow::SHRINK);
        // The time left is a tag on the button's lower rim, half on it by design.
        LayoutMarks::allowOverlap(countdownLabel_);
        addChild(countdownLabel_);
    }
    countdownLabel_->setPosition(
        engine::Vec2(getContentSize().width * 0.5f, -(countdownLabel_->getContentSize().height * 0.1f)));
    counting_ = true;
    schedule([this](float dt) { updateCountdown(dt); }, kCountdownInterval, kCountdownKey);
}

void CounterEventButton::updateCountdown(float) {
    if (!counting_) return;
    // The whole end time counts: an end in the past, or one further off than the longest countdown, ends it.
    const int64_t remaining = endTime_ - static_cast<int64_t>(getServerTime());
    if (remaining <= 0 || remaining > static_cast<int64_t>(kLongestCountdown)) {
        counting_ = false;
        unschedule(kCountdownKey);
        // The callback may take this button out of its parent; keep it alive until the call returns.
        retain();
        if (onCountdownEnd_) onCountdownEnd_(this);
        release();
        return;
    }
    if (!countdownLabel_) return;
    countdownLabel_->setString(remaining > kDayFormAbove ? formatCountdown(remaining, true)
                                                         : formatCountdownShort(remaining));
}

void CounterEventButton::startPulse() {
    namespace d = counter_event_button_detail;
    stopPulse();
    const float rest = getHoverBaseScale() > 0.0f ? getHoverBaseScale() : 1.0f;
    auto beat = [&] {
        return engine::Sequence::create(
            engine::EaseSineOut::create(engine::ScaleTo::create(d::kBeatSeconds, rest * d::kPulseScale)),
            engine::EaseSineIn::create(engine::ScaleTo::create(d::kBeatSeconds, rest)));
    };
    engine::Action* pulse = engine::RepeatForever::create(
        engine::Sequence::create(beat(), beat(), engine::DelayTime::create(d::kPulseRestSeconds)));
    pulse->setTag(kPulseTag);
    runAction(pulse);
}

void CounterEventButton::stopPulse() {
    stopActionByTag(kPulseTag);
    stopActionByTag(kPulseTagExtra);
    setScale(getHoverBaseScale() > 0.0f ? getHoverBaseScale() : 1.0f);
}

bool CounterEventButton::isPulsing() const { return getActionByTag(kPulseTag) != nullptr; }
