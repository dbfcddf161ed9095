// The line wipe: how many stripes span the screen, when the stripes move and when the wipe calls back and
// leaves, and that an uncovering wipe shows the screen covered before anything moves.
#include "ui/TransitionOverlay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/services/Director.h"
#include "support/FreshSingletons.h"
#include "support/RunningSceneTest.h"

namespace {

// Plays the wipe in a running scene by stepping time and reading the stripes' heights between
// steps. The overlay's callback writes "finished" to a log, so a test can tell both when the wipe
// ended and that it called back once. Expected resting heights are worked out from the stripe
// frame's size and the current screen size, which SetUp reads before any overlay exists. Odd and
// even stripes come from opposite edges, so a stripe's index decides which height it is held
// against.
class TransitionOverlayTest : public test_support::RunningSceneTest {
protected:
    void SetUp() override {
        // The fresh singletons are begun before the scene is set up and ended after it is torn
        // down, so the scene lives wholly inside them.
        ASSERT_TRUE(fresh_.begin("overlay"));
        RunningSceneTest::SetUp();
        const engine::SpriteFrame* frame =
            engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(TransitionOverlay::LINE_FRAME);
        ASSERT_NE(frame, nullptr);
        line_ = frame->getOriginalSize();
        // The stripe count test multiplies by this width, so a zero here would make all its window
        // sizes meaningless.
        ASSERT_GT(line_.width, 0.0f);
        screen_ = engine::Director::getInstance()->getVisibleSize();
    }
    void TearDown() override {
        // One test changes the window size; it is put back here while the scene is still running.
        engine::Director::getInstance()->setWinSize(screen_);
        RunningSceneTest::TearDown();
        fresh_.end();
    }

    TransitionOverlay* addOverlay(bool reverse, float move, float delayStep, float startDelay) {
        TransitionOverlay* overlay =
            TransitionOverlay::create(reverse, move, delayStep, startDelay, [this] { log_.push_back("finished"); });
        if (overlay) scene_->addChild(overlay);
        return overlay;
    }
    // Looks the stripes up by name, "line0" upwards, so position i in the result is stripe i
    // whatever the order of the children.
    static std::vector<float> lineHeights(TransitionOverlay* overlay) {
        std::vector<float> ys;
        for (int i = 0; i < overlay->getLineCount(); ++i)
            ys.push_back(overlay->getChildByName("line" + std::to_string(i))->getPositionY());
        return ys;
    }
    // Where stripe i rests when the screen is covered: a little high from above (odd), a little low from below.
    float coveringY(int i) const {
        // With a screen 768 high and a stripe 1000 high, odd stripes rest at 384 + 60 = 444 and
        // even ones at 384 - 60 = 324.
        const float h = engine::Director::getInstance()->getVisibleSize().height;
        return i % 2 ? h * 0.5f + 0.06f * line_.height : h * 0.5f - 0.06f * line_.height;
    }

