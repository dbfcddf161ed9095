#pragma once
// A decoration the player switches with a tap: a switch-on run of its pictures, then a second animation
// looping while on, and a switch-off run when tapped again (the rocket lamp). A tap while a run plays is
// ignored. Nothing is stored: every build starts it off.
#include <string>
#include <vector>

#include "core/DecorItemInfo.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

class ToggleItem : public engine::Sprite {
public:
    static ToggleItem* create(const DecorItemInfo& record, std::vector<int> onFrames, std::vector<int> offFrames,
                              int secondaryCount);
    // Switches unless a run plays; false when ignored.
    bool toggle();
    bool isOn() const { return on_; }
    bool isBusy() const { return busy_; }
    engine::Sprite* getSecondary() const { return secondary_; }

protected:
    ToggleItem() = default;
    bool initWithRecord(const DecorItemInfo& record, std::vector<int> onFrames, std::vector<int> offFrames,
                        int secondaryCount);

private:
    void startSecondary();
    std::string base() const { return "sprites/" + record_.spriteName; }

    engine::Sprite* secondary_ = nullptr;
    std::vector<int> onFrames_;
    std::vector<int> offFrames_;
    DecorItemInfo record_;
    bool busy_ = false;
    bool on_ = false;
    int secondaryCount_ = 0;
};
