// The tablet played from a day-8 counter by injected input only: the counter's tablet button, the Quest icon, a
// claim that pays, back home, DuVire, Accept, and a tap outside the device that returns to the counter with
// the order taken; and the delivery app's lesson followed where its guide points, to its end.
#include <algorithm>
#include <string>
#include <vector>

#include "characters/Character.h"
#include "counter/CounterSceneFixture.h"
#include "engine/base/RefPtr.h"
#include "engine/testing/Harness.h"
#include "game/quests/DeliveryManager.h"
#include "game/dialogue/DialogueSystem.h"
#include "quests/TutorialOverlay.h"
#include "quests/TutorialSystem.h"
#include "game/quests/QuestManager.h"
#include "quests/DuvireViewItem.h"
#include "quests/MypadLayer.h"
#include "game/orders/OrderSpecParser.h"
#include "game/upgrades/PlayerUpgrades.h"
#include "support/PlayDriverDay.h"

namespace {

using engine::testing::Harness;

class TabletCounterPlay : public counter_test::CounterSceneTest {
protected:
    static MypadLayer* runningTablet() {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (!scene) return nullptr;
        for (engine::Node* child : scene->getChildren())
            if (auto* tablet = dynamic_cast<MypadLayer*>(child)) return tablet;
        return nullptr;
    }
    void tap(const engine::Node* node) {
        ASSERT_TRUE(node);
        input().tapNode(node);
        Harness::advance(0.4f);
    }
    // The guide's dimmed overlay that shows, if any, under `root`.
    static TutorialOverlay* guideIn(engine::Node* root) {
        if (!root) return nullptr;
        for (engine::Node* child : root->getChildren()) {
            if (auto* overlay = dynamic_cast<TutorialOverlay*>(child); overlay && overlay->isVisible()) return overlay;
            if (TutorialOverlay* found = guideIn(child)) return found;
        }
        return nullptr;
    }
    // A tap in the middle of the guide's cut-out, once the overlay takes touches through it.
    void tapThroughGuide() {
        TutorialOverlay* overlay = guideIn(Harness::runningScene());
        ASSERT_TRUE(overlay) << "the guide shows";
        Harness::advance(0.6f);
        const engine::Node* cut = overlay->getCutOut();
        input().tap(cut->getParent()->convertToWorldSpace(cut->getPosition()));
        Harness::advance(1.2f);
    }
    // A day-8 counter with one customer at it who has just been answered "Show me!" on the tablet visitor's
    // line: the answer's action runs.
    Character* answerTheTabletVisitor() {
        ownTheTablet();
        profile->activateUpgrade(WriteMode::Active, "MyPad");
        CounterLayer* counter = openCounter(8);
        if (!counter) return nullptr;
        holdArrivals(counter);
        stepFrames(2);
        const DialogueLine line = DialogueSystem::getInstance()->getLine("tablet_tasks_tip");
        EXPECT_FALSE(line.options.empty());
        if (line.options.empty()) return nullptr;
        EXPECT_EQ(line.options.front().target, "do:tap_mypad");
        Character* visitor = placeCustomer(counter, {});
        if (!visitor) return nullptr;
        stepUntil([&] { return counter->getShopInterior()->getCurrentCustomer() == visitor; }, 20.0f);
        visitor->chainAction(line.options.front().target);
        return visitor;
    }
};

// The tablet visitor's "Show me!" begins the quests lesson, and taps where the guide points lead through it: the
// tablet on the counter, its quests app, the log-in reward that opening the tablet reached. The visitor then
// goes, and no lesson is left running.
TEST_F(TabletCounterPlay, TheTabletVisitorLeadsThroughTheQuestsAppToAClaim) {
    const int gems = profile->getGems(), funds = profile->getFunds();
    // Held here, so that the visitor's leaving can be looked at once the counter has let her go.
    const engine::RefPtr<Character> visitor = answerTheTabletVisitor();
    ASSERT_TRUE(visitor);
    TutorialSystem* tutorial = TutorialSystem::getInstance();
    EXPECT_EQ(tutorial->step, 14) << "the lesson points at the tablet";
    tapThroughGuide();
    MypadLayer* tablet = runningTablet();
    ASSERT_TRUE(tablet) << "the tablet opens from the counter";
    EXPECT_EQ(tutorial->step, 15);
    tapThroughGuide();
    ASSERT_TRUE(tablet->getPage(MypadLayer::kQuests)->isVisible()) << "the quests app opens";
    EXPECT_EQ(tutorial->step, 16);
    tapThroughGuide();
    EXPECT_EQ(profile->getDailyQuestState(0), QuestManager::kClaimed) << "the log-in reward is claimed";
    EXPECT_GT(profile->getGems() + profile->getFunds(), gems + funds);
    EXPECT_EQ(tutorial->step, 0);
    EXPECT_FALSE(tutorial->active) << "the lesson is over";
    EXPECT_EQ(guideIn(Harness::runningScene()), nullptr);

    const engine::Rect body = tablet->getDeviceBody()->getBoundingBox();
    input().tap(engine::Vec2(body.getMinX() / 2, body.getMinY() / 2));
    Harness::advance(2.0f);
    EXPECT_EQ(runningTablet(), nullptr);
    EXPECT_EQ(visitor->getParent(), nullptr) << "the visitor has gone on";
}

// With the log-in reward already taken today there is nothing to claim: the lesson ends on the quests page
// instead of dimming the tablet round a button that cannot be pressed.
TEST_F(TabletCounterPlay, WithNothingToClaimTheQuestsLessonEndsOnTheQuestsPage) {
    QuestManager* quests = QuestManager::getInstance();
    quests->rebuildQuestIndex();
    quests->clearDailyQuests();
    for (int slot = 0; slot < quests->getSlotCount(); ++slot) {
        quests->generateQuest(slot);
        profile->setDailyQuestState(slot, QuestManager::kClaimed);
    }
    ASSERT_TRUE(answerTheTabletVisitor());
    TutorialSystem* tutorial = TutorialSystem::getInstance();
    tapThroughGuide();
    MypadLayer* tablet = runningTablet();
    ASSERT_TRUE(tablet);
    tapThroughGuide();
    EXPECT_TRUE(tablet->getPage(MypadLayer::kQuests)->isVisible());
    EXPECT_EQ(tutorial->step, 0);
    EXPECT_FALSE(tutorial->active);
    EXPECT_EQ(guideIn(Harness::runningScene()), nullptr) << "nothing dims the tablet";
}

TEST_F(TabletCounterPlay, QuestClaimHomeDuVireAcceptAndOut) {
    ownTheTablet();
    profile->setChapter2Progress(1);
    profile->setDuvireUnlocked();
    profile->setDuvireHasSeenTutorial();
    profile->activateUpgrade(WriteMode::Active, "ZuzuzWarmer");
    QuestManager* quests = QuestManager::getInstance();
    quests->rebuildQuestIndex();
    quests->clearDailyQuests();
    for (int slot = 0; slot < quests->getSlotCount(); ++slot) quests->generateQuest(slot);
    ASSERT_GT(profile->getDailyQuestTotalAmount(1), 0u);
    profile->setDailyQuestCurrentAmount(1, profile->getDailyQuestTotalAmount(1));
    const CostText reward = quests->getReward(1);

    CounterLayer* counter = openCounter(8);
    ASSERT_TRUE(counter);
    holdArrivals(counter);
    DeliveryManager* deliveries = DeliveryManager::getInstance();
    if (deliveries->getOrders().empty()) deliveries->generateOrders(600);
    ASSERT_FALSE(deliveries->getOrders().empty());
    stepFrames(2);

    tap(Harness::findByName(counter, "tabletButton"));
    MypadLayer* tablet = runningTablet();
    ASSERT_TRUE(tablet) << "the tablet button opens the tablet";

    tap(tablet->getIcon(MypadLayer::kQuests));
    ASSERT_TRUE(tablet->getPage(MypadLayer::kQuests)->isVisible());
    const int funds = profile->getFunds(), gems = profile->getGems();
    tap(tablet->getQuestRows().at(1)->getChildByName("claim"));
    if (reward.kind == CostText::kGems) {
        EXPECT_EQ(profile->getGems(), gems + reward.amount);
    } else {
        EXPECT_EQ(profile->getFunds(), funds + reward.amount);
    }
    EXPECT_EQ(profile->getDailyQuestState(1), QuestManager::kClaimed);

    tap(Harness::findByName(tablet->getPage(MypadLayer::kQuests), "home"));
    EXPECT_FALSE(tablet->getPage(MypadLayer::kQuests)->isVisible()) << "back on the home screen";

    tap(tablet->getIcon(MypadLayer::kDuVire));
    ASSERT_FALSE(tablet->getDuvireItems().empty());
    DuvireViewItem* first = tablet->getDuvireItems().front();
    const int id = first->getOrderId();
    tap(first->getAcceptButton());

    const engine::Rect body = tablet->getDeviceBody()->getBoundingBox();
    input().tap(engine::Vec2(body.getMinX() / 2, body.getMinY() / 2));
    Harness::advance(0.3f);
    EXPECT_EQ(runningTablet(), nullptr) << "a tap outside the device returns to the counter";
    EXPECT_EQ(deliveries->getOrders().at(size_t(id)).state, DeliveryOrder::kAccepted);
}

// The delivery app's lesson a courier begins, followed only where its guide points: the tablet on the counter,
// the app, Accept, the pick-up time under its cut-out, the kitchen's prepared pizza into the warmer and the
// warmer tapped where the hand shows, its popup read and closed, and the courier served with the boxes the
// counter made. The lesson ends there, seen.
TEST_F(TabletCounterPlay, TheDeliveryLessonIsFollowedWhereItsGuidePointsToItsEnd) {
    ownTheTablet();
    profile->activateUpgrade(WriteMode::Active, "MyPad");
    PlayerUpgrades(*CSVManager::getInstance(), *profile).buy(WriteMode::Active, "ZuzuzWarmer");
    profile->activateUpgrade(WriteMode::Active, "ZuzuzWarmer");
    profile->setChapter3Progress(3);
    ASSERT_TRUE(openCounter(49));
    TutorialSystem* lesson = TutorialSystem::getInstance();

    // The courier comes among the day's first visitors; "Show me how!" begins the lesson.
    using test_support::PlayDriverDay;
    PlayDriverDay hands(PlayDriverDay::Player::Story);
    hands.beginDay(PlayDriverDay::Play::Well);
    std::vector<int> steps{0};
    const auto noteStep = [&] {
        if (lesson->step != steps.back()) steps.push_back(lesson->step);
        return false;
    };
    const auto over = [&] { return noteStep() || (steps.size() > 1 && lesson->step == 0); };
    const bool ended = test_support::PlayDriver::dayLoop(hands.handlers({noteStep}), over, 900.0f);
    std::string seen;
    for (int step : steps) seen += std::to_string(step) + " ";
    ASSERT_TRUE(ended) << "the lesson waits at step " << lesson->step << " (steps " << seen << "); the screen shows "
                       << test_support::PlayDriver::screenOutline(4);
    EXPECT_NE(std::find(hands.visits.begin(), hands.visits.end(), "DuVire Intro"), hands.visits.end());
    EXPECT_GE(hands.guidedTaps, 5) << "the tablet, the app, Accept, the pick-up time and the warmer";
    EXPECT_TRUE(profile->isDuvireUnlocked());
    EXPECT_TRUE(profile->getBool("duvire_has_seen_tutorial", false)) << "the lesson is not offered again";
    EXPECT_EQ(runningTablet(), nullptr);
    hands.forget();
}

}  // namespace
