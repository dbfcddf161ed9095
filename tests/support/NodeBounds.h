#pragma once
// Where a node lies on screen, for the layout tests: whether it shows at all (it and every parent visible), its
// content rectangle carried through its node-to-world transform, and whether two such rectangles overlap (or one
// holds the other) by more than a hair.
#include <algorithm>

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace test_support {

inline bool shownOnScreen(const engine::Node* node) {
    if (!node) return false;
    for (const engine::Node* at = node; at; at = at->getParent())
        if (!at->isVisible()) return false;
    return true;
}

inline engine::Rect worldBox(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    const engine::AffineTransform toWorld = node->getNodeToWorldTransform();
    const engine::Vec2 corners[] = {toWorld.apply({0, 0}), toWorld.apply({size.width, 0}),
                                    toWorld.apply({0, size.height}), toWorld.apply({size.width, size.height})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const engine::Vec2& corner : corners) {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    return engine::Rect(minX, minY, maxX - minX, maxY - minY);
}

// Shared area wider and taller than `hair` points: rectangles that only touch do not overlap.
inline bool overlaps(const engine::Rect& a, const engine::Rect& b, float hair = 0.5f) {
    const float width = std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX());
    const float height = std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY());
    return width > hair && height > hair;
}

inline bool holds(const engine::Rect& outer, const engine::Rect& inner, float hair = 0.5f) {
    return inner.getMinX() >= outer.getMinX() - hair && inner.getMaxX() <= outer.getMaxX() + hair &&
           inner.getMinY() >= outer.getMinY() - hair && inner.getMaxY() <= outer.getMaxY() + hair;
}

}  // namespace test_support
