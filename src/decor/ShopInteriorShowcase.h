#pragma once
// The shop on its own (FORNALIA_START_SCENE=interior): the shop view the day's counter builds for the current
// profile, fitted to the window, with a short day played on a loop so the view's moving parts can be seen
// without the counter: three customers queue, the front one gets its boxes and leaves while the line moves
// up and a new one walks in, tips float into the jar, it rains, and the room darkens as the day runs out.
#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}
class ShopInteriorController;

class ShopInteriorShowcase : public engine::Layer {
public:
    static engine::Scene* createScene();
    static ShopInteriorShowcase* create();
    // The shop the day's counter builds for the current profile, added to `layer` with its top-left corner at
    // the window's and its width across the window; null when it cannot be built.
    static ShopInteriorController* addShopAcrossWindow(engine::Node* layer);
    bool init() override;
    void update(float dt) override;

    ShopInteriorController* getShop() const { return shop_; }

    // The length of the showcase's day, and how often the front customer is served.
    static constexpr float kDaySeconds = 60.0f;
    static constexpr float kServeSeconds = 6.0f;

protected:
    ShopInteriorShowcase() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    void addCustomer(bool entrance);
    void serveFrontCustomer();

    ShopInteriorController* shop_ = nullptr;
    float dayClock_ = 0;
    float serveClock_ = 0;
    float tips_ = 0;
    int arrivals_ = 0;
};
