// The oven belt: pizzas put in by key and mouse travel from the entry to the exit at the speed the oven's
// condition, the "SpeedyOven" upgrade and the booster give, bake as they pass the middle, and wait (at the
// middle and the entry) while the exit is taken; a held pizza is left alone. Then the booster: what each answer
// of its offer does, its dial frames 00 to 13, and its end; and the oven's condition meter.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/Price.h"
#include "engine/scene/RenderTexture.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Sprite.h"
#include "kitchen_play/OvenToppingsFixture.h"
#include "ui/AdvButton.h"
#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "game/upgrades/ShopEquipment.h"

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

    // A raw pizza put into the oven as a player does: key 0 lays a dough on the free spot, the mouse carries
    // the pizza to the oven entry. Returns once the oven has taken it (its board falls away then).
    Zuzuz* putInOven() {
        const std::vector<Zuzuz*> before = View::pizzas(kitchen);
        input().pressKey(engine::EventKeyboard::KeyCode::KEY_0);
        step(1.5f);  // the ball flies to the spot, lands as a pizza, and its board slides in
        Zuzuz* pizza = View::newcomer(kitchen, before);
        EXPECT_NE(pizza, nullptr) << "a dough on the spot";
        if (!pizza) return nullptr;
        View::bringIntoView(kitchen, (pizza->getPosition() + entry) * 0.5f);
        View::drag(View::screen(kitchen, pizza->getPosition()), View::screen(kitchen, entry), 12);
        EXPECT_TRUE(View::stepUntil([pizza] { return pizza->getChildByTag(10) == nullptr; }, 1.0f))
            << "the oven takes it";
        return pizza;
    }
    // Takes the pizza waiting at the exit out, into the trash can.
    void takeFromExit() {
        const engine::Rect bin = View::part(kitchen, "trashCanRight")->getBoundingBox();
        for (Zuzuz* pizza : View::pizzas(kitchen)) {
            if (pizza->stage != 5) continue;
            View::carry(kitchen, pizza, engine::Vec2(bin.getMidX(), bin.getMidY()));
            ASSERT_EQ(pizza->stage, 1) << "thrown away";
            return;
        }
        FAIL() << "no pizza waits at the exit";
    }
    // How far the raw look has turned into the baked one, 0 to 255.
    static int baked(Zuzuz* pizza) {
        return pizza->snapshotNext ? int(pizza->snapshotNext->getSprite()->getOpacity()) : -1;
    }
    // Seconds from now until the pizza reaches the exit (stage 5), stepping whole frames.
    float secondsToExit(Zuzuz* pizza, float limit = 30.0f) {
        const double start = engine::testing::Harness::elapsedSeconds();
        if (!pizza) return -1.0f;
        while (pizza->stage != 5 && engine::testing::Harness::elapsedSeconds() - start < limit)
            engine::testing::Harness::stepFrames(1);
        return float(engine::testing::Harness::elapsedSeconds() - start);
    }
    engine::Sprite* dial() const { return View::partAs<engine::Sprite>(kitchen, "ovenSpeedTimer"); }
    AdvButton* ovenButton() const { return View::partAs<AdvButton>(kitchen, "ovenButton"); }
    static std::string frameOf(engine::Sprite* sprite) {
        return sprite && sprite->getSpriteFrame() ? sprite->getSpriteFrame()->getName() : std::string();
    }

    KitchenLayer* kitchen = nullptr;
    engine::Vec2 entry, middle, exit;
};

TEST_F(OvenQueueTest, APizzaAloneRunsToTheExitAndWaitsThereFullyBaked) {
    Zuzuz* pizza = putInOven();
    ASSERT_NE(pizza, nullptr);
    step(30.0f);
    EXPECT_EQ(pizza->stage, 5);
    EXPECT_TRUE(pizza->getPosition().equals(exit));
    EXPECT_EQ(baked(pizza), 255);
    EXPECT_EQ(countSound("Audio/Stove Ding"), 1);
    step(30.0f);
    EXPECT_TRUE(pizza->getPosition().equals(exit)) << "the oven neither burns nor removes it";
    EXPECT_TRUE(View::holds(kitchen, pizza));
}

