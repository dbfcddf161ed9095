// A window of another size than the scene: the scene is scaled to fit between bars, and a click at a point of
// the window lands on what is drawn there. The window points below are worked out by hand for a 1366x768 scene.
#include <gtest/gtest.h>

#include "WidgetTestSupport.h"
#include "engine/events/ViewFit.h"
#include "engine/testing/Harness.h"

namespace widgets_test {
namespace {

using engine::Rect;
using engine::ViewFit;
using engine::ui::Button;

TEST(ViewFitTest, TheSceneFitsTheWindowAtItsOwnShape) {
    struct Case {
        Size window;
        float scale;
        Vec2 offset;
    };
    const Case cases[] = {
        {{1366, 768}, 1.0f, {0, 0}},
        {{900, 560}, 900.0f / 1366, {0, (560 - 768 * 900.0f / 1366) / 2}},  // bars above and below
        {{1600, 1000}, 1600.0f / 1366, {0, (1000 - 768 * 1600.0f / 1366) / 2}},
        {{1366, 600}, 600.0f / 768, {(1366 - 1366 * 600.0f / 768) / 2, 0}},  // bars at the sides
    };
    for (const Case& c : cases) {
        const ViewFit fit = ViewFit::fit(Size(1366, 768), c.window);
        EXPECT_FLOAT_EQ(fit.getScale(), c.scale);
        EXPECT_NEAR(fit.getOffset().x, c.offset.x, 1e-3);
        EXPECT_NEAR(fit.getOffset().y, c.offset.y, 1e-3);
        const Vec2 back = fit.windowToView(fit.viewToWindow(Vec2(100, 200)));
        EXPECT_NEAR(back.x, 100, 1e-3);
        EXPECT_NEAR(back.y, 200, 1e-3);
    }
}

TEST(ViewFitTest, AWindowIsMadeSmallerToFitTheUsableScreenAtTheGamesShape) {
    EXPECT_EQ(ViewFit::largestWithin(Size(1366, 768), Size(1904, 1032)), Size(1366, 768));  // never larger
    EXPECT_EQ(ViewFit::largestWithin(Size(1366, 768), Size(1264, 672)), Size(1195, 672));   // 1280x720 less frame
    EXPECT_EQ(ViewFit::largestWithin(Size(1366, 768), Size(1000, 900)), Size(1000, 562));
}

TEST(ViewFitTest, AWindowIsPlacedSoThatItAndItsFrameFitTheUsableScreen) {
    struct Case {
        const char* what;
        Rect usable;
        ViewFit::WindowFrame frame;
        Rect window;
    };
    const Case cases[] = {
        // 1272x672 left inside the frame: the height binds; the frame's top edge rests on the screen's.
        {"1280x720", {0, 0, 1280, 720}, {4, 40, 4, 8}, {42, 40, 1195, 672}},
        {"a panel above", {0, 28, 1920, 1052}, {4, 40, 4, 8}, {277, 186, 1366, 768}},
        {"no frame, narrow", {0, 0, 683, 1000}, {0, 0, 0, 0}, {0, 308, 683, 384}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Rect placed = ViewFit::placeWindow(Size(1366, 768), c.usable, c.frame);
        EXPECT_EQ(placed.origin, c.window.origin);
        EXPECT_EQ(placed.size, c.window.size);
        EXPECT_GE(placed.getMinY() - c.frame.top, c.usable.getMinY());
        EXPECT_LE(placed.getMaxY() + c.frame.bottom, c.usable.getMaxY());
    }
}

class WindowFitTest : public WidgetTest {};

TEST_F(WindowFitTest, AfterAResizeATapLandsOnTheButtonDrawnUnderIt) {
    // The button's centre is the world point (300, 300): the view point (300, 468).
    Button* button = addButton({300, 300});
    logTouches(button);

    engine::testing::Harness::resizeWindow(900, 560);
    const float small = 900.0f / 1366;
    input().tapWindowPoint(Vec2(300 * small, 468 * small + (560 - 768 * small) / 2));
    EXPECT_EQ(takeLog(), "B E click");
    input().tapWindowPoint(Vec2(300, 468));  // where the button was before the resize: nothing there now
    EXPECT_EQ(takeLog(), "");

    engine::testing::Harness::resizeWindow(1600, 1000);
    const float large = 1600.0f / 1366;
    input().tapWindowPoint(Vec2(300 * large, 468 * large + (1000 - 768 * large) / 2));
    EXPECT_EQ(takeLog(), "B E click");
    // The world points of a test go through the same fit.
    input().tap({300, 300});
    EXPECT_EQ(takeLog(), "B E click");
}

}  // namespace
}  // namespace widgets_test
