// The tablet played from a day-8 counter by injected input only: the counter's tablet button, the Quest icon, a
// claim that pays, back home, DuVire, Accept, and a tap outside the device that returns to the counter with
// the order taken.
#include <string>

#include "counter/CounterSceneFixture.h"
#include "engine/testing/Harness.h"
#include "game/DeliveryManager.h"
#include "game/quests/QuestManager.h"
#include "quests/DuvireViewItem.h"
#include "quests/MypadLayer.h"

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
};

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

}  // namespace
