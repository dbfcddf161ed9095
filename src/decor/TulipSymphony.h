#pragma once
// The tulip bed: each tap opens the tulips a step (three pictures) and, once open, closes them step by step;
// four small lights drift round its right side. A tap while a step plays is ignored. The tap callback (when
// given) hears every tap on the bed, for effects its creator adds. Nothing is stored.
#include <functional>
#include <vector>

#include "core/DecorItemInfo.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

class TulipSymphony : public engine::Sprite {
public:
    using TapCallback = std::function<void(const engine::Vec2&, engine::Node*)>;
    static TulipSymphony* create(const DecorItemInfo& record, TapCallback onTap = nullptr);

    // Plays the next step unless one plays; false when ignored.
    bool stepFlowers();
    int getFlowerFrame() const { return flowerFrame_; }
    bool isBusy() const { return busy_; }
    // The picture numbers of the next step from `frame` (opening or closing), and whether the one after
    // closes.
    static std::vector<int> stepFrom(int frame, bool closing);

    static constexpr int kLights = 4;

protected:
    TulipSymphony() = default;
    bool initWithRecord(const DecorItemInfo& record, TapCallback onTap);

private:
    void startLightCycle(engine::Sprite* light);

    engine::Sprite* flower_ = nullptr;
    DecorItemInfo record_;
    TapCallback onTap_;
    bool busy_ = false;
    bool closing_ = false;
    int flowerFrame_ = 1;
};
