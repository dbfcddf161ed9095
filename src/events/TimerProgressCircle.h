#pragma once
// The round clock of the egg hunt's timer panel: a face, a radial meter that fills as the time is used, a rim
// and a hand. Its owner sets the meter's percentage and the hand's rotation each frame.
#include "engine/scene/Node.h"

namespace engine {
class ProgressTimer;
class Sprite;
}  // namespace engine

class TimerProgressCircle : public engine::Node {
public:
    static TimerProgressCircle* create();
    bool init() override;
    ~TimerProgressCircle() override;

    engine::ProgressTimer* getMeter() const { return meter_; }
    engine::Sprite* getHand() const { return hand_; }

protected:
    TimerProgressCircle() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    engine::Sprite* background_ = nullptr;
    engine::ProgressTimer* meter_ = nullptr;
    engine::Sprite* hand_ = nullptr;
};
