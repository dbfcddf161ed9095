// The topping bin: its stock bar, what an empty stock raises, its edit buttons, lids and heap animation, and
// the sheets it holds.
#include "core/PlayerProfile.h"
#include "kitchen_layer/KitchenPropsFixture.h"

#include <set>

#include "engine/scene/ClippingNode.h"
#include "engine/ui/Button.h"
#include "ui/AdvButton.h"
#include "game/ToppingStock.h"
#include "game/toppings/PlayerToppings.h"

namespace kitchen_props_test {

using ToppingContainerTest = KitchenPropsTest;
using kitchen_test::kCheese;
using kitchen_test::kOlive;
constexpr int kOnion = 7;  // counted in a stock, without the stock-only flag
using kitchen_test::kPepperoni;
using kitchen_test::kPesto;
using kitchen_test::kTomato;

// The bar has one colour for all its lit segments. In the cases below, one or two lit segments are
// red, four or five yellow, and six or more green.
const engine::Color3B kBarGreen(183, 238, 110);
const engine::Color3B kBarYellow(252, 220, 99);
const engine::Color3B kBarRed(235, 90, 79);

// Counts visible segments wherever they stand in the bar; the colour loop in the stock test relies
// on them filling up from index 0.
int litSegments(const ToppingContainer& container) {
    int lit = 0;
    for (const auto& segment : container.amountBars) lit += segment->isVisible() ? 1 : 0;
    return lit;
}

// The frame name the heap shows now, "" for none.
std::string heapShows(const ToppingContainer& container) {
    engine::SpriteFrame* frame = container.toppingSprite ? container.toppingSprite->getSpriteFrame() : nullptr;
    return frame ? frame->getName() : "";
}

// Each case stands at or just past a boundary. Olive at 96 is exactly one segment, while 97 / 96
// is a little over 1 and lights two; 289 / 96 is a little over 3 and lights four. For sauces, 600
// lights one and 601 lights two.
TEST_F(ToppingContainerTest, StockBarLightsOneSegmentPerTenthOfTheBin) {
    struct Case {
        int topping;
        int stock;
        int lit;
        engine::Color3B color;
    };
    // Toppings fill 960 units, sauces 6000: a segment is 96 or 600, rounded up.
    const Case cases[] = {
        {kOlive, 96, 1, kBarRed},    {kOlive, 97, 2, kBarRed},      {kOlive, 289, 4, kBarYellow},
        {kOlive, 481, 6, kBarGreen}, {kOlive, 960, 10, kBarGreen},  {kTomato, 600, 1, kBarRed},
        {kTomato, 601, 2, kBarRed},  {kPesto, 3000, 5, kBarYellow}, {kPesto, 6000, 10, kBarGreen},
    };
    for (const Case& c : cases) {
        PlayerToppings(*manager, *PlayerProfile::getInstance()).unlock(c.topping);
        // The stock is set before the bin is made, and the test never asks for a refresh, so the
        // bar has to be right as soon as bin() returns.
        ToppingStock::getInstance()->setAmount(*PlayerProfile::getInstance(), c.topping, c.stock);
        ToppingContainer* container = bin(c.topping);
        ASSERT_NE(container, nullptr);
        ASSERT_EQ(container->amountBars.size(), 10u);
        EXPECT_EQ(litSegments(*container), c.lit) << c.topping << " with " << c.stock;
        for (int i = 0; i < c.lit; ++i) EXPECT_EQ(container->amountBars[i]->getColor(), c.color) << c.stock;
        EXPECT_TRUE(container->isContentShown());
        container->removeFromParent();
    }
    // Read once after the loop: no case, not even the lowest stock, may have raised an action.
    EXPECT_EQ(takeActions(), "");
}

// Tells two kinds of topping at zero stock apart: onion hides its bar quietly, while garlic keeps
// the empty bar and raises "ranout" with its topping id, 18.
TEST_F(ToppingContainerTest, EmptyStockHidesTheBarOrReportsTheToppingRanOut) {
    // An unlocked topping without the stock-only flag just loses its bar.
    PlayerToppings(*manager, *PlayerProfile::getInstance()).unlock(kOnion);
    ToppingStock::getInstance()->setAmount(*PlayerProfile::getInstance(), kOnion, 0);
    ToppingContainer* onion = bin(kOnion);
    EXPECT_EQ(litSegments(*onion), 0);
    EXPECT_FALSE(onion->isContentShown());
    EXPECT_EQ(takeActions(), "");

    // The stock-only garlic keeps its empty bar, shuts its lid and says so at every refresh.
    PlayerToppings(*manager, *PlayerProfile::getInstance()).unlock(kGarlic);
    ToppingStock::getInstance()->setAmount(*PlayerProfile::getInstance(), kGarlic, 0);
    ToppingContainer* garlic = bin(kGarlic);
    // The report already comes while the bin is being made. Taking it here empties the record, so
    // the second "ranout:18" below can only come from refreshAmount().
    EXPECT_EQ(takeActions(), "ranout:18");
    // The lid has to be open beforehand, or the closed lid after the refresh would prove nothing.
    garlic->openContainer();
    ASSERT_TRUE(garlic->lidOpen);
    garlic->refreshAmount();
    EXPECT_FALSE(garlic->lidOpen);
    EXPECT_EQ(litSegments(*garlic), 0);
    EXPECT_TRUE(garlic->isContentShown()) << "the empty bar stays";
    EXPECT_EQ(takeActions(), "ranout:18");

    // A bin without a stock bar never reports.
    bin(kGarlic, false)->refreshAmount();
    EXPECT_EQ(takeActions(), "");
}

// The add button belongs to the empty bin only. Remove needs both canRemove and a removable
// topping: cheese and tomato don't offer it even when canRemove is true, while pepperoni and pesto
// do.
TEST_F(ToppingContainerTest, EditModeOffersAddOnEmptyBinsAndRemoveOnRemovableOnes) {
    struct Case {
        int topping;
        bool canRemove;
        bool add;
        bool remove;
    };
    const Case cases[] = {
        {ToppingContainer::kEmptyBin, true, true, false},
        {kPepperoni, true, false, true},
        {kPepperoni, false, false, false},
        {kCheese, true, false, false},
        {kTomato, true, false, false},
        {kPesto, true, false, true},
    };
    for (const Case& c : cases) {
        ToppingContainer* container = bin(c.topping, false);
        container->setEditMode(true, c.canRemove);
        EXPECT_EQ(container->addButton->isVisible(), c.add) << c.topping;
        EXPECT_EQ(container->removeButton->isVisible(), c.remove) << c.topping;
        // Edit mode is already on, so the call returns with the buttons as they were, although
        // canRemove is now the opposite. For pepperoni it would otherwise flip the remove button.
        // To apply another canRemove, edit mode has to be switched off first.
        container->setEditMode(true, !c.canRemove);  // the same state again changes nothing
        EXPECT_EQ(container->removeButton->isVisible(), c.remove) << c.topping;
        container->setEditMode(false, c.canRemove);
        EXPECT_FALSE(container->addButton->isVisible());
        EXPECT_FALSE(container->removeButton->isVisible());
        container->removeFromParent();
    }

    ToppingContainer* empty = bin(ToppingContainer::kEmptyBin, false);
    // The tap below goes through the input at the button's place on screen, so the bin is moved
    // clear of the corner first. The remove button is clicked directly and needs no such care.
    empty->setPosition(300, 200);
    empty->setEditMode(true, true);
    EXPECT_TRUE(input().tapNode(empty->addButton));
    // Both actions carry the bin's current topping id: 30 for an empty bin, 3 for pepperoni.
    EXPECT_EQ(takeActions(), "add:30");
    ToppingContainer* pepperoni = bin(kPepperoni, false);
    pepperoni->setEditMode(true, true);
    pepperoni->removeButton->performClick();
    EXPECT_EQ(takeActions(), "remove:3");
}

TEST_F(ToppingContainerTest, EmptyBinsNeverHitAndFilledOnesHitInsideTheirBox) {
    ToppingContainer* empty = bin(ToppingContainer::kEmptyBin, false);
    ToppingContainer* olive = bin(kOlive, false);
    // Both bins lie on the same spot, so the different answers at (200, 200) come from the topping
    // and not from the place.
    empty->setPosition(200, 200);
    olive->setPosition(200, 200);
    EXPECT_FALSE(empty->hitTest(engine::Vec2(200, 200)));
    EXPECT_TRUE(olive->hitTest(engine::Vec2(200, 200)));
    EXPECT_FALSE(olive->hitTest(engine::Vec2(200 + olive->getContentSize().width, 200)));
    // The box is cached until the bin moves to another cell.
    olive->setPosition(600, 200);
    EXPECT_TRUE(olive->hitTest(engine::Vec2(200, 200)));
    // Setting the grid position is what drops the cached box; setPosition() alone leaves hits at
    // the old place. Code that moves a bin therefore sets the new position first and the grid
    // position after it, as here, so that the box is measured at x 600.
    olive->setGridPosition(2, 1);
    EXPECT_FALSE(olive->hitTest(engine::Vec2(200, 200)));
    EXPECT_TRUE(olive->hitTest(engine::Vec2(600, 200)));
}

// Follows the lids and the heap along one timeline. The steps add up, so changing one shifts every
// later check.
TEST_F(ToppingContainerTest, LidsSlideOpenBeforeTheHeapLifts) {
    const std::string heap = "Topping Containers/topping_pe";
    ToppingContainer* pepperoni = bin(kPepperoni, false);
    const float width = pepperoni->getContentSize().width;
    pepperoni->showLid();
    pepperoni->showLid();
    ASSERT_EQ(pepperoni->lids.size(), 2u) << "a second call makes no second pair";
    EXPECT_EQ(pepperoni->lidClip->getChildrenCount(), 2u);
    // Closed, the two lids meet at the middle of the bin; opening takes the first to 0 and the
    // second to the full width.
    EXPECT_EQ(pepperoni->lids[0]->getPosition().x, 0.5f * width);

    pepperoni->openContainer();
    // Opening is checked at 0.3 s, with the lids still on their way and the heap on frame 01, at
    // 0.45 s, with the lids fully apart and the heap on 02, and at 0.7 s, with the heap on 03.
    step(0.3f);
    EXPECT_EQ(heapShows(*pepperoni), heap + "01") << "the heap waits for the lids";
    step(0.15f);
    EXPECT_EQ(heapShows(*pepperoni), heap + "02");
    EXPECT_FLOAT_EQ(pepperoni->lids[0]->getPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(pepperoni->lids[1]->getPosition().x, width);
    step(0.25f);
    EXPECT_EQ(heapShows(*pepperoni), heap + "03");

    // Closing: the heap sinks at once, the lids follow after 0.2 s and take 0.4 s.
    pepperoni->closeContainer();
    // Closing is checked at 0.02 s and 0.17 s, both before the lids start at 0.2 s, then at 0.22
    // s, when the heap is back on 01, and at 0.67 s, past the 0.6 s at which the lids meet.
    step(0.02f);
    EXPECT_EQ(heapShows(*pepperoni), heap + "02");
    step(0.15f);
    EXPECT_FLOAT_EQ(pepperoni->lids[0]->getPosition().x, 0.0f) << "the lids have not started yet";
    step(0.05f);
    EXPECT_EQ(heapShows(*pepperoni), heap + "01");
    step(0.45f);
    EXPECT_FLOAT_EQ(pepperoni->lids[0]->getPosition().x, 0.5f * width);

    // Without lids the heap lifts at once.
    ToppingContainer* olive = bin(kOlive, false);
    // showLid() was never called for this bin, so there is no slide to wait for and frame 02 is
    // due within 0.02 s.
    olive->openContainer();
    step(0.02f);
    EXPECT_EQ(heapShows(*olive), "Topping Containers/topping_ol02");
}

// The single lid travels from half the width to one and a half, twice as far as each lid of a
// pair, so twice the time keeps the same speed.
TEST_F(ToppingContainerTest, SauceBinsSlideTheirOneLidAwayInTwiceTheTime) {
    ToppingContainer* tomato = bin(kTomato, false);
    const float width = tomato->getContentSize().width;
    tomato->showLid();
    ASSERT_EQ(tomato->lids.size(), 1u);
    tomato->openContainer();
    // At 0.45 s a pair would already be fully open, but this lid must still be moving; at 0.85 s
    // in all it must have arrived.
    step(0.45f);
    EXPECT_LT(tomato->lids[0]->getPosition().x, 1.5f * width);
    step(0.4f);
    EXPECT_FLOAT_EQ(tomato->lids[0]->getPosition().x, 1.5f * width);
    // Shown again, the lid goes straight to where the last request left it.
    tomato->lidClip->setVisible(false);
    tomato->closeContainer();
    // No time is stepped after this call. The lid was last seen fully open, so standing at half
    // the width now means it jumped to the closed place without sliding.
    tomato->showLid();
    EXPECT_FLOAT_EQ(tomato->lids[0]->getPosition().x, 0.5f * width);
}

TEST_F(ToppingContainerTest, AMissingHeapFrameIsLeftOutOfTheLoop) {
    ToppingContainer* pepperoni = bin(kPepperoni, false);
    // The frame is taken away after the bin is made but before it opens, so the gap is already
    // there when the animation starts.
    engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName("Topping Containers/topping_pe05");
    pepperoni->openContainer();
    std::set<std::string> shown;
    // Runs about 3.3 s in steps of 1/90 s, short enough to see each frame the loop shows. The
    // sprite must have a frame at every step, so the gap may not appear as a blank heap either.
    for (int frame = 0; frame < 300; ++frame) {
        step(1.0f / 90);
        ASSERT_NE(pepperoni->toppingSprite->getSpriteFrame(), nullptr);
        shown.insert(heapShows(*pepperoni));
    }
    EXPECT_EQ(shown.count("Topping Containers/topping_pe05"), 0u);
    EXPECT_EQ(shown.count("Topping Containers/topping_pe06"), 1u) << "the loop goes on past the gap";
}

TEST_F(ToppingContainerTest, OnTheStackedCounterCheeseIsTheLongOneLidBin) {
    // Has to come before bin(): the upgrade decides the container frame, the heap frame and the
    // number of lids. After it is switched off, a second bin is made to show the ordinary look.
    profile->activateUpgrade(WriteMode::Active, "StackedCounter");
    ToppingContainer* cheese = bin(kCheese, false);
    EXPECT_EQ(cheese->getSpriteFrame()->getName(), "sprites/container_default_sauce");
    EXPECT_EQ(heapShows(*cheese), "Topping Containers/topping_long_ch01");
    cheese->showLid();
    ASSERT_EQ(cheese->lids.size(), 1u);
    // This lid carries exactly one child, the label sprite, whose frame ends in the topping's two
    // letters, as the heap's frame does.
    ASSERT_EQ(cheese->lids[0]->getChildrenCount(), 1u);
    EXPECT_EQ(static_cast<engine::Sprite*>(cheese->lids[0]->getChildren().front())->getSpriteFrame()->getName(),
              "lid_label_ch");

    profile->deactivateUpgrade("StackedCounter", WriteMode::Active);
    ToppingContainer* plain = bin(kCheese, false);
    EXPECT_EQ(plain->getSpriteFrame()->getName(), "sprites/container_default");
    EXPECT_EQ(heapShows(*plain), "Topping Containers/topping_ch01");
}

// An id that is no topping, such as 32, leaves the bin untouched, while 30 is a real request to
// empty it. Emptying sets toppingSprite to null, so code that reads the sprite has to check it
// first, as heapShows() does.
TEST_F(ToppingContainerTest, SetToppingIgnoresNonToppingsAndThirtyEmptiesTheBin) {
    ToppingContainer* container = bin(kPepperoni, false);
    container->setTopping(32);
    EXPECT_EQ(container->toppingId, kPepperoni);
    EXPECT_NE(container->toppingSprite, nullptr);
    container->setTopping(ToppingContainer::kEmptyBin);
    EXPECT_EQ(container->toppingId, ToppingContainer::kEmptyBin);
    EXPECT_EQ(container->toppingSprite, nullptr);
    EXPECT_FALSE(container->isContentShown());
}

TEST_F(ToppingContainerTest, EveryHeldSheetIsGivenBackWhenTheBinsGo) {
    // The pepperoni sheet is compared with this starting count. The cheese sheet is expected to
    // have no other user, so its counts are absolute: 1, then 0.
    const int before = users("Kitchen Topping pe");
    std::vector<ToppingContainer*> bins = {bin(kPepperoni), bin(kPepperoni, false), bin(kCheese)};
    // Each bin counts as a user of its own, with or without a stock bar, so two pepperoni bins add
    // 2.
    EXPECT_EQ(users("Kitchen Topping pe"), before + 2);
    EXPECT_EQ(users("Kitchen Topping ch"), 1);
    EXPECT_NE(frameNamed("Topping Containers/topping_pe09"), nullptr);
    step(0.05f);
    for (ToppingContainer* container : bins) container->removeFromParent();
    // Gives the removed bins time to be destroyed, since the sheets are given back only then.
    step(0.05f);
    EXPECT_EQ(users("Kitchen Topping pe"), before);
    EXPECT_EQ(users("Kitchen Topping ch"), 0);
    // The frames leave the cache together with the sheet's last user, so a frame looked up by name
    // can't be relied on once the bins are gone.
    EXPECT_EQ(frameNamed("Topping Containers/topping_pe09"), nullptr);
}

TEST_F(ToppingContainerTest, LockOverlayShadesTheBinAndShowsTheLock) {
    ToppingContainer* container = bin(kPepperoni, false);
    const size_t before = container->getChildrenCount();
    // Adds a single child, the shade, and hangs the lock picture on it, so removing the shade
    // takes the lock away too.
    container->showLockOverlay();
    ASSERT_EQ(container->getChildrenCount(), before + 1);
    engine::Node* shade = container->getChildren().back();
    // The shade lies on the bin's drawn body: inside the frame, below the room the picture leaves for the lid's
    // handle, and over most of the body.
    const engine::Rect box = shade->getBoundingBox();
    const engine::Size frame = container->getContentSize();
    EXPECT_GE(box.getMinX(), 0.0f);
    EXPECT_LE(box.getMaxX(), frame.width);
    EXPECT_GE(box.getMinY(), 0.0f);
    // For a frame 100 high, the shade must end at 80 or lower and, by the check below, still be
    // more than 70 high.
    EXPECT_LE(box.getMaxY(), frame.height - 20.0f);
    EXPECT_GT(box.size.width, 0.85f * frame.width);
    EXPECT_GT(box.size.height, 0.7f * frame.height);
    EXPECT_EQ(shade->getOpacity(), 128);
    ASSERT_EQ(shade->getChildrenCount(), 1u);
    EXPECT_EQ(static_cast<engine::Sprite*>(shade->getChildren().front())->getSpriteFrame()->getName(), "ui/unlock01");
}

}  // namespace kitchen_props_test
