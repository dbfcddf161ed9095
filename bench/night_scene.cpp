// Building the night at a day's end: the scene with its day's receipt (every line, a breakdown of six
// toppings), the heads-up display, the menu frame with the category column and every main panel (toppings,
// upgrades, repairs, add-ons), entered and drawn once by the null renderer. Aim: at most 100 ms of CPU with the
// night's pictures in memory. The second run draws the night's four sheets from their recipes each time, as the
// first night after a day does; that drawing is most of its time.
#include <benchmark/benchmark.h>

#include <optional>

#include "GameBenchSupport.h"
#include "core/DayReceipt.h"
#include "core/PlayerProfile.h"
#include "game/SheetHolds.h"
#include "game/decor/DecorManager.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"
#include "night/NightLayer.h"

namespace night_scene_bench {

struct NightSetUp : bench_support::BenchGameFolder {
    NightSetUp() {
        engine::testing::Harness::reset();
        profile = bench_support::startGameInEnglish();
        DecorManager::getInstance()->loadData();
        DecorManager::getInstance()->resetShopSkinsToDefault();
    }
    ~NightSetUp() { engine::testing::Harness::reset(); }
    PlayerProfile* profile = nullptr;
};

// A full day: every income and expense line and a breakdown of the dough and six toppings.
DayReceipt busyDay() {
    DayReceipt receipt;
    receipt.revenue = 48000;
    receipt.otherIncome = 1500;
    receipt.tips = 3200;
    receipt.theftLoss = 900;
    receipt.infestationFine = 500;
    receipt.investments = 2000;
    receipt.salaries = 1200;
    receipt.refunds = 700;
    receipt.customersServed = 14;
    receipt.supplyCosts = {{0, 300}, {1, 250}, {3, 900}, {5, 400}, {7, 150}, {12, 220}, {30, 1100}};
    return receipt;
}

// The night's own sheets, held for the whole run as the scene before it would hold them, so that each night
// built finds its pictures drawn and only counts a reference.
struct SheetsHeld {
    SheetsHeld() {
        for (const char* sheet : kSheets) SheetHolds::getInstance()->load(sheet);
    }
    ~SheetsHeld() {
        for (const char* sheet : kSheets) SheetHolds::getInstance()->unload(sheet);
    }
    static constexpr const char* kSheets[] = {"Night Sprites", "Zuzuz", "Portraits", "DLC Sprites"};
};

void buildNights(benchmark::State& state, bool sheetsHeld) {
    NightSetUp setUp;
    std::optional<SheetsHeld> held;
    if (sheetsHeld) held.emplace();
    const DayReceipt receipt = busyDay();
    // One night before timing, so the fonts and the pictures outside the sheets are drawn.
    engine::testing::Harness::runScene(NightLayer::createScene(receipt, NightLayer::FLAG_FROM_CALLER, "TOPPINGS"));
    engine::testing::Harness::stepFrames(1);
    for (auto _ : state) {
        // The night before is gone before the next is built, as when the counter's day hands over to it.
        state.PauseTiming();
        engine::testing::Harness::runScene(engine::Scene::create());
        engine::testing::Harness::stepFrames(1);
        state.ResumeTiming();
        // Night 5 of a shop that can pay its rent.
        setUp.profile->setDay(6);
        setUp.profile->setFunds(100000);
        engine::Scene* scene = NightLayer::createScene(receipt, NightLayer::FLAG_FROM_CALLER, "TOPPINGS");
        engine::testing::Harness::runScene(scene);
        engine::testing::Harness::stepFrames(1);
        if (!engine::testing::Harness::findByName("receipt_total") ||
            !engine::testing::Harness::findByName("categoryColumn")) {
            state.SkipWithError("the night was built without its receipt or its menu");
            return;
        }
    }
}
// The aim: the night built while its sheets are in memory.
void BM_NightSceneAtDayEnd(benchmark::State& state) { buildNights(state, true); }
BENCHMARK(BM_NightSceneAtDayEnd)->Unit(benchmark::kMillisecond);

// The same with the night drawing its four sheets afresh, as after a scene that held none of them.
void BM_NightSceneAtDayEndDrawingItsSheets(benchmark::State& state) { buildNights(state, false); }
BENCHMARK(BM_NightSceneAtDayEndDrawingItsSheets)->Unit(benchmark::kMillisecond);

}  // namespace night_scene_bench
