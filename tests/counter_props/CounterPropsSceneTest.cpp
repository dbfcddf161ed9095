// The counter props played by injected input on the day's counter of the counter_props profile: the delivery
// man's answer opens his box (the welcome letter with the tablet), the tablet opens once for two quick taps, a
// visitor's note opens and closes with its callback, and the vase's bloom goes to the customer.
#include <algorithm>
#include <string>

#include "app/CounterPropsProfile.h"
#include "counter/CounterSceneFixture.h"
#include "decor/CounterNotePaper.h"
#include "decor/CounterQuestTablet.h"
#include "decor/CounterVase.h"
#include "decor/SpecialDeliveryLayer.h"
#include "decor/SpecialNoteLayer.h"
#include "quests/TutorialSystem.h"

namespace counter_props_scene_test {
namespace {

// The day's counter, counting the tablet app's openings instead of pushing the app.
class TabletCountingCounter : public CounterLayer {
public:
    bool openTablet(const std::string& startPage) override {
        opened.push_back(startPage);
        return true;
    }
    std::vector<std::string> opened;
};

class CounterPropsScene : public counter_test::CounterSceneTest {
protected:
    static engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }
    template <class T>
    static T* popupOf(engine::Scene* scene) {
        for (engine::Node* child : scene->getChildren())
            if (auto* popup = dynamic_cast<T*>(child)) return popup;
        return nullptr;
    }
    static engine::Vec2 worldOf(engine::Node* node, engine::Vec2 local = engine::Vec2()) {
        return node->convertToWorldSpace(local);
    }
};

TEST_F(CounterPropsScene, TheDeliveryTheTabletTheNoteAndTheBloomByTouch) {
    seedCounterPropsProfile();
    profile->addRecentlyPurchasedUpgrade(24);
    TabletCountingCounter* counter = openCounter<TabletCountingCounter>();
    ASSERT_NE(counter, nullptr);
    engine::Scene* counterScene = running();
    ShopInteriorController* shop = counter->getShopInterior();

    // The delivery man comes first with his box; his answer opens it.
    AdvButton* thanks = nullptr;
    ASSERT_TRUE(stepUntil(
        [&] {
            thanks = shop->getDeliveryBoxSprite()->isVisible() ? buttonCaptioned(counterScene, "Thanks!") : nullptr;
            return thanks && shownOnScreen(thanks);
        },
        30.0f));
    input().tap(screenCentre(thanks));
    ASSERT_TRUE(stepUntil([&] { return running() != counterScene; }, 5.0f)) << "the welcome letter";
    ASSERT_NE(popupOf<SpecialDeliveryLayer>(running()), nullptr);
    input().pressKey(engine::EventKeyboard::KeyCode::KEY_ESCAPE);
    ASSERT_TRUE(stepUntil([&] { return running() == counterScene; }, 2.0f));
    advance(4.0f);
    EXPECT_EQ(profile->getString(PlayerProfile::kRecentlyPurchasedKey, ""), "");
    EXPECT_TRUE(profile->isDecorActivated(51));
    EXPECT_TRUE(profile->isDecorActivated(409));

    // The delivery man leaves; the tablet's stories lesson points at it.
    ASSERT_TRUE(stepUntil([&] { return shop->getCustomerQueue().empty(); }, 20.0f)) << "the delivery man leaves";

    EXPECT_EQ(TutorialSystem::getInstance()->step, 86);
    // Two quick taps on the tablet open its app once.
    CounterQuestTablet* tablet = shop->getMypadDevice();
    ASSERT_TRUE(tablet && tablet->isVisible());
    const engine::Vec2 onTablet = worldOf(tablet, engine::Vec2(0, -0.1f * tablet->getContentSize().height));
    input().tap(onTablet);
    step(0.1f);
    input().tap(onTablet);
    EXPECT_EQ(counter->opened.size(), 1u);
    // The app takes the lesson over from here.
    TutorialSystem* tutorial = TutorialSystem::getInstance();
    tutorial->clearOverlayNodes();
    tutorial->step = 0;
    tutorial->active = false;

    // A visitor's note: a tap opens it, a tap beside it closes it and the visit goes on.
    int noteClosed = 0;
    shop->placeCounterNote("SpecialNote", "Back at noon.", [&noteClosed] { ++noteClosed; });
    advance(1.0f);
    input().tap(screenCentre(shop->getCounterNote()));
    ASSERT_TRUE(stepUntil([&] { return running() != counterScene; }, 2.0f)) << "the opened note";
    ASSERT_NE(popupOf<SpecialNoteLayer>(running()), nullptr);
    advance(1.0f);
    input().tap(engine::Vec2(4, 4));
    ASSERT_TRUE(stepUntil([&] { return running() == counterScene; }, 2.0f));
    EXPECT_EQ(noteClosed, 1);

    // The bloom goes to the next customer once at the counter (taken as an ordinary guest).
    Character* guest = nullptr;
    ASSERT_TRUE(stepUntil(
        [&] {
            guest = shop->getCurrentCustomer();
            return guest && !guest->entering;
        },
        30.0f));
    guest->visit.isStoryVisit = false;
    const std::string name = shop->getCurrentCustomerName();
    const int32_t points = profile->getRelationshipPoints(name);
    auto* vase = dynamic_cast<CounterVase*>(shop->getFlowerVase());
    ASSERT_NE(vase, nullptr);
    ASSERT_EQ(vase->getStage(), CounterVase::kBloomStage);
    // On the vase's body, below the flower.
    input().tap(worldOf(vase, engine::Vec2(0, -0.3f * vase->getContentSize().height)));
    EXPECT_EQ(profile->getPlantState(CounterVase::kPlantName), 0u);
    EXPECT_EQ(profile->getRelationshipPoints(name), std::min(points + 10, 100));
}

}  // namespace
}  // namespace counter_props_scene_test
