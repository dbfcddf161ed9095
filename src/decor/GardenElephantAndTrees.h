#pragma once
// The rainbow elephant and the tree row of the garden. A tap on the elephant lifts its trunk and a rainbow
// fades in over it; the next tap lowers both again. It always starts with the trunk down. The tree row lines
// both sides of the garden with three pairs of one tree picture, mirrored and smaller towards the back, each
// swaying from its own starting frame. The garden picture makes both from their catalogue rows.
#include <string>
#include <vector>

#include "core/DecorItemInfo.h"
#include "decor/GardenAnimatedDecor.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

class RainbowElephant : public engine::Sprite {
public:
    static RainbowElephant* create(const DecorItemInfo& item, GardenDecorTap onTap = nullptr);
    // Lifts or lowers the trunk; a tap while it moves is ignored.
    void switchPose();
    bool isDown() const { return down_; }
    bool isBusy() const { return busy_; }
    engine::Sprite* getRainbow() const { return rainbow_; }

protected:
    RainbowElephant() = default;
    bool initWithItem(const DecorItemInfo& item, GardenDecorTap onTap);

private:
    std::string frame(const std::string& suffix) const { return "rainbow_elephant/" + item_.spriteName + suffix; }
    void idle();

    engine::Sprite* overlay_ = nullptr;
    engine::Sprite* rainbow_ = nullptr;
    DecorItemInfo item_;
    bool busy_ = false;
    bool down_ = true;
};

class TreeDecorItem : public engine::Sprite {
public:
    static TreeDecorItem* create(const DecorItemInfo& item);
    // The six trees, in the order they were planted (even ones on the right, odd ones mirrored on the left).
    const std::vector<engine::Sprite*>& getTrees() const { return trees_; }

protected:
    TreeDecorItem() = default;
    bool initWithItem(const DecorItemInfo& item);

private:
    DecorItemInfo item_;
    std::vector<engine::Sprite*> trees_;
};
