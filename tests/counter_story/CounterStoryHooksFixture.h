#pragma once
// The counter's story hooks and customer callbacks under test: a fresh game at noon of 15 June 2023 (profile in
// a temporary folder, the shipped tables, English), the day's counter of a chosen day built and running, the
// log caught. HooksProbe opens the members the hooks work on.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/Character.h"
#include "core/AudioManager.h"
#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "counter/CounterEventButtonLayer.h"
#include "counter/CounterLayer.h"
#include "decor/ShopInteriorController.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "game/GameManager.h"
#include "game/decor/DecorManager.h"
#include "support/CapturedLog.h"
#include "support/FakeConfigServer.h"
#include "support/FreshCounterGame.h"
#include "support/RunningSceneTest.h"
#include "support/TempWritableFolder.h"
#include "support/WiredLayers.h"
#include "ui/AdvButton.h"
#include "ui/UiTestSupport.h"

namespace counter_story_hooks_test {

using engine::testing::Harness;

class HooksProbe : public CounterLayer {
public:
    static HooksProbe* create() { return engine::createAndInit<HooksProbe>(false, false); }
    std::vector<VisitDefinition>& priority() { return priorityVisits; }
    int& departed() { return customersGone; }
    bool boxed() const { return zuzuzBoxed; }
    void setBoxed(bool on) { zuzuzBoxed = on; }
    void forgetEventRow() { eventButtons = nullptr; }
    CounterEventButtonLayer* eventRow() const { return eventButtons; }
    engine::Node* openArrow() const { return openEventsArrow; }
    engine::Node* closeArrow() const { return closeEventsArrow; }
    void stopClock() { clockRunning = false; }
};

class CounterStoryHooksTest : public test_support::RunningSceneTest {
protected:
    void SetUp() override {
        RunningSceneTest::SetUp();
        ASSERT_TRUE(folder_.create("counterstory_hooks"));
        ASSERT_NO_THROW(test_support::openFreshGame());
        profile = PlayerProfile::getInstance();
        profile->resetProgress(true);
        DecorManager::getInstance()->resetShopSkinsToDefault();
        // The sheet the start-up loads: the banner's paper and the gift frame.
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("UI Sprites#1.ccz");
        AudioManager::getInstance()->setPlayer(std::make_unique<ui_test::RecordingAudioPlayer>(sounds_));
        log.start();
    }
    void TearDown() override {
        test_support::closeFreshGame();
        log.stop();
        RunningSceneTest::TearDown();
        folder_.remove();
    }

    // The counter of `day` in a scene of its own, run and stepped once, with the day's arrivals held back.
    HooksProbe* openCounter(int day) {
        profile->setDay(day);
        engine::Scene* scene = engine::Scene::create();
        HooksProbe* counter = HooksProbe::create();
        if (!counter) return nullptr;
        scene->addChild(counter);
        Harness::runScene(scene);
        stepFrames(1);
        // No customer of the day's own walks in: the tests place the ones they need.
        counter->stopAllActionsByTag(CounterLayer::kArrivalActionTag);
        counterScene = scene;
        return counter;
    }

    // A customer in the line (behind any already there) with this visit id.
    static Character* placeCustomer(CounterLayer* counter, const std::string& visitId = "") {
        CustomerVisit visit;
        visit.appearance = "m001";
        visit.characterName = "m001";
        visit.auxText = visitId;
        Character* customer = Character::createWithVisit(visit, counter, 1.0f);
        if (!customer) return nullptr;
        counter->getShopInterior()->placeQueuedCustomer(customer, false, false, 0);
        return customer;
    }

    // The remote switches of the three-day event, with a window around 15 June when `inWindow`.
    static void configureThreeDayEvent(bool enabled, bool inWindow) {
        engine::ValueMap values;
        values["3D_EVENT_NEW_ENABLED"] = engine::Value(enabled);
        values["3D_EVENT_NEW_START_DATE"] = engine::Value(inWindow ? "6/10" : "7/10");
        values["3D_EVENT_NEW_END_DATE"] = engine::Value(inWindow ? "6/20" : "7/20");
        RemoteConfig::destroyInstance();
        RemoteConfig* config = RemoteConfig::getInstance();
        config->setTransport(std::make_unique<FakeConfigServer>(values));
        config->request([](bool) {});
        setServerClockOffset(0);
    }

    static engine::Node* named(const std::string& name) { return Harness::findByName(name); }
    static engine::Scene* runningScene() { return engine::Director::getInstance()->getRunningScene(); }

    PlayerProfile* profile = nullptr;
    engine::Scene* counterScene = nullptr;
    test_support::CapturedLog log;

private:
    test_support::TempWritableFolder folder_;
    std::shared_ptr<std::vector<std::string>> sounds_ = std::make_shared<std::vector<std::string>>();
};

}  // namespace counter_story_hooks_test
