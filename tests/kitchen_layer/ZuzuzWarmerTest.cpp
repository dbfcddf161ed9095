// The pizza warmer (what it takes and gives back, its heating look, gauge and golden sparkle) and the pizza
// spots of the prep table.
#include "engine/events/EventDispatcher.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/services/Director.h"
#include "game/SheetHolds.h"
#include "kitchen_layer/KitchenPropsFixture.h"

namespace kitchen_props_test {

using ZuzuzWarmerTest = KitchenPropsTest;

// Handed to addZuzuz() as the time the warmer stays busy with a pizza before it takes the next
// one.
constexpr float kKitchenDelay = 2.25f;

// The box sprites exist from the start and are shown or hidden to match the stored pizzas, so
// visibility is what counts, not the size of `boxes`.
int shownBoxes(const ZuzuzWarmer& warmer) {
    int shown = 0;
    for (const auto& box : warmer.boxes) shown += box->isVisible() ? 1 : 0;
    return shown;
}

// The cast picks out particle systems, so other children of the case front are not counted.
int sparklesOn(const ZuzuzWarmer& warmer) {
    int sparkles = 0;
    for (engine::Node* child : warmer.caseFront->getChildren())
        sparkles += dynamic_cast<engine::ParticleSystem*>(child) ? 1 : 0;
    return sparkles;
}

// wearWarmer() alone leaves a warmer that already exists in its old look; the tests send this
// event afterwards to make it read the skin again.
void announceWarmerSkin() {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(ZuzuzWarmer::kSkinChangedEvent);
}

// With a delay of 2.25 s, a second pizza is refused at once and again at 2.2 s, and the slot is
// free at 2.3 s.
TEST_F(ZuzuzWarmerTest, TakesFiveFinishedPizzasOneAtATime) {
    wearWarmer(kDefaultWarmer);
    ZuzuzWarmer* cabinet = warmer();
    ASSERT_NE(cabinet, nullptr);
    EXPECT_EQ(shownBoxes(*cabinet), 0);
    EXPECT_FALSE(cabinet->glow->isVisible());

    Zuzuz* first = pizzaAt(5);
    EXPECT_TRUE(cabinet->addZuzuz(first, kKitchenDelay));
    // Storing sets the stage to 8, a stage the warmer refuses, so a stored pizza can't be put in a
    // second time.
    EXPECT_EQ(first->stage, 8);
    EXPECT_TRUE(profile->isZuzuzWarmerUsed());
    EXPECT_FALSE(cabinet->addZuzuz(pizzaAt(6), kKitchenDelay)) << "busy with the first one";
    step(kKitchenDelay - 0.05f);
    EXPECT_FALSE(cabinet->addZuzuz(pizzaAt(6), kKitchenDelay));
    step(0.1f);
    // Starts at 1 because one pizza is already inside. Stages 6 and 5 take turns, as both are
    // accepted, and each step outlasts the delay so that the next pizza finds the warmer free.
    for (int pizza = 1; pizza < ZuzuzWarmer::kCapacity; ++pizza) {
        EXPECT_TRUE(cabinet->addZuzuz(pizzaAt(pizza % 2 ? 6 : 5), kKitchenDelay)) << pizza;
        step(kKitchenDelay + 0.05f);
    }
    ASSERT_EQ(cabinet->pizzas.size(), 5u);
    EXPECT_EQ(shownBoxes(*cabinet), 5);
    Zuzuz* sixth = pizzaAt(5);
    // The last delay has run out by now, so the refusal comes from the full warmer and not from a
    // busy one.
    EXPECT_FALSE(cabinet->addZuzuz(sixth, kKitchenDelay));
    EXPECT_EQ(sixth->stage, 5) << "a refused pizza stays as it was";
    EXPECT_EQ(cabinet->pizzas.size(), 5u);
}

// Of the stages 0 to 8, only 5 and 6 are let in. A refusal must change neither the pizza nor the
// warmer: were `busy` left set, the next good pizza would be turned away.
TEST_F(ZuzuzWarmerTest, RefusesPizzasThatAreNotOutOfTheOven) {
    ZuzuzWarmer* cabinet = warmer();
    for (int stage : {0, 1, 2, 3, 4, 7, 8}) {
        Zuzuz* pizza = pizzaAt(stage);
        EXPECT_FALSE(cabinet->addZuzuz(pizza, kKitchenDelay)) << stage;
        EXPECT_EQ(pizza->stage, stage);
    }
    EXPECT_TRUE(cabinet->pizzas.empty());
    EXPECT_FALSE(cabinet->busy);
}

TEST_F(ZuzuzWarmerTest, NewBoxesFadeInAfterTheDelayWithTheStoringSound) {
    ZuzuzWarmer* cabinet = warmer();
    // Drops sounds recorded so far, so the later check sees only what storing the pizza plays.
    takeSounds();
    cabinet->addZuzuz(pizzaAt(5), kKitchenDelay);
    // The box is visible from the start but fully transparent; the delay passes before the sound,
    // and half a second later it is opaque. Visibility alone therefore doesn't tell whether the
    // box can be seen.
    EXPECT_TRUE(cabinet->boxes[0]->isVisible());
    EXPECT_EQ(cabinet->boxes[0]->getOpacity(), 0);
    step(kKitchenDelay + 0.1f);
    EXPECT_EQ(takeSounds(), "play Audio/Throwing pizza away.mp3 1");
    step(0.5f);
    EXPECT_EQ(cabinet->boxes[0]->getOpacity(), 255);
}

TEST_F(ZuzuzWarmerTest, RemovingKeepsTheUnselectedInOrderAndCoolsDownWhenEmpty) {
    ZuzuzWarmer* cabinet = warmer();
    std::vector<Zuzuz*> stored;
    for (int i = 0; i < 3; ++i) {
        stored.push_back(pizzaAt(5));
        ASSERT_TRUE(cabinet->addZuzuz(stored.back(), 0));
        // Even with a delay of 0 the warmer needs a moment of running time before it is free
        // again; without this step the next add could be refused.
        step(0.02f);
    }
    // An empty selection removes nothing.
    cabinet->removePizzas({});
    EXPECT_EQ(cabinet->pizzas.size(), 3u);
    // The keys are places in the row before anything is removed. Taking 0 and 2 from three pizzas
    // leaves the old number 1, which moves to place 0; an entry marked false is kept.
    cabinet->removePizzas({{0, true}, {1, false}, {2, true}});
    ASSERT_EQ(cabinet->pizzas.size(), 1u);
    EXPECT_EQ(cabinet->pizzas[0].get(), stored[1]);
    EXPECT_EQ(shownBoxes(*cabinet), 1);
    EXPECT_TRUE(cabinet->glow->isVisible()) << "still heating the one left";

    // The remaining pizza is addressed by its new place, 0, because the row has closed up.
    cabinet->removePizzas({{0, true}});
    EXPECT_TRUE(cabinet->pizzas.empty());
    EXPECT_EQ(shownBoxes(*cabinet), 0);
    EXPECT_FALSE(cabinet->glow->isVisible());
    // Three looks 0.4 s apart, since a light that was still pulsing could happen to be at full
    // brightness in one of them.
    for (int frame = 0; frame < 3; ++frame) {
        step(0.4f);
        EXPECT_EQ(cabinet->powerLight->getOpacity(), 255) << "the light stays steady";
    }
}

TEST_F(ZuzuzWarmerTest, TheNeedleShowsTheWarmersCondition) {
    profile->setHasUpgrade("ZuzuzWarmer", true, WriteMode::Active);
    profile->setDay(10);
    // Condition falls one step every two days since the last repair, from 4 down to 0.
    const std::pair<int, float> cases[] = {{10, -72.0f}, {6, 0.0f}, {2, 72.0f}};
    for (auto [repairDay, rotation] : cases) {
        profile->setLastWarmerRepair(repairDay);
        ZuzuzWarmer* cabinet = warmer();
        EXPECT_FLOAT_EQ(cabinet->needle->getRotation(), rotation) << repairDay;
    }
}

TEST_F(ZuzuzWarmerTest, OnlyTheGoldenSkinSparklesAndOnlyOnce) {
    wearWarmer(kGoldenWarmer);
    ZuzuzWarmer* cabinet = warmer();
    ASSERT_NE(cabinet->goldenParticles, nullptr);
    EXPECT_TRUE(cabinet->goldenParticles->isActive()) << "read from the shipped \"Golden.plist\"";
    EXPECT_EQ(cabinet->goldenParticles->getTotalParticles(), 3);
    EXPECT_EQ(sparklesOn(*cabinet), 1);
    // A repeated update with the same skin must keep the existing sparkle and not lay a second one
    // over it.
    cabinet->updateGoldenEffect();
    EXPECT_EQ(sparklesOn(*cabinet), 1);

    wearWarmer(kWoodenWarmer);
    announceWarmerSkin();
    // The pointer has to be cleared along with the child, or a later update would take a sparkle
    // that is gone for one still there. Going back to gold below makes a new one.
    EXPECT_EQ(cabinet->goldenParticles, nullptr);
    EXPECT_EQ(sparklesOn(*cabinet), 0);
    EXPECT_EQ(cabinet->getSpriteFrame()->getName(), "ZuzuzWarmer/warmer_wooden_pizzawarmer");
    EXPECT_EQ(cabinet->needle->getSpriteFrame()->getName(), "ZuzuzWarmer/warmer_wooden_pizzawarmer-needle");

    wearWarmer(kGoldenWarmer);
    announceWarmerSkin();
    EXPECT_EQ(sparklesOn(*cabinet), 1);
}

// Both warmers listen for the same event, so the one that goes may withdraw only its own listener.
TEST_F(ZuzuzWarmerTest, AGoneWarmerLeavesTheOtherListening) {
    wearWarmer(kDefaultWarmer);
    ZuzuzWarmer* staying = warmer();
    ZuzuzWarmer* going = warmer();
    // Lets both warmers run for a moment before one goes; the step after the removal gives it time
    // to be destroyed before the event is sent.
    step(0.05f);
    going->removeFromParent();
    step(0.05f);
    wearWarmer(kWoodenWarmer);
    announceWarmerSkin();
    EXPECT_EQ(staying->getSpriteFrame()->getName(), "ZuzuzWarmer/warmer_wooden_pizzawarmer");
}

// No warmer is put on beforehand. Making one has to unlock the default warmer in the profile and
// show it, so this creates a lasting change to the profile and not just a picture.
TEST_F(ZuzuzWarmerTest, WithoutTheDefaultWarmerTheFirstIsEquipped) {
    ZuzuzWarmer* cabinet = warmer();
    ASSERT_NE(cabinet, nullptr);
    EXPECT_TRUE(profile->isDecorUnlocked(kDefaultWarmer));
    EXPECT_EQ(cabinet->getSpriteFrame()->getName(), "ZuzuzWarmer/warmer_default_pizzawarmer");
}

TEST_F(ZuzuzWarmerTest, PizzaLiesOnOneSpotAtATime) {
    ZuzuzSpot* a = ZuzuzSpot::create();
    ZuzuzSpot* b = ZuzuzSpot::create();
    ASSERT_NE(a, nullptr);
    scene_->addChild(a);
    scene_->addChild(b);
    Zuzuz* pizza = pizzaAt(2);
    // Counted before the first spot takes the pizza, so the last check shows that both spots gave
    // up what they held.
    const unsigned int heldElsewhere = pizza->getReferenceCount();
    a->placeZuzuz(pizza);
    EXPECT_TRUE(a->occupied);
    EXPECT_EQ(pizza->spot, a);
    // Placing the pizza on b must first empty a through the pizza's own `spot` link. The spot's
    // `zuzuz` and the pizza's `spot` always have to agree, or two spots would claim the same
    // pizza.
    b->placeZuzuz(pizza);
    EXPECT_FALSE(a->occupied);
    EXPECT_EQ(a->zuzuz, nullptr);
    EXPECT_EQ(b->zuzuz, pizza);
    EXPECT_EQ(pizza->spot, b);
    b->clear();
    EXPECT_FALSE(b->occupied);
    EXPECT_EQ(pizza->spot, nullptr);
    EXPECT_EQ(pizza->getReferenceCount(), heldElsewhere) << "the spots hold it no longer";
}

TEST_F(ZuzuzWarmerTest, EverySheetCountIsBackOnceThePropsAreGone) {
    wearWarmer(kGoldenWarmer);
    const std::map<std::string, int32_t> before = SheetHolds::getInstance()->counts();
    std::vector<engine::Node*> props = {warmer(), ZuzuzSpot::create(), bin(kitchen_test::kPepperoni),
                                        bin(kitchen_test::kTomato), bin(kitchen_test::kCheese)};
    for (engine::Node* prop : props)
        if (!prop->getParent()) scene_->addChild(prop);
    step(0.05f);
    // Makes sure the props held some sheet at all; otherwise equal counts at the end would prove
    // nothing.
    EXPECT_NE(SheetHolds::getInstance()->counts(), before);
    for (engine::Node* prop : props) prop->removeFromParent();
    step(0.05f);
    std::map<std::string, int32_t> after = SheetHolds::getInstance()->counts();
    // Only new entries that stand at 0 are dropped. A new sheet still held, or a known one whose
    // count has changed, stays in the map and fails the comparison. erase() returns the next
    // iterator, so the loop advances in one of the two branches.
    for (auto it = after.begin(); it != after.end();)  // a sheet never held before counts 0 when given back
        it = it->second == 0 && !before.count(it->first) ? after.erase(it) : std::next(it);
    EXPECT_EQ(after, before);
}

}  // namespace kitchen_props_test
