/*
 * Drives event counter scenes through injected touches and simulated time, so a test acts through
 * the input path a player uses. A test calls openGame before it builds a scene, because that opens
 * the game and sets the profile the test then works on; TearDown closes it again. stepUntil is the
 * shared waiting loop, and answerOkay combines it with okayOf, centre and click to accept a
 * customer's order.
 */
#pragma once
// What the event counters' scene tests share: a fresh game over the shipped tables with a day-9 player holding
// 10 gems, and the player's hands: stepping until something shows, clicks, drags, the customer's Okay and the
// texts of the HUD's labels.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "characters/Character.h"
#include "core/AudioManager.h"
#include "core/PlayerProfile.h"
#include "counter/EventCounterLayer.h"
#include "decor/ShopInteriorController.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "game/decor/DecorManager.h"
#include "support/FreshCounterGame.h"
#include "support/RunningSceneTest.h"
#include "support/TempWritableFolder.h"
#include "ui/AdvButton.h"
#include "ui/UiTestSupport.h"

class EventCounterSceneFixture : public test_support::RunningSceneTest {
protected:
    // An ASSERT that fails here returns from this method only: the caller runs on, with profile
    // still null.
    void openGame(const char* folder) {
        ASSERT_TRUE(folder_.create(folder));
        ASSERT_NO_THROW(test_support::openFreshGame());
        profile = PlayerProfile::getInstance();
        profile->resetProgress(true);
        DecorManager::getInstance()->resetShopSkinsToDefault();
        profile->setDay(9);
        profile->setGems(10);
        AudioManager::getInstance()->setPlayer(std::make_unique<ui_test::RecordingAudioPlayer>(sounds_));
    }
    // The folder goes last, once the game is closed and the base class has torn down.
    void TearDown() override {
        test_support::closeFreshGame();
        RunningSceneTest::TearDown();
        folder_.remove();
    }

    static engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }
    // Tests before each step, so a condition that already holds costs no time, and once more after
    // the last step: with 0.2 seconds it tests at 0, 0.1 and 0.2.
    bool stepUntil(const std::function<bool()>& test, float seconds) {
        for (float t = 0; t < seconds; t += 0.1f) {
            if (test()) return true;
            advance(0.1f);
        }
        return test();
    }
    static engine::Vec2 centre(const engine::Node* node) { return engine::InputSimulator::nodeCentre(node); }
    void click(engine::Vec2 at) {
        input().touchDown(at);
        stepFrames(1);
        input().touchUp(at);
        stepFrames(1);
    }
    // Eight equal moves with a frame after each, the last one landing on `to`: a drag from x 0 to
    // x 80 moves by 10 a frame.
    void drag(engine::Vec2 from, engine::Vec2 to) {
        input().touchDown(from);
        stepFrames(1);
        for (int i = 1; i <= 8; ++i) {
            input().touchMove(from + (to - from) * (float(i) / 8.0f));
            stepFrames(1);
        }
        input().touchUp(to);
        stepFrames(1);
    }
    // The customer's shown Okay answer, once it shows.
    static engine::Node* okayOf(Character* customer) {
        if (!customer || !customer->getBubble()) return nullptr;
        for (engine::Node* child : customer->getBubble()->getChildren())
            if (child->getName().rfind("answer_", 0) == 0 && child->getTag() == Character::KindOkay &&
                child->isVisible())
                return child;
        return nullptr;
    }
    // Waits for a customer other than `notThisOne` to show its Okay and clicks it; the customer, or null.
    Character* answerOkay(EventCounterLayer* counter, Character* notThisOne = nullptr) {
        Character* customer = nullptr;
        engine::Node* okay = nullptr;
        if (!stepUntil(
                [&] {
                    // Both variables are set afresh on each try, so they hold the pair that ended
                    // the wait. Skipping `notThisOne` keeps the previous customer's Okay from
                    // being clicked again.
                    customer = counter->getShopInterior()->getCurrentCustomer();
                    okay = customer != notThisOne ? okayOf(customer) : nullptr;
                    return okay != nullptr;
                },
                20.0f))
            return nullptr;
        click(centre(okay));
        return customer;
    }
    static std::string labelText(engine::Node* root, const std::string& name) {
        auto* label = dynamic_cast<engine::Label*>(engine::testing::Harness::findByName(root, name));
        return label ? label->getString() : "<none>";
    }

    PlayerProfile* profile = nullptr;
    std::shared_ptr<std::vector<std::string>> sounds_ = std::make_shared<std::vector<std::string>>();

private:
    test_support::TempWritableFolder folder_;
};
