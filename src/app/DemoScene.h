#pragma once
// What `make run` shows: a warm backdrop, a nine-slice panel, sprites from the "Demo" art sheet and a pizza
// that spins and bounces. It exercises the renderer, the sprite-frame cache and the actions end to end, so a
// broken engine shows at a glance.
// stand-in: the game's splash scene takes this scene's place in `make run`.
#include "engine/scene/Scene.h"

class DemoScene : public engine::Scene {
public:
    static DemoScene* create();
    bool init() override;

protected:
    DemoScene() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    void buildBackdrop();
    void buildPanel();
    void buildToppings();
    void buildPizza();
};
