#pragma once
// Shop decorations whose frames, counts and timings come from their catalogue row: the pieces a click
// switches between a resting look and a looping show (the harvest hearth, the carrot wall light, the cosmo
// cruiser), the little express train that loops round by itself, and the snowman under his own snowfall
// and drifting clouds. The shop view's decoration factory makes them from the row; every build starts them
// at rest and nothing is stored.
//
// The row gives: the sprite name all frames start with ("sprites/" + name + "01" ...), the highest frame
// number tried (a list stops at the first number the sheets lack), the seconds per frame, the pause after
// each loop of a switched-on show, and the highest "_activate" frame number of the switching run.
#include <functional>
#include <string>
#include <vector>

#include "core/DecorItemInfo.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

namespace interactable_decor {
// base + "01" .. base + N while the frames exist, then frame 01 once more so the show ends where it began.
std::vector<engine::SpriteFrame*> closedLoop(const std::string& base, int highest);
}  // namespace interactable_decor

// A click switches it on (its "_activate" frames, then its loop repeating with a pause) or off (the
// "_activate" frames backwards, then the resting look). A click during a switch is ignored. With a single
// loop frame and a single "_activate" frame the picture simply swaps.
class ActivatableInteractableItem : public engine::Sprite {
public:
    static ActivatableInteractableItem* create(const DecorItemInfo& item, std::function<void()> onTap = nullptr);
    // Switches unless a switch is running.
    void toggle();
    bool isActive() const { return active_; }
    bool isAnimating() const { return animating_; }
    // "_activate01" when the sheets hold it, else "01".
    std::string idleFrameName() const;

protected:
    ActivatableInteractableItem() = default;
    bool initWithItem(const DecorItemInfo& item, std::function<void()> onTap);

private:
    std::string base() const { return "sprites/" + item_.spriteName; }

    DecorItemInfo item_;
    bool active_ = false;
    bool animating_ = false;
};

// The express: frames 01-04 slowly, 04-11, 11-14 quickly, 14-16, over and over.
class NorthPoleExpress : public engine::Sprite {
public:
    static NorthPoleExpress* create(const DecorItemInfo& item);

protected:
    NorthPoleExpress() = default;
    bool initWithItem(const DecorItemInfo& item);

private:
    DecorItemInfo item_;
};

// The snowman: his own loop, a snowfall over him, a back cloud at 0.1 s per frame and a front cloud at the
// row's pace.
class SnowySnowman : public engine::Sprite {
public:
    static constexpr const char* kSnowfallFile = "snowysnowman.plist";
    static constexpr float kBackCloudDelay = 0.1f;
    static SnowySnowman* create(const DecorItemInfo& item);
    engine::Sprite* getBackCloud() const { return backCloud_; }
    engine::Sprite* getFrontCloud() const { return frontCloud_; }

protected:
    SnowySnowman() = default;
    bool initWithItem(const DecorItemInfo& item);

private:
    DecorItemInfo item_;
    engine::Sprite* backCloud_ = nullptr;
    engine::Sprite* frontCloud_ = nullptr;
};
