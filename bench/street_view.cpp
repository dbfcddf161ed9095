// The shop view of the street start scene (the street profile: chapter 4, the dog mascot, one playful piece of
// each kind) with everything moving at once: both bears walking, a car driving past, the mascot walking, a
// rider's scooter and the powered car driving in, the wall twinkling, the claw grabbing, the pizza boy playing,
// the neon glows cycling, the seagull flapping, the reindeer lights blinking, the bears snoring, the lamps
// burning, the express and the snowman looping; one frame drawn by the null renderer. Aim: at most 1 ms.
#include <benchmark/benchmark.h>

#include "GameBenchSupport.h"
#include "app/StreetProfile.h"
#include "decor/AnimatedDecorSprites.h"
#include "decor/ShopInteriorController.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "engine/testing/Harness.h"
#include "game/GameManager.h"
#include "game/days/DayRules.h"
#include "game/decor/DecorManager.h"

namespace street_view_bench {

struct ShopSetUp : bench_support::BenchGameFolder {
    ShopSetUp() {
        engine::testing::Harness::reset();
        bench_support::startGameInEnglish();
        DecorManager::getInstance()->loadData();
        seedStreetProfile();
        engine::testing::Harness::runScene(engine::Scene::create());
    }
    ~ShopSetUp() { engine::testing::Harness::reset(); }
};

// Starts every piece's show that a click starts.
void startEveryShow(engine::Node* node) {
    for (engine::Node* child : node->getChildren()) {
        if (auto* claw = dynamic_cast<ClawMachine*>(child)) claw->grab();
        else if (auto* boy = dynamic_cast<VRPizzaboy*>(child)) boy->toggle();
        else if (auto* neon = dynamic_cast<NeonController*>(child)) neon->toggle();
        else if (auto* gull = dynamic_cast<SailingSeagull*>(child)) gull->flap();
        else if (auto* bears = dynamic_cast<SleepyBears*>(child)) bears->snore();
        else if (auto* lights = dynamic_cast<FrostyReindeerLights*>(child)) {
            while (lights->getLightState() != FrostyReindeerLights::Blinking) lights->nextLightState();
            lights->nextLightState();
        }
        startEveryShow(child);
    }
}

void BM_StreetFrame(benchmark::State& state) {
    ShopSetUp setUp;
    ShopInteriorController* shop = ShopInteriorController::create(ShopInteriorController::boxColourCodeFromProfile(), 0,
                                                                  ShopInteriorController::configFromProfile());
    if (!shop) {
        state.SkipWithError("the shop view was not built");
        return;
    }
    engine::Director::getInstance()->getRunningScene()->addChild(shop);
    shop->addWalkingBears();
    shop->startStreetTraffic();
    shop->driveStreetCar();
    shop->addMascot(DecorManager::getInstance()->getCurrentMascotName());
    shop->setToppingPosters(
        DayRules(*GameManager::getInstance(), *PlayerProfile::getInstance()).getToppingPosterIndex());
    shop->addRevovurePoster();
    shop->driveInDuvireScooter("m1", true);
    shop->drivePoweredZuzuzCarIn();
    startEveryShow(shop);
    engine::testing::Harness::step(0.5f);
    auto* director = engine::Director::getInstance();
    for (auto _ : state) director->stepFrame(engine::testing::Harness::FRAME_SECONDS);
    state.counters["pieces"] = double(shop->getPlacedDecor().size());
}
BENCHMARK(BM_StreetFrame)->Unit(benchmark::kMicrosecond);

}  // namespace street_view_bench
