// The oven belt: pizzas travel from the entry to the exit at the speed the oven's condition, the "SpeedyOven"
// upgrade and the booster give, bake as they pass the middle, and wait (at the middle and the entry) while the
// exit is taken; a held pizza is left alone. Then the booster: what each answer of its offer does, its dial
// frames 00 to 13, and its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/Price.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "kitchen_play/OvenToppingsFixture.h"
#include "ui/AdvButton.h"

namespace oven_toppings_test {

class OvenQueueTest : public OvenToppingsTest {
protected:
    void SetUp() override {
        OvenToppingsTest::SetUp();
        kitchen = build();
        ASSERT_NE(kitchen, nullptr);
        entry = kitchen->getStationPosition(3, nullptr);
        middle = kitchen->getStationPosition(4, nullptr);
        exit = kitchen->getStationPosition(5, nullptr);
        ASSERT_GT(exit.x, entry.x);
    }

    // A raw topped pizza dropped at the oven entry, as the touch input leaves it there.
    Zuzuz* putInOven() {
        Zuzuz* pizza = Zuzuz::createFromCodes(false, "[tms, ch, pe]", "");
        EXPECT_NE(pizza, nullptr);
        if (!pizza) return nullptr;
        pizza->setScale(kitchen->kitchenScale);
        pizza->setPosition(entry);
        kitchen->addChild(pizza, 2);
        kitchen->pizzas.push_back(pizza);
        pizza->setStage(3);
        kitchen->ovenQueue.push_back(pizza);
        pizza->prepareBakeStep(false);
        return pizza;
    }
    // Takes the pizza waiting at the exit out, as the touch input does.
    void takeFromExit() {
        ASSERT_FALSE(kitchen->ovenQueue.empty());
        Zuzuz* pizza = kitchen->ovenQueue.front();
        kitchen->ovenQueue.pop_front();
        kitchen->pizzas.erase(std::find(kitchen->pizzas.begin(), kitchen->pizzas.end(), pizza));
        pizza->removeFromParent();
    }
    // How far the raw look has turned into the baked one, 0 to 255.
    static int baked(Zuzuz* pizza) {
        return pizza->snapshotNext ? int(pizza->snapshotNext->getSprite()->getOpacity()) : -1;
    }
    // Seconds from now until the pizza reaches the exit (stage 5), stepping whole frames.
    float secondsToExit(Zuzuz* pizza, float limit = 30.0f) {
        const double start = engine::testing::Harness::elapsedSeconds();
        while (pizza->stage != 5 && engine::testing::Harness::elapsedSeconds() - start < limit)
            engine::testing::Harness::stepFrames(1);
        return float(engine::testing::Harness::elapsedSeconds() - start);
    }

    KitchenLayer* kitchen = nullptr;
    engine::Vec2 entry, middle, exit;
};

TEST_F(OvenQueueTest, APizzaAloneRunsToTheExitAndWaitsThereFullyBaked) {
    Zuzuz* pizza = putInOven();
    step(30.0f);
    EXPECT_EQ(pizza->stage, 5);
    EXPECT_TRUE(pizza->getPosition().equals(exit));
    EXPECT_EQ(baked(pizza), 255);
    EXPECT_EQ(countSound("Audio/Stove Ding"), 1);
    step(30.0f);
    EXPECT_TRUE(pizza->getPosition().equals(exit)) << "the oven neither burns nor removes it";
    EXPECT_EQ(kitchen->ovenQueue.size(), 1u);
}

TEST_F(OvenQueueTest, WhileTheExitIsTakenTheSecondWaitsHalfBakedAtTheMiddleAndTheThirdAtTheEntry) {
    Zuzuz* first = putInOven();
    step(30.0f);
    ASSERT_EQ(first->stage, 5);
    Zuzuz* second = putInOven();
    // Once past the middle the second is held there; a third then waits at the entry.
    for (int i = 0; i < 300 && second->stage == 3; ++i) step(0.1f);
    Zuzuz* third = putInOven();
    step(30.0f);
    EXPECT_EQ(second->stage, 4);
    EXPECT_TRUE(second->getPosition().equals(middle));
    EXPECT_NEAR(baked(second), 127, 2) << "half baked";
    EXPECT_EQ(third->stage, 3);
    EXPECT_TRUE(third->getPosition().equals(entry));
    EXPECT_EQ(baked(third), 0);

    takeFromExit();
    step(30.0f);
    EXPECT_EQ(second->stage, 5);
    EXPECT_TRUE(second->getPosition().equals(exit));
    EXPECT_EQ(third->stage, 4) << "moves on to the middle, where the taken exit stops it again";
    EXPECT_TRUE(third->getPosition().equals(middle));
}

TEST_F(OvenQueueTest, WithExactlyTwoPizzasTheSecondMovesOnToTheMiddleAndWaits) {
    Zuzuz* first = putInOven();
    step(30.0f);
    Zuzuz* second = putInOven();
    step(1.0f);
    ASSERT_LT(second->getPositionX(), middle.x);
    step(30.0f);
    EXPECT_EQ(first->stage, 5);
    EXPECT_EQ(second->stage, 4);
    EXPECT_TRUE(second->getPosition().equals(middle));
}

TEST_F(OvenQueueTest, AHeldPizzaIsNeitherMovedNorBakedWhileTheOthersPassIt) {
    Zuzuz* held = putInOven();
    step(1.0f);
    Zuzuz* other = putInOven();
    kitchen->heldNode = held;
    const engine::Vec2 where = held->getPosition();
    const int bake = baked(held);
    step(30.0f);
    EXPECT_TRUE(held->getPosition().equals(where));
    EXPECT_EQ(baked(held), bake);
    EXPECT_EQ(held->stage, 3);
    EXPECT_EQ(other->stage, 5);
    EXPECT_TRUE(other->getPosition().equals(exit));
    kitchen->heldNode = nullptr;
}

TEST_F(OvenQueueTest, CrossingTimeFollowsConditionUpgradeAndBooster) {
    struct Case {
        const char* name;
        bool speedy;
        bool boosted;
        float seconds;
    };
    const std::vector<Case> cases = {
        // The upgrade, once owned, stays on for the cases after it.
        {"condition 50", false, false, 10.0f / 0.84f},
        {"booster", false, true, 5.0f},
        {"condition 50, SpeedyOven", true, false, 5.0f / 0.84f},
        {"booster, SpeedyOven", true, true, 2.5f},
    };
    // A week after the last repair the oven is at 50 percent.
    profile->setLastOvenRepair(3);
    profile->setDay(10);
    ASSERT_EQ(manager->getOvenCondition(10), 50);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.speedy) ownUpgrade("SpeedyOven");
        kitchen->removeFromParent();
        kitchen = build();
        ASSERT_NE(kitchen, nullptr);
        if (c.boosted) kitchen->onBoosterChoice(2);
        Zuzuz* pizza = putInOven();
        EXPECT_NEAR(secondsToExit(pizza), c.seconds, 0.05f);
    }
}

