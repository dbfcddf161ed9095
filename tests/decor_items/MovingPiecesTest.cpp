// The moving decorations one by one: the register's listeners, the globe's spin past a full turn, the
// roly-poly's swings and clicks, the crystal's single reading, the fan, the telephone's rings, the rocket
// lamp's and the tulips' steps, the sweet-specter tables and the gift box.
#include <cmath>

#include <gtest/gtest.h>

#include "decor/AntiqueRegister.h"
#include "decor/CounterDeliveryBox.h"
#include "decor/CounterFan.h"
#include "decor/GlobeDecor.h"
#include "decor/HoppyRolyPoly.h"
#include "decor/OwlSeerCrystal.h"
#include "decor/TablesSingle.h"
#include "decor/Telephone.h"
#include "decor/ToggleItem.h"
#include "decor/TulipSymphony.h"
#include "decor_items/DecorItemsFixture.h"
#include "engine/events/EventDispatcher.h"
#include "engine/services/Director.h"

namespace decor_items_test {
namespace {

// Builds each moving decoration straight from its class on frames registered by hand, then drives
// it with touches, posted events or direct calls while the harness moves time on. Frames have to
// be registered before the piece is created. Many checks come right after an input, before any
// time passes, to show what a piece decides at once; later ones follow a step long enough for the
// animation to end. Where a class offers its arithmetic as static functions, known numbers are
// checked as well as the live piece.
class MovingPiecesTest : public DecorItemsTest {
protected:
    // Goes through the shared dispatcher, so every register listening for the event gets it, not
    // one chosen by the test.
    static void post(const char* event) {
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event);
    }
    size_t countSounds(const std::string& name) {
        size_t n = 0;
        // rfind with start 0 can match only at the very beginning of the line, so this is a prefix
        // test whose result adds 0 or 1. A sound whose name merely begins with the given name
        // counts too.
        for (const std::string& line : *sounds_) n += line.rfind("play " + name, 0) == 0;
        return n;
    }
};

// Both registers listen to the same event names. If the one that goes dropped its listeners by
// name instead of its own, the one that stays would fall silent.
TEST_F(MovingPiecesTest, ARegisterThatGoesLeavesTheOtherViewsRegisterListening) {
    addFrame("sprites/mp_register_base");
    // Numbers are padded to two digits, so the names run from 01 to 09 and then 10 to 14.
    for (int n = 1; n <= 14; ++n) addFrame("sprites/mp_register" + std::string(n < 10 ? "0" : "") + std::to_string(n));
    AntiqueRegister* kept = onView(AntiqueRegister::create(record(513, "REGISTER", "mp_register", "CI")));
    AntiqueRegister* gone = onView(AntiqueRegister::create(record(513, "REGISTER", "mp_register", "CI")));
    ASSERT_NE(kept, nullptr);
    ASSERT_NE(gone, nullptr);
    gone->removeFromParent();
    step(0.1f);  // the removed register is released with the frame's pool
    post("REGISTER_PRINT");
    EXPECT_EQ(kept->getSlip()->getNumberOfRunningActions(), 1u);
    post("REGISTER_PRINT");
    EXPECT_EQ(kept->getSlip()->getNumberOfRunningActions(), 2u) << "a second print plays over the first";
    // Lets both prints run out, so the slip's last picture comes from the ringing up alone.
    step(3.0f);
    post("REGISTER_RECIEVE");
    // Eighteen frames of 0.1 s make 1.8 s; the extra half frame steps safely past the last change
    // of picture.
    step(0.1f * 18 + 0.05f);
    EXPECT_TRUE(shows(kept->getSlip(), "sprites/mp_register01")) << "the ringing up ends on the idle slip";
}

TEST_F(MovingPiecesTest, TheGlobeKeepsTurningPastAFullTurnAndStopsWhenSlow) {
    // (angle before a frame, where it lands) for the wrap of whole degrees.
    const struct { float before, after; } wraps[] = {{365.5f, 5}, {-10.5f, 350}, {200, 200}, {720.2f, 0}};
    // The fraction is dropped toward zero before wrapping: 365.5 becomes 365 and then 5, while
    // -10.5 becomes -10 and then 350.
    for (const auto& w : wraps) EXPECT_FLOAT_EQ(GlobeDecor::wrapAngle(w.before), w.after) << w.before;
    EXPECT_EQ(GlobeDecor::overlayNumberFor(0), 1);
    // The last whole degree before a full turn still has picture 13; picture 14 is reached only at
    // 360 itself.
    EXPECT_EQ(GlobeDecor::overlayNumberFor(359), 13);
    EXPECT_EQ(GlobeDecor::overlayNumberFor(360), 14);

    addFrame("sprites/Globe/base");
    for (int n = 1; n <= 14; ++n) addFrame("sprites/Globe/clear_" + std::to_string(n));
    GlobeDecor* globe = onView(GlobeDecor::create());
    ASSERT_NE(globe, nullptr);
    // 355 + 12 = 367, which wraps to 7, so the overlay is back at its first picture.
    globe->setSpin(355, 12.5f);  // a flick: the next frame turns it 12 degrees
    // Exactly one frame, because the globe turns by an amount per frame; a step in seconds could
    // cover several.
    engine::testing::Harness::stepFrames(1);
    EXPECT_NEAR(globe->getAngle(), 7, 0.01f);
    EXPECT_TRUE(shows(globe->getOverlay(), "sprites/Globe/clear_1"));
    // The speed drops below 1 before it is used, and only whole degrees turn the globe, so the
    // angle stays at exactly 100.
    globe->setSpin(100, 1.02f);  // slow: this frame's 0.98 turns nothing
    engine::testing::Harness::stepFrames(1);
    EXPECT_FLOAT_EQ(globe->getAngle(), 100);
}

TEST_F(MovingPiecesTest, TheRolyPolySwingsBackSmallerEachTimeAndClicksOnlyFromFarOver) {
    // From 30 degrees: -19.5, 12.675, ... until a swing would be within a tenth of a degree.
    std::vector<float> swings{30};
    // Each swing is -0.65 times the one before. Fourteen angles are collected: the last is about
    // 0.11 degrees, and the next would be about 0.07, under the limit of a tenth.
    while (std::fabs(HoppyRolyPoly::nextSwingAngle(swings.back())) > HoppyRolyPoly::kSettled)
        swings.push_back(HoppyRolyPoly::nextSwingAngle(swings.back()));
    ASSERT_GE(swings.size(), 3u);
    EXPECT_FLOAT_EQ(swings[1], -19.5f);
    EXPECT_FLOAT_EQ(swings[2], 12.675f);
    EXPECT_EQ(swings.size(), 14u);
    // The volume grows with the degrees beyond 5: 30 - 5 = 25, times 0.75 / 40, gives about 0.47.
    // At exactly 5, and for a lean to the other side, it is 0.
    EXPECT_FLOAT_EQ(HoppyRolyPoly::clickVolumeFor(30), 25 * 0.75f / 40);
    EXPECT_EQ(HoppyRolyPoly::clickVolumeFor(5), 0);
    EXPECT_EQ(HoppyRolyPoly::clickVolumeFor(-19.5f), 0);

    addFrame("sprites/hoppy_roly_poly_frame", 140, 150);
    addFrame("sprites/hoppy_roly_poly", 100, 120);
    addFrame("sprites/hoppy_roly_poly_shadow", 90, 18);
    int presses = 0;
    HoppyRolyPoly* toy = onView(HoppyRolyPoly::create([&] { ++presses; }));
    ASSERT_NE(toy, nullptr);
    // Right of the toy's position and some way up its body; holding there leans it to positive
    // angles, the side on which it clicks.
    const engine::Vec2 rightSide = toy->getToy()->getPosition() + engine::Vec2(30, 60);
    input().touchDown(toy->convertToWorldSpace(rightSide));
    step(0.6f);
    // Read while the press is still held, since letting go starts the swings and changes the
    // angle.
    const float released = toy->getAngle();
    EXPECT_GT(released, 20);
    size_t clicks = 0;
    // Works out the expected clicks from the actual release angle instead of a fixed number. Only
    // positive swings above the limit count: from 30 these are 30, 12.675 and about 5.36, so three
    // clicks. From just over 20 there are two, 20 and about 8.45, hence the lower bound at the
    // end.
    for (float swing = released; std::fabs(swing) > HoppyRolyPoly::kSettled;
         swing = HoppyRolyPoly::nextSwingAngle(swing))
        clicks += swing > HoppyRolyPoly::kClickAbove;
    input().touchUp(toy->convertToWorldSpace(rightSide));
    EXPECT_TRUE(toy->isWobbling());
    tapAt(toy, rightSide);
    EXPECT_EQ(presses, 1) << "a press while it wobbles is refused";
    // Clears what was logged up to the release, so only sounds from the swings are counted.
    sounds_->clear();
    step(12.0f);
    EXPECT_FALSE(toy->isWobbling());
    // Compared with exactly 0: the toy must be set upright at the end, not left at the last tiny
    // angle.
    EXPECT_EQ(toy->getAngle(), 0);
    EXPECT_FLOAT_EQ(toy->getToy()->getRotation(), 0);
    EXPECT_EQ(countSounds("Audio/plant_harvest"), clicks) << "a click for each swing from more than 5 degrees over";
    EXPECT_GE(clicks, 2u);
}

TEST_F(MovingPiecesTest, TwoQuickTapsOnTheCrystalReadOneCard) {
    addFrame("sprites/OwlSeerCrystal/base", 100, 100);
    for (int n = 1; n <= 9; ++n) addFrame("sprites/OwlSeerCrystal/glow_0" + std::to_string(n), 100, 100);
    for (int n = 1; n <= 4; ++n) addFrame("sprites/OwlSeerCrystal/owl_0" + std::to_string(n));
    OwlSeerCrystal* crystal = onView(OwlSeerCrystal::create());
    ASSERT_NE(crystal, nullptr);
    tapAt(crystal, engine::Vec2(50, 50));
    // The card is chosen at the tap itself and must be a valid index, from 0 up to but not
    // including kCards.
    const int card = crystal->getCard();
    EXPECT_GE(card, 0);
    EXPECT_LT(card, OwlSeerCrystal::kCards);
    EXPECT_FALSE(crystal->reveal()) << "a second tap during the reading starts another";
    // By 6 s the sign has faded out; by 8 s the whole reading is over and a new one is accepted.
    step(6.0f);
    EXPECT_EQ(crystal->getTarotSign()->getOpacity(), 0);
    step(2.0f);
    EXPECT_FALSE(crystal->isRevealing());
    EXPECT_TRUE(crystal->reveal());
}

TEST_F(MovingPiecesTest, TheFanSpinsUpAndATapDuringItSpinsItDown) {
    for (int n = 1; n <= 3; ++n) addFrame("sprites/counter_fan0" + std::to_string(n), 120, 150);
    DecorItemInfo fan = record(51, "C_ITEM", "counter_fan", "CI");
    // The fan takes its frame delay and its blades' sprite from the record, so both are filled in
    // by hand before the piece is created.
    fan.frameDelay = 0.05f;
    fan.sequenceValue = engine::Sprite::createWithSpriteFrameName("sprites/counter_fan01");
    CounterFan* item = onView(CounterFan::create(fan));
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->isRunning());
    tapAt(item, engine::Vec2(60, 75));
    EXPECT_TRUE(item->isRunning());
    // Short enough that the second tap lands while the fan is still spinning up.
    step(0.3f);
    tapAt(item, engine::Vec2(60, 75));
    EXPECT_FALSE(item->isRunning());
    step(2.0f);
    EXPECT_TRUE(shows(item->getBlades(), "sprites/counter_fan03")) << "the blades come to rest";
    // Resting on the right picture is not enough: no action may be left that would turn the blades
    // again.
    EXPECT_EQ(item->getBlades()->getNumberOfRunningActions(), 0u);
}

