// The plain vertical scroll view: its settings, and the tiles laid under its content.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "engine/render/Image.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "support/CapturedLog.h"
#include "support/RunningSceneTest.h"
#include "ui/VerticalScrollView.h"

namespace {

using engine::Size;

// Builds scroll views with createVerticalScrollView and inspects the tiles it lays in the inner
// container. A tile frame goes into the shared SpriteFrameCache first, because the view is given
// only the frame's name. One test compares the tiles' corners and number with a computed grid, the
// other shows that a name without a usable frame still yields a view, only without tiles.
class VerticalScrollViewTest : public test_support::RunningSceneTest {
protected:
    // A plain frame of the given size, registered under `name`.
    static void registerTileFrame(const std::string& name, int width, int height) {
        // The image is at least 1 by 1 while the frame keeps the size asked for: 40 by 0 gives a
        // 40 by 1 image under a frame with no height.
        engine::Image image(width > 0 ? width : 1, height > 0 ? height : 1);
        engine::Texture2D* texture = engine::Texture2D::createWithImage(image);
        engine::SpriteFrame* frame =
            engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, float(width), float(height)));
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(frame, name);
    }

    // The bottom-left corners of the tiles (children at z-order -1) of the view's container.
    static std::set<std::pair<int, int>> tileCorners(engine::ui::ScrollView* view) {
        // A set hides two tiles on the same corner, so the caller also has to check the number of
        // children.
        std::set<std::pair<int, int>> corners;
        for (engine::Node* child : view->getInnerContainer()->getChildren())
            if (child->getLocalZOrder() == -1)
                corners.insert({int(child->getPosition().x), int(child->getPosition().y)});
        return corners;
    }
};

TEST_F(VerticalScrollViewTest, TilesCoverTheContainerFromHalfItsHeightBelow) {
    registerTileFrame("test/tile", 101, 51);
    engine::ui::ScrollView* view = createVerticalScrollView(Size(300, 200), Size(300, 500), "test/tile");
    ASSERT_NE(view, nullptr);
    scene_->addChild(view);
    EXPECT_EQ(view->getDirection(), engine::ui::ScrollView::Direction::VERTICAL);
    EXPECT_FALSE(view->isScrollBarEnabled());
    EXPECT_TRUE(view->isInertiaScrollEnabled());
    EXPECT_EQ(view->getAnchorPoint(), engine::Vec2(0, 0));
    EXPECT_EQ(view->getContentSize(), Size(300, 200));
    EXPECT_EQ(view->getInnerContainerSize(), Size(300, 500));

    // 3 columns (300 / 101 up) by 20 rows (1000 / 51 up), one point of overlap each way.
    std::set<std::pair<int, int>> expected;
    // Columns start at 0, 100 and 200 and end at 301. Rows start at -250, half of 500 below the
    // container, and the last one runs from 700 to 751.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 20; ++j) expected.insert({100 * i, 50 * j - 250});
    EXPECT_EQ(tileCorners(view), expected);
    EXPECT_EQ(view->getInnerContainer()->getChildren().size(), 60u);
}

TEST_F(VerticalScrollViewTest, NoTileNameAMissingFrameOrAnEmptyFrameLaysNoTiles) {
    engine::resetLogOnce();
    test_support::CapturedLog log;
    log.start();
    registerTileFrame("test/flat", 40, 0);
    // Each name takes a different way to no tiles: none given, one not registered, and one whose
    // frame has zero height.
    for (const char* name : {"", "test/never_loaded", "test/flat"}) {
        engine::ui::ScrollView* view = createVerticalScrollView(Size(100, 100), Size(100, 400), name);
        ASSERT_NE(view, nullptr) << name;
        EXPECT_TRUE(view->getInnerContainer()->getChildren().empty()) << name;
    }
    EXPECT_TRUE(log.contains("no tile frame \"test/never_loaded\""));
    EXPECT_TRUE(log.contains("\"test/flat\" has no size"));
    log.stop();
}

}  // namespace
