#pragma once
// The garden's Halloween set: the magic broom that sweeps by itself when tapped, the witch's hideout whose
// door now and then creaks open by itself (and lets the bats out when tapped), and six skeleton hands that
// wave from the soil along both sides of the garden. The garden picture makes them from their rows.
#include <functional>

#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

class MagicBroom : public engine::Sprite {
public:
    static MagicBroom* create(std::function<void()> onTap = nullptr);
    // Sweeps once unless it is sweeping already.
    void sweep();

protected:
    MagicBroom() = default;
    bool initWithCallback(std::function<void()> onTap);
};

class WitchsHideout : public engine::Sprite {
public:
    // Chance in a hundred, each second, that the door creaks open while nothing else plays.
    static constexpr int kIdleChance = 26;

    static WitchsHideout* create(std::function<void()> onTap = nullptr);
    // The bats fly out unless the hideout is busy already.
    void releaseBats();
    // One second's roll of the door.
    void rollIdle();

protected:
    WitchsHideout() = default;
    bool initWithCallback(std::function<void()> onTap);
};

class SkeletonHands : public engine::Sprite {
public:
    // Covers `area` (the garden picture) and waves its six hands along the sides.
    static SkeletonHands* createWithArea(engine::Node* area);

protected:
    SkeletonHands() = default;
    bool initWithArea(engine::Node* area);
};
