/*
 * Cuts a node's children to the shape that a second node, the stencil, draws into the renderer's
 * stencil buffer. visit() draws the stencil between beginStencilMask and endStencilMask, then the
 * node's own subtree under that mask, and pops the mask last. The scene callbacks are passed on to
 * the stencil by hand, because it is held in stencil_ and is not one of the children.
 */
#include "engine/scene/ClippingNode.h"

#include "engine/render/Renderer.h"

namespace engine {

ClippingNode* ClippingNode::create() { return createAndInit<ClippingNode>(); }

ClippingNode* ClippingNode::create(Node* stencil) { return createAndInit<ClippingNode>(stencil); }

bool ClippingNode::init() { return init(nullptr); }

bool ClippingNode::init(Node* stencil) {
    if (!Node::init()) return false;
    setStencil(stencil);
    return true;
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil_.get() == stencil) return;
    // Holds a reference to the old stencil until its exit callbacks have run, since the assignment
    // below may drop the last other one.
    RefPtr<Node> old = stencil_;
    stencil_ = stencil;
    if (running_) {
        if (old) {
            old->onExitTransitionDidStart();
            old->onExit();
        }
        if (stencil_) {
            stencil_->onEnter();
            if (transitionFinished_) stencil_->onEnterTransitionDidFinish();
        }
    }
}

void ClippingNode::visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) {
    if (!visible_ || !renderer) return;
    if (!stencil_ || !stencil_->isVisible()) {
        // No mask: nothing is inside it, so only an inverted clip shows its children.
        if (inverted_) Node::visit(renderer, parentTransform, parentFlags);
        return;
    }
    uint32_t flags = parentFlags;
    // A moved clipping node moves its stencil too, so the dirty flag has to reach it.
    if (transformUpdated_) flags |= FLAGS_TRANSFORM_DIRTY;
    const AffineTransform world = parentTransform.concat(getNodeToParentTransform());

    // The renderer's threshold always tests alpha; "whole quads" is asked for with a negative one.
    renderer->beginStencilMask(alphaThreshold_ >= 1.0f ? -1.0f : alphaThreshold_);
    stencil_->visit(renderer, world, flags);
    renderer->endStencilMask(inverted_);
    Node::visit(renderer, parentTransform, parentFlags);
    renderer->popStencil();
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (stencil_) stencil_->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (stencil_) stencil_->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart() {
    // Leaving mirrors entering: the stencil goes first here and second in onEnter.
    if (stencil_) stencil_->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit() {
    if (stencil_) stencil_->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (stencil_) stencil_->cleanup();
    Node::cleanup();
}

}  // namespace engine
