#pragma once
// The moving decorations on show (FORNALIA_START_SCENE=decor_items): the shop view the day's counter builds
// for the current profile, fitted to the window, without customers, with the gift box on the counter
// pointing its hand. Every 6 seconds the counter slot and the right floor side take their next piece, so
// each moving decoration comes round, and the hand points at the gift box again; the shop's music follows the
// music decorations as at the counter.
#include <string>
#include <vector>

#include "engine/scene/Layer.h"

namespace engine {
class EventListenerCustom;
class Scene;
}  // namespace engine
class CounterDeliveryBox;
class ShopInteriorController;

class DecorItemsShowcase : public engine::Layer {
public:
    static engine::Scene* createScene();
    static DecorItemsShowcase* create();
    bool init() override;
    void update(float dt) override;
    ~DecorItemsShowcase() override;

    ShopInteriorController* getShop() const { return shop_; }
    CounterDeliveryBox* getGiftBox() const { return giftBox_; }

    // The pieces that take turns: the counter slot, then the right floor side (catalogue ids).
    static const std::vector<int> kCounterTurns;
    static const std::vector<int> kFloorTurns;
    static constexpr float kTurnSeconds = 6.0f;
    // Seconds after a turn before the hand points at the gift box again.
    static constexpr float kHandAfterTurn = 1.2f;

protected:
    DecorItemsShowcase() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    void nextTurn();
    void showGiftBox();
    void followMusic();

    ShopInteriorController* shop_ = nullptr;
    CounterDeliveryBox* giftBox_ = nullptr;
    engine::EventListenerCustom* musicListener_ = nullptr;
    std::string shopMusic_;
    float turnClock_ = 0;
    size_t turn_ = 0;
};
