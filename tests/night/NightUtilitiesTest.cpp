// The night menu's small tools and callbacks: one tutorial hand per parent and its tap and slide, the mouse
// wheel's step and ends, the three heads-up action sets, conflicting decorations switched off (walls, floors
// and pizza boxes never in the profile), the buy rule of the previews (an owned item without a price, a gem
// shortfall with only its message), the news intro's overshooting ease and the Next Day button's pop-in.
#include <gtest/gtest.h>

#include <cmath>

#include "core/CalendarDates.h"
#include "game/decor/DecorManager.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollView.h"
#include "night_shop/NightShopFixture.h"
#include "quests/TutorialSystem.h"
#include "ui/AdvButton.h"
#include "ui/InteriorPreviewLayer.h"

namespace {

using night_shop_test::FakeRow;
using night_test::Harness;
using Touch = engine::ui::Widget::TouchEventType;

class NightUtilities : public night_shop_test::NightShopTest {
protected:
    static int handsOf(engine::Node* parent) {
        int count = 0;
        for (engine::Node* child : parent->getChildren()) count += child->getName() == NightLayer::TUTORIAL_FINGER_NAME;
        return count;
    }

    // A horizontal list `inner` wide in a view 500 wide, the only panel that shows.
    static engine::ui::ScrollView* addOnlyList(NightLayer* night, float inner) {
        for (const auto& [key, panel] : night->panels)
            if (panel) panel->setVisible(false);
        auto* list = engine::ui::ScrollView::create();
        list->setDirection(engine::ui::ScrollView::Direction::HORIZONTAL);
        list->setContentSize(engine::Size(500, 300));
        list->setInnerContainerSize(engine::Size(inner, 300));
        night->panelArea->addChild(list);
        night->panels["AAA_TEST_LIST"] = list;
        return list;
    }
};

// ---- the tutorial hand ---------------------------------------------------------------------------------------

TEST_F(NightUtilities, TwoCallsLeaveOneHandThatTapsAndFades) {
    NightLayer* night = openShop(5, 0);
    engine::Node* parent = engine::Node::create();
    night->addChild(parent);
    const engine::Vec2 target(300, 200);
    night->showTutorialFinger(parent, engine::Vec2(10, 10), engine::Vec2(10, 10), 0.0f);
    engine::Sprite* hand = night->showTutorialFinger(parent, target, target, 0.2f);
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(handsOf(parent), 1);
    EXPECT_EQ(hand->getGlobalZOrder(), 3.0f);
    EXPECT_EQ(hand->getOpacity(), 0) << "transparent until its first tap";

    const float h = 0.4f * hand->getContentSize().height;
    step(0.2f + 0.5f + 0.02f + 0.55f);  // the delays, the placing, the way down and a little of the rise
    EXPECT_GT(hand->getOpacity(), 200);
    EXPECT_NEAR(hand->getPositionY(), target.y, 0.15f * h);
    EXPECT_NEAR(hand->getRotation(), -11.0f, 0.5f);
    step(0.1f + 0.15f + 0.35f);  // the rest of the rise, the pause and the fade
    EXPECT_EQ(hand->getOpacity(), 0);
    EXPECT_NEAR(hand->getPositionY(), target.y + 0.2f * h, 1.0f);
    EXPECT_EQ(hand->getPositionX(), target.x);
}

TEST_F(NightUtilities, ASlideEndsAtItsEndPointAndTheTurnedHandIsAlsoAlone) {
    NightLayer* night = openShop(5, 0);
    engine::Node* parent = engine::Node::create();
    night->addChild(parent);
    const engine::Vec2 target(300, 200), end(300 + 96, 200);
    engine::Sprite* hand = night->showTutorialFinger(parent, target, end, 0.0f);
    ASSERT_NE(hand, nullptr);
    step(0.5f + 0.02f + 0.65f + 0.15f + 0.4f * 96 / hand->getContentSize().width + 0.08f);
    EXPECT_NEAR(hand->getPositionX(), end.x, 1.0f);

    engine::Sprite* side = night->showSideTutorialFinger(parent, target);
    ASSERT_NE(side, nullptr);
    EXPECT_EQ(handsOf(parent), 1);
    step(0.55f);
    EXPECT_EQ(side->getRotation(), -80.0f);
}

// ---- the mouse wheel -----------------------------------------------------------------------------------------

TEST_F(NightUtilities, TheWheelStepIsAFifthOfTheViewOverWhatIsHidden) {
    const struct {
        float view, inner, step;
    } cases[] = {{500, 1000, 20}, {503, 1003, 20}, {500, 3000, 4}, {500, 500, 0}, {500, 300, 0}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(NightLayer::wheelStepPercent(c.view, c.inner), c.step) << c.view << " over " << c.inner;
}

TEST_F(NightUtilities, TheWheelMovesTheListBetweenItsEndsAndAListThatFitsNever) {
    NightLayer* night = openShop(5, 0);
    night->resetMouseCursor();
    engine::ui::ScrollView* list = addOnlyList(night, 1000);
    night->onMouseScroll(-1.0f);
    step(0.3f);
    EXPECT_EQ(list->getScrolledPercentHorizontal(), 0.0f) << "already at the start";
    night->onMouseScroll(1.0f);
    step(0.3f);
    EXPECT_NEAR(list->getScrolledPercentHorizontal(), 20.0f, 0.01f);
    EXPECT_FALSE(list->isWheelScrollEnabled()) << "the list's own wheel is off, so a notch moves it once";
    night->onMouseScroll(-1.0f);
    step(0.3f);
    EXPECT_NEAR(list->getScrolledPercentHorizontal(), 0.0f, 0.01f);
    list->jumpToPercentHorizontal(90);
    night->onMouseScroll(1.0f);
    step(0.3f);
    EXPECT_NEAR(list->getScrolledPercentHorizontal(), 100.0f, 0.01f) << "never past the end";
    night->onMouseScroll(1.0f);
    step(0.3f);
    EXPECT_NEAR(list->getScrolledPercentHorizontal(), 100.0f, 0.01f);

    night->panels.erase("AAA_TEST_LIST");
    list->removeFromParent();
    engine::ui::ScrollView* fits = addOnlyList(night, 500);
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
    engine::ui::ScrollView* list = addOnlyList(night, 1000);
    ASSERT_NE(night->receiptView, nullptr);
    const engine::Size view = night->receiptView->getContentSize();
    night->receiptView->setInnerContainerSize(engine::Size(view.width, 3 * view.height));
    night->receiptView->jumpToPercentVertical(0);
    night->onMouseScroll(1.0f);
    step(0.3f);
    EXPECT_NEAR(night->receiptView->getScrolledPercentVertical(),
                NightLayer::wheelStepPercent(view.height, 3 * view.height), 0.05f);
    EXPECT_EQ(list->getScrolledPercentHorizontal(), 0.0f);
}

// ---- heads-up actions ----------------------------------------------------------------------------------------

TEST_F(NightUtilities, TheThreeHudActionSets) {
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
        auto* night = dynamic_cast<NightLayer*>(Harness::findByName("night"));
        ASSERT_NE(night, nullptr);
        night->registerHudButtonActions(c.back, c.menu, c.coin, c.money);
        EXPECT_EQ(night->hudActions.size(), 4u);
        AdvButton* button = AdvButton::create("ui/result_normal", "ui/result_pressed", "");
        button->setName(c.button);
        night->addChild(button);
        night->onHudButtonTouched(button, Touch::BEGAN);
        stepFrames(2);
        EXPECT_EQ(Harness::runningScene(), scene) << "only a released press acts";
        night->onHudButtonTouched(button, Touch::ENDED);
        stepFrames(2);
        EXPECT_EQ(Harness::runningScene()->getName(), c.sceneAfter);
        Harness::reset();
    }
}

TEST_F(NightUtilities, BackReturnsToTheCategoriesFromAnOpenGroupAndAtStep35MovesTheTutorialOn) {
    NightLayer* night = openShop(5, 0);
    ASSERT_NE(night->categoryColumn, nullptr);
    night->showPanel("UPGRADES");
    night->categoryColumn->setVisible(false);  // a group's row is open
    TutorialSystem::getInstance()->step = NightLayer::HUD_TUTORIAL_STEP;
    night->onHudButtonTouched(night->backButton, Touch::ENDED);
    stepFrames(2);
    EXPECT_EQ(TutorialSystem::getInstance()->step, NightLayer::HUD_TUTORIAL_STEP + 1);
    TutorialSystem::getInstance()->step = 0;
    EXPECT_EQ(Harness::findByName("night"), night) << "still on the night";
    EXPECT_TRUE(night->categoryColumn->isVisible());
    EXPECT_EQ(night->getCurrentPanelKey(), "TOPPINGS");
    EXPECT_TRUE(night->panels["TOPPINGS"]->isVisible());
    EXPECT_FALSE(night->panels["UPGRADES"]->isVisible());
}

TEST_F(NightUtilities, ActionThreeTakesTheNightOutOfItsScene) {
    NightLayer* night = openShop(5, 0);
    engine::Node* parent = night->getParent();
    night->registerHudButtonActions(NightLayer::HUD_REMOVE, 0, 0, 0);
    night->onHudButtonTouched("back");
    EXPECT_EQ(parent->getChildByName("night"), nullptr);
}

// ---- conflicting decorations ---------------------------------------------------------------------------------

TEST_F(NightUtilities, WallsFloorsAndBoxesNeverSwitchOffConflictsInTheProfile) {
    DecorManager* decor = DecorManager::getInstance();
    const struct {
        const char* name;
        DecorItemInfo on, other;
        bool switchedOff;
    } cases[] = {
        {"wall", decor->getWallItem(1), decor->getWallItem(31), false},
        {"floor", decor->getFloorItem(1), decor->getFloorItem(23), false},
        {"pizza box", decor->getZuzuzBoxItem(1), decor->getZuzuzBoxItem(39), false},
        {"shop item on the same wall spot", decor->getShopItem(29), decor->getShopItem(31), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.on.category, c.other.category);
        ASSERT_FALSE(c.on.slot.empty());
        ASSERT_TRUE(DecorManager::doSlotsConflict(c.on.slot, c.other.slot));
        NightLayer* night = openShop(8, 0);
        // A shop item that shares the other row's id is out on display.
        profile()->activateDecor(c.other.id, WriteMode::Active);
        FakeRow* onRow = addItemRow(night, c.on);
        FakeRow* otherRow = addItemRow(night, c.other);
        night->deactivateConflictingRows(onRow, c.on.slot);
        EXPECT_TRUE(onRow->looks.empty()) << "the switched-on row is left alone";
        ASSERT_FALSE(otherRow->looks.empty());
        EXPECT_FALSE(otherRow->lastInUse) << "the row shows it out of use";
        EXPECT_EQ(profile()->isDecorActivated(c.other.id), !c.switchedOff);
    }
}

// ---- the previews' buy rule ----------------------------------------------------------------------------------

TEST_F(NightUtilities, AnOwnedItemSkipsThePriceAndAnUnpaidOneKeepsThePreview) {
    for (const bool owned : {false, true}) {
        SCOPED_TRACE(owned ? "owned" : "not owned");
        NightLayer* night = openShop(8, 0, 3);
        const DecorItemInfo floor = DecorManager::getInstance()->getFloorItem(2);
        ASSERT_FALSE(Price(floor.costs).isFree());
        if (owned) profile()->unlockFloor(2, WriteMode::Active);
        FakeRow* row = addItemRow(night, floor);
        night->onDecorationPreviewTouched(row->button(), Touch::ENDED);
        auto* preview = dynamic_cast<InteriorPreviewLayer*>(Harness::findByName("interiorPreview"));
        ASSERT_NE(preview, nullptr);
        preview->getButton()->performClick();
        stepFrames(1);
        EXPECT_EQ(profile()->getCurrentFloor() == 2u, owned);
        EXPECT_EQ(Harness::findByName("interiorPreview") == nullptr, owned) << "only a purchase closes it";
        EXPECT_EQ(profile()->getFunds(), 0);
        EXPECT_EQ(profile()->getGems(), 3);
        EXPECT_EQ(toast(), owned ? "" : "Not Enough Funds");
    }
}

TEST_F(NightUtilities, AGemShortfallShowsOnlyItsMessageAndBuysNothing) {
    NightLayer* night = openShop(8, 100000, 4);
    engine::Node* preview = engine::Node::create();
    night->addChild(preview);
    bool bought = false;
    EXPECT_FALSE(night->confirmPreviewPurchase(
        false, Price{{Price::kGems, 5}, {Price::kFunds, 100}}, [&bought] { bought = true; }, preview));
    EXPECT_FALSE(bought);
    EXPECT_EQ(preview->getParent(), night) << "the preview stays open";
    EXPECT_EQ(toast(), "Not enough Zuzuz Gems.");
    EXPECT_EQ(profile()->getFunds(), 100000);
    EXPECT_EQ(profile()->getGems(), 4);

    EXPECT_TRUE(night->confirmPreviewPurchase(
        true, Price{{Price::kGems, 5}}, [&bought] { bought = true; }, preview));
    EXPECT_TRUE(bought);
    EXPECT_EQ(preview->getParent(), nullptr);
}

// ---- set offers and marks ------------------------------------------------------------------------------------

TEST_F(NightUtilities, SetOfferEndsNewMarksAndTheCeilingsMark) {
    turnOn({"HALLOWEEN_22", "SUMMER_23"});  // both end on 20 June
    const int64_t end = getNextOccurrenceTime("6/20");
    ASSERT_GT(end, 0);
    EXPECT_EQ(NightLayer::getSetOfferEndTime("HALLOWEEN_21"), end);
    EXPECT_EQ(NightLayer::getSetOfferEndTime("SUMMER_SET"), end);
    EXPECT_EQ(NightLayer::getSetOfferEndTime("POSTER_SET"), 0) << "not a seasonal set: no countdown";
    EXPECT_EQ(NightLayer::getSetOfferEndTime(""), 0);

    NightLayer* night = openShop(5, 0);
    night->activeEventSets = {"HALLOWEEN"};
    DecorItemInfo item;
    item.setName = "HALLOWEEN";
    EXPECT_EQ(night->getNewMarkText(item), "New!");
    item.owned = true;
    EXPECT_EQ(night->getNewMarkText(item), "") << "owned";
    item.owned = false;
    item.setName = "WINTER_22";
    EXPECT_EQ(night->getNewMarkText(item), "") << "not featured tonight";

    EXPECT_FALSE(NightLayer::isEidLanternsNew("CEILING")) << "no Eid event";
    turnOn({"ARABIC_EVENT"});
    EXPECT_TRUE(NightLayer::isEidLanternsNew("CEILING"));
    EXPECT_FALSE(NightLayer::isEidLanternsNew("WALL_ITEMS"));
    profile()->setBool("HAS_SEEN_EID_LANTERNS", true, true);
    EXPECT_FALSE(NightLayer::isEidLanternsNew("CEILING")) << "seen";
}

// ---- eases ---------------------------------------------------------------------------------------------------

TEST_F(NightUtilities, TheNewsIntroOvershootsByFourPercentAndSettles) {
    // The news intro's move-in: a back-out ease with overshoot 1.05 over a move of 1000 points.
    const struct {
        float t, x;
    } cases[] = {{0.0f, 0.0f}, {0.25f, 725.8f}, {0.5f, 1006.3f}, {0.6585f, 1040.8f}, {1.0f, 1000.0f}};
    for (const auto& c : cases) {
        engine::Node* node = engine::Node::create();
        auto* ease = engine::EaseBackOut::create(engine::MoveTo::create(1.0f, engine::Vec2(1000, 0)), 1.05f);
        ease->startWithTarget(node);
        ease->update(c.t);
        EXPECT_NEAR(node->getPositionX(), c.x, 0.2f) << "t = " << c.t;
    }
    float peak = 0;
    for (int i = 0; i <= 1000; ++i) peak = std::max(peak, engine::tweenfunc::backEaseOut(i / 1000.0f, 1.05f));
    EXPECT_NEAR(peak, 1.0408f, 0.0002f);
    EXPECT_LT(engine::tweenfunc::backEaseOut(0.48f, 1.05f), 1.0f);
    EXPECT_GT(engine::tweenfunc::backEaseOut(0.50f, 1.05f), 1.0f);
}

TEST_F(NightUtilities, TheNextDayButtonPopsInToItsPeakAndRests) {
    endDayOn(5, 1000);
    NightLayer* night = openNight(DayReceipt(), 2);
    ASSERT_NE(night->dayButton, nullptr);
    const float rest = night->nextDayScale;
    night->dayButton->setVisible(false);
    night->popInNextDayButton();
    EXPECT_FLOAT_EQ(night->dayButton->getScale(), 0.65f * rest);
    step(0.28f);
    EXPECT_FALSE(night->dayButton->isVisible());
    float peak = 0;
    for (int i = 0; i < 30; ++i) {
        stepFrames(1);
        peak = std::max(peak, night->dayButton->getScale());
    }
    EXPECT_TRUE(night->dayButton->isVisible());
    EXPECT_NEAR(peak, 1.26f * rest, 0.01f * rest);
    step(0.3f);
    EXPECT_FLOAT_EQ(night->dayButton->getScale(), rest);
    night->popInNextDayButton();
    EXPECT_FLOAT_EQ(night->dayButton->getScale(), rest) << "a shown button is left alone";
}

}  // namespace
