#pragma once
// The pizza pass's and the inbox's tests: a fresh game over the shipped tables (15 June 2023, noon UTC) with a
// remote configuration that switches the truffle season on around today, every sound written down. PassRules
// is the plain suite of the rules; PassScreen runs an empty scene for the screens.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/AudioManager.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Label.h"
#include "engine/testing/Harness.h"
#include "game/GameManager.h"
#include "game/seasons/ZuzuzPassManager.h"
#include "support/FakeConfigServer.h"
#include "support/FreshCounterGame.h"
#include "support/RunningSceneTest.h"
#include "support/TempWritableFolder.h"
#include "ui/UiTestSupport.h"

namespace events_pass_test {

constexpr int64_t kDay = 86400;
// Noon of the tests' day, 15 June 2023 (UTC).
constexpr int64_t kNow = 1686830400;

// The first node of that name under `root`, depth first; nullptr without a root.
inline engine::Node* findNamed(engine::Node* root, const std::string& name) {
    return root ? engine::testing::Harness::findByName(root, name) : nullptr;
}

// What the label of that name under `root` reads; "(none)" when there is no such label.
inline std::string textOf(engine::Node* root, const std::string& name) {
    auto* label = dynamic_cast<engine::Label*>(findNamed(root, name));
    return label ? label->getString() : "(none)";
}

// The truffle season switched on from 12 to 20 June (or off), picked up as the title does.
inline void configureTruffleSeason(bool enabled = true) {
    engine::ValueMap values;
    values["ZUZUZ_PASS_1_ID"] = engine::Value(std::string(ZuzuzPassManager::kTruffleSeasonId));
    values["ZUZUZ_PASS_1_ENABLED"] = engine::Value(enabled);
    values["ZUZUZ_PASS_1_START_DATE"] = engine::Value(std::string("6/12"));
    values["ZUZUZ_PASS_1_END_DATE"] = engine::Value(std::string("6/20"));
    RemoteConfig* config = RemoteConfig::getInstance();
    config->clearValues();
    config->setTransport(std::make_unique<FakeConfigServer>(values));
    config->request([](bool) {});
    setServerClockOffset(0);
    ZuzuzPassManager::getInstance()->loadSeasons();
}

// Stores tokens so that the pass counts `effective` (the stored count plus the bonus).
inline void setEffectiveTokens(int32_t effective) {
    PlayerProfile::getInstance()->setZuzuzPassTokens(effective - ZuzuzPassManager::kTokenBonus);
}

// A season of one kind per level, thresholds 100, 200, ... on both tracks; the chef track gives gems.
inline ZuzuzPassSeason seasonOf(const std::vector<ZuzuzPassLevel>& free) {
    ZuzuzPassSeason season;
    season.id = ZuzuzPassManager::kTruffleSeasonId;
    season.toppingCode = "tr";
    season.levelCount = int32_t(free.size());
    for (size_t i = 0; i < free.size(); ++i) {
        ZuzuzPassLevel level = free[i];
        level.threshold = int32_t(100 * (i + 1));
        season.freeLevels.push_back(level);
        season.chefLevels.push_back({level.threshold, "OTHER", "GEMS", 1});
    }
    return season;
}

class PassRules : public test_support::FreshCounterRules {
protected:
    PassRules() : FreshCounterRules("events_pass_rules") {}
    void SetUp() override {
        FreshCounterRules::SetUp();
        configureTruffleSeason();
        manager = GameManager::getInstance();
    }
    // The profile as the file on disk holds it.
    void reloadProfile() {
        PlayerProfile::destroyInstance();
        profile = PlayerProfile::getInstance();
        profile->load();
    }
    GameManager* manager = nullptr;
};

class PassScreen : public test_support::RunningSceneTest {
protected:
    void SetUp() override {
        RunningSceneTest::SetUp();
        ASSERT_TRUE(folder_.create("events_pass"));
        ASSERT_NO_THROW(test_support::openFreshGame());
        profile = PlayerProfile::getInstance();
        AudioManager::getInstance()->setPlayer(std::make_unique<ui_test::RecordingAudioPlayer>(sounds_));
        configureTruffleSeason();
        profile->setDay(8);
        profile->setZuzuzPassInfoSeen();
    }
    void TearDown() override {
        engine::AutoreleasePool::current().drain();
        test_support::closeFreshGame();
        RunningSceneTest::TearDown();
        folder_.remove();
    }
    std::string takeSounds() { return ui_test::takeJournal(*sounds_); }

    PlayerProfile* profile = nullptr;
    std::shared_ptr<std::vector<std::string>> sounds_ = std::make_shared<std::vector<std::string>>();

private:
    test_support::TempWritableFolder folder_;
};

}  // namespace events_pass_test
