// The calm counter as the player meets it, by injected input: a customer answered, the pizza made in the kitchen,
// the box dragged onto the customer: the points show, the best is stored, the next customer comes; Escape asks,
// Resume goes on, Quit leads to the title. The first entry's two tutorial taps come before any customer; the
// Cashier hands the boxes over by itself; nothing is paid and the day never moves.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/Character.h"
#include "core/AudioManager.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "counter/DrawerLayer.h"
#include "counter/ZenCounterLayer.h"
#include "decor/ShopInteriorController.h"
#include "engine/events/EventKeyboard.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "game/achievements/AchievementSystem.h"
#include "game/GameManager.h"
#include "game/calm/CalmCounterOpening.h"
#include "game/decor/DecorManager.h"
#include "game/dialogue/AnswerPrices.h"
#include "kitchen/KitchenLayer.h"
#include "support/FakeConfigServer.h"
#include "support/FreshCounterGame.h"
#include "support/PlayDriverKitchen.h"
#include "support/RunningSceneTest.h"
#include "support/TempWritableFolder.h"
#include "support/WiredLayers.h"
#include "ui/PromptLayer.h"
#include "ui/SceneCapture.h"
#include "ui/UiTestSupport.h"
#include "core/CSVManager.h"
#include "game/toppings/PlayerToppings.h"
#include "game/upgrades/PlayerUpgrades.h"

namespace calm_scene_test {
namespace {

using engine::Vec2;

constexpr int32_t kDay = 8;
constexpr int32_t kStoredBest = 40;

// A node that counts the times it is drawn: a picture of the scene draws it only while it shows.
class DrawSpy : public engine::Node {
public:
    static DrawSpy* create() { return engine::createAndInit<DrawSpy>(); }
    void visit(engine::Renderer* renderer, const engine::AffineTransform& parentTransform,
               uint32_t parentFlags) override {
        if (isVisible()) ++drawn;
        engine::Node::visit(renderer, parentTransform, parentFlags);
    }
    int drawn = 0;
};

class CalmModeSceneTest : public test_support::RunningSceneTest {
protected:
    void SetUp() override {
        RunningSceneTest::SetUp();
        ASSERT_TRUE(folder_.create("calm-mode"));
        ASSERT_NO_THROW(test_support::openFreshGame());
        profile = PlayerProfile::getInstance();
        profile->resetProgress(true);
        DecorManager::getInstance()->resetShopSkinsToDefault();
        profile->setDay(kDay);
        profile->setBool(ZenCounterLayer::kTutorialSeenFlag, true, false);
        profile->setZenModeHighestScore(kStoredBest);
        AudioManager::getInstance()->setPlayer(std::make_unique<ui_test::RecordingAudioPlayer>(sounds_));
        links_.slots.titleScene = [] {
            engine::Scene* title = engine::Scene::create();
            title->setName("title");
            return title;
        };
        links_.apply();
    }
    void TearDown() override {
        test_support::closeFreshGame();
        RunningSceneTest::TearDown();
        folder_.remove();
    }

    ZenCounterLayer* openCalmMode() {
        engine::Scene* scene = ZenCounterLayer::createScene();
        if (!scene || scene->getChildren().empty()) return nullptr;
        engine::Director::getInstance()->pushScene(scene);
        stepFrames(2);
        return dynamic_cast<ZenCounterLayer*>(scene->getChildren().front());
    }
    static engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }
    bool stepUntil(const std::function<bool()>& test, float seconds) {
        for (float t = 0; t < seconds; t += 0.1f) {
            if (test()) return true;
            advance(0.1f);
        }
        return test();
    }
    static Vec2 screenCentre(const engine::Node* node) { return engine::InputSimulator::nodeCentre(node); }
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
    void pressEscape() {
        input().pressKey(engine::EventKeyboard::KeyCode::KEY_ESCAPE);
        stepFrames(1);
    }
    static engine::Node* answerOfKind(Character* customer, int kind) {
        if (!customer || !customer->getBubble()) return nullptr;
        for (engine::Node* child : customer->getBubble()->getChildren())
            if (child->getName().rfind("answer_", 0) == 0 && child->getTag() == kind && child->isVisible())
                return child;
        return nullptr;
    }
    // Waits for a customer other than `notThisOne` to show its Okay and clicks it; the customer, or null.
    Character* answerOkay(ZenCounterLayer* calm, Character* notThisOne = nullptr) {
        Character* customer = nullptr;
        engine::Node* okay = nullptr;
        const bool shown = stepUntil(
            [&] {
                customer = calm->getShopInterior()->getCurrentCustomer();
                okay = customer != notThisOne ? answerOfKind(customer, Character::KindOkay) : nullptr;
                return okay != nullptr;
            },
            40.0f);
        if (!shown) return nullptr;
        click(screenCentre(okay));
        return customer;
    }
    // Makes the order in the kitchen and waits for the drawer to close over the finished boxes.
    bool makeTheOrder(ZenCounterLayer* calm) {
        DrawerLayer* drawer = calm->getDrawer();
        if (!drawer->isOpen()) return false;
        advance(1.5f);
        if (!test_support::PlayDriverKitchen::makeOrder(calm->getKitchen())) return false;
        if (!stepUntil([&] { return !drawer->isOpen(); }, 10.0f)) return false;
        advance(2.0f);
        return true;
    }
    static std::string labelText(engine::Node* root, const std::string& name) {
        auto* label = dynamic_cast<engine::Label*>(engine::testing::Harness::findByName(root, name));
        return label ? label->getString() : "<none>";
    }

