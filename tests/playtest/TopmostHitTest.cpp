// The play test's finger: a tap reaches a button unless something painted later covers the point, and what a
// clipping node cuts away or what is hidden or faded out covers nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/scene/ClippingRectangleNode.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"
#include "engine/testing/HarnessTest.h"
#include "support/TopmostHit.h"

namespace {

using engine::Color4B;
using engine::LayerColor;
using engine::Vec2;
using engine::testing::Harness;

class TopmostHitTest : public engine::testing::HarnessTest {};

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

}  // namespace
