#pragma once
// Two of the garden's moving decorations. The ferny bushes sway, and every eight seconds (or when tapped) a
// frog leaps out of them and back. The layered item is a still picture with layers that loop on their own
// (the windmill's sails, the fountain's water); its creator says which frames each layer runs.
// The garden picture makes them from their catalogue rows; every build starts them at rest.
#include <functional>
#include <string>
#include <vector>

#include "core/DecorItemInfo.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

// A tap on a garden decoration: the point in the item's space and the item.
using GardenDecorTap = std::function<void(const engine::Vec2& point, engine::Node* item)>;

class FernyBushes : public engine::Sprite {
public:
    // Seconds between two leaps of the frog when nobody taps.
    static constexpr float kJumpInterval = 8.0f;

    static FernyBushes* create(const DecorItemInfo& item, GardenDecorTap onTap = nullptr);
    void update(float dt) override;
    // The frog leaps unless it is in the air already.
    void jump();
    bool isJumping() const { return jumping_; }
    engine::Sprite* getFrog() const { return frog_; }
    // Frog frame n of the leap: numbers from 12 on wrap back round.
    std::string frogFrameName(int number) const;

protected:
    FernyBushes() = default;
    bool initWithItem(const DecorItemInfo& item, GardenDecorTap onTap);

private:
    void idle();

    engine::Sprite* frog_ = nullptr;
    DecorItemInfo item_;
    bool jumping_ = false;
    float elapsed_ = 0;
};

class LayeredAnimationItem : public engine::Sprite {
public:
    // One looping layer: seconds per frame and the frame numbers it runs, in order.
    struct Layer {
        float delay = 0.1f;
        std::vector<int> frames;
    };
    static LayeredAnimationItem* create(const DecorItemInfo& item, const std::vector<Layer>& layers);
    const std::vector<engine::Sprite*>& getLayerSprites() const { return layerSprites_; }

protected:
    LayeredAnimationItem() = default;
    bool initWithLayers(const DecorItemInfo& item, const std::vector<Layer>& layers);

private:
    void startLayers();

    DecorItemInfo item_;
    std::vector<Layer> layers_;
    std::vector<engine::Sprite*> layerSprites_;
};
