// The castle's night as the player meets it, over the shipped tables: night 5's countdown, challenge panel and
// pumpkins, its intro guest speaking first and Quit leaving the night unmarked; night 1 played by injected input
// to its win; nights that cannot be played make no scene; the castle's view on a wide window.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/Character.h"
#include "core/AudioManager.h"
#include "core/PlayerProfile.h"
#include "counter/DraculaCastleLayer.h"
#include "counter/DrawerLayer.h"
#include "decor/ShopInteriorController.h"
#include "engine/events/EventKeyboard.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "game/decor/DecorManager.h"
#include "kitchen/KitchenLayer.h"
#include "support/FreshCounterGame.h"
#include "support/PlayDriverKitchen.h"
#include "support/RunningSceneTest.h"
#include "support/TempWritableFolder.h"
#include "support/WiredLayers.h"
#include "ui/AdvButton.h"
#include "ui/PromptLayer.h"
#include "ui/UiTestSupport.h"

namespace {

using engine::Vec2;

class CastleNightSceneTest : public test_support::RunningSceneTest {
protected:
    void SetUp() override {
        RunningSceneTest::SetUp();
        ASSERT_TRUE(folder_.create("castle-night"));
        ASSERT_NO_THROW(test_support::openFreshGame());
        profile = PlayerProfile::getInstance();
        profile->resetProgress(true);
        DecorManager::getInstance()->resetShopSkinsToDefault();
        profile->setDay(9);
        profile->setGems(10);
        profile->setHalloween23NightDone({2, 3, 2, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, WriteMode::Active);
        AudioManager::getInstance()->setPlayer(std::make_unique<ui_test::RecordingAudioPlayer>(sounds_));
    }
    void TearDown() override {
        test_support::closeFreshGame();
        RunningSceneTest::TearDown();
        folder_.remove();
    }

    DraculaCastleLayer* openNight(int night) {
        engine::Scene* scene = DraculaCastleLayer::createScene({}, night);
        if (!scene) return nullptr;
        engine::Director::getInstance()->pushScene(scene);
        stepFrames(2);
        auto* castle = dynamic_cast<DraculaCastleLayer*>(scene->getChildren().front());
        if (castle && !castle->getCountdown().running()) {
            const std::string before = labelText(castle, "timeLabel");
            advance(3.0f);  // the bats fly off
            EXPECT_EQ(labelText(castle, "timeLabel"), before) << "nothing runs before the first guest";
        }
        return castle;
    }
    static engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }
    bool stepUntil(const std::function<bool()>& test, float seconds) {
        for (float t = 0; t < seconds; t += 0.1f) {
            if (test()) return true;
            advance(0.1f);
        }
        return test();
    }
    static Vec2 centre(const engine::Node* node) { return engine::InputSimulator::nodeCentre(node); }
    void click(Vec2 at) {
        input().touchDown(at);
        stepFrames(1);
        input().touchUp(at);
        stepFrames(1);
    }
    void drag(Vec2 from, Vec2 to) {
        input().touchDown(from);
        stepFrames(1);
        for (int i = 1; i <= 8; ++i) {
            input().touchMove(from + (to - from) * (float(i) / 8.0f));
            stepFrames(1);
        }
        input().touchUp(to);
        stepFrames(1);
    }
    static engine::Node* okayOf(Character* customer) {
        if (!customer || !customer->getBubble()) return nullptr;
        for (engine::Node* child : customer->getBubble()->getChildren())
            if (child->getName().rfind("answer_", 0) == 0 && child->getTag() == Character::KindOkay && child->isVisible())
                return child;
        return nullptr;
    }
    // Waits for a customer other than `notThisOne` to show its Okay and clicks it.
    Character* answerOkay(DraculaCastleLayer* castle, Character* notThisOne = nullptr) {
        Character* customer = nullptr;
        engine::Node* okay = nullptr;
        if (!stepUntil(
                [&] {
                    customer = castle->getShopInterior()->getCurrentCustomer();
                    okay = customer != notThisOne ? okayOf(customer) : nullptr;
                    return okay != nullptr;
                },
                20.0f))
            return nullptr;
        click(centre(okay));
        return customer;
    }
    // One guest served by input: Okay, the kitchen, the boxes dragged over, the reaction's Okay.
    void serveGuest(DraculaCastleLayer* castle, Character* previous, Character*& guest) {
        guest = answerOkay(castle, previous);
        ASSERT_NE(guest, nullptr);
        guest->retain();
        DrawerLayer* drawer = castle->getDrawer();
        ASSERT_TRUE(drawer->isOpen());
        advance(1.5f);
        ASSERT_TRUE(test_support::PlayDriverKitchen::makeOrder(castle->getKitchen()));
        ASSERT_TRUE(stepUntil([&] { return !drawer->isOpen(); }, 60.0f));
        advance(2.0f);
        drag(centre(castle->getShopInterior()->getCounterBoxes().front().get()), centre(guest->body.get()));
        ASSERT_TRUE(guest->served);
        engine::Node* thanks = nullptr;
        ASSERT_TRUE(stepUntil([&] { return (thanks = okayOf(guest)) != nullptr; }, 10.0f));
        click(centre(thanks));
        guest->release();
    }
    static std::string labelText(engine::Node* root, const std::string& name) {
        auto* label = dynamic_cast<engine::Label*>(engine::testing::Harness::findByName(root, name));
        return label ? label->getString() : "<none>";
    }