TEST_F(OvenQueueTest, WhileTheExitIsTakenTheSecondWaitsHalfBakedAtTheMiddleAndTheThirdAtTheEntry) {
    Zuzuz* first = putInOven();
    ASSERT_NE(first, nullptr);
    step(30.0f);
    ASSERT_EQ(first->stage, 5);
    Zuzuz* second = putInOven();
    ASSERT_NE(second, nullptr);
    // Once past the middle the second is held there; a third then waits at the entry.
    for (int i = 0; i < 300 && second->stage == 3; ++i) step(0.1f);
    Zuzuz* third = putInOven();
    ASSERT_NE(third, nullptr);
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
    ASSERT_NE(first, nullptr);
    step(30.0f);
    Zuzuz* second = putInOven();
    ASSERT_NE(second, nullptr);
    ASSERT_LT(second->getPositionX(), middle.x);
    step(30.0f);
    EXPECT_EQ(first->stage, 5);
    EXPECT_EQ(second->stage, 4);
    EXPECT_TRUE(second->getPosition().equals(middle));
}

TEST_F(OvenQueueTest, APizzaHeldAtTheExitStaysInTheHandWhileTheBeltMovesTheNext) {
    Zuzuz* held = putInOven();
    ASSERT_NE(held, nullptr);
    step(30.0f);
    ASSERT_EQ(held->stage, 5);
    Zuzuz* other = putInOven();
    ASSERT_NE(other, nullptr);
    step(0.6f);  // the view's pan toward the oven is over
    // The mouse picks the baked pizza up and holds it a little above the exit.
    View::bringIntoView(kitchen, exit);
    const engine::Vec2 grip = View::screen(kitchen, exit);
    const engine::Vec2 hand = grip + engine::Vec2(0, 30);
    input().touchDown(grip);
    engine::testing::Harness::stepFrames(1);
    input().touchMove(hand);
    engine::testing::Harness::stepFrames(1);
    const engine::Vec2 where = held->getPosition();
    ASSERT_GT(where.y, exit.y) << "it went up with the hand";
    step(30.0f);
    EXPECT_TRUE(held->getPosition().equals(where)) << "the belt neither moves it nor puts it back";
    EXPECT_EQ(held->stage, 5);
    EXPECT_EQ(other->stage, 4) << "the held pizza still takes the exit: the next one waits at the middle";
    EXPECT_TRUE(other->getPosition().equals(middle));
    input().touchUp(hand);
    engine::testing::Harness::stepFrames(1);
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
    ASSERT_EQ(ShopEquipment(*CSVManager::getInstance(), *PlayerProfile::getInstance()).ovenCondition(10), 50);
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
    ASSERT_NE(dial(), nullptr);
    ASSERT_NE(ovenButton(), nullptr);
    EXPECT_FALSE(dial()->isVisible());
    const float everyday = secondsToExit(putInOven());
    takeFromExit();
    takeSounds();
    kitchen->onBoosterChoice(2);
    const double start = engine::testing::Harness::elapsedSeconds();
    EXPECT_TRUE(dial()->isVisible());
    EXPECT_EQ(takeSounds(), "play Audio/powerup.mp3 1");
    EXPECT_FALSE(ovenButton()->isEnabled());

    // A pizza crosses while the dial counts down.
    std::vector<std::string> frames = {frameOf(dial())};
    Zuzuz* boosted = putInOven();
    ASSERT_NE(boosted, nullptr);
    const double boostedIn = engine::testing::Harness::elapsedSeconds();
    float boostedCrossing = -1.0f;
    float elapsed = 0;
    while (dial()->isVisible() && elapsed < 130) {
        step(0.25f);
        elapsed = float(engine::testing::Harness::elapsedSeconds() - start);
        if (boostedCrossing < 0 && boosted->stage == 5)
            boostedCrossing = float(engine::testing::Harness::elapsedSeconds() - boostedIn);
        if (dial()->isVisible() && frames.back() != frameOf(dial())) frames.push_back(frameOf(dial()));
    }
    std::vector<std::string> expected;
    for (int i = 0; i <= 13; ++i)
        expected.push_back((i < 10 ? "booster/speedtimer_0" : "booster/speedtimer_") + std::to_string(i));
    EXPECT_EQ(frames, expected);
    EXPECT_NEAR(elapsed, 120.0f, 0.3f);
    EXPECT_NEAR(boostedCrossing, everyday / 2, 0.3f) << "twice the speed of an oven in good repair";
    EXPECT_TRUE(ovenButton()->isEnabled());
    step(5.0f);
    EXPECT_EQ(countSound("Audio/powerdown"), 1);
    takeFromExit();
    EXPECT_NEAR(secondsToExit(putInOven()), everyday, 0.05f) << "back to the everyday speed";
}

