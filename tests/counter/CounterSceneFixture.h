#pragma once
// The counter scene's tests: a fresh game (profile in a temporary folder, a fixed calendar clock, the game rules
// over the shipped tables, English), every sound written down and the log caught; openCounter() builds the day's
// counter as goToCounterScene does and runs it. CounterProbe opens the scene's clock for the clock table.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/Character.h"
#include "core/AudioManager.h"
#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "counter/CounterLayer.h"
#include "decor/ShopInteriorController.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "game/GameManager.h"
#include "game/decor/DecorManager.h"
#include "support/CapturedLog.h"
#include "support/FreshCounterGame.h"
#include "support/RunningSceneTest.h"
#include "support/TempWritableFolder.h"
#include "support/WiredLayers.h"
#include "ui/AdvButton.h"
#include "ui/UiTestSupport.h"

namespace counter_test {

using engine::testing::Harness;

// The day's counter with its closing hour and ticket reachable from a test.
class CounterProbe : public CounterLayer {
public:
    static CounterProbe* create(bool robbed, bool infested) {
        return engine::createAndInit<CounterProbe>(robbed, infested);
    }
    void setClosingHour(int hour) { closingHour = hour; }
    engine::Node* getBigTicketShade() const { return bigTicketShade; }
    engine::Node* getBigTicket() const { return bigTicket; }
    engine::Node* getOrderTicket() const { return orderTicket; }
};

class CounterSceneTest : public test_support::RunningSceneTest {
protected:
    void SetUp() override {
        RunningSceneTest::SetUp();
        ASSERT_TRUE(folder_.create("counter"));
        ASSERT_NO_THROW(test_support::openFreshGame());
        profile = PlayerProfile::getInstance();
        manager = GameManager::getInstance();
        profile->resetProgress(true);  // a new game over the loaded catalogue: the shop's default tip jar
        DecorManager::getInstance()->resetShopSkinsToDefault();
        AudioManager::getInstance()->setPlayer(std::make_unique<ui_test::RecordingAudioPlayer>(sounds_));
        log.start();
    }
    void TearDown() override {
        test_support::closeFreshGame();
        log.stop();
        RunningSceneTest::TearDown();
        folder_.remove();
    }

    // The day's counter in a scene of its own, run by the Director and stepped one frame.
    CounterProbe* openCounter(bool robbed = false, bool infested = false) {
        engine::Scene* scene = engine::Scene::create();
        CounterProbe* counter = CounterProbe::create(robbed, infested);
        if (!counter) return nullptr;
        scene->addChild(counter);
        Harness::runScene(scene);
        stepFrames(1);
        return counter;
    }

    // A customer standing at the counter who said these lines when ordering.
    static Character* placeCustomer(CounterLayer* counter, const std::vector<std::string>& lines) {
        CustomerVisit visit;
        visit.appearance = "m001";
        visit.characterName = "m001";
        Character* customer = Character::createWithVisit(visit, counter, 1.0f);
        if (!customer) return nullptr;
        customer->transcript = lines;
        counter->getShopInterior()->placeQueuedCustomer(customer, false, false, 0);
        return customer;
    }

    std::string fileIn(const std::string& name) const { return folder_.path(name); }

    PlayerProfile* profile = nullptr;
    GameManager* manager = nullptr;
    test_support::CapturedLog log;

private:
    test_support::TempWritableFolder folder_;
    std::shared_ptr<std::vector<std::string>> sounds_ = std::make_shared<std::vector<std::string>>();
};

}  // namespace counter_test
