// The night menu's small tools and callbacks: one tutorial hand per parent and its tap and slide, the mouse
// wheel's step and ends, the three heads-up action sets, conflicting decorations switched off (walls, floors
// and pizza boxes never in the profile), the buy rule of the previews (an owned item without a price, a gem
// shortfall with only its message), the news intro's overshooting ease and the Next Day button's pop-in.
#include <gtest/gtest.h>

#include <cmath>

#include "game/decor/DecorManager.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollView.h"
#include "night/NightMenuCategoryButtons.h"
#include "night/NightMenuRules.h"
#include "night/NightTutorialHand.h"
#include "night_shop/NightShopFixture.h"
#include "quests/TutorialSystem.h"
#include "ui/AdvButton.h"
#include "ui/InteriorPreviewLayer.h"

namespace {

using night_shop_test::FakeRow;
using night_test::Harness;
using Touch = engine::ui::Widget::TouchEventType;

// Exercises the night's helpers through their visible results: node positions after timed steps,
// the running scene after a button press, and the profile after a purchase. Most tests open a shop
// or a day's end, call the layer's handler with a touch or wheel event, step long enough for the
// animation and then read the state. The ease and wheel-step formulas are also checked directly,
// against worked values. Fake rows stand in for the list's items and record the look they were
// last given. Order matters throughout: rows must be in the night before a touch, and sizes or
// scales are read before the action that changes them.
class NightUtilities : public night_shop_test::NightShopTest {
protected:
    // Counts direct children only, by the name the hands share, so a hand of either kind is
    // included.
    static int handsOf(engine::Node* parent) {
        int count = 0;
        for (engine::Node* child : parent->getChildren()) count += child->getName() == NightLayer::TUTORIAL_FINGER_NAME;
        return count;
    }

    // A node of the running scene for a hand to live in; the hand needs no night around it.
    static engine::Node* handParent() {
        engine::Node* parent = engine::Node::create();
        Harness::runningScene()->addChild(parent);
        return parent;
    }

