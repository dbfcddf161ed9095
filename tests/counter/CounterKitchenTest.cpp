// The counter with its kitchen: the drawer it makes, the view while the kitchen is open, the HUD hidden for a
// picture and for the kitchen's tutorial steps, the day's music, the clock's text and the kitchen's simple
// questions.
#include <gmock/gmock.h>

#include "counter/CounterEventButtonLayer.h"
#include "counter/CounterKitchenFixture.h"
#include "counter/DrawerLayer.h"
#include "decor/ShopInteriorController.h"
#include "engine/scene/RenderTexture.h"
#include "engine/ui/Layout.h"
#include "game/orders/OrderSpecParser.h"
#include "game/quests/TabletBadges.h"
#include "kitchen/KitchenLayer.h"

namespace counter_kitchen_test {
namespace {

using ::testing::HasSubstr;

TEST_F(CounterKitchenTest, TheCounterCarriesItsKitchenInAClosedDrawer) {
    CounterLayer* counter = openCounter(2);
    ASSERT_NE(counter, nullptr);
    DrawerLayer* drawer = counter->getDrawer();
    ASSERT_NE(drawer, nullptr);
    EXPECT_EQ(drawer->getParent(), counter);
    EXPECT_EQ(drawer->getLocalZOrder(), 2);
    EXPECT_EQ(drawer->getKitchen(), counter->getKitchen());
    EXPECT_EQ(counter->getKitchen()->getDelegate(), static_cast<KitchenDelegate*>(counter));
    EXPECT_FALSE(drawer->isOpen());

    // Keys reach the kitchen only while its drawer is open.
    EXPECT_FALSE(counter->isKeyboardEnabled());
    drawer->open(false, nullptr);
    EXPECT_TRUE(counter->isKeyboardEnabled());
}

TEST_F(CounterKitchenTest, WithNobodyAtTheCounterTheKitchenHearsKindThreeAndAnEmptyVisit) {
    CounterLayer* counter = openCounter(2);
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->getCurrentCustomerKind(), 3);
    EXPECT_TRUE(counter->getCurrentVisit().characterName.empty());
    EXPECT_EQ(counter->getInteriorKind(), counter->getShopInterior()->getVenueKind());
}

TEST_F(CounterKitchenTest, TheKitchenUnlocksItsInputAndClearsItsLatchThroughTheCounter) {
    CounterLayer* counter = openCounter(2);
    ASSERT_NE(counter, nullptr);
    DrawerLayer* drawer = counter->getDrawer();
    KitchenLayer* kitchen = counter->getKitchen();
    drawer->lock();
    counter->unlockKitchenInput();
    EXPECT_FALSE(drawer->isPanLocked());
    EXPECT_FALSE(kitchen->isTouchMoveLocked());
    kitchen->setCutsceneLatch(true);
    counter->resetKitchenFlags();
    EXPECT_FALSE(kitchen->isCutsceneLatched());
}

TEST_F(CounterKitchenTest, HiddenHudNodesStayHiddenThroughAPicture) {
    CounterLayer* counter = openCounter(2);
    ASSERT_NE(counter, nullptr);
    engine::Node* menu = named("menuButton");
    engine::Node* openArrow = named("openEventsArrow");  // hidden until the column is closed
    engine::Node* ticket = named("orderTicket");         // hidden until an order is taken
    engine::Node* drawerColumn = named("drawerEventButtons");
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(openArrow, nullptr);
    ASSERT_NE(ticket, nullptr);
    ASSERT_NE(drawerColumn, nullptr);
    ASSERT_TRUE(menu->isVisible());
    ASSERT_FALSE(openArrow->isVisible());
    ASSERT_FALSE(ticket->isVisible());

    counter->onPhotoTaken();
    EXPECT_FALSE(menu->isVisible()) << "the clean picture has no HUD";
    EXPECT_FALSE(drawerColumn->isVisible());
    step(0.4f);  // the flash, then both pictures
    EXPECT_TRUE(menu->isVisible());
    EXPECT_FALSE(openArrow->isVisible());
    EXPECT_FALSE(ticket->isVisible());
    EXPECT_TRUE(drawerColumn->isVisible());
}

TEST_F(CounterKitchenTest, TheKitchensTutorialStepsHideAndRestoreTheHudOnceInTurn) {
    CounterLayer* counter = openCounter(2);
    ASSERT_NE(counter, nullptr);
    engine::Node* menu = named("menuButton");
    ASSERT_NE(menu, nullptr);
    counter->enterKitchenMode();  // already shown: nothing to restore
    EXPECT_TRUE(menu->isVisible());
    counter->leaveKitchenMode();
    EXPECT_FALSE(menu->isVisible());
    // A second hide would remember the menu as hidden and never bring it back.
    counter->leaveKitchenMode();
    counter->enterKitchenMode();
    EXPECT_TRUE(menu->isVisible());
}

TEST_F(CounterKitchenTest, TheKitchenViewHidesTheShopAndShowsTheDrawersColumnAndTheTablet) {
    CounterLayer* counter = openCounter(2);
    ASSERT_NE(counter, nullptr);
    auto* column = dynamic_cast<CounterEventButtonLayer*>(named("drawerEventButtons"));
    ASSERT_NE(column, nullptr);
    engine::Node* button = engine::Node::create();
    column->addEventButton("GARDEN", button);
    button->setVisible(false);
    engine::Node* tablet = named("tabletButton");
    ASSERT_NE(tablet, nullptr);

    // An order opens the drawer and the kitchen's view.
    CustomerVisit visit;
    visit.orders = parseOrderSpec("[tms, ch]");
    ASSERT_NE(placeCustomer(counter, {"A cheese pizza, please."}, visit), nullptr);
    // The day's quests, drawn with the counter's tablet, count as seen.
    TabletBadges::getInstance().setSeen(TabletBadges::App::Quests, true);
    counter->takeOrder(false);
    step(1.5f);
    ASSERT_TRUE(counter->getDrawer()->isOpen());
    EXPECT_FALSE(counter->getShopInterior()->isVisible());
    EXPECT_TRUE(button->isVisible());
    EXPECT_TRUE(tablet->isVisible());
    // A new shop has no news for the tablet: no badge and no wiggle.
    engine::Node* badge = tablet->getChildByTag(CounterEventButtonLayer::kBadgeTag);
    if (badge) {
        EXPECT_FALSE(badge->isVisible());
    }
    step(0.5f);
    EXPECT_EQ(tablet->getRotation(), 0.0f);

    // The customer leaves: the shop comes back at once.
    ASSERT_TRUE(counter->dismissCharacter(false));
    EXPECT_TRUE(counter->getShopInterior()->isVisible());
    EXPECT_FALSE(button->isVisible());
    EXPECT_FALSE(tablet->isVisible());
}

TEST_F(CounterKitchenTest, TheClockTextCarriesItsMarkUnlessTheLanguageCountsTwentyFourHours) {
    CounterLayer* counter = openCounter(2);
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->getClockText(), "12:00PM");
    profile->setCurrentLanguage("de");
    EXPECT_EQ(counter->getClockText().rfind("12:00", 0), 0u);
    EXPECT_THAT(counter->getClockText(), ::testing::Not(HasSubstr("PM")));
}

