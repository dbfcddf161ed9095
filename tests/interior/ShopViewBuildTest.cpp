// The shop view a fresh profile gets: what the build holds and gives back, where the counter stands on wide and
// 4:3 windows, the street picture of each story stage, the register print, the weather and the evening light.
#include <map>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "game/SheetHolds.h"
#include "interior/ShopViewFixture.h"

namespace shop_view_test {
namespace {

TEST_F(ShopView, AFreshShopHoldsItsSheetsWhileItLivesAndGivesEveryOneBack) {
    // Other holders may already have sheets in use, so the counts are compared with this snapshot
    // and not with zero.
    const std::map<std::string, int32_t> before = SheetHolds::getInstance()->counts();
    engine::RefPtr<ShopInteriorController> view = buildShop();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(SheetHolds::getInstance()->isLoaded("Interior Sprites"));
    EXPECT_TRUE(SheetHolds::getInstance()->isLoaded("Delivery Sprites"));
    EXPECT_NE(view->getCounter(), nullptr);
    EXPECT_NE(view->getTipJar(), nullptr) << "the default tip jar is in use on a new game";
    EXPECT_EQ(view->getCounterBoxes().size(), 5u);
    EXPECT_EQ(view->getAnchorPoint(), engine::Vec2(0, 1));
    const engine::Size size = view->getContentSize();
    // The view is 4:3 whatever the window's shape: a width of 1366 gives a height of 1024.5.
    EXPECT_NEAR(size.height, size.width * 768.0f / 1024.0f, 0.01f);

    // The order matters: the parent, the local pointer and the pool may each hold a reference, and
    // the shop gives its sheets back only once the last one is gone.
    view->removeFromParent();
    view = nullptr;
    engine::AutoreleasePool::current().drain();
    for (const auto& [sheet, users] : SheetHolds::getInstance()->counts()) {
        auto was = before.find(sheet);
        // A sheet missing from the snapshot had no users before, so it must be back at 0.
        EXPECT_EQ(users, was == before.end() ? 0 : was->second) << sheet;
    }
}

TEST_F(ShopView, TheCounterRisesOnWideWindowsOnly) {
    struct Case {
        float width;
        bool raised;
    };
    // With a height of 768, 1024 is exactly 4:3, and 1920 * 768 / 1080 is about 1365.3, a 16:9
    // window scaled to that height.
    for (const Case& c : {Case{1366, true}, Case{1024, false}, Case{1920 * 768.0f / 1080.0f, true}}) {
        engine::Director::getInstance()->setWinSize(engine::Size(c.width, 768));
        ShopInteriorController* view = buildShop();
        ASSERT_NE(view, nullptr);
        const engine::Sprite* counter = view->getCounter();
        const float W = view->getContentSize().width;
        const float H = view->getContentSize().height;
        const float ch = counter->getContentSize().height;
        if (c.raised) {
            // The view's top sits at the window's top: its visible band is W / ratio high, and the counter's
            // front edge lies on its lower edge.
            const float ratio = c.width / 768.0f;
            // The counter is moved through its anchor, so its foot lies at minus anchor times
            // height, and the front edge 0.424 of the height above that. For a view 1366 wide in a
            // 1366 x 768 window, H is 1024.5 and the visible band 768, so the edge must lie at
            // 256.5.
            const float edge = -counter->getAnchorPoint().y * ch + 0.424f * ch;
            EXPECT_NEAR(edge, H - W / ratio, 0.5f) << c.width;
        } else {
            EXPECT_EQ(counter->getAnchorPoint().y, 0.0f) << c.width;
        }
        view->removeFromParent();
    }
}

TEST_F(ShopView, StoryStagesShowTheirStreetAndUnknownStagesThePlainOneSaidOnce) {
    struct Case {
        int stage;
        const char* frame;
    };
    // Stage 17 is asked for twice on purpose: the count of one below shows that an unknown stage
    // is logged the first time only. Stage -1 gets a line of its own, so the memory is kept for
    // each stage.
    for (const Case& c : {Case{0, "backwall_bg"}, Case{3, "saucesayer_broke"}, Case{8, "bigdatapizza_dooropen"},
                          Case{9, "bigdatapizza_dooropen"}, Case{16, "zarena_post"}, Case{17, "backwall_bg"},
                          Case{-1, "backwall_bg"}, Case{17, "backwall_bg"}})
        EXPECT_EQ(ShopInteriorController::backgroundFrameForStage(c.stage), c.frame) << c.stage;
    EXPECT_EQ(log_.count("story stage 17"), 1u);
    EXPECT_EQ(log_.count("story stage -1"), 1u);

    ShopInteriorController* view = buildShop();
    ASSERT_NE(view, nullptr);
    // The table above is static; this checks that a live shop both remembers the stage and swaps
    // the picture of its street.
    view->setBackdropState(14);
    EXPECT_EQ(view->getStoryStage(), 14);
    EXPECT_EQ(view->getBackground()->getSpriteFrame(),
              engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite("zarena"));
}

TEST_F(ShopView, EveryRegisterPostsThePrintTheOrdinaryOneWithoutAnimation) {
    int prints = 0;
    auto* listener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        "REGISTER_PRINT", [&prints](engine::EventCustom*) { ++prints; });
    ShopInteriorController* view = buildShop();
    ASSERT_NE(view, nullptr);
    view->printRegisterReceipt();
    EXPECT_EQ(prints, 1);
    // The listener holds a reference to the local counter, so it has to be removed before the test
    // returns.
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
}

TEST_F(ShopView, TheRoomDarkensFromMiddayToClosing) {
    ShopInteriorController* view = buildShop();
    ASSERT_NE(view, nullptr);
    struct Case {
        float remaining;
        int dim;
    };
    // Nothing darkens in the first half of the day. After that the opacity grows evenly to 141: at
    // 0.25 remaining half of the way is done, 70.5, which is cut to 70.
    for (const Case& c : {Case{1.0f, 0}, Case{0.5f, 0}, Case{0.25f, 70}, Case{0.0f, 141}}) {
        view->setDaylight(c.remaining);
        EXPECT_EQ(int(view->getDimLayer()->getOpacity()), c.dim) << c.remaining;
    }
    EXPECT_EQ(int(ShopInteriorController::frostyOpacityFor(1.0f)), 255);
    EXPECT_EQ(int(ShopInteriorController::frostyOpacityFor(0.0f)), 127);
}

TEST_F(ShopView, RainStartsOnceFallsAndTintsTheRoom) {
    ShopInteriorController* view = buildShop();
    ASSERT_NE(view, nullptr);
    view->startRain();
    engine::Node* rain = view->getRainNode();
    ASSERT_NE(rain, nullptr);
    view->startRain();
    // The same node alone would not rule out a second set of drops added to it; the child count of
    // 40 does.
    EXPECT_EQ(view->getRainNode(), rain);
    EXPECT_EQ(rain->getChildrenCount(), 40u) << "twenty drops and their splashes, once";
    EXPECT_EQ(view->getBackground()->getColor(), engine::Color3B(204, 214, 224));

    // Every drop stays inside its band: it falls, lands and starts again above the window.
    const float h = rain->getContentSize().height;
    const float y0 = view->getRainDrops()[0]->getPositionY();
    stepFrames(3);
    const float y1 = view->getRainDrops()[0]->getPositionY();
    // A drop may start again within these three frames, so a higher y1 is accepted if it lies at
    // or above the window's top.
    EXPECT_TRUE(y1 < y0 || y1 >= h) << y0 << " -> " << y1;
    stepFrames(200);
    for (const engine::Sprite* drop : view->getRainDrops()) {
        // The slack below zero is what a drop crossing h in 0.6 seconds covers in a 90th of a
        // second: with h at 540 that is 10. A restart may lie up to a tenth of h above the top,
        // here 594.
        EXPECT_GE(drop->getPositionY(), -h / 0.6f / 90.0f);
        EXPECT_LE(drop->getPositionY(), 1.1f * h);
    }
}

TEST_F(ShopView, OfTwoLiveShopsTheOneLeftStillReloadsAlone) {
    engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
    int checks = 0;
    auto* listener = events->addCustomEventListener("BGM_CHECK", [&checks](engine::EventCustom*) { ++checks; });
    ShopInteriorController* first = buildShop();
    ShopInteriorController* second = buildShop();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    first->removeFromParent();
    // The drain lets the first shop really go before the event is sent; its pointer must not be
    // used after this.
    engine::AutoreleasePool::current().drain();

    events->dispatchCustomEvent("INTERIOR_RELOAD");
    // Two checks would mean the first shop still listens, and none that its going took the second
    // shop's listener along.
    EXPECT_EQ(checks, 1) << "one reload, by the shop still on screen";
    EXPECT_FALSE(second->getPlacedDecor().empty());
    events->removeEventListener(listener);
}

}  // namespace
}  // namespace shop_view_test
