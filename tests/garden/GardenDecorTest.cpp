// The garden's moving decorations, one table of their edge cases per family: the ferny bushes' frog and the
// layered item; the rainbow elephant and the tree row; the Halloween broom and hideout; the plain piece, the
// gift pipe and the sleigh-bell fence. Frames are registered by hand, trimmed where a tap test reads them.
#include <gtest/gtest.h>

#include <string>

#include "core/SharedConstants.h"
#include "decor/GardenAnimatedDecor.h"
#include "decor/GardenElephantAndTrees.h"
#include "decor/GardenHalloweenDecor.h"
#include "decor/GardenInteractableDecor.h"
#include "decor_items/DecorItemsFixture.h"

namespace decor_items_test {
namespace {

// Pads a frame number to two digits, as the frame names need: 3 gives "03" and 11 stays "11".
std::string two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// The shared record is filled first and its category is then replaced by the garden one. One frame
// is the default, which for a tree row means a still picture.
DecorItemInfo gardenRecord(int id, const std::string& sprite, int frames = 1) {
    DecorItemInfo item = record(id, "GARDEN", sprite, "G_TEST", "", frames);
    item.category = "5_GARDEN_ITEM";
    return item;
}

class GardenDecorTest : public DecorItemsTest {
protected:
    // A 100x100 canvas painted only in its middle 40x40: its corners are see-through.
    static void addPainted(const std::string& name) {
        // The painted part runs from 30 to 70 on both axes, so kMiddle lies inside it and kCorner,
        // at 5 and 95, lies outside.
        addTrimmedFrame(name, engine::Size(100, 100), engine::Rect(30, 30, 40, 40));
    }
    static constexpr engine::Vec2 kMiddle{50, 50};
    static constexpr engine::Vec2 kCorner{5, 95};
    // Google Test makes a new fixture object for each test, so the count starts at zero every
    // time.
    int taps = 0;
    GardenDecorTap countTaps() {
        // The callback keeps a pointer to the fixture, so a decoration may call it only while its
        // test is running.
        return [this](const engine::Vec2&, engine::Node*) { ++taps; };
    }
};

TEST_F(GardenDecorTest, FernyBushesAndLayeredItems) {
    addFrame("ferny_bushes/fern");
    addFrame("ferny_bushes/ferny_bushes_idle01");
    // Of the bush's frames only this one is trimmed, so it is what makes the corner see-through
    // for the last tap.
    addPainted("ferny_bushes/fern_idle01");
    addFrame("ferny_bushes/fern_idle02");
    for (int n = 1; n <= 11; ++n) addFrame("ferny_bushes/fern_frog" + two(n));
    FernyBushes* bushes = onView(FernyBushes::create(gardenRecord(115, "fern"), countTaps()));
    ASSERT_NE(bushes, nullptr);
    // Eleven leap frames are registered, so number 12 comes back to 01.
    EXPECT_EQ(bushes->frogFrameName(12), "ferny_bushes/fern_frog01") << "numbers past the leap wrap round";

    // A tap starts the leap; a second tap in the air reaches the callback but does not restart it.
    tapAt(bushes, kMiddle);
    EXPECT_TRUE(bushes->isJumping());
    step(0.5f);
    tapAt(bushes, kMiddle);
    EXPECT_EQ(taps, 2);
    step(0.5f);
    EXPECT_TRUE(bushes->isJumping()) << "a restarted leap would still be in its first part";
    // This makes 1.8 s since the first tap, just past the 1.75 s leap. A leap restarted by the tap
    // at 0.5 s would still run until 2.25 s.
    step(0.8f);
    EXPECT_FALSE(bushes->isJumping()) << "the leap ends 1.75 s after the first tap";
    tapAt(bushes, kCorner);
    EXPECT_EQ(taps, 2) << "the see-through corner is not the bush";
    // Left alone, the frog leaps eight seconds after its last leap began.
    step(FernyBushes::kJumpInterval - 2.0f);
    // The clock stands at 1.8 + 6 = 7.8 s since the leap began, just short of the interval; the
    // next step takes it to 8.2 s. The wait is therefore counted from the start of a leap and not
    // from its end.
    EXPECT_FALSE(bushes->isJumping());
    step(0.4f);
    EXPECT_TRUE(bushes->isJumping());

    // The layered item: empty lists show the still picture and each layer's first frame; a list naming a
    // missing frame runs only the frames before it.
    addFrame("sprites/mill_static");
    for (int layer = 0; layer < 2; ++layer)
        for (int n = 1; n <= 3; ++n) addFrame("sprites/mill_" + std::to_string(layer) + "_" + two(n));
    // Two entries give two layers even though their frame lists are empty, and a layer without a
    // list runs no action.
    LayeredAnimationItem* still =
        onView(LayeredAnimationItem::create(gardenRecord(123, "mill"), {{0.1f, {}}, {0.1f, {}}}));
    ASSERT_NE(still, nullptr);
    EXPECT_TRUE(shows(still, "sprites/mill_static"));
    ASSERT_EQ(still->getLayerSprites().size(), 2u);
    EXPECT_TRUE(shows(still->getLayerSprites()[1], "sprites/mill_1_01"));
    EXPECT_EQ(still->getLayerSprites()[0]->getNumberOfRunningActions(), 0u);
    // Frame 7 was never registered, so the list ends after 1 and 2, although 3 exists.
    LayeredAnimationItem* moving =
        onView(LayeredAnimationItem::create(gardenRecord(123, "mill"), {{0.1f, {1, 2, 7, 3}}}));
    step(0.25f);
    EXPECT_TRUE(shows(moving->getLayerSprites()[0], "sprites/mill_0_02"));
    step(0.15f);
    EXPECT_TRUE(shows(moving->getLayerSprites()[0], "sprites/mill_0_01")) << "01, 02 and the pause: 03 comes after 7";
}

TEST_F(GardenDecorTest, RainbowElephantAndTreeRow) {
    addPainted("rainbow_elephant/jumbo01");
    for (int n = 2; n <= 4; ++n) addFrame("rainbow_elephant/jumbo" + two(n));
    for (int n = 1; n <= 3; ++n) {
        addFrame("rainbow_elephant/jumbo_down" + two(n));
        addFrame("rainbow_elephant/jumbo_up" + two(n));
    }
    addFrame("rainbow_elephant/jumbo_transition");
    addFrame("rainbow_elephant/rainbow");
    RainbowElephant* elephant = onView(RainbowElephant::create(gardenRecord(119, "jumbo"), countTaps()));
    ASSERT_NE(elephant, nullptr);
    EXPECT_TRUE(elephant->isDown());
    tapAt(elephant, kMiddle);
    // Sent with no time between the taps, so the trunk is still rising. If this tap turned it
    // round, the elephant would end up down again.
    tapAt(elephant, kMiddle);
    EXPECT_EQ(taps, 2) << "both taps reach the callback";
    EXPECT_FALSE(elephant->isDown()) << "the second tap came while the trunk was moving";
    // Long enough for the whole movement to finish; only then does a further tap lower the trunk.
    step(1.2f);
    EXPECT_FALSE(elephant->isBusy());
    EXPECT_EQ(int(elephant->getRainbow()->getOpacity()), 255) << "the rainbow is out with the trunk up";
    tapAt(elephant, kMiddle);
    step(1.2f);
    EXPECT_TRUE(elephant->isDown());
    EXPECT_EQ(int(elephant->getRainbow()->getOpacity()), 0);

    // A one-frame tree is a still picture named without a number; a swaying row mirrors its odd trees, and
    // they run their frames backwards.
    addFrame("GardenMain/garden_frame", 1000, 1000);
    addFrame("sprites/pine");
    TreeDecorItem* pines = onView(TreeDecorItem::create(gardenRecord(3, "pine")));
    ASSERT_NE(pines, nullptr);
    ASSERT_EQ(pines->getTrees().size(), 6u);
    EXPECT_EQ(pines->getAnchorPoint(), engine::Vec2::ZERO) << "the row lies over the garden picture from its corner";
    EXPECT_TRUE(shows(pines->getTrees()[0], "sprites/pine"));
    EXPECT_EQ(pines->getTrees()[0]->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(pines->getTrees()[0]->getPositionX(), 978.0f);
    EXPECT_FLOAT_EQ(pines->getTrees()[1]->getPositionX(), 22.0f);
    EXPECT_TRUE(pines->getTrees()[1]->isFlippedX());
    for (int n = 1; n <= 3; ++n) addFrame("sprites/cherry" + two(n));
    // A fixed seed makes random choices repeat from run to run. The test still reads which frame
    // each tree shows instead of assuming one.
    setRandomSeed(3);
    DecorItemInfo cherry = gardenRecord(103, "cherry", 3);
    // At one second a frame, the later step of 1.0 s moves each tree on by exactly one picture.
    cherry.frameDelay = 1.0f;
    TreeDecorItem* cherries = onView(TreeDecorItem::create(cherry));
    ASSERT_NE(cherries, nullptr);
    // Gives the number of the cherry frame on show, or 0 for none. A 0 cannot pass the checks
    // below, since both formulas give 1 to 3.
    const auto frameOf = [](engine::Sprite* tree) {
        for (int n = 1; n <= 3; ++n)
            if (shows(tree, "sprites/cherry" + two(n))) return n;
        return 0;
    };
    // Reading at 0.05 s, and later at 1.05 s, keeps clear of the moment when the frames change.
    step(0.05f);
    const int right = frameOf(cherries->getTrees()[0]), left = frameOf(cherries->getTrees()[1]);
    step(1.0f);
    // Forwards, 1, 2, 3 become 2, 3, 1. Backwards, (left + 1) % 3 + 1 turns 1, 2, 3 into 3, 1, 2.
    EXPECT_EQ(frameOf(cherries->getTrees()[0]), right % 3 + 1) << "forwards";
    EXPECT_EQ(frameOf(cherries->getTrees()[1]), (left + 1) % 3 + 1) << "backwards";
}

TEST_F(GardenDecorTest, HalloweenBroomAndHideout) {
    addPainted("sprites/magic_broom01");
    // Frames 02 to 04 are left out on purpose: a gap must not end the sweep or stop it from
    // starting.
    for (int n : {5, 6}) addFrame("sprites/magic_broom" + two(n));
    MagicBroom* broom = onView(MagicBroom::create());
    ASSERT_NE(broom, nullptr);
    tapAt(broom, kCorner);
    EXPECT_EQ(broom->getNumberOfRunningActions(), 0u) << "the see-through corner is not the broom";
    tapAt(broom, kMiddle);
    // The number of running actions serves as the sign of a sweep. It has to stay at 1 after the
    // second tap, since a second sweep on top would make it 2.
    EXPECT_EQ(broom->getNumberOfRunningActions(), 1u);
    step(0.25f);
    tapAt(broom, kMiddle);
    EXPECT_EQ(broom->getNumberOfRunningActions(), 1u) << "a tap while it sweeps is taken and ignored";
    step(1.0f);
    EXPECT_EQ(broom->getNumberOfRunningActions(), 0u) << "six frames at 0.1 s: the missing ones are skipped";

    addPainted("sprites/witchs_hideout01");
    for (int n = 2; n <= 16; ++n) addFrame("sprites/witchs_hideout" + two(n));
    WitchsHideout* hideout = onView(WitchsHideout::create());
    ASSERT_NE(hideout, nullptr);
    // A roll that opens the door keeps the bats in.
    for (int seed = 0; seed < 50 && hideout->getNumberOfRunningActions() == 0; ++seed) {
        // The idle roll is random and may do nothing, so seeds are tried in turn until one starts
        // an action. The assertion after the loop catches the case where none of the fifty does.
        setRandomSeed(uint32_t(seed));
        hideout->rollIdle();
    }
    ASSERT_EQ(hideout->getNumberOfRunningActions(), 1u);
    const size_t soundsBefore = sounds_->size();
    tapAt(hideout, kMiddle);
    EXPECT_EQ(sounds_->size(), soundsBefore) << "no bats while the door is opening";
    // Ends the door's action by hand instead of waiting for it. With nothing running, the next tap
    // must add exactly one sound and start one action.
    hideout->stopAllActions();
    tapAt(hideout, kMiddle);
    EXPECT_EQ(sounds_->size(), soundsBefore + 1);
    EXPECT_EQ(hideout->getNumberOfRunningActions(), 1u);
}

TEST_F(GardenDecorTest, PlainPieceGiftPipeAndSleighBellFence) {
    addPainted("sprites/gnome01");
    for (int n = 2; n <= 3; ++n) addFrame("sprites/gnome" + two(n));
    InteractableItem* gnome = onView(InteractableItem::create(gardenRecord(85, "gnome", 3), countTaps()));
    ASSERT_NE(gnome, nullptr);
    tapAt(gnome, kMiddle);
    EXPECT_TRUE(gnome->isAnimating());
    step(0.15f);
    tapAt(gnome, kMiddle);
    EXPECT_EQ(taps, 2);
    // This makes 0.55 s since the first tap, past the 0.4 s that four frames of 0.1 s take.
    step(0.4f);
    EXPECT_FALSE(gnome->isAnimating()) << "01, 02, 03 and 01 again at 0.1 s, not restarted by the second tap";

    addPainted("sprites/pipe01");
    for (int n = 1; n <= 3; ++n) addFrame("sprites/pipeballoon1_" + two(n));
    PeppermintGiftPipe* pipe = onView(PeppermintGiftPipe::create(gardenRecord(94, "pipe")));
    ASSERT_NE(pipe, nullptr);
    // The painted part 30..70 of a 100 wide pipe; its mirror image answers at 100 - x.
    EXPECT_TRUE(pipe->hits(engine::Vec2(35, 50)));
    // Both readings miss: 10 is left of the painted part, and its mirror image at 100 - 10 = 90 is
    // right of it. The point at 35 answers for both, as its mirror image is 65.
    EXPECT_FALSE(pipe->hits(engine::Vec2(10, 50)));
    // Balloons are added to the view and not to the pipe, so the view's children are counted
    // before and after.
    const size_t before = shop->view->getChildrenCount();
    tapAt(pipe, kMiddle);
    EXPECT_EQ(shop->view->getChildrenCount(), before + 1) << "a balloon floats up beside the pipe";
    tapAt(pipe, engine::Vec2(95, 95));
    EXPECT_EQ(shop->view->getChildrenCount(), before + 1) << "outside both halves nothing happens";

    addFrame("sprites/bells", 100, 100);
    for (int n = 1; n <= 3; ++n) addFrame("sprites/bells_stars" + two(n));
    // The wreath is painted from 40 to 60 across and in the top 20 of its canvas. The tap at
    // height 90 is 10 below the top edge and hits it; the one at height 50 falls below it.
    addTrimmedFrame("sprites/bells_wreath01", engine::Size(100, 100), engine::Rect(40, 0, 20, 20));
    for (int n = 2; n <= 3; ++n) addFrame("sprites/bells_wreath" + two(n));
    SleighBellFence* fence = onView(SleighBellFence::create(gardenRecord(95, "bells", 3)));
    ASSERT_NE(fence, nullptr);
    tapAt(fence, kMiddle);
    EXPECT_FALSE(fence->isAnimating()) << "the fence itself does not ring";
    tapAt(fence, engine::Vec2(50, 90));
    EXPECT_TRUE(fence->isAnimating()) << "the wreath does";
}

}  // namespace
}  // namespace decor_items_test
