// One frame of a busy counter day: the day's counter on day 4, the kitchen open in its
// drawer and six customers waiting in the shop's line; the per-frame update (clock, customers, kitchen) and
// the visit of the whole tree, drawn by the null renderer. Aim: at most 1.5 ms per frame.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "GameBenchSupport.h"
#include "characters/Character.h"
#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "counter/CounterLayer.h"
#include "counter/DrawerLayer.h"
#include "game/decor/DecorManager.h"
#include "decor/ShopInteriorController.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "engine/services/FileUtils.h"
#include "engine/testing/Harness.h"
#include "game/GameManager.h"

namespace counter_frame_bench {

void BM_CounterFrame(benchmark::State& state) {
    bench_support::CounterDayGame game(4);
    CounterLayer* counter = bench_support::runDayCounter();
    if (!counter) {
        state.SkipWithError("the scene holds no counter");
        return;
    }
    // Six customers in line, placed straight into the shop's queue as the arrivals would.
    const char* looks[] = {"m001", "f001", "m002", "f002", "m003", "f003"};
    for (const char* look : looks) {
        CustomerVisit visit;
        visit.appearance = look;
        visit.characterName = look;
        visit.orders = {ZuzuzOrder({0, 2, 3}, {}, 6, false, false, "", false, false, 0)};
        if (Character* customer = Character::createWithVisit(visit, counter, 1.0f))
            counter->getShopInterior()->placeQueuedCustomer(customer, false, false, 0);
    }
    bool opened = false;
    counter->getDrawer()->open(false, [&opened] { opened = true; });
    engine::testing::Harness::step(2.0f);
    if (!opened) {
        state.SkipWithError("the kitchen drawer did not open");
        return;
    }

    auto* director = engine::Director::getInstance();
    for (auto _ : state) director->stepFrame(engine::testing::Harness::FRAME_SECONDS);
    state.counters["customers"] = double(counter->getShopInterior()->getCustomerQueue().size());
}
BENCHMARK(BM_CounterFrame)->Unit(benchmark::kMicrosecond);

}  // namespace counter_frame_bench
