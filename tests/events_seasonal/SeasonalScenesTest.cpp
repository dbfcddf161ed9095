// The seasonal scenes played by injected input: the counter's egg button through the hunt and back, the
// hunt's quiet ways out, the Easter garden's give-star button, the night map's claim and unlock, the bat
// swarm's timing, and the event column's order and listeners.
#include <cstdint>
#include <vector>

#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "counter/CounterEventButtonLayer.h"
#include "counter/CounterLayer.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/services/Director.h"
#include "events/BatOverlay.h"
#include "events/EggHuntLayer.h"
#include "events/HalloweenNode.h"
#include "events/HalloweenPopup.h"
#include "events_seasonal/SeasonalSceneFixture.h"
#include "game/events/SeasonNights.h"
#include "game/social/SocialLocalManager.h"
#include "kitchen/KitchenHostScene.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/CounterEventButton.h"
#include "ui/CustomizedPopupLayer.h"
#include "ui/PromptLayer.h"
#include "quests/TutorialSystem.h"
#include "support/ArtPixels.h"
#include "support/NodeBounds.h"
#include "ui/CaptionContrast.h"
#include "engine/scene/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/events/EventKeyboard.h"

namespace {
// The event nights and sessions over the running configuration and profile.
SeasonNights nights() { return SeasonNights(*RemoteConfig::getInstance(), *PlayerProfile::getInstance()); }

// The Halloween map opened over a profile whose nights stand as given (the event already on), or null.
HalloweenPopup* openHalloweenMap(const std::vector<int32_t>& nightsDone) {
    // The nights go into the profile before the scene is made, so the map is built over exactly
    // these states. Callers switch the event on first.
    PlayerProfile::getInstance()->setHalloween23NightDone(nightsDone, WriteMode::Active);
    engine::testing::Harness::runScene(HalloweenPopup::createScene(false, engine::Vec2::ZERO, engine::Vec2::ZERO));
    engine::testing::Harness::advance(0.5f);
    // A missing node, or one of another type, comes out as null, which the callers assert on
    // before they use the map.
    return dynamic_cast<HalloweenPopup*>(engine::testing::Harness::findByName("halloweenPopup"));
}
}  // namespace

