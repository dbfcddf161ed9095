#pragma once
// The street's life on show (FORNALIA_START_SCENE=street): the shop view the day's counter builds for the
// current profile, fitted to the window, dressed as the counter dresses it (bears, passing cars, the mascot,
// the topping poster, the rival's poster), with Duzader's van parked outside. A car drives past at once; every
// 8 seconds a delivery rider's scooter drives in, waits and drives off again.
#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}
class ShopInteriorController;

class StreetShowcase : public engine::Layer {
public:
    static engine::Scene* createScene();
    static StreetShowcase* create();
    bool init() override;
    void update(float dt) override;

    ShopInteriorController* getShop() const { return shop_; }
    static constexpr float kScooterEvery = 8.0f;
    // How long a scooter stands before it drives off.
    static constexpr float kScooterStays = 4.0f;
    // The crowd level of the busiest hour: three crowds left of the door and two right of it.
    static constexpr int kBusiestHour = 3;

protected:
    StreetShowcase() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    ShopInteriorController* shop_ = nullptr;
    float scooterClock_ = 0;
    bool scooterIn_ = false;
};
