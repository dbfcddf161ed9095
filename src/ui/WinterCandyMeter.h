/*
 * A resource meter that takes its number from the player profile and animates gains.
 */
#pragma once
// The winter event's candy counter (always the day look).
#include <functional>

#include "ui/ResourceMeter.h"

class WinterCandyMeter : public ResourceMeter {
public:
    static WinterCandyMeter* create(const std::function<void()>& callback = nullptr);
    virtual bool initMeter();

    // Add the amount to the profile first; below 1 no icons fly.
    void playGainAnimation(float fromX, float fromY, int amount);
    void refresh(float dt);

protected:
    WinterCandyMeter() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);
};
