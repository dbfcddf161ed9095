#pragma once
// The engine demo (FORNALIA_START_SCENE=demo): a warm backdrop, a nine-slice panel, sprites from the "Demo"
// art sheet, a pizza that spins and bounces, a row of the game's buttons and labels with icons and coloured
// words, under the game's own arrow cursor. It exercises the renderer, the sprite-frame cache, the actions and the toolkit
// end to end, so a broken engine shows at a glance.
#include "ui/BaseScene.h"

namespace engine {
class Scene;
}

class DemoScene : public BaseScene {
public:
    // A scene holding the demo layer.
    static engine::Scene* createScene();
    static DemoScene* create();
    bool init() override;
    // Shows the arrow in the middle of the screen.
    void onEnter() override;

protected:
    DemoScene() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    void buildBackdrop();
    void buildPanel();
    void buildToppings();
    void buildPizza();
    void buildButtons();
    void buildMarkupLabels();
    void buildPopupButtons();
};
