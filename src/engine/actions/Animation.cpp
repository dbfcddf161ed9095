/*
 * Builds and edits the frame list that Animate plays. setFrames and addSpriteFrame both skip null
 * frames and keep totalDelayUnits_ equal to the sum of the stored units, from which the duration
 * is derived.
 */
#include "engine/actions/Animation.h"

#include "engine/render/SpriteFrameCache.h"

namespace engine {

Animation* Animation::create() { return createAndInit<Animation>(std::vector<AnimationFrame>(), 0.0f, 1u); }

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned int loops) {
    std::vector<AnimationFrame> pages;
    pages.reserve(frames.size());
    for (SpriteFrame* frame : frames)
        if (frame) pages.push_back({frame, 1.0f});
    return createAndInit<Animation>(pages, delayPerUnit, loops);
}

Animation* Animation::create(const std::vector<AnimationFrame>& frames, float delayPerUnit, unsigned int loops) {
    return createAndInit<Animation>(frames, delayPerUnit, loops);
}

bool Animation::init(const std::vector<AnimationFrame>& frames, float delayPerUnit, unsigned int loops) {
    setFrames(frames);
    setDelayPerUnit(delayPerUnit);
    loops_ = loops;
    return true;
}

// Units of 2, -1 and 1 are stored as 2, 0 and 1, for a total of 3.
void Animation::setFrames(const std::vector<AnimationFrame>& frames) {
    frames_.clear();
    totalDelayUnits_ = 0;
    for (const AnimationFrame& frame : frames) {
        if (!frame.spriteFrame) continue;
        AnimationFrame page = frame;
        // Written as a negation so that NaN also becomes 0 and cannot spoil the total.
        if (!(page.delayUnits > 0)) page.delayUnits = 0;
        frames_.push_back(page);
        totalDelayUnits_ += page.delayUnits;
    }
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    frames_.push_back({frame, 1.0f});
    totalDelayUnits_ += 1.0f;
}

void Animation::addSpriteFrameWithFileName(const std::string& frameName) {
    addSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameForSprite(frameName));
}

// The list is new but the sprite frames in it are shared. create has no parameter for the restore
// flag, so it is carried over separately.
Animation* Animation::clone() const {
    Animation* copy = create(frames_, delayPerUnit_, loops_);
    copy->restoreOriginalFrame_ = restoreOriginalFrame_;
    return copy;
}

}  // namespace engine
