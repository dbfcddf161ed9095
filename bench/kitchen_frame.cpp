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
#include "game/GameManager.h"
#include "kitchen/KitchenHostScene.h"
#include "kitchen/KitchenLayer.h"
#include "kitchen/Zuzuz.h"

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
    kitchen->pizzas.push_back(pizza);
    pizza->setStage(stage);
    return pizza;
}

void BM_KitchenFrame(benchmark::State& state) {
    KitchenSetUp setUp;
    KitchenHostScene* host = KitchenHostScene::create();
    engine::testing::Harness::runScene(host);
    KitchenLayer* kitchen = host->getKitchen();
    const engine::Vec2 spot = kitchen->getStationPosition(2, kitchen->zuzuzSpots.front());
    toppedPizza(kitchen, "[tms, ch, pe]", spot, 2);
    toppedPizza(kitchen, "[tms, ch, mu]", spot + engine::Vec2(-120, 60), 2);
    toppedPizza(kitchen, "[tms, ch, pe, mu]", spot + engine::Vec2(120, -60), 2);
    Zuzuz* baking = toppedPizza(kitchen, "[tms, ch, pe]", kitchen->getStationPosition(3, nullptr), 3);
    kitchen->queueZuzuzInOven(baking);

    auto* director = engine::Director::getInstance();
    for (auto _ : state) {
        // Keep the oven pizza on the belt so every frame bakes and moves it.
        if (baking->stage == 5) {
            baking->setStage(3);
            baking->setPosition(kitchen->getStationPosition(3, nullptr));
        }
        director->stepFrame(engine::testing::Harness::FRAME_SECONDS);
    }
    state.counters["pizzas"] = double(kitchen->pizzas.size());
}
BENCHMARK(BM_KitchenFrame)->Unit(benchmark::kMicrosecond);

}  // namespace kitchen_frame_bench
