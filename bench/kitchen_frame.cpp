// One frame of a busy kitchen in its development host: three topped pizzas on the prep table and one on the
// oven belt, the per-frame update (oven, scrolling, the held pizza) and the visit of the whole tree, drawn by the
// null renderer. Aim: under a millisecond per frame.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "GameBenchSupport.h"
#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "game/decor/DecorManager.h"
#include "engine/base/Log.h"
#include "engine/services/Director.h"
#include "engine/services/FileUtils.h"
#include "engine/testing/Harness.h"
#include "engine/testing/InputSimulator.h"
#include "game/GameManager.h"
#include "kitchen/KitchenHostScene.h"
#include "kitchen/KitchenLayer.h"
#include "kitchen/Zuzuz.h"
#include "kitchen/ZuzuzSpot.h"

namespace kitchen_frame_bench {

struct KitchenSetUp : bench_support::BenchGameFolder {
    KitchenSetUp() {
        engine::testing::Harness::reset();
        PlayerProfile* profile = bench_support::startGameInEnglish();
        DecorManager::getInstance()->loadData();
        DecorManager::getInstance()->resetShopSkinsToDefault();
        profile->setDay(3);
        for (const char* topping : {"TOMATO_SAUCE", "CHEESE", "PEPPERONI", "MUSHROOM"})
            profile->setHasTopping(topping, true, WriteMode::Active);
    }
    ~KitchenSetUp() { engine::testing::Harness::reset(); }
};

// A raw pizza topped as a player would leave it, resting at a point of the kitchen.
Zuzuz* toppedPizza(KitchenLayer* kitchen, const std::string& codes, engine::Vec2 at, int stage) {
    Zuzuz* pizza = Zuzuz::createFromCodes(false, codes, "");
    pizza->setScale(kitchen->getKitchenScale());
    pizza->setPosition(at);
    kitchen->addChild(pizza, 2);
    pizza->setStage(stage);
    return pizza;
}

// A topped pizza put on the free spot and carried onto the oven belt by the mouse, as a player does.
Zuzuz* pizzaOnTheBelt(KitchenLayer* kitchen, const std::string& codes) {
    using engine::testing::Harness;
    Zuzuz* pizza = Zuzuz::createFromCodes(false, codes, "");
    kitchen->placeZuzuzOnSpot(nullptr, pizza);
    Harness::step(1.0f);
    const engine::Vec2 from = kitchen->convertToWorldSpace(pizza->getPosition());
    const engine::Vec2 to = kitchen->convertToWorldSpace(kitchen->getStationPosition(3, nullptr));
    Harness::input().touchDown(from);
    for (int i = 1; i <= 12; ++i) {
        Harness::stepFrames(1);
        Harness::input().touchMove(from + (to - from) * (float(i) / 12.0f));
    }
    Harness::input().touchUp(to);
    Harness::step(0.5f);
    return pizza;
}

void BM_KitchenFrame(benchmark::State& state) {
    KitchenSetUp setUp;
    KitchenHostScene* host = KitchenHostScene::create();
    engine::testing::Harness::runScene(host);
    KitchenLayer* kitchen = host->getKitchen();
    Zuzuz* baking = pizzaOnTheBelt(kitchen, "[tms, ch, pe]");
    auto* firstSpot = dynamic_cast<ZuzuzSpot*>(engine::testing::Harness::findByName(kitchen, "zuzuzSpot_0"));
    const engine::Vec2 spot = kitchen->getStationPosition(2, firstSpot);
    toppedPizza(kitchen, "[tms, ch, pe]", spot, 2);
    toppedPizza(kitchen, "[tms, ch, mu]", spot + engine::Vec2(-120, 60), 2);
    toppedPizza(kitchen, "[tms, ch, pe, mu]", spot + engine::Vec2(120, -60), 2);

    auto* director = engine::Director::getInstance();
    for (auto _ : state) {
        // Keep the oven pizza on the belt so every frame bakes and moves it.
        if (baking->stage == 5) {
            baking->setStage(3);
            baking->setPosition(kitchen->getStationPosition(3, nullptr));
        }
        director->stepFrame(engine::testing::Harness::FRAME_SECONDS);
    }
    int pizzas = 0;
    for (engine::Node* child : kitchen->getChildren()) pizzas += dynamic_cast<Zuzuz*>(child) ? 1 : 0;
    state.counters["pizzas"] = double(pizzas);
}
BENCHMARK(BM_KitchenFrame)->Unit(benchmark::kMicrosecond);

}  // namespace kitchen_frame_bench
