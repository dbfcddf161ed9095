// What every chapter-5 visit does, seen in Keh's shop: the meter and its clock, missed taps and talking, the
// busy states of a talk, leaving, staying for gems and the gifts.
#include "VisitSceneFixture.h"
#include "core/PlayerProfile.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventListenerCustom.h"
#include "game/SheetHolds.h"
#include "game/dialogue/AnswerPrices.h"
#include "game/ToppingStock.h"
#include "ui/PopupView.h"

namespace {

using visits_test::VisitSceneTest;

// Runs the rules common to visits in Keh's shop. A talk goes from kIdle to kInDialogue by a tap or
// when the time is up, then through kFigureLeaving back to kIdle, and the clock stands while he
// talks. The tests mostly send the ending actions directly to the dialogue figure rather than
// tapping answers. That figure exists only during a talk, so talkTo has to succeed first.
class VisitingSceneBase : public VisitSceneTest {};

TEST_F(VisitingSceneBase, TalkingNeverCostsTimeWhileAMissedTapDoes) {
    SceneKehShop* shop = openKeh();
    ASSERT_NE(shop, nullptr);
    // Some time has to pass first, because a missed tap on a clock still at zero costs nothing.
    advance(10.0f);
    const float before = shop->getClock().elapsed();
    tapNothing();
    EXPECT_NEAR(shop->getClock().elapsed(), before + 20.0f, 0.2f) << "a missed tap costs 20 s";
    // Read after the penalty and before the tap on Keh. The wait for the talk may last several
    // steps, so the clock has to stop at the tap and not when he begins to speak.
    const float atTalk = shop->getClock().elapsed();
    ASSERT_TRUE(talkTo(shop));
    EXPECT_NEAR(shop->getClock().elapsed(), atTalk, 0.2f) << "a tap on Keh is a talk, never a missed tap";
    advance(30.0f);
    EXPECT_NEAR(shop->getClock().elapsed(), atTalk, 0.2f) << "the clock stands while he talks";
    EXPECT_FALSE(shop->getBackButton()->isVisible());
}

TEST_F(VisitingSceneBase, AVisitWithoutALineStartsNoTalk) {
    SceneKehShop* shop = openKeh("");
    ASSERT_NE(shop, nullptr);
    // Tapped directly instead of through talkTo, which would wait for a dialogue state that never
    // comes here.
    input().tap(onFigure(shop));
    advance(3.0f);
    EXPECT_EQ(shop->getBusyState(), VisitingScene::kIdle);
    EXPECT_TRUE(shop->getBackButton()->isVisible()) << "nothing is left stuck half-way into a talk";
    EXPECT_EQ(shop->getDialogueFigure(), nullptr);
}

TEST_F(VisitingSceneBase, AVisitOpenedInATutorialKeepsAFullMeter) {
    // A step other than 0 stands for a running tutorial and must be set before the shop opens; the
    // fixture puts it back to 0 afterwards.
    TutorialSystem::getInstance()->step = 5;
    SceneKehShop* shop = openKeh();
    ASSERT_NE(shop, nullptr);
    advance(100.0f);
    EXPECT_FALSE(shop->isClockScheduled());
    EXPECT_EQ(meterText(shop), "100%");
    tapNothing();
    // An exact comparison is right here, since the clock has never been advanced.
    EXPECT_EQ(shop->getClock().elapsed(), 0.0f) << "a stopped clock charges no missed tap";
}

TEST_F(VisitingSceneBase, EachEndOfATalkLeavesItsOwnState) {
    struct Case {
        const char* action;
        bool figureClickable;
        bool restartsClock;
    };
    // All three actions send the figure away and bring Back again. dismissAndHide also ends
    // talking to him, and only the stay sets the clock back.
    const Case cases[] = {
        {"do:dismiss", true, false},
        {"do:dismissAndHide", false, false},
        {"do:visiting_scene_stay", true, true},
    };
    for (const Case& c : cases) {
        SceneKehShop* shop = openKeh();
        ASSERT_NE(shop, nullptr) << c.action;
        // Using up 50 s first keeps the two outcomes apart: a restarted clock reads under 1 s, one
        // that runs on reads about 50.
        advance(50.0f);
        ASSERT_TRUE(talkTo(shop)) << c.action;
        const float atTalk = shop->getClock().elapsed();
        shop->getDialogueFigure()->performDialogueAction(nullptr, c.action);
        // Checked without a step in between: the action itself has to set the leaving state.
        EXPECT_EQ(shop->getBusyState(), VisitingScene::kFigureLeaving) << c.action;
        ASSERT_TRUE(stepUntil([shop] { return shop->getBusyState() == VisitingScene::kIdle; }, 5.0f)) << c.action;
        EXPECT_TRUE(shop->getBackButton()->isVisible()) << c.action;
        EXPECT_EQ(shop->isFigureClickable(), c.figureClickable) << c.action;
        if (c.restartsClock) {
            EXPECT_LT(shop->getClock().elapsed(), 1.0f) << c.action;
        } else {
            // The tolerance is wider than elsewhere because the clock may already have run a
            // little by the time the idle state is seen.
            EXPECT_NEAR(shop->getClock().elapsed(), atTalk, 1.0f)
                << c.action << ": the clock runs on from where it stood";
        }
        // Done after the clock checks, so that a penalty for this tap could not disturb them.
        if (!c.figureClickable) {
            input().tap(onFigure(shop));
            step(0.5f);
            EXPECT_EQ(shop->getBusyState(), VisitingScene::kIdle) << "his place starts nothing any more";
        }
        engine::Director::getInstance()->popScene();
        step(0.1f);
    }
}

TEST_F(VisitingSceneBase, TimeUpBringsKehCloseWithTheGemMeterAndStaysCostOneThenTwo) {
    // Three gems pay for exactly two stays, 1 + 2, and leave none for the third.
    profile->setGems(3);
    SceneKehShop* shop = openKeh();
    ASSERT_NE(shop, nullptr);
    // 499 of the 500 seconds leave 0.2 %, well under the fifth at which he turns mad, while the
    // time is not yet up.
    advance(499.0f, 1.0f);
    EXPECT_EQ(shop->getMood(), visits::kMoodMad);
    // Nobody taps here: running out of time has to start the talk by itself.
    ASSERT_TRUE(stepUntil([shop] { return shop->getBusyState() == VisitingScene::kInDialogue; }, 5.0f));
    EXPECT_EQ(meterText(shop), "0%");
    EXPECT_TRUE(shop->getGemMeter()->isVisible());

    struct Case {
        int gemsAfter;
        int nextPrice;
    };
    // The first stay takes 1 of 3 gems and raises the price to 2; the second takes those 2 and
    // raises it to 3.
    const Case stays[] = {{2, 2}, {0, 3}};
    for (const Case& c : stays) {
        // This action only takes the payment. The visit restarts with the separate stay action
        // below, so both are needed in this order.
        shop->getDialogueFigure()->performDialogueAction(nullptr, "do:visiting_scene_try_to_stay");
        EXPECT_EQ(profile->getGems(), c.gemsAfter);
        EXPECT_EQ(AnswerPrices::getInstance().visitStayPriceGems, c.nextPrice);
        // The stay line's answer restarts the visit with a full meter.
        shop->getDialogueFigure()->performDialogueAction(nullptr, "do:visiting_scene_stay");
        EXPECT_EQ(meterText(shop), "100%") << "full before Keh has even left";
        ASSERT_TRUE(stepUntil([shop] { return shop->getBusyState() == VisitingScene::kIdle; }, 5.0f));
        EXPECT_FALSE(shop->getGemMeter()->isVisible());
        // Opens the next talk by a tap, as the following payment needs a dialogue figure again,
        // also after the last pass.
        ASSERT_TRUE(talkTo(shop));
    }
    // Too few gems: nothing is charged, the price stays, the talk goes on.
    shop->getDialogueFigure()->performDialogueAction(nullptr, "do:visiting_scene_try_to_stay");
    EXPECT_EQ(profile->getGems(), 0);
    EXPECT_EQ(AnswerPrices::getInstance().visitStayPriceGems, 3);
    EXPECT_EQ(shop->getBusyState(), VisitingScene::kInDialogue);
}

TEST_F(VisitingSceneBase, EscapeAsksToLeaveOnlyWhileBackShowsAndLeavingHandsTheMusicBack) {
    SceneKehShop* shop = openKeh();
    ASSERT_NE(shop, nullptr);
    int musicCalls = 0;
    // Added once the shop is open, so music started by the opening is not counted.
    auto* listener = shop->getEventDispatcher()->addCustomEventListener(
        "PLAY_BGM", [&musicCalls](engine::EventCustom*) { ++musicCalls; });
    ASSERT_TRUE(talkTo(shop));
    input().pressKey(engine::EventKeyboard::KeyCode::KEY_ESCAPE);
    step(0.2f);
    EXPECT_EQ(engine::testing::Harness::findByName(shop, "leavePrompt"), nullptr) << "no Back, no leaving";
    shop->getDialogueFigure()->performDialogueAction(nullptr, "do:dismiss");
    ASSERT_TRUE(stepUntil([shop] { return shop->getBusyState() == VisitingScene::kIdle; }, 5.0f));
    input().pressKey(engine::EventKeyboard::KeyCode::KEY_ESCAPE);
    step(0.2f);
    engine::Node* prompt = engine::testing::Harness::findByName(shop, "leavePrompt");
    ASSERT_NE(prompt, nullptr);
    AdvButton* leave = buttonCaptioned(prompt, "Leave");
    ASSERT_NE(leave, nullptr);
    // Kept before leaving, and afterwards only compared as a pointer, since the popped scene may
    // be gone.
    engine::Scene* visitScene = shop->getScene();
    input().tapNode(leave);
    advance(1.5f);
    EXPECT_EQ(musicCalls, 1);
    EXPECT_NE(engine::Director::getInstance()->getRunningScene(), visitScene) << "the visit popped";
    // Removed through the director because the shop may no longer exist. The listener refers to
    // the local musicCalls and must not outlive this test.
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
}

TEST_F(VisitingSceneBase, GiftsAreBookedWithTheirPopupAndTheNightSheetGoesBack) {
    SceneKehShop* shop = openKeh();
    ASSERT_NE(shop, nullptr);
    struct Case {
        const char* name;
        std::function<void()> give;
        std::function<int()> stock;
        int expectedGain;
    };
    const int zucchini = CSVManager::getInstance()->getPlantIdByName("zucchini");
    // Each case pairs a gift with a way to read its stock, and the gain is measured against the
    // amount before. The gift of nothing adds 0 but still has to show its popup and give the sheet
    // back.
    const Case cases[] = {
        {"topping stock", [shop] { shop->giveToppingStock(28, 9); },
         [this] { return ToppingStock::amount(*PlayerProfile::getInstance(), 28); }, 9},
        {"seeds", [shop, zucchini] { shop->giveGardenSeeds(zucchini, 3); },
         [this, zucchini] { return profile->getCounterGardenSeed(zucchini); }, 3},
        {"fertilizer", [shop] { shop->giveFertilizer(2); },
         [this] { return profile->getCounterGardenFertilizerCount(); }, 2},
        {"a gift of nothing", [shop] { shop->giveToppingStock(28, 0); },
         [this] { return ToppingStock::amount(*PlayerProfile::getInstance(), 28); }, 0},
    };
    for (const Case& c : cases) {
        const int before = c.stock();
        // The sheet may already be held by something else, so the end is compared with this state
        // and not simply with unloaded.
        const bool sheetHeldBefore = SheetHolds::getInstance()->isLoaded("Night Sprites");
        engine::Scene* visitScene = engine::Director::getInstance()->getRunningScene();
        c.give();
        // Read before any step, so the booking must happen inside the call and not when the popup
        // closes.
        EXPECT_EQ(c.stock(), before + c.expectedGain) << c.name << ": booked by the time the popup shows";
        step(0.2f);
        engine::Scene* popupScene = engine::Director::getInstance()->getRunningScene();
        // The popup runs as a scene of its own over the visit, which is why it is searched for
        // there and not in the shop.
        ASSERT_NE(popupScene, visitScene) << c.name;
        EXPECT_TRUE(SheetHolds::getInstance()->isLoaded("Night Sprites")) << c.name;
        auto* popup = dynamic_cast<PopupView*>(engine::testing::Harness::findByName(popupScene, "giftPopup"));
        ASSERT_NE(popup, nullptr) << c.name;
        input().tapNode(popup->getCloseButton());
        // The visit must be running again after this, as the next case gives its gift from it.
        advance(1.0f);
        EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), visitScene) << c.name;
        EXPECT_EQ(SheetHolds::getInstance()->isLoaded("Night Sprites"), sheetHeldBefore)
            << c.name << ": every gift gives the sheet back";
    }
}

}  // namespace
