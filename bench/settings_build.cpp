// Building the settings popup for a grown-up on day 12 (both sliders, the top row, data sharing and erase, the
// account area, the five community pages and the footer) over a running empty scene, and the frame that shows
// it. Aim: at most 30 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "GameBenchSupport.h"
#include "core/RemoteConfig.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"
#include "platform/GameSettings.h"
#include "title/SettingsLayer.h"

namespace settings_bench {

void BM_BuildSettings(benchmark::State& state) {
    bench_support::CounterDayGame game(12);
    for (const char* page : {"FORNALIA_SOCIAL_NETWORK_URL", "FORNALIA_FRIENDS_PAGE_URL", "FORNALIA_VIDEO_PAGE_URL",
                             "FORNALIA_FORUM_URL", "FORNALIA_COMMUNITY_URL"})
        setenv(page, "https://fornalia.example.org/page", 1);
    platform::GameSettings::getInstance().load();
    PlayerProfile::getInstance()->setPlayerBirthDate(int32_t(int64_t(getServerTime()) - 30LL * 365 * 86400));
    engine::Scene* scene = engine::Scene::create();
    engine::testing::Harness::runScene(scene);
    for (auto _ : state) {
        SettingsLayer* settings = SettingsLayer::create(nullptr);
        if (!settings) {
            state.SkipWithError("the settings popup could not be built");
            break;
        }
        scene->addChild(settings);
        engine::testing::Harness::stepFrames(1);
        state.PauseTiming();
        settings->removeFromParent();
        engine::testing::Harness::stepFrames(1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildSettings)->Unit(benchmark::kMillisecond);

}  // namespace settings_bench
