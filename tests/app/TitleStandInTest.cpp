// The title's way into the day: its play button fades into the day (the counter on day 1) once, however often
// it is pressed; its frames deliver the store's answers.
#include "AppTestSupport.h"
#include "core/SteamStatsAndAchievements.h"
#include "core/StorePlatform.h"
#include "engine/services/Director.h"
#include "game/GameManager.h"
#include "game/loading/GameDataLoad.h"
#include "platform/StoreClient.h"
#include "title/IntroLayer.h"
#include "ui/ChapterButton.h"

namespace {

using engine::testing::Harness;

class TitleStandIn : public app_test::StartUpTest {
protected:
    void SetUp() override {
        StartUpTest::SetUp();
        GameDataLoad::getInstance()->load();
        // A stated age keeps the age gate away.
        PlayerProfile::getInstance()->setPlayerBirthDate(int32_t(app_test::kNoon - 30 * 365 * 86400LL));
    }
};

TEST_F(TitleStandIn, PlayFadesIntoTheDayOnce) {
    // A player back on day 1 after the intro (a first play opens the wrapped banner instead).
    PlayerProfile::getInstance()->setDay(1);
    PlayerProfile::getInstance()->setIntroCompleted(true);
    Harness::runScene(IntroLayer::createScene());
    engine::Node* play = Harness::findByName("chapter1");
    ASSERT_NE(play, nullptr);
    input().tapNode(play);
    step(0.2f);
    input().tapNode(play);  // during the fade: no second fade
    advance(1.2f);
    EXPECT_NE(Harness::findByName("counter"), nullptr);
    EXPECT_EQ(Harness::findByName("intro"), nullptr);
    advance(1.2f);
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
