// The tablet's achievements app over the game's own table of sixty achievements, all listed, two thirds of them
// waiting to be claimed: building the app with its pictures already in memory, and one frame of a list being
// scrolled (its rows re-filled as they leave the view), drawn by the null renderer. Aims: the build at most
// 60 ms, a scrolling frame at most 1 ms.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "GameBenchSupport.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "engine/testing/Harness.h"
#include "engine/ui/ScrollView.h"
#include "game/achievements/AchievementSystem.h"
#include "quests/tablet/AchievementLayer.h"

namespace achievements_app_bench {

// Above every id of the achievement table.
constexpr int32_t kHighestId = 200;

struct AppSetUp : bench_support::BenchGameFolder {
    AppSetUp() {
        engine::testing::Harness::reset();
        PlayerProfile* profile = bench_support::startGameInEnglish();
        // A player in the last chapter who has done every achievement and claimed a third of them: every row
        // of the table is listed, the claimable ones on top.
        profile->setStoryProgress("Ch5", "started");
        AchievementSystem* achievements = AchievementSystem::getInstance();
        for (int32_t id = 1; id <= kHighestId; ++id) {
            if (achievements->getAchievementById(id).id != id) continue;
            profile->setAchievementCompleted(id, true);
            if (id % 3 == 0) profile->setAchievementReported(id);
        }
        engine::testing::Harness::runScene(engine::Scene::create());
    }
    ~AppSetUp() { engine::testing::Harness::reset(); }
};

size_t rowsOf(const AchievementLayer* app) {
    size_t rows = 0;
    for (int i = 1; i < AchievementLayer::kCategories; ++i) rows += app->getRecords(i).size();
    return rows;
}

void BM_BuildAchievementsApp(benchmark::State& state) {
    AppSetUp setUp;
    // Once, so every sheet's pictures are in memory.
    { engine::RefPtr<AchievementLayer> warm(AchievementLayer::create("10:30")); }
    engine::testing::Harness::step(0.1f);
    size_t rows = 0;
    for (auto _ : state) {
        AchievementLayer* app = AchievementLayer::create("10:30");
        if (!app) {
            state.SkipWithError("the app was not built");
            return;
        }
        rows = rowsOf(app);
        state.PauseTiming();
        engine::testing::Harness::step(0.0f);  // the pool lets the app go
        state.ResumeTiming();
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_BuildAchievementsApp)->Unit(benchmark::kMillisecond);

void BM_ScrollAchievementsFrame(benchmark::State& state) {
    AppSetUp setUp;
    AchievementLayer* app = AchievementLayer::create("10:30");
    if (!app) {
        state.SkipWithError("the app was not built");
        return;
    }
    engine::Director::getInstance()->getRunningScene()->addChild(app);
    // The longest list.
    int longest = 1;
    for (int i = 2; i < AchievementLayer::kCategories; ++i)
        if (app->getRecords(i).size() > app->getRecords(longest).size()) longest = i;
    app->selectCategory(longest);
    engine::testing::Harness::step(0.5f);
    engine::ui::ScrollView* list = app->getListView(longest);
    const float lowest = list->getContentSize().height - list->getInnerContainerSize().height;
    // A steady drag: a few points a frame from the top to the bottom and back.
    float y = lowest, speed = 12.0f;
    auto* director = engine::Director::getInstance();
    for (auto _ : state) {
        y += speed;
        if (y > 0 || y < lowest) {
            speed = -speed;
            y = std::clamp(y, lowest, 0.0f);
        }
        list->setInnerContainerPosition(engine::Vec2(0, y));
        director->stepFrame(engine::testing::Harness::FRAME_SECONDS);
    }
    state.counters["rows"] = double(app->getRecords(longest).size());
}
BENCHMARK(BM_ScrollAchievementsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace achievements_app_bench