// When a boost ends the oven runs at the everyday speed of its day and condition, also one built with the
// fixed fast timing (which never looked at the condition).
TEST_F(OvenQueueTest, AfterABoostTheOvenRunsAtTheEverydaySpeedWhateverItWasBuiltWith) {
    struct Case {
        const char* name;
        KitchenOptions options;
        float before;
        float after;
    };
    const std::vector<Case> cases = {
        {"everyday timing", KitchenOptions(), 10.0f / 0.84f, 10.0f / 0.84f},
        {"fixed fast timing", KitchenOptions().with(KitchenOptions::FastOven), 5.0f, 10.0f / 0.84f},
    };
    profile->setLastOvenRepair(3);
    profile->setDay(10);
    ASSERT_EQ(ShopEquipment(*CSVManager::getInstance(), *PlayerProfile::getInstance()).ovenCondition(10), 50);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kitchen->removeFromParent();
        kitchen = build({}, c.options);
        ASSERT_NE(kitchen, nullptr);
        EXPECT_NEAR(secondsToExit(putInOven()), c.before, 0.05f);
        takeFromExit();
        kitchen->onBoosterChoice(2);
        engine::testing::Harness::advance(121.0f, 0.5f);
        ASSERT_FALSE(dial()->isVisible()) << "the boost is over";
        EXPECT_NEAR(secondsToExit(putInOven()), c.after, 0.05f);
        takeFromExit();
    }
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
        EXPECT_EQ(dial()->isVisible(), c.starts);
        EXPECT_EQ(ovenButton()->isEnabled(), !c.starts);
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
        int daysSinceRepair;
        int condition;
        KitchenOptions options;
        size_t bars;
        engine::Color3B color;
        bool blinking;
    };
    const std::vector<Case> cases = {
        {6, 60, {}, 6, engine::Color3B(183, 238, 110), false},
        {10, 20, {}, 2, engine::Color3B(235, 90, 79), false},
        {11, 10, {}, 1, engine::Color3B(235, 90, 79), true},
        {9, 30, KitchenOptions().with(KitchenOptions::VintageOven), 10, engine::Color3B(183, 238, 110), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condition);
        profile->setLastOvenRepair(1);
        profile->setDay(uint32_t(1 + c.daysSinceRepair));
        ASSERT_EQ(ShopEquipment(*CSVManager::getInstance(), *PlayerProfile::getInstance())
                      .ovenCondition(1 + c.daysSinceRepair),
                  c.condition);
        kitchen->removeFromParent();
        kitchen = build({}, c.options);
        ASSERT_NE(kitchen, nullptr);
        engine::Node* meter = View::part(kitchen, "ovenHealthMeter");
        ASSERT_NE(meter, nullptr);
        const auto& bars = meter->getChildren();
        ASSERT_EQ(bars.size(), c.bars);
        EXPECT_EQ(bars.front()->getColor(), c.color);
        step(0.75f);
        EXPECT_EQ(bars.front()->isVisible(), !c.blinking);
    }
}

}  // namespace oven_toppings_test
