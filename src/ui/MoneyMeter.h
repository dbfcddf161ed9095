#pragma once
// The money counter: the player's funds (in hundredths) formatted, in red when below zero. The collect
// animation flies money icons into it, one per started money unit, ten at most.
#include <functional>

#include "ui/ResourceMeter.h"

class MoneyMeter : public ResourceMeter {
public:
    static const engine::Color3B DAY_COLOR;
    // The callback is accepted for the callers' sake and not used.
    static MoneyMeter* create(bool night, bool live, const std::function<void()>& callback = nullptr,
                              bool blank = false);
    virtual bool initMeter(bool night, bool live, bool blank);

    // Call after the funds were credited; `amount` is in hundredths.
    void playGainAnimation(int amount, float fromX, float fromY);
    void refresh(float dt);
    // A live meter follows the funds on refresh; a meter made for one gain is made live once it landed.
    void setLive(bool live) { live_ = live; }
    // How many icons a gain launches.
    static int iconCount(int amount);

protected:
    MoneyMeter() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    bool live_ = false;
    bool night_ = false;
};
