#pragma once
// Set-up shared by the benchmarks that run game code: a writable folder of their own under /tmp (the profile and
// its snapshots go there, removed at the end), a silent log, and the game loaded as a new English profile.
#include <stdlib.h>
#include <time.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "app/ScreenWiring.h"
#include "core/PlayerProfile.h"
#include "counter/CounterLayer.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/services/FileUtils.h"
#include "engine/testing/Harness.h"
#include "game/GameManager.h"
#include "game/art/CounterSheets.h"
#include "game/SheetHolds.h"
#include "game/decor/DecorManager.h"
#include "game/loading/GameDataLoad.h"

namespace bench_support {

// This thread's CPU time in seconds: a scene's build measured without the other threads' work.
inline double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// A fresh writable folder for the run, with the log silenced; removed again when the benchmark ends.
struct BenchGameFolder {
    BenchGameFolder() {
        char pattern[] = "/tmp/fornalia-bench-XXXXXX";
        folder = mkdtemp(pattern);
        // The harness's reset forgets the writable folder and falls back to FORNALIA_HOME: pointed here as well,
        // so a benchmark that resets after this never writes into the player's own game folder.
        if (const char* home = getenv("FORNALIA_HOME")) previousHome = home;
        hadHome = getenv("FORNALIA_HOME") != nullptr;
        setenv("FORNALIA_HOME", folder.c_str(), 1);
        engine::FileUtils::getInstance()->setWritablePath(folder);
        engine::setLogSink([](std::string_view) {});
    }
    ~BenchGameFolder() {
        if (hadHome) setenv("FORNALIA_HOME", previousHome.c_str(), 1);
        else unsetenv("FORNALIA_HOME");
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::string folder;
    std::string previousHome;
    bool hadHome = false;
};

// The screen's slots wired, the profile loaded from the folder in English and the game-state manager initialised.
inline PlayerProfile* startGameInEnglish() {
    wireScreenLinks();
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->load();
    profile->setCurrentLanguage("en");
    GameDataLoad::getInstance()->load();
    return profile;
}

// A new English game on `day` with the shop's default furnishings, ready for its counter; the harness is reset
// before and after.
struct CounterDayGame : BenchGameFolder {
    explicit CounterDayGame(uint32_t day) {
        engine::testing::Harness::reset();
        PlayerProfile* profile = startGameInEnglish();
        DecorManager::getInstance()->loadData();
        DecorManager::getInstance()->resetShopSkinsToDefault();
        profile->setDay(day);
    }
    ~CounterDayGame() { engine::testing::Harness::reset(); }
};

// The day's sheets held as the news leaves them for the counter (a screen opened from the counter finds them in).
inline void holdDaySheets() {
    SheetHolds* holds = SheetHolds::getInstance();
    holds->preload(SheetHolds::daySheets(), true);
    holds->preload(CounterSheets::forProfile(), true);
    while (holds->runPreload(1.0)) {}
}

// The day's counter in a scene the harness runs, a tenth of a second in; nullptr when the scene holds none.
inline CounterLayer* runDayCounter() {
    engine::Scene* scene = CounterLayer::createScene(false, false);
    engine::testing::Harness::runScene(scene);
    engine::testing::Harness::step(0.1f);
    for (engine::Node* child : scene->getChildren())
        if (auto* counter = dynamic_cast<CounterLayer*>(child)) return counter;
    return nullptr;
}

}  // namespace bench_support
