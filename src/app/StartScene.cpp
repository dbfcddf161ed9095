#include "app/StartScene.h"

#include <cstdlib>
#include <string>

#include "app/DemoScene.h"
#include "counter/CounterLayer.h"
#include "decor/ShopInteriorShowcase.h"
#include "engine/base/Log.h"
#include "game/GameManager.h"
#include "title/IntroLayer.h"

#include "kitchen/ZuzuzShowcaseScene.h"  // the development sheet of pizzas
#include "kitchen/KitchenHostScene.h"    // a new profile's kitchen in its drawer window
#include "night/NightLayer.h"            // the night menu as the title opens it

engine::Scene* makeStartScene() {
    const char* named = std::getenv("FORNALIA_START_SCENE");
    const std::string start = named ? named : "";
    if (start == "pizzas") return ZuzuzShowcaseScene::create();
    if (start == "kitchen") {
        if (engine::Scene* kitchen = KitchenHostScene::create()) return kitchen;
    }
    if (start == "counter") return CounterLayer::createScene(false, false);
    if (start == "day") {
        if (engine::Scene* opening = GameManager::getInstance()->createDayStartScene()) return opening;
    }
    if (start == "demo") return DemoScene::createScene();
    if (start == "interior") return ShopInteriorShowcase::createScene();
    if (start == "shop") return NightLayer::createScene(DayReceipt(), 11, "TOPPINGS");
    if (!start.empty() && start != "title")
        engine::log("FORNALIA_START_SCENE=%s is not a scene; the title opens", start.c_str());
    return IntroLayer::createScene();
}