TEST_F(MovingPiecesTest, TheTelephoneRingsNoSoonerThanTenSecondsAndATapAnswersOnlyARing) {
    addFrame("sprites/mp_phone01");
    addFrame("sprites/mp_phone02");
    DecorItemInfo phone = record(52, "DECORATION", "mp_phone", "WII", "", 2);
    Telephone* item = onView(Telephone::create(phone));
    ASSERT_NE(item, nullptr);
    tapAt(item, engine::Vec2(20, 15));
    EXPECT_EQ(item->getState(), Telephone::State::Quiet) << "a tap while quiet answers nothing";
    step(9.9f);
    EXPECT_EQ(item->getState(), Telephone::State::Quiet);
    // 19.9 s have now passed since the start, so the first ring has to begin between 9.9 and 19.9
    // s and still be going on here.
    step(10.0f);
    ASSERT_EQ(item->getState(), Telephone::State::Ringing);
    tapAt(item, engine::Vec2(20, 15));
    EXPECT_EQ(item->getState(), Telephone::State::Answered);
    step(2.5f);
    EXPECT_TRUE(shows(item, "sprites/mp_phone01")) << "without pick-up pictures it hangs up on its first picture";
    // Together with the 2.5 s before, 9.5 s have passed since the tap, just short of the earliest
    // next ring. Ten more seconds bring it to 19.5 s, when the telephone must be ringing.
    step(7.0f);
    EXPECT_EQ(item->getState(), Telephone::State::Answered) << "the next ring comes 10 s or more after the tap";
    step(10.0f);
    EXPECT_EQ(item->getState(), Telephone::State::Ringing);
}

