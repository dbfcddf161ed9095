#pragma once
// The start and end of a counter-scene test's game: a fresh game at noon on 15 June 2023 (UTC) over the shipped
// tables, in English, its profile read from the test's home folder; at the end the harness reset and every game
// singleton gone, the clock back to the real one. Fixtures call them between their own folder and extras.
#include <cstdint>

#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "engine/base/Log.h"
#include "engine/testing/Harness.h"
#include "game/GameManager.h"

namespace test_support {

inline void openFreshGame() {
    engine::resetLogOnce();
    setLocalClock([] { return int64_t(1686830400); });
    setServerClockOffset(0);
    RemoteConfig::destroyInstance();
    PlayerProfile::destroyInstance();
    GameManager::destroyInstance();
    CSVManager::destroyInstance();
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->load();
    profile->setCurrentLanguage("en");
    GameManager::getInstance()->init();
}

inline void closeFreshGame() {
    engine::testing::Harness::reset();
    GameManager::destroyInstance();
    CSVManager::destroyInstance();
    PlayerProfile::destroyInstance();
    RemoteConfig::destroyInstance();
    setLocalClock(nullptr);
}

}  // namespace test_support
