/*
 * Limits the drawing of a node's subtree to a rectangle by setting a scissor round Node::visit and
 * removing it afterwards. With clipping disabled the subtree is visited with no scissor at all.
 */
#include "engine/scene/ClippingRectangleNode.h"

#include "engine/render/Renderer.h"

namespace engine {

ClippingRectangleNode* ClippingRectangleNode::create() { return createAndInit<ClippingRectangleNode>(); }

ClippingRectangleNode* ClippingRectangleNode::create(const Rect& clippingRegion) {
    return createAndInit<ClippingRectangleNode>(clippingRegion);
}

bool ClippingRectangleNode::init() { return init(Rect()); }

bool ClippingRectangleNode::init(const Rect& clippingRegion) {
    if (!Node::init()) return false;
    clippingRegion_ = clippingRegion;
    return true;
}

void ClippingRectangleNode::visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) {
    if (!visible_ || !renderer) return;
    if (!clippingEnabled_) {
        Node::visit(renderer, parentTransform, parentFlags);
        return;
    }
    const AffineTransform world = parentTransform.concat(getNodeToParentTransform());
    // The region goes through the node's own transform as well as its parent's: a 100 x 50 region
    // under a total scale of 2 cuts 200 x 100.
    renderer->pushScissor(world.applyRect(clippingRegion_));
    Node::visit(renderer, parentTransform, parentFlags);
    renderer->popScissor();
}

}  // namespace engine
