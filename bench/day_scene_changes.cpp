// A scripted day as a new player starts it, drawn by OpenGL in the hidden window of headless runs, frame by
// frame as the game's own loop runs them (a frame of 1/60 s, then the wait for the finished picture): the launch
// and splash, the title, Play, the counter, the kitchen drawer opened and closed, the day's end into the night,
// the news of the next morning and its counter. Each main scene change reports its longest frame (aim: at most
// 33 ms) and the main thread's CPU time of its busiest frame, the one that enters the new scene (aim: at most
// 100 ms). The frame readout's lines go to stderr as FORNALIA_FRAME_STATS=1 prints them.
#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <string>

#include "GameBenchSupport.h"
#include "app/AppDelegate.h"
#include "counter/CounterLayer.h"
#include "counter/DrawerLayer.h"
#include "engine/base/Utils.h"
#include "engine/render/KeptArt.h"
#include "engine/services/Director.h"
#include "engine/services/FrameStats.h"
#include "engine/services/GLView.h"
#include "engine/testing/Harness.h"
#include "game/GameManager.h"
#include "game/days/DayScenes.h"

namespace day_scene_changes_bench {

using engine::FrameStats;

constexpr float kFrameSeconds = 1.0f / 60.0f;

// The game loop's frames, read twice: by the wall clock (what the player sees) and by the main thread's CPU.
struct Loop {
    explicit Loop(engine::GLView* view)
        : view(view),
          wall([](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }),
          cpu([](const std::string&) {}) {}

    void frame() {
        engine::Director* director = engine::Director::getInstance();
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = bench_support::threadCpuSeconds();
        director->stepFrame(kFrameSeconds);
        view->waitForFrame();
        if (director->getRunningScene() != lastScene) FrameStats::setView("");
        lastScene = director->getRunningScene();
        const std::string label = FrameStats::labelOf(lastScene);
        wall.addFrame(label, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        cpu.addFrame(label, bench_support::threadCpuSeconds() - cpuStart);
    }
    void frames(float seconds) {
        for (float t = 0; t < seconds; t += kFrameSeconds) frame();
    }
    // Frames until `done` holds; false when `seconds` ran out first.
    bool until(const std::function<bool()>& done, float seconds) {
        for (float t = 0; t < seconds; t += kFrameSeconds) {
            if (done()) return true;
            frame();
        }
        return done();
    }

    engine::GLView* view;
    engine::Scene* lastScene = nullptr;
    FrameStats wall, cpu;
};

bool showing(const std::string& name) {
    return FrameStats::labelOf(engine::Director::getInstance()->getRunningScene()) == name;
}

template <class T>
T* runningLayer(const std::string& name) {
    return dynamic_cast<T*>(engine::testing::Harness::findByName(name));
}

void ScriptedDay(benchmark::State& state) {
    setenv("FORNALIA_HEADLESS", "1", 1);
    for (auto _ : state) {
        bench_support::BenchGameFolder folder;
        engine::setLogSink({});
        engine::testing::Harness::reset();
        // The game's own clock: the harness's follows only frames stepped through it.
        engine::utils::setTimeSource(nullptr);
        // The game keeps no drawn pictures between engine resets: a run draws or loads what it needs.
        engine::KeptArt::setKeeping(false);
        wireScreenLinks();
        engine::GLView* view = engine::GLView::createWithScreenSize("bench");
        if (!view || !view->isDrawingPixels()) {
            state.SkipWithError("no OpenGL 3.3 context");
            return;
        }
        view->retain();
        engine::Director::getInstance()->setOpenGLView(view);
        Loop loop(view);
        bool reached = false;
        {
            AppDelegate app;
            if (!app.onLaunchFinished()) {
                state.SkipWithError("the launch failed");
                return;
            }
            GameManager* manager = GameManager::getInstance();
            reached = loop.until([] { return showing("intro"); }, 20.0f);
            loop.frames(2.0f);
            DayScenes(*manager, *PlayerProfile::getInstance())
                .goToNewsScene();  // what Play does: the day's opening, the news or on the first day the counter
            reached = reached && loop.until([] { return showing("counter") || showing("news"); }, 20.0f);
            if (showing("news")) {
                loop.frames(2.0f);
                DayScenes(*manager, *PlayerProfile::getInstance())
                    .goToCounterScene(false, false);  // what the news does at its end
                reached = reached && loop.until([] { return showing("counter"); }, 20.0f);
            }
            loop.frames(3.0f);
            if (auto* drawer = runningLayer<DrawerLayer>("drawer")) {
                drawer->open(false, nullptr);
                loop.frames(2.0f);
                drawer->close(nullptr);
                loop.frames(2.0f);
            }
            if (auto* counter = runningLayer<CounterLayer>("counter")) counter->endDay();
            reached = reached && loop.until([] { return showing("night"); }, 20.0f);
            loop.frames(3.0f);
            DayScenes(*manager, *PlayerProfile::getInstance()).goToNewsScene();
            reached = reached && loop.until([] { return showing("news"); }, 20.0f);
            loop.frames(3.0f);
            DayScenes(*manager, *PlayerProfile::getInstance()).goToCounterScene(false, false);
            reached = reached && loop.until([] { return showing("counter"); }, 20.0f);
            loop.frames(2.0f);
            loop.wall.finish();
            loop.cpu.finish();
            engine::testing::Harness::reset();
        }
        view->release();
        if (!reached) state.SkipWithError("the day did not reach every scene");
        const auto& wallChanges = loop.wall.changes();
        const auto& cpuChanges = loop.cpu.changes();
        std::map<std::string, int> seen;
        for (size_t i = 0; i < wallChanges.size() && i < cpuChanges.size(); ++i) {
            // The day passes some changes twice (news to counter): the second gets its number.
            std::string name = wallChanges[i].from + ">" + wallChanges[i].to;
            if (const int times = ++seen[name]; times > 1) name += " " + std::to_string(times);
            state.counters[name + " longest_ms"] = wallChanges[i].longest * 1000.0;
            state.counters[name + " entry_cpu_ms"] = cpuChanges[i].longest * 1000.0;
        }
    }
}
BENCHMARK(ScriptedDay)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace day_scene_changes_bench
