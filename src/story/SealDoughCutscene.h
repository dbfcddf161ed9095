#pragma once
// The full-screen cutscene of the seal pizza: shown over the running scene while the kitchen's seal box
// explodes, it swallows every touch, runs its done callback once at its end and removes itself. The kitchen
// creates it (KitchenLayer::explodeSealBox) and finishes the boxing in the callback.
//
// stand-in: the story chapters' cutscene (its pictures, the "CutsceneSeal" sheet it holds, the 1.3 s wait after
// its end) replaces this dark screen that ends after one second.
#include <functional>

#include "engine/base/RefPtr.h"
#include "engine/scene/LayerColor.h"

namespace engine {
class EventListenerTouchOneByOne;
}

class SealDoughCutscene : public engine::LayerColor {
public:
    static constexpr float kShownSeconds = 1.0f;

    static SealDoughCutscene* create(std::function<void()> done);
    bool initWithCallback(std::function<void()> done);

protected:
    SealDoughCutscene() = default;

private:
    // Runs done (once) and leaves the scene.
    void finish();

    std::function<void()> done_;
    bool finished_ = false;
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;
};
