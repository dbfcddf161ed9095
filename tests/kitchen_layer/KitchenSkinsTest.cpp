// Equipment skins the kitchen puts on when the night menu equips them, the kitchen floor, and the sheets the
// kitchen holds: every count is back where it was once the kitchen is gone, and a second kitchen keeps hearing
// "RELOAD_KITCHEN" after the first one went.
#include "KitchenLayoutFixture.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "game/SheetHolds.h"

namespace kitchen_layout_test {
namespace {

constexpr int kGoldenDoughTub = 432;
constexpr int kOakDoughTub = 433;
constexpr int kGoldenCutter = 434;

// The tests read frames straight after this call without stepping time, so a skin change has to be
// finished when the dispatch returns.
void post(const char* event) { engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event); }

// Yields an empty string for a null sprite or one without a frame, so a missing part fails a name
// comparison instead of crashing the test.
std::string frameOf(engine::Sprite* sprite) {
    return sprite && sprite->getSpriteFrame() ? sprite->getSpriteFrame()->getName() : std::string();
}

// The golden cutter goes on first. If id 0 put a default skin back, the frame would change and
// show it; starting from the default look would hide that.
TEST_F(KitchenLayoutTest, ANothingEquippedIdLeavesTheEquipmentAsItIs) {
    KitchenLayer* kitchen = build();
    ASSERT_NE(kitchen, nullptr);
    profile->setCurrentCutter(kGoldenCutter, WriteMode::Active);
    post("CUTTER_CHANGED");
    auto* cutter = View::partAs<engine::Sprite>(kitchen, "cutter");
    ASSERT_EQ(frameOf(cutter), "sprites/cutter_gold");
    profile->setCurrentCutter(0, WriteMode::Active);
    post("CUTTER_CHANGED");
    EXPECT_EQ(frameOf(cutter), "sprites/cutter_gold");
    EXPECT_EQ(frameOf(View::partAs<engine::Sprite>(kitchen, "cutterBlade")), "sprites/cutter_gold_laser");
}

TEST_F(KitchenLayoutTest, AnIdleBoxOnTheBoxingTableTakesTheNewlyEquippedPizzaBox) {
    constexpr int kCheckeredBox = 1;
    KitchenLayer* kitchen = build();
    ASSERT_NE(kitchen, nullptr);
    kitchen->setCurrentOrder({ZuzuzOrder()}, false, true, true);  // the first box drops onto the table
    // Two seconds give the box time to land and become idle before its skin changes.
    engine::testing::Harness::step(2.0f);
    auto* box = View::partAs<engine::Sprite>(kitchen, "zuzuzBox");
    ASSERT_NE(box, nullptr);
    // Kept only for the failure message, to show which frame the box had before the event.
    const std::string before = frameOf(box);
    profile->setCurrentZuzuzBox(kCheckeredBox, WriteMode::Active);
    post("PIZZABOX_TEXTURE_CHANGED");
    EXPECT_EQ(frameOf(box), "box_checkered/Box_close_01") << "was " << before;
}

TEST_F(KitchenLayoutTest, GoldenThenOakDoughTubSwapsTheFrameAndDropsTheSparkle) {
    KitchenLayer* kitchen = build({0, 2, 3}, KitchenOptions().with(KitchenOptions::OnlyGivenToppings));
    ASSERT_NE(kitchen, nullptr);
    auto* tub = View::partAs<engine::Sprite>(kitchen, "doughContainer");
    ASSERT_NE(tub, nullptr);
    // The tub's shape (a two-sauce one, or the basic one) stays whatever its skin.
    const bool basicTub = frameOf(tub).find("_basic") != std::string::npos;
    // Taken once, before any skin is put on, and reused for both expectations. A basic tub must
    // read "sprites/doughcontainer_gold_basic" and then "sprites/doughcontainer_wood_basic".
    const std::string basic = basicTub ? "_basic" : "";
    profile->setCurrentDoughBin(kGoldenDoughTub, WriteMode::Active);
    post("DOUGHCONTAINER_CHANGED");
    EXPECT_EQ(frameOf(tub), "sprites/doughcontainer_gold" + basic);
    engine::testing::Harness::step(1.1f);  // the sparkle comes after a short random wait
    // Noted before the oak tub goes on, since the switch has to remove the child named "effect".
    const bool sparkled = tub->getChildByName("effect") != nullptr;
    profile->setCurrentDoughBin(kOakDoughTub, WriteMode::Active);
    post("DOUGHCONTAINER_CHANGED");
    EXPECT_EQ(frameOf(tub), "sprites/doughcontainer_wood" + basic);
    EXPECT_EQ(tub->getChildByName("effect"), nullptr);
    // Comes last so that the frame checks have already run. If no sparkle ever appeared, the null
    // check above says nothing about removal, and the test reports itself skipped rather than
    // passed.
    if (!sparkled) GTEST_SKIP() << "no sparkle particle file to show";
}

TEST_F(KitchenLayoutTest, TheSparkleWaitingForAGoldenTubIsCalledOffBySwitchingAway) {
    KitchenLayer* kitchen = build();
    ASSERT_NE(kitchen, nullptr);
    profile->setCurrentDoughBin(kGoldenDoughTub, WriteMode::Active);
    post("DOUGHCONTAINER_CHANGED");
    // No time passes between the two events, so the golden tub's sparkle is still waiting when oak
    // replaces it. The 1.1 s step afterwards covers that wait, and a sparkle that was not called
    // off would show up as "effect".
    profile->setCurrentDoughBin(kOakDoughTub, WriteMode::Active);
    post("DOUGHCONTAINER_CHANGED");
    engine::testing::Harness::step(1.1f);
    EXPECT_EQ(View::part(kitchen, "doughContainer")->getChildByName("effect"), nullptr);
}

TEST_F(KitchenLayoutTest, AFloorWithoutANameShowsPinkCheckers) {
    KitchenLayer* kitchen = build();
    ASSERT_NE(kitchen, nullptr);
    profile->setCurrentFloor(987654, WriteMode::Active);  // no such floor: no name
    post("FLOOR_TEXTURE_CHANGED");
    engine::Node* floor = View::part(kitchen, "kitchenFloor");
    ASSERT_NE(floor, nullptr);
    // With no tiles the loop below would check nothing and back() would be undefined, so an empty
    // floor has to end the test here.
    ASSERT_GT(floor->getChildrenCount(), 0u);
    engine::Texture2D* pink = engine::TextureCache::getInstance()->addImage("floor_pinkcheckers_tile.ccz");
    ASSERT_NE(pink, nullptr);
    for (engine::Node* tile : floor->getChildren()) EXPECT_EQ(static_cast<engine::Sprite*>(tile)->getTexture(), pink);
    // The tiles reach across the whole kitchen and one window to its left.
    const engine::Rect last = floor->getChildren().back()->getBoundingBox();
    // The right edge is measured in the floor's own coordinates and may fall short of the
    // kitchen's width by half a window. With a window 1000 wide and a kitchen 1500 wide, the last
    // tile must end at 1000 or beyond.
    EXPECT_GE(last.getMaxX() + 0.5f * engine::Director::getInstance()->getVisibleSize().width,
              kitchen->getContentSize().width);
}

TEST_F(KitchenLayoutTest, EverySheetCountIsBackOnceTheKitchenIsGone) {
    ownUpgrade("ZuzuzWarmer");
    profile->setChapter4Progress(3);
    // Taken after the upgrade and chapter progress are set but before build(), so the difference
    // at the end comes from the kitchen alone.
    const std::map<std::string, int> before = heldSheets();
    {
        KitchenLayer* kitchen = build();
        ASSERT_NE(kitchen, nullptr);
        EXPECT_TRUE(SheetHolds::getInstance()->isLoaded("Kitchen Sprites"));
        const std::string oven = View::partAs<engine::Sprite>(kitchen, "ovenBody")->getSpriteFrame()->getName();
        // The sheet's name is the part of the frame name before the slash:
        // "box_checkered/Box_close_01" would give "box_checkered". A name without a slash is used
        // whole, because find() then returns npos.
        EXPECT_TRUE(SheetHolds::getInstance()->isLoaded(oven.substr(0, oven.find('/')))) << "the oven's own sheet";
        EXPECT_TRUE(SheetHolds::getInstance()->isLoaded("pizzabox_duvire"));
        EXPECT_TRUE(SheetHolds::getInstance()->isLoaded("Zuzuz Warmer Sprites"));
        // Changing the floor and reloading make the kitchen swap its sheets while it is alive. A
        // sheet taken twice but given back once would leave a count too high in the final
        // comparison.
        profile->setCurrentFloor(1, WriteMode::Active);
        post("FLOOR_TEXTURE_CHANGED");
        post("RELOAD_KITCHEN");
        kitchen->removeFromParent();
    }
    // Removal from the parent may not destroy the kitchen at once, so the counts are compared only
    // after these frames.
    engine::testing::Harness::stepFrames(2);  // the pool lets go of the kitchen
    EXPECT_EQ(heldSheets(), before);
}

// Both kitchens listen for the same event name, so the first one must take away only its own
// listener when it goes.
TEST_F(KitchenLayoutTest, TheSecondKitchenStillHearsReloadWhenTheFirstIsGone) {
    KitchenLayer* first = build();
    KitchenLayer* second = build();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    first->removeFromParent();
    engine::testing::Harness::stepFrames(2);
    // The oak tub is chosen only after the first kitchen has gone, so the second can show it only
    // by handling the reload that follows. No "DOUGHCONTAINER_CHANGED" is sent that could do it
    // instead.
    profile->setCurrentDoughBin(kOakDoughTub, WriteMode::Active);
    post("RELOAD_KITCHEN");
    // Searches for the name instead of comparing it whole, because the tub's frame may end in
    // "_basic".
    EXPECT_NE(frameOf(View::partAs<engine::Sprite>(second, "doughContainer")).find("sprites/doughcontainer_wood"),
              std::string::npos);
}

}  // namespace
}  // namespace kitchen_layout_test
