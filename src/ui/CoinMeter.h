#pragma once
// The gem counter in the top corners of scenes and popups. A live meter shows the player's gems and takes
// refreshes; a blank one shows the plain frame. The collect animation flies gem icons into it.
#include <functional>

#include "ui/ResourceMeter.h"

class CoinMeter : public ResourceMeter {
public:
    static const engine::Color3B DAY_COLOR;
    // The callback is accepted for the callers' sake and not used.
    static CoinMeter* create(bool night, bool live, const std::function<void()>& callback = nullptr,
                             bool blank = false);
    virtual bool initMeter(bool night, bool live, bool blank);

    // Call after the gems were credited: the number counts from gems - amount up to gems as icons land.
    void playGainAnimation(int amount, float fromX, float fromY);
    // The same, continuing a running total when gains overlap.
    void playStackedGainAnimation(float fromX, float fromY, int amount);
    // Shows the gems unless an animation runs or the meter is not live.
    void refresh(float dt);
    // A live meter follows the gems on refresh; a meter made for one gain is made live once it landed.
    void setLive(bool live) { live_ = live; }
    // A pulsing badge on the owner's "AddCoinButton" child.
    void showAddButtonBadge();
    void hideAddButtonBadge();

protected:
    CoinMeter() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    void playGems(int amount, float fromX, float fromY, bool stacked);

    bool live_ = false;
    float runningTotal_ = 0;
};