    PlayerProfile* profile = nullptr;
    std::shared_ptr<std::vector<std::string>> sounds_ = std::make_shared<std::vector<std::string>>();

private:
    test_support::TempWritableFolder folder_;
};

TEST_F(CastleNightSceneTest, NightFiveShowsItsCountdownPanelAndPumpkinsAndQuitLeavesItUnmarked) {
    engine::Scene* map = scene_;
    DraculaCastleLayer* castle = openNight(4);
    ASSERT_NE(castle, nullptr);
    EXPECT_EQ(castle->getMode(), DraculaCastleLayer::kCountdown);
    EXPECT_EQ(labelText(castle, "sessionLabel"), "Night 5");
    EXPECT_EQ(labelText(castle, "timeLabel"), "03:00") << "the time limit before the first guest";
    EXPECT_FALSE(engine::testing::Harness::findByName(castle, "pmLabel")->isVisible());
    int lit = 0;
    for (engine::Sprite* pumpkin : castle->getShopInterior()->getCastlePumpkins()) lit += pumpkin->isVisible() ? 1 : 0;
    EXPECT_EQ(lit, 4) << "a pumpkin for each night played or won";
    engine::Node* panel = engine::testing::Harness::findByName(castle, "challengePanel");
    ASSERT_NE(panel, nullptr);
    const float parked = panel->getPositionY();
    EXPECT_EQ(castle->getExtraOption(), 1);
    EXPECT_TRUE(castle->isEventCounter());

    Character* intro = answerOkay(castle);
    ASSERT_NE(intro, nullptr) << "the intro guest speaks first";
    advance(1.0f);
    EXPECT_LT(panel->getPositionY(), parked) << "its Okay slides the challenge in";
    EXPECT_EQ(labelText(castle, "servedLabel"), "0 / 2") << "intro guests are not counted";
    EXPECT_FALSE(castle->getCountdown().running());
    ASSERT_TRUE(stepUntil([&] { return castle->getCountdown().running(); }, 15.0f))
        << "the night's first guest starts the countdown";
    advance(2.5f);
    EXPECT_EQ(labelText(castle, "timeLabel"), "02:57");

    input().pressKey(engine::EventKeyboard::KeyCode::KEY_ESCAPE);
    stepFrames(1);
    auto* prompt = dynamic_cast<PromptLayer*>(castle->getChildByName("quitPrompt"));
    ASSERT_NE(prompt, nullptr);
    prompt->getAcceptButton()->performClick();
    ASSERT_TRUE(stepUntil([&] { return running() == map; }, 6.0f)) << "the bats take the castle back to the map";
    EXPECT_EQ(profile->getHalloween23NightStatus()[4], 1) << "a quit night is not marked";
}

TEST_F(CastleNightSceneTest, NightOnePlayedByInputIsWon) {
    engine::Scene* map = scene_;
    DraculaCastleLayer* castle = openNight(0);
    ASSERT_NE(castle, nullptr);
    EXPECT_EQ(labelText(castle, "timeLabel"), "10:00");
    EXPECT_EQ(engine::testing::Harness::findByName(castle, "challengePanel"), nullptr) << "night 1 has no challenge";
    Character* intro = answerOkay(castle);
    ASSERT_NE(intro, nullptr);
    const engine::RefPtr<Character> keep(intro);
    Character* first = nullptr;
    serveGuest(castle, intro, first);
    ASSERT_FALSE(HasFatalFailure());
    const engine::RefPtr<Character> keepFirst(first);
    ASSERT_TRUE(stepUntil([&] { return labelText(castle, "timeLabel") == "10:30"; }, 5.0f)) << "one guest of two";
    Character* second = nullptr;
    serveGuest(castle, first, second);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(stepUntil([&] { return running() == map; }, 10.0f)) << "the night ends under the bats";
    EXPECT_EQ(profile->getHalloween23NightStatus()[0], 2) << "the night is won";
}

TEST_F(CastleNightSceneTest, NightsThatCannotBePlayedMakeNoScene) {
    for (int night : {-1, 14, 99}) EXPECT_EQ(DraculaCastleLayer::createScene({}, night), nullptr) << night;
}

TEST_F(CastleNightSceneTest, AWideWindowLiftsTheCastlesBackgroundWithItsCounter) {
    ShopInteriorController* view = ShopInteriorController::createCastle(3, "pizzabox_dracula", {});
    ASSERT_NE(view, nullptr);
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    ASSERT_GT(window.width / window.height, 4.0f / 3.0f);
    EXPECT_LT(view->getCounter()->getAnchorPoint().y, 0.0f) << "the counter rises";
    EXPECT_GT(view->getBackground()->getPositionY(), view->getContentSize().height) << "the background with it";
    EXPECT_EQ(view->getVenueKind(), ShopInteriorController::kCastleVenue);
    EXPECT_EQ(view->getShavedIceMachine(), nullptr);
    ShopInteriorController* truck = ShopInteriorController::createFoodTruck(3, "pizzabox_dracula");
    ASSERT_NE(truck, nullptr);
    EXPECT_NE(truck->getShavedIceMachine(), nullptr);
    EXPECT_TRUE(truck->getCastlePumpkins().empty());
}

}  // namespace
