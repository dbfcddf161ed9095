// The seasonal scenes played by injected input: the counter's egg button through the hunt and back, the
// hunt's quiet ways out, the Easter garden's give-star button, the night map's claim and unlock, the bat
// swarm's timing, and the event column's order and listeners.
#include "counter/CounterEventButtonLayer.h"
#include "counter/CounterLayer.h"
#include "engine/events/EventDispatcher.h"
#include "engine/services/Director.h"
#include "events/BatOverlay.h"
#include "events/EggHuntLayer.h"
#include "events/HalloweenNode.h"
#include "events/HalloweenPopup.h"
#include "events_seasonal/SeasonalSceneFixture.h"
#include "game/social/SocialLocalManager.h"
#include "kitchen/KitchenHostScene.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/CounterEventButton.h"
#include "ui/CustomizedPopupLayer.h"

namespace events_seasonal_test {
namespace {

using engine::testing::Harness;

EggHuntLayer* huntIn(engine::Scene* scene) {
    return scene ? dynamic_cast<EggHuntLayer*>(Harness::findByName(scene, "eggHunt")) : nullptr;
}

// Taps each hidden egg of the hunt in turn, as the player finds them.
void tapEveryEgg(EggHuntLayer* hunt) {
    while (!hunt->eggs().empty()) {
        const engine::Rect rect = hunt->eggs().front().touchRect;
        const size_t before = hunt->eggs().size();
        engine::testing::Harness::input().tap(
            hunt->convertToWorldSpace(engine::Vec2(rect.getMidX(), rect.getMidY())));
        ASSERT_LT(hunt->eggs().size(), before) << "the egg took no tap";
    }
}

TEST_F(SeasonalSceneTest, TheCountersEggButtonLeadsThroughTheHuntAndBackWithTheDaysEggsCounted) {
    switchOn({"EASTER_23"});
    profile->setDay(8);
    profile->setEaster23EggHuntAvailable(true);
    profile->setBool(EggHuntLayer::kTutorialSeenKey, true, false);
    KitchenHostScene::giveStartingKit();
    Harness::runScene(CounterLayer::createScene(false, false));
    step(1.0f);
    auto* column = dynamic_cast<CounterEventButtonLayer*>(named("eventButtons"));
    ASSERT_NE(column, nullptr);
    engine::Node* eggButton = column->findButton("EASTER_EGG_HUNT");
    ASSERT_NE(eggButton, nullptr);
    ASSERT_TRUE(eggButton->getChildByTag(CounterEventButtonLayer::kBadgeTag)->isVisible()) << "not opened today";
    auto* count = dynamic_cast<AdvLabel*>(eggButton->getChildByName("countLabel"));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->getString(), "0/5");

    engine::Scene* counterScene = Harness::runningScene();
    tapOn(eggButton);
    step(0.5f);
    ASSERT_NE(named("eggHuntEntrancePopup"), nullptr);
    tapOn(Harness::findByName(named("eggHuntEntrancePopup"), "okay"));
    step(0.5f);
    EggHuntLayer* hunt = huntIn(Harness::runningScene());
    ASSERT_NE(hunt, nullptr);
    step(4.0f);  // the countdown
    ASSERT_FALSE(hunt->session().isPaused()) << "the clock runs after the countdown";
    const int eggs = static_cast<int>(hunt->eggs().size());
    ASSERT_EQ(eggs, 5);
    tapEveryEgg(hunt);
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
}  // namespace
}  // namespace events_seasonal_test