TEST_F(CounterKitchenTest, TheDaysMusicFadesOutThenPlaysWithTheStartJingle) {
    CounterLayer* counter = openCounter(2);
    ASSERT_NE(counter, nullptr);
    takeSounds();
    counter->changeMusic(true);
    step(0.9f);
    EXPECT_THAT(takeSounds(), ::testing::Not(HasSubstr("Start Of The Day")));
    step(0.2f);
    const std::string sounds = takeSounds();
    EXPECT_THAT(sounds, HasSubstr("loop"));
    EXPECT_THAT(sounds, HasSubstr("Audio/Start Of The Day"));

    counter->restoreMusic();
    step(1.1f);
    const std::string restored = takeSounds();
    EXPECT_THAT(restored, HasSubstr("loop"));
    EXPECT_THAT(restored, ::testing::Not(HasSubstr("Start Of The Day")));
}

TEST_F(CounterKitchenTest, ASnapshotLeavesTheDrawersClippingAsItWas) {
    CounterLayer* counter = openCounter(2);
    ASSERT_NE(counter, nullptr);
    engine::RenderTexture* picture = counter->captureScreen();
    EXPECT_NE(picture, nullptr);
    EXPECT_TRUE(counter->getDrawer()->getLayout()->isClippingEnabled());
}

TEST_F(CounterKitchenTest, TheRightButtonsLineUpFromTheRightEdge) {
    CounterLayer* counter = openCounter(2);
    ASSERT_NE(counter, nullptr);
    engine::Node* tablet = named("tabletButton");
    ASSERT_NE(tablet, nullptr);
    engine::Node* closeArrow = named("closeEventsArrow");
    ASSERT_NE(closeArrow, nullptr);
    const float width = counter->getContentSize().width;
    const float edge = width - width * 0.01f;
    // The tablet shows (as in the kitchen's view) and the event column holds two buttons, so its arrow shows.
    auto* column = dynamic_cast<CounterEventButtonLayer*>(named("eventButtons"));
    ASSERT_NE(column, nullptr);
    column->addEventButton("GARDEN", engine::Node::create());
    column->addEventButton("EXTRA_TIP", engine::Node::create());
    tablet->setVisible(true);
    counter->refreshEventButtons();
    ASSERT_TRUE(closeArrow->isVisible());
    EXPECT_NEAR(closeArrow->getPositionX(), edge, 0.01f);
    EXPECT_NEAR(tablet->getPositionX(),
                edge - closeArrow->getScaleX() * closeArrow->getContentSize().width - width * 0.02f, 0.01f);
    // A hidden button leaves its place to the next: with one button left the arrow hides.
    ASSERT_TRUE(column->removeButton("EXTRA_TIP"));
    counter->refreshEventButtons();
    ASSERT_FALSE(closeArrow->isVisible());
    EXPECT_NEAR(tablet->getPositionX(), edge, 0.01f);
}

}  // namespace
}  // namespace counter_kitchen_test

namespace counter_kitchen_test {
namespace {

TEST_F(CounterKitchenTest, TheCloseArrowShowsOnlyForAColumnOfSeveralButtons) {
    CounterLayer* counter = openCounter(2);
    ASSERT_NE(counter, nullptr);
    auto* column = dynamic_cast<CounterEventButtonLayer*>(named("eventButtons"));
    engine::Node* openArrow = named("openEventsArrow");
    engine::Node* closeArrow = named("closeEventsArrow");
    ASSERT_NE(column, nullptr);
    ASSERT_NE(openArrow, nullptr);
    ASSERT_NE(closeArrow, nullptr);
    column->addEventButton("GARDEN", engine::Node::create());
    counter->refreshEventButtons();
    EXPECT_TRUE(column->isVisible());
    EXPECT_FALSE(openArrow->isVisible());
    EXPECT_FALSE(closeArrow->isVisible());
    column->addEventButton("EXTRA_TIP", engine::Node::create());
    counter->refreshEventButtons();
    EXPECT_FALSE(openArrow->isVisible());
    EXPECT_TRUE(closeArrow->isVisible());
}

}  // namespace
}  // namespace counter_kitchen_test