TEST_F(MovingPiecesTest, TogglesAndTulipsIgnoreTapsWhileAStepPlays) {
    for (int n = 1; n <= 3; ++n) addFrame("sprites/mp_rocket0" + std::to_string(n));
    for (int n = 1; n <= 2; ++n) addFrame("sprites/mp_rocket_sub0" + std::to_string(n));
    ToggleItem* rocket = onView(ToggleItem::create(record(408, "DECORATION", "mp_rocket", "CL"), {1, 2, 3}, {3, 1}, 7));
    ASSERT_NE(rocket, nullptr);
    // toggle() returns whether the tap was taken. The lamp counts as on from the first moment of
    // the run, while its second animation waits for the run to end.
    EXPECT_TRUE(rocket->toggle());
    EXPECT_FALSE(rocket->toggle()) << "a tap during the switch-on run";
    EXPECT_TRUE(rocket->isOn());
    step(0.5f);
    EXPECT_TRUE(rocket->getSecondary()->isVisible()) << "on: the second animation loops";
    EXPECT_TRUE(rocket->toggle());
    // Switching off hides the second animation at once, before the switch-off run has played.
    EXPECT_FALSE(rocket->getSecondary()->isVisible());
    step(0.25f);
    EXPECT_FALSE(rocket->isOn());
    ToggleItem* quick = onView(ToggleItem::create(record(408, "DECORATION", "mp_rocket", "CL"), {}, {}, 2));
    quick->toggle();
    // With no frames to play, a very short step is enough to reach the loop.
    step(0.05f);
    EXPECT_TRUE(quick->isOn());
    EXPECT_TRUE(quick->getSecondary()->isVisible()) << "an empty switch-on run starts the loop at once";

    addFrame("sprites/tulip_symphony/flower_base");
    for (int n = 1; n <= 7; ++n) addFrame("sprites/tulip_symphony/flower_0" + std::to_string(n));
    TulipSymphony* tulips = onView(TulipSymphony::create(record(409, "DECORATION", "tulip_symphony", "GB")));
    ASSERT_NE(tulips, nullptr);
    // From closed: 1-4, 4-7, 7-4, 4-1, and open again.
    const int ends[] = {4, 7, 4, 1, 4};
    // Frame 4 is passed both while opening and while closing, so the tulips must remember their
    // direction: from 4 they go on to 7 the first time and to 1 the second.
    for (int end : ends) {
        EXPECT_TRUE(tulips->stepFlowers());
        EXPECT_FALSE(tulips->stepFlowers()) << "a tap during the step";
        // Read before the step has played, so it already gives the frame the step will end on.
        EXPECT_EQ(tulips->getFlowerFrame(), end);
        step(1.0f);
    }
    EXPECT_EQ(TulipSymphony::stepFrom(7, true), (std::vector<int>{7, 6, 5, 4}));
}

