#pragma once
// The gift box on the shop counter: the shop view shows it with a squash, a card on top and, when the player
// should notice it, a pointing hand; the first tap opens it (the card fades away) and runs the stored callback
// once. Shown again, it waits for a new tap.
#include <functional>

#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

class CounterDeliveryBox : public engine::Node {
public:
    static CounterDeliveryBox* create();

    void show(bool withCard, bool withHand, std::function<void()> onOpened);
    void showPointingHand(const engine::Vec2& at);
    void removePointingHand();
    // The player's tap: opens an armed box.
    void onTouched();

    bool isArmed() const { return armed_; }
    engine::Sprite* getCard() const { return card_; }
    engine::Sprite* getPointingHand() const { return hand_; }

    static constexpr float kCardFade = 0.75f;

protected:
    CounterDeliveryBox() = default;
    bool init() override;

private:
    engine::Sprite* card_ = nullptr;
    engine::Sprite* box_ = nullptr;
    engine::Sprite* hand_ = nullptr;
    bool armed_ = true;
    std::function<void()> onOpened_;

    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);
};
