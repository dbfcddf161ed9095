#pragma once
// The bed close-up's scene tests: fresh singletons in a temporary folder, the clock fixed at a summer noon, the
// profile and the game rules loaded, silent sound. openBed() seeds the close-up start scene's profile (bed 2:
// a ripe garlic in slot 0, a tomato with 3 h left and two weeds in slot 1, a refined jalapeno in slot 2, slot 3
// empty) and pushes the close-up over an empty scene, so Back has somewhere to return to.
#include <gtest/gtest.h>

#include <functional>

#include "app/GardenBedProfile.h"
#include "core/AudioManager.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "engine/base/Log.h"
#include "engine/services/Director.h"
#include "game/GameManager.h"
#include "game/loading/GameDataLoad.h"
#include "garden/GardenBedLayer.h"
#include "quests/TutorialSystem.h"
#include "support/CapturedLog.h"
#include "support/FreshSingletons.h"
#include "support/RunningSceneTest.h"
#include "support/SilentAudioPlayer.h"

namespace garden_bed_test {

using engine::testing::Harness;

// Noon on 15 June 2023, UTC.
constexpr int64_t kNoon = 1686830400;
constexpr int kBed = 2;

class GardenBedTest : public test_support::RunningSceneTest {
protected:
    void SetUp() override {
        RunningSceneTest::SetUp();
        ASSERT_TRUE(fresh_.begin("garden_bed"));
        engine::resetLogOnce();
        setLocalClock([this] { return now_; });
        setServerClockOffset(0);
        PlayerProfile::getInstance()->load();
        GameDataLoad::getInstance()->load();
        AudioManager::getInstance()->setPlayer(std::make_unique<test_support::SilentAudioPlayer>());
        log_.start();
    }
    void TearDown() override {
        TutorialSystem::getInstance()->clearOverlayNodes();
        TutorialSystem::getInstance()->step = 0;
        TutorialSystem::getInstance()->active = false;
        Harness::reset();
        fresh_.end();
        log_.stop();
        setLocalClock(nullptr);
        RunningSceneTest::TearDown();
    }

    static PlayerProfile* profile() { return PlayerProfile::getInstance(); }
    static GardenPlant slot(int index) { return profile()->getGardenBed(kBed, index); }

    GardenBedLayer* openBed(const std::function<void()>& prepare = nullptr) {
        seedGardenBedProfile();
        if (prepare) prepare();
        engine::Director::getInstance()->pushScene(GardenBedLayer::createScene(kBed, 1.0f));
        step(0.1f);
        return bed();
    }
    static GardenBedLayer* bed() {
        engine::Scene* scene = Harness::runningScene();
        if (!scene) return nullptr;
        for (engine::Node* child : scene->getChildren())
            if (auto* layer = dynamic_cast<GardenBedLayer*>(child)) return layer;
        return nullptr;
    }
    // Taps the middle of a node on the screen.
    void tapNode(const engine::Node* node) {
        const engine::Size size = node->getContentSize();
        input().tap(node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
        step(0.1f);
    }
    void tapSlot(GardenBedLayer* layer, int index) {
        input().tap(layer->slotOnScreen(index));
        step(0.1f);
    }

    int64_t now_ = kNoon;
    test_support::FreshSingletons fresh_;
    test_support::CapturedLog log_;
};

}  // namespace garden_bed_test
