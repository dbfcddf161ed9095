#pragma once
// The calm mode's counter: customers without an end of day. This is its stand-in, a labelled wall.
// stand-in: the counter work's ZenCounterLayer (endless calm-mode counter).
#include "engine/scene/Layer.h"

class ZenCounterLayer : public engine::Layer {
public:
    static ZenCounterLayer* create();
    bool init() override;

protected:
    ZenCounterLayer() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);
};
