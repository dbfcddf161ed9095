#pragma once
// The garden scene's tests: fresh singletons in a temporary folder, the clock fixed at a summer noon that a
// test can move, the profile and the game rules loaded, silent sound, the engine's log caught. openGarden()
// seeds the garden start scene's profile and pushes the garden over an empty scene, so Back and Escape have
// somewhere to return to.
#include <gtest/gtest.h>

#include <string>

#include "app/GardenSceneProfile.h"
#include "core/AudioManager.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "engine/base/Log.h"
#include "engine/services/Director.h"
#include "game/GameManager.h"
#include "game/loading/GameDataLoad.h"
#include "garden/CounterGardenLayer.h"
#include "garden/GardenDecorController.h"
#include "quests/TutorialSystem.h"
#include "support/CapturedLog.h"
#include "support/FreshSingletons.h"
#include "support/RunningSceneTest.h"
#include "support/SilentAudioPlayer.h"

namespace garden_test {

using engine::testing::Harness;

// Noon on 15 June 2023, UTC.
constexpr int64_t kNoon = 1686830400;

class GardenSceneTest : public test_support::RunningSceneTest {
protected:
    void SetUp() override {
        RunningSceneTest::SetUp();
        ASSERT_TRUE(fresh_.begin("garden"));
        engine::resetLogOnce();
        now_ = kNoon;
        setLocalClock([this] { return now_; });
        setServerClockOffset(0);
        PlayerProfile::getInstance()->load();
        GameDataLoad::getInstance()->load();
        AudioManager::getInstance()->setPlayer(std::make_unique<test_support::SilentAudioPlayer>());
        log_.start();
    }
    void TearDown() override {
        TutorialSystem::getInstance()->step = 0;
        TutorialSystem::getInstance()->active = false;
        Harness::reset();
        fresh_.end();
        log_.stop();
        setLocalClock(nullptr);
        RunningSceneTest::TearDown();
    }

    static PlayerProfile* profile() { return PlayerProfile::getInstance(); }

    // The garden start scene's profile, then `prepare`, then the garden pushed over the test's scene.
    CounterGardenLayer* openGarden(bool tutorialEntry = false, const std::function<void()>& prepare = nullptr) {
        seedGardenSceneProfile();
        if (prepare) prepare();
        engine::Director::getInstance()->pushScene(CounterGardenLayer::createScene(tutorialEntry, 1.0f, false));
        step(0.1f);
        return garden();
    }
    // The garden layer of the running scene, or nullptr when the garden is not on screen.
    static CounterGardenLayer* garden() {
        engine::Scene* scene = Harness::runningScene();
        if (!scene) return nullptr;
        for (engine::Node* child : scene->getChildren())
            if (auto* layer = dynamic_cast<CounterGardenLayer*>(child)) return layer;
        return nullptr;
    }
    // Where bed `bed`'s middle is on the screen now.
    static engine::Vec2 bedOnScreen(CounterGardenLayer* layer, int bed) {
        GardenDecorController* picture = layer->getPicture();
        const engine::Rect area = garden_picture::tapRectangle(picture->bedOutlineInNode(bed));
        return picture->convertToWorldSpace(engine::Vec2(area.getMidX(), area.getMidY()));
    }

    int64_t now_ = kNoon;
    test_support::FreshSingletons fresh_;
    test_support::CapturedLog log_;
};

}  // namespace garden_test