TEST_F(OvenQueueTest, BoosterDialCountsDownThroughFrames00To13ThenTheOvenSlowsBack) {
    ASSERT_NE(kitchen->ovenSpeedTimer, nullptr);
    const float everyday = kitchen->beltStepTime;
    takeSounds();
    kitchen->onBoosterChoice(2);
    EXPECT_TRUE(kitchen->ovenSpeedTimer->isVisible());
    EXPECT_NEAR(kitchen->beltStepTime, everyday / 2, 1e-4f * everyday) << "twice the speed of an oven in good repair";
    EXPECT_EQ(takeSounds(), "play Audio/powerup.mp3 1");
    EXPECT_FALSE(kitchen->ovenButton->isEnabled());

    std::vector<int> frames;
    const double start = engine::testing::Harness::elapsedSeconds();
    float elapsed = 0;
    while (kitchen->boosterTimeLeft > 0 && elapsed < 130) {
        step(0.25f);
        elapsed = float(engine::testing::Harness::elapsedSeconds() - start);
        if (kitchen->boosterTimeLeft > 0 && (frames.empty() || frames.back() != kitchen->ovenSpeedTimer->getTag()))
            frames.push_back(kitchen->ovenSpeedTimer->getTag());
    }
    const std::vector<int> expected = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    EXPECT_EQ(frames, expected);
    EXPECT_NEAR(elapsed, 120.0f, 0.3f);
    EXPECT_FALSE(kitchen->ovenSpeedTimer->isVisible());
    EXPECT_NEAR(kitchen->beltStepTime, everyday, 1e-4f * everyday);
    EXPECT_TRUE(kitchen->ovenButton->isEnabled());
    step(5.0f);
    EXPECT_EQ(countSound("Audio/powerdown"), 1);
}

TEST_F(OvenQueueTest, EachBoosterAnswerChargesWhatItShould) {
    struct Case {
        int choice;
        int coinsBefore;
        bool starts;
        int32_t fundsChange;
        int coinsAfter;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {0, 1, false, 0, 1, ""},
        {1, 1, true, -700, 1, "oven booster bought on day 2 (funds 700)"},
        {2, 0, true, 0, 0, "oven booster bought on day 2 (funds 0)"},
        {3, 2, true, 0, 1, ""},
        // No coin to spend: nothing starts and the oven button stays usable.
        {3, 0, false, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        kitchen->removeFromParent();
        kitchen = build();
        ASSERT_NE(kitchen, nullptr);
        profile->setFunds(5000);
        profile->setOilBoosterCoins(c.coinsBefore);
        engineLog.clear();
        kitchen->onBoosterChoice(c.choice);
        EXPECT_EQ(kitchen->boosterTimeLeft > 0, c.starts);
        EXPECT_EQ(kitchen->ovenButton->isEnabled(), !c.starts);
        EXPECT_EQ(profile->getFunds(), 5000 + c.fundsChange);
        EXPECT_EQ(profile->getOilBoosterCoins(), c.coinsAfter);
        if (*c.logged) {
            EXPECT_TRUE(engineLog.contains(c.logged));
        }
        EXPECT_EQ(engineLog.contains("Analytics: spent funds 700"), c.choice == 1);
    }
}

TEST_F(OvenQueueTest, OvenMeterShowsOneBarPerTenPointsInTheConditionsColour) {
    struct Case {
        int condition;
        KitchenOptions options;
        size_t bars;
        engine::Color3B color;
        bool blinking;
    };
    const std::vector<Case> cases = {
        {55, {}, 5, engine::Color3B(183, 238, 110), false},
        {20, {}, 2, engine::Color3B(235, 90, 79), false},
        {10, {}, 1, engine::Color3B(235, 90, 79), true},
        {30, KitchenOptions().with(KitchenOptions::VintageOven), 10, engine::Color3B(183, 238, 110), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condition);
        kitchen->removeFromParent();
        kitchen = build({}, c.options);
        ASSERT_NE(kitchen, nullptr);
        ASSERT_NE(kitchen->ovenHealthMeter, nullptr);
        kitchen->drawOvenMeter(c.condition);
        const auto& bars = kitchen->ovenHealthMeter->getChildren();
        ASSERT_EQ(bars.size(), c.bars);
        EXPECT_EQ(bars.front()->getColor(), c.color);
        step(0.75f);
        EXPECT_EQ(bars.front()->isVisible(), !c.blinking);
    }
}

}  // namespace oven_toppings_test
