// A chapter-4 day at the counter by injected input: a delivery rider's scooter drives up behind the window when
// an accepted delivery falls due, the rider rises into the line and says what it came for, the order is made in
// the kitchen and the boxes handed over, and the served rider rides off on the scooter; the mascot bought the
// night before walks before the window, and the claw machine and the sleepy bears on the shop floor answer
// clicks while the day runs. Every line a rider may say is in the story.
#include <algorithm>
#include <cmath>
#include <deque>
#include <string>

#include "core/SharedConstants.h"
#include "counter/CounterSceneFixture.h"
#include "counter/DrawerLayer.h"
#include "decor/AnimatedDecorSprites.h"
#include "decor/DecorItemFrames.h"
#include "engine/testing/InputSimulator.h"
#include "game/quests/DeliveryManager.h"
#include "game/dialogue/DialogueSystem.h"
#include "kitchen/KitchenLayer.h"
#include "support/PlayDriverKitchen.h"
#include "ui/MacroText.h"

namespace counter_test {
namespace {

using engine::Vec2;

class StreetCounter : public CounterSceneTest {
protected:
    void click(Vec2 at) {
        input().touchDown(at);
        stepFrames(1);
        input().touchUp(at);
        stepFrames(1);
    }
    template <class T>
    static T* placedPiece(ShopInteriorController* interior) {
        for (const PlacedDecor& item : interior->getPlacedDecor())
            if (auto* piece = dynamic_cast<T*>(item.node)) return piece;
        return nullptr;
    }
    static bool lowered(const Character* figure) { return figure->body->getPositionY() < 0; }
    static std::string spoken(const std::string& lineId) {
        return macroText(DialogueSystem::getInstance()->getLine(lineId).text, false);
    }
};

TEST_F(StreetCounter, EveryLineARiderMaySayIsInTheStory) {
    // (line family, how many the counter draws from, what its answer does: none for a line said while leaving)
    const struct {
        const char* family;
        int count;
        const char* answer;
    } families[] = {
        {"duvire_come_single", 7, "do:place_order"},
        {"duvire_come_multiple", 11, "do:place_order"},
        {"duvire_missing_all", 5, "do:dismiss"},
        {"duvire_missing_zuzuz", 6, nullptr},
        {"duvire_failed_all", 4, nullptr},
        {"duvire_failed_1pizza", 4, nullptr},
        {"duvire_failed_2pizza", 3, nullptr},
        {"duvire_failed_3pizza", 3, nullptr},
        {"duvire_failed_4pizza", 3, nullptr},
        {"duvire_cold_pizzas", 5, nullptr},
        {"duvire_great_all", 8, nullptr},
        {"duvire_good_all", 9, nullptr},
    };
    DialogueSystem* story = DialogueSystem::getInstance();
    for (const auto& f : families) {
        for (int k = 1; k <= f.count; ++k) {
            const std::string id = f.family + std::to_string(k);
            SCOPED_TRACE(id);
            const DialogueLine line = story->getLine(id);
            EXPECT_FALSE(line.text.empty());
            if (f.answer) {
                // A rider come for an order may also be handed the pizzas waiting in the warmer.
                const bool warmer = std::string(f.answer) == "do:place_order";
                ASSERT_EQ(line.options.size(), warmer ? 2u : 1u);
                EXPECT_EQ(line.options.front().target, f.answer);
                if (warmer) {
                    EXPECT_EQ(line.options.back().target, "do:pickup_order");
                }
            } else {
                EXPECT_TRUE(line.options.empty()) << "the rider leaves once served, nothing to answer";
            }
        }
        EXPECT_TRUE(story->getLine(f.family + std::to_string(f.count + 1)).text.empty())
            << f.family << ": no line the counter never draws";
    }
}

TEST_F(StreetCounter, ARiderComesByScooterHasTheOrderMadeInTheKitchenAndRidesOffServed) {
    ownTheTablet();
    setRandomSeed(11);
    useVisitTable("");  // only ordinary customers and the rider today
    profile->setChapter2Progress(30);
    profile->setChapter3Progress(40);
    profile->setChapter4StartedDay(20);
    profile->setChapter4Progress(30);
    for (int id : {55, 417}) {
        profile->unlockDecor(id, WriteMode::Active);
        DecorManager::getInstance()->placeShopItem(id);
    }
    // The dog mascot bought at night, as the night shop leaves it chosen.
    profile->unlockMascot(1, WriteMode::Active);
    profile->setCurrentMascot(1, WriteMode::Active);
    CounterLayer* counter = openCounter(30);
    ASSERT_NE(counter, nullptr);
    holdArrivals(counter);
    ShopInteriorController* interior = counter->getShopInterior();
    ASSERT_NE(interior, nullptr);

    // The next day it walks before the window.
    engine::Sprite* mascot = interior->getMascot();
    ASSERT_NE(mascot, nullptr);
    EXPECT_EQ(interior->getMascotName(), "Mascot Dog");
    const float standing = mascot->getPositionX();
    EXPECT_TRUE(stepUntil([&] { return std::abs(mascot->getPositionX() - standing) > 1.0f; }, 10.0f))
        << "the mascot walks";

    // The floor's pieces answer clicks.
    ClawMachine* claw = placedPiece<ClawMachine>(interior);
    ASSERT_NE(claw, nullptr);
    // On the machine's painted middle, not the clear corners of its picture.
    const engine::Rect painted = decor_item::opaqueRect(claw->getSpriteFrame());
    click(claw->convertToWorldSpace(Vec2(painted.getMidX(), painted.getMidY())));
    EXPECT_EQ(claw->getNumberOfRunningActions(), 1u) << "the claw grabs";
    SleepyBears* bears = placedPiece<SleepyBears>(interior);
    ASSERT_NE(bears, nullptr);
    takeSounds();
    click(screenCentre(bears));
    EXPECT_NE(takeSounds().find("Audio/snoring"), std::string::npos) << "the bears snore";

    // An accepted delivery-app order falls due while a customer stands at the counter; when that customer
    // leaves, the rider comes at once.
    DeliveryManager* deliveries = DeliveryManager::getInstance();
    deliveries->generateOrders(300);
    ASSERT_FALSE(deliveries->getOrders().empty());
    ASSERT_TRUE(deliveries->acceptOrder(0));
    deliveries->update(1.0f);
    ASSERT_TRUE(deliveries->getActiveOrder().has_value());
    ASSERT_NE(placeCustomer(counter, {"Hello."}), nullptr);
    ASSERT_TRUE(counter->dismissCharacter(false));
    ASSERT_TRUE(stepUntil([&] { return interior->getDuvireVehicle() != nullptr; }, 3.0f, 1.0f / 90.0f))
        << "the rider's scooter drives up";
    // Held here, so the test can still look at it once it has driven away.
    const engine::RefPtr<engine::Node> scooter(interior->getDuvireVehicle());
    Character* rider = interior->getCurrentCustomer();
    ASSERT_NE(rider, nullptr);
    EXPECT_TRUE(rider->getVisit().hasTag("duvire"));
    EXPECT_TRUE(lowered(rider)) << "the rider waits on the scooter";
    ASSERT_TRUE(stepUntil([&] { return !lowered(rider); }, 3.0f, 1.0f / 90.0f)) << "the rider rises into the line";
    EXPECT_NEAR(scooter->getPositionX(), 0.5f * interior->getBackground()->getContentSize().width, 1.0f);
    const engine::RefPtr<Character> served(rider);

    // The rider says what it came for; its "Okay" sends the app's order to the kitchen.
    engine::Node* okay = nullptr;
    ASSERT_TRUE(stepUntil([&] { return (okay = answerOfKind(rider, Character::KindOkay)) != nullptr; }, 10.0f))
        << rider->getVisit().dialogueId << " gives the rider nothing to say";
    EXPECT_EQ(rider->transcript.back(), spoken(rider->getVisit().dialogueId));
    click(screenCentre(okay));
    step(0.2f);
    ASSERT_TRUE(counter->getDrawer()->isOpen()) << "the order goes to the kitchen";
    step(1.5f);
    KitchenLayer* kitchen = counter->getKitchen();
    ASSERT_TRUE(kitchen->isKitchenOpen());
    EXPECT_EQ(kitchen->getOrders().size(), rider->getVisit().orders.size());

    // Made by mouse in the kitchen and boxed; the boxes handed to the rider.
    ASSERT_TRUE(test_support::PlayDriverKitchen::makeOrder(kitchen));
    ASSERT_TRUE(stepUntil([&] { return !counter->getDrawer()->isOpen(); }, 10.0f)) << "the finished order";
    step(2.0f);  // the boxes come to rest on the counter
    const int32_t funds = profile->getFunds();
    dropBoxesOn(counter, rider);
    EXPECT_EQ(counter->getDayTally().ordersFinished, 1);
    EXPECT_GT(profile->getFunds(), funds) << "the rider pays for the delivery on pick-up";
    EXPECT_FALSE(deliveries->getActiveOrder().has_value()) << "the app's order is done";
    const std::string reaction = counter->getOrder().reactionLineId;
    ASSERT_FALSE(reaction.empty());
    EXPECT_EQ(rider->transcript.back(), spoken(reaction)) << reaction;
    EXPECT_FALSE(spoken(reaction).empty()) << reaction;

    // Served: the rider walks out of the line and rides off.
    ASSERT_TRUE(stepUntil([&] { return interior->getDuvireVehicle() == nullptr; }, 15.0f))
        << "the served rider leaves and the scooter with it";
    EXPECT_EQ(scooter->getName(), "leaving");
    EXPECT_TRUE(stepUntil([&] { return scooter->getParent() == nullptr; }, 3.0f)) << "it drives out of sight";
    const std::deque<Character*> line = interior->getCustomerQueue();
    EXPECT_EQ(std::count(line.begin(), line.end(), served.get()), 0);
}

// Vediru's chapter-4 visit through the counter's own arrivals: he waits in the powered pizza car, rises into the
// line with his order, and the car drives off once he is served.
TEST_F(StreetCounter, VediruComesInThePoweredCarWhichDrivesOffWhenHeIsServed) {
    ownTheTablet();
    profile->setChapter2Progress(30);
    profile->setChapter3Progress(40);
    profile->setChapter4StartedDay(20);
    profile->setChapter4Progress(30);
    useVisitTable("Vediru Ch4##30######pre#Vediru#m#vediru_ch4_visit#[tms, ch, pe]########37\n");
    CounterLayer* counter = openCounter(30);
    ASSERT_NE(counter, nullptr);
    ShopInteriorController* interior = counter->getShopInterior();
    Character* vediru = nullptr;
    ASSERT_TRUE(stepUntil(
        [&] {
            vediru = interior->getCurrentCustomer();
            return vediru && vediru->getVisit().characterName == "Vediru";
        },
        10.0f, 1.0f / 30.0f));
    const engine::RefPtr<Character> held(vediru);
    const engine::RefPtr<engine::Node> car(interior->getPoweredZuzuzCar());
    ASSERT_NE(car, nullptr) << "he drives up";
    EXPECT_TRUE(lowered(vediru)) << "and waits in the car";
    engine::Node* okay = nullptr;
    // He rises, then says his whole line before the answers show.
    ASSERT_TRUE(stepUntil([&] { return (okay = answerOfKind(vediru, Character::KindOkay)) != nullptr; }, 10.0f));
    EXPECT_FALSE(lowered(vediru)) << "he has risen into the line";
    EXPECT_EQ(vediru->transcript.back(), spoken("vediru_ch4_visit"));
    for (const char* drawn : {"frame \"Vediru", "frame \"Powered_Zuzuz_Car"})
        EXPECT_FALSE(log.contains(drawn)) << drawn << ": a placeholder in his place";
    EXPECT_EQ(interior->getPoweredZuzuzCar(), car.get()) << "the car waits while he orders";
    click(screenCentre(okay));
    step(0.5f);
    ASSERT_TRUE(counter->getDrawer()->isOpen());

    ASSERT_TRUE(counter->dismissCharacter(true));
    EXPECT_TRUE(stepUntil([&] { return interior->getPoweredZuzuzCar() == nullptr; }, 10.0f)) << "the car drives off";
    EXPECT_EQ(car->getParent(), nullptr) << "out of sight";
}

}  // namespace
}  // namespace counter_test
