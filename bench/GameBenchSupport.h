#pragma once
// Set-up shared by the benchmarks that run game code: a writable folder of their own under /tmp (the profile and
// its snapshots go there, removed at the end), a silent log, and the game loaded as a new English profile.
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "app/ScreenWiring.h"
#include "core/PlayerProfile.h"
#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"
#include "game/GameManager.h"

namespace bench_support {

// A fresh writable folder for the run, with the log silenced; removed again when the benchmark ends.
struct BenchGameFolder {
    BenchGameFolder() {
        char pattern[] = "/tmp/fornalia-bench-XXXXXX";
        folder = mkdtemp(pattern);
        engine::FileUtils::getInstance()->setWritablePath(folder);
        engine::setLogSink([](std::string_view) {});
    }
    ~BenchGameFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::string folder;
};

// The screen's slots wired, the profile loaded from the folder in English and the game-state manager initialised.
inline PlayerProfile* startGameInEnglish() {
    wireScreenLinks();
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->load();
    profile->setCurrentLanguage("en");
    GameManager::getInstance()->init();
    return profile;
}

}  // namespace bench_support
