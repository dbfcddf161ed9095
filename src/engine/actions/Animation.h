#pragma once
// A flip-book: an ordered list of sprite frames, each shown for some delay units, with a delay per unit in
// seconds, a loop count and whether the sprite goes back to the frame it had once the animation ends.
// Built by the scenes from numbered frames ("ui/bat1", "ui/bat2", ...) and played on a sprite by Animate;
// one Animation can be shared by several Animate actions.
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

// One page of the flip-book.
struct AnimationFrame {
    RefPtr<SpriteFrame> spriteFrame;
    float delayUnits = 1;  // how many delay units this frame stays
};

class Animation : public Ref {
public:
    // Empty, delay 0, one loop.
    static Animation* create();
    // Each frame one unit of `delayPerUnit` seconds; null frames are left out.
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit = 0.0f,
                                             unsigned int loops = 1);
    static Animation* create(const std::vector<AnimationFrame>& frames, float delayPerUnit, unsigned int loops = 1);
    bool init(const std::vector<AnimationFrame>& frames, float delayPerUnit, unsigned int loops);

    // Appends a frame of one unit (ignored when null).
    void addSpriteFrame(SpriteFrame* frame);
    // Appends the named frame from the sprite-frame cache (what a sprite would show for it).
    void addSpriteFrameWithFileName(const std::string& frameName);

    const std::vector<AnimationFrame>& getFrames() const { return frames_; }
    void setFrames(const std::vector<AnimationFrame>& frames);
    float getDelayPerUnit() const { return delayPerUnit_; }
    void setDelayPerUnit(float seconds) { delayPerUnit_ = seconds < 0 ? 0 : seconds; }
    float getTotalDelayUnits() const { return totalDelayUnits_; }
    // Seconds of one loop.
    float getDuration() const { return totalDelayUnits_ * delayPerUnit_; }
    unsigned int getLoops() const { return loops_; }
    void setLoops(unsigned int loops) { loops_ = loops; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
    // When set, the sprite shows its earlier frame again once the animation stops.
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }

    Animation* clone() const;

protected:
    Animation() = default;
    template <class T, class... Args>
    friend T* createAndInit(Args&&... args);

    std::vector<AnimationFrame> frames_;
    float delayPerUnit_ = 0;
    float totalDelayUnits_ = 0;
    unsigned int loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

}  // namespace engine
