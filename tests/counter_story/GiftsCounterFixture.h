#pragma once
// The counter's gift, payment and retry tests: a fresh game at noon of a summer day over the shipped tables, the
// day's counter of day 5 built and running, every sound written down. The shop interior's floating amounts over
// the tip jar are read back from the counter's picture (floatingAmounts), so a test sees each hand-over the player
// sees. GiftsProbe opens the few counter states the tests compare.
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
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "game/GameManager.h"
#include "game/decor/DecorManager.h"
#include "support/FreshCounterGame.h"
#include "support/RunningSceneTest.h"
#include "support/TempWritableFolder.h"
#include "support/WiredLayers.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/UiTestSupport.h"

namespace gifts_test {

using engine::testing::Harness;

class GiftsProbe : public CounterLayer {
public:
    static GiftsProbe* create(bool robbed = false, bool infested = false) {
        return engine::createAndInit<GiftsProbe>(robbed, infested);
    }
    bool isReplayStarted() const { return dayReplayStarted; }
    void setClockRunning(bool running) { clockRunning = running; }
};

class GiftsCounterTest : public test_support::RunningSceneTest {
protected:
    void SetUp() override {
        RunningSceneTest::SetUp();
        ASSERT_TRUE(folder_.create("countergifts"));
        ASSERT_NO_THROW(test_support::openFreshGame());
        profile = PlayerProfile::getInstance();
        manager = GameManager::getInstance();
        profile->resetProgress(true);
        DecorManager::getInstance()->resetShopSkinsToDefault();
        AudioManager::getInstance()->setPlayer(std::make_unique<ui_test::RecordingAudioPlayer>(sounds_));
    }
    void TearDown() override {
        test_support::closeFreshGame();
        RunningSceneTest::TearDown();
        folder_.remove();
    }

    // The counter of `day` in a scene of its own, run by the Director and stepped one frame.
    GiftsProbe* openCounter(uint32_t day = 5, bool infested = false, bool robbed = false) {
        profile->setDay(day);
        engine::Scene* scene = engine::Scene::create();
        GiftsProbe* counter = GiftsProbe::create(robbed, infested);
        if (!counter) return nullptr;
        scene->addChild(counter);
        Harness::runScene(scene);
        stepFrames(1);
        return counter;
    }

    // A customer of that character standing at the counter.
    static Character* placeCustomer(CounterLayer* counter, const std::string& characterName) {
        CustomerVisit visit;
        visit.appearance = characterName;
        visit.characterName = characterName;
        Character* customer = Character::createWithVisit(visit, counter, 1.0f);
        if (!customer) return nullptr;
        counter->getShopInterior()->placeQueuedCustomer(customer, false, false, 0);
        return customer;
    }

    // The amounts floating over the tip jar now, oldest first, as the player reads them.
    static std::vector<std::string> floatingAmounts(CounterLayer* counter) {
        std::vector<std::string> amounts;
        engine::Node* bar = counter->getShopInterior()->getCounter();
        for (engine::Node* child : bar->getChildren())
            if (auto* label = dynamic_cast<AdvLabel*>(child)) amounts.push_back(label->getString());
        return amounts;
    }

    static AdvButton* buttonCaptioned(engine::Node* root, const std::string& caption) {
        for (engine::Node* child : root->getChildren()) {
            if (auto* button = dynamic_cast<AdvButton*>(child))
                if (button->getCaption() && button->getCaption()->getString() == caption) return button;
            if (AdvButton* found = buttonCaptioned(child, caption)) return found;
        }
        return nullptr;
    }

    static std::vector<std::string> textsUnder(engine::Node* root) {
        std::vector<std::string> texts;
        for (engine::Node* child : root->getChildren()) {
            if (auto* label = dynamic_cast<engine::Label*>(child)) texts.push_back(label->getString());
            for (const std::string& text : textsUnder(child)) texts.push_back(text);
        }
        return texts;
    }

    std::string fileIn(const std::string& name) const { return folder_.path(name); }

    PlayerProfile* profile = nullptr;
    GameManager* manager = nullptr;

private:
    test_support::TempWritableFolder folder_;
    std::shared_ptr<std::vector<std::string>> sounds_ = std::make_shared<std::vector<std::string>>();
};

}  // namespace gifts_test
