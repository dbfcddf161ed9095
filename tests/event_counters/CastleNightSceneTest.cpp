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
#include "EventCounterSceneFixture.h"
#include "support/NodeBounds.h"
#include "support/PlayDriverKitchen.h"
#include "support/WiredLayers.h"
#include "ui/AdvButton.h"
#include "ui/PromptLayer.h"
#include "ui/UiTestSupport.h"

namespace {

using engine::Vec2;

// Opens a castle night above the running map scene and serves guests through injected input. Both
// helpers build on EventCounterSceneFixture, and the tests keep the map's pointer to recognise the
// way back.
class CastleNightSceneTest : public EventCounterSceneFixture {
protected:
    void SetUp() override {
        RunningSceneTest::SetUp();
        openGame("castle-night");
        // Fourteen entries, one for each night, counted from 0. The first four stand above 1 and
        // account for the four lit pumpkins expected below; the fifth, at index 4, holds 1 and
        // belongs to night 5.
        profile->setHalloween23NightDone({2, 3, 2, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, WriteMode::Active);
    }

    // Takes the night's index from 0, so openNight(4) is "Night 5". Returns null when no scene is
    // made or its first child is not the castle, so callers assert on the result before using it.
    DraculaCastleLayer* openNight(int night) {
        engine::Scene* scene = DraculaCastleLayer::createScene({}, night);
        if (!scene) return nullptr;
        // Pushing leaves the map on the stack beneath, so the end of the night or a quit can
        // return to it.
        engine::Director::getInstance()->pushScene(scene);
        stepFrames(2);
        auto* castle = dynamic_cast<DraculaCastleLayer*>(scene->getChildren().front());
        if (castle && !castle->getCountdown().running()) {
            // The label is read before and after three seconds to show that time stands still
            // until a guest starts it.
            const std::string before = labelText(castle, "timeLabel");
            advance(3.0f);  // the bats fly off
            EXPECT_EQ(labelText(castle, "timeLabel"), before) << "nothing runs before the first guest";
        }
        return castle;
    }
    // One guest served by input: Okay, the kitchen, the boxes dragged over, the reaction's Okay.
    void serveGuest(DraculaCastleLayer* castle, Character* previous, Character*& guest) {
        // The guest comes back through a reference because the ASSERT macros need a function
        // returning void. They leave just this function, so a caller must check HasFatalFailure()
        // before going on.
        guest = answerOkay(castle, previous);
        ASSERT_NE(guest, nullptr);
        // Holds the guest while the steps below run, since the shop may let go of it meanwhile;
        // the release at the end balances this.
        guest->retain();
        DrawerLayer* drawer = castle->getDrawer();
        ASSERT_TRUE(drawer->isOpen());
        advance(1.5f);
        ASSERT_TRUE(test_support::PlayDriverKitchen::makeOrder(castle->getKitchen()));
        // The drawer closing is the sign that the kitchen has finished the order. Up to a minute
        // is allowed for it.
        ASSERT_TRUE(stepUntil([&] { return !drawer->isOpen(); }, 60.0f));
        advance(2.0f);
        drag(centre(castle->getShopInterior()->getCounterBoxes().front().get()), centre(guest->body.get()));
        ASSERT_TRUE(guest->served);
        engine::Node* thanks = nullptr;
        // The condition stores the Okay node as it tests for it, so once the wait succeeds, thanks
        // points at the node to click.
        ASSERT_TRUE(stepUntil([&] { return (thanks = okayOf(guest)) != nullptr; }, 10.0f));
        click(centre(thanks));
        guest->release();
    }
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
    // Taken before the intro guest is answered, as the resting height against which the slide is
    // measured later.
    const float parked = panel->getPositionY();
    EXPECT_EQ(castle->getExtraOption(), 1);
    EXPECT_TRUE(castle->isEventCounter());
    // The menu stands in the corner, level with the gem meter beside it and clear of it.
    engine::Node* menu = engine::testing::Harness::findByName(castle, "menu");
    engine::Node* gems = engine::testing::Harness::findByName(castle, "gemMeter");
    ASSERT_TRUE(menu && gems);
    // The two nodes may have different parents, so their boxes are compared in world coordinates.
    const engine::Rect menuBox = test_support::worldBox(menu), gemBox = test_support::worldBox(gems);
    EXPECT_FALSE(test_support::overlaps(menuBox, gemBox));
    EXPECT_NEAR(menuBox.getMaxY(), gemBox.getMaxY(), 1.0f);
    EXPECT_LE(menuBox.getMaxX(), engine::Director::getInstance()->getVisibleSize().width);

    // The intro guest's bubble stands beside its mouth and ends left of the fireplace, whose fire stays in view.
    Character* speaker = nullptr;
    // Asks for the current customer anew on every try, so speaker ends up as the guest whose Okay
    // button has appeared.
    ASSERT_TRUE(stepUntil([&] { return okayOf(speaker = castle->getShopInterior()->getCurrentCustomer()); }, 20.0f));
    engine::Node* fire = engine::testing::Harness::findByName(castle->getShopInterior(), "fireplace");
    ASSERT_NE(fire, nullptr);
    const engine::Rect bubbleBox = test_support::worldBox(speaker->getBubble());
    EXPECT_LT(bubbleBox.getMaxX(), test_support::worldBox(fire).getMinX());
    // A collapsed bubble would also end left of the fire, so a minimum width of a fifth of the
    // screen is asked for as well.
    EXPECT_GT(bubbleBox.size.width, 0.2f * engine::Director::getInstance()->getVisibleSize().width);
    Character* intro = answerOkay(castle);
    ASSERT_NE(intro, nullptr) << "the intro guest speaks first";
    advance(1.0f);
    EXPECT_LT(panel->getPositionY(), parked) << "its Okay slides the challenge in";
    EXPECT_EQ(labelText(castle, "servedLabel"), "0 / 2") << "intro guests are not counted";
    EXPECT_FALSE(castle->getCountdown().running());
    ASSERT_TRUE(stepUntil([&] { return castle->getCountdown().running(); }, 15.0f))
        << "the night's first guest starts the countdown";
    advance(2.5f);
    // 2.5 s off three minutes leaves 177.5 s, and the label drops the fraction: 177 s is 02:57.
    EXPECT_EQ(labelText(castle, "timeLabel"), "02:57");

    input().pressKey(engine::EventKeyboard::KeyCode::KEY_ESCAPE);
    stepFrames(1);
    // Escape does not leave at once. It puts up a prompt, found here by name, and the night ends
    // once its accept button is pressed.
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
    // Keeps the intro guest alive after it leaves the shop. Its pointer is still passed on as the
    // previous guest, and while it is held no new guest can be created at the same address.
    const engine::RefPtr<Character> keep(intro);
    Character* first = nullptr;
    serveGuest(castle, intro, first);
    ASSERT_FALSE(HasFatalFailure());
    const engine::RefPtr<Character> keepFirst(first);
    // On this night the label is a clock moved by guests served, not a countdown: from 10:00, one
    // guest of two brings it to 10:30.
    ASSERT_TRUE(stepUntil([&] { return labelText(castle, "timeLabel") == "10:30"; }, 5.0f)) << "one guest of two";
    Character* second = nullptr;
    serveGuest(castle, first, second);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(stepUntil([&] { return running() == map; }, 10.0f)) << "the night ends under the bats";
    EXPECT_EQ(profile->getHalloween23NightStatus()[0], 2) << "the night is won";
}

TEST_F(CastleNightSceneTest, TheHudHiddenTwiceComesBackWithWhatShowed) {
    DraculaCastleLayer* castle = openNight(0);
    ASSERT_NE(castle, nullptr);
    engine::Node* menu = engine::testing::Harness::findByName(castle, "menu");
    engine::Node* happiness = engine::testing::Harness::findByName(castle, "happinessFrame");
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(happiness, nullptr);
    EXPECT_FALSE(happiness->isVisible()) << "the happiness frame shows only with impatient guests";
    castle->setHudVisible(false);
    // By now everything is hidden. If this call noted afresh what was showing, it would note
    // nothing, and the menu would not return below.
    castle->setHudVisible(false);
    EXPECT_FALSE(menu->isVisible());
    castle->setHudVisible(true);
    EXPECT_TRUE(menu->isVisible()) << "a second hide does not make the HUD stay hidden";
    // Showing the HUD again must restore the earlier state, not switch everything on; the frame
    // was hidden before the first call.
    EXPECT_FALSE(happiness->isVisible()) << "what was hidden stays hidden";
}

TEST_F(CastleNightSceneTest, NightsThatCannotBePlayedMakeNoScene) {
    // Indexes run from 0 to 13, so -1 and 14 are the nearest values outside on either side, and 99
    // lies far beyond.
    for (int night : {-1, 14, 99}) EXPECT_EQ(DraculaCastleLayer::createScene({}, night), nullptr) << night;
}

TEST_F(CastleNightSceneTest, AWideWindowLiftsTheCastlesBackgroundWithItsCounter) {
    ShopInteriorController* view = ShopInteriorController::createCastle(3, "pizzabox_dracula", {});
    ASSERT_NE(view, nullptr);
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    // The lift is tested for windows wider than 4:3, so the test first makes sure that it runs in
    // one.
    ASSERT_GT(window.width / window.height, 4.0f / 3.0f);
    // An anchor below 0 puts the node's lower edge above its position, which draws the counter
    // higher without moving that position.
    EXPECT_LT(view->getCounter()->getAnchorPoint().y, 0.0f) << "the counter rises";
    EXPECT_GT(view->getBackground()->getPositionY(), view->getContentSize().height) << "the background with it";
    EXPECT_EQ(view->getVenueKind(), ShopInteriorController::kCastleVenue);
    EXPECT_EQ(view->getShavedIceMachine(), nullptr);
    // The food truck serves as the contrast: it has the shaved ice machine the castle lacks, and
    // no castle pumpkins.
    ShopInteriorController* truck = ShopInteriorController::createFoodTruck(3, "pizzabox_dracula");
    ASSERT_NE(truck, nullptr);
    EXPECT_NE(truck->getShavedIceMachine(), nullptr);
    EXPECT_TRUE(truck->getCastlePumpkins().empty());
}

}  // namespace
