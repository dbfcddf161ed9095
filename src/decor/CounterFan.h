#pragma once
// The fan on the counter: a tap switches it on (the blades speed up through a few hand-timed pictures, then
// spin) or off (they slow down to a stop). The shop view's decoration factory hands in the blade sprite in
// the record's `sequenceValue`. It starts off with every build; nothing is stored.
#include <vector>

#include "core/DecorItemInfo.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

class CounterFan : public engine::Sprite {
public:
    static CounterFan* create(const DecorItemInfo& record);
    // Switches on or off, with the button sound.
    void toggle();
    bool isRunning() const { return running_; }
    engine::Sprite* getBlades() const { return blades_; }

protected:
    CounterFan() = default;
    bool initWithRecord(const DecorItemInfo& record);

private:
    void spinUp();
    void spinDown();

    DecorItemInfo record_;
    engine::Sprite* blades_ = nullptr;
    bool running_ = false;
    std::vector<engine::SpriteFrame*> spinFrames_;
};