namespace events_seasonal_test {
namespace {

using engine::testing::Harness;

// Gives null for a null scene, for a scene without the node and for a node of another type, so one
// call tells both whether a hunt is on screen and which one it is.
EggHuntLayer* huntIn(engine::Scene* scene) {
    return scene ? dynamic_cast<EggHuntLayer*>(Harness::findByName(scene, "eggHunt")) : nullptr;
}

// Taps each hidden egg of the hunt in turn, as the player finds them.
void tapEveryEgg(EggHuntLayer* hunt) {
    // Each tap that lands takes an egg off the list, so the front is read afresh on every pass and
    // the loop ends on an empty list. The rectangle is copied because its egg is gone after the
    // tap.
    while (!hunt->eggs().empty()) {
        const engine::Rect rect = hunt->eggs().front().touchRect;
        // The size taken before the tap guards the loop: a tap that hits nothing would leave the
        // same egg in front for ever. The assertion returns from this helper only, so the calling
        // test still goes on.
        const size_t before = hunt->eggs().size();
        // Touch rectangles are in the hunt's own space and injected taps in world space, hence the
        // conversion of the centre.
        engine::testing::Harness::input().tap(hunt->convertToWorldSpace(engine::Vec2(rect.getMidX(), rect.getMidY())));
        ASSERT_LT(hunt->eggs().size(), before) << "the egg took no tap";
    }
}

// Plays the whole round trip by taps: counter, entrance popup, countdown, five eggs, completion
// popup and back. The button and its label are looked up once and read again at the end, which
// works because the hunt is pushed over the counter and the counter scene stays alive below.
TEST_F(SeasonalSceneTest, TheCountersEggButtonLeadsThroughTheHuntAndBackWithTheDaysEggsCounted) {
    switchOn({"EASTER_23"});
    profile->setDay(8);
    profile->setEaster23EggHuntAvailable(true);
    // With the lesson marked as seen, the hunt goes from its countdown straight to a running
    // clock. Without this the clock would wait for the lesson's egg.
    profile->setBool(EggHuntLayer::kTutorialSeenKey, true, false);
    KitchenHostScene::giveStartingKit();
    Harness::runScene(CounterLayer::createScene(false, false));
    step(1.0f);
    auto* column = dynamic_cast<CounterEventButtonLayer*>(named("eventButtons"));
    ASSERT_NE(column, nullptr);
    engine::Node* eggButton = column->findButton("EASTER_EGG_HUNT");
    ASSERT_NE(eggButton, nullptr);
    // The badge stands for a hunt not yet opened today, so it must show here and be hidden after
    // the return.
    ASSERT_TRUE(eggButton->getChildByTag(CounterEventButtonLayer::kBadgeTag)->isVisible()) << "not opened today";
    auto* count = dynamic_cast<AdvLabel*>(eggButton->getChildByName("countLabel"));
    ASSERT_NE(count, nullptr);
    // The label counts up while the profile's claimable eggs count down: five claimable reads 0/5,
    // and none left reads 5/5 at the end.
    EXPECT_EQ(count->getString(), "0/5");

    // Kept for an identity check: the way back must reach this very scene, not a newly built
    // counter.
    engine::Scene* counterScene = Harness::runningScene();
    tapOn(eggButton);
    step(0.5f);
    ASSERT_NE(named("eggHuntEntrancePopup"), nullptr);
    tapOn(Harness::findByName(named("eggHuntEntrancePopup"), "okay"));
    step(3.0f);  // the lines cover the popup
    EggHuntLayer* hunt = huntIn(Harness::runningScene());
    ASSERT_NE(hunt, nullptr);
    step(4.0f);  // the countdown
    ASSERT_FALSE(hunt->session().isPaused()) << "the clock runs after the countdown";
    const int eggs = static_cast<int>(hunt->eggs().size());
    // The fixed number matters to the end of the test, where five found eggs must bring the
    // claimable count to 0 and the label to 5/5.
    ASSERT_EQ(eggs, 5);
    tapEveryEgg(hunt);
    // The completion popup does not come up in the frame of the last tap, so the test gives it
    // time before looking for it.
    step(1.5f);
    ASSERT_NE(named("huntComplete"), nullptr);
    tapOn(Harness::findByName(named("huntComplete"), "okay"));
    step(1.0f);

    EXPECT_EQ(Harness::runningScene(), counterScene) << "leaving pops back to the counter";
    EXPECT_EQ(profile->getEasterEggHuntClaimableEggs(), 0);
    EXPECT_FALSE(eggButton->getChildByTag(CounterEventButtonLayer::kBadgeTag)->isVisible());
    EXPECT_EQ(count->getString(), "5/5");
    EXPECT_TRUE(profile->getBool("easter_egg_hunt_seen_today", false));
}

// Runs the same short hunt through both ways out, then a third hunt to its time limit. The single
// gem set at the start is not touched by the first two hunts and pays for the first extension in
// the third.
TEST_F(SeasonalSceneTest, HomeAndEscapeLeaveTheHuntWithoutProgressAndMoreTimeNeedsTheGems) {
    switchOn({"EASTER_23"});
    profile->setBool(EggHuntLayer::kTutorialSeenKey, true, false);
    profile->setGems(1);
    // False leaves through the quit prompt's accept button, true through the Escape key.
    const struct { bool escape; } exits[] = {{false}, {true}};
    for (const auto& exit : exits) {
        // Each pass has its own empty scene under the hunt, so the check after leaving proves a
        // pop back to the scene that was there before.
        engine::Scene* below = engine::Scene::create();
        Harness::runScene(below);
        engine::Director::getInstance()->pushScene(
            EggHuntLayer::createScene(engine::Vec2(900, 700), engine::Vec2(700, 700)));
        step(4.5f);
        EggHuntLayer* hunt = huntIn(Harness::runningScene());
        ASSERT_NE(hunt, nullptr);
        // One egg is found before leaving, so there is some progress to lose. Leaving a hunt with
        // no egg found would satisfy the check on claimable eggs without proving anything.
        input().tap(hunt->convertToWorldSpace(
            engine::Vec2(hunt->eggs().front().touchRect.getMidX(), hunt->eggs().front().touchRect.getMidY())));
        step(1.5f);
        if (exit.escape) {
            input().pressKey(engine::EventKeyboard::KeyCode::KEY_ESCAPE);
        } else {
            // The prompt is opened by a direct call, but its answer is a real tap on the accept
            // button.
            hunt->showQuitPrompt();
            step(0.5f);
            auto* prompt = dynamic_cast<PromptLayer*>(named("quitPrompt"));
            ASSERT_NE(prompt, nullptr);
            tapOn(prompt->getAcceptButton());
        }
        step(1.0f);
        EXPECT_EQ(Harness::runningScene(), below) << exit.escape;
        // All five eggs are still claimable although one was tapped in this hunt: leaving early
        // does not write the found egg to the profile.
        EXPECT_EQ(profile->getEasterEggHuntClaimableEggs(), 5) << "nothing of the hunt counts";
    }

    // Out of time: one gem buys the first half minute; the next price, two, is more than is left.
    engine::Director::getInstance()->pushScene(
        EggHuntLayer::createScene(engine::Vec2(900, 700), engine::Vec2(700, 700)));
    step(4.5f);
    EggHuntLayer* hunt = huntIn(Harness::runningScene());
    ASSERT_NE(hunt, nullptr);
    // The clock starts at 30 seconds, so 31 seconds are sure to run it out.
    step(31.0f);
    ASSERT_NE(named("outOfTime"), nullptr);
    // The first extension costs one gem, which takes the profile from 1 to 0 and sets the clock
    // going again.
    tapOn(Harness::findByName(named("outOfTime"), "moreTime"));
    step(1.0f);
    EXPECT_EQ(profile->getGems(), 0);
    EXPECT_FALSE(hunt->session().isPaused());
    // The bought time is half a minute, so another 31 seconds use it up and bring the popup back.
    step(31.0f);
    tapOn(Harness::findByName(named("outOfTime"), "moreTime"));
    step(1.0f);
    EXPECT_NE(named("outOfTime"), nullptr) << "without the gems the popup stays";
    // The refused purchase must also leave the clock stopped, or the hunt would run on behind the
    // open popup.
    EXPECT_TRUE(hunt->session().isPaused());
}

// Escape goes to what is open over the hunt first: it does what a popup's close does, or nothing where the
// popup has no close or the lesson's hint is up, and only with nothing open does it leave the hunt.
TEST_F(SeasonalSceneTest, EscapeAnswersWhatIsOpenOverTheHuntBeforeLeaving) {
    // The lesson is not marked as seen here, unlike in the tests that skip it, because the first
    // part needs its hints on screen.
    switchOn({"EASTER_23"});
    engine::Scene* below = engine::Scene::create();
    Harness::runScene(below);
    engine::Director::getInstance()->pushScene(
        EggHuntLayer::createScene(engine::Vec2(900, 700), engine::Vec2(700, 700)));
    step(4.5f);
    EggHuntLayer* hunt = huntIn(Harness::runningScene());
    ASSERT_NE(hunt, nullptr);
    // The second after each key press gives a closing popup or a popped scene time to finish
    // before the next check.
    auto escape = [] {
        input().pressKey(engine::EventKeyboard::KeyCode::KEY_ESCAPE);
        step(1.0f);
    };

    // The first hunt's lesson: its hints hold the hunt until the first egg is tapped.
    TutorialSystem* tutorial = TutorialSystem::getInstance();
    // The checks below depend on starting at the first hint: two calls of nextStep then lead to
    // the hint that waits for the egg.
    ASSERT_EQ(tutorial->step, EggHuntLayer::kFirstLessonStep);
    escape();
    ASSERT_EQ(huntIn(Harness::runningScene()), hunt) << "the lesson's hint keeps the hunt";
    // Escape must not move the lesson on either: the same hint is still up after the key.
    EXPECT_EQ(tutorial->step, EggHuntLayer::kFirstLessonStep);
    tutorial->nextStep();
    tutorial->nextStep();
    step(1.0f);
    escape();
    ASSERT_EQ(huntIn(Harness::runningScene()), hunt) << "the last hint waits for its egg";
    // The front egg is the one the lesson waits for. Its tap sets the tutorial step to 0, which
    // ends the lesson and frees both the clock and the Escape key.
    const engine::Rect egg = hunt->eggs().front().touchRect;
    input().tap(hunt->convertToWorldSpace(engine::Vec2(egg.getMidX(), egg.getMidY())));
    step(1.0f);
    ASSERT_EQ(tutorial->step, 0);

    // The clock was held until the lesson's egg was tapped, so the 30 seconds are counted from
    // there, and 31 more run them out.
    step(31.0f);
    ASSERT_NE(named("outOfTime"), nullptr);
    // One key press closes the first popup and opens the next. The second press then meets a popup
    // without a close button and must change nothing.
    escape();
    EXPECT_EQ(named("outOfTime"), nullptr) << "Escape closes the popup as its close button does";
    ASSERT_NE(named("retryOrLeave"), nullptr) << "and its close leads on to Retry or Leave";
    escape();
    EXPECT_NE(named("retryOrLeave"), nullptr) << "a popup without a close button stays";
    ASSERT_NE(huntIn(Harness::runningScene()), nullptr) << "the hunt stays under its popup";

    tapOn(Harness::findByName(named("retryOrLeave"), "retry"));
    step(1.0f);
    // The hunt is looked up again after Retry and the earlier pointer is not reused, so the test
    // does not depend on the retry keeping the same layer.
    huntIn(Harness::runningScene())->showQuitPrompt();
    step(0.5f);
    ASSERT_NE(named("quitPrompt"), nullptr);
    escape();
    EXPECT_EQ(named("quitPrompt"), nullptr) << "Escape answers the prompt with Resume";
    ASSERT_NE(huntIn(Harness::runningScene()), nullptr);
    // The same key that resumed the hunt a moment ago now leaves it, because nothing is open over
    // it any more.
    escape();
    EXPECT_EQ(Harness::runningScene(), below) << "with no popup open, Escape leaves";
}

// Follows the first lesson from its opening hint to its egg, and reads the clock on both sides of
// the tap to show that the tap is what starts it.
TEST_F(SeasonalSceneTest, TheFirstHuntTeachesWithSpotZeroAndOnlyItsTapStartsTheClock) {
    switchOn({"EASTER_23"});
    Harness::runScene(EggHuntLayer::createScene(engine::Vec2(900, 700), engine::Vec2(700, 700)));
    EggHuntLayer* hunt = huntIn(Harness::runningScene());
    ASSERT_NE(hunt, nullptr);
    ASSERT_FALSE(hunt->eggs().empty());
    // The lesson uses the first egg in the list, so that egg has to lie at spot 0.
    EXPECT_EQ(hunt->eggs().front().spot, 0);
    step(4.5f);
    ASSERT_NE(named("eggHuntBanner"), nullptr);
    TutorialSystem* tutorial = TutorialSystem::getInstance();
    EXPECT_EQ(tutorial->step, EggHuntLayer::kFirstLessonStep);
    // Two steps on, the lesson stands at the hint that asks for the egg. The clock is checked
    // there because it is the last moment at which it must still be held.
    tutorial->nextStep();
    tutorial->nextStep();
    ASSERT_EQ(tutorial->step, EggHuntLayer::kEggLessonStep);
    // Three seconds pass with the hint up. A running clock would show about 27 seconds, so the
    // full 30.00 proves that it is held.
    step(3.0f);
    EXPECT_EQ(hunt->session().secondsText(), "30.00") << "the lesson holds the clock";
    const engine::Rect egg = hunt->eggs().front().touchRect;
    input().tap(hunt->convertToWorldSpace(engine::Vec2(egg.getMidX(), egg.getMidY())));
    step(1.0f);
    EXPECT_EQ(tutorial->step, 0);
    // The end of the lesson stores the same key that other tests set by hand to skip it, so a
    // later hunt starts without hints.
    EXPECT_TRUE(profile->getBool(EggHuntLayer::kTutorialSeenKey, false));
    EXPECT_LT(hunt->session().timeLeft(), 30.0f);
}

TEST_F(SeasonalSceneTest, AGivenStarMovesBothCountsAndNoStarLeftChangesNothing) {
    SocialPlayerInfo oats;
    // The name carries colour markup on purpose. If the label took it as markup, the tag would
    // vanish from its text, so finding the tag there shows that a player's name cannot style the
    // label.
    oats.username = "Oats [color:0xFF0000]red[/color]";
    oats.stars = 4;
    Harness::runScene(EggHuntLayer::createVisitScene(oats));
    step(0.5f);
    auto* visit = dynamic_cast<EggHuntLayer*>(named("easterVisit"));
    ASSERT_NE(visit, nullptr);
    auto* name = dynamic_cast<AdvLabel*>(named("friendName"));
    ASSERT_NE(name, nullptr);
    EXPECT_NE(name->getString().find("[color"), std::string::npos) << "a name is shown as written";
    SocialLocalManager* friends = SocialLocalManager::getInstance();
    // With one star left, the first tap has a star to give and the second has none, so a single
    // visit covers both cases.
    friends->setStarsLeftToday(1);
    // The count is read before the tap and compared by its change, so the test does not rely on
    // what the friend starts with.
    const int32_t before = friends->getNPCStars(EggHuntLayer::kEasterFriendId);
    tapOn(visit->getGiveStarButton());
    step(3.0f);
    EXPECT_EQ(friends->getNPCStars(EggHuntLayer::kEasterFriendId), before + 1);
    EXPECT_EQ(friends->getStarsLeftToday(), 0);
    EXPECT_EQ(visit->getStarCountLabel()->getString(), std::to_string(before + 1));
    // The button's label shows the stars left out of five, so giving the last one leaves 0/5.
    EXPECT_EQ(visit->getGiveStarLabel()->getString(), "0/5");
    // With nothing left to give, the tap must neither raise the friend's count nor take the daily
    // count below zero.
    tapOn(visit->getGiveStarButton());
    step(3.0f);
    EXPECT_EQ(friends->getNPCStars(EggHuntLayer::kEasterFriendId), before + 1) << "no stars left today";
    EXPECT_EQ(friends->getStarsLeftToday(), 0);
}

TEST_F(SeasonalSceneTest, TheMapClaimsAWonNightOnceAndUnlocksAMissedOneOnlyForTwoGems) {
    switchOn({"HALLOWEEN_23"});
    // The nights are updated before the map is opened, since opening it writes the states this
    // test needs over the result.
    nights().updateHalloweenNights();
    profile->setGems(1);
    // The list shows the states in use: 2 is a won night with its reward unclaimed, 1 is open, 4
    // is missed and 0 is locked. Claiming turns 2 into 3, and unlocking turns 4 into 1.
    HalloweenPopup* map = openHalloweenMap({2, 1, 1, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    ASSERT_NE(map, nullptr);
    const auto& nodes = map->getNodes();
    ASSERT_EQ(nodes.size(), 14u);
    EXPECT_TRUE(nodes[1]->getButton()->isVisible()) << "the lowest open night is entered";
    // Night 2 is open as well, but the button belongs to the lowest open night only, which is
    // night 1.
    EXPECT_FALSE(nodes[2]->getButton()->isVisible());
    // The label shows the funds divided by 100, so a reward of 5000 reads x50.
    EXPECT_EQ(nodes[0]->getAmountLabel()->getString(), "x50") << "5000 in funds";

    const uint32_t funds = profile->getFunds();
    // The second call finds the night already at state 3 and must pay nothing, so the funds rise
    // by 5000 and not by 10000.
    map->onNodeAction(0, false);
    map->onNodeAction(0, false);
    step(0.5f);
    EXPECT_EQ(profile->getHalloween23NightStatus()[0], 3);
    EXPECT_EQ(profile->getFunds(), funds + 5000) << "claimed once";
    EXPECT_FALSE(nodes[0]->getButton()->isVisible());

    // The unlock costs two gems. With one, the call returns false and leaves both the night's
    // state and the gem as they were.
    EXPECT_FALSE(map->unlockNight(3));
    EXPECT_EQ(profile->getHalloween23NightStatus()[3], 4);
    EXPECT_EQ(profile->getGems(), 1);
    profile->setGems(2);
    ASSERT_TRUE(nodes[3]->getButton()->isVisible()) << "a missed night offers its unlock";
    ASSERT_NE(nodes[3]->getButton()->getCaption(), nullptr);
    EXPECT_NE(nodes[3]->getButton()->getCaption()->getString().find("2"), std::string::npos)
        << "the unlock shows its price: " << nodes[3]->getButton()->getCaption()->getString();
    // With exactly two gems the unlock goes through: the night goes from 4 to 1 and the gems from
    // 2 to 0.
    EXPECT_TRUE(map->unlockNight(3));
    EXPECT_EQ(profile->getHalloween23NightStatus()[3], 1);
    EXPECT_EQ(profile->getGems(), 0);
    // The map shows it at once: an open night above the lowest one has no button.
    EXPECT_FALSE(nodes[3]->getButton()->isVisible());
}

// Every night locked and every night claimed: the lock or the claimed mark in the picture's corner leaves the
// night's count readable, standing clear of it or drawn under it.
TEST_F(SeasonalSceneTest, ACornerMarkNeverCoversANightsCount) {
    switchOn({"HALLOWEEN_23"});
    nights().updateHalloweenNights();
    // State 0 is a locked night and 3 a claimed one, the two states whose pictures carry a corner
    // mark.
    for (const int state : {0, 3}) {
        SCOPED_TRACE(state);
        HalloweenPopup* map = openHalloweenMap(std::vector<int32_t>(14, state));
        ASSERT_NE(map, nullptr);
        int marked = 0;
        for (HalloweenNode* node : map->getNodes()) {
            AdvLabel* count = node->getAmountLabel();
            engine::Node* mark = node->getPicture()->getChildByName(state == 0 ? "lockIcon" : "claimedIcon");
            // Nights without a count or without a visible mark have nothing to cover and are
            // passed over.
            if (!count || count->getString().empty() || !mark || !mark->isVisible()) continue;
            // Counts the nights really compared, so that the test cannot pass by skipping them
            // all. At least 7 of the 14 must be reached in each state.
            ++marked;
            // Both boxes are given in their parent's space, so the comparison holds only while the
            // mark and the count hang under the same picture.
            if (!mark->getBoundingBox().intersectsRect(count->getBoundingBox())) continue;
            EXPECT_GT(count->getLocalZOrder(), mark->getLocalZOrder()) << count->getString() << " under its mark";
        }
        EXPECT_GE(marked, 7) << "most nights show the mark";
    }
}

// The map opens on the night the player is at (the one to enter): it and the nights before and after it stand
// whole with their buttons, clear of the screen's edges and the header. Every night's name, count and date reads
// at 4.5:1 on the picture it is written on, and the Shop button stands beside the store's glyph.
TEST_F(SeasonalSceneTest, TheMapOpensOnTheCurrentNightAndEveryNightsWordsReadOnTheirPictures) {
    switchOn({"HALLOWEEN_23"});
    nights().updateHalloweenNights();
    // The lowest open night is index 4, so the map should open there with nights 3 and 5 beside
    // it. The list also holds each state from 0 to 4, so the contrast checks below meet the
    // picture of every state.
    HalloweenPopup* map = openHalloweenMap({3, 3, 2, 2, 1, 1, 4, 4, 0, 0, 0, 0, 0, 0});
    ASSERT_NE(map, nullptr);
    const auto& nodes = map->getNodes();
    ASSERT_EQ(nodes.size(), 14u);

    const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
    const engine::Rect header = test_support::worldBox(named("titlePlate"));
    for (int night : {3, 4, 5}) {
        HalloweenNode* node = nodes[size_t(night)];
        // The extent is in the space of the node's parent, so the parent's transform brings it
        // into world space, where the screen and the header are measured.
        const engine::Rect room = node->getParent()->getNodeToWorldTransform().applyRect(node->extent());
        EXPECT_TRUE(test_support::holds(engine::Rect(0, 0, screen.width, screen.height), room)) << night;
        EXPECT_FALSE(test_support::overlaps(room, header)) << night << " under the header";
    }
    EXPECT_TRUE(test_support::shownOnScreen(nodes[4]->getButton())) << "Enter";
    // No night stands half off the screen's foot, its button or status box cut by the edge.
    for (HalloweenNode* node : nodes) {
        // Only a night that straddles the lower edge fails. One reaching from -20 to 180 is cut,
        // while one from -200 to -10 is wholly out of view and passes.
        const engine::Rect room = node->getParent()->getNodeToWorldTransform().applyRect(node->extent());
        EXPECT_FALSE(room.getMinY() < 0 && room.getMaxY() > 0) << node->getIndex() << " cut by the screen's foot";
    }

    for (HalloweenNode* node : nodes) {
        engine::Sprite* picture = node->getPicture();
        // The frame's name leads to the art itself, so the contrast is measured against the
        // colours really drawn behind the words.
        const std::string frame = picture->getSpriteFrame()->getName();
        for (const char* name : {"nightLabel", "amountLabel"}) {
            auto* label = dynamic_cast<AdvLabel*>(picture->getChildByName(name));
            ASSERT_NE(label, nullptr);
            if (label->getString().empty()) continue;
            engine::Color4B behind;
            // Reads the colour in just the part of the picture that the label covers, since
            // another part may be lighter or darker.
            ASSERT_TRUE(test_support::frameColourIn(frame, test_support::shareOf(picture, label), behind)) << frame;
            EXPECT_GE(CaptionContrast::ratio(label->getDisplayedColor(), engine::Color3B(behind.r, behind.g, behind.b)),
                      4.5f)
                << node->getIndex() << " " << name << " on " << frame;
        }
        auto* box = dynamic_cast<engine::Sprite*>(picture->getChildByName("statusBox"));
        AdvLabel* status = node->getStatusLabel();
        if (!box || !box->isVisible() || status->getString().empty()) continue;
        engine::Color4B behind;
        // Only the middle of the box is sampled, leaving out a tenth at each side and a fifth at
        // top and bottom, so its border does not weigh in the colour behind the text.
        ASSERT_TRUE(test_support::frameColourIn(box->getSpriteFrame()->getName(), engine::Rect(0.1f, 0.2f, 0.8f, 0.6f),
                                                behind));
        EXPECT_GE(CaptionContrast::ratio(status->getDisplayedColor(), engine::Color3B(behind.r, behind.g, behind.b)),
                  4.5f)
            << node->getIndex() << " " << status->getString();
    }

    engine::Node* glyph = named("shopIcon");
    ASSERT_NE(glyph, nullptr);
    EXPECT_FALSE(test_support::overlaps(test_support::worldBox(glyph), test_support::worldBox(named("shop"))));
}

TEST_F(SeasonalSceneTest, TheBatCoverCallsBackAtTwoSecondsAndLeavesAtThree) {
    int called = 0;
    // The extra reference keeps the overlay alive after it leaves the scene, so its parent can
    // still be asked for at the end.
    engine::RefPtr<BatOverlay> bats(BatOverlay::create(false, [&](engine::Ref*) { ++called; }));
    scene_->addChild(bats.get(), 1000);
    // Within a frame of each moment: the harness's actions start counting on their second frame.
    step(1.9f);
    EXPECT_EQ(called, 0);
    // The clock now stands at 2.2 seconds, just past the callback.
    step(0.3f);
    EXPECT_EQ(called, 1);
    // At 2.8 seconds the callback is over but the overlay must still be in the scene with its
    // bats.
    step(0.6f);
    EXPECT_EQ(bats->getParent(), scene_);
    EXPECT_GT(bats->getChildrenCount(), 1u) << "bats still flying";
    // At 3.3 seconds the overlay has removed itself, and the callback must not have run a second
    // time.
    step(0.5f);
    EXPECT_EQ(bats->getParent(), nullptr);
    EXPECT_EQ(called, 1);
}

TEST_F(SeasonalSceneTest, ABuilderCalledAgainKeepsOneButtonAndTheColumnTakesOnlyItsOwnListeners) {
    switchOn({"HALLOWEEN_23", "EASTER_23"});
    profile->setDay(8);
    profile->setEventStarted("HALLOWEEN_23_EVENT", true);
    profile->setEaster23EggHuntAvailable(true);
    int othersHeard = 0;
    engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
    // This listener hears the same event name as the column, so a column that removed listeners by
    // name on its way out would take this one along.
    engine::EventListener* other =
        events->addCustomEventListener(HalloweenPopup::kCheckEvent, [&](engine::EventCustom*) { ++othersHeard; });
    {
        // The block bounds the column's life: its own reference ends with the block, the scene's
        // with the removal, and the pool's with the drain that follows.
        engine::RefPtr<CounterEventButtonLayer> column(CounterEventButtonLayer::create());
        scene_->addChild(column.get());
        column->setColumnTop(engine::Vec2(1200, 700));
        // Each builder runs twice, yet the column must still count two buttons and not four.
        for (int i = 0; i < 2; ++i) {
            column->addHalloweenButton(false, false);
            column->addEasterEggHuntButton(false);
        }
        column->layoutButtons();
        EXPECT_EQ(column->getVisibleButtonCount(), 2);
        engine::Node* halloween = column->findButton("HALLOWEEN");
        engine::Node* egg = column->findButton("EASTER_EGG_HUNT");
        ASSERT_NE(halloween, nullptr);
        ASSERT_NE(egg, nullptr);
        const float eggY = egg->getPositionY();
        halloween->setVisible(false);
        // The layout is run again by hand after hiding the upper button, and the egg button then
        // moves up into the free place.
        column->layoutButtons();
        EXPECT_GT(egg->getPositionY(), eggY) << "a hidden button takes no room";
        column->removeFromParent();
    }
    engine::AutoreleasePool::current().drain();
    // Whatever was heard while the column lived is dropped, so the single dispatch below must give
    // exactly 1.
    othersHeard = 0;
    events->dispatchCustomEvent(HalloweenPopup::kCheckEvent);
    EXPECT_EQ(othersHeard, 1) << "another object's listener outlives the column";
    // The listener writes to a local counter of this test, so it has to go before the test
    // returns.
    events->removeEventListener(other);
}

}  // namespace
}  // namespace events_seasonal_test
