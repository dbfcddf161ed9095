#pragma once
// The event cake on the counter. With its card (once the Valentine story is over) a tap on it runs the
// callback; without the card it is only a cake and lets every touch through.
#include <functional>

#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

class SpecialEventCake : public engine::Sprite {
public:
    static SpecialEventCake* create(bool withCard, std::function<void()> onTap);
    bool hasCard() const { return withCard_; }

protected:
    SpecialEventCake() = default;
    bool initCake(bool withCard, std::function<void()> onTap);

private:
    bool withCard_ = false;
    std::function<void()> onTap_;
};
