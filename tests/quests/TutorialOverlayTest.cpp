// The tutorial overlay and hands in the harness: which touches the overlay keeps and which reach the
// highlighted button below, when its callback runs, and a hand that taps several points in turn.
#include "engine/scene/ClippingNode.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "quests/TutorialHints.h"
#include "quests/TutorialOverlay.h"
#include "support/RunningSceneTest.h"

namespace tutorial_test {

using engine::Vec2;

// Adds nothing to the base, which supplies the running scene, the input, the clock steps and the
// log; the name groups the tests.
class TutorialOverlayTest : public test_support::RunningSceneTest {};

// Each case builds a button with an overlay above it, makes one touch, and compares who heard it.
TEST_F(TutorialOverlayTest, TouchesInTheFirstHalfSecondAreKeptThenTheCutOutLetsThemThrough) {
    const Vec2 centre(400, 300);
    struct Case {
        const char* name;
        bool circle;
        Vec2 at;           // from the centre
        float pressAfter;  // seconds after the overlay appeared
        // Also counted from the appearance of the overlay, not from the press.
        float liftAfter;
        const char* heard;
    };
    // The rectangle reaches 80 to each side and 50 up and down, so (60, 20) is inside and (0, 100)
    // is outside. A press in the first half second belongs to the overlay for good: lifted late,
    // it counts as outside even at the centre of the button. Lifted early, it is heard by nobody.
    const Case cases[] = {
        {"on the button at once", false, Vec2(0, 0), 0.1f, 0.1f, ""},
        {"on the button later", false, Vec2(60, 20), 0.6f, 0.6f, "button"},
        {"beside the button at once", false, Vec2(0, 100), 0.1f, 0.1f, ""},
        {"beside the button later", false, Vec2(0, 100), 0.6f, 0.6f, "outside"},
        {"beside, pressed early and lifted late", false, Vec2(0, 100), 0.1f, 0.7f, "outside"},
        {"on the button, pressed early and lifted late", false, Vec2(0, 0), 0.1f, 0.7f, "outside"},
        {"in the circle later", true, Vec2(0, 45), 0.6f, 0.6f, "button"},
        {"outside the circle later", true, Vec2(0, 60), 0.6f, 0.6f, "outside"},
        {"in the circle at once", true, Vec2(0, 45), 0.1f, 0.1f, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Node* layer = engine::Node::create();
        scene_->addChild(layer);
        engine::ui::Button* button =
            engine::ui::Button::create("ui/greenbutton_normal", "", "", engine::ui::Widget::TextureResType::PLIST);
        button->setScale9Enabled(true);
        // The same size as the rectangular cut-out, so a point in the cut-out is also on the
        // button.
        button->setContentSize(engine::Size(160, 100));
        button->setPosition(centre);
        button->addClickEventListener([this](engine::Ref*) { log_.push_back("button"); });
        layer->addChild(button);
        auto outside = [this] { log_.push_back("outside"); };
        TutorialOverlay* overlay = c.circle ? TutorialOverlay::createSimple(centre, 50, outside)
                                            : TutorialOverlay::create(centre, engine::Size(160, 100), outside);
        ASSERT_NE(overlay, nullptr);
        // Added after the button so that it lies above it and gets to decide about the touch
        // first.
        layer->addChild(overlay);

        step(c.pressAfter);
        input().touchDown(centre + c.at);
        // The wait between press and lift: 0.7 - 0.1 = 0.6 seconds in the late cases, and none
        // where both times are equal.
        step(c.liftAfter - c.pressAfter);
        input().touchUp(centre + c.at);
        // The whole log is compared, so a touch heard by both the button and the overlay would
        // fail too.
        EXPECT_EQ(takeLog(), c.heard);
        // Takes the button and the overlay away together, so that they cannot catch the touch of
        // the next case.
        layer->removeFromParent();
    }
}

TEST_F(TutorialOverlayTest, TheOverlayDimsAroundItsCutOutAfterAFifthOfASecond) {
    TutorialOverlay* overlay = TutorialOverlay::create(Vec2(300, 200), engine::Size(120, 60), nullptr);
    scene_->addChild(overlay);
    // Inverted clipping draws the dim layer everywhere except inside the cut-out shape.
    EXPECT_TRUE(overlay->getClipper()->isInverted());
    EXPECT_EQ(overlay->getDimLayer()->getOpacity(), 0);
    step(0.25f);
    EXPECT_EQ(overlay->getDimLayer()->getOpacity(), TutorialOverlay::kDimOpacity);
    // The cut-out is centred on the given point: 300 - 60 = 240 and 200 - 30 = 170.
    EXPECT_EQ(overlay->getCutOut()->getBoundingBox(), engine::Rect(240, 170, 120, 60));
    // Without a callback a touch outside is simply kept.
    input().tap(Vec2(50, 50));
    EXPECT_EQ(takeLog(), "");

    TutorialOverlay* circle = TutorialOverlay::createSimple(Vec2(100, 100), 30, nullptr);
    scene_->addChild(circle);
    step(0.25f);
    // A radius of 30 gives a box of 60 by 60.
    EXPECT_EQ(circle->getCutOut()->getBoundingBox().size, engine::Size(60, 60));
    // A circle without a radius yields no overlay, so callers have to expect null.
    EXPECT_EQ(TutorialOverlay::createSimple(Vec2(100, 100), 0, nullptr), nullptr);
}

TEST_F(TutorialOverlayTest, AHandTapsItsPointsInOrderAndStartsAgain) {
    const std::vector<Vec2> points{Vec2(100, 100), Vec2(500, 200), Vec2(900, 600)};
    engine::Sprite* hand = showTutorialHandRepeat(scene_, points, 1.0f);
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->getParent(), scene_);
    EXPECT_EQ(hand->getLocalZOrder(), 3);
    EXPECT_EQ(hand->getGlobalZOrder(), tutorial_hints::kHandGlobalZ);
    // The hand is in the scene at once but stays invisible through its starting delay.
    EXPECT_EQ(hand->getOpacity(), 0);

    // Where the visible hand comes to rest on a point, in order.
    std::string landings;
    // The hand rests on a point for many frames; remembering the last point counts each stay once.
    int last = -1;
    // Long enough for one full round and the first point of the next.
    for (float t = 0; t < 15.0f; t += engine::testing::Harness::FRAME_SECONDS) {
        stepFrames(1);
        for (int i = 0; i < 3; ++i) {
            // Opacity is checked as well, because a hidden hand at a point is not a tap.
            if (hand->getOpacity() > 0 && hand->getPosition().distance(points[i]) < 0.01f && i != last) {
                landings += std::to_string(i + 1);
                last = i;
            }
        }
    }
    EXPECT_EQ(landings, "1231");
    // With no points to tap there is no hand.
    EXPECT_EQ(showTutorialHand({}, 1.0f), nullptr);
}

}  // namespace tutorial_test