    PlayerProfile* profile = nullptr;
    test_support::ScopedScreenLinks links_;

private:
    test_support::TempWritableFolder folder_;
    std::shared_ptr<std::vector<std::string>> sounds_ = std::make_shared<std::vector<std::string>>();
};

TEST_F(CalmModeSceneTest, AServedOrderShowsItsPointsStoresTheBestAndTheNextCustomerComes) {
    const int32_t funds = profile->getFunds();
    ZenCounterLayer* calm = openCalmMode();
    ASSERT_NE(calm, nullptr);
    EXPECT_EQ(labelText(calm, "currentScore"), "0");
    EXPECT_EQ(labelText(calm, "bestScore"), std::to_string(kStoredBest));

    Character* first = answerOkay(calm);
    ASSERT_NE(first, nullptr) << "a customer comes and speaks";
    const engine::RefPtr<Character> keep(first);
    ASSERT_TRUE(makeTheOrder(calm)) << "its Okay opens the kitchen, which makes the order and closes";
    const auto& boxes = calm->getShopInterior()->getCounterBoxes();
    ASSERT_FALSE(boxes.empty());
    drag(screenCentre(boxes.front().get()), screenCentre(first->body.get()));
    ASSERT_TRUE(first->served) << "the box dropped onto the customer serves it";

    const int32_t points = calm->getScoreTotal();
    EXPECT_GE(points, 60) << "a well made pizza passes";
    EXPECT_EQ(labelText(calm, "currentScore"), std::to_string(points));
    EXPECT_EQ(labelText(calm, "bestScore"), std::to_string(points)) << "passing the best shows it at once";
    EXPECT_EQ(profile->getZenModeHighestScore(), points) << "and stores it at once";
    EXPECT_EQ(profile->getFunds(), funds) << "nothing is paid in the calm mode";

    Character* second = answerOkay(calm, first);
    ASSERT_NE(second, nullptr) << "the served customer says its line and leaves, and the next one comes";
    EXPECT_EQ(calm->getDepartedCustomerCount(), 1);
    EXPECT_EQ(profile->getDay(), kDay) << "the day never moves";
}

TEST_F(CalmModeSceneTest, EscapeAsksResumeGoesOnAndQuitLeadsToTheTitle) {
    ZenCounterLayer* calm = openCalmMode();
    ASSERT_NE(calm, nullptr);
    pressEscape();
    pressEscape();
    int prompts = 0;
    for (engine::Node* child : calm->getChildren()) prompts += dynamic_cast<PromptLayer*>(child) ? 1 : 0;
    EXPECT_EQ(prompts, 1) << "one question at a time";
    auto* prompt = dynamic_cast<PromptLayer*>(calm->getChildByName("quitPrompt"));
    ASSERT_NE(prompt, nullptr);
    prompt->getDeclineButton()->performClick();
    advance(0.5f);
    EXPECT_FALSE(calm->isQuitPromptOpen()) << "Resume closes the question";
    EXPECT_NE(answerOkay(calm), nullptr) << "and the customers keep coming";

    pressEscape();
    prompt = dynamic_cast<PromptLayer*>(calm->getChildByName("quitPrompt"));
    ASSERT_NE(prompt, nullptr);
    prompt->getAcceptButton()->performClick();
    advance(3.0f);
    ASSERT_NE(running(), nullptr);
    EXPECT_EQ(running()->getName(), "title");
}

// The first entry: two taps (the second pointing at the menu's home button) before any customer; the flag is set
// then, so the next entry starts the customers at once.
TEST_F(CalmModeSceneTest, TheFirstEntryShowsTwoTutorialTapsBeforeAnyCustomer) {
    profile->setBool(ZenCounterLayer::kTutorialSeenFlag, false, false);
    ZenCounterLayer* calm = openCalmMode();
    ASSERT_NE(calm, nullptr);
    const Vec2 middle(calm->getContentSize().width / 2, calm->getContentSize().height / 2);
    advance(20.0f);
    EXPECT_EQ(calm->getShopInterior()->getCurrentCustomer(), nullptr) << "no customer while the tutorial waits";
    ASSERT_NE(calm->getChildByName("tapOverlay"), nullptr);
    click(middle);
    EXPECT_NE(engine::testing::Harness::findByName(calm, "mockHome"), nullptr) << "the second tap's mock menu";
    EXPECT_FALSE(profile->getBool(ZenCounterLayer::kTutorialSeenFlag, false));
    advance(1.0f);
    click(middle);
    advance(0.5f);
    EXPECT_EQ(engine::testing::Harness::findByName(calm, "mockHome"), nullptr);
    EXPECT_TRUE(profile->getBool(ZenCounterLayer::kTutorialSeenFlag, false));
    EXPECT_NE(answerOkay(calm), nullptr) << "after the second tap the customers come";
}

// With the Cashier switched on the finished order is handed over 0.9 s after the kitchen is done, with no drag.
TEST_F(CalmModeSceneTest, TheCashierHandsTheOrderOverByItself) {
    profile->setHasUpgrade("Cashier", true, WriteMode::Active);
    profile->activateUpgrade(WriteMode::Active, "Cashier");
    ASSERT_TRUE(PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).isActive("Cashier"));
    ZenCounterLayer* calm = openCalmMode();
    ASSERT_NE(calm, nullptr);
    Character* customer = answerOkay(calm);
    ASSERT_NE(customer, nullptr);
    const engine::RefPtr<Character> keep(customer);
    ASSERT_TRUE(makeTheOrder(calm));
    EXPECT_TRUE(customer->served) << "served without a drag";
    EXPECT_EQ(calm->getServedCount(), 1);
}

