#pragma once
// The entry button of one event: the event's icon, optionally a countdown under it to the event's end, and a
// pulse that draws the player's eye while something waits. The counter's event column is made of these; the
// night and garden scenes use them for their own event icons.
//
// When the countdown ends the button stops counting and calls its end callback: the column sets one that
// takes the button out and closes the gap; a button elsewhere simply stays where it is with its last text.
#include <cstdint>
#include <functional>
#include <string>

#include "ui/AdvButton.h"

class AdvLabel;

class CounterEventButton : public AdvButton {
public:
    // The schedule key of the countdown.
    static constexpr const char* kCountdownKey = "COUNTDOWN_TIMER";
    static constexpr float kCountdownInterval = 0.5f;
    // Above a day left the countdown shows days and hours; at a day or less hours and minutes.
    static constexpr uint32_t kDayFormAbove = 86400;
    // An end further away than this (or already past) ends the countdown at once.
    static constexpr uint32_t kLongestCountdown = 31449600;
    // The action tags of the pulse.
    static constexpr int kPulseTag = 1;
    // The pulse beats up to this many times the resting scale, about the button's centre.
    static constexpr float kPulseScale = 1.2f;
    static constexpr int kPulseTagExtra = 2;

    // A button without countdown; it ignores touches for half a second after a click.
    static CounterEventButton* create(const std::string& iconFrame);
    // A button with a countdown to `endTime` (server-clock seconds).
    static CounterEventButton* createWithCountdown(const std::string& iconFrame, int64_t endTime);
    ~CounterEventButton() override;

    // Stores the end time, builds the label under the icon and starts the half-second tick.
    void setupCountdown(int64_t endTime);
    // The tick: rewrites the label, or ends the countdown when nothing is left.
    void updateCountdown(float dt);
    // Runs once when the countdown ends (the column takes the button out).
    void setCountdownEndCallback(std::function<void(CounterEventButton*)> callback) {
        onCountdownEnd_ = std::move(callback);
    }
    bool isCountingDown() const { return counting_; }
    AdvLabel* getCountdownLabel() const { return countdownLabel_; }

    // Two quick beats, then a pause, for ever; returns to the resting scale when stopped.
    void startPulse();
    void stopPulse();
    bool isPulsing() const;

protected:
    CounterEventButton() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);
    bool initWithIcon(const std::string& iconFrame);

private:
    AdvLabel* countdownLabel_ = nullptr;  // a child of the button
    int64_t endTime_ = 0;
    bool counting_ = false;
    std::function<void(CounterEventButton*)> onCountdownEnd_;
};
