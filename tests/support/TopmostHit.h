#pragma once
// What a player's finger lands on: the picture drawn last at a point of the running scene. Play tests check
// that a tap meant for a button reaches that button and not a panel, a notice or a shade drawn over it. The
// scene is walked in draw order (children below zero, the node, the other children, each group by z and then
// by arrival); a node counts where it paints something: a sprite with a texture, a coloured layer, a label
// with text, a nine-slice picture except where its centre is hollow (a frame drawn round other things), each
// visible all the way up, not faded out and inside what its clipping nodes leave (a mask keeps its own box;
// an inverted one, the lesson's dimmed screen, cuts a hole where its pictures lie). Containers that paint
// nothing never cover.
//
//     std::string why;
//     EXPECT_TRUE(test_support::TopmostHit::reaches(button, point, &why)) << why;
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/ClippingRectangleNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Scale9Sprite.h"
#include "support/NodeBounds.h"

namespace test_support {

class TopmostHit {
public:
    // The node whose picture is drawn last at the world point; null where nothing is painted.
    static engine::Node* drawnAt(engine::Vec2 point) {
        engine::Node* top = nullptr;
        const engine::Rect everywhere(-1e9f, -1e9f, 2e9f, 2e9f);
        walk(engine::testing::Harness::runningScene(), everywhere, point,
             [&](engine::Node* node, const engine::Rect& clip) {
                 if (clip.containsPoint(point) && worldBox(node).containsPoint(point) && paintsAt(node, point))
                     top = node;
             });
        return top;
    }

    // Whether a tap at the point reaches `target`: the picture on top there is the target, part of it, or
    // one of the pictures it sits on. Otherwise `why` names what covers it.
    static bool reaches(engine::Node* target, engine::Vec2 point, std::string* why = nullptr) {
        engine::Node* top = drawnAt(point);
        if (!top || top == target || isInside(top, target) || isInside(target, top)) return true;
        if (why) *why = "a tap on " + pathOf(target) + " lands on " + pathOf(top);
        return false;
    }

    // "scene/…/parent/node" with each node's name (its type's place held by "?" when unnamed).
    static std::string pathOf(const engine::Node* node) {
        std::string path;
        for (const engine::Node* at = node; at; at = at->getParent())
            path = (at->getName().empty() ? std::string("?") : at->getName()) + (path.empty() ? "" : "/") + path;
        return path;
    }

private:
    static bool isInside(const engine::Node* node, const engine::Node* ancestor) {
        for (const engine::Node* at = node ? node->getParent() : nullptr; at; at = at->getParent())
            if (at == ancestor) return true;
        return false;
    }

    // Whether the node paints at the world point, which lies inside its box.
    static bool paintsAt(engine::Node* node, engine::Vec2 point) {
        if (node->getDisplayedOpacity() == 0) return false;
        if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) return sprite->getTexture() != nullptr;
        if (auto* label = dynamic_cast<engine::Label*>(node)) return !label->getString().empty();
        if (auto* slices = dynamic_cast<engine::ui::Scale9Sprite*>(node)) {
            if (!slices->getSpriteFrame()) return false;
            const engine::Rect hollow = slices->getOpenCentre();
            return hollow.size.width <= 0 || !hollow.containsPoint(node->convertToNodeSpace(point));
        }
        return dynamic_cast<engine::LayerColor*>(node) != nullptr;
    }

    // The node's content box in world space (the box around its four transformed corners).
    static engine::Rect worldBox(const engine::Node* node) { return test_support::worldBox(node); }

    // Whether a picture of the mask (the stencil and what hangs in it) lies over the world point; the mask is
    // drawn in the space of the clipping node `toWorld` belongs to.
    static bool maskCovers(engine::Node* mask, const engine::AffineTransform& parentToWorld, engine::Vec2 point) {
        if (!mask->isVisible()) return false;
        const engine::AffineTransform toWorld = parentToWorld.concat(mask->getNodeToParentTransform());
        if (paintsAt(mask, point) &&
            toWorld.applyRect(engine::Rect(engine::Vec2(), mask->getContentSize())).containsPoint(point))
            return true;
        for (engine::Node* child : mask->getChildren())
            if (maskCovers(child, toWorld, point)) return true;
        return false;
    }

    // The world box a clipping node keeps its children to, as seen from `point` (a mask that cuts a hole
    // keeps nothing where the hole lies over the point); `clip` unchanged for any other node.
    static engine::Rect clipOf(engine::Node* node, const engine::Rect& clip, engine::Vec2 point) {
        engine::Rect kept;
        if (auto* rectangle = dynamic_cast<engine::ClippingRectangleNode*>(node)) {
            if (!rectangle->isClippingEnabled()) return clip;
            const engine::Rect region = rectangle->getClippingRegion();
            const engine::Vec2 a = node->convertToWorldSpace(region.origin);
            const engine::Vec2 b =
                node->convertToWorldSpace(region.origin + engine::Vec2(region.size.width, region.size.height));
            kept = engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
        } else if (auto* layout = dynamic_cast<engine::ui::Layout*>(node)) {
            if (!layout->isClippingEnabled()) return clip;
            kept = worldBox(node);
        } else if (auto* stencilled = dynamic_cast<engine::ClippingNode*>(node)) {
            engine::Node* stencil = stencilled->getStencil();
            if (!stencil) return clip;
            if (stencilled->isInverted())
                return maskCovers(stencil, node->getNodeToWorldTransform(), point) ? engine::Rect() : clip;
            // The mask is drawn in the clipping node's own space, not hung in the tree.
            const engine::AffineTransform toWorld =
                node->getNodeToWorldTransform().concat(stencil->getNodeToParentTransform());
            kept = toWorld.applyRect(engine::Rect(engine::Vec2(), stencil->getContentSize()));
        } else {
            return clip;
        }
        const float left = std::max(clip.getMinX(), kept.getMinX());
        const float right = std::min(clip.getMaxX(), kept.getMaxX());
        const float bottom = std::max(clip.getMinY(), kept.getMinY());
        const float top = std::min(clip.getMaxY(), kept.getMaxY());
        return engine::Rect(left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom));
    }

    // Visits the visible nodes in the order they are drawn, each with the world box its clipping leaves.
    static void walk(engine::Node* node, const engine::Rect& clip, engine::Vec2 point,
                     const std::function<void(engine::Node*, const engine::Rect&)>& paint) {
        if (!node || !node->isVisible()) return;
        const engine::Rect inner = clipOf(node, clip, point);
        std::vector<engine::Node*> children = node->getChildren();
        std::stable_sort(children.begin(), children.end(), [](const engine::Node* a, const engine::Node* b) {
            if (a->getLocalZOrder() != b->getLocalZOrder()) return a->getLocalZOrder() < b->getLocalZOrder();
            return a->getOrderOfArrival() < b->getOrderOfArrival();
        });
        size_t i = 0;
        for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) walk(children[i], inner, point, paint);
        paint(node, clip);
        for (; i < children.size(); ++i) walk(children[i], inner, point, paint);
    }
};

}  // namespace test_support