    test_support::FreshSingletons fresh_;
    engine::Size line_, screen_;
};

TEST_F(TransitionOverlayTest, TheStripesSpanTheScreenWithOneSparePastEachEdge) {
    struct Case {
        float widthsOfAStripe;
        int lines;
    };
    // The count is the whole stripe widths that fit plus two: 10.99 still gives 10 + 2 = 12, and
    // 11.0 is the first to give 13.
    for (const Case& c : {Case{10.0f, 12}, Case{10.5f, 12}, Case{10.99f, 12}, Case{11.0f, 13}}) {
        SCOPED_TRACE(c.widthsOfAStripe);
        // The size must be set before the overlay is created, since the stripes are counted for
        // the screen of that moment.
        engine::Director::getInstance()->setWinSize(engine::Size(c.widthsOfAStripe * line_.width, 768.0f));
        TransitionOverlay* overlay = addOverlay(false, 0.75f, 1.0f, 0.0f);
        ASSERT_NE(overlay, nullptr);
        EXPECT_EQ(overlay->getLineCount(), c.lines);
        EXPECT_EQ(int(overlay->getChildren().size()), c.lines);
        overlay->removeFromParent();
    }
    EXPECT_EQ(TransitionOverlay::lineCountFor(640.0f, 0.0f), 0) << "a stripe with no width never divides";
}

TEST_F(TransitionOverlayTest, WithNoStaggerEveryStripeMovesTogetherAndTheCallbackFollowsTheMove) {
    TransitionOverlay* overlay = addOverlay(false, 0.75f, 0.0f, 0.5f);
    ASSERT_NE(overlay, nullptr);
    const std::vector<float> start = lineHeights(overlay);
    step(0.45f);
    EXPECT_EQ(lineHeights(overlay), start) << "nothing moves during the start delay";
    step(0.4f);  // 0.35 s into the move
    const std::vector<float> moving = lineHeights(overlay);
    for (size_t i = 0; i < moving.size(); ++i) {
        // Dividing the distance covered by the full distance makes stripes from above and below
        // comparable. An even speed gives 0.35 / 0.75, about 0.47; the tolerance of 0.05 is worth
        // some 0.04 s.
        const float travelled = std::abs(moving[i] - start[i]) / std::abs(coveringY(int(i)) - start[i]);
        EXPECT_NEAR(travelled, 0.35f / 0.75f, 0.05f) << "stripe " << i;
    }
    step(0.3f);  // 1.15 s: the move ends at 1.25 s
    EXPECT_EQ(takeLog(), "");
    EXPECT_EQ(overlay->getParent(), scene_);
    step(0.15f);
    EXPECT_EQ(takeLog(), "finished");
    EXPECT_EQ(scene_->getChildrenCount(), 0u) << "the wipe leaves once it has called back";
    step(1.0f);
    EXPECT_EQ(takeLog(), "") << "the callback runs once";
}

TEST_F(TransitionOverlayTest, StaggeredStripesSetOffOneTenthApartAndTheCallbackComesOneStepAfterTheLast) {
    TransitionOverlay* overlay = addOverlay(false, 0.75f, 1.0f, 0.0f);
    ASSERT_NE(overlay, nullptr);
    const int count = overlay->getLineCount();
    const std::vector<float> start = lineHeights(overlay);
    step(0.25f);  // stripes 0-2 have set off, stripe 3 waits until 0.3 s
    const std::vector<float> now = lineHeights(overlay);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(now[i] != start[i], i < 3) << "stripe " << i;
    // With 12 stripes the total is 1.2 + 0.75 = 1.95 s. The last sets off at 1.1 s and arrives at
    // 1.85 s, one step of 0.1 s before the callback.
    const float total = count * 0.1f + 0.75f;
    EXPECT_FLOAT_EQ(overlay->getTotalDuration(), total);
    // Stops 0.12 s before the total, when the last stripe still has about 0.02 s to travel. That
    // is why the loop below leaves it out.
    step(total - 0.25f - 0.12f);
    EXPECT_EQ(takeLog(), "");
    for (int i = 0; i + 1 < count; ++i) EXPECT_FLOAT_EQ(lineHeights(overlay)[i], coveringY(i)) << "stripe " << i;
    step(0.2f);
    EXPECT_EQ(takeLog(), "finished");
}

TEST_F(TransitionOverlayTest, AnUncoveringWipeStartsWithTheScreenCoveredAndEndsWithEveryStripeOffScreen) {
    TransitionOverlay* overlay = addOverlay(true, 0.75f, 1.0f, 0.0f);
    ASSERT_NE(overlay, nullptr);
    stepFrames(1);
    const std::vector<float> first = lineHeights(overlay);
    for (size_t i = 1; i < first.size(); ++i) EXPECT_FLOAT_EQ(first[i], coveringY(int(i))) << "stripe " << i;
    EXPECT_NEAR(first[0], coveringY(0), 0.05f * line_.height) << "stripe 0 has only just set off";
    // Just before the end every stripe is beyond the top or the bottom edge.
    step(overlay->getTotalDuration() - 0.05f);
    const float h = engine::Director::getInstance()->getVisibleSize().height;
    const std::vector<float> last = lineHeights(overlay);
    for (size_t i = 0; i < last.size(); ++i) {
        // Half a stripe's height turns its middle into the edge nearest the screen: the lower edge
        // for odd stripes, the upper one for even stripes.
        if (i % 2) {
            EXPECT_GE(last[i] - 0.5f * line_.height, h) << "stripe " << i;
        } else {
            EXPECT_LE(last[i] + 0.5f * line_.height, 0.0f) << "stripe " << i;
        }
    }
}

TEST_F(TransitionOverlayTest, AWipeWithoutACallbackStillEndsAndLeaves) {
    TransitionOverlay* overlay = TransitionOverlay::create(false, 0.2f, 0.0f, 0.0f, nullptr);
    ASSERT_NE(overlay, nullptr);
    scene_->addChild(overlay);
    step(0.5f);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

}  // namespace
