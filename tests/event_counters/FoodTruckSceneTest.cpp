// The food truck as the player meets it, by injected input over the shipped tables: the first customer's Okay,
// the pizza made in the kitchen, the box dragged onto the customer, a bowl of shaved ice shaved and dropped on
// them for hearts, the next customer; a customer who runs out of patience fails, a retry costs 1 gem and the
// order starts again; Quit drops the whole session. Then the shaved-ice machine's states on their own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/Character.h"
#include "core/AudioManager.h"
#include "core/PlayerProfile.h"
#include "counter/DrawerLayer.h"
#include "counter/FoodTruckLayer.h"
#include "decor/ShavedIceMachine.h"
#include "decor/ShopInteriorController.h"
#include "engine/events/EventKeyboard.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "game/GameManager.h"
#include "game/decor/DecorManager.h"
#include "kitchen/KitchenLayer.h"
#include "EventCounterSceneFixture.h"
#include "support/PlayDriverKitchen.h"
#include "support/WiredLayers.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/CustomizedPopupLayer.h"
#include "ui/PromptLayer.h"
#include "ui/UiTestSupport.h"

namespace {

using engine::Vec2;

class FoodTruckSceneTest : public EventCounterSceneFixture {
protected:
    void SetUp() override {
        RunningSceneTest::SetUp();
        openGame("food-truck");
        profile->setFunds(5000);
        profile->setSummer23SessionDone({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        links_.slots.titleScene = [] {
            engine::Scene* title = engine::Scene::create();
            title->setName("title");
            return title;
        };
        links_.apply();
    }

    FoodTruckLayer* openTruck(int session) {
        engine::Scene* scene = FoodTruckLayer::createScene({7, 8}, session);
        if (!scene) return nullptr;
        engine::Director::getInstance()->replaceScene(scene);
        stepFrames(2);
        return dynamic_cast<FoodTruckLayer*>(scene->getChildren().front());
    }
    // The first button under `root` whose caption starts with `start`.
    static AdvButton* buttonReading(engine::Node* root, const std::string& start) {
        if (auto* button = dynamic_cast<AdvButton*>(root))
            if (button->getCaption() && button->getCaption()->getString().rfind(start, 0) == 0) return button;
        for (engine::Node* child : root->getChildren())
            if (AdvButton* found = buttonReading(child, start)) return found;
        return nullptr;
    }
    bool heard(const std::string& sound) {
        for (const std::string& line : *sounds_)
            if (line.find(sound) != std::string::npos) return true;
        return false;
    }

    test_support::ScopedScreenLinks links_;
};

TEST_F(FoodTruckSceneTest, ACustomerServedByInputTakesHeartsAndTheNextComesAFailureSellsARetryAndQuitDropsAll) {
    FoodTruckLayer* truck = openTruck(0);
    ASSERT_NE(truck, nullptr);
    EXPECT_EQ(truck->getStages(), (std::vector<int>{7, 8})) << "the hub's stage list is kept";
    EXPECT_TRUE(profile->isInProvisionalSession());
    EXPECT_EQ(labelText(truck, "timeLabel"), "5:30");
    const int32_t funds = profile->getFunds();

    Character* first = answerOkay(truck);
    ASSERT_NE(first, nullptr) << "the first customer states the order";
    const engine::RefPtr<Character> keepFirst(first);
    EXPECT_EQ(labelText(truck, "servedLabel"), "1 / 3");
    DrawerLayer* drawer = truck->getDrawer();
    ASSERT_TRUE(drawer->isOpen()) << "Okay opens the kitchen";
    advance(1.5f);
    ASSERT_TRUE(test_support::PlayDriverKitchen::makeOrder(truck->getKitchen()));
    ASSERT_TRUE(stepUntil([&] { return !drawer->isOpen(); }, 10.0f)) << "the finished order closes the drawer";
    advance(2.0f);

    // A tap shaves a bowl; it is ready once the smoke has cleared.
    ShavedIceMachine* machine = truck->getShopInterior()->getShavedIceMachine();
    ASSERT_NE(machine, nullptr);
    click(centre(machine) + Vec2(0, machine->getContentSize().height * 0.3f));
    EXPECT_EQ(machine->getState(), ShavedIceMachine::kShaving);
    ASSERT_TRUE(stepUntil([&] { return machine->getState() == ShavedIceMachine::kBowlReady; }, 6.0f));

    const auto& boxes = truck->getShopInterior()->getCounterBoxes();
    drag(centre(boxes.front().get()), centre(first->body.get()));
    EXPECT_EQ(truck->getScore() >= 75.0f, true) << "a well made pizza passes";
    EXPECT_EQ(profile->getFunds(), funds) << "the truck's orders cost and pay nothing";

    // The bowl dropped on a customer who has had the pizza is handed back; dropped short it slides home.
    drag(centre(machine->getBowl()), centre(machine) + Vec2(-machine->getContentSize().width, 0));
    EXPECT_EQ(machine->getState(), ShavedIceMachine::kBowlReturning);
    advance(1.0f);
    EXPECT_EQ(machine->getState(), ShavedIceMachine::kBowlReady);

    engine::Node* thanks = nullptr;
    ASSERT_TRUE(stepUntil([&] { return (thanks = okayOf(first)) != nullptr; }, 10.0f));
    click(centre(thanks));
    Character* second = answerOkay(truck, first);
    ASSERT_NE(second, nullptr) << "the next customer comes";
    const engine::RefPtr<Character> keepSecond(second);
    EXPECT_EQ(labelText(truck, "servedLabel"), "2 / 3");
    EXPECT_EQ(labelText(truck, "timeLabel"), "6:00") << "one satisfied customer of three";

    // A bowl dropped on a waiting customer: hearts and the fanfare, and an empty bowl.
    sounds_->clear();
    drawer->close(nullptr);
    truck->getShopInterior()->setVisible(true);
    advance(1.0f);
    drag(centre(machine->getBowl()), centre(second->body.get()));
    EXPECT_TRUE(heard("fanfare banner")) << "hearts over the customer";
    advance(0.5f);
    EXPECT_EQ(machine->getState(), ShavedIceMachine::kReady);

    // The second customer's patience runs out: the retry popup; 1 gem buys the order again.
    ASSERT_TRUE(stepUntil([&] { return truck->isRetryPopupOpen(); }, 200.0f)) << "out of patience fails";
    auto* popup = dynamic_cast<CustomizedPopupLayer*>(truck->getChildByName("retryPopup"));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(truck->getSession().retryPrice(), 1);
    const int gems = profile->getGems();
    AdvButton* retry = buttonReading(popup, "1 ");
    ASSERT_NE(retry, nullptr) << "the price button reads 1 [gem]";
    retry->performClick();
    advance(0.5f);
    EXPECT_EQ(profile->getGems(), gems - 1);
    EXPECT_EQ(truck->getSession().retryPrice(), 2) << "the next retry costs twice as much";
    EXPECT_FALSE(truck->isRetryPopupOpen());
    EXPECT_TRUE(drawer->isOpen()) << "the same order starts again";

    // Quit drops the session: the gem comes back and the title follows.
    input().pressKey(engine::EventKeyboard::KeyCode::KEY_ESCAPE);
    stepFrames(1);
    auto* prompt = dynamic_cast<PromptLayer*>(truck->getChildByName("quitPrompt"));
    ASSERT_NE(prompt, nullptr);
    prompt->getAcceptButton()->performClick();
    EXPECT_FALSE(profile->isInProvisionalSession());
    EXPECT_EQ(profile->getGems(), 10) << "quitting gives the session's spending back";
    EXPECT_EQ(profile->getSummer23SessionStatus()[0], 1) << "a quit session is not played";
}

// Every customer of the session served by input: the session is played, its changes saved, and the night opens.
TEST_F(FoodTruckSceneTest, AFinishedSessionIsPlayedSavedAndOpensTheNight) {
    FoodTruckLayer* truck = openTruck(0);
    ASSERT_NE(truck, nullptr);
    Character* previous = nullptr;
    std::vector<engine::RefPtr<Character>> served;
    for (int customer = 0; customer < 3; ++customer) {
        Character* guest = answerOkay(truck, previous);
        ASSERT_NE(guest, nullptr) << customer;
        served.emplace_back(guest);
        ASSERT_TRUE(truck->getDrawer()->isOpen());
        advance(1.5f);
        ASSERT_TRUE(test_support::PlayDriverKitchen::makeOrder(truck->getKitchen()));
        ASSERT_TRUE(stepUntil([&] { return !truck->getDrawer()->isOpen(); }, 30.0f));
        advance(2.0f);
        drag(centre(truck->getShopInterior()->getCounterBoxes().front().get()), centre(guest->body.get()));
        engine::Node* thanks = nullptr;
        ASSERT_TRUE(stepUntil([&] { return (thanks = okayOf(guest)) != nullptr; }, 10.0f)) << customer;
        click(centre(thanks));
        previous = guest;
    }
    ASSERT_TRUE(stepUntil([&] { return !profile->isInProvisionalSession(); }, 10.0f)) << "the end commits";
    EXPECT_EQ(labelText(truck, "timeLabel"), "7:30");
    EXPECT_EQ(profile->getSummer23SessionStatus()[0], 2) << "an open session becomes played";
    EXPECT_TRUE(profile->getBool("HAS_MET_BRODI", false)) << "the named visitor is met";
    advance(3.0f);
    EXPECT_NE(running()->getName(), "foodTruck") << "the night follows through a fade";
}

TEST_F(FoodTruckSceneTest, ASessionWithoutCustomersMakesNoScene) {
    EXPECT_EQ(FoodTruckLayer::createScene({}, 40), nullptr);
    EXPECT_FALSE(profile->isInProvisionalSession()) << "nothing was opened";
}

TEST_F(FoodTruckSceneTest, TheMachineShavesServesAndReturnsTheBowl) {
    ShavedIceMachine* machine = ShavedIceMachine::create();
    ASSERT_NE(machine, nullptr);
    scene_->addChild(machine);
    std::vector<int> states{machine->getState()};
    machine->makeShavedIce();
    states.push_back(machine->getState());
    machine->makeShavedIce();  // a tap while shaving changes nothing
    states.push_back(machine->getState());
    advance(2.6f);
    EXPECT_FALSE(machine->getTopping()->isVisible()) << "the syrup shows only after the smoke";
    advance(1.0f);
    states.push_back(machine->getState());
    EXPECT_TRUE(machine->getTopping()->isVisible());
    machine->setState(ShavedIceMachine::kBowlHeld);
    machine->getBowl()->setPosition(Vec2(-300, 40));
    states.push_back(machine->getState());
    machine->returnBowl();
    states.push_back(machine->getState());
    advance(1.0f);
    states.push_back(machine->getState());
    EXPECT_EQ(states, (std::vector<int>{1, 2, 2, 3, 4, 5, 3}));
    machine->getBowl()->setPosition(Vec2(-300, 40));
    machine->resetBowl();
    EXPECT_EQ(machine->getState(), ShavedIceMachine::kResetting);
    advance(0.6f);
    EXPECT_EQ(machine->getState(), ShavedIceMachine::kReady);
    EXPECT_EQ(machine->getBowl()->getPosition(), machine->getBowlHome()) << "an empty bowl at home";
}

}  // namespace
