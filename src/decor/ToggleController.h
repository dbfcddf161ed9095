#pragma once
// A plain two-picture switch: a tap on its painted part swaps the off and on pictures (the table lamps set on
// the tables). Nothing is stored: every build starts it off.
#include <string>

#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

class ToggleController : public engine::Sprite {
public:
    static ToggleController* create(const std::string& offFrame, const std::string& onFrame);
    // Flips between the two pictures.
    void toggle();
    bool isOn() const { return on_; }

protected:
    ToggleController() = default;
    bool initWithFrames(const std::string& offFrame, const std::string& onFrame);

private:
    bool on_ = false;
    std::string offFrame_;
    std::string onFrame_;
};
