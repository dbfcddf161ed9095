#pragma once
// The counter's tutorial answers and its delivery-app orders: a fresh game at noon of a summer day over the
// shipped tables, English, every sound written down; the day's counter built and running, the shared generator
// seeded, and no tutorial step left over from an earlier test. StoryProbe opens the counter's order state and
// lets a test give the counter a tablet device (the shop interior builds none yet) and see how the pause menu
// was asked for.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/Character.h"
#include "game/dialogue/DialogueSystem.h"
#include "core/AudioManager.h"
#include "core/CSVManager.h"
#include "core/GeneralUtils.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "core/SharedConstants.h"
#include "counter/CounterLayer.h"
#include "decor/ShopInteriorController.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "game/GameManager.h"
#include "quests/TutorialOverlay.h"
#include "quests/TutorialSystem.h"
#include "support/FreshCounterGame.h"
#include "support/RunningSceneTest.h"
#include "support/TempWritableFolder.h"
#include "support/WiredLayers.h"
#include "ui/UiTestSupport.h"

namespace tutorial_delivery_test {

using engine::testing::Harness;

// A line of stories.csv as a customer shows it.
inline std::string spoken(const std::string& lineId) {
    return GameManager::getInstance()->replaceTextMacros(DialogueSystem::getInstance()->getLine(lineId).text, false);
}

class StoryProbe : public CounterLayer {
public:
    static StoryProbe* create() { return engine::createAndInit<StoryProbe>(false, false); }

    CustomerVisit& visit() { return currentVisit; }
    int getOrderPrice() const { return orderPrice; }
    int getOrderBasePrice() const { return orderBasePrice; }
    const std::vector<RatingEntry>& getPendingResults() const { return pendingResults; }
    void setDayStarted(bool started) { dayStarted = started ? 1 : 0; }
    CounterEventButtonLayer* getEventButtons() const { return eventButtons; }
    void dropEventButtons() { eventButtons = nullptr; }

    // The tablet device the counter points at (none unless a test gives one).
    engine::Node* tabletDevice = nullptr;
    // What each request for the pause menu passed: whether the day had not started yet.
    std::vector<bool> pauseMenuRequests;

protected:
    engine::Node* findTabletDevice() const override { return tabletDevice; }
    engine::Node* openPauseMenuForTutorial(bool dayNotStarted) override {
        pauseMenuRequests.push_back(dayNotStarted);
        return CounterLayer::openPauseMenuForTutorial(dayNotStarted);
    }
};

class TutorialDeliveryTest : public test_support::RunningSceneTest {
protected:
    void SetUp() override {
        RunningSceneTest::SetUp();
        ASSERT_TRUE(folder_.create("counterstory_t5c"));
        resetTutorial();
        ASSERT_NO_THROW(test_support::openFreshGame());
        profile = PlayerProfile::getInstance();
        manager = GameManager::getInstance();
        AudioManager::getInstance()->setPlayer(std::make_unique<ui_test::RecordingAudioPlayer>(sounds_));
        setRandomSeed(20230615);
    }
    void TearDown() override {
        resetTutorial();
        test_support::closeFreshGame();
        RunningSceneTest::TearDown();
        folder_.remove();
    }

    static void resetTutorial() {
        TutorialSystem* tutorials = TutorialSystem::getInstance();
        tutorials->clearOverlayNodes();
        tutorials->step = 0;
        tutorials->active = false;
    }

    // The counter of `dayNumber` in a scene of its own, run by the Director and stepped one frame.
    StoryProbe* openCounter(int dayNumber = 5) {
        profile->setDay(dayNumber);
        engine::Scene* scene = engine::Scene::create();
        StoryProbe* counter = StoryProbe::create();
        if (!counter) return nullptr;
        scene->addChild(counter);
        Harness::runScene(scene);
        stepFrames(1);
        // The day's own first customer is kept away: each test places the customers it needs.
        counter->stopAllActionsByTag(CounterLayer::kArrivalActionTag);
        return counter;
    }

    // A customer standing at the counter; the counter's visit is the same.
    static Character* placeCustomer(StoryProbe* counter, CustomerVisit visit = {}) {
        if (visit.appearance.empty()) visit.appearance = "m001";
        if (visit.characterName.empty()) visit.characterName = visit.appearance;
        Character* customer = Character::createWithVisit(visit, counter, 1.0f);
        if (!customer) return nullptr;
        counter->getShopInterior()->placeQueuedCustomer(customer, false, false, 0);
        customer->patienceLimit = 1000.0f;
        counter->visit() = visit;
        return customer;
    }

    // The tutorial overlays that are children of this node.
    static std::vector<TutorialOverlay*> overlaysIn(engine::Node* parent) {
        std::vector<TutorialOverlay*> found;
        for (engine::Node* child : parent->getChildren())
            if (auto* overlay = dynamic_cast<TutorialOverlay*>(child)) found.push_back(overlay);
        return found;
    }

    static std::string lastLine(const Character* customer) {
        return customer && !customer->transcript.empty() ? customer->transcript.back() : std::string();
    }

    PlayerProfile* profile = nullptr;
    GameManager* manager = nullptr;

private:
    test_support::TempWritableFolder folder_;
    std::shared_ptr<std::vector<std::string>> sounds_ = std::make_shared<std::vector<std::string>>();
};

}  // namespace tutorial_delivery_test
