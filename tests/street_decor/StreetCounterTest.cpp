// A chapter-4 day at the counter by injected input: a delivery rider's scooter drives up behind the window when
// an accepted delivery falls due, the rider rises into the line and, once served, rides off on the scooter; the
// claw machine and the sleepy bears on the shop floor answer clicks while the day runs.
#include <algorithm>
#include <string>

#include "core/SharedConstants.h"
#include "counter/CounterSceneFixture.h"
#include "decor/AnimatedDecorSprites.h"
#include "decor/DecorItemFrames.h"
#include "engine/testing/InputSimulator.h"
#include "game/DeliveryManager.h"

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
};

TEST_F(StreetCounter, ARiderComesByScooterIsServedAndRidesOffWithIt) {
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
    CounterLayer* counter = openCounter(30);
    ASSERT_NE(counter, nullptr);
    holdArrivals(counter);
    ShopInteriorController* interior = counter->getShopInterior();
    ASSERT_NE(interior, nullptr);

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

    // Delivered and served: the rider walks out of the line and rides off.
    deliveries->completeActiveOrder();
    ASSERT_TRUE(counter->dismissCharacter(true));
    ASSERT_TRUE(stepUntil([&] { return interior->getDuvireVehicle() == nullptr; }, 10.0f))
        << "the served rider leaves and the scooter with it";
    EXPECT_EQ(scooter->getName(), "leaving");
    EXPECT_TRUE(stepUntil([&] { return scooter->getParent() == nullptr; }, 3.0f)) << "it drives out of sight";
}

}  // namespace
}  // namespace counter_test
