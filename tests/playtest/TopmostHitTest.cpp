// The play test's finger: a tap reaches a button unless something painted later covers the point, and what a
// clipping node cuts away or what is hidden or faded out covers nothing. A nine-slice picture paints its box
// but for a hollow centre: a popup's window covers its dim layer, a frame drawn round rows covers none of them.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/Image.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/ClippingRectangleNode.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"
#include "engine/testing/HarnessTest.h"
#include "engine/ui/Scale9Sprite.h"
#include "support/TopmostHit.h"

namespace {

using engine::Color4B;
using engine::LayerColor;
using engine::Vec2;
using engine::testing::Harness;
using engine::ui::Scale9Sprite;

class TopmostHitTest : public engine::testing::HarnessTest {
protected:
    // A 30-point nine-slice picture cut at 10 points: a solid panel, or a frame whose border is 4 points wide
    // round a transparent middle.
    static Scale9Sprite* nineSlice(bool hollow, const engine::Size& size, const char* name) {
        engine::Image image(30, 30);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x) {
                const bool border = x < 4 || y < 4 || x >= 26 || y >= 26;
                if (!hollow || border) image.setPixel(x, y, Color4B(90, 60, 140, 255));
            }
        engine::Texture2D* texture = engine::Texture2D::createWithImage(image);
        engine::SpriteFrame* frame = engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, 30, 30));
        Scale9Sprite* picture = Scale9Sprite::createWithSpriteFrame(frame, engine::Rect(10, 10, 10, 10));
        picture->setAnchorPoint(Vec2::ZERO);
        picture->setContentSize(size);
        picture->setName(name);
        return picture;
    }
};

