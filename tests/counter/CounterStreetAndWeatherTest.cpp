// What the player sees through the shop window at the day's counter: snow on some winter mornings (and never
// rain then), rain on rainy days otherwise, and on the story's crowd days a crowd behind its barriers from the
// opening on, with a passer-by walking into it.
#include "counter/CounterSceneFixture.h"
#include "decor/StreetCrowd.h"
#include "engine/actions/ActionManager.h"
#include "support/FakeConfigServer.h"
#include "support/NodeBounds.h"

namespace {

using counter_test::CounterSceneTest;

class CounterStreetAndWeatherTest : public CounterSceneTest {
protected:
    // The winter season on, with a window around the tests' calendar day.
    static void turnWinterOn() {
        engine::ValueMap values;
        values["WINTER_22_ENABLED"] = engine::Value(true);
        values["WINTER_22_START_DATE"] = engine::Value("6/10");
        values["WINTER_22_END_DATE"] = engine::Value("6/20");
        answerRemoteConfigWith(values);
        setServerClockOffset(0);
    }

    // The weather falls in the street seen through the windows and the door, across the view's width at its
    // top: not down the walls and the floor, where the flakes would fall unseen and never fade in sight.
    static void expectWeatherInTheStreet(ShopInteriorController* shop, engine::Node* weather) {
        ASSERT_NE(weather, nullptr);
        const engine::Rect view = test_support::worldBox(shop);
        const engine::Rect fall = test_support::worldBox(weather);
        EXPECT_NEAR(fall.getMaxY(), view.getMaxY(), 1.0f) << "from the top of the street";
        EXPECT_NEAR(fall.size.width, view.size.width, 1.0f) << "across the windows and the door";
        EXPECT_GT(fall.size.height, 0.2f * view.size.height);
        EXPECT_LT(fall.size.height, 0.5f * view.size.height) << "down to the pavement, not the shop's floor";
    }
};

TEST_F(CounterStreetAndWeatherTest, TheWinterCounterSnowsOnSomeMorningsAndNeverRains) {
    turnWinterOn();
    int snowy = 0;
    constexpr int kMornings = 30;
    for (int seed = 1; seed <= kMornings; ++seed) {
        setRandomSeed(static_cast<uint32_t>(seed));
        profile->setRainingToday(true);  // a rainy day by the profile: winter still brings no rain
        CounterLayer* counter = openCounter(2);
        ASSERT_NE(counter, nullptr);
        ShopInteriorController* shop = counter->getShopInterior();
        EXPECT_EQ(shop->getRainNode(), nullptr) << seed;
        if (!shop->getSnowNode()) continue;
        ++snowy;
        expectWeatherInTheStreet(shop, shop->getSnowNode());
    }
    // Three mornings in ten snow: over thirty mornings some do and most do not.
    EXPECT_GT(snowy, 2);
    EXPECT_LT(snowy, 18);
}

TEST_F(CounterStreetAndWeatherTest, OutsideWinterARainyDayRainsAndNothingSnows) {
    profile->setRainingToday(true);
    CounterLayer* counter = openCounter(2);
    ASSERT_NE(counter, nullptr);
    expectWeatherInTheStreet(counter->getShopInterior(), counter->getShopInterior()->getRainNode());
    EXPECT_EQ(counter->getShopInterior()->getSnowNode(), nullptr);
}

TEST_F(CounterStreetAndWeatherTest, OnACrowdDayTheCrowdWaitsFromTheOpeningAndAPasserByWalksIntoIt) {
    profile->setChapter3Progress(26);  // the convention's day: the street is full
    CounterLayer* counter = openCounter(30);
    ASSERT_NE(counter, nullptr);
    ShopInteriorController* shop = counter->getShopInterior();
    ASSERT_EQ(shop->getStoryStage(), 4);
    const StreetCrowd& street = shop->getStreetCrowd();
    EXPECT_EQ(street.getCrowds(true).size(), 1u) << "the crowd is there before any order is finished";
    EXPECT_EQ(street.getCrowds(false).size(), 1u);
    EXPECT_EQ(street.getBarriers(true).size(), 6u);
    EXPECT_EQ(street.getBarriers(false).size(), 5u);
    ASSERT_EQ(street.getPassers().size(), 2u);
    int walking = 0;
    for (const auto& passer : street.getPassers()) {
        EXPECT_TRUE(shownOnScreen(passer.get()));
        if (passer->getActionByTag(StreetCrowd::kWalkTag)) ++walking;
    }
    EXPECT_EQ(walking, 1) << "one passer-by at a time crosses";
}

TEST_F(CounterStreetAndWeatherTest, AnOrdinaryDayHasNoCrowdNorPassersBy) {
    CounterLayer* counter = openCounter(2);
    ASSERT_NE(counter, nullptr);
    const StreetCrowd& street = counter->getShopInterior()->getStreetCrowd();
    EXPECT_TRUE(street.getPassers().empty());
    EXPECT_TRUE(street.getCrowds(true).empty());
}

}  // namespace
