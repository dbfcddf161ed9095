#pragma once
// The generic events' tests: a fresh game over the shipped tables (15 June 2023, noon UTC) with the engine
// running an empty scene, every sound written down, and a remote configuration that switches one event on
// around today. switchOn() makes that event the current one as the counter does when it starts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/AudioManager.h"
#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "engine/base/AutoreleasePool.h"
#include "game/GameManager.h"
#include "game/events/CurrentGenericEvent.h"
#include "support/FakeConfigServer.h"
#include "support/FreshCounterGame.h"
#include "support/RunningSceneTest.h"
#include "support/TempWritableFolder.h"
#include "ui/UiTestSupport.h"

namespace {
// Picks the run's generic event as the counter does.
void updateGenericEvent(bool playedToday) {
    CurrentGenericEvent::getInstance().update(playedToday, *CSVManager::getInstance(), *RemoteConfig::getInstance(),
                                              *PlayerProfile::getInstance());
}
}  // namespace

namespace events_generic_test {

constexpr int64_t kDay = 86400;
// Noon of the tests' day, 15 June 2023 (UTC).
constexpr int64_t kNow = 1686830400;

// The first node of that name under `root`, depth first.
inline engine::Node* findNamed(engine::Node* root, const std::string& name) {
    if (!root) return nullptr;
    for (engine::Node* child : root->getChildren()) {
        if (child->getName() == name) return child;
        if (engine::Node* found = findNamed(child, name)) return found;
    }
    return nullptr;
}

class GenericEventTest : public test_support::RunningSceneTest {
protected:
    void SetUp() override {
        RunningSceneTest::SetUp();
        ASSERT_TRUE(folder_.create("events_generic"));
        ASSERT_NO_THROW(test_support::openFreshGame());
        profile = PlayerProfile::getInstance();
        manager = GameManager::getInstance();
        AudioManager::getInstance()->setPlayer(std::make_unique<ui_test::RecordingAudioPlayer>(sounds_));
    }
    void TearDown() override {
        engine::AutoreleasePool::current().drain();
        test_support::closeFreshGame();
        RunningSceneTest::TearDown();
        folder_.remove();
    }

    // The remote configuration with one event's switch on from `start` to `end` (month/day), nothing else.
    void configure(const std::string& prefix, const std::string& start = "6/12", const std::string& end = "6/20") {
        engine::ValueMap values;
        values[prefix + "_ENABLED"] = engine::Value(true);
        values[prefix + "_START_DATE"] = engine::Value(start);
        values[prefix + "_END_DATE"] = engine::Value(end);
        RemoteConfig* config = RemoteConfig::getInstance();
        config->clearValues();
        config->setTransport(std::make_unique<FakeConfigServer>(values));
        config->request([](bool) {});
        setServerClockOffset(0);
    }
    // Switches the event of `prefix` on and picks it as the counter's start does.
    void switchOn(const std::string& prefix, const std::string& start = "6/12", const std::string& end = "6/20") {
        configure(prefix, start, end);
        CurrentGenericEvent::getInstance().set(GenericEventInfo());
        updateGenericEvent(true);
    }
    // Sets a task's progress and its first `collected` flags.
    void seed(int32_t task, int32_t progress, int collected, int tiers) {
        profile->setGenericEventTaskProgress(task, progress);
        std::vector<bool> flags(size_t(tiers + 1), false);
        for (int i = 0; i < collected; ++i) flags[size_t(i)] = true;
        profile->setGenericEventCollected(task, tiers, flags);
    }
    // The profile as the file on disk holds it.
    void reloadProfile() {
        PlayerProfile::destroyInstance();
        profile = PlayerProfile::getInstance();
        profile->load();
    }
    std::string takeSounds() { return ui_test::takeJournal(*sounds_); }

    PlayerProfile* profile = nullptr;
    GameManager* manager = nullptr;
    std::shared_ptr<std::vector<std::string>> sounds_ = std::make_shared<std::vector<std::string>>();

private:
    test_support::TempWritableFolder folder_;
};

}  // namespace events_generic_test