TEST_F(TopmostHitTest, ATapReachesAButtonUnlessAPictureCoversIt) {
    struct Case {
        const char* what;
        std::function<void(engine::Scene*, LayerColor* button)> arrange;
        bool reaches;
    };
    const auto shade = [] {
        LayerColor* cover = LayerColor::create(Color4B(0, 0, 0, 128), 400, 400);
        cover->setName("shade");
        return cover;
    };
    // The shade seen only through a 100-point square mask at `at`; the mask lies in the masking node's space,
    // at its origin, and the shade is moved back so that it still spans the screen.
    const auto shadeMaskedAt = [&](Vec2 at) {
        auto* masked = engine::ClippingNode::create(LayerColor::create(Color4B(255, 255, 255, 255), 100, 100));
        masked->setPosition(at);
        LayerColor* cover = shade();
        cover->setPosition(-at);
        masked->addChild(cover);
        return masked;
    };
    // A shade over everything but a 30-point hole at `hole`, cut by an inverted mask whose picture hangs in a
    // holder node, as the lessons point at a control.
    const auto shadeWithHole = [&](Vec2 hole) {
        engine::Node* holder = engine::Node::create();
        LayerColor* cut = LayerColor::create(Color4B(255, 255, 255, 255), 30, 30);
        cut->setPosition(hole);
        holder->addChild(cut);
        auto* masked = engine::ClippingNode::create(holder);
        masked->setInverted(true);
        masked->addChild(shade());
        return masked;
    };
    const Case cases[] = {
        {"nothing else", [](engine::Scene*, LayerColor*) {}, true},
        {"a shade drawn after it", [&](engine::Scene* scene, LayerColor*) { scene->addChild(shade()); }, false},
        {"a shade drawn before it", [&](engine::Scene* scene, LayerColor*) { scene->addChild(shade(), -1); }, true},
        {"a shade beside it",
         [&](engine::Scene* scene, LayerColor*) {
             LayerColor* cover = shade();
             cover->setPosition(Vec2(500, 0));
             scene->addChild(cover);
         },
         true},
        {"a hidden shade",
         [&](engine::Scene* scene, LayerColor*) {
             LayerColor* cover = shade();
             cover->setVisible(false);
             scene->addChild(cover);
         },
         true},
        {"a faded-out shade",
         [&](engine::Scene* scene, LayerColor*) {
             LayerColor* cover = shade();
             cover->setOpacity(0);
             scene->addChild(cover);
         },
         true},
        {"a shade clipped away from the point",
         [&](engine::Scene* scene, LayerColor*) {
             auto* clip = engine::ClippingRectangleNode::create(engine::Rect(300, 300, 100, 100));
             clip->addChild(shade());
             scene->addChild(clip);
         },
         true},
        {"a shade masked to a square away from the point",
         [&](engine::Scene* scene, LayerColor*) { scene->addChild(shadeMaskedAt(Vec2(300, 300))); }, true},
        {"a shade masked to a square over the point",
         [&](engine::Scene* scene, LayerColor*) { scene->addChild(shadeMaskedAt(Vec2(0, 0))); }, false},
        {"a lesson's shade with its hole over the point",
         [&](engine::Scene* scene, LayerColor*) { scene->addChild(shadeWithHole(Vec2(20, 10))); }, true},
        {"a lesson's shade with its hole elsewhere",
         [&](engine::Scene* scene, LayerColor*) { scene->addChild(shadeWithHole(Vec2(200, 200))); }, false},
        {"its own caption on top",
         [](engine::Scene*, LayerColor* button) {
             button->addChild(LayerColor::create(Color4B(255, 255, 255, 255), 40, 20));
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Scene* scene = engine::Scene::create();
        LayerColor* button = LayerColor::create(Color4B(200, 40, 40, 255), 100, 50);
        button->setName("button");
        button->setPosition(Vec2(10, 10));
        scene->addChild(button);
        c.arrange(scene, button);
        Harness::runScene(scene);
        std::string why;
        EXPECT_EQ(test_support::TopmostHit::reaches(button, Vec2(30, 20), &why), c.reaches) << why;
        if (!c.reaches) {
            EXPECT_NE(why.find("shade"), std::string::npos) << why;
        }
    }
}

TEST_F(TopmostHitTest, ANineSliceCoversWhereItPaintsButNotThroughItsHollowCentre) {
    enum class Button { Layer, NineSlice };
    enum class Over { Nothing, Panel, Frame };
    struct Case {
        const char* what;
        Button button;
        Over over;
        Vec2 coverAt;  // the lower left corner of the 400-point panel or frame drawn after the button
        Vec2 tap;
        bool reaches;
    };
    // The button spans (10, 10) to (110, 60) over a dim layer; a frame's border is 10 points wide.
    const Case cases[] = {
        {"a nine-slice button on a popup's dim layer", Button::NineSlice, Over::Nothing, Vec2(), Vec2(30, 20), true},
        {"a nine-slice button's corner", Button::NineSlice, Over::Nothing, Vec2(), Vec2(108, 58), true},
        {"a solid nine-slice panel over the button", Button::Layer, Over::Panel, Vec2(-50, -50), Vec2(30, 20), false},
        {"a frame's hollow centre over the button", Button::Layer, Over::Frame, Vec2(-50, -50), Vec2(30, 20), true},
        {"a frame's border across the button", Button::NineSlice, Over::Frame, Vec2(20, -50), Vec2(25, 20), false},
        {"beside the frame's border, in its centre", Button::NineSlice, Over::Frame, Vec2(20, -50), Vec2(50, 20), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Scene* scene = engine::Scene::create();
        LayerColor* dim = LayerColor::create(Color4B(0, 0, 0, 128), 400, 400);
        dim->setName("dim");
        scene->addChild(dim);
        engine::Node* button = nullptr;
        if (c.button == Button::Layer) button = LayerColor::create(Color4B(200, 40, 40, 255), 100, 50);
        else button = nineSlice(false, engine::Size(100, 50), "button");
        button->setName("button");
        button->setPosition(Vec2(10, 10));
        scene->addChild(button);
        if (c.over != Over::Nothing) {
            Scale9Sprite* cover = nineSlice(c.over == Over::Frame, engine::Size(400, 400), "cover");
            cover->setPosition(c.coverAt);
            scene->addChild(cover);
        }
        Harness::runScene(scene);
        std::string why;
        EXPECT_EQ(test_support::TopmostHit::reaches(button, c.tap, &why), c.reaches) << why;
        if (!c.reaches) {
            EXPECT_NE(why.find("cover"), std::string::npos) << why;
        }
    }
}

}  // namespace
