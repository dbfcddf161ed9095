#include "app/StartScene.h"

#include <cstdlib>
#include <string>

#include "app/DemoScene.h"
#include "counter/CounterLayer.h"
#include "engine/base/Log.h"
#include "game/GameManager.h"

#include "kitchen/ZuzuzShowcaseScene.h"  // the development sheet of pizzas

engine::Scene* makeStartScene() {
    const char* named = std::getenv("FORNALIA_START_SCENE");
    const std::string start = named ? named : "";
    if (start == "pizzas") return ZuzuzShowcaseScene::create();
    if (start == "counter") return CounterLayer::createScene(false, false);
    if (start == "day") {
        if (engine::Scene* opening = GameManager::getInstance()->createDayStartScene()) return opening;
    }
    if (!start.empty() && start != "demo")
        engine::log("FORNALIA_START_SCENE=%s is not a scene; the demo opens", start.c_str());
    return DemoScene::createScene();
}
