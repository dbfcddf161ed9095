#pragma once
// Garden decorations that play from their catalogue row when tapped: the plain piece that runs its frames
// once, the peppermint gift pipe (drawn with its mirror image beside it) that lets a balloon float up from
// whichever half was tapped, and the sleigh-bell fence whose stars twinkle and whose wreath rings when
// tapped. The garden picture makes them; every build starts them at rest.
#include <string>

#include "core/DecorItemInfo.h"
#include "decor/GardenAnimatedDecor.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

class InteractableItem : public engine::Sprite {
public:
    static InteractableItem* create(const DecorItemInfo& item, GardenDecorTap onTap = nullptr);
    // Runs the frames once, back to the first; a tap meanwhile does not restart them.
    void play();
    bool isAnimating() const { return animating_; }

protected:
    InteractableItem() = default;
    bool initWithItem(const DecorItemInfo& item, GardenDecorTap onTap);

private:
    DecorItemInfo item_;
    bool animating_ = false;
};

class PeppermintGiftPipe : public engine::Sprite {
public:
    static PeppermintGiftPipe* create(const DecorItemInfo& item);
    // A tap at `point` (the pipe's space) lands on the pipe or on its mirror image.
    bool hits(const engine::Vec2& point) const;
    // Lets balloon 1-3 float up, mirrored when the tap was on the screen's right half.
    void releaseBalloon(bool mirrored, int balloon);

protected:
    PeppermintGiftPipe() = default;
    bool initWithItem(const DecorItemInfo& item);

private:
    DecorItemInfo item_;
};

class SleighBellFence : public engine::Sprite {
public:
    static SleighBellFence* create(const DecorItemInfo& item);
    // The wreath rings once unless it is ringing already.
    void ring();
    bool isAnimating() const { return animating_; }
    engine::Sprite* getWreath() const { return wreath_; }

protected:
    SleighBellFence() = default;
    bool initWithItem(const DecorItemInfo& item);

private:
    DecorItemInfo item_;
    bool animating_ = false;
    engine::Sprite* wreath_ = nullptr;
};
