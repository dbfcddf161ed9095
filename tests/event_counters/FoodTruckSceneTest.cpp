// The food truck as the player meets it, by injected input over the shipped tables: the first customer's Okay,
// the pizza made in the kitchen, the box dragged onto the customer, a bowl of shaved ice shaved and dropped on
// them for hearts, the next customer; a customer who runs out of patience fails, a retry costs 1 gem and the
// order starts again; Quit drops the whole session. Then the shaved-ice machine's states on their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "characters/Character.h"
#include "core/AudioManager.h"
#include "core/PlayerProfile.h"
#include "counter/CounterSharedBoxDrag.h"
#include "counter/DrawerLayer.h"
#include "counter/FoodTruckLayer.h"
#include "decor/ShavedIceMachine.h"
#include "decor/ShopInteriorController.h"
#include "engine/events/EventKeyboard.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "game/decor/DecorManager.h"
#include "game/net/Analytics.h"
#include "game/net/ServerMessageKinds.h"
#include "kitchen/KitchenLayer.h"
#include "EventCounterSceneFixture.h"
#include "support/PlayDriverKitchen.h"
#include "support/WiredLayers.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/CustomizedPopupLayer.h"
#include "core/ScreenHelpers.h"
#include "ui/FloatingTextLayer.h"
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

    // The first customer's order made in the kitchen and its boxes resting on the counter; the customer.
    Character* boxesOnTheCounter(FoodTruckLayer* truck) {
        Character* guest = answerOkay(truck);
        if (!guest || !truck->getDrawer()->isOpen()) return nullptr;
        advance(1.5f);
        if (!test_support::PlayDriverKitchen::makeOrder(truck->getKitchen())) return nullptr;
        if (!stepUntil([&] { return !truck->getDrawer()->isOpen(); }, 30.0f)) return nullptr;
        advance(2.0f);
        return guest;
    }
    // The customer's patience runs out at the next frame (the wait fast-forwarded to its limit).
    void runOutOfPatience(Character* customer) {
        customer->waited = customer->patienceLimit + customer->pausedTime + 1.0f;
        advance(0.2f);
    }
    // The food-truck records queued for the statistics server, by result code.
    static std::vector<uint32_t> truckResultCodes() {
        std::vector<uint32_t> codes;
        if (const AdvConsolidatedAnalyticsMessage* batch = Analytics::getInstance()->getBatch())
            for (ServerMessage* message : batch->getMessages())
                if (message->getMessageId() == EventStatsMessage::kMessageId) {
                    const auto* record = static_cast<const EventStatsMessage*>(message);
                    if (record->text(2) == "SUMMER22_FOOD_TRUCK") codes.push_back(record->number(4));
                }
        return codes;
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

// Boxes let go anywhere but over the customer, or moved less than a drag, hand nothing over: only the first and
// the last box count, boxes dropped off the customer slide back onto the counter, and a short drag leaves them
// where they lie even over the customer. A real drag onto the customer then serves.
TEST_F(FoodTruckSceneTest, BoxesDroppedOffTheCustomerOrMovedTooLittleServeNothing) {
    FoodTruckLayer* truck = openTruck(0);
    ASSERT_NE(truck, nullptr);
    Character* guest = boxesOnTheCounter(truck);
    ASSERT_NE(guest, nullptr);
    const engine::RefPtr<Character> keep(guest);
    ShopInteriorController* view = truck->getShopInterior();
    const auto& boxes = view->getCounterBoxes();
    ASSERT_GE(boxes.size(), 3u);
    view->showCounterBox(int(boxes.size()), "", false);  // every box on the counter, so there is a middle one
    advance(1.0f);
    const Vec2 rest = boxes.front()->getPosition();
    const Vec2 window(engine::Director::getInstance()->getWinSize());
    const Vec2 customer = centre(guest->body.get());
    const Vec2 awayFromCustomer(customer.x < window.x / 2 ? window.x * 0.9f : window.x * 0.1f, customer.y);
    const float threshold = dragThreshold();
    auto allAt = [&](const Vec2& at) {
        for (const auto& box : boxes)
            if (box->getPosition().distance(at) > 0.5f) return false;
        return true;
    };

    // Every box centred on the customer, as a drag would leave them.
    auto overTheCustomer = [&] {
        for (const auto& box : boxes) box->setPosition(box->getParent()->convertToNodeSpace(customer));
        return customer;
    };
    struct Case {
        const char* name;
        std::function<Vec2()> arrange;     // lays the boxes out; where the touch starts
        std::function<Vec2(Vec2)> dropAt;  // where the touch ends, from where it started
        bool slidesBack;                   // else the boxes stay where they were let go
    };
    const float spread = 3.0f * CounterBoxDrag::worldBox(guest->body.get()).size.width;
    const Case cases[] = {
        {"only the middle box reaches the customer",
         [&] {
             const Vec2 start = centre(boxes[1].get());
             boxes.front()->setPosition(boxes.front()->getParent()->convertToNodeSpace(start - Vec2(spread, 0)));
             boxes.back()->setPosition(boxes.back()->getParent()->convertToNodeSpace(start + Vec2(spread, 0)));
             return start;
         },
         [&](Vec2) { return customer; }, true},
        {"dropped on no one", [&] { return centre(boxes.front().get()); }, [&](Vec2) { return awayFromCustomer; },
         true},
        {"a drag shorter than the threshold, over the customer", overTheCustomer,
         [&](Vec2 from) { return from + Vec2(threshold * 0.5f, 0); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vec2 from = c.arrange();
        std::vector<Vec2> before;
        for (const auto& box : boxes) before.push_back(box->getPosition());
        drag(from, c.dropAt(from));
        EXPECT_FALSE(guest->served) << "nothing is handed over";
        advance(1.0f);
        if (c.slidesBack) {
            EXPECT_TRUE(allAt(rest)) << "the boxes slide back onto the counter";
        } else {
            for (size_t i = 0; i < boxes.size(); ++i) EXPECT_EQ(boxes[i]->getPosition(), before[i]) << i;
        }
    }
    drag(overTheCustomer(), customer + Vec2(threshold * 2.0f, 0));
    EXPECT_TRUE(guest->served) << "a real drag onto the customer serves";
}

// With the Cashier switched on the boxes go to the customer by themselves 0.9 s after the kitchen hands them
// back, not before.
TEST_F(FoodTruckSceneTest, TheCashierHandsTheBoxesOverNineTenthsOfASecondAfterTheKitchen) {
    profile->setHasUpgrade("Cashier", true, WriteMode::Active);
    profile->activateUpgrade(WriteMode::Active, "Cashier");
    FoodTruckLayer* truck = openTruck(0);
    ASSERT_NE(truck, nullptr);
    Character* guest = answerOkay(truck);
    ASSERT_NE(guest, nullptr);
    const engine::RefPtr<Character> keep(guest);
    advance(1.5f);
    ASSERT_TRUE(test_support::PlayDriverKitchen::makeOrder(truck->getKitchen()));
    const auto& boxes = truck->getShopInterior()->getCounterBoxes();
    constexpr float kFrame = 0.02f;
    float waited = 0.0f;
    while (!boxes.front()->isVisible() && waited < 30.0f) waited += float(advance(kFrame, kFrame)) * kFrame;
    ASSERT_TRUE(boxes.front()->isVisible()) << "the kitchen hands the boxes back";
    advance(0.8f, kFrame);
    EXPECT_FALSE(guest->served) << "not before 0.9 s";
    advance(0.15f, kFrame);
    EXPECT_TRUE(guest->served) << "by 0.9 s, with no drag";
}

// A customer who fails: too few gems buy no retry (a toast, the popup stays, nothing is taken); "Leave" reports
// the session as left once, even pressed twice, keeps what the session changed without marking it played, and
// the night follows.
TEST_F(FoodTruckSceneTest, TooFewGemsBuyNoRetryAndLeaveReportsOnceAndKeepsTheSessionUnplayed) {
    profile->setInt("player_age", 20, false);  // statistics may be collected
    FoodTruckLayer* truck = openTruck(0);
    ASSERT_NE(truck, nullptr);
    Character* first = boxesOnTheCounter(truck);
    ASSERT_NE(first, nullptr);
    const engine::RefPtr<Character> keepFirst(first);
    drag(centre(truck->getShopInterior()->getCounterBoxes().front().get()), centre(first->body.get()));
    engine::Node* thanks = nullptr;
    ASSERT_TRUE(stepUntil([&] { return (thanks = okayOf(first)) != nullptr; }, 10.0f));
    click(centre(thanks));
    // The second customer's patience runs from its order on (a pizza has been boxed in this session).
    Character* guest = answerOkay(truck, first);
    ASSERT_NE(guest, nullptr);
    const engine::RefPtr<Character> keep(guest);
    runOutOfPatience(guest);
    ASSERT_TRUE(truck->isRetryPopupOpen()) << "out of patience before the hand-over fails";
    engine::RefPtr<CustomizedPopupLayer> popup(
        dynamic_cast<CustomizedPopupLayer*>(truck->getChildByName("retryPopup")));
    ASSERT_NE(popup.get(), nullptr);

    profile->setGems(0);
    AdvButton* retry = buttonReading(popup.get(), "1 ");
    ASSERT_NE(retry, nullptr);
    retry->performClick();
    stepFrames(1);
    ASSERT_NE(FloatingTextLayer::getShared(), nullptr);
    EXPECT_EQ(FloatingTextLayer::getShared()->getLabel()->getString(), "Not enough Zuzuz Gems.");
    EXPECT_TRUE(truck->isRetryPopupOpen()) << "the popup stays";
    EXPECT_EQ(profile->getGems(), 0);
    EXPECT_EQ(truck->getSession().retryPrice(), 1) << "the price is unchanged";

    const engine::RefPtr<AdvButton> leave(buttonReading(popup.get(), "Leave"));
    ASSERT_NE(leave.get(), nullptr);
    leave->performClick();
    leave->performClick();
    EXPECT_EQ(truckResultCodes(), (std::vector<uint32_t>{FoodTruckLayer::kLeft})) << "left, once, and nothing else";
    EXPECT_FALSE(profile->isInProvisionalSession()) << "leaving commits";
    EXPECT_TRUE(profile->getBool("HAS_MET_BRODI", false)) << "what the session changed stays";
    EXPECT_EQ(profile->getSummer23SessionStatus()[0], 1) << "a left session is not played";
    advance(3.0f);
    EXPECT_NE(running()->getName(), "foodTruck") << "the night follows";
}

}  // namespace
