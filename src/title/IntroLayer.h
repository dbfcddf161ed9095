#pragma once
// The title and main-menu scene. Until the title screen is built this is a plain scene with the game's name.
// stand-in: the title work's IntroLayer (main menu, popups, the play button).
#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

class IntroLayer : public engine::Layer {
public:
    // A new scene holding a new title layer.
    static engine::Scene* createScene();
    static IntroLayer* create();
    bool init() override;

protected:
    IntroLayer() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);
};
