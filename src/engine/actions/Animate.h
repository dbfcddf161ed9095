#pragma once
// Plays an Animation on a sprite: over the animation's duration times its loops it shows each frame from
// the moment its share of the delay units begins. The first step shows the first frame. With the
// animation's restore flag set, the sprite gets back the frame it had when the action started once the
// action stops (finished or stopped early). On a node that is not a sprite it runs its time and changes
// nothing. Wrapped in RepeatForever for endless loops (bats, band instruments, the oven blink).
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/actions/Animation.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    bool initWithAnimation(Animation* animation);

    Animation* getAnimation() const { return animation_.get(); }
    // The index of the frame shown last (0 before the first step).
    int getCurrentFrameIndex() const { return currentFrameIndex_; }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Animate* clone() const override;
    // The frames in the opposite order, same timing.
    Animate* reverse() const override;

protected:
    Animate() = default;

    RefPtr<Animation> animation_;
    std::vector<float> splitTimes_;  // where each frame starts, as a fraction of one loop
    RefPtr<SpriteFrame> originalFrame_;
    size_t nextFrame_ = 0;
    unsigned int executedLoops_ = 0;
    int currentFrameIndex_ = 0;
};

}  // namespace engine
