#pragma once
// The moving decorations' tests: the decoration helpers' running scene, profile and bare shop view
// (interior/DecorViewFixture.h), with trimmed frames registered by hand so a case says exactly where a
// picture's painted part lies, and taps injected at points of an item's own space.
#include <string>

#include "decor/DecorItemFrames.h"
#include "engine/base/Geometry.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/Harness.h"
#include "interior/DecorViewFixture.h"

namespace decor_items_test {

using decor_view_test::DecorViewTest;
using decor_view_test::record;

// A frame whose canvas is `whole` with only the painted part `painted` stored (x, y from the canvas's
// top-left corner, y down, as the art recipes trim).
inline void addTrimmedFrame(const std::string& name, engine::Size whole, engine::Rect painted) {
    engine::Image image(int(painted.size.width), int(painted.size.height));
    engine::Texture2D* texture = engine::Texture2D::createWithImage(image);
    const engine::Vec2 offset(painted.origin.x + painted.size.width / 2 - whole.width / 2,
                              whole.height / 2 - painted.origin.y - painted.size.height / 2);
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(
        engine::SpriteFrame::createWithTexture(texture, engine::Rect(engine::Vec2(0, 0), painted.size), false, offset,
                                               whole),
        name);
}

inline void forgetFrame(const std::string& name) {
    engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName(name);
}

// The middle of the painted part of the piece's picture `frame`, on screen: where a player taps the piece.
inline engine::Vec2 paintOnScreen(const engine::Node* node, const std::string& frame) {
    const engine::Rect rect = decor_item::opaqueRect(frame);
    return node->convertToWorldSpace(engine::Vec2(rect.getMidX(), rect.getMidY()));
}

inline bool shows(const engine::Sprite* sprite, const std::string& frame) {
    return sprite->isFrameDisplayed(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame));
}

class DecorItemsTest : public DecorViewTest {
protected:
    // A tap at a point of the node's own space.
    static void tapAt(engine::Node* node, engine::Vec2 point) { input().tap(node->convertToWorldSpace(point)); }
    static void step(float seconds) { engine::testing::Harness::advance(seconds); }
    // Puts the node on the test's view, where touches reach it.
    template <class T>
    T* onView(T* node) {
        if (node) shop->view->addChild(node);
        return node;
    }
};

}  // namespace decor_items_test
