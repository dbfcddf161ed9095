// A title popup with a ten-item shop preview (a sale of ten decorations in the little shop): building it, the
// shop interior and its mask included. Aim: within 40 ms of the main thread's CPU, measured in thread CPU time.
#include <benchmark/benchmark.h>

#include <ctime>

#include "GameBenchSupport.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "engine/testing/Harness.h"
#include "game/SheetHolds.h"
#include "title/TitleScreenPopup.h"

namespace title_popup_bench {

TitlePopupInfo tenItemSale() {
    TitlePopupInfo row;
    row.id = "bench_sale";
    row.kind = TitlePopupInfo::PremiumSale;
    row.titleKey = "spring_sale_title";
    row.descriptionKey = "spring_sale_description";
    row.action = "decor_shop";
    for (int id : {25, 30, 31, 33, 34, 36, 37, 39, 40, 171}) row.items.push_back("DECORATION-" + std::to_string(id));
    return row;
}

void BM_BuildTenItemShopPreview(benchmark::State& state) {
    bench_support::CounterDayGame game(5);
    engine::testing::Harness::runScene(engine::Scene::create());
    engine::testing::Harness::stepFrames(1);
    const TitlePopupInfo row = tenItemSale();
    // The title holds the popups' sheets while its series runs; the first build draws their pictures once.
    SheetHolds::getInstance()->load(TitleScreenPopup::SHEET);
    if (TitleScreenPopup* first = TitleScreenPopup::create(row))
        engine::testing::Harness::runningScene()->addChild(first);
    engine::testing::Harness::stepFrames(1);
    for (auto _ : state) {
        const double start = bench_support::threadCpuSeconds();
        TitleScreenPopup* popup = TitleScreenPopup::create(row);
        state.SetIterationTime(bench_support::threadCpuSeconds() - start);
        state.PauseTiming();
        if (!popup || popup->getPreviewItems().size() < 10) {
            state.SkipWithError("no ten-item preview was built");
            break;
        }
        engine::Director::getInstance()->stepFrame(0.0f);  // the autoreleased popup goes
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildTenItemShopPreview)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace title_popup_bench
