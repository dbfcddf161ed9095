// A chapter-5 day played by injected input: Keh at the counter asks the player over, his shop fades in, the
// player opens the curtain, takes the mock-up, talks to Keh, makes the sealing pizza with the kitchen's own
// drags, hears the pass line, and leaves by Back for the counter.
#include <string>

#include "VisitSceneFixture.h"
#include "counter/DrawerLayer.h"
#include "kitchen/KitchenLayer.h"
#include "support/PlayDriver.h"
#include "support/PlayDriverKitchen.h"

namespace {

using test_support::PlayDriver;
using test_support::PlayDriverKitchen;
using visits_test::VisitSceneTest;

class KehVisitPlay : public VisitSceneTest {
protected:
    static SceneKehShop* runningShop() {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        return running ? dynamic_cast<SceneKehShop*>(engine::testing::Harness::findByName(running, "kehShop"))
                       : nullptr;
    }
};

TEST_F(KehVisitPlay, FromTheCounterThroughTheSealingPizzaAndBack) {
    profile->setCh5CallCharacterStep("keh", "seal");
    profile->setCh5EvidenceStep(-1, "zuzuz_chain_mockup");
    profile->setCh5CharacterVisited(0, WriteMode::Persistent);
    ownTheTablet();
    // Keh is the day's first visitor, with his word about the shop.
    useVisitTable(counter_test::visitRow("Ch5_act3_keh_counter", "", "first", "", "Keh", "ch5_keh_counter_1") +
                  "Ch5_act3_keh_conv6##0######tbd#Keh#m#ch5_keh_conv6_1#[none, 0]####ch5_keh_conv6_fail##"
                  "ch5_keh_conv6_pass##274\n");
    CounterLayer* counter = openCounter(12);
    ASSERT_NE(counter, nullptr);
    Character* keh = nullptr;
    engine::Node* letsGo = nullptr;
    ASSERT_TRUE(stepUntil(
        [&] {
            keh = counter->getShopInterior()->getCurrentCustomer();
            letsGo = answerOfKind(keh, Character::KindOkay);  // his first answer, "Let's go"
            return letsGo != nullptr;
        },
        20.0f))
        << "Keh comes to the counter and asks";
    EXPECT_EQ(profile->getCh5CallCharacterStep("keh"), "seal");
    input().tapNode(letsGo);
    ASSERT_TRUE(stepUntil([] { return runningShop() != nullptr; }, 4.0f)) << "the shop fades in over the counter";
    SceneKehShop* shop = runningShop();
    EXPECT_EQ(shop->getVisitId(), "Ch5_act3_keh_conv6");
    EXPECT_EQ(profile->getCh5CharacterVisited(), 1);
    advance(1.0f);

    tapOn(shop->getCurtain());
    advance(0.5f);
    EXPECT_EQ(shop->getCurtain()->getTag(), 2);
    tapOn(shop->getMockup());
    step(0.5f);
    EXPECT_EQ(profile->getCh5EvidenceStep("zuzuz_chain_mockup"), 0);
    // The got-item screen covers the shop until a touch closes it.
    ASSERT_EQ(runningShop(), nullptr);
    input().tap(engine::Vec2(400, 300));
    ASSERT_TRUE(stepUntil([] { return runningShop() != nullptr; }, 3.0f));

    ASSERT_TRUE(talkTo(shop));
    ASSERT_TRUE(answer(shop->getDialogueFigure(), "Let's bake"));
    ASSERT_TRUE(stepUntil([shop] { return shop->getDrawer()->isOpen(); }, 3.0f));
    advance(1.0f);

    // The dough waits on the table: once through the freezing oven, across the cutting table, into the box.
    engine::Node* pizza = PlayDriverKitchen::newestPizza();
    ASSERT_NE(pizza, nullptr);
    ASSERT_TRUE(PlayDriverKitchen::bakeAndBox(pizza));
    ASSERT_TRUE(stepUntil([shop] { return !shop->getDrawer()->isOpen(); }, 15.0f)) << "the pizza went to Keh";
    advance(2.0f);
    EXPECT_EQ(profile->getCh5CharacterVisited(), -1) << "the seal passed";
    EXPECT_TRUE(sealing::loadStoredZuzuz().has_value());
    ASSERT_NE(shop->getDialogueFigure(), nullptr);
    ASSERT_NE(shop->getDialogueFigure()->getBubble(), nullptr) << "Keh says his pass line";

    shop->getDialogueFigure()->performDialogueAction(nullptr, "do:dismiss");
    ASSERT_TRUE(stepUntil([shop] { return shop->getBackButton()->isVisible(); }, 5.0f));
    input().tapNode(shop->getBackButton());
    step(0.3f);
    AdvButton* leave = buttonCaptioned(shop, "Leave");
    ASSERT_NE(leave, nullptr);
    input().tapNode(leave);
    ASSERT_TRUE(stepUntil(
        [counter] { return engine::Director::getInstance()->getRunningScene() == counter->getScene(); }, 3.0f))
        << "the counter of the day again";
}

}  // namespace
