#pragma once
// A development sheet of pizzas drawn from code texts (FORNALIA_START_SCENE=pizzas): a whole one, half and
// half, a picture in pepperoni, the bake looks from raw to burnt, a frozen one, one cut with guide lines, and
// the house special as the recipe book shows it. It lets the pizza's looks be checked at a glance and in a
// headless screenshot. It holds the pizza sheet while it is on stage.
#include <string>
#include <vector>

#include "engine/scene/Scene.h"

class ZuzuzShowcaseScene : public engine::Scene {
public:
    static ZuzuzShowcaseScene* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // The cell names, in sheet order ("whole", "halves", ...); each cell holds a "pizza" and a "caption".
    static std::vector<std::string> cellNames();

protected:
    ZuzuzShowcaseScene() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    bool sheetLoaded_ = false;
};
