// The title until the title screen is built: the game's name, the restaurant's title and a Play button that
// fades into the day (the counter on day 1); its frames deliver the store's answers.
#include "AppTestSupport.h"
#include "core/SteamStatsAndAchievements.h"
#include "core/StorePlatform.h"
#include "engine/services/Director.h"
#include "game/GameManager.h"
#include "platform/StoreClient.h"
#include "title/IntroLayer.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"

namespace {

using engine::testing::Harness;

class TitleStandIn : public app_test::StartUpTest {
protected:
    void SetUp() override {
        StartUpTest::SetUp();
        GameManager::getInstance()->init();
    }
};

TEST_F(TitleStandIn, PlayFadesIntoTheDayOnce) {
    PlayerProfile::getInstance()->setDay(1);
    Harness::runScene(IntroLayer::createScene());
    auto* restaurant = dynamic_cast<AdvLabel*>(Harness::findByName("restaurantLabel"));
    ASSERT_NE(restaurant, nullptr);
    EXPECT_EQ(restaurant->getString(), GameManager::getInstance()->getRestaurantTitle());
    engine::Node* play = Harness::findByName("playButton");
    ASSERT_NE(play, nullptr);
    input().tapNode(play);
    step(0.2f);
    input().tapNode(play);  // during the fade: no second fade
    step(1.2f);
    EXPECT_NE(Harness::findByName("counter"), nullptr);
    EXPECT_EQ(Harness::findByName("intro"), nullptr);
    step(1.2f);
    EXPECT_NE(Harness::findByName("counter"), nullptr) << "one fade only";
}

TEST_F(TitleStandIn, ItsFramesDeliverTheStoresAnswers) {
    initSteam();
    Harness::runScene(IntroLayer::createScene());
    stepFrames(1);
    ASSERT_NE(getSteamStatsHelper(), nullptr);
    EXPECT_TRUE(getSteamStatsHelper()->statsReceived());
}

}  // namespace