    // The toppings tab's list, made `inner` times as wide as its view and scrolled to its start.
    static engine::ui::ScrollView* toppingsListOf(float inner) {
        // With `inner` at 2 exactly one view width is hidden; with 1 nothing is, and the list
        // cannot scroll. Returns null when the tab's list is not found as a scroll view.
        auto* list = named<engine::ui::ScrollView>("panel_TOPPINGS");
        if (!list) return nullptr;
        const engine::Size view = list->getContentSize();
        list->setInnerContainerSize(engine::Size(inner * view.width, view.height));
        // Comes after the resize, because a percent is measured against the hidden width.
        list->jumpToPercentHorizontal(0);
        return list;
    }
};

// ---- the tutorial hand ---------------------------------------------------------------------------------------

TEST_F(NightUtilities, TwoCallsLeaveOneHandThatTapsAndFades) {
    engine::Node* parent = handParent();
    const engine::Vec2 target(300, 200);
    // This hand goes to another point without delay, so if the second call left it in place the
    // count below would be 2.
    NightTutorialHand::show(parent, engine::Vec2(10, 10), engine::Vec2(10, 10), 0.0f);
    // Start and end are the same point, which makes the hand tap in place instead of sliding.
    engine::Sprite* hand = NightTutorialHand::show(parent, target, target, 0.2f);
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(handsOf(parent), 1);
    EXPECT_EQ(hand->getGlobalZOrder(), 3.0f);
    EXPECT_EQ(hand->getOpacity(), 0) << "transparent until its first tap";

    // The hand's vertical travel is measured in this unit, so the checks hold for any sprite size.
    const float h = 0.4f * hand->getContentSize().height;
    // The leading 0.2 is the delay passed to show(). The sum is 1.27 seconds, at which point the
    // hand must be visible, tilted and close to the target.
    step(0.2f + 0.5f + 0.02f + 0.55f);  // the delays, the placing, the way down and a little of the rise
    EXPECT_GT(hand->getOpacity(), 200);
    EXPECT_NEAR(hand->getPositionY(), target.y, 0.15f * h);
    EXPECT_NEAR(hand->getRotation(), -11.0f, 0.5f);
    step(0.1f + 0.15f + 0.35f);  // the rest of the rise, the pause and the fade
    EXPECT_EQ(hand->getOpacity(), 0);
    // The hand comes to rest above the target by 0.2 of h, which is 0.08 of the sprite's height.
    EXPECT_NEAR(hand->getPositionY(), target.y + 0.2f * h, 1.0f);
    EXPECT_EQ(hand->getPositionX(), target.x);
}

TEST_F(NightUtilities, ASlideEndsAtItsEndPointAndTheTurnedHandIsAlsoAlone) {
    engine::Node* parent = handParent();
    const engine::Vec2 target(300, 200), end(300 + 96, 200);
    engine::Sprite* hand = NightTutorialHand::show(parent, target, end, 0.0f);
    ASSERT_NE(hand, nullptr);
    // The slide takes 0.4 seconds for each sprite width of distance: 96 points last 0.4 seconds
    // with a hand 96 wide and 0.8 with one 48 wide. The final 0.08 is slack.
    step(0.5f + 0.02f + 0.65f + 0.15f + 0.4f * 96 / hand->getContentSize().width + 0.08f);
    EXPECT_NEAR(hand->getPositionX(), end.x, 1.0f);

    engine::Sprite* side = NightTutorialHand::showSide(parent, target);
    ASSERT_NE(side, nullptr);
    // The side hand replaces the sliding one at once, before any frame, so `hand` must not be used
    // from here on.
    EXPECT_EQ(handsOf(parent), 1);
    step(0.55f);
    EXPECT_EQ(side->getRotation(), -80.0f);
}

// ---- the mouse wheel -----------------------------------------------------------------------------------------

TEST(NightWheel, TheWheelStepIsAFifthOfTheViewOverWhatIsHidden) {
    // For 500 over 1000 a fifth of the view is 100 and 500 is hidden, giving 20 percent. For 503
    // over 1003 the exact result would be 20.12, but the fraction is dropped. The last two rows
    // hide nothing, so the step must be 0 rather than a division by zero or a negative number.
    const struct {
        float view, inner, step;
    } cases[] = {{500, 1000, 20}, {503, 1003, 20}, {500, 3000, 4}, {500, 500, 0}, {500, 300, 0}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(NightMenuRules::wheelStepPercent(c.view, c.inner), c.step) << c.view << " over " << c.inner;
}

TEST_F(NightUtilities, TheWheelMovesTheListBetweenItsEndsAndAListThatFitsNever) {
    NightLayer* night = openShop(5, 0);
    night->resetMouseCursor();
    engine::ui::ScrollView* list = toppingsListOf(2);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(showing(list));
    const float width = list->getContentSize().width;
    // The inner width is twice the view, so the hidden part is one view and a notch comes to about
    // 20 percent.
    const float notch = NightMenuRules::wheelStepPercent(width, 2 * width);
    // Must exceed 10, or the notch from 90 percent further down would not reach the end and the
    // clamp would go untested.
    ASSERT_GT(notch, 10.0f);
    night->onMouseScroll(-1.0f);
    step(0.3f);
    EXPECT_EQ(list->getScrolledPercentHorizontal(), 0.0f) << "already at the start";
    night->onMouseScroll(1.0f);
    step(0.3f);
    EXPECT_NEAR(list->getScrolledPercentHorizontal(), notch, 0.01f);
    EXPECT_FALSE(list->isWheelScrollEnabled()) << "the list's own wheel is off, so a notch moves it once";
    night->onMouseScroll(-1.0f);
    step(0.3f);
    EXPECT_NEAR(list->getScrolledPercentHorizontal(), 0.0f, 0.01f);
    // From 90 a notch of about 20 would land near 110, so arriving at 100 shows the clamp.
    list->jumpToPercentHorizontal(90);
    night->onMouseScroll(1.0f);
    step(0.3f);
    EXPECT_NEAR(list->getScrolledPercentHorizontal(), 100.0f, 0.01f) << "never past the end";
    night->onMouseScroll(1.0f);
    step(0.3f);
    EXPECT_NEAR(list->getScrolledPercentHorizontal(), 100.0f, 0.01f);

    engine::ui::ScrollView* fits = toppingsListOf(1);
    // With nothing hidden a percent says little, so the container's position is compared instead.
    const engine::Vec2 before = fits->getInnerContainerPosition();
    night->onMouseScroll(1.0f);
    step(0.3f);
    EXPECT_EQ(fits->getInnerContainerPosition(), before);
}

TEST_F(NightUtilities, WhileTheReceiptShowsTheWheelScrollsItAndNotTheLists) {
    endDayOn(5, 1000);
    NightLayer* night = openNight(DayReceipt(), 2);
    playReceipt();
    night->resetMouseCursor();
    // The toppings list is made scrollable too. Otherwise its staying at 0 would not show that the
    // receipt took the wheel.
    engine::ui::ScrollView* list = toppingsListOf(2);
    ASSERT_NE(list, nullptr);
    auto* receipt = named<engine::ui::ScrollView>("receiptView");
    ASSERT_NE(receipt, nullptr);
    const engine::Size view = receipt->getContentSize();
    // Three views high leaves two hidden, so a notch is a fifth of a view over two views, about 10
    // percent.
    receipt->setInnerContainerSize(engine::Size(view.width, 3 * view.height));
    receipt->jumpToPercentVertical(0);
    night->onMouseScroll(1.0f);
    step(0.3f);
    EXPECT_NEAR(receipt->getScrolledPercentVertical(), NightMenuRules::wheelStepPercent(view.height, 3 * view.height),
                0.05f);
    EXPECT_EQ(list->getScrolledPercentHorizontal(), 0.0f);
}

// ---- heads-up actions ----------------------------------------------------------------------------------------

TEST_F(NightUtilities, TheThreeHudActionSets) {
    // Each row registers a code for all four buttons but presses only the one named in `button`.
    // In these rows 4, 5 and 6 keep the night running, 2 drops back one scene, 1 goes down to the
    // root, and 7 on the back button leaves the night while the category column shows.
    const struct {
        const char* name;
        int32_t back, menu, coin, money;
        const char* button;
        const char* sceneAfter;  // "nightScene", "middle" (popped) or "root"
    } cases[] = {
        {"day end: back", 0, 4, 5, 6, "back", "nightScene"},
        {"day end: menu", 0, 4, 5, 6, "menu", "nightScene"},
        {"day end: gems", 0, 4, 5, 6, "AddCoinButton", "nightScene"},
        {"day end: money", 0, 4, 5, 6, "AddMoneyButton", "nightScene"},
        {"second: gems", 1, 0, 2, 2, "AddCoinButton", "middle"},
        {"second: money", 1, 0, 2, 2, "AddMoneyButton", "middle"},
        {"second: back", 1, 0, 2, 2, "back", "root"},
        {"shop: gems", 7, 0, 5, 6, "AddCoinButton", "nightScene"},
        {"shop: money", 7, 0, 5, 6, "AddMoneyButton", "nightScene"},
        {"shop: back with the column showing", 7, 0, 5, 6, "back", "middle"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Three scenes are stacked so that popping one and returning to the root end in different
        // places. With only two, codes 1 and 2 would look the same.
        engine::Scene* root = engine::Scene::create();
        root->setName("root");
        Harness::runScene(root);
        stepFrames(1);
        engine::Scene* middle = engine::Scene::create();
        middle->setName("middle");
        engine::Director::getInstance()->pushScene(middle);
        stepFrames(1);
        engine::Scene* scene = NightLayer::createScene(DayReceipt(), 11, "TOPPINGS");
        scene->setName("nightScene");
        engine::Director::getInstance()->pushScene(scene);
        stepFrames(1);
        auto* night = named<NightLayer>("night");
        ASSERT_NE(night, nullptr);
        // Replaces whatever actions the night set up for itself, so the result depends on the
        // row's codes alone.
        night->registerHudButtonActions(c.back, c.menu, c.coin, c.money);
        AdvButton* button = AdvButton::create("ui/result_normal", "ui/result_pressed", "");
        // The button looks the same in every row; its name is what tells the handler which action
        // to take.
        button->setName(c.button);
        night->addChild(button);
        night->onHudButtonTouched(button, Touch::BEGAN);
        stepFrames(2);
        EXPECT_EQ(Harness::runningScene(), scene) << "only a released press acts";
        night->onHudButtonTouched(button, Touch::ENDED);
        stepFrames(2);
        EXPECT_EQ(Harness::runningScene()->getName(), c.sceneAfter);
        // Clears the scene stack, so the next row does not build on scenes this one left behind.
        Harness::reset();
    }
}

TEST_F(NightUtilities, BackReturnsToTheCategoriesFromAnOpenGroupAndAtStep35MovesTheTutorialOn) {
    NightLayer* night = openShop(5, 0);
    auto* column = named<NightMenuCategoryButtons>("categoryColumn");
    ASSERT_NE(column, nullptr);
    ASSERT_TRUE(click("UPGRADES"));
    ASSERT_EQ(night->getCurrentPanelKey(), "UPGRADES");
    // A hidden column is what makes back return to the categories here. With the column showing,
    // the same button would leave the night, as the last row of the table above expects.
    column->setVisible(false);  // a group's row is open
    TutorialSystem::getInstance()->step = NightLayer::HUD_TUTORIAL_STEP;
    ASSERT_TRUE(click("back"));
    stepFrames(1);
    EXPECT_EQ(TutorialSystem::getInstance()->step, NightLayer::HUD_TUTORIAL_STEP + 1);
    // Set back once the advance by one is confirmed, so the checks below run without a tutorial
    // step in progress.
    TutorialSystem::getInstance()->step = 0;
    EXPECT_EQ(Harness::findByName("night"), night) << "still on the night";
    EXPECT_TRUE(column->isVisible());
    EXPECT_EQ(night->getCurrentPanelKey(), "TOPPINGS");
    EXPECT_TRUE(showing("panel_TOPPINGS"));
    EXPECT_FALSE(showing("panel_UPGRADES"));
}

TEST_F(NightUtilities, ActionThreeTakesTheNightOutOfItsScene) {
    NightLayer* night = openShop(5, 0);
    // Fetched beforehand, because the night can no longer be asked for its parent once it has been
    // removed.
    engine::Node* parent = night->getParent();
    night->registerHudButtonActions(NightLayer::HUD_REMOVE, 0, 0, 0);
    ASSERT_TRUE(click("back"));
    EXPECT_EQ(parent->getChildByName("night"), nullptr);
}

// ---- conflicting decorations ---------------------------------------------------------------------------------

TEST_F(NightUtilities, WallsFloorsAndBoxesNeverSwitchOffConflictsInTheProfile) {
    DecorManager* decor = DecorManager::getInstance();
    const struct {
        const char* name;
        DecorItemInfo on, other;
        // Each kind of item is unlocked through its own profile call, so the touch below uses an
        // owned item and no purchase is involved.
        void (*own)(int32_t id);
        // Whether the profile must lose the shop item with the other row's id: true only when that
        // row is itself a shop item.
        bool switchedOff;
    } cases[] = {
        {"wall", decor->getWallItem(1), decor->getWallItem(31),
         [](int32_t id) { PlayerProfile::getInstance()->unlockWall(id, WriteMode::Active); }, false},
        {"floor", decor->getFloorItem(1), decor->getFloorItem(23),
         [](int32_t id) { PlayerProfile::getInstance()->unlockFloor(id, WriteMode::Active); }, false},
        {"pizza box", decor->getZuzuzBoxItem(1), decor->getZuzuzBoxItem(39),
         [](int32_t id) { PlayerProfile::getInstance()->unlockZuzuzBox(id, WriteMode::Active); }, false},
        {"shop item on the same wall spot", decor->getShopItem(29), decor->getShopItem(31),
         [](int32_t id) { PlayerProfile::getInstance()->unlockDecor(id, WriteMode::Active); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Same category and clashing slots are required in every row. Without them the wall, floor
        // and box rows would pass simply because there was no conflict to handle.
        ASSERT_EQ(c.on.category, c.other.category);
        ASSERT_FALSE(c.on.slot.empty());
        ASSERT_TRUE(DecorManager::doSlotsConflict(c.on.slot, c.other.slot));
        NightLayer* night = openShop(8, 0);
        // A shop item that shares the other row's id is out on display.
        profile()->activateDecor(c.other.id, WriteMode::Active);
        c.own(c.on.id);
        // Both rows are in the night before the touch, so that it can update the chosen one and
        // the one it displaces.
        FakeRow* onRow = addItemRow(night, c.on);
        FakeRow* otherRow = addItemRow(night, c.other);
        night->onDecorationTouched(onRow->button(), Touch::ENDED);  // the owned item is put in use
        EXPECT_TRUE(onRow->lastInUse) << "the chosen row shows in use";
        // The other row must have been given a look at all; otherwise the false read next could be
        // just a starting value.
        ASSERT_FALSE(otherRow->looks.empty());
        EXPECT_FALSE(otherRow->lastInUse) << "the row shows it out of use";
        // Ids are counted separately per kind. Wall 31 shares its number with shop item 31, so
        // turning the wall off in the profile would take that shop item off display. In the last
        // row item 31 is the rival itself and does go off.
        EXPECT_EQ(profile()->isDecorActivated(c.other.id), !c.switchedOff);
    }
}

// ---- the previews' buy rule ----------------------------------------------------------------------------------

TEST_F(NightUtilities, AnOwnedItemSkipsThePriceAndAnUnpaidOneKeepsThePreview) {
    for (const bool owned : {false, true}) {
        SCOPED_TRACE(owned ? "owned" : "not owned");
        // Opens with no funds and 3 gems, so the floor can only be put in use if ownership skips
        // the price.
        NightLayer* night = openShop(8, 0, 3);
        const DecorItemInfo floor = DecorManager::getInstance()->getFloorItem(2);
        // A free floor would be handed over in both passes, and the two cases could not be told
        // apart.
        ASSERT_FALSE(Price(floor.costs).isFree());
        if (owned) profile()->unlockFloor(2, WriteMode::Active);
        FakeRow* row = addItemRow(night, floor);
        night->onDecorationPreviewTouched(row->button(), Touch::ENDED);
        auto* preview = named<InteriorPreviewLayer>("interiorPreview");
        ASSERT_NE(preview, nullptr);
        preview->getButton()->performClick();
        stepFrames(1);
        // Compares two booleans: the floor is in use exactly when it was owned.
        EXPECT_EQ(profile()->getCurrentFloor() == 2u, owned);
        EXPECT_EQ(Harness::findByName("interiorPreview") == nullptr, owned) << "only a purchase closes it";
        // Funds and gems are the same after both passes, so neither the refused purchase nor the
        // use of an owned floor charges anything.
        EXPECT_EQ(profile()->getFunds(), 0);
        EXPECT_EQ(profile()->getGems(), 3);
        EXPECT_EQ(toast(), owned ? "" : "Not Enough Funds");
    }
}

TEST_F(NightUtilities, AGemShortfallShowsOnlyItsMessageAndBuysNothing) {
    // A shop item priced in gems and funds, with gems one short and funds to spare.
    DecorItemInfo item = DecorManager::getInstance()->getShopItem(29);
    ASSERT_FALSE(item.spriteName.empty());
    // Changes only this local copy. The 5 gems are one more than the 4 held while the 100 funds
    // are easily covered, so only the gems can stop the purchase.
    item.costs = {{Price::kGems, 5}, {Price::kFunds, 100}};
    NightLayer* night = openShop(8, 100000, 4);
    FakeRow* row = addItemRow(night, item);
    // Both passes share one night, so the unpaid preview from the first is still open in the
    // second. Starting from none, the first pass goes from 0 to 1 and stays there; the second
    // opens another, making 2, and closes it, back to 1.
    for (const bool owned : {false, true}) {
        SCOPED_TRACE(owned ? "owned" : "not owned");
        if (owned) profile()->unlockDecor(item.id, WriteMode::Active);
        const int previews = popupsNamed("interiorPreview");
        night->onDecorationPreviewTouched(row->button(), Touch::ENDED);
        ASSERT_EQ(popupsNamed("interiorPreview"), previews + 1);
        // The newest preview must be pressed, because the older unpaid one has the same name.
        newestPopup<InteriorPreviewLayer>("interiorPreview")->getButton()->performClick();
        stepFrames(1);
        EXPECT_EQ(profile()->isDecorActivated(item.id), owned) << "an owned item is put out without a price";
        EXPECT_EQ(profile()->isDecorUnlocked(item.id), owned) << "nothing bought";
        EXPECT_EQ(popupsNamed("interiorPreview"), owned ? previews : previews + 1) << "the unpaid preview stays open";
        EXPECT_EQ(toast(), "Not enough Zuzuz Gems.") << "the one message, from the unpaid press";
        EXPECT_EQ(profile()->getFunds(), 100000);
        EXPECT_EQ(profile()->getGems(), 4);
    }
}

// ---- eases ---------------------------------------------------------------------------------------------------

TEST_F(NightUtilities, TheNewsIntroOvershootsByFourPercentAndSettles) {
    // The news intro's move-in: a back-out ease with overshoot 1.05 over a move of 1000 points.
    const struct {
        // With u = t - 1 the ease is 1 + u * u * (2.05 * u + 1.05). At t = 0.25, u is -0.75 and
        // the result 0.7258, or 725.8 points. The slope is zero at u = -2.1 / 6.15, which is t =
        // 0.6585, where the value peaks at 1.0408.
        float t, x;
    } cases[] = {{0.0f, 0.0f}, {0.25f, 725.8f}, {0.5f, 1006.3f}, {0.6585f, 1040.8f}, {1.0f, 1000.0f}};
    for (const auto& c : cases) {
        engine::Node* node = engine::Node::create();
        auto* ease = engine::EaseBackOut::create(engine::MoveTo::create(1.0f, engine::Vec2(1000, 0)), 1.05f);
        // The move takes its starting point from the node here, so this must come before update().
        // The node starts at 0, which makes x the eased share of 1000.
        ease->startWithTarget(node);
        ease->update(c.t);
        EXPECT_NEAR(node->getPositionX(), c.x, 0.2f) << "t = " << c.t;
    }
    float peak = 0;
    // Samples both ends and every thousandth between. One of them falls within 0.0005 of the
    // peak's time, where the curve is flat enough for the tight tolerance.
    for (int i = 0; i <= 1000; ++i) peak = std::max(peak, engine::tweenfunc::backEaseOut(i / 1000.0f, 1.05f));
    EXPECT_NEAR(peak, 1.0408f, 0.0002f);
    // The curve first crosses its goal at t = 1 - 1.05 / 2.05, about 0.488, so these two samples
    // lie on either side of it.
    EXPECT_LT(engine::tweenfunc::backEaseOut(0.48f, 1.05f), 1.0f);
    EXPECT_GT(engine::tweenfunc::backEaseOut(0.50f, 1.05f), 1.0f);
}

TEST_F(NightUtilities, TheNextDayButtonPopsInToItsPeakAndRests) {
    // Night 1 holds the button back until pepperoni is bought; each topping bought that night pops it in.
    endDayOn(2, 100000);
    openNight(DayReceipt(), 2);
    playReceipt();
    ASSERT_TRUE(click("okayButton"));
    auto* dayButton = named<AdvButton>("dayButton");
    ASSERT_NE(dayButton, nullptr);
    ASSERT_FALSE(dayButton->isVisible());
    // Read while the button is still hidden and at rest, because the purchase below changes the
    // scale at once.
    const float rest = dayButton->getScale();
    // Goes the player's way, with a released touch on a topping's row and then the confirming
    // card. It returns confirmCard()'s result, so a purchase that never reached the card is not
    // mistaken for one.
    auto buy = [this](int32_t toppingId) {
        auto* night = named<NightLayer>("night");
        FakeRow* row = FakeRow::create(toppingId, "");
        night->addChild(row);
        night->onToppingTouched(row->button(), Touch::ENDED);
        return confirmCard();
    };
    ASSERT_TRUE(buy(NightLayer::PEPPERONI_ID));
    // The starting scale is set straight away, while the button is still invisible. With a resting
    // scale of 0.8 it starts at 0.52 and peaks at about 1.008.
    EXPECT_FLOAT_EQ(dayButton->getScale(), 0.65f * rest);
    // Still within the delay before the button appears, so it must be hidden at the end of this
    // step.
    step(0.28f);
    EXPECT_FALSE(dayButton->isVisible());
    float peak = 0;
    // Looks at each frame, since the peak lasts only a moment. It may fall between two frames,
    // which the tolerance of one percent of the resting scale allows for.
    for (int i = 0; i < 30; ++i) {
        stepFrames(1);
        peak = std::max(peak, dayButton->getScale());
    }
    EXPECT_TRUE(dayButton->isVisible());
    EXPECT_NEAR(peak, 1.26f * rest, 0.01f * rest);
    step(0.3f);
    EXPECT_FLOAT_EQ(dayButton->getScale(), rest);
    // A second pop-in would drop the scale to 0.65 of its resting value at once, so reading it
    // right after the purchase is enough.
    ASSERT_TRUE(buy(5));
    EXPECT_FLOAT_EQ(dayButton->getScale(), rest) << "a shown button is left alone";
}

}  // namespace