TEST_F(MovingPiecesTest, TheSweetSpecterSetWalksItsFiveTablesInOrder) {
    addFrame("sprites/mp_specter/mp_specter", 1000, 800);
    // Three table pictures serve all five tables.
    for (int n = 1; n <= 3; ++n) addFrame("sprites/mp_specter/table0" + std::to_string(n), 100, 80);
    addFrame("sprites/mp_specter/chair1_01");
    addFrame("sprites/mp_specter/chair2_01");
    TablesSingle* set = onView(TablesSingle::create(record(511, "TABLES", "mp_specter", "TABLES")));
    ASSERT_NE(set, nullptr);
    std::vector<int> seen;
    set->forEachTable([&](engine::Sprite* table, int index) {
        seen.push_back(index);
        // Tables must be direct children of the set, which is the space their positions are
        // measured in.
        EXPECT_EQ(table->getParent(), set);
        if (index == 3) {
            EXPECT_EQ(table->getChildrenCount(), 0u) << "the fourth table has no chair";
        }
        if (index == 2) {
            int behind = 0;
            // A negative local order draws a child before its parent, so that chair appears behind
            // the table.
            for (engine::Node* chair : table->getChildren()) behind += chair->getLocalZOrder() < 0;
            EXPECT_EQ(behind, 1) << "one of its chairs stands behind it";
        }
    });
    // Also proves that each table is visited exactly once, as the checks inside the callback would
    // pass unnoticed if it never ran.
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(MovingPiecesTest, TheGiftBoxOpensOnceForTwoQuickTapsAndWaitsForItsCard) {
    addFrame("Delivery Sprites/mypad_giftbox_withoutcard", 110, 100);
    addFrame("MyPad/mypad_giftbox_withcard", 110, 100);
    addFrame("ui/tutorialhand", 96, 96);
    CounterDeliveryBox* box = onView(CounterDeliveryBox::create());
    ASSERT_NE(box, nullptr);
    box->setPosition(300, 300);
    int opened = 0;
    // Shown without its card but with the pointing hand, and with a callback that counts the
    // openings.
    box->show(false, true, [&] { ++opened; });
    ASSERT_NE(box->getPointingHand(), nullptr);
    step(1.0f);
    input().tap(box->convertToWorldSpace(engine::Vec2(55, 50)));
    // The second tap arrives with no time in between and must not start another opening. The hand
    // is gone straight after the taps.
    input().tap(box->convertToWorldSpace(engine::Vec2(55, 50)));
    EXPECT_EQ(box->getPointingHand(), nullptr);
    step(0.5f);
    EXPECT_EQ(opened, 0) << "the hidden card still takes its fade";
    step(0.5f);
    EXPECT_EQ(opened, 1);
    // Waits longer than one opening takes, so a second one started by the other tap would show up
    // in the count.
    step(1.0f);
    EXPECT_EQ(opened, 1);
    // Reuses the same box: show() has to clear the mark left by the first opening, or the touch
    // would be ignored and the count would stay at 1.
    box->show(true, false, [&] { ++opened; });
    box->onTouched();
    step(1.0f);
    EXPECT_EQ(opened, 2) << "shown again, it opens again";
}

}  // namespace
}  // namespace decor_items_test