TEST_F(CalmModeSceneTest, OpeningStartsTheHelpersPriceAndTheServedCountAgainButKeepsTheHintsPrice) {
    AchievementSystem::getInstance()->setStat(12, false, "served_customers");
    AnswerPrices::getInstance().helpPriceGems = 4;
    AnswerPrices::getInstance().ch5HintPriceGems = 3;
    ASSERT_NE(openCalmMode(), nullptr);
    EXPECT_EQ(AchievementSystem::getInstance()->getVariableValue("served_customers"), 0);
    EXPECT_EQ(AnswerPrices::getInstance().helpPriceGems, 1);
    EXPECT_EQ(AnswerPrices::getInstance().ch5HintPriceGems, 3);
}

// An older save opened in calm mode is set right as the day's counter would: the stacked counter that came
// with chicken and the tablet of the second day. A start that missed the server's configuration asks for it.
TEST_F(CalmModeSceneTest, OpeningRepairsAnOlderSaveAndAsksForAMissedConfiguration) {
    GameManager* manager = GameManager::getInstance();
    PlayerToppings(*manager, *PlayerProfile::getInstance()).unlock(CalmCounterOpening::kChicken);
    profile->setHasUpgrade("StackedCounter", false, WriteMode::Active);
    ASSERT_FALSE(PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).has("StackedCounter"));
    ASSERT_FALSE(PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).has("MyPad"));
    RemoteConfig::destroyInstance();
    engine::ValueMap values;
    values["CALM_TEST_SWITCH"] = engine::Value(true);
    RemoteConfig::getInstance()->setTransport(std::make_unique<FakeConfigServer>(values));
    ASSERT_TRUE(RemoteConfig::getInstance()->isEmpty());

    ASSERT_NE(openCalmMode(), nullptr);
    EXPECT_TRUE(PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).has("StackedCounter"));
    EXPECT_TRUE(PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).has("MyPad"));
    EXPECT_FALSE(RemoteConfig::getInstance()->isEmpty()) << "the configuration was asked for and came";
    RemoteConfig::destroyInstance();
}

// The pause menu unfolds from a button of its own where the calm counter's stood: the picture it is drawn over
// shows no menu button, and the counter's button is back when the menu closes.
TEST_F(CalmModeSceneTest, ThePauseMenuIsDrawnOverAPictureWithoutTheMenuButton) {
    ZenCounterLayer* calm = openCalmMode();
    ASSERT_NE(calm, nullptr);
    engine::Node* button = calm->getChildByName("menuButton");
    ASSERT_NE(button, nullptr);
    DrawSpy* spy = DrawSpy::create();
    button->addChild(spy);
    engine::RefPtr<engine::RenderTexture> before(captureSceneToTexture(calm));
    ASSERT_GT(spy->drawn, 0) << "a picture of the counter draws its menu button";

    // The tap takes the picture at once; the pause menu shows from the next frame.
    const int drawnBefore = spy->drawn;
    input().tapNode(button);
    EXPECT_EQ(spy->drawn, drawnBefore) << "its picture was taken without the button";
    stepFrames(1);
    EXPECT_NE(running(), calm->getScene()) << "the pause menu is up";
    EXPECT_TRUE(button->isVisible()) << "the button itself stays for when the menu closes";
}

}  // namespace
}  // namespace calm_scene_test
