#pragma once
// The counter scene's kitchen tests: a fresh game at noon of a summer day (profile in a temporary folder, the
// game rules over the shipped tables), every sound written down, and the day's counter built and running.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/AudioManager.h"
#include "core/CSVManager.h"
#include "core/KeyValueStorage.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "counter/CounterLayer.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "game/GameManager.h"
#include "support/FreshCounterGame.h"
#include "support/RunningSceneTest.h"
#include "support/TempWritableFolder.h"
#include "support/WiredLayers.h"
#include "ui/UiTestSupport.h"

namespace counter_kitchen_test {

class CounterKitchenTest : public test_support::RunningSceneTest {
protected:
    void SetUp() override {
        RunningSceneTest::SetUp();
        ASSERT_TRUE(folder_.create("counterkitchen"));
        ASSERT_NO_THROW(test_support::openFreshGame());
        profile = PlayerProfile::getInstance();
        AudioManager::getInstance()->setPlayer(std::make_unique<ui_test::RecordingAudioPlayer>(sounds_));
    }
    void TearDown() override {
        test_support::closeFreshGame();
        RunningSceneTest::TearDown();
        folder_.remove();
    }

    // Builds the counter of `day` and runs it; its entry steps have run when this returns.
    CounterLayer* openCounter(int day) {
        profile->setDay(day);
        engine::Scene* scene = CounterLayer::createScene(false, false);
        engine::testing::Harness::runScene(scene);
        step(0.1f);
        for (engine::Node* child : scene->getChildren()) {
            if (auto* counter = dynamic_cast<CounterLayer*>(child)) return counter;
        }
        ADD_FAILURE() << "the scene holds no counter";
        return nullptr;
    }
    static engine::Node* named(const std::string& name) { return engine::testing::Harness::findByName(name); }

    // The sounds played so far, joined by " | "; clears the list.
    std::string takeSounds() { return ui_test::takeJournal(*sounds_); }

    PlayerProfile* profile = nullptr;

private:
    test_support::TempWritableFolder folder_;
    std::shared_ptr<std::vector<std::string>> sounds_ = std::make_shared<std::vector<std::string>>();
};

}  // namespace counter_kitchen_test
