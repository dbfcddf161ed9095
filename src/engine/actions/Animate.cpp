/*
 * Works out where each frame starts within one loop, then lets each update show the frames whose
 * start has been reached. nextFrame_ is the cursor through the current loop; update rewinds it
 * when the loop number rises, and startWithTarget rewinds it for a new run.
 */
#include "engine/actions/Animate.h"

#include <cmath>

#include "engine/scene/Sprite.h"

namespace engine {

Animate* Animate::create(Animation* animation) {
    return autoreleaseIfInit(new Animate(), [&](Animate* action) { return action->initWithAnimation(animation); });
}

bool Animate::initWithAnimation(Animation* animation) {
    if (!animation) return false;
    animation_ = animation;
    const auto& frames = animation->getFrames();
    const float total = animation->getTotalDelayUnits();
    splitTimes_.clear();
    float accumulated = 0;
    for (const AnimationFrame& frame : frames) {
        // The share of units that come before the frame: delays 1, 1, 2 give 0, 0.25, 0.5. update
        // reads these by frame index.
        splitTimes_.push_back(total > 0 ? accumulated / total : 0.0f);
        accumulated += frame.delayUnits;
    }
    return ActionInterval::initWithDuration(animation->getDuration() * float(animation->getLoops()));
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    auto* sprite = dynamic_cast<Sprite*>(target);
    originalFrame_ = nullptr;
    if (sprite && animation_->getRestoreOriginalFrame()) originalFrame_ = sprite->getSpriteFrame();
    nextFrame_ = 0;
    executedLoops_ = 0;
    currentFrameIndex_ = 0;
}

void Animate::stop() {
    if (auto* sprite = dynamic_cast<Sprite*>(target_);
        sprite && animation_->getRestoreOriginalFrame() && originalFrame_)
        sprite->setSpriteFrame(originalFrame_.get());
    ActionInterval::stop();
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (!sprite) return;
    if (t < 1.0f) {
        // Which loop we are in, and how far into it.
        const float loops = float(animation_->getLoops());
        // With 3 loops, t = 0.5 gives 1.5: loop number 1, halfway through it.
        float progress = t * loops;
        auto loopNumber = static_cast<unsigned int>(progress);
        if (loopNumber > executedLoops_) {
            nextFrame_ = 0;
            executedLoops_ = loopNumber;
        }
        // Skipped at t = 1, where the remainder would be 0 and the closing frames would not be
        // reached.
        t = std::fmod(progress, 1.0f);
    }
    const auto& frames = animation_->getFrames();
    for (size_t i = nextFrame_; i < frames.size(); ++i) {
        // After a long step several frames may be due; they are set in turn and the last one
        // stays.
        if (splitTimes_[i] > t) break;
        sprite->setSpriteFrame(frames[i].spriteFrame.get());
        currentFrameIndex_ = int(i);
        nextFrame_ = i + 1;
    }
}

Animate* Animate::clone() const { return create(animation_->clone()); }

Animate* Animate::reverse() const {
    std::vector<AnimationFrame> frames(animation_->getFrames().rbegin(), animation_->getFrames().rend());
    Animation* reversed = Animation::create(frames, animation_->getDelayPerUnit(), animation_->getLoops());
    reversed->setRestoreOriginalFrame(animation_->getRestoreOriginalFrame());
    return create(reversed);
}

}  // namespace engine
