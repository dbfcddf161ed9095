#pragma once
// A decoration that loops an idle run of its numbered pictures and plays a second run when tapped (the
// kangaroo's home, the lifeguard teddy). The factory hands in the two runs as frame numbers. A tap while the
// tap run plays is ignored; touches are not swallowed.
#include <vector>

#include "core/DecorItemInfo.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

class SequenceAnimationItem : public engine::Sprite {
public:
    static SequenceAnimationItem* create(const DecorItemInfo& record, std::vector<int> idleFrames,
                                         std::vector<int> tapFrames);
    // Plays the tap run unless it plays already; false when ignored.
    bool playTapSequence();
    bool isBusy() const { return busy_; }
    engine::Sprite* getAnimated() const { return animated_; }

protected:
    SequenceAnimationItem() = default;
    bool initWithRecord(const DecorItemInfo& record, std::vector<int> idleFrames, std::vector<int> tapFrames);

private:
    void startIdle();
    std::string base() const { return "sprites/" + record_.spriteName; }

    DecorItemInfo record_;
    std::vector<int> idleFrames_;
    std::vector<int> tapFrames_;
    engine::Sprite* animated_ = nullptr;
    bool busy_ = false;
};
