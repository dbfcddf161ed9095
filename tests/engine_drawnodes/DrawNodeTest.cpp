// DrawNode shapes, checked by their pixels in the hidden window.
#include "DrawNodesSupport.h"
#include "engine/scene/DrawNode.h"

namespace {

using namespace drawnodes_test;

class DrawNodeShapesTest : public DrawNodeGLTest {};

// The draw calls take float colours while pixels are compared as bytes, so each of these pairs
// with a Color4B of the support header.
const Color4F kRedF(1, 0, 0, 1), kGreenF(0, 1, 0, 1), kBlueF(0, 0, 1, 1), kWhiteF(1, 1, 1, 1);

TEST_F(DrawNodeShapesTest, FilledShapesCoverTheirAreaOnly) {
    // The root has no parent, so this RefPtr is what holds it during the test.
    engine::RefPtr<engine::Node> root(engine::Node::create());
    auto* shapes = engine::DrawNode::create();
    root->addChild(shapes);
    // (112, 112) is about 17 from the centre and filled; (117, 117) is about 24 away and must be
    // black, though it lies inside the 40 x 40 box around the dot. This tells a disc from a
    // square.
    shapes->drawDot(Vec2(100, 100), 20, kRedF);
    // The 5 is a radius: it reaches that far to each side of the line and past both ends.
    shapes->drawSegment(Vec2(200, 100), Vec2(300, 100), 5, kGreenF);
    shapes->drawSolidRect(Vec2(400, 50), Vec2(450, 150), kBlueF);
    shapes->drawSolidCircle(Vec2(800, 100), 30, 0, 40, kWhiteF);
    const Vec2 triangle[3] = {Vec2(500, 300), Vec2(600, 300), Vec2(550, 400)};
    // The border straddles the edge, so it also shows on the edge y = 300 itself; y = 296 is
    // beyond its reach.
    shapes->drawPolygon(triangle, 3, kRedF, 2, kGreenF);

    engine::Image shot = render(root);
    struct Probe {
        int x, y;
        Color4B expected;
    };
    const Probe probes[] = {
        {100, 100, kRed},   {112, 112, kRed},   {117, 117, kBlack}, {100, 123, kBlack},  // dot, radius 20
        {250, 100, kGreen}, {250, 103, kGreen}, {250, 108, kBlack},                      // segment, 10 thick
        {303, 100, kGreen}, {308, 100, kBlack}, {193, 100, kBlack},                      // round ends
        {425, 100, kBlue},  {402, 148, kBlue},  {455, 100, kBlack}, {425, 155, kBlack},  // solid rectangle
        {800, 100, kWhite}, {800, 127, kWhite}, {800, 133, kBlack},                      // solid circle
        {550, 330, kRed},   {550, 300, kGreen}, {550, 296, kBlack},                      // polygon + border
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(testing::Message() << "at " << p.x << "," << p.y);
        EXPECT_TRUE(near(at(shot, p.x, p.y), p.expected));
    }
}

TEST_F(DrawNodeShapesTest, OutlinesDrawOnlyTheirLines) {
    engine::RefPtr<engine::Node> root(engine::Node::create());
    auto* shapes = engine::DrawNode::create();
    root->addChild(shapes);
    shapes->setLineWidth(2);
    shapes->drawRect(Vec2(100, 100), Vec2(200, 200), kWhiteF);
    shapes->drawLine(Vec2(300, 100), Vec2(400, 200), kGreenF);
    // The circle's far side is at x = 600 - 40 = 560. The radius line runs along y = 150 from 640
    // to 600, so (620, 150) is on it and (600, 170) is not.
    shapes->drawCircle(Vec2(600, 150), 40, 0, 60, true, kRedF);  // starts at (640, 150), radius line back

    engine::Image shot = render(root);
    EXPECT_TRUE(near(at(shot, 100, 150), kWhite));
    EXPECT_TRUE(near(at(shot, 150, 200), kWhite));
    EXPECT_TRUE(near(at(shot, 200, 200), kWhite));  // corners close
    EXPECT_TRUE(near(at(shot, 150, 150), kBlack));  // not filled
    EXPECT_TRUE(near(at(shot, 350, 150), kGreen));
    // Twenty points above the diagonal, which passes through (350, 150).
    EXPECT_TRUE(near(at(shot, 350, 170), kBlack));
    EXPECT_TRUE(near(at(shot, 560, 150), kRed));  // on the circle
    EXPECT_TRUE(near(at(shot, 600, 190), kRed));
    EXPECT_TRUE(near(at(shot, 620, 150), kRed));    // on the line to the centre
    EXPECT_TRUE(near(at(shot, 600, 170), kBlack));  // inside, off the lines
}

TEST_F(DrawNodeShapesTest, ShapesFollowTheNodeFadeWithItAndClear) {
    engine::RefPtr<engine::Node> root(engine::Node::create());
    auto* shapes = engine::DrawNode::create();
    root->addChild(shapes);
    shapes->drawSolidRect(Vec2(0, 0), Vec2(10, 10), kWhiteF);
    shapes->setPosition(300, 300);
    shapes->setScale(3);  // world 300..330
    // White at 128 of 255 over the black background comes out as 128 in each colour channel.
    shapes->setOpacity(128);

    engine::Image shot = render(root);
    EXPECT_TRUE(near(at(shot, 325, 325), Color4B(128, 128, 128, 255)));
    EXPECT_TRUE(near(at(shot, 335, 315), kBlack));

    // The node stays in the tree with its position and scale; only its shapes go.
    shapes->clear();
    shot = render(root);
    EXPECT_TRUE(near(at(shot, 325, 325), kBlack));
}

}  // namespace
