// Cuts, guide lines and bake looks; the bake and layer checks run on both graphics paths.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/RenderTexture.h"
#include "kitchen/KitchenFixture.h"
#include "game/orders/OrderSpecParser.h"

namespace {

using namespace kitchen_test;

// Drives a pizza through cutting, baking and freezing and reads the nodes that result. The cutting
// tests reduce guide lines and cuts to lists of rotations, so a whole set is compared at once.
// ZuzuzLooks inherits these helpers and runs each of its tests twice, with and without the
// weak-chip renderer, choosing the expected frames and positions by GetParam where the two paths
// differ. Animated changes need stepped time before they can be read, while bake steps are read
// straight after the call.
class ZuzuzCutting : public KitchenTest {
protected:
    Zuzuz* freshPizza(bool guided = false) {
        Zuzuz* pizza = onStage(Zuzuz::create(false, guided));
        step(1.0f);
        return pizza;
    }
    // The list is empty both when every line has faded and when there is no guide at all, so tests
    // that care about the difference look at the guide pointer. The order is that of the guide's
    // children.
    static std::vector<float> visibleLineRotations(Zuzuz* pizza) {
        std::vector<float> rotations;
        if (!pizza->guide) return rotations;
        for (engine::Node* line : pizza->guide->getChildren())
            if (line->isVisible()) rotations.push_back(line->getRotation());
        return rotations;
    }
    static std::vector<float> cutRotations(Zuzuz* pizza) {
        std::vector<float> rotations;
        for (const auto& cut : pizza->cuts) rotations.push_back(cut->getRotation());
        return rotations;
    }
};

TEST_F(ZuzuzCutting, OnDayTwoGuideLinesFadeWhenACutMeetsThem) {
    Zuzuz* pizza = freshPizza();
    pizza->setOrders(parseOrderSpec("[tms, ch, pe]"));
    pizza->setStage(Zuzuz::kStageCutting);
    step(1.0f);
    // A line's rotation is the negative of the cut angle it stands for, and half a turn makes no
    // difference: -90 is met by a cut at 90, -30 by one at 30, and 30 by one at 150.
    EXPECT_EQ(visibleLineRotations(pizza), (std::vector<float>{-90, -30, 30}));
    // This cut lies at -60 in line terms, thirty degrees from both -90 and -30, too far to fade
    // either.
    pizza->addCut(60, false, false);
    step(0.5f);
    EXPECT_EQ(visibleLineRotations(pizza).size(), 3u) << "a cut at 60 degrees meets no line";
    pizza->addCut(90, false, false);
    step(0.5f);
    EXPECT_EQ(visibleLineRotations(pizza), (std::vector<float>{-30, 30}));
    pizza->addCut(30, false, false);
    pizza->addCut(150, false, false);
    step(0.5f);
    EXPECT_TRUE(visibleLineRotations(pizza).empty());
}

TEST_F(ZuzuzCutting, AGuidedPizzaFadesTheNearestLineEvenOnALaterDay) {
    profile->setDay(9);
    Zuzuz* pizza = freshPizza(true);
    pizza->setOrders(parseOrderSpec("[tms, ch, pe]"));
    pizza->setStage(Zuzuz::kStageCutting);
    // In line terms this is -80, ten degrees off the -90 line, which is therefore the one to fade.
    pizza->addCut(80, false, false);
    step(0.5f);
    EXPECT_EQ(visibleLineRotations(pizza), (std::vector<float>{-30, 30}));
}

TEST_F(ZuzuzCutting, OnALaterDayTheHintShowsUntilTheFirstCut) {
    profile->setDay(5);
    Zuzuz* pizza = freshPizza();
    pizza->setStage(Zuzuz::kStageCutting);
    ASSERT_NE(pizza->guide, nullptr);
    // The guide node exists as soon as the stage is set, but the hint waits before it shows, so
    // the step has to outlast that pause.
    step(11.0f);
    EXPECT_GT(pizza->guide->getOpacity(), 0) << "the hint shows itself after its pause";
    pizza->addCut(90, false, false);
    // No time is stepped here: the first cut drops the hint at once instead of fading it line by
    // line.
    EXPECT_EQ(pizza->guide, nullptr);

    Zuzuz* quiet = freshPizza();
    // The flag has to be cleared before setStage, because entering the cutting stage is what
    // creates the guide.
    quiet->cutHintEnabled = false;
    quiet->setStage(Zuzuz::kStageCutting);
    EXPECT_EQ(quiet->guide, nullptr);
}

TEST_F(ZuzuzCutting, TheAutomaticCutterCutsEightSlicesInFourStrokes) {
    Zuzuz* pizza = freshPizza();
    // Each stroke crosses the whole pizza, so eight slices take four strokes, 45 degrees apart,
    // running from -90 to -225.
    pizza->autoCut(8);
    stepFrames(1);
    EXPECT_EQ(pizza->cuts.size(), 1u);
    // The first stroke lands within one frame, and this wait is long enough for the second but not
    // the third, which shows the strokes come one at a time.
    step(0.31f);
    EXPECT_EQ(pizza->cuts.size(), 2u);
    step(1.0f);
    EXPECT_EQ(cutRotations(pizza), (std::vector<float>{-90, -135, -180, -225}));
    EXPECT_NE(takeSounds().find("Audio/slicing the pizza 0"), std::string::npos);
    // One slice needs no stroke, so the count stays at four.
    pizza->autoCut(1);
    step(1.0f);
    EXPECT_EQ(pizza->cuts.size(), 4u);
}

// The graphics path under test: true for the plain nodes of weak chips.
class ZuzuzLooks : public ZuzuzCutting, public ::testing::WithParamInterface<bool> {
protected:
    // The weak chip has to be in place before a test creates its pizza, since only pizzas made
    // afterwards take that path.
    void SetUp() override {
        ZuzuzCutting::SetUp();
        if (GetParam()) useWeakChip();
    }
    // Searches the node itself and then its whole subtree, stopping at the first clipping node.
    static bool holdsClipping(engine::Node* node) {
        if (dynamic_cast<engine::ClippingNode*>(node)) return true;
        for (engine::Node* child : node->getChildren())
            if (holdsClipping(child)) return true;
        return false;
    }
    // A null sprite answers false, so a missing layer fails the expectation instead of being
    // dereferenced.
    static bool shows(engine::Sprite* sprite, const std::string& frame) {
        return sprite &&
               sprite->isFrameDisplayed(engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(frame));
    }
};

TEST_P(ZuzuzLooks, SauceAndCheeseUseTheirPathsLayers) {
    Zuzuz* pizza = freshPizza();
    EXPECT_EQ(pizza->lowEndGpu, GetParam());
    pizza->spreadSauceOrCheese(0, Zuzuz::kWholePizza, false, false);
    pizza->spreadSauceOrCheese(2, Zuzuz::kWholePizza, false, false);
    // The piece is aimed at twice the radius, well off the pizza. The clipping path leaves it
    // there, while the plain path pulls it in to three quarters of the radius.
    pizza->addPiece(3, false, false, nullptr, engine::Vec2(pizza->radius * 2, 0));
    EXPECT_EQ(holdsClipping(pizza), !GetParam());
    engine::Sprite* dab = pizza->pieces[0].front().get();
    EXPECT_TRUE(shows(dab, GetParam() ? "tms_piece" : "ui/zuzuz/Sauce_Brush"));
    EXPECT_TRUE(shows(pizza->pieces[2].front().get(), GetParam() ? "Cheese_Piece" : "ui/zuzuz/Cheese_Brush"));
    const float far = pizza->pieces[3].front()->getPosition().length();
    if (GetParam()) {
        EXPECT_FLOAT_EQ(far, pizza->radius * 0.75f) << "nothing may stick out where nothing clips";
    } else {
        EXPECT_FLOAT_EQ(far, pizza->radius * 2);
    }
}

TEST_P(ZuzuzLooks, ThreeBakesEndBurnt) {
    Zuzuz* pizza = freshPizza();
    pizza->spreadSauceOrCheese(0, Zuzuz::kWholePizza, false, false);
    pizza->spreadSauceOrCheese(2, Zuzuz::kWholePizza, false, false);
    pizza->addToppingHandful(3, Zuzuz::kWholePizza, false, false);
    pizza->addCut(90, false, false);
    const char* crusts[] = {"Zuzuz_Cooked_Crust", "Zuzuz_Welldone_Crust", "Zuzuz_Burnt_Crust"};
    for (int pass = 1; pass <= 3; ++pass) {
        SCOPED_TRACE(pass);
        // State and crust already belong to the new pass when this returns, before any progress is
        // set: pass 1 gives state 1 and the cooked crust, pass 3 gives state 3 and the burnt one.
        pizza->prepareBakeStep(false);
        EXPECT_EQ(pizza->bakeState, pass);
        EXPECT_TRUE(shows(pizza->crust, crusts[pass - 1]));
        ASSERT_NE(pizza->snapshotCurrent, nullptr);
        ASSERT_NE(pizza->snapshotNext, nullptr);
        EXPECT_TRUE(pizza->snapshotCurrent->isVisible());
        EXPECT_FALSE(pizza->crust->isVisible()) << "only the snapshots draw while baking";
        EXPECT_EQ(pizza->cuts.front()->getParent(), pizza) << "the cuts stay on top of the snapshots";
        pizza->setBakeProgress(1);
    }
    EXPECT_EQ(pizza->crust->getColor(), engine::Color3B(220, 220, 220));
    // After the third pass only the incoming overlay exists, fully opaque because progress has
    // reached 1; the outgoing slot is empty.
    ASSERT_NE(pizza->nextBurntOverlay, nullptr);
    EXPECT_TRUE(shows(pizza->nextBurntOverlay, "Zuzuz_Burnt_Overlay"));
    EXPECT_EQ(pizza->burntOverlay, nullptr);
    EXPECT_EQ(pizza->nextBurntOverlay->getOpacity(), 255);
    EXPECT_EQ(pizza->pieces[3].front()->getColor(), engine::Color3B(200, 200, 200));
}

TEST_P(ZuzuzLooks, FreezingStepsLeaveTheBakeAlone) {
    Zuzuz* pizza = freshPizza();
    pizza->spreadSauceOrCheese(2, Zuzuz::kWholePizza, false, false);
    // In this mode the same call raises freezeLevel and leaves bakeState at 0, so two steps give
    // level 2, with Freeze1 going out and Freeze2 coming in.
    pizza->freezeMode = true;
    pizza->prepareBakeStep(false);
    pizza->prepareBakeStep(false);
    EXPECT_EQ(pizza->bakeState, 0);
    EXPECT_EQ(pizza->freezeLevel, 2);
    ASSERT_NE(pizza->freezeOverlay, nullptr);
    EXPECT_TRUE(shows(pizza->freezeOverlay, "Zuzuz_Freeze1"));
    EXPECT_TRUE(shows(pizza->nextFreezeOverlay, "Zuzuz_Freeze2"));
    pizza->setBakeProgress(0.25f);
    // The overlays cross-fade with the fraction cut off: 255 * 0.75 = 191.25 gives 191, and 255 *
    // 0.25 = 63.75 gives 63.
    EXPECT_EQ(pizza->freezeOverlay->getOpacity(), 191);
    EXPECT_EQ(pizza->nextFreezeOverlay->getOpacity(), 63);
}

TEST_P(ZuzuzLooks, AFlattenedPizzaIsOnlyItsSnapshotsAndCuts) {
    Zuzuz* pizza = fromCodes("[tms, ch, pe]", false);
    // Passing true gives up the pieces and the crust once the step is prepared, so the pizza can
    // no longer be changed piece by piece.
    pizza->prepareBakeStep(true);
    EXPECT_TRUE(pizza->pieces.empty());
    EXPECT_EQ(pizza->crust, nullptr);
    // The two are the current and the next snapshot.
    EXPECT_EQ(pizza->getChildrenCount(), 2 + pizza->cuts.size());
    pizza->prepareBakeStep(false);  // nothing left to bake: no crash, no change
    EXPECT_EQ(pizza->bakeState, 1);
}

// The lambda gives each run a readable suffix in the test name in place of a bare index.
INSTANTIATE_TEST_SUITE_P(GraphicsPaths, ZuzuzLooks, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
    return info.param ? "WeakChip" : "Clipping";
});

}  // namespace
